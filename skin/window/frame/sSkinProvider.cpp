// The provider's life: attaching to a form, taking its frame over when a skin is in force and
// giving it back when the skin goes, the extended-border switch, the metrics' input, the
// published properties.
#include "skin/window/frame/sSkinProvider.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include "framework/base/SysUtils.h"
#include "framework/core/SkinCommand.h"
#include "framework/widgets/Application.h"
#include "framework/widgets/InputShape.h"
#include "framework/widgets/SystemMetrics.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/window/frame/sSkinProviderAdapter.h"
#include "skin/window/frame/sSkinProviderBorder.h"
#include "skin/window/frame/sSkinProviderSysMenu.h"
#include "skin/window/sSkinMenus.h"
#include "skin/window/sWidgetAccess.h"

namespace skin {
namespace {

// Attaches to a form and, while a skin is in force and drawing of the non-client area is on, takes
// the form's frame over. Taking over sets up the client widget's painting, the form's mouse
// tracking and Alt+Space, then asks the form for non-client margins computed by FrameMetrics from
// FrameInput, and switches an extended-border window on or off. A hook-made provider waits for
// Start; any other starts from its constructor. Skin loads and refreshes drop the button fades,
// choose the button pictures again, then take or give back the frame. GiveFrameBack restores what
// TakeFrame changed, from values saved when the frame was first taken.
constexpr const char* kFormSection = "FORM";
constexpr const char* kCaptionSection = "CAPTION";
constexpr int kSystemMenuDelayMs = 200;

} // namespace

// Throws for a null form before anything is set up; an idle provider leaves serving_ false, so its
// destructor returns at once and Start does nothing for it.
TsSkinProvider::TsSkinProvider(framework::TForm* form, TsProviderOrigin origin)
    : TvlMainWnd(form, nullptr, {}, TsRecordRole::FormFrame, form), form_(form),
      hookMade_(origin == TsProviderOrigin::Hook) {
    if (form == nullptr)
        throw framework::Exception("TsSkinProvider component may be used with forms only!");
    setObjectName(QStringLiteral("TsSkinProvider"));
    // A form that has a provider already keeps it; this one stays idle.
    if (framework::SendSkinCommand(form, SKC_GET_PROVIDER) != 0)
        return;
    serving_ = true;
    TsCommonData& record = SkinData();
    record.ControlKind = kKindFormFrame;
    record.SetSkinSection(kFormSection);
    systemMenu_ = std::make_unique<TsSystemMenu>(form);
    systemMenu_->OnCommand = [this](int command) { SystemCommand(command); };
    // The system menu shows from a single-shot timer 200 ms after it is started, at whatever point
    // systemMenuDelayAt_ holds when the timer fires.
    systemMenuDelay_ = new QTimer(this);
    systemMenuDelay_->setSingleShot(true);
    systemMenuDelay_->setInterval(kSystemMenuDelayMs);
    connect(systemMenuDelay_, &QTimer::timeout, this, [this] { ShowSystemMenu(systemMenuDelayAt_); });
    // Alt+Space is a shortcut of the form's window that sends SC_KEYMENU with the space key code;
    // it is enabled only while the frame is taken (TakeFrame turns it on, GiveFrameBack off).
    keyMenu_ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), form);
    keyMenu_->setContext(Qt::WindowShortcut);
    keyMenu_->setEnabled(false);
    connect(keyMenu_, &QShortcut::activated, this, [this] { SystemCommand(SC_KEYMENU, kSpaceKey); });
    // After this runs form_ is null, so the methods that check form_ do nothing, and the
    // destructor skips giving the frame back and deleting keyMenu_.
    connect(form, &framework::TForm::Destroying, this, [this] {
        // The form is going: nothing of it may be touched from here on.
        MarkDestroying(form_);
        WindowGone();
        captions_.DropAnimations();
        borderForm_.reset();
        frameTaken_ = false;
        form_ = nullptr;
    });
    Attach();
    form->client()->installEventFilter(this);
    if (!hookMade_)
        Start();
}

