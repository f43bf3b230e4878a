// Cross-fades: the frames of a push-button fade and its end, frames shown for a control that does
// not draw them, no fade where the skin has none, a speed-button fade reversed half-way, the
// threaded timer, and no timer left running once nothing animates.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>

#include <functional>
#include <memory>

#include "TestControls.h"
#include "TestSkin.h"
#include "framework/core/SkinCommand.h"
#include "skin/controls/vlThdTimer.h"
#include "skin/data/sSkinCommands.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Pointer.h"

namespace skin::testing {
namespace {

using testing_support::WaitUntil;

void Hover(QWidget* control) { testing_support::Hover(*control); }

// Counts the active timers anywhere under root, since findChildren searches recursively; the fade
// tests expect 0 once a fade has ended, so no timer may keep running.
int ActiveTimers(QObject* root) {
    int active = 0;
    for (QTimer* timer : root->findChildren<QTimer*>())
        active += timer->isActive();
    return active;
}

// A speed button: shows the frames its fade timer prepares, and frees the timer at the end.
class TTestSpeedButton : public TTestFadingControl {
public:
    explicit TTestSpeedButton(QWidget* parent) : TTestFadingControl(parent, kKindSpeedButton, "TESTFADE") {}
    // A QPointer goes null when the timer object is deleted, which is how the speed-button test
    // sees the fade end.
    QPointer<TsAnimTimer> Fade;
    // The step number held by the timer each time a frame reaches the button, in order.
    std::vector<int> StepsShown;

    // Frames that come while no timer is attached are not recorded.
    bool ShowFadeFrame(const Bitmap32&) override {
        if (Fade)
            StepsShown.push_back(Fade->Steps.Step);
        return true;
    }
    // Ending the fade goes through StopSpeedButtonFade, which the speed-button test expects to
    // clear Fade.
    void FadeEnded() override { StopSpeedButtonFade(Fade); }
};

class Fades : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(120, 60);
        panel_ = new TTestControl(window_.get(), 51, "TESTFLAT");
        panel_->setGeometry(0, 0, 120, 60);
    }
    // The window is shown and the cache prepared before any hover, so the cache holds the cold
    // look first; with TESTFADE that is black at (5, 5).
    template <class Button, class... Args>
    Button* Shown(Args&&... args) {
        auto* button = new Button(panel_, std::forward<Args>(args)...);
        button->setGeometry(10, 10, 20, 10);
        ShowExposed(window_.get());
        button->PrepareCache();
        return button;
    }
    std::unique_ptr<QWidget> window_;
    TTestControl* panel_ = nullptr;
};

TEST_F(Fades, ButtonFadeShowsItsFramesAndStopsItsTimerWhenDone) {
    struct Row {
        bool Fast;
        std::vector<int> Blends; // b of each frame: the new look's share in 1/255
    };
    // The slow fade draws 10 frames and the fast one 5, both ending at 255, which is full white.
    const Row rows[] = {
        {false, {25, 51, 76, 102, 127, 153, 178, 204, 229, 255}},
        {true, {51, 102, 153, 204, 255}},
    };
    // Fade timers left alive by earlier tests are taken as the baseline.
    const int liveBefore = LiveFadeTimers();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Fast);
        auto* button = Shown<TTestButton>("TESTFADE", TTestButton::Frames::DrawnByButton);
        ASSERT_EQ(button->SkinData.CacheBitmap->At(5, 5), 0xFF000000u);
        // MouseOver is set first so the fade runs towards the hovered look, which is white.
        button->SkinData.MouseOver = true;
        FadeButton(*button, button->Fade, row.Fast, true);
        ASSERT_TRUE(button->Fade);
        EXPECT_TRUE(WaitUntil([&] { return button->FadeEndsReceived > 0; }, 3000));
        // From black to white, each channel of frame k is ((1 + b) * 255) >> 8 = b.
        ASSERT_EQ(button->FramesDrawn.size(), row.Blends.size());
        for (std::size_t k = 0; k < row.Blends.size(); ++k)
            EXPECT_EQ(button->FramesDrawn[k].At(5, 5), 0xFF000000u | Pixel(row.Blends[k]) * 0x010101u) << k;
        // The last frame is the new look itself, so nothing jumps when the fade ends.
        EXPECT_EQ(button->FramesDrawn.back(), *button->SkinData.CacheBitmap);
        EXPECT_EQ(button->Fade, nullptr);
        // The finished timer is deleted through a posted deferred delete; flushing it lets the
        // live count drop back to the baseline.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(LiveFadeTimers(), liveBefore);
        EXPECT_EQ(ActiveTimers(window_.get()), 0);
        delete button;
    }
}

