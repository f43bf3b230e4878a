// The page control's behaviour: tab hit tests and the change test, hover and presses on the tab
// bar, the keys that turn pages, page changes and their reveal, the commands it answers; and its
// pages.
#include "skin/controls/sPageControl.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QTabBar>

#include "framework/core/SkinCommand.h"
#include "skin/controls/sPageReveal.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sImageView.h"
#include "skin/render/sManagerAccess.h"
#include "skin/render/sParentBackground.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"
#include "skin/window/sWidgetAccess.h"

namespace skin {

namespace {
// Default sections given to button and menu tabs whose TabSkin is empty.
constexpr const char* kButtonTabSection = "SPEEDBUTTON";
constexpr const char* kMenuTabSection = "MENUBTN";
} // namespace

// ---------------------------------------------------------------- TsTabSheet

TsTabSheet::TsTabSheet(TsPageControl* pageControl) : framework::TTabSheet(pageControl) {
    // The page paints all of itself from the page control's image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TsTabSheet::SetTabType(TsTabType type) {
    if (type == tabType_)
        return;
    // Plain tabs lose any section name. Button and menu tabs get a default only when none is set,
    // so a chosen section survives.
    tabType_ = type;
    if (type == ttTab)
        TabSkin.clear();
    else if (TabSkin.empty())
        TabSkin = type == ttButton ? kButtonTabSection : kMenuTabSection;
    // Tabs are drawn into the control's cache, so the control is marked stale and repainted.
    if (TsPageControl* control = SkinnedControl()) {
        control->SkinData.BackgroundStale = true;
        control->update();
    }
}

TsPageControl* TsTabSheet::SkinnedControl() const { return qobject_cast<TsPageControl*>(PageControl()); }

void TsTabSheet::paintEvent(QPaintEvent* event) {
    TsPageControl* control = SkinnedControl();
    // Unskinned, or outside a skinned control, the page just fills with its background colour.
    if (control == nullptr || !control->Skinned()) {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(backgroundRole()));
        return;
    }
    if (ScreenPaintingHeld())
        return;
    // Rebuilds the control's cache if it is stale, then copies the region at the page's x() and
    // y(): the page has no image of its own.
    control->PrepareCache();
    const Bitmap32& cache = *control->SkinData.CacheBitmap;
    QPainter painter(this);
    DrawOpaque(painter, {0, 0}, cache, RectAt(x(), y(), width(), height()));
    // Windowless children are drawn over the copied region.
    PaintWindowlessChildren(painter, event->region(), this, TsVisibility::Required, {0, 0});
}

bool TsTabSheet::event(QEvent* event) {
    TsPageControl* control = SkinnedControl();
    // Only skin commands while the control is skinned are handled here; everything else goes to
    // the framework's page.
    if (event->type() != framework::kSkinCommandEventType || control == nullptr || !control->Skinned())
        return framework::TTabSheet::event(event);
    auto* command = static_cast<framework::SkinCommandEvent*>(event);
    TsCommonData& record = control->SkinData;
    const TsSkinModel& model = *record.Model();
    // The page's own section, when named and present, takes precedence over the control's.
    const int ownSection = SkinData.SkinSection.empty() ? -1 : GetSkinIndex(model, SkinData.SkinSection);
    switch (command->Command()) {
    case SKC_IS_SKINNED:
        command->SetResult(1);
        return true;
    case SKC_GET_BACKGROUND:
        // The page control's image, the page's origin at the page's place in it.
        if (command->LParam() != 0) {
            control->PrepareCache();
            AnswerWithBitmap(*reinterpret_cast<TsBackgroundInfo*>(command->LParam()), record.CacheBitmap.get(),
                             {x(), y()});
        }
        return true;
    case SKC_IS_PREPARING:
        command->SetResult(record.UpdateLock ? 1 : 0);
        return true;
    case SKC_GET_CONTROL_COLOR:
        command->SetResult(std::intptr_t(AnsweredColor(control)));
        return true;
    case SKC_GET_SECTION_INDEX:
        if (command->LParam() != 0)
            *reinterpret_cast<std::int32_t*>(command->LParam()) = ownSection >= 0 ? ownSection : record.SectionIndex;
        return true;
    case SKC_CHILD_CHANGED: {
        const TsGeneralData* section = record.Section();
        // A gradient or transparency in the normal look, or dependence on the parent, tells the
        // child to repaint when it changes.
        const bool varies = section && (section->Props[TsLook::Normal].GradientPercent > 0 ||
                                        section->Props[TsLook::Normal].Transparency > 0);
        command->SetResult(varies || record.DependsOnParent() ? 1 : 0);
        return true;
    }
    case SKC_PARENT_UPDATED:
        update();
        return true;
    default:
        return framework::TTabSheet::event(event);
    }
}

