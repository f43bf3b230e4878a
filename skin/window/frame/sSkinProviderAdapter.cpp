// The control adapter: which controls it takes, the passes over a form, the items with their
// records and handlers, and the labels' colours.
#include "skin/window/frame/sSkinProviderAdapter.h"

#include <QWidget>

#include <algorithm>
#include <utility>

#include "framework/core/SkinCommand.h"
#include "framework/widgets/ControlClasses.h"
#include "framework/widgets/Forms.h"
#include "framework/widgets/StdCtrls.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/render/sCommonData.h"
#include "skin/render/sControlAccess.h"
#include "skin/window/frame/sSkinProvider.h"
#include "skin/window/vlDials.h"
#include "skin/window/vlMainWnd.h"

namespace skin {
namespace {

using L = ThirdPartyListIndex;
using K = TvlHandlerKind;

// The lists in index order with the handler each stands for.
constexpr std::pair<L, TvlThirdPartyChoice> kThirdPartyChoices[] = {
    {L::tpEdits, {K::Edit, {}}},
    {L::tpButtons, {K::Button, "BUTTON"}},
    {L::tpBitBtns, {K::BitBtn, "BUTTON"}},
    {L::tpCheckBoxes, {K::CheckBox, {}}},
    {L::tpComboBoxes, {K::ComboBox, {}}},
    {L::tpGrids, {K::Grid, {}}},
    {L::tpGroupBoxes, {K::GroupBox, {}}},
    {L::tpListViews, {K::ListView, {}}},
    {L::tpPanels, {K::Panel, {}}},
    {L::tpTreeViews, {K::TreeView, {}}},
    {L::tpWWEdits, {K::WWComboBox, {}}},
    {L::tpGridEh, {K::GridEh, {}}},
    {L::tpVirtualTrees, {K::VirtualTreeView, {}}},
    {L::tpPageControl, {K::PageControl, {}}},
    {L::tpTabControl, {K::TabControl, {}}},
    {L::tpToolBar, {K::ToolBarVCL, {}}},
    {L::tpStatusBar, {K::StatusBar, {}}},
    // Speed buttons are windowless: a painter of their own, never a window handler.
    {L::tpSpeedButton, {K::None, {}}},
    {L::tpScrollControl, {K::ScrollBox, "PANEL_LOW"}},
    {L::tpUpDown, {K::Spin, {}}},
    {L::tpScrollBar, {K::ScrollBar, "CHECKBOX"}},
    {L::tpStaticText, {K::StaticText, "CHECKBOX"}},
};
// The assertion holds the table to one entry per list; ThirdPartyChoice searches by index, so a
// list left out of the table would get the default choice, Kind None with no section.
static_assert(std::size(kThirdPartyChoices) == kThirdPartyListCount);

// One flag for every adapter: AdaptAllControls sets it around its walk, and any pass started
// meanwhile, for example by a handler made during the walk, returns at once.
bool gAdapting = false;

// Null objects, engine-tagged objects and controls that answer SKC_IS_SKINNED with 1 are never
// adapted.
bool Refused(QObject* object) {
    return object == nullptr || IsEngineTag(framework::TagOf(object)) ||
           framework::SendSkinCommand(object, SKC_IS_SKINNED) == 1;
}

// A label of the framework's that paints with its own colours (the skinned labels keep theirs).
bool IsPlainLabel(QObject* object) {
    // Labels deriving from TsCustomLabel are left out.
    return qobject_cast<framework::TLabel*>(object) != nullptr && !framework::InheritsClass(object, QStringLiteral("TsCustomLabel"));
}

// Only child widgets with a window of their own count; top-level windows and windowless controls
// are excluded.
bool IsWindowedControl(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && !widget->isWindow() && !framework::IsWindowless(widget);
}

} // namespace

// A linear search of the table; an index not in it gives Kind None and an empty section.
TvlThirdPartyChoice ThirdPartyChoice(ThirdPartyListIndex list) {
    for (const auto& [index, choice] : kThirdPartyChoices)
        if (index == list)
            return choice;
    return {};
}

// Lists are tried in table order, so a class named in two lists gets the earlier one; for example,
// tpButtons wins over tpBitBtns. Names must match exactly.
std::optional<ThirdPartyListIndex> FindThirdPartyList(const TsSkinManager& manager, std::string_view className) {
    for (const auto& [index, choice] : kThirdPartyChoices) {
        const std::vector<std::string>& names = manager.ThirdList(index);
        if (std::find(names.begin(), names.end(), className) != names.end())
            return index;
    }
    return std::nullopt;
}

// A handler already deleted elsewhere leaves the QPointer null, and deleting null does nothing.
TvlCtrlAdapter::TvlAdapterItem::~TvlAdapterItem() {
    // The handler paints from the record: it goes first.
    delete WindowHandler.data();
}

// Parented to the provider, so Qt deletes the adapter along with it.
TvlCtrlAdapter::TvlCtrlAdapter(TsSkinProvider& provider) : QObject(&provider), provider_(provider) {
    setObjectName(QStringLiteral("TvlCtrlAdapter"));
}

// Items and their handlers go first, then the saved label colours are put back.
TvlCtrlAdapter::~TvlCtrlAdapter() {
    Clear();
    RestoreLabels();
}

bool TvlCtrlAdapter::Busy() { return gAdapting; }

// Null when the skin data's manager is not a TsSkinManager; every caller checks.
TsSkinManager* TvlCtrlAdapter::Manager() const {
    return qobject_cast<TsSkinManager*>(provider_.SkinData().Manager());
}

// ---------------------------------------------------------------- eligibility

bool TvlCtrlAdapter::RunEvents(QObject* item, TvlSkinParams& params) {
    // Adding is allowed unless an event says otherwise. OnSkinItemEx runs after OnSkinItem and
    // sees the section it left, so it can overrule both its answer and its section.
    bool canBeAdded = true;
    if (OnSkinItem)
        OnSkinItem(item, canBeAdded, params.SkinSection);
    if (OnSkinItemEx)
        OnSkinItemEx(item, canBeAdded, params);
    return canBeAdded;
}

// Windowed controls are judged only by the class lists; the events run later in AdaptControl.
// Labels run the events here and need UseSkinFont still true. Any other object is not eligible.
bool TvlCtrlAdapter::IsEligible(QObject* component) {
    if (component == nullptr || IsEngineTag(framework::TagOf(component)))
        return false;
    TvlSkinParams params;
    if (IsWindowedControl(component)) {
        const TsSkinManager* manager = Manager();
        if (manager == nullptr || framework::SendSkinCommand(component, SKC_IS_SKINNED) == 1)
            return false;
        return FindThirdPartyList(*manager, ControlAccess().ClassName(component)).has_value();
    }
    if (IsPlainLabel(component))
        return RunEvents(component, params) && params.UseSkinFont;
    return false;
}

// ---------------------------------------------------------------- passes

void TvlCtrlAdapter::AdaptAllControls(QObject* container) {
    const TsSkinManager* manager = Manager();
    // Without the srThirdParty rule, no pass runs at all, so controls keep whatever items they
    // already have.
    if (gAdapting || manager == nullptr || !manager->SkinningRules.Has(TvlSkinningRule::srThirdParty))
        return;
    framework::TForm* form = provider_.Form();
    if (container == nullptr)
        container = form != nullptr ? form->client() : nullptr;
    if (container == nullptr)
        return;
    gAdapting = true;
    // Dead items go first, so a control whose handler was lost finds no item and gets a fresh
    // record and handler.
    RemoveDead();
    AdaptChildrenOf(container);
    gAdapting = false;
}

// Only windowed controls are descended into. A child deleted by a handler made earlier in the loop
// reads as null through its QPointer and is skipped; that is why it is checked again before
// recursing.
void TvlCtrlAdapter::AdaptChildrenOf(QObject* container) {
    // A copy: handlers made on the way may add objects to the tree.
    const QObjectList children = container->children();
    for (const QPointer<QObject> child : children) {
        if (child.isNull())
            continue;
        if (IsEligible(child)) {
            if (IsWindowedControl(child))
                AdaptControl(static_cast<QWidget*>(child.data()));
            else if (IsPlainLabel(child))
                RecolourLabel(static_cast<QWidget*>(child.data()));
        }
        if (!child.isNull() && IsWindowedControl(child) && !child->children().isEmpty())
            AdaptChildrenOf(child);
    }
}

TvlCtrlAdapter::TvlAdapterItem* TvlCtrlAdapter::ItemOf(QWidget* control) {
    for (const std::unique_ptr<TvlAdapterItem>& item : items_)
        if (item->AdaptedControl == control)
            return item.get();
    return nullptr;
}

// Each pass refreshes the font and colour flags from the events. The section changes only when an
// event names one. A new item is dropped again when no handler can be made for it, for example
// when its class is in no list.
void TvlCtrlAdapter::AdaptControl(QWidget* control, std::string_view section) {
    if (Refused(control) || control->parentWidget() == nullptr || control->isWindow())
        return;
    TvlSkinParams params;
    params.SkinSection = std::string(section);
    if (!RunEvents(control, params))
        return;
    // Forms are top-level windows here: the window hook gives them providers of their own.
    if (qobject_cast<framework::TForm*>(control) != nullptr)
        return;
    TvlAdapterItem* item = ItemOf(control);
    const bool made = item == nullptr;
    if (made) {
        auto fresh = std::make_unique<TvlAdapterItem>();
        fresh->AdaptedControl = control;
        fresh->ItemRecord = std::make_unique<TsCommonData>(control, TsRecordCache::With);
        fresh->ItemRecord->ControlKind = kKindAdaptedControl;
        item = fresh.get();
        items_.push_back(std::move(fresh));
    }
    TsCommonData& record = *item->ItemRecord;
    record.SetCustomFont(!params.UseSkinFont);
    record.SetCustomColor(!params.UseSkinColor);
    if (made) {
        if (!params.SkinSection.empty())
            record.SetSkinSection(params.SkinSection);
        if (!CreateHandler(*item))
            items_.erase(std::find_if(items_.begin(), items_.end(), [item](const auto& i) { return i.get() == item; }));
        return;
    }
    if (!params.SkinSection.empty())
        record.SetSkinSection(params.SkinSection);
    // If making the replacement handler fails, the item stays without one until the next
    // RemoveDead drops it.
    if (!item->WindowHandler || item->WindowHandler->Destroyed()) {
        delete item->WindowHandler.data();
        CreateHandler(*item);
    }
}

// The list's default section is used only when the record has none, so a section set by an event
// wins. For example, a class found in tpButtons gets "BUTTON" unless an event named another
// section.
bool TvlCtrlAdapter::CreateHandler(TvlAdapterItem& item) {
    QWidget* control = item.AdaptedControl;
    const TsSkinManager* manager = Manager();
    if (Refused(control) || control->parentWidget() == nullptr || manager == nullptr)
        return false;
    const std::optional<ThirdPartyListIndex> list = FindThirdPartyList(*manager, ControlAccess().ClassName(control));
    if (!list)
        return false;
    const TvlThirdPartyChoice choice = ThirdPartyChoice(*list);
    TsCommonData& record = *item.ItemRecord;
    if (record.SkinSection().empty() && !choice.Section.empty())
        record.SetSkinSection(choice.Section);
    item.WindowHandler = skin::CreateHandler(choice.Kind, {control, &record, record.SkinSection(), this});
    return item.WindowHandler != nullptr;
}

// Items whose handler is gone, or whose control was deleted or has lost its parent, receive
// nothing.
void TvlCtrlAdapter::Broadcast(int command, int argument, std::intptr_t lParam) {
    for (const std::unique_ptr<TvlAdapterItem>& item : items_)
        if (item->WindowHandler && !item->WindowHandler->Destroyed() && item->AdaptedControl &&
            item->AdaptedControl->parentWidget() != nullptr)
            framework::SendSkinCommand(item->AdaptedControl, command, argument, lParam);
}

void TvlCtrlAdapter::RemoveDead() {
    std::erase_if(items_, [](const std::unique_ptr<TvlAdapterItem>& item) {
        return !item->WindowHandler || item->WindowHandler->Destroyed();
    });
}

// A call made while items are being destroyed returns at once. Popping from the back destroys one
// item at a time while the vector still holds the others.
void TvlCtrlAdapter::Clear() {
    if (clearing_)
        return;
    clearing_ = true;
    while (!items_.empty())
        items_.pop_back();
    clearing_ = false;
}

// ---------------------------------------------------------------- labels

void TvlCtrlAdapter::RecolourLabel(QWidget* label) {
    const TsSkinModel* model = provider_.SkinData().Model();
    if (label == nullptr || model == nullptr || IsEngineTag(framework::TagOf(label)))
        return;
    TsControlAccess& access = ControlAccess();
    // Only the first call for a label saves its colour and whether its palette was inherited (no
    // WA_SetPalette), so later passes do not overwrite the saved colour with the skin's.
    const auto known = std::find_if(labelColours_.begin(), labelColours_.end(),
                                    [label](const TvlLabelColour& entry) { return entry.Label == label; });
    if (known == labelColours_.end())
        labelColours_.push_back({label, access.FontColor(label), !label->testAttribute(Qt::WA_SetPalette)});
    access.SetFontColor(label, model->Palette[PaletteEntry::pcLabelText]);
}

// A label that had an inherited palette gets a default QPalette instead of its saved colour.
// Labels deleted since then are skipped through their QPointer.
void TvlCtrlAdapter::RestoreLabels() {
    TsControlAccess& access = ControlAccess();
    for (const TvlLabelColour& entry : labelColours_) {
        if (!entry.Label)
            continue;
        if (entry.ParentFont)
            entry.Label->setPalette(QPalette());
        else
            access.SetFontColor(entry.Label, entry.Colour);
    }
    labelColours_.clear();
}

} // namespace skin