// An idle provider set up nothing, so it tears nothing down.
TsSkinProvider::~TsSkinProvider() {
    if (!serving_)
        return;
    // adapter_ is read through data(), so a provider that never started deletes a null adapter,
    // which does nothing.
    delete adapter_.data();
    captions_.DropAnimations();
    if (form_) {
        GiveFrameBack();
        form_->client()->removeEventFilter(this);
        delete keyMenu_;
    }
    borderForm_.reset();
}

TsSkinManager* TsSkinProvider::Manager() const { return qobject_cast<TsSkinManager*>(SkinData().Manager()); }

const TsSkinModel* TsSkinProvider::Model() const { return SkinData().Model(); }

// Needs a live form, an active manager, and a skin section found for this record; any one missing
// means the frame stays the window manager's.
bool TsSkinProvider::SkinInForce() const {
    const TsSkinManager* manager = Manager();
    return form_ && manager != nullptr && manager->Active() && SkinData().Section() != nullptr;
}

TvlCtrlAdapter* TsSkinProvider::Adapter() const { return adapter_; }

TsSystemMenu& TsSkinProvider::SystemMenu() { return *systemMenu_; }
const TsSystemMenu& TsSkinProvider::SystemMenu() const { return *systemMenu_; }

// ---------------------------------------------------------------- what the metrics depend on

TsFrameInput TsSkinProvider::FrameInput() const {
    TsFrameInput in;
    // Without a form the defaults of TsFrameInput come back.
    if (!form_)
        return in;
    in.ClientWidth = form_->ClientWidth();
    in.ClientHeight = form_->ClientHeight();
    in.BorderStyle = form_->BorderStyle();
    in.Minimized = form_->isMinimized();
    in.Maximized = form_->isMaximized();
    const framework::TApplication* app = framework::Application();
    in.MainForm = app != nullptr && app->MainForm() == form_;
    in.SizingFrame = framework::GetSystemMetrics(framework::SM_CXFRAME);
    in.DialogFrame = framework::GetSystemMetrics(framework::SM_CXDLGFRAME);
    in.Caption = framework::GetSystemMetrics(framework::SM_CYCAPTION);
    in.SmallCaption = framework::GetSystemMetrics(framework::SM_CYSMCAPTION);
    const TsSkinModel* model = Model();
    // The extended border counts only when its window exists and a skin model is loaded; otherwise
    // FrameMetrics lays the skinned frame inside the form's own system frame.
    in.ExtendedBorder = borderForm_ && model;
    if (model != nullptr) {
        const TsSkinData& d = model->SkinData;
        in.BorderWidth = d.BorderWidth;
        in.TitleHeight = d.TitleHeight;
        in.MaxHeight = d.MaxHeight;
        in.CenterOffset = d.CenterOffset;
        in.BITop = d.BITop;
        in.BILeft = d.BILeft;
    }
    // The manager's four margins feed ExtMargins only while a border window exists.
    if (const TsSkinManager* manager = Manager(); borderForm_ && manager) {
        const std::array<int, 4>& m = manager->ExtendedMargins();
        in.ExtMargins = {m[0], m[1], m[2], m[3]};
    }
    in.IconShown = IconShown();
    in.IconWidth = TitleIcon.Width;
    in.IconHeight = TitleIcon.Height;
    return in;
}

TsFrameMetrics TsSkinProvider::Metrics() const { return FrameMetrics(FrameInput()); }

// The title icon shows only on bsSingle or bsSizeable forms that have biSystemMenu, with TitleIcon
// visible and showAppIcon_ on.
bool TsSkinProvider::IconShown() const {
    if (!form_)
        return false;
    const framework::TFormBorderStyle style = form_->BorderStyle();
    const bool bigForm = style == framework::bsSingle || style == framework::bsSizeable;
    return TitleIcon.Visible && bigForm && showAppIcon_ && form_->BorderIcons().testFlag(framework::biSystemMenu);
}

QPoint TsSkinProvider::FormWindowOrigin() const {
    // FormOrigin stays (0, 0) without an extended border.
    const TPoint origin = Metrics().FormOrigin;
    return {origin.X, origin.Y};
}

