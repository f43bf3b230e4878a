// The skinned page control with two top tabs: where tabs and captions go and how wide the tabs
// are, hover moving between tabs (the tabs as a full rebuild draws them), the change test before
// every change the tab bar makes, the wheel, Ctrl+Tab from inside the pages, the frames of the
// page-change reveal, and a control without pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

#include "TestControls.h"
#include "TestSkin.h"
#include "skin/controls/sPageControl.h"
#include "skin/controls/sPageReveal.h"
#include "skin/window/sOverlay.h"
#include "skin/render/sSkinnedText.h"
#include "skin/pixels/ColorOps.h"
#include "framework/widgets/ComCtrls.h"
#include "framework/widgets/StdCtrls.h"
#include "tests/support/PixelTesting.h"
#include "tests/support/Pointer.h"

namespace skin::testing {
namespace {

using skin::test::Hex;

constexpr Pixel kAccent = 0xFF5B80A8; // the line along the top of the active and hovered tabs

QFont Tahoma() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

void SendToTabBar(TsPageControl* control, QEvent::Type type, const TRect& tab) {
    QTabBar* bar = control->TabBar();
    const QPoint at((tab.Left + tab.Right) / 2 - bar->x(), (tab.Top + tab.Bottom) / 2 - bar->y());
    testing_support::SendMouse(*bar, type, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                               type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton);
}

// Records the images a reveal cover shows.
class CoverWatcher : public QObject {
public:
    std::vector<Bitmap32> Frames;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (auto* cover = qobject_cast<TsOverlay*>(watched))
                if (Frames.empty() || !(Frames.back() == cover->Image()))
                    Frames.push_back(cover->Image());
        return false;
    }
};

class PageControls : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(460, 200);
        control_ = new TsPageControl(window_.get());
        control_->setFont(Tahoma());
        control_->setGeometry(0, 0, 454, 193);
        for (const char* caption : {"Таблица", "Текст"}) {
            auto* page = new TsTabSheet(control_);
            page->SetCaption(QString::fromUtf8(caption));
        }
        control_->SetActivePageIndex(0);
        ShowExposed(window_.get());
    }
    Bitmap32 Shown() { return CaptureWidget(control_); }
    // The control as a full rebuild of its image draws it now.
    Bitmap32 Rebuilt() {
        control_->SkinData.BackgroundStale = true;
        return CaptureWidget(control_);
    }
    std::unique_ptr<QWidget> window_;
    TsPageControl* control_ = nullptr;
};

TEST_F(PageControls, TabsAndCaptionsArePlacedAsThePlatformDrawsThem) {
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const TRect tab = control_->TabRect(i);
        EXPECT_EQ(tab.Bottom, control_->PageFrameRect().Top); // the tabs stand on the frame
        const int state = i == 0 ? 2 : 0;
        const TRect drawn = control_->TabDrawRect(i, state);
        const QSize text = TextExtent(Tahoma(), control_->Page(i)->Caption());
        const TRect caption = control_->TabCaptionRect(i, state);
        if (i == 0) {
            // The active tab is 4 pixels wider and taller; its caption sits at the centre, one up.
            EXPECT_EQ(drawn, (TRect{tab.Left - 2, tab.Top - 2, tab.Right + 2, tab.Bottom + 2}));
            EXPECT_EQ(caption.Top, (HeightOf(drawn) - text.height()) / 2 - 1);
        } else {
            // An inactive tab's caption sits one pixel below the centre.
            EXPECT_EQ(drawn, tab);
            EXPECT_EQ(caption.Top, (HeightOf(drawn) - text.height()) / 2 + 1);
        }
        EXPECT_EQ(caption.Left, (WidthOf(drawn) - text.width()) / 2);
    }
    EXPECT_EQ(control_->VisibleTabCount(), 2);
}

TEST_F(PageControls, TabsAreTheirCaptionWithThePaddingOnBothSides) {
    // TabPadding + 6 on each side of the caption: "Таблица" at Tahoma 11 is 43 + 12 wide.
    for (const int padding : {0, 4}) {
        SCOPED_TRACE(padding);
        control_->SetTabPadding(padding);
        int left = control_->TabRect(0).Left;
        for (int i : {0, 1}) {
            const TRect tab = control_->TabRect(i);
            EXPECT_EQ(tab.Left, left) << "tabs follow one another";
            EXPECT_EQ(WidthOf(tab), TextExtent(Tahoma(), control_->Page(i)->Caption()).width() + 2 * (padding + 6)) << i;
            left = tab.Right;
        }
    }
    EXPECT_EQ(WidthOf(control_->TabRect(0)), TextExtent(Tahoma(), control_->Page(0)->Caption()).width() + 20);
    control_->SetTabPadding(0);
    EXPECT_EQ(control_->TabRect(0).Left, 2);
}