// ---------------------------------------------------------------- TsPageControl

TsPageControl::TsPageControl(QWidget* parent) : framework::TPageControl(parent), SkinData(this, TsRecordCache::With) {
    SkinData.ControlKind = kKindPageControl;
    // The control paints every pixel from its cache, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The tab bar keeps the tabs; the control draws them, and follows the pointer over them.
    TabBar()->installEventFilter(this);
    TabBar()->setMouseTracking(true);
    ApplyTabPadding();
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages wherever the focus is inside the control. The
    // window system sends Shift+Tab as Backtab, with Shift (offscreen) or without it (an X11
    // keymap's second level): both are the previous page.
    const std::pair<QList<QKeySequence>, int> turns[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab)}, 1},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab)}, -1},
    };
    for (const auto& [keys, step] : turns) {
        // Each shortcut is a child of the control and is freed with it.
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { TurnPage(step); });
        // An ambiguous match turns the page too, so a clashing shortcut elsewhere does not block
        // Ctrl+Tab.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, step = step] { TurnPage(step); });
    }
    // AfterPropertiesLoaded runs last, after the kind, filter, padding and shortcuts are set up.
    SkinData.AfterPropertiesLoaded();
}

TsPageControl::~TsPageControl() {
    MarkDestroying(this);
    // The filter is removed while the tab bar still exists.
    TabBar()->removeEventFilter(this);
}

// Each look setter invalidates the skin only when AssignChanged reports a new value.
void TsPageControl::SetStyle(TsTabStyle style) {
    if (AssignChanged(style_, style))
        SkinData.InvalidateSkin(false);
}

void TsPageControl::SetActiveIsBold(bool bold) {
    if (AssignChanged(activeIsBold_, bold))
        SkinData.InvalidateSkin(false);
}

void TsPageControl::SetShowFocus(bool show) {
    if (AssignChanged(showFocus_, show))
        SkinData.InvalidateSkin(false);
}

void TsPageControl::SetTabPadding(int padding) {
    if (!AssignChanged(tabPadding_, padding))
        return;
    // The padding goes to the tab bar first, so the tab rectangles are right before the skin
    // redraws.
    ApplyTabPadding();
    SkinData.InvalidateSkin(false);
}

TsTabSheet* TsPageControl::SkinnedPage(int index) const { return qobject_cast<TsTabSheet*>(Page(index)); }

// The frame starts 4 pixels above the page area: a page rect with top 24 gives a frame from 20 to
// the bottom. With no pages it covers the whole control.
TRect TsPageControl::PageFrameRect() const {
    if (PageCount() == 0)
        return RectAt(0, 0, width(), height());
    const QRect pages = PageRect();
    return {0, pages.top() - 4, width(), height()};
}

TRect TsPageControl::TabStripRect() const {
    if (PageCount() == 0)
        return {};
    // The strip is everything above the frame, and is empty when there are no pages.
    return {0, 0, width(), PageFrameRect().Top};
}

// Hidden or out-of-range tabs give an empty rect. The tab bar's rect is moved into control
// coordinates, and its height is stretched down to the frame.
TRect TsPageControl::TabRect(int index) const {
    if (index < 0 || index >= PageCount() || !TabBar()->isTabVisible(index))
        return {};
    const QRect tab = TabBar()->tabRect(index).translated(TabBar()->pos());
    // The tabs stand on the page frame: from the tab bar's top to the frame's top edge.
    return {tab.left(), TabBar()->y(), tab.left() + tab.width(), PageFrameRect().Top};
}