TsCaptionRules TsSkinProvider::CaptionRules() const {
    TsCaptionRules rules;
    // With no form or no system menu, every rule is false: no button visible or enabled.
    if (!form_ || !systemMenu_)
        return rules;
    const TsSystemMenu& menu = *systemMenu_;
    rules.SystemMenu = form_->BorderIcons().testFlag(framework::biSystemMenu);
    rules.HelpIcon = form_->BorderIcons().testFlag(framework::biHelp);
    rules.VisibleClose = menu.VisibleClose();
    rules.EnabledClose = menu.EnabledClose();
    rules.VisibleMax = menu.VisibleMax();
    rules.EnabledMax = menu.EnabledMax();
    rules.EnabledRestore = menu.EnabledRestore();
    rules.VisibleMin = menu.VisibleMin();
    rules.EnabledMin = menu.EnabledMin();
    rules.Iconic = form_->isMinimized();
    rules.Maximized = form_->isMaximized();
    const framework::TApplication* app = framework::Application();
    rules.MainForm = app != nullptr && app->MainForm() == form_;
    return rules;
}

// ---------------------------------------------------------------- the caption buttons

void TsSkinProvider::ChooseButtonImages() {
    // Without a form the pictures are chosen from nothing, the same as after Unskin.
    if (!form_) {
        captions_.ChooseImages(nullptr, nullptr, false, false);
        return;
    }
    // Close stands alone when there is no system menu, or when both Maximize and Minimize are
    // hidden; for example, a dialog with biSystemMenu and neither of those gets the skin's
    // BICLOSEALONE picture if it has one.
    const bool alone = !form_->BorderIcons().testFlag(framework::biSystemMenu) ||
                       (!systemMenu_->VisibleMax() && !systemMenu_->VisibleMin());
    captions_.ChooseImages(SkinData().CommonIndexes(), Model(), BigForm(), alone);
}

void TsSkinProvider::LayoutTitle() {
    const TsSkinModel* model = Model();
    // Without a model or a form the buttons keep the layout they had.
    if (model != nullptr && form_)
        captions_.Place(Metrics(), *model, SkinData().CommonIndexes(), CaptionRules(), TitleButtons);
}

int TsSkinProvider::ButtonsWidth() const {
    const TsSkinModel* model = Model();
    if (model == nullptr || !form_)
        return 0;
    // The system menu counts for the width only when its window menu has items.
    const bool systemMenu = form_->BorderIcons().testFlag(framework::biSystemMenu) && !systemMenu_->WindowMenu().empty();
    return captions_.Width(model->SkinData, BigForm(), systemMenu);
}

// ---------------------------------------------------------------- start and skin changes

// The set-up a hook-made provider finishes once the form is complete.
void TsSkinProvider::Start() {
    // Runs once; started_ makes later calls, and any call from an idle provider or after the form
    // has gone, do nothing.
    if (started_ || !serving_ || !form_)
        return;
    started_ = true;
    systemMenu_->Rebuild();
    ChooseButtonImages();
    const TsSkinModel* model = Model();
    captionSectionIndex_ = model ? GetSkinIndex(*model, kCaptionSection) : -1;
    if (SkinInForce() && drawNonClientArea_)
        TakeFrame();
    // The adapter is made after the frame is taken, and AdaptControls does nothing until it
    // exists.
    adapter_ = new TvlCtrlAdapter(*this);
    AdaptControls();
}

void TsSkinProvider::AdaptControls(QObject* container) {
    // Controls are adapted only while the skin is in force and its data is active.
    if (adapter_ && SkinInForce() && Model()->SkinData.Active)
        adapter_->AdaptAllControls(container);
}

void TsSkinProvider::SkinLoaded() {
    // Unlike SkinRefreshed, a new skin also forgets the title section's index and looks the
    // caption section up again, since indexes belong to the skin that was.
    captions_.DropAnimations();
    titleSectionIndex_ = -1;
    const TsSkinModel* model = Model();
    captionSectionIndex_ = model ? GetSkinIndex(*model, kCaptionSection) : -1;
    SkinChanged();
}

void TsSkinProvider::SkinRefreshed() {
    captions_.DropAnimations();
    SkinChanged();
}