TEST_F(PageControls, HoveringBesideTheActiveTabDrawsTheTabsAsAFullRebuildWould) {
    // The active tab is grown over 2 columns of its neighbour: redrawing the neighbour must not
    // cover them, and going back onto the active tab must leave nothing of it behind.
    const TRect inactive = control_->TabRect(1);
    for (const TRect& onto : {inactive, control_->TabRect(0), inactive, TRect{0, 60, 10, 70}}) {
        SendToTabBar(control_, QEvent::MouseMove, onto);
        const Bitmap32 shown = Shown();
        const Bitmap32 rebuilt = Rebuilt();
        ASSERT_EQ(shown.Width(), rebuilt.Width());
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < shown.Width(); ++x)
                ASSERT_EQ(Hex(shown.At(x, y)), Hex(rebuilt.At(x, y))) << x << "," << y << " hot " << control_->HotTab();
    }
    testing_support::Unhover(*control_->TabBar());
    EXPECT_TRUE(Shown() == Rebuilt());
}

TEST_F(PageControls, HoverMovesBetweenTabsAndTheActiveOneStaysActive) {
    const TRect inactive = control_->TabRect(1);
    const TRect active = control_->TabDrawRect(0, 2);
    const auto topLine = [&](const Bitmap32& shown, const TRect& tab) { return shown.At((tab.Left + tab.Right) / 2, tab.Top + 1); };
    EXPECT_EQ(Hex(topLine(Shown(), active)), Hex(kAccent));
    EXPECT_NE(Hex(topLine(Shown(), inactive)), Hex(kAccent));
    SendToTabBar(control_, QEvent::MouseMove, inactive);
    EXPECT_EQ(control_->HotTab(), 1);
    EXPECT_EQ(Hex(topLine(Shown(), inactive)), Hex(kAccent));
    SendToTabBar(control_, QEvent::MouseMove, control_->TabRect(0));
    EXPECT_EQ(control_->HotTab(), 0);
    const Bitmap32 shown = Shown();
    EXPECT_NE(Hex(topLine(shown, inactive)), Hex(kAccent));
    EXPECT_EQ(Hex(topLine(shown, active)), Hex(kAccent));
    // Leaving the strip from the active tab keeps it hot; leaving the control clears it.
    SendToTabBar(control_, QEvent::MouseMove, {0, 60, 10, 70});
    EXPECT_EQ(control_->HotTab(), 0);
    testing_support::Unhover(*control_->TabBar());
    EXPECT_EQ(control_->HotTab(), -1);
}

TEST_F(PageControls, ClickSwitchesPagesOnlyWhenTheChangeIsAllowed) {
    bool allow = false;
    TsTabSheet* asked = nullptr;
    control_->OnPageChanging = [&](QObject*, TsTabSheet* page, bool& allowed) {
        asked = page;
        allowed = allow;
    };
    SendToTabBar(control_, QEvent::MouseButtonPress, control_->TabRect(1));
    SendToTabBar(control_, QEvent::MouseButtonRelease, control_->TabRect(1));
    EXPECT_EQ(asked, control_->Page(1));
    EXPECT_EQ(control_->ActivePageIndex(), 0);
    allow = true;
    SendToTabBar(control_, QEvent::MouseButtonPress, control_->TabRect(1));
    SendToTabBar(control_, QEvent::MouseButtonRelease, control_->TabRect(1));
    EXPECT_EQ(control_->ActivePageIndex(), 1);
    EXPECT_TRUE(control_->Page(1)->isVisible());
    EXPECT_FALSE(control_->Page(0)->isVisible());
}

