// Handler kinds: their class names and the factory.
#include "skin/window/vlHandlerKinds.h"

#include <QAbstractButton>

#include <utility>

#include "skin/window/vlSBUtilsButton.h"

namespace skin {
namespace {

// None is not listed, so HandlerClassName returns an empty view for it.
constexpr std::pair<TvlHandlerKind, std::string_view> kClassNames[] = {
    {TvlHandlerKind::Edit, "TvlEditWnd"},
    {TvlHandlerKind::Button, "TvlBtnWnd"},
    {TvlHandlerKind::BitBtn, "TvlBitBtnWnd"},
    {TvlHandlerKind::CheckBox, "TvlCheckBoxWnd"},
    {TvlHandlerKind::ComboBox, "TvlComboBoxWnd"},
    {TvlHandlerKind::WWComboBox, "TvlWWComboBoxWnd"},
    {TvlHandlerKind::Grid, "TvlGridWnd"},
    {TvlHandlerKind::GridEh, "TvlGridEhWnd"},
    {TvlHandlerKind::GroupBox, "TvlGroupBoxWnd"},
    {TvlHandlerKind::ListView, "TvlListViewWnd"},
    {TvlHandlerKind::Panel, "TvlPanelWnd"},
    {TvlHandlerKind::TreeView, "TvlTreeViewWnd"},
    {TvlHandlerKind::VirtualTreeView, "TvlVirtualTreeViewWnd"},
    {TvlHandlerKind::PageControl, "TvlPageControlWnd"},
    {TvlHandlerKind::TabControl, "TvlTabControlWnd"},
    {TvlHandlerKind::ToolBar, "TvlToolBarWnd"},
    {TvlHandlerKind::ToolBarVCL, "TvlToolBarVCLWnd"},
    {TvlHandlerKind::StatusBar, "TvlStatusBarWnd"},
    {TvlHandlerKind::ScrollBox, "TvlScrollBoxWnd"},
    {TvlHandlerKind::Spin, "TvlSpinWnd"},
    {TvlHandlerKind::ScrollBar, "TvlSBWnd"},
    {TvlHandlerKind::StaticText, "TvlStaticTextWnd"},
    {TvlHandlerKind::Edge, "TvlEdgeWnd"},
    {TvlHandlerKind::Icon, "TvlIconWnd"},
    {TvlHandlerKind::Static, "TvlStaticWnd"},
    {TvlHandlerKind::TransPanel, "TvlTransPanelWnd"},
    {TvlHandlerKind::Sizer, "TvlSizerWnd"},
    {TvlHandlerKind::Track, "TvlTrackWnd"},
    {TvlHandlerKind::Link, "TvlLinkWnd"},
    {TvlHandlerKind::Container, "TvlContainerWnd"},
    {TvlHandlerKind::Search, "TvlSearchWnd"},
};

} // namespace

std::string_view HandlerClassName(TvlHandlerKind kind) {
    // A linear search over the table. The first entry for a kind wins, and any kind not listed
    // gives an empty view.
    for (const auto& [known, name] : kClassNames)
        if (known == kind)
            return name;
    return {};
}

TvlMainWnd* CreateHandler(TvlHandlerKind kind, const TvlHandlerRequest& request) {
    // Without a window, no handler is made for any kind.
    if (request.Window == nullptr)
        return nullptr;
    switch (kind) {
    // A Button kind needs a QAbstractButton. Any other widget gets nothing, and the caller then
    // adds no handler.
    case TvlHandlerKind::Button:
        // The record, section and owner are passed through unchanged, so the owner decides whether
        // the handler frees itself.
        if (auto* button = qobject_cast<QAbstractButton*>(request.Window))
            return new TvlBtnWnd(button, request.Record, request.Section, request.Owner);
        return nullptr;
    // The edit and scroll-bar handlers (TvlEditWnd, and TvlScrollWnd behind the list, tree and
    // scroll-box kinds) plug in here as they are built.
    default:
        // No handler of this kind yet: the window keeps its own look.
        return nullptr;
    }
}

} // namespace skin