TRect TsPageControl::TabDrawRect(int index, int state) const {
    TRect rect = TabRect(index);
    const TsTabSheet* page = SkinnedPage(index);
    const bool buttonTab = page && page->IsButtonTab();
    // The active tab in the pressed state (2) in tab style grows 2 pixels each way. A button tab
    // shrinks instead: {10,0,60,20} becomes {13,1,57,19}.
    if (state == 2 && !buttonTab && style_ == tsTabs && index == ActivePageIndex())
        rect = {rect.Left - 2, rect.Top - 2, rect.Right + 2, rect.Bottom + 2};
    if (buttonTab)
        rect = {rect.Left + 3, rect.Top + 1, rect.Right - 3, rect.Bottom - 1};
    return rect;
}

int TsPageControl::TabAt(QPoint point) const {
    // Takes control coordinates, converts them for the tab bar, and gives -1 off the tabs or for
    // hidden ones.
    const int index = TabBar()->tabAt(point - TabBar()->pos());
    return index >= 0 && index < PageCount() && TabBar()->isTabVisible(index) ? index : -1;
}

bool TsPageControl::PageChangeAllowed(int newIndex) { return CanChangeTo(newIndex); }

bool TsPageControl::CanChangeTo(int index) {
    TsTabSheet* page = SkinnedPage(index);
    // Button tabs never become the active page. Disabled pages do only with
    // AccessibleDisabledPages, and then OnPageChanging may still veto.
    if (page == nullptr || page->IsButtonTab() || (!page->isEnabled() && !AccessibleDisabledPages))
        return false;
    bool allow = true;
    if (OnPageChanging)
        OnPageChanging(this, page, allow);
    return allow;
}

bool TsPageControl::TabFocused() const { return hasFocus() || TabBar()->hasFocus() || SkinData.Focused; }

// ---------------------------------------------------------------- hover

void TsPageControl::PointerMoved(QPoint point) {
    if (!Skinned())
        return;
    // Hovering only applies when skinned; the control becomes the manager's hot window on every
    // move.
    ManagerAccess().SetHotWindow(this);
    const int i = TabAt(point);
    const TsTabSheet* page = SkinnedPage(i);
    const bool onTab = i >= 0 && page && page->isEnabled();
    // Off the tabs the hover goes, but leaving the strip from the active tab keeps it hot.
    const int hot = tabs_.Hot();
    // If tab 2 is hot and active and the pointer leaves the tabs, 2 stays hot. If tab 1 is hot and
    // not active, the hover clears.
    const int part = onTab ? i : hot == ActivePageIndex() ? hot : TsPartTracker::kNoPart;
    const TsPartTracker::Change change = tabs_.Move(part);
    if (change.HotChanged())
        ShowTabHover(change.HotBefore, change.HotNow, onTab);
}

// The hot tab is read before Leave clears it, so its leave callback and redraw can still name it.
void TsPageControl::PointerLeft() {
    const int hot = tabs_.Hot();
    tabs_.Leave();
    ShowTabHover(hot, TsPartTracker::kNoPart, true);
}

// The tab the pointer left is told (when the pointer went onto another tab or out of the control)
// and drawn normal, the one it came to told and drawn hot; the active tab keeps its look.
void TsPageControl::ShowTabHover(int before, int now, bool ontoTab) {
    // Only tabs other than the active one change look, so hovering the active tab alone fires
    // callbacks without a redraw.
    bool looksChanged = false;
    if (before >= 0 && before < PageCount()) {
        if (ontoTab && OnTabMouseLeave)
            OnTabMouseLeave(this, before);
        looksChanged = looksChanged || before != ActivePageIndex();
    }
    if (now >= 0) {
        if (OnTabMouseEnter)
            OnTabMouseEnter(this, now);
        looksChanged = looksChanged || now != ActivePageIndex();
    }
    if (looksChanged)
        RedrawTabs();
}