TEST_F(PageControls, EveryPageChangeTheTabBarMakesAsksTheChangeTest) {
    QTabBar* bar = control_->TabBar();
    const TRect tab = control_->TabRect(1);
    const auto pressAt = [this, bar](int x, int y) {
        const QPoint at = QPoint(x, y) - bar->pos();
        testing_support::SendMouse(*bar, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        testing_support::SendMouse(*bar, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    const int middle = (tab.Left + tab.Right) / 2;
    struct Input {
        const char* Name;
        std::function<void()> Act;
    };
    const Input inputs[] = {
        {"a press on the tab", [&] { pressAt(middle, (tab.Top + tab.Bottom) / 2); }},
        // The tab's bottom rows lie over the page frame's top line.
        {"a press on the tab's last but one row", [&] { pressAt(middle, control_->PageFrameRect().Top); }},
        {"a press on the tab's last row", [&] { pressAt(middle, control_->PageFrameRect().Top + 1); }},
        {"the Right key on the tab bar", [&] { QTest::keyClick(bar, Qt::Key_Right); }},
        {"the tab bar told to", [&] { bar->setCurrentIndex(1); }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.Name);
        for (const bool allow : {false, true}) {
            control_->SetActivePageIndex(0);
            TsTabSheet* asked = nullptr;
            int changes = 0;
            control_->OnPageChanging = [&](QObject*, TsTabSheet* page, bool& allowed) {
                asked = page;
                allowed = allow;
            };
            control_->OnChange = [&](QObject*) { ++changes; };
            input.Act();
            EXPECT_EQ(asked, control_->Page(1)) << "asked, allow " << allow;
            EXPECT_EQ(control_->ActivePageIndex(), allow ? 1 : 0);
            EXPECT_EQ(bar->currentIndex(), control_->ActivePageIndex()) << "the tab bar shows the active page";
            EXPECT_EQ(changes, allow ? 1 : 0);
        }
    }
}

TEST_F(PageControls, TheWheelOverTheTabsTurnsNoPage) {
    bool asked = false;
    control_->OnPageChanging = [&](QObject*, TsTabSheet*, bool&) { asked = true; };
    QTabBar* bar = control_->TabBar();
    for (const int delta : {-120, 120, -120}) {
        const QPointF at(bar->tabRect(0).center());
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
    }
    EXPECT_FALSE(asked);
    EXPECT_EQ(control_->ActivePageIndex(), 0);
    EXPECT_EQ(bar->currentIndex(), 0);
}

TEST_F(PageControls, CtrlTabTurnsThePagesFromInsideThem) {
    auto* table = new framework::TListView(control_->Page(0));
    table->setGeometry(0, 0, 200, 100);
    auto* log = new framework::TMemo(control_->Page(1));
    log->setGeometry(0, 0, 200, 100);
    ShowExposed(window_.get());
    window_->activateWindow();
    QApplication::processEvents();
    std::vector<int> asked;
    bool allow = true;
    control_->OnPageChanging = [&](QObject*, TsTabSheet* page, bool& allowed) {
        asked.push_back(page->PageIndex());
        allowed = allow;
    };
    // Ctrl+Tab from the table: the next page; again from the log: round to the first.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control_->ActivePageIndex(), 1);
    log->setFocus();
    QTest::keyClick(log, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control_->ActivePageIndex(), 0);
    // Ctrl+Shift+Tab (the window system sends Backtab, with Shift or, from an X11 keymap, without
    // it): the previous page, round from the first.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(control_->ActivePageIndex(), 1);
    log->setFocus();
    QTest::keyClick(log, Qt::Key_Backtab, Qt::ControlModifier);
    EXPECT_EQ(control_->ActivePageIndex(), 0);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control_->ActivePageIndex(), 1);
    EXPECT_EQ(asked, (std::vector<int>{1, 0, 1, 0, 1}));
    // Refused: the page stays.
    allow = false;
    log->setFocus();
    QTest::keyClick(log, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(control_->ActivePageIndex(), 1);
    EXPECT_EQ(asked.size(), 6u);
}

TEST_F(PageControls, PageChangeIsRevealedInFrames12MillisecondsApart) {
    TvlAnimEffect& effect = TestManager().AnimEffects.PageChange;
    const TvlAnimEffect saved = effect;
    struct Row {
        int Time;
        std::vector<int> Weights; // of the old look, frame by frame
    };
    // n = Time div 12 frames and one: w = 255 - i * (255 div n).
    const Row rows[] = {{48, {255, 192, 129, 66, 3}}, {0, {}}, {11, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Time);
        effect = {true, row.Time};
        const int target = 1 - control_->ActivePageIndex();
        const Bitmap32 before = Shown();
        CoverWatcher watcher;
        qApp->installEventFilter(&watcher);
        control_->SetActivePageIndex(target);
        qApp->removeEventFilter(&watcher);
        const Bitmap32 after = Shown();
        ASSERT_FALSE(before == after);
        std::vector<Bitmap32> expected;
        for (int w : row.Weights)
            expected.push_back(RevealFrame(before, after, w));
        if (!row.Weights.empty())
            expected.push_back(after);
        ASSERT_EQ(watcher.Frames.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(watcher.Frames[i], expected[i]) << i;
        EXPECT_TRUE(control_->findChildren<TsOverlay*>().isEmpty());
    }
    effect = saved;
}

TEST(PageControlWithoutPages, PaintsOnlyItsFrame) {
    QWidget window;
    window.resize(120, 80);
    auto* control = new TsPageControl(&window);
    control->setGeometry(0, 0, 100, 60);
    ShowExposed(&window);
    EXPECT_EQ(control->PageFrameRect(), (TRect{0, 0, 100, 60}));
    EXPECT_EQ(control->TabStripRect(), TRect{});
    const Bitmap32 shown = CaptureWidget(control);
    EXPECT_EQ(Hex(shown.At(50, 0)), Hex(0xFF8B939Du)); // the frame's line all along the top
}

} // namespace
} // namespace skin::testing
