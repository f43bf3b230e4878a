// The frame's behaviour through the mouse events a user makes: the Close fade's opacities,
// press and release over and away from Close, the hit-test table, the system menu and its
// ways of opening, double clicks, dragging the title (without re-rendering the frame), a
// blocked owner's inert frame, and SC_CLOSE ending the program's loop.
#include <gtest/gtest.h>

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include <vector>

#include "FrameTestSupport.h"
#include "tests/support/Pointer.h"
#include "framework/widgets/Application.h"
#include "framework/widgets/InputShape.h"
#include "framework/widgets/WindowManagerHints.h"
#include "skin/window/frame/vlSBAnimation.h"
#include "skin/window/frame/sSkinProviderSysMenu.h"
#include "skin/window/sOverlay.h"

namespace skin::testing {
namespace {

// Form coordinates under the extended border, all at y 29; the hit-test table below confirms which
// part each one lands on.
const QPoint kClose(465, 29);
const QPoint kTitle(250, 29);
const QPoint kIcon(30, 29);

using testing_support::DoubleClick;
using testing_support::Press;
using testing_support::Release;
// No button is held by default; drags pass Qt::LeftButton so the move carries the held button.
void Move(QWidget& window, QPoint at, Qt::MouseButtons held = Qt::NoButton) { testing_support::MoveTo(window, at, held); }

// The members are initialised in declaration order, so form exists before ProviderOf(*form) binds
// the provider reference. The form is activated and settled so hover and hit tests start from an
// active frame.
struct ActiveForm {
    std::unique_ptr<framework::TForm> form = ShowMainLikeForm();
    TsSkinProvider& provider = ProviderOf(*form);
    ActiveForm() {
        form->activateWindow();
        Settle();
    }
    // The pointer is owned by Close's caption button and may be null until the button has been
    // hovered.
    TvlSBAnimation* CloseFade() const { return provider.CaptionButton(HTCLOSE)->Animation.get(); }
};

TEST(FrameBehaviour, HoveringCloseFadesItsHotImageInAndLeavingFadesItOut) {
    ActiveForm f;
    Move(*f.form, kClose);
    EXPECT_EQ(f.provider.HotHitCode(), HTCLOSE);
    TvlSBAnimation* fade = f.CloseFade();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->Window(), nullptr);
    // The opacity before the first tick is recorded too, so nine ticks give ten values: steps of
    // 25 up to 225, then 255 instead of 250.
    std::vector<int> opacities{fade->Opacity()};
    for (int tick = 0; tick < 9; ++tick) {
        fade->Tick();
        opacities.push_back(fade->Opacity());
    }
    EXPECT_EQ(opacities, (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 255}));
    // At full opacity the fade is held, not finished, so its glow window stays while the pointer
    // remains over Close.
    EXPECT_TRUE(fade->Held());
    // The hot look of Close is the skin's glow picture, placed by its margin of 3.
    EXPECT_EQ(fade->Window()->geometry().topLeft(), QPoint(453 - 3, 17 - 3));
    EXPECT_EQ(f.provider.CaptionButton(HTCLOSE)->Look, TsPartLook::Hot);

    // The pointer leaves the button: the next tick notices and the image fades out.
    QCursor::setPos(f.form->mapToGlobal(kTitle));
    fade->Tick();
    EXPECT_EQ(f.provider.HotHitCode(), -1);
    EXPECT_EQ(f.provider.CaptionButton(HTCLOSE)->Look, TsPartLook::Normal);
    EXPECT_FALSE(fade->FadingIn());
    opacities.clear();
    // Each tick fades out by 25 from 250 to 0, eleven ticks in all; the limit of 20 stops the loop
    // if Finished never turns true.
    while (!fade->Finished() && opacities.size() < 20) {
        fade->Tick();
        opacities.push_back(fade->Opacity());
    }
    EXPECT_EQ(opacities, (std::vector<int>{250, 225, 200, 175, 150, 125, 100, 75, 50, 25, 0}));
    // Once the fade has finished, its glow window is gone.
    EXPECT_EQ(fade->Window(), nullptr);
}

TEST(FrameBehaviour, PressingCloseShowsItPressedAtOnceAndReleasingOverItClosesTheForm) {
    ActiveForm f;
    bool closed = false;
    QObject::connect(f.form.get(), &framework::TForm::Closed, [&] { closed = true; });
    // The pointer first hovers Close, so the press lands on a hot button, as it would for a user.
    Move(*f.form, kClose);
    Press(*f.form, kClose);
    EXPECT_EQ(f.provider.CaptionButton(HTCLOSE)->Look, TsPartLook::Pressed);
    EXPECT_TRUE(TsSkinProvider::ButtonPressed());
    ASSERT_NE(f.CloseFade(), nullptr);
    // Pressing sets the fade's target to Pressed at 255 at once, with no ramp.
    EXPECT_EQ(f.CloseFade()->Target(), TsPartLook::Pressed);
    EXPECT_EQ(f.CloseFade()->Opacity(), 255);
    Release(*f.form, kClose);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(f.form->isVisible());
    // ButtonPressed is a static flag, so it must also be cleared when the release closes the form.
    EXPECT_FALSE(TsSkinProvider::ButtonPressed());
}