// ---------------------------------------------------------------- presses and keys

bool TsPageControl::TabBarPress(QMouseEvent* event) {
    // Returning true swallows the press. A disabled page with no access is swallowed; a non-page
    // position passes through.
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return false;
    const int i = TabAt(event->position().toPoint() + TabBar()->pos());
    TsTabSheet* page = SkinnedPage(i);
    if (page == nullptr || (!page->isEnabled() && !AccessibleDisabledPages))
        return page != nullptr;
    if (page->IsButtonTab()) {
        // A button tab is captured and drawn pressed, and never selected.
        tabs_.Press(i);
        RedrawTabs();
        return true;
    }
    // The platform selects the page; the change test decides (PageChangeAllowed).
    return false;
}

bool TsPageControl::TabBarRelease(QMouseEvent* event) {
    if (!tabs_.Captured())
        return false;
    const int i = tabs_.Held();
    // Handles a release only after a captured press. The held tab is read before Release, and
    // OnClickBtn runs only when Release reports a click.
    const bool clicked = tabs_.Release(TabAt(event->position().toPoint() + TabBar()->pos())).Clicked;
    RedrawTabs();
    TsTabSheet* page = SkinnedPage(i);
    if (page && page->OnClickBtn && clicked)
        page->OnClickBtn(page);
    return true;
}

// Steps from `from` in the direction of step, skipping hidden tabs, and returns -1 at either end.
int TsPageControl::NeighbourTab(int from, int step) const {
    for (int i = from + step; i >= 0 && i < PageCount(); i += step)
        if (TabBar()->isTabVisible(i))
            return i;
    return -1;
}

void TsPageControl::TurnPage(int step) {
    int target = NeighbourTab(ActivePageIndex(), step);
    // Wraps around: with 4 pages, active 3 and step +1, the search restarts from -1 and finds 0 if
    // it is visible.
    if (target < 0)
        target = NeighbourTab(step > 0 ? -1 : PageCount(), step);
    // Through the tab bar, as a click would: the change test decides, and OnChange follows.
    if (target >= 0 && target != ActivePageIndex())
        TabBar()->setCurrentIndex(target);
}

bool TsPageControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != TabBar())
        return false;
    // The platform's tab control turns no pages on the wheel, skinned or not.
    if (event->type() == QEvent::Wheel)
        return true;
    if (!Skinned())
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        return true; // the control draws the tabs
    case QEvent::MouseMove:
        // The position is converted to control coordinates; the event still reaches the tab bar.
        PointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint() + TabBar()->pos());
        return false;
    case QEvent::Leave:
        PointerLeft();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return TabBarPress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return TabBarRelease(static_cast<QMouseEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Focus moving on or off the tab bar changes the drawn tabs, so the cache is remade.
        SkinData.BackgroundStale = true;
        update();
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- page changes

bool TsPageControl::PageChangeRevealed() const {
    // A reveal needs a visible skinned control and an active page-change effect lasting at least
    // one frame interval.
    const auto* manager = qobject_cast<const TsSkinManager*>(SkinData.Manager());
    return Skinned() && isVisible() && manager && manager->AnimEffects.PageChange.Active &&
           manager->AnimEffects.PageChange.Time >= kRevealFrameInterval;
}

void TsPageControl::ActivePageChanging(int) {
    // The look the reveal starts from: the old page, still shown.
    if (PageChangeRevealed())
        revealStart_ = CaptureWidget(this);
}

void TsPageControl::ActivePageChanged() {
    SkinData.BackgroundStale = true;
    if (!revealStart_.Empty()) {
        const auto* manager = qobject_cast<const TsSkinManager*>(SkinData.Manager());
        // Moved out and reset so a later change without a reveal does not reuse this image.
        const Bitmap32 start = std::move(revealStart_);
        revealStart_ = Bitmap32{};
        RevealControl(this, start, manager ? manager->AnimEffects.PageChange.Time : 0);
    }
    update();
    // The page paints from the control's cache, so it is redrawn after the control.
    if (framework::TTabSheet* page = ActivePage())
        page->update();
}

// ---------------------------------------------------------------- painting

void TsPageControl::paintEvent(QPaintEvent* event) {
    if (!Skinned()) {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(backgroundRole()));
        return;
    }
    if (ScreenPaintingHeld())
        return;
    if (!SkinData.RefreshUpdateLock(false)) {
        // UpdateHalfVisible runs before the rebuild; both run only when RefreshUpdateLock(false)
        // returns false.
        UpdateHalfVisible(SkinData, *this, TsHalfVisibleRule::PaintedInPart, event->region());
        PrepareCache();
    }
    if (SkinData.CacheBitmap->Empty())
        return;
    QPainter painter(this);
    PaintCacheWithChildren(*this, SkinData, painter, event->region());
}