// A skin, or new colours of it: new button pictures, the frame taken or given back, the menus'
// pictures made anew, the controls adapted again.
void TsSkinProvider::SkinChanged() {
    ChooseButtonImages();
    SkinData().BackgroundStale = true;
    regionStale_ = true;
    if (TsSkinManager* manager = Manager())
        TsSkinableMenus::Of(*manager).SkinChanged();
    // Before Start only the pictures and the staleness flags change; the frame is taken only once
    // the form is complete.
    if (!started_)
        return;
    if (SkinInForce() && drawNonClientArea_)
        TakeFrame();
    else
        GiveFrameBack();
    ReshowHotButton();
    AdaptControls();
}

void TsSkinProvider::Unskin() {
    if (adapter_)
        adapter_->RestoreLabels();
    GiveFrameBack();
    // Both section indexes go to -1 so they are looked up afresh in the next skin.
    titleSectionIndex_ = captionSectionIndex_ = -1;
    captions_.ChooseImages(nullptr, nullptr, false, false);
}

void TsSkinProvider::ReshowHotButton() {
    // Its fade went with the pictures of the skin that was; under the pointer (or held down) it
    // fades in again in the skin now in force, and it fades out when the pointer leaves.
    if (!frameTaken_)
        return;
    if (const TsCaptionButton* button = CaptionButton(HotHitCode()); button && button->Look != TsPartLook::Normal) {
        RedrawCaptionButton(HotHitCode());
        // The frame may have been drawn with the look in it while the button had no fade.
        InvalidateFrame();
    }
}

// ---------------------------------------------------------------- the frame

bool TsSkinProvider::ExtendedBorderAllowed() const {
    // All must hold: the manager puts extended borders in effect, the form has a frame, drawing of
    // the non-client area is on, the form is a top-level window, and the property allows them.
    const TsSkinManager* manager = Manager();
    return manager != nullptr && manager->ExtendedBordersInEffect() && HasFrame() && drawNonClientArea_ &&
           form_->isWindow() && allowExtBorders_;
}

void TsSkinProvider::TakeFrame() {
    if (!form_)
        return;
    // Only the first call saves the client's auto-fill and the form's tracking for GiveFrameBack
    // to restore; later calls only decide the extended border again.
    if (!frameTaken_) {
        frameTaken_ = true;
        QWidget* client = form_->client();
        clientAutoFill_ = client->autoFillBackground();
        // The client background comes from the FrameBitmap, every pixel of it.
        client->setAutoFillBackground(false);
        client->setAttribute(Qt::WA_OpaquePaintEvent, true);
        // Hover over the frame comes as the form's own moves, without a button held.
        formTracking_ = form_->hasMouseTracking();
        form_->setMouseTracking(true);
        keyMenu_->setEnabled(true);
    }
    SwitchExtendedBorder(ExtendedBorderAllowed());
}

void TsSkinProvider::GiveFrameBack() {
    if (!frameTaken_ || !form_)
        return;
    captions_.DropAnimations();
    SetHotButton(-1, false);
    const bool shown = form_->isVisible();
    // The client's screen place is taken before the frame changes so the form can be moved back:
    // if the client sat at (100, 80) before and at (96, 57) after, the form moves by (4, 23).
    const QPoint clientAt = shown ? form_->client()->mapToGlobal(QPoint()) : QPoint();
    borderForm_.reset();
    framework::SetInputRegion(form_, QRegion());
    if (!form_->mask().isEmpty())
        form_->clearMask();
    windowRegion_ = QRegion();
    regionRects_.clear();
    QWidget* client = form_->client();
    client->setAttribute(Qt::WA_OpaquePaintEvent, false);
    client->setAutoFillBackground(clientAutoFill_);
    form_->setMouseTracking(formTracking_);
    keyMenu_->setEnabled(false);
    // The frame is the window manager's again before the window shows with it.
    frameTaken_ = false;
    form_->GiveBackFrame();
    if (shown)
        form_->move(form_->pos() + clientAt - form_->client()->mapToGlobal(QPoint()));
    TsCommonData& record = SkinData();
    // The cached frame picture is emptied so nothing of the skinned frame is drawn again.
    if (record.CacheBitmap)
        *record.CacheBitmap = Bitmap32{};
    record.BackgroundStale = true;
    form_->update();
}