TEST(FrameBehaviour, PressingCloseAndReleasingOnTheTitleDoesNotClose) {
    ActiveForm f;
    Move(*f.form, kClose);
    Press(*f.form, kClose);
    // The left button stays held while the pointer moves, which is what makes this a drag away
    // from Close.
    Move(*f.form, kTitle, Qt::LeftButton);
    EXPECT_EQ(f.provider.CaptionButton(HTCLOSE)->Look, TsPartLook::Normal) << "the button lets go as the pointer leaves it";
    Release(*f.form, kTitle);
    EXPECT_TRUE(f.form->isVisible());
    // The static pressed flag is cleared even though nothing was triggered.
    EXPECT_FALSE(TsSkinProvider::ButtonPressed());
}

TEST(FrameBehaviour, HitTestsOfTheFrame) {
    ActiveForm f;
    struct Case {
        QPoint At;
        int Code;
    };
    // Points outside the frame parts return -1: y 13 is above the frame, while y 14 is already
    // title. Side and bottom points also give -1, not a border code.
    const Case withBorder[] = {
        {kClose, HTCLOSE}, {kTitle, HTCAPTION},  {kIcon, HTSYSMENU},      {{20, 14}, HTCAPTION},
        {{5, 5}, -1},      {{250, 360}, -1},     {{17, 200}, -1},         {{480, 200}, -1},
        {{490, 30}, -1},   {{250, 13}, -1},      {{250, 44}, HTCAPTION},
    };
    for (const Case& c : withBorder)
        EXPECT_EQ(f.provider.HitTest(c.At), c.Code) << c.At.x() << "," << c.At.y();
    // A greyed Close is part of the title.
    f.provider.SystemMenu().SetCommandEnabled(SC_CLOSE, false);
    EXPECT_EQ(f.provider.HitTest(kClose), HTCAPTION);
    // Close is enabled again so that the cases below see it as a button.
    f.provider.SystemMenu().SetCommandEnabled(SC_CLOSE, true);
    {
        // Without extended borders the form's own frame answers, in its own coordinates.
        ScopedCompositor none(false);
        const Case own[] = {
            {{448, 12}, HTCLOSE}, {{200, 12}, HTCAPTION}, {{10, 12}, HTSYSMENU}, {{200, 100}, HTCLIENT},
        };
        // Before the table relies on it, this checks that the probe lies in Close's rectangle in
        // the form's own coordinates.
        ASSERT_TRUE(Contains(f.provider.CaptionButton(HTCLOSE)->Rect, 448, 12));
        for (const Case& c : own)
            EXPECT_EQ(f.provider.HitTest(c.At), c.Code) << c.At.x() << "," << c.At.y();
    }
}

TEST(FrameBehaviour, WhileAModalWindowIsOpenTheOwnersFrameIsInert) {
    ActiveForm f;
    Move(*f.form, kClose);
    ASSERT_EQ(f.provider.HotHitCode(), HTCLOSE);
    framework::TForm dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    Settle();
    // The owner loses its hover as soon as the application-modal dialog is shown and settled.
    EXPECT_EQ(f.provider.HotHitCode(), -1) << "blocking clears the hover";
    EXPECT_EQ(f.provider.HitTest(kClose), -1);
    EXPECT_EQ(f.provider.HitTest(kTitle), -1);
    Move(*f.form, kClose);
    // Any code below 1 passes, so -1 and 0 both count as nothing hot; a positive code would mean a
    // hot part.
    EXPECT_LT(f.provider.HotHitCode(), 1) << "no button turns hot";
    EXPECT_EQ(f.provider.CaptionButton(HTCLOSE)->Look, TsPartLook::Normal);
    dialog.hide();
    Settle();
    // Hit testing comes back once the dialog is hidden and events are settled.
    EXPECT_EQ(f.provider.HitTest(kClose), HTCLOSE);
}