void TsPageControl::PrepareCache() {
    if (!Skinned())
        return;
    SkinData.EnsureCacheBitmap();
    // Nothing is rebuilt unless the cache is stale, and an empty cache keeps the stale flag for
    // later.
    if (!SkinData.BackgroundStale || SkinData.CacheBitmap->Empty())
        return;
    BuildCache(*SkinData.CacheBitmap);
    SkinData.BackgroundStale = false;
}

// ---------------------------------------------------------------- commands

bool TsPageControl::HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // The manager passes its announcements on to the children itself.
    if (const std::optional<bool> own = AnswerAnnouncement(SkinData, *this, command, argument, lParam, result)) {
        // An announcement from the control's own manager also repaints the active page, which
        // draws from the control's cache.
        if (framework::TTabSheet* page = ActivePage(); *own && page)
            page->update();
        return true;
    }
    switch (command) {
    case SKC_PARENT_UPDATED:
        // Without a lock, or when RefreshUpdateLock(true) returns false, the cache is marked stale
        // and repainted.
        if (!SkinData.UpdateLock || !SkinData.RefreshUpdateLock(true)) {
            SkinData.BackgroundStale = true;
            update();
        }
        return true;
    case SKC_IS_PREPARING:
        // Suspended gives 1, and a cache that matches the control's size gives 0. Otherwise the
        // result is 1 only when the image depends on the parent and there is no custom colour.
        if (SkinData.ParentBgFlags & pbSuspended)
            result = 1;
        else if (SkinData.CacheBitmap && SkinData.CacheBitmap->Width() == width() &&
                 SkinData.CacheBitmap->Height() == height())
            result = 0;
        else
            result = SkinData.DependsOnParent() && !SkinData.CustomColor() ? 1 : 0;
        return true;
    case SKC_CLEAR_BG_CHANGED:
        if (!(SkinData.ParentBgFlags & pbSuspended)) {
            SkinData.BackgroundStale = true;
            PrepareCache();
        }
        return true;
    case SKC_MOUSE_LEFT:
        PointerLeft();
        return true;
    case SKC_PAINT_RESUMED:
        SkinData.BackgroundStale = true;
        update();
        // Returns false after scheduling the repaint, so the command is left unanswered here.
        return false;
    case SKC_GET_BACKGROUND:
        // When answered, the DrawRect is cleared in the caller's info.
        if (AnswerSkinCommand(SkinData, command, argument, lParam, result) && lParam != 0)
            reinterpret_cast<TsBackgroundInfo*>(lParam)->DrawRect = {};
        return true;
    default:
        return false;
    }
}

bool TsPageControl::event(QEvent* event) {
    if (framework::AnswerSkinCommand(event, this, &TsPageControl::HandleCommand))
        return true;
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
        // A size, font or enabled change alters tabs and frame, so the cache must be rebuilt.
        SkinData.BackgroundStale = true;
        break;
    case QEvent::Leave:
        // A pointer leaving the control clears tab hover, just as leaving the tab bar does.
        PointerLeft();
        break;
    default:
        break;
    }
    if (HandleSkinEvent(SkinData, event))
        return true;
    return framework::TPageControl::event(event);
}

} // namespace skin
