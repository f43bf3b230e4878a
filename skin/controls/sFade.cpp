// Fade timers of push buttons and speed buttons, and the switches they share.
#include "skin/controls/sFade.h"

#include <QCoreApplication>
#include <QPainter>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/pixels/BlendOps.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sImageView.h"
#include "skin/render/sRecordPaint.h"
#include "skin/window/sRecordEvents.h"

namespace skin {

namespace {

// A fade lasts about its step count times this: 10 steps take around 100 ms.
constexpr int kFrameInterval = 10; // milliseconds

// Process-wide switches shared by every fade timer and the functions below.
struct FadeState {
    bool Stopped = false;
    // Raised in TsCrossFade's constructor and lowered in its destructor.
    int LiveTimers = 0;
    // A QPointer becomes null when the window is destroyed, so NotifyMirror then sends nothing.
    QPointer<QObject> Mirror;
};

// A function-local static, built on first use.
FadeState& State() {
    static FadeState state;
    return state;
}

void NotifyMirror() {
    if (QObject* mirror = State().Mirror)
        framework::SendSkinCommand(mirror, SKC_SKIN_REFRESH);
}

// No section gives 0 steps; fast halves by integer division, so 7 steps become 3.
TsFadeSteps StepsOf(const TsCommonData& record, bool fast, int start) {
    const int steps = record.Section() ? record.Section()->FadingIterations : 0;
    return {fast ? steps / 2 : steps, start, TsFadeDirection::In, TsFadeScale::Exact};
}

// Every condition must hold; a stale or missing cache means there is no finished image to fade
// towards.
bool FadeWanted(const TsCommonData& record, bool eventWanted) {
    const TsGeneralData* section = record.Section();
    return eventWanted && !TsSkinManager::SkinLoadingNow() && section && section->FadingEnabled && !FadesStopped() &&
           record.CacheBitmap && !record.BackgroundStale;
}

} // namespace

// The control's own bit wins; only without it does aeGlobalDef consult the manager.
bool AnimationEventWanted(unsigned animatEvents, TsAnimatEvent event, const TsSkinManager* manager) {
    if (animatEvents & event)
        return true;
    if (!(animatEvents & aeGlobalDef) || manager == nullptr)
        return false;
    // The manager's button events carry the same bits as the control's events.
    return (manager->AnimEffects.ButtonsEvents & unsigned(event)) != 0;
}

bool FadesStopped() { return State().Stopped; }
void SetFadesStopped(bool stopped) { State().Stopped = stopped; }
int LiveFadeTimers() { return State().LiveTimers; }
void SetFadeMirrorWindow(QObject* window) { State().Mirror = window; }

// A count of 0 returns the start image unchanged, so the weight is never computed for an empty
// fade.
Bitmap32 FadeFrame(const Bitmap32& startImage, const Bitmap32& cache, const TsFadeSteps& steps) {
    Bitmap32 frame = startImage;
    if (steps.Count > 0)
        SumBitmaps(frame, cache, steps.StartWeight());
    return frame;
}

Bitmap32 FadeFrame(const Bitmap32& startImage, const Bitmap32& cache, int step, int stepCount) {
    return FadeFrame(startImage, cache, TsFadeSteps{stepCount, step});
}

// ---------------------------------------------------------------- what both timers keep

TsCrossFade::TsCrossFade(TsFadingControl& control) : QTimer(&control.FadeWidget()), control_(control) {
    // The host widget is the timer's parent, so the timer goes with it.
    ++State().LiveTimers;
    setInterval(kFrameInterval);
}

TsCrossFade::~TsCrossFade() {
    // A tick that arrives during destruction sees destroying_ and does nothing.
    destroying_ = true;
    --State().LiveTimers;
}

bool TsCrossFade::HostGone() const { return ControlAccess().IsDestroying(&control_.FadeWidget()); }

Bitmap32 TsCrossFade::Frame() const {
    const TsCommonData& record = control_.FadeRecord();
    // Without a cache the fade can only show its start image.
    return record.CacheBitmap ? FadeFrame(StartImage, *record.CacheBitmap, Steps) : StartImage;
}

// ---------------------------------------------------------------- push buttons

TsFadeTimer::TsFadeTimer(TsFadingControl& control) : TsCrossFade(control) {
    connect(this, &QTimer::timeout, this, &TsFadeTimer::Tick);
}

bool TsFadeTimer::Finished() {
    // A vanished host or a closing application ends the fade quietly, without telling the control.
    if (HostGone() || QCoreApplication::closingDown()) {
        Mode = TsFadeMode::Idle;
        return true;
    }
    // On the last step the control is told and is expected to free the timer.
    if (Steps.Done()) {
        control_.FadeEnded();
        return true;
    }
    return false;
}

void TsFadeTimer::Tick() {
    if (destroying_ || FadesStopped() || Finished())
        return;
    // An idle timer keeps ticking without drawing.
    if (Mode == TsFadeMode::Fading)
        DrawFrame();
}

void TsFadeTimer::DrawFrame() {
    if (HostGone() || Steps.Count == 0 || FadesStopped())
        return;
    QWidget& host = control_.FadeWidget();
    // A hidden host stops the fade: the count goes to 0 so later calls return, and it repaints in
    // its final look.
    if (!host.isVisible()) {
        stop();
        Steps.Count = 0;
        host.update();
        return;
    }
    if (control_.FadeRecord().CacheBitmap) {
        Bitmap32 frame = Frame();
        // When the control declines, the filter is installed only around a synchronous repaint, so
        // that one paint shows the frame instead of the control's own paint.
        if (!control_.ShowFadeFrame(frame)) {
            // The control does not draw frames itself: it is repainted with the frame over it.
            shownFrame_ = std::move(frame);
            host.installEventFilter(this);
            host.repaint();
            host.removeEventFilter(this);
        }
        NotifyMirror();
    }
    // The step advances even without a cache, so the fade still reaches its end.
    Steps.Advance();
}

bool TsFadeTimer::eventFilter(QObject* watched, QEvent* event) {
    // Only the host's paint events are replaced; every other event passes through.
    if (event->type() != QEvent::Paint || watched != &control_.FadeWidget())
        return false;
    QPainter painter(static_cast<QWidget*>(watched));
    DrawOpaque(painter, {0, 0}, shownFrame_, RectOf(shownFrame_));
    return true;
}

void StopButtonFade(QPointer<TsFadeTimer>& timer) {
    if (!timer)
        return;
    timer->stop();
    timer->Mode = TsFadeMode::Idle;
    // The fade may be stopping from inside its own tick.
    timer->deleteLater();
    timer = nullptr;
}

void FadeButton(TsFadingControl& control, QPointer<TsFadeTimer>& timer, bool fast, bool eventWanted) {
    TsCommonData& record = control.FadeRecord();
    if (!record.IsSkinned())
        return;
    // The cache is marked stale first so the rebuild below paints the new look instead of reusing
    // the old one.
    if (FadeWanted(record, eventWanted)) {
        record.BackgroundStale = true;
        if (!timer)
            timer = new TsFadeTimer(control);
        else
            timer->stop();
        // An empty cache is filled in the current look first, so the start image has content.
        if (record.CacheBitmap->Empty())
            control.RebuildFadeCache();
        // The start image is copied before the rebuild in the new look, which the fade then blends
        // towards.
        timer->StartImage = *record.CacheBitmap;
        timer->Steps = StepsOf(record, fast, 1);
        // The control rebuilds its cache in the new look; one that cannot yet shows no fade.
        if (!control.RebuildFadeCache()) {
            timer->Mode = TsFadeMode::Idle;
        } else {
            timer->Mode = TsFadeMode::Fading;
            timer->start();
        }
    } else {
        // With no fade wanted the button switches at once, painted synchronously.
        StopButtonFade(timer);
        record.BackgroundStale = true;
        control.FadeWidget().repaint();
    }
    ShowGlow(record);
}

// ---------------------------------------------------------------- speed buttons

TsAnimTimer::TsAnimTimer(TsFadingControl& control) : TsCrossFade(control) {
    connect(this, &QTimer::timeout, this, &TsAnimTimer::Tick);
}

void TsAnimTimer::DrawFrame() {
    // InStep guards against re-entry while a frame is shown; a skipped frame still advances, so
    // the fade keeps moving.
    if (InStep || HostGone() || Steps.Count == 0 || Steps.Step < 0) {
        Steps.Advance();
        return;
    }
    InStep = true;
    FrameImage = Frame();
    // The speed button paints the frame at once, its lock lifted.
    control_.FadeRecord().UpdateLock = false;
    control_.ShowFadeFrame(FrameImage);
    NotifyMirror();
    Steps.Advance();
    InStep = false;
}

void TsAnimTimer::Tick() {
    if (destroying_ || HostGone() || QCoreApplication::closingDown())
        return;
    // The control frees the timer when told the fade has ended.
    if (Steps.Done()) {
        control_.FadeEnded();
        return;
    }
    DrawFrame();
}

void StopSpeedButtonFade(QPointer<TsAnimTimer>& timer) {
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

void FadeSpeedButton(TsFadingControl& control, QPointer<TsAnimTimer>& timer, bool fast, bool eventWanted,
                     const TsPaintSiblings& paintSiblings) {
    TsCommonData& record = control.FadeRecord();
    // An unskinned button never fades and always takes the immediate path below.
    const bool wanted = record.IsSkinned() && FadeWanted(record, eventWanted);
    if (!wanted) {
        StopSpeedButtonFade(timer);
        record.BackgroundStale = true;
        control.FadeWidget().repaint();
        ShowGlow(record);
        return;
    }
    // A new fade starts from step 1; a running one hands over its mirrored step instead.
    int startStep = 1;
    if (timer) {
        // Turned round: the old target is the new start image, from the mirrored step.
        TsFadeSteps reached = timer->Steps;
        reached.Mirror();
        startStep = reached.Step;
        StopSpeedButtonFade(timer);
    }
    // Every fade gets a fresh timer; the old one is freed later.
    timer = new TsAnimTimer(control);
    timer->Steps = StepsOf(record, fast, startStep);
    // Siblings are painted in before the start image is taken and again after the rebuild, so both
    // ends of the blend show them.
    if (paintSiblings)
        paintSiblings();
    timer->StartImage = *record.CacheBitmap;
    record.BackgroundStale = true;
    control.RebuildFadeCache();
    if (paintSiblings)
        paintSiblings();
    RefreshCorners(record, record.PaintState(), kAllCorners);
    timer->start();
    // A fast fade that interrupts a longer one may start past its end: it shows nothing.
    if (timer->Steps.Step <= timer->Steps.Count)
        timer->DrawFrame();
    ShowGlow(record);
}

} // namespace skin