TEST(FrameBehaviour, TheMainWindowsSystemMenu) {
    ActiveForm f;
    TsSystemMenu& menu = f.provider.SystemMenu();
    f.provider.ShowSystemMenu(f.form->mapToGlobal(kTitle));
    Settle();
    ASSERT_TRUE(menu.isVisible());
    struct Item {
        QString Text;
        bool Enabled;
    };
    std::vector<Item> shown;
    // Only visible actions are kept and separators are written as "-", so hidden items such as
    // vlIN and vlIX do not count.
    for (QAction* action : menu.actions())
        if (action->isVisible())
            shown.push_back({action->isSeparator() ? QStringLiteral("-") : action->text(), action->isEnabled()});
    ASSERT_EQ(shown.size(), 5u);
    const Item expected[] = {{QStringLiteral("&Restore"), false}, {QStringLiteral("&Move"), true},
                             {QStringLiteral("&Size"), false},    {QStringLiteral("-"), true},
                             {QStringLiteral("&Close"), true}};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].Text, expected[i].Text) << i;
        EXPECT_EQ(shown[i].Enabled, expected[i].Enabled) << i;
    }
    // Items are found by their object names, and Close carries Alt+F4 as its shortcut.
    EXPECT_EQ(menu.Item(QStringLiteral("vlIC"))->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
    EXPECT_FALSE(menu.Item(QStringLiteral("vlIN"))->isVisible());
    EXPECT_FALSE(menu.Item(QStringLiteral("vlIX"))->isVisible());
    menu.hide();
    // Choosing Close closes the form.
    menu.Item(QStringLiteral("vlIC"))->trigger();
    EXPECT_FALSE(f.form->isVisible());
}

