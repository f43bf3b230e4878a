// The provider's message table on Qt's events: the form's own events stand for the platform's
// non-client messages (mouse over the frame, activation, size, text, icon, showing), the client
// widget's paint and background questions are answered from the FrameBitmap; then the hit test
// of a form without extended borders, the caption buttons' hover, press and release, the
// system menu, system commands, moving and activation.
//
// A hover, from the event to the fade's frame: the form's MouseMove (FormEvent) goes to
// MouseMoved, which hit-tests the point and moves the caption buttons' part tracker
// (TsCaptionButtons::Move); the looks it changed go to RedrawCaptionButton (ShowLooks), which
// aims the button's fade (TvlSBAnimation::Aim) with the button's picture in the new look; the
// fade's timer steps its TsFadeSteps and sets the opacity of the overlay showing the picture.
#include "skin/window/frame/sSkinProvider.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWhatsThis>
#include <QWindow>

#include "framework/core/SkinCommand.h"
#include "framework/widgets/Application.h"
#include "framework/widgets/InputShape.h"
#include "framework/widgets/SystemMetrics.h"
#include "framework/widgets/WindowManagerHints.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sGlow.h"
#include "skin/window/frame/sSkinProviderBorder.h"
#include "skin/window/frame/sSkinProviderSysMenu.h"
#include "skin/window/sSkinMenus.h"

