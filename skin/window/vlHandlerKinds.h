// The window handlers the adapters choose from, by kind, and the one place that makes a handler
// of a kind. The control adapter picks a kind by the class-name list a control is named in, the
// dialog adapter by a child window's platform class and style (vlDialsAdaptChild); a kind whose
// handler is not built gives no handler, and its window stays unskinned.
#pragma once

#include <string_view>

class QObject;
class QWidget;

namespace skin {

class TsCommonData;
class TvlMainWnd;

enum class TvlHandlerKind {
    None,
    Edit,            // TvlEditWnd
    Button,          // TvlBtnWnd
    BitBtn,          // TvlBitBtnWnd
    CheckBox,        // TvlCheckBoxWnd
    ComboBox,        // TvlComboBoxWnd
    WWComboBox,      // TvlWWComboBoxWnd
    Grid,            // TvlGridWnd
    GridEh,          // TvlGridEhWnd
    GroupBox,        // TvlGroupBoxWnd
    ListView,        // TvlListViewWnd
    Panel,           // TvlPanelWnd
    TreeView,        // TvlTreeViewWnd
    VirtualTreeView, // TvlVirtualTreeViewWnd
    PageControl,     // TvlPageControlWnd
    TabControl,      // TvlTabControlWnd
    ToolBar,         // TvlToolBarWnd
    ToolBarVCL,      // TvlToolBarVCLWnd
    StatusBar,       // TvlStatusBarWnd
    ScrollBox,       // TvlScrollBoxWnd
    Spin,            // TvlSpinWnd
    ScrollBar,       // TvlSBWnd
    StaticText,      // TvlStaticTextWnd
    Edge,            // TvlEdgeWnd
    Icon,            // TvlIconWnd
    Static,          // TvlStaticWnd
    TransPanel,      // TvlTransPanelWnd
    Sizer,           // TvlSizerWnd
    Track,           // TvlTrackWnd
    Link,            // TvlLinkWnd
    Container,       // TvlContainerWnd
    Search,          // TvlSearchWnd
};

// The handler class a kind stands for ("TvlBtnWnd"); empty for None.
std::string_view HandlerClassName(TvlHandlerKind kind);

// What a handler is made with: its window, the record handed in (not owned; nullptr for one of
// the handler's own), the section for a record without one (empty: the handler's default), and
// the QObject that owns the handler (nullptr: it frees itself once it gives the window back).
struct TvlHandlerRequest {
    QWidget* Window = nullptr;
    TsCommonData* Record = nullptr;
    std::string_view Section;
    QObject* Owner = nullptr;
};

// A new handler of the kind, attached to the window; nullptr when the kind's handler is not
// built (or the window cannot take it), and the window stays as it is.
TvlMainWnd* CreateHandler(TvlHandlerKind kind, const TvlHandlerRequest& request);

} // namespace skin