void TsSkinProvider::SwitchExtendedBorder(bool on) {
    if (on && !borderForm_)
        borderForm_ = std::make_unique<TvlBorderForm>(*this);
    else if (!on && borderForm_)
        borderForm_.reset();
    // Relayout runs even when the border window did not change, so a call with the same value
    // still refits the frame.
    Relayout();
}

// Sizes the top-level to the frame and puts the client widget where the frame leaves it, keeping
// a shown client where it is on the screen.
void TsSkinProvider::Relayout() {
    if (!form_ || !frameTaken_)
        return;
    captions_.DropAnimations();
    const bool shown = form_->isVisible();
    const QPoint clientAt = shown ? form_->client()->mapToGlobal(QPoint()) : QPoint();
    const TsFrameMetrics metrics = Metrics();
    const int left = metrics.ClientOffsetX;
    const int top = metrics.ClientOffsetY;
    // The margins are what the frame adds on each side of the client; with the header's example
    // (frame 499 wide, client 455 wide at x 22) the right margin is 499 - 22 - 455 = 22.
    const QMargins margins(left, top, metrics.FrameWidth - left - form_->ClientWidth(),
                           metrics.FrameHeight - top - form_->ClientHeight());
    // The form is asked to take its frame over again only when the margins changed or it does not
    // have the frame yet.
    if (margins != form_->NonClientMargins() || !form_->FrameTakenOver())
        form_->TakeOverFrame(margins, framework::FrameTakeOver::Translucent);
    if (shown)
        form_->move(form_->pos() + clientAt - form_->client()->mapToGlobal(QPoint()));
    SkinData().BackgroundStale = true;
    regionStale_ = true;
    BuildWindowRegion(false);
    // Without a border window the form's input region is reset to an empty region.
    if (borderForm_)
        borderForm_->Update(true);
    else
        framework::SetInputRegion(form_, QRegion());
    form_->update();
}

void TsSkinProvider::InvalidateFrame() {
    // The frame picture is marked stale even when the frame is not taken, so it is drawn anew once
    // it is taken.
    SkinData().BackgroundStale = true;
    if (!form_ || !frameTaken_)
        return;
    if (borderForm_)
        borderForm_->Update(true);
    else
        form_->update(QRegion(form_->rect()) - form_->client()->geometry());
}

// ---------------------------------------------------------------- properties

void TsSkinProvider::SetAllowExtBorders(bool allow) {
    if (allow == allowExtBorders_)
        return;
    allowExtBorders_ = allow;
    if (frameTaken_)
        SwitchExtendedBorder(ExtendedBorderAllowed());
}

void TsSkinProvider::SetCaptionAlignment(framework::TAlignment alignment) {
    if (AssignChanged(captionAlignment_, alignment))
        InvalidateFrame();
}

void TsSkinProvider::SetDrawNonClientArea(bool draw) {
    if (draw == drawNonClientArea_)
        return;
    drawNonClientArea_ = draw;
    // Before Start the flag is only recorded; Start then decides whether to take the frame.
    if (!started_)
        return;
    if (draw && SkinInForce())
        TakeFrame();
    else
        GiveFrameBack();
}

void TsSkinProvider::SetGripMode(TsGripMode mode) {
    if (AssignChanged(gripMode_, mode))
        InvalidateFrame();
}

void TsSkinProvider::SetShowAppIcon(bool show) {
    if (AssignChanged(showAppIcon_, show))
        InvalidateFrame();
}

void TsSkinProvider::SetTitleSkin(const std::string& section) {
    if (section == titleSkin_)
        return;
    titleSkin_ = section;
    // The title's section index is dropped so the new section is looked up again when it is next
    // needed.
    titleSectionIndex_ = -1;
    InvalidateFrame();
}

void TsSkinProvider::TitleChanged() {
    captions_.DropAnimations();
    // The user buttons' records, with any fades they held, are dropped, so the next Place makes
    // them afresh.
    captions_.User().clear();
    InvalidateFrame();
}

TsSkinProvider* ProviderOf(QObject* form) {
    // The form answers SKC_GET_PROVIDER with its provider's address; an answer of zero, as the
    // constructor also relies on, gives nullptr.
    return reinterpret_cast<TsSkinProvider*>(framework::SendSkinCommand(form, SKC_GET_PROVIDER));
}

} // namespace skin