namespace skin {
namespace {

constexpr int kIconicMenuLift = 16;

bool Contains(const TRect& r, QPoint p) { return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom; }

std::intptr_t AsLParam(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

} // namespace

// ---------------------------------------------------------------- events

bool TsSkinProvider::HandleMessage(QEvent* event) { return form_ && FormEvent(event); }

bool TsSkinProvider::FilterOther(QObject* watched, QEvent* event) {
    return form_ && watched == form_->client() && ClientEvent(event);
}

bool TsSkinProvider::FormEvent(QEvent* event) {
    if (event->type() == framework::kSkinCommandEventType)
        return BaseHandling(event);
    switch (event->type()) {
    case QEvent::Show: ShowHook(); break;
    case QEvent::Hide: HideHook(); break;
    case QEvent::WindowBlocked: BlockedChanged(true); break;
    case QEvent::WindowUnblocked: BlockedChanged(false); break;
    case QEvent::EnabledChange: BlockedChanged(!form_->isEnabled()); break;
    default: break;
    }
    if (!frameTaken_)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        PaintNonClient(event);
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        MouseEvent(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::ContextMenu: {
        // The right button's release over the title shows the system menu; nothing else may.
        const int code = HitTest(static_cast<QContextMenuEvent*>(event)->pos());
        return code == HTCAPTION || code == HTSYSMENU || code == HTTRANSPARENT;
    }
    case QEvent::Leave:
        PointerLeft();
        UpdateCursor(HTNOWHERE);
        break;
    case QEvent::Move:
        // Fade images are placed in the window; a moved window shows them afresh.
        captions_.DropAnimations();
        break;
    case QEvent::WindowActivate: Activate(true); break;
    case QEvent::WindowDeactivate: Activate(false); break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange: InvalidateFrame(); break;
    case QEvent::WindowStateChange: FormStateChanged(); break;
    default: break;
    }
    return false;
}

bool TsSkinProvider::ClientEvent(QEvent* event) {
    if (event->type() == framework::kSkinCommandEventType && frameTaken_) {
        auto* command = static_cast<framework::SkinCommandEvent*>(event);
        switch (command->Command()) {
        case SKC_IS_SKINNED:
        case SKC_GET_BACKGROUND:
        case SKC_GET_CONTROL_COLOR:
        case SKC_GET_PARENT_BG_FLAGS:
        case SKC_GET_SKIN_DATA:
        case SKC_GET_PROVIDER:
        case SKC_IS_PREPARING: return AnswerSkinCommand(*command, form_->client());
        default: return false;
        }
    }
    // The client takes its new size after the form has taken its own: only then do the frame's
    // metrics describe the window as it is.
    if (event->type() == QEvent::Resize && frameTaken_)
        FormResized();
    if (event->type() == QEvent::Paint && frameTaken_ && DrawClientArea) {
        PaintClient(event);
        return true;
    }
    if (event->type() == QEvent::Enter && frameTaken_) {
        // The pointer went from the frame into the client area.
        PointerLeft();
        UpdateCursor(HTCLIENT);
    }
    return false;
}

// The frame's own answers; the shared ones are the handler base's.
bool TsSkinProvider::AnswerSkinCommand(framework::SkinCommandEvent& command, QObject* asker) {
    switch (command.Command()) {
    case SKC_GET_PROVIDER:
        command.SetResult(AsLParam(this));
        return true;
    case SKC_GET_CLIENT_OFFSET: {
        const TsFrameMetrics metrics = Metrics();
        command.SetResult((metrics.ClientOffsetY << 16) | (metrics.ClientOffsetX & 0xFFFF));
        return true;
    }
    case SKC_STOP_FADING:
        // The manager ends every fade before it tells of a new skin or new colours.
        captions_.DropAnimations();
        return false;
    case SKC_CONTROL_SKINNED:
        // A control of the form was skinned or made: the controls under it (or the whole form's)
        // are looked at again.
        AdaptControls(reinterpret_cast<QObject*>(command.LParam()));
        return false;
    case SKC_GET_CONTROL_COLOR:
        if (const TsGeneralData* section = SkinData().Section(); section && frameTaken_) {
            command.SetResult(std::intptr_t(framework::ColorBits(section->Props[TsLook::Normal].Color)));
            return true;
        }
        return false;
    default:
        return TvlMainWnd::AnswerSkinCommand(command, asker);
    }
}

// The client's children see the FrameBitmap from the client's origin, the form from its own.
TsBackgroundAnswer TsSkinProvider::Background(QObject* asker) {
    if (!frameTaken_)
        return {TsBackgroundAnswer::From::Nobody};
    RenderFrame();
    const Bitmap32* frame = FrameBitmap();
    if (frame == nullptr || frame->Empty())
        return {TsBackgroundAnswer::From::NotReady};
    TPoint origin;
    if (asker == form_->client()) {
        const TsFrameMetrics metrics = Metrics();
        origin = {metrics.ClientOffsetX, metrics.ClientOffsetY};
    }
    return {TsBackgroundAnswer::From::Bitmap, frame, origin};
}

// ---------------------------------------------------------------- hit testing

int TsSkinProvider::HitTest(QPoint point) const {
    if (borderForm_)
        return borderForm_->BorderHitTest(point);
    return FrameHitTest(point);
}

int TsSkinProvider::FrameHitTest(QPoint point) const {
    if (!form_ || TitleHeight() <= 0 || !drawNonClientArea_)
        return HTCLIENT;
    if (blocked_ || !form_->isEnabled())
        return HTNOWHERE;
    const TsFrameMetrics m = Metrics();
    const TPoint at{point.x(), point.y()};
    const int button = captions_.HitTest(at, TsButtonRules::OwnFrame, CaptionRules(), TitleButtons);
    if (button != TsCaptionButtons::kNoButton)
        return button;
    // The own frame's sizing edges: TopBorder rows at the top, FrameBorder on the other sides.
    if (m.Sizeable && !form_->isMaximized()) {
        const FrameWidths bands{m.FrameBorder, m.TopBorder, m.FrameBorder, m.FrameBorder};
        if (const int edge = SizingHitTest(RectAt(0, 0, form_->width(), form_->height()), bands, at); edge != HTNOWHERE)
            return edge;
    }
    const framework::TFormBorderStyle style = form_->BorderStyle();
    const bool tool = style == framework::bsToolWindow || style == framework::bsSizeToolWin;
    const int captionHeight = framework::GetSystemMetrics(tool ? framework::SM_CYSMCAPTION : framework::SM_CYCAPTION);
    if (point.y() >= 0 && point.y() <= m.TopBorder + captionHeight)
        return Contains(m.IconRect, point) ? HTSYSMENU : HTCAPTION;
    return HTCLIENT;
}

void TsSkinProvider::UpdateCursor(int hitCode) {
    if (!form_ || hitCode == cursorHit_)
        return;
    cursorHit_ = hitCode;
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (TvlBorderForm::CursorFor(hitCode, shape))
        form_->setCursor(shape);
    else
        form_->unsetCursor();
}

// ---------------------------------------------------------------- the mouse over the frame

// The mouse over the frame: the non-client messages of the platform's frame.
void TsSkinProvider::MouseEvent(const QMouseEvent& mouse) {
    const QPoint point = mouse.position().toPoint();
    const QPoint screenPoint = mouse.globalPosition().toPoint();
    switch (mouse.type()) {
    case QEvent::MouseMove: MouseMoved(point, mouse.buttons(), screenPoint); break;
    case QEvent::MouseButtonPress: MousePressed(point, mouse.button(), screenPoint); break;
    case QEvent::MouseButtonRelease: MouseReleased(point, mouse.button(), screenPoint); break;
    case QEvent::MouseButtonDblClick: MouseDoubleClicked(point, mouse.button()); break;
    default: break;
    }
}

void TsSkinProvider::MouseMoved(QPoint point, Qt::MouseButtons buttons, QPoint screenPoint) {
    if (dragByHand_) {
        form_->move(dragWindowStart_ + screenPoint - dragPressScreen_);
        return;
    }
    if (dragPending_ && (buttons & Qt::LeftButton)) {
        if ((screenPoint - dragPressScreen_).manhattanLength() >= QApplication::startDragDistance()) {
            dragPending_ = false;
            // The window catches up with the pointer, then the window manager (or the pointer
            // itself) moves it on.
            StartMove(screenPoint, dragWindowStart_ + screenPoint - dragPressScreen_ - form_->pos());
        }
        return;
    }
    const int code = HitTest(point);
    UpdateCursor(code);
    if (code == HTTRANSPARENT && borderForm_) {
        // In the margin: nothing of the frame is under the pointer.
        SetHotButton(0, true);
        return;
    }
    if (form_->isEnabled() && !blocked_)
        if (TsSkinManager* manager = Manager())
            manager->SetHotWindow(form_);
    SetHotButton(IsCaptionButtonHit(code) ? code : 0, true);
}

void TsSkinProvider::MousePressed(QPoint point, Qt::MouseButton button, QPoint screenPoint) {
    int code = HitTest(point);
    if (code == HTTRANSPARENT && borderForm_)
        return;
    if (button != Qt::LeftButton)
        return;
    if (!drawNonClientArea_) {
        if (code == HTSYSMENU)
            ShowSystemMenuBelowIcon(SysBorder());
        return;
    }
    switch (code) {
    case HTSYSMENU:
        SetHotButton(0, true);
        ShowLooks(captions_.EndPress(), true);
        // The menu waits a moment: a double click on the icon closes the form instead.
        systemMenuDelayAt_ = form_->mapToGlobal(FormWindowOrigin() +
                                                QPoint(SysBorder(), 2 * TopBorder() + HeightOf(IconRect())));
        systemMenuDelay_->start();
        return;
    case HTMENU: return;
    default: break;
    }
    if (IsCaptionButtonHit(code)) {
        PressButton(code);
        const int index = code - kUserButtonHitBase;
        if (index >= 0 && index < int(TitleButtons.size()) && TitleButtons[std::size_t(index)].OnMouseDown)
            TitleButtons[std::size_t(index)].OnMouseDown(TitleButtons[std::size_t(index)], screenPoint);
        return;
    }
    if (form_->isMinimized()) {
        SystemCommand(SC_DRAGMOVE);
        return;
    }
    SetHotButton(0, true);
    if (code == HTCAPTION && !form_->isMaximized()) {
        // The move starts once the pointer has gone the drag distance, so that a double click
        // stays a double click.
        dragPending_ = true;
        dragPressScreen_ = screenPoint;
        dragWindowStart_ = form_->pos();
        return;
    }
    if (IsSizingHit(code) && form_->windowHandle()) {
        static constexpr std::pair<int, Qt::Edges> kEdges[] = {
            {HTLEFT, Qt::LeftEdge},
            {HTRIGHT, Qt::RightEdge},
            {HTTOP, Qt::TopEdge},
            {HTBOTTOM, Qt::BottomEdge},
            {HTTOPLEFT, Qt::TopEdge | Qt::LeftEdge},
            {HTTOPRIGHT, Qt::TopEdge | Qt::RightEdge},
            {HTBOTTOMLEFT, Qt::BottomEdge | Qt::LeftEdge},
            {HTBOTTOMRIGHT, Qt::BottomEdge | Qt::RightEdge},
        };
        for (const auto& [hit, edges] : kEdges)
            if (hit == code)
                form_->windowHandle()->startSystemResize(edges);
    }
}

void TsSkinProvider::MouseReleased(QPoint point, Qt::MouseButton button, QPoint screenPoint) {
    dragPending_ = false;
    if (dragByHand_) {
        dragByHand_ = false;
        form_->move(dragWindowStart_ + screenPoint - dragPressScreen_);
        form_->releaseMouse();
        return;
    }
    const int code = HitTest(point);
    if (code == HTTRANSPARENT && borderForm_)
        return;
    if (button == Qt::LeftButton) {
        ReleaseButton(code, point);
        return;
    }
    if (button == Qt::RightButton && (code == HTCAPTION || code == HTSYSMENU)) {
        SetHotButton(0, true);
        ShowLooks(captions_.EndPress(), true);
        ShowSystemMenu(screenPoint);
    }
}

void TsSkinProvider::MouseDoubleClicked(QPoint point, Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    const int code = HitTest(point);
    const TsSystemMenu& menu = *systemMenu_;
    switch (code) {
    case HTCAPTION:
        if ((form_->BorderIcons().testFlag(framework::biSystemMenu) && (menu.EnabledMax() || menu.EnabledRestore())) ||
            (!HasFrame() && form_->isMinimized()))
            SystemCommand(form_->isMaximized() || form_->isMinimized() ? SC_RESTORE : SC_MAXIMIZE);
        else if (form_->isMinimized())
            SystemCommand(SC_RESTORE);
        return;
    case HTSYSMENU:
        systemMenuDelay_->stop();
        form_->close();
        return;
    default: break;
    }
    // The second click of a double click on a button is a press like the first.
    if (IsCaptionButtonHit(code)) {
        MousePressed(point, button, form_->mapToGlobal(point));
        return;
    }
    // A sizeable form's side edges stretch it over its work area and back.
    if ((code == HTLEFT || code == HTRIGHT || code == HTTOP || code == HTBOTTOM) &&
        form_->BorderStyle() == framework::bsSizeable) {
        QRect& before = stretchedFrom_;
        const QRect area = form_->screen() ? form_->screen()->availableGeometry() : QRect();
        QRect now = form_->geometry();
        const bool horizontal = code == HTLEFT || code == HTRIGHT;
        const bool stretched = horizontal ? now.width() >= area.width() : now.height() >= area.height();
        if (stretched && before.isValid()) {
            now = horizontal ? QRect(before.left(), now.top(), before.width(), now.height())
                             : QRect(now.left(), before.top(), now.width(), before.height());
        } else {
            before = now;
            now = horizontal ? QRect(area.left(), now.top(), area.width(), now.height())
                             : QRect(now.left(), area.top(), now.width(), area.height());
        }
        form_->setGeometry(now);
    }
}

void TsSkinProvider::StartMove(QPoint screenPoint, QPoint travelled) {
    if (!form_)
        return;
    if (framework::StartSystemMove(form_, travelled))
        return;
    // No window manager moves the window: it follows the pointer until the button goes up.
    dragByHand_ = true;
    dragPressScreen_ = screenPoint;
    dragWindowStart_ = form_->pos();
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        form_->grabMouse();
}

// ---------------------------------------------------------------- caption buttons

void TsSkinProvider::ShowLooks(const TsPartTracker::Change& change, bool repaint) {
    if (!repaint)
        return;
    for (const TsPartTracker::PartChange& part : change)
        RedrawCaptionButton(part.Part);
}

void TsSkinProvider::SetHotButton(int hitCode, bool repaint) {
    if (!drawNonClientArea_)
        return;
    ShowLooks(captions_.Move(hitCode), repaint);
}

void TsSkinProvider::PointerLeft() { ShowLooks(captions_.Leave(), true); }

void TsSkinProvider::PressButton(int hitCode) {
    const TsSystemMenu& menu = *systemMenu_;
    bool allowed = CaptionButton(hitCode) != nullptr;
    if (hitCode == HTMAXBUTTON)
        allowed = menu.EnabledMax() || (form_->isMaximized() && menu.EnabledRestore());
    else if (hitCode == HTCLOSE)
        allowed = menu.EnabledClose();
    else if (const TsTitleButton* user = UserButtonOf(hitCode))
        allowed = user->Enabled;
    if (!allowed) {
        // Refused: the button does not turn pressed, and none is hot.
        ShowLooks(captions_.Move(0), true);
        return;
    }
    ShowLooks(captions_.Press(hitCode), true);
}

// What the release does comes last: its system command may close the form, so hover and press
// are cleared and the frame marked before it.
void TsSkinProvider::ReleaseButton(int hitCode, QPoint point) {
    if (!drawNonClientArea_ || !form_->isEnabled() || blocked_)
        return;
    if (hitCode == -1)
        hitCode = HitTest(point);
    const bool pressed = captions_.Captured();
    const TsSystemMenu& menu = *systemMenu_;
    auto forgetButtons = [this] {
        ShowLooks(captions_.Move(0), true);
        ShowLooks(captions_.EndPress(), true);
    };
    int command = 0;
    TsTitleButton* clicked = nullptr;
    switch (hitCode) {
    case HTMINBUTTON:
        forgetButtons();
        // Minimize alone checks that the release is still over it.
        if (pressed && Contains(CaptionButton(HTMINBUTTON)->Rect, point)) {
            const framework::TApplication* app = framework::Application();
            const bool mainForm = app != nullptr && app->MainForm() == form_;
            command = mainForm || !form_->isMinimized() ? SC_MINIMIZE : SC_RESTORE;
            SkinData().BackgroundStale = true;
        }
        break;
    case HTMAXBUTTON:
        if (pressed && (menu.EnabledMax() || (form_->isMaximized() && menu.EnabledRestore()))) {
            forgetButtons();
            command = form_->isMaximized() ? SC_RESTORE : SC_MAXIMIZE;
        }
        break;
    case HTCLOSE:
        if (menu.EnabledClose() && pressed) {
            forgetButtons();
            SkinData().BackgroundStale = true;
            command = SC_CLOSE;
        }
        break;
    case HTHELP:
        if (pressed) {
            forgetButtons();
            systemMenu_->UpdateItems();
            InvalidateFrame();
            command = SC_CONTEXTHELP;
        }
        break;
    default:
        if (hitCode >= kUserButtonHitBase && hitCode <= kUserButtonHitLast) {
            const std::size_t index = std::size_t(hitCode - kUserButtonHitBase);
            if (pressed && index < TitleButtons.size() && TitleButtons[index].OnMouseUp)
                clicked = &TitleButtons[index];
            forgetButtons();
        } else if (form_->isMinimized()) {
            ShowSystemMenu(QCursor::pos());
        }
        break;
    }
    ShowLooks(captions_.EndPress(), true);
    if (clicked != nullptr)
        clicked->OnMouseUp(*clicked, form_->mapToGlobal(point));
    else if (command != 0)
        SystemCommand(command);
}

// ---------------------------------------------------------------- system menu and commands

void TsSkinProvider::ShowSystemMenu(QPoint screenPoint) {
    if (!form_ || !form_->isVisible())
        return;
    systemMenu_->MakeSkinMenu = MakeSkinMenu;
    systemMenu_->Rebuild();
    if (systemMenu_->actions().isEmpty())
        return;
    if (TsSkinManager* manager = Manager())
        TsSkinableMenus::Of(*manager).SkinMenu(systemMenu_.get(), manager->SkinnedPopups());
    systemMenu_->popup(screenPoint);
}

void TsSkinProvider::ShowSystemMenuBelowIcon(int left) {
    const int lift = form_->isMinimized() ? kIconicMenuLift : 0;
    ShowSystemMenu(form_->mapToGlobal(FormWindowOrigin() + QPoint(left, 2 * TopBorder() + HeightOf(IconRect()) - lift)));
}

// The window call of a command comes last: what the provider does around it is done before,
// or by the events the window's change brings (FormStateChanged).
void TsSkinProvider::SystemCommand(int command, int argument) {
    if (!form_)
        return;
    switch (command) {
    case SC_CLOSE: form_->close(); return;
    case SC_DRAGMOVE:
        form_->update();
        StartMove(QCursor::pos());
        return;
    case SC_MOVE: StartMove(QCursor::pos()); return;
    case SC_SIZE:
        if (form_->windowHandle())
            form_->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        return;
    case SC_MINIMIZE:
        if (borderForm_)
            borderForm_->FreeWindow();
        form_->showMinimized();
        return;
    case SC_MAXIMIZE:
    case SC_RESTORE:
        // Maximize (or any hot button) shows its normal look in the new state.
        SetHotButton(0, true);
        if (command == SC_RESTORE)
            SkinData().BackgroundStale = true;
        if (command == SC_MAXIMIZE)
            form_->showMaximized();
        else
            form_->showNormal();
        return;
    case SC_CONTEXTHELP: QWhatsThis::enterWhatsThisMode(); return;
    case SC_KEYMENU:
        if (argument == kSpaceKey && form_->BorderIcons().testFlag(framework::biSystemMenu) && HasFrame())
            ShowSystemMenuBelowIcon(FrameBorder());
        return;
    default: return;
    }
}

// ---------------------------------------------------------------- activation, size, state

void TsSkinProvider::Activate(bool active) {
    if (!drawNonClientArea_ || !form_ || !frameTaken_)
        return;
    modes_ |= pmActivating;
    if (!(modes_ & pmTranslucentDrag))
        formActive_ = active;
    TsCommonData& record = SkinData();
    const TsGeneralData* section = record.Section();
    const TsMaskData* border = record.BorderMask();
    const bool looksDiffer = section == nullptr || (border == nullptr && section->States > 1) ||
                             (border != nullptr && (border->CellCount > 1 || section->States > 1));
    if (looksDiffer || borderForm_)
        record.BackgroundStale = true;
    modes_ &= ~unsigned(pmActivating);
    if (active)
        systemMenu_->UpdateItems();
    InvalidateFrame();
}

void TsSkinProvider::FormResized() {
    const Bitmap32* frame = FrameBitmap();
    if (!form_->isVisible() || (frame != nullptr && frame->Width() == FrameWidth() && frame->Height() == FrameHeight()))
        return;
    regionStale_ = true;
    SkinData().BackgroundStale = true;
    BuildWindowRegion(false);
    InvalidateFrame();
    for (QObject* child : form_->client()->children())
        framework::SendSkinCommand(child, SKC_BG_CHANGED_IF_NEEDED, 1);
}

void TsSkinProvider::FormStateChanged() {
    SkinData().BackgroundStale = true;
    regionStale_ = true;
    const bool restored = wasMinimized_ && !form_->isMinimized();
    wasMinimized_ = form_->isMinimized();
    if (form_->isMinimized()) {
        if (borderForm_)
            borderForm_->FreeWindow();
        return;
    }
    // Back from minimized: the extended border is made again (its window was freed).
    if (restored && frameTaken_) {
        SwitchExtendedBorder(ExtendedBorderAllowed());
        return;
    }
    BuildWindowRegion(false);
    InvalidateFrame();
}

void TsSkinProvider::BlockedChanged(bool blocked) {
    if (blocked == blocked_)
        return;
    blocked_ = blocked;
    if (borderForm_)
        borderForm_->SetOwnerEnabled(!blocked);
    if (blocked) {
        PointerLeft();
        UpdateCursor(HTNOWHERE);
    }
    // The caption shows the disabled look while the form is blocked.
    InvalidateFrame();
}

// The show and hide effects of this program take no time: the frame appears and goes with
// the form.
void TsSkinProvider::ShowHook() {
    if (!started_)
        Start();
    AdaptControls();
    if (!frameTaken_)
        return;
    if (borderForm_)
        borderForm_->Update(true);
    BuildWindowRegion(false);
}

void TsSkinProvider::HideHook() {
    captions_.DropAnimations();
    captions_.Leave();
    captions_.Move(0);
    systemMenuDelay_->stop();
    if (borderForm_)
        borderForm_->FreeWindow();
}

} // namespace skin
