// TvlSBAnimation: the fade of one caption button between its normal look (drawn in the
// FrameBitmap) and its hot or pressed look (a picture shown over it by an overlay, at a growing
// or shrinking opacity), a step every 12 ms. It is given the picture of each look it aims at;
// while it holds the hot look at full opacity it watches that the pointer stays on the button,
// and says when it left.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

#include "skin/pixels/Bitmap32.h"
#include "skin/pixels/SkinTypes.h"
#include "skin/window/sFadeSteps.h"
#include "skin/window/sPartTracker.h"

class QWidget;

namespace skin {

class TsOverlay;

// A picture of a button's look, and where it goes in the window.
struct TvlFadePicture {
    Bitmap32 Image;
    TPoint At;
};

class TvlSBAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 12;
    static constexpr int kFadeSteps = 10;

    // owner: the window the overlay lies in; pointerOver: whether the pointer is on the button.
    TvlSBAnimation(QWidget* owner, std::function<bool()> pointerOver);
    ~TvlSBAnimation() override;

    // Fades towards look, with picture for a hot or pressed look; turns a running fade round
    // from where it is. The pressed look shows at once.
    void Aim(TsPartLook look, const TvlFadePicture& picture);
    // One step (the timer calls it; tests and benchmarks may too).
    void Tick();

    TsPartLook Target() const { return target_; }
    // Faded out and its picture gone.
    bool Finished() const { return finished_; }
    // A fade-in reached full opacity and holds it.
    bool Held() const { return held_; }
    const TsFadeSteps& Steps() const { return steps_; }
    bool FadingIn() const { return steps_.Direction == TsFadeDirection::In; }
    bool Running() const { return timer_.isActive(); }
    // The opacity shown last (0 to 255) and the overlay showing it (nullptr when there is none).
    int Opacity() const;
    TsOverlay* Window() const;

signals:
    // The pointer left the button while the fade held its look.
    void PointerLeft();

private:
    void Start(TsPartLook look, const TvlFadePicture& picture);
    void ShowPicture(const TvlFadePicture& picture);
    void Show(int opacity);
    void DropWindow();

    QPointer<QWidget> owner_;
    std::function<bool()> pointerOver_;
    QTimer timer_;
    TsPartLook target_ = TsPartLook::Normal;
    bool finished_ = true;
    bool held_ = false;
    TsFadeSteps steps_{kFadeSteps, 0, TsFadeDirection::In, TsFadeScale::Even};
    QPointer<TsOverlay> window_;
};

} // namespace skin