TEST_F(Fades, FramesOfAButtonThatDoesNotDrawThemArePaintedOverIt) {
    auto* button = Shown<TTestButton>("TESTFADE", TTestButton::Frames::DrawnByTimer);
    Hover(button);
    ASSERT_TRUE(button->Fade);
    // With the timer stopped the test drives the steps itself. At b = 25 each channel is 0x19, and
    // window pixel (15, 15) is the button's (5, 5), because the panel sits at 0,0 and the button
    // at 10,10.
    button->Fade->stop();
    button->Fade->Tick(); // step 1: b = 25
    const QImage screen = window_->screen()->grabWindow(window_->winId()).toImage();
    EXPECT_EQ(screen.pixel(15, 15) & 0xFFFFFF, 0x191919u);
    StopButtonFade(button->Fade);
}

TEST_F(Fades, SectionWithoutFadingSwitchesLooksAtOnce) {
    // TESTNOFADE has no fade, so hovering rebuilds the cache straight to white and no frames are
    // drawn.
    auto* button = Shown<TTestButton>("TESTNOFADE", TTestButton::Frames::DrawnByButton);
    const int rebuilds = button->Rebuilds;
    Hover(button);
    EXPECT_EQ(button->Fade, nullptr);
    EXPECT_TRUE(button->FramesDrawn.empty());
    EXPECT_GT(button->Rebuilds, rebuilds);
    EXPECT_EQ(button->SkinData.CacheBitmap->At(5, 5), 0xFFFFFFFFu);
}

TEST_F(Fades, SpeedButtonFadeInterruptedHalfWayGoesBackFromWhereItWas) {
    auto* button = Shown<TTestSpeedButton>();
    button->SkinData.MouseOver = true;
    FadeSpeedButton(*button, button->Fade, false, true);
    ASSERT_TRUE(button->Fade);
    button->Fade->stop();
    button->Fade->Tick();
    button->Fade->Tick();
    // The start shows step 1, and each of the two manual ticks shows one more, so the timer now
    // stands at 4.
    EXPECT_EQ(button->StepsShown, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(button->Fade->Steps.Step, 4);
    button->StepsShown.clear();
    button->SkinData.MouseOver = false;
    // Reversing at step 4 of 10 resumes at step 6 rather than 1 and runs to 10. Once it is done
    // the timer is freed.
    FadeSpeedButton(*button, button->Fade, false, true);
    ASSERT_TRUE(button->Fade);
    EXPECT_TRUE(WaitUntil([&] { return button->Fade.isNull(); }, 3000));
    EXPECT_EQ(button->StepsShown, (std::vector<int>{6, 7, 8, 9, 10}));
}

// By default the timer is enabled with a 1000 ms interval, but it ticks only when it has a handler
// and a nonzero interval.
TEST(ThreadedTimer, TicksOnlyWithAnIntervalAHandlerAndEnabled) {
    TvlThreadedTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_FALSE(timer.Ticking()); // no handler yet
    int ticks = 0;
    timer.SetInterval(0);
    timer.SetOnTimer([&](QObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    });
    EXPECT_FALSE(timer.Ticking());
    timer.SetInterval(5);
    EXPECT_TRUE(timer.Ticking());
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 2; }, 3000));
    timer.SetOnTimer(nullptr);
    EXPECT_FALSE(timer.Ticking());
    // Built with an owner control and true, the timer starts disabled. It ticks once it is
    // enabled, because it keeps the default interval and its Ticking check needs no handler here.
    TvlThreadedTimer owned(nullptr, &timer, true);
    EXPECT_FALSE(owned.Enabled());
    EXPECT_EQ(owned.OwnerControl(), &timer);
    owned.SetEnabled(true);
    EXPECT_TRUE(owned.Ticking());
}

} // namespace
} // namespace skin::testing
