// The caption-button fade: its steps and the overlay showing them.
#include "skin/window/frame/vlSBAnimation.h"

#include <QWidget>

#include <algorithm>

#include "skin/window/sOverlay.h"

namespace skin {
namespace {

// The pressed look takes a single step and so shows whole at once; hot and normal take kFadeSteps
// (10) steps.
int StepsFor(TsPartLook look) { return look == TsPartLook::Pressed ? 1 : TvlSBAnimation::kFadeSteps; }

} // namespace

TvlSBAnimation::TvlSBAnimation(QWidget* owner, std::function<bool()> pointerOver)
    : owner_(owner), pointerOver_(std::move(pointerOver)) {
    // A step every 12 ms; the precise timer type keeps the short steps from being coarsened.
    timer_.setInterval(kIntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TvlSBAnimation::Tick);
}

TvlSBAnimation::~TvlSBAnimation() { DropWindow(); }

int TvlSBAnimation::Opacity() const { return window_ ? window_->Opacity() : 0; }

TsOverlay* TvlSBAnimation::Window() const { return window_.data(); }

void TvlSBAnimation::Aim(TsPartLook look, const TvlFadePicture& picture) {
    // When finished_ is set there is no overlay, so only a hot or pressed look starts a new fade.
    if (finished_) {
        // Nothing is shown: a fade back to normal has nothing to do.
        if (look != TsPartLook::Normal)
            Start(look, picture);
        return;
    }
    held_ = false;
    // A running fade keeps its Step and changes only its direction and count, so a fade-in turned
    // round at step 6 fades out from 6 (weight 150).
    steps_.Count = StepsFor(look);
    steps_.Direction = look != TsPartLook::Normal ? TsFadeDirection::In : TsFadeDirection::Out;
    // Only a fade-in to a different look needs a new picture; a fade-out keeps dimming the one on
    // show.
    if (FadingIn() && look != target_) {
        target_ = look;
        ShowPicture(picture);
    }
    if (look == TsPartLook::Pressed) {
        steps_.Step = steps_.Count;
        Show(kFullWeight);
    }
    // The timer may have stopped while the look was held, so it is started again.
    timer_.start();
}

void TvlSBAnimation::Start(TsPartLook look, const TvlFadePicture& picture) {
    target_ = look;
    finished_ = false;
    held_ = false;
    if (look == TsPartLook::Pressed)
        DropWindow();
    // Even steps start at step 1: a hot fade shows 255/10*1 = 25 at once and goes on from step 2,
    // while a pressed one shows 255/1*1 = 255 and starts no timer.
    steps_ = {StepsFor(look), 1, TsFadeDirection::In, TsFadeScale::Even};
    ShowPicture(picture);
    Show(steps_.Weight());
    steps_.Advance();
    if (steps_.Count > 1)
        timer_.start();
}

// Fading in, the last step shows the look whole and holds it; fading out, step 0 shows nothing
// and ends the fade.
void TvlSBAnimation::Tick() {
    if (finished_)
        return;
    if (FadingIn()) {
        if (held_) {
            // Fully shown: only watch that the pointer stays on the button.
            if (!pointerOver_ || !pointerOver_()) {
                timer_.stop();
                emit PointerLeft();
            }
            return;
        }
        if (steps_.Step < steps_.Count) {
            Show(steps_.Weight());
            steps_.Advance();
        } else {
            Show(kFullWeight);
            held_ = true;
        }
        return;
    }
    // A fade-out shows step weights down to step 1; the tick that finds step 0 ends the fade and
    // drops the overlay.
    if (steps_.Step > 0) {
        Show(steps_.Weight());
        steps_.Advance();
        return;
    }
    finished_ = true;
    timer_.stop();
    DropWindow();
}

void TvlSBAnimation::ShowPicture(const TvlFadePicture& picture) {
    if (owner_ == nullptr)
        return;
    if (window_ == nullptr) {
        // A new overlay starts at opacity 0, and Show then sets the step's opacity; its
        // constructor already places and raises it.
        window_ = new TsOverlay(owner_, picture.Image, picture.At, 0);
        window_->setObjectName(QStringLiteral("TvlSBAnimation"));
        return;
    }
    window_->move(picture.At.X, picture.At.Y);
    window_->SetImage(picture.Image);
    // Raised again so it stays above any siblings added since it was made.
    window_->raise();
}

void TvlSBAnimation::Show(int opacity) {
    if (window_ != nullptr)
        window_->SetOpacity(opacity);
}

void TvlSBAnimation::DropWindow() {
    if (window_ == nullptr)
        return;
    window_->Dismiss();
    window_ = nullptr;
}

} // namespace skin