TEST(FrameBehaviour, TheSystemMenuOpensOnTheIconOnARightClickOnTheTitleAndOnAltSpace) {
    ActiveForm f;
    TsSystemMenu& menu = f.provider.SystemMenu();
    // A click on the icon: after a moment (a double click would close instead), below the icon.
    Press(*f.form, kIcon);
    Release(*f.form, kIcon);
    // A single click on the icon waits before opening the menu; WaitUntil allows up to 3000 ms for
    // it.
    EXPECT_FALSE(menu.isVisible());
    ASSERT_TRUE(WaitUntil([&] { return menu.isVisible(); }, 3000));
    menu.hide();
    // A right click on the title: at the pointer.
    Press(*f.form, kTitle, Qt::RightButton);
    Release(*f.form, kTitle, Qt::RightButton);
    Settle();
    ASSERT_TRUE(menu.isVisible());
    // The right-click menu opens at the pointer's global position.
    EXPECT_EQ(menu.pos(), f.form->mapToGlobal(kTitle));
    menu.hide();
    // Alt+Space.
    f.provider.SystemCommand(SC_KEYMENU, kSpaceKey);
    Settle();
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST(FrameBehaviour, AFrameGivenBackLeavesTheKeysAndTheShadowToTheWindowManager) {
    // The options are passed through unchanged, so the frame is drawn as normal.
    ScopedSkin skin([](std::string options) { return options; });
    const auto form = ShowMainLikeForm();
    TsSkinProvider& provider = ProviderOf(*form);
    form->activateWindow();
    Settle();
    TsSystemMenu& menu = provider.SystemMenu();
    // The key goes to the client widget, where a user's keystroke would arrive.
    QTest::keyClick(form->client(), Qt::Key_Space, Qt::AltModifier);
    Settle();
    ASSERT_TRUE(menu.isVisible()) << "Alt+Space opens the skinned system menu";
    menu.hide();
    skin.Manager().SetActive(false);
    Settle();
    ASSERT_FALSE(provider.FrameTaken());
    // With the frame handed back, no frame extents remain set on the window.
    EXPECT_TRUE(framework::FrameExtents(form.get()).isNull());
    QTest::keyClick(form->client(), Qt::Key_Space, Qt::AltModifier);
    Settle();
    EXPECT_FALSE(menu.isVisible()) << "the window manager's frame has the key again";
}

TEST(FrameBehaviour, AResizedFormIsFramedAtTheSizeItReallyHas) {
    // The same checks run with the extended border, whose margin is 14, and with the form's own
    // frame, whose margin is 0.
    for (const bool composites : {true, false}) {
        SCOPED_TRACE(composites ? "extended border" : "own frame");
        ScopedCompositor compositor(composites);
        const auto form = ShowMainLikeForm(framework::biSystemMenu, framework::bsSizeable);
        TsSkinProvider& provider = ProviderOf(*form);
        const int margin = composites ? 14 : 0;
        // The window grows by 40 by 30, and the client must grow by exactly that, so the frame
        // parts keep their size.
        const QSize grown = form->size() + QSize(40, 30);
        form->resize(grown);
        Settle();
        EXPECT_EQ(form->client()->size(), QSize(kClientWidth + 40, kClientHeight + 30));
        ASSERT_NE(provider.FrameBitmap(), nullptr);
        EXPECT_EQ(QSize(provider.FrameBitmap()->Width(), provider.FrameBitmap()->Height()), grown);
        if (composites) {
            // The input region is inset by the margin on each side: a width w gives w - 28.
            EXPECT_EQ(framework::InputRegion(form.get()),
                      QRegion(margin, margin, grown.width() - 2 * margin, grown.height() - 2 * margin));
        } else {
            EXPECT_EQ(provider.WindowRegion().boundingRect(), QRect(QPoint(), grown));
        }
        // The frame's right edge and bottom are drawn where the window now ends.
        const QImage shown = Grab(*form);
        const Bitmap32& frame = *provider.FrameBitmap();
        // Two pixels inside the frame's right and bottom edges, past the margin.
        const int right = grown.width() - margin - 2, bottom = grown.height() - margin - 2;
        // Both sides are ORed with 0xFF000000, so only colour is compared and alpha differences
        // between the grab and the bitmap are ignored.
        EXPECT_EQ(shown.pixel(right, 200) | 0xFF000000u, frame.At(right, 200) | 0xFF000000u);
        EXPECT_EQ(shown.pixel(200, bottom) | 0xFF000000u, frame.At(200, bottom) | 0xFF000000u);
        // A pixel 20 columns further in differs, which shows the sampled column is border.
        EXPECT_NE(frame.At(right, 200) & 0xFFFFFFu, frame.At(right - 20, 200) & 0xFFFFFFu)
            << "the border, not the client's face";
    }
}

TEST(FrameBehaviour, DoubleClicks) {
    {
        // On the title of a form that cannot maximize: nothing.
        ActiveForm f;
        const QSize size = f.form->size();
        Press(*f.form, kTitle);
        Release(*f.form, kTitle);
        // The calls follow the order a platform reports: press, release, double-click press,
        // release.
        DoubleClick(*f.form, kTitle);
        Release(*f.form, kTitle);
        Settle();
        EXPECT_TRUE(f.form->isVisible());
        EXPECT_FALSE(f.form->isMaximized());
        EXPECT_EQ(f.form->size(), size);
    }
    {
        // On the icon: the form closes and no menu opens.
        ActiveForm f;
        Press(*f.form, kIcon);
        Release(*f.form, kIcon);
        DoubleClick(*f.form, kIcon);
        Release(*f.form, kIcon);
        EXPECT_FALSE(f.form->isVisible());
        // The wait gives a pending single-click menu time to open; it must not open, because the
        // double click closed the form.
        Pause(300);
        EXPECT_FALSE(f.provider.SystemMenu().isVisible());
    }
}

TEST(FrameBehaviour, DraggingTheTitleMovesTheWindowWithoutRenderingTheFrameAgain) {
    ActiveForm f;
    const QPoint start = f.form->pos();
    const int renders = f.provider.RenderCount();
    Press(*f.form, kTitle);
    // Within the drag distance nothing moves (a double click stays possible).
    Move(*f.form, kTitle + QPoint(1, 1), Qt::LeftButton);
    EXPECT_EQ(f.form->pos(), start);
    // Without a window manager to move it, the window follows the pointer.
    const QPoint screen = f.form->mapToGlobal(kTitle);
    // Four steps of (10, 6) make (40, 24) in total; each event carries the left button as held.
    for (int step = 1; step <= 4; ++step) {
        const QPoint to = screen + QPoint(10 * step, 6 * step);
        QCursor::setPos(to);
        QMouseEvent event(QEvent::MouseMove, f.form->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(f.form.get(), &event);
    }
    // The release is at the last pointer position, mapped back to form coordinates.
    Release(*f.form, f.form->mapFromGlobal(screen + QPoint(40, 24)));
    Settle();
    EXPECT_EQ(f.form->pos(), start + QPoint(40, 24));
    // Moving the window must not re-render the frame.
    EXPECT_EQ(f.provider.RenderCount(), renders) << "a move renders nothing";
}

TEST(FrameBehaviour, SystemCloseEndsTheProgramsLoopNormally) {
    framework::TApplication& app = *framework::Application();
    // The first form created becomes MainForm, so a main form left over from an earlier test would
    // break this.
    ASSERT_EQ(app.MainForm(), nullptr) << "run this test in a process of its own";
    auto* form = app.CreateForm<framework::TForm>();
    form->SetCaption(QString::fromLatin1(kCaption));
    form->SetBorderStyle(framework::bsSingle);
    form->SetBorderIcons(framework::biSystemMenu);
    // singleShot queues the call until Run's loop is running, and SC_CLOSE then reaches the
    // provider from inside that loop.
    QTimer::singleShot(50, [form] { ProviderOf(*form).SystemCommand(SC_CLOSE); });
    // A close through the system command ends Run with 0 and leaves the application terminated.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.Terminated());
}

} // namespace
} // namespace skin::testing
