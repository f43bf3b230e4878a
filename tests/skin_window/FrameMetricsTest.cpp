// The frame's metrics and its sizing edges as tables, without a window: the main window with and
// without an extended border, the dialog, sizeable, tool and borderless forms, iconic and
// maximized states, the other border mode's margins, the icon's size; then the 3 x 3 table of
// the sizing hit test.
#include <gtest/gtest.h>

#include <string>

#include "skin/window/frame/sFrameMetrics.h"
#include "skin/window/frame/sNonClient.h"

namespace skin::testing {
namespace {

using framework::TFormBorderStyle;

// The main window's form: client 455 x 296, bsSingle, the internal skin's title values and
// 14-pixel margins, the system metrics of the framework's table.
TsFrameInput MainWindow(bool extended) {
    TsFrameInput in;
    in.ClientWidth = 455;
    in.ClientHeight = 296;
    in.BorderStyle = framework::bsSingle;
    in.ExtendedBorder = extended;
    in.BorderWidth = 8;
    in.TitleHeight = 31;
    in.MaxHeight = 28;
    in.CenterOffset = -2;
    in.BITop = 1;
    in.ExtMargins = {14, 14, 14, 14};
    in.IconShown = true;
    return in;
}

struct Expected {
    int FrameWidth, FrameHeight;
    TPoint Client;
    TPoint FormOrigin;
    int FrameBorder, TopBorder, TitleHeight;
    int CaptionVCenter, ButtonsTop;
    TRect Icon;
};

struct Row {
    const char* Name;
    TsFrameInput Input;
    Expected Out;
};

std::string Show(const TRect& r) {
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + ", " +
           std::to_string(r.Bottom) + ")";
}

template <class Change>
TsFrameInput With(TsFrameInput in, Change change) {
    change(in);
    return in;
}

TEST(FrameMetrics, FormsAndStates) {
    const TsFrameInput main = MainWindow(true);
    const TsFrameInput own = MainWindow(false);
    const Row rows[] = {
        // The main window: a 499 x 363 FrameBitmap, the client at (22, 45), the form's own
        // window at 22 - SysBorder, 45 - SysBorder - SM_CYCAPTION; Close centred on y 29.
        {"MainWindow", main, {499, 363, {22, 45}, {19, 19}, 8, 0, 31, 29, 15, {22, 21, 38, 37}}},
        // Without a compositor: the form's own window, its frame as wide as the skin's border
        // (8, not the system's 3), so that the border shows whole beside the client: 471 x 335
        // with the client at (8, 31), the title strip the top 8 + 23 rows.
        {"MainWindowOwnFrame", own, {471, 335, {8, 31}, {0, 0}, 8, 8, 23, 15, 0, {8, 7, 24, 23}}},
        // A skin border thinner than the system's frame leaves the system's.
        {"OwnFrameThinSkinBorder", With(own, [](TsFrameInput& in) { in.BorderWidth = 2; }),
         {461, 325, {3, 26}, {0, 0}, 3, 3, 23, 12, 0, {3, 4, 19, 20}}},
        // BORDERMODE 0: the picture's margins less FORMOFFSET.
        {"OtherBorderMode", With(main, [](TsFrameInput& in) { in.ExtMargins = {10, 40, 11, 11}; }),
         {492, 386, {18, 71}, {15, 45}, 8, 0, 31, 55, 41, {18, 47, 34, 63}}},
        // A dialog: no icon (not a big form), the small caption line.
        {"Dialog", With(main, [](TsFrameInput& in) {
             in.BorderStyle = framework::bsDialog;
             in.IconShown = false;
         }),
         {499, 363, {22, 45}, {19, 19}, 8, 0, 31, 29, 15, {22, 29, 22, 29}}},
        // A sizeable form's system frame is SM_CXFRAME wide.
        {"Sizeable", With(main, [](TsFrameInput& in) { in.BorderStyle = framework::bsSizeable; }),
         {499, 363, {22, 45}, {18, 18}, 8, 0, 31, 29, 15, {22, 21, 38, 37}}},
        // A tool window's caption is SM_CYSMCAPTION high, but not while it is iconic.
        {"ToolWindow", With(own, [](TsFrameInput& in) {
             in.BorderStyle = framework::bsToolWindow;
             in.SmallCaption = 15;
             in.IconShown = false;
         }),
         {471, 327, {8, 23}, {0, 0}, 8, 8, 15, 11, 0, {8, 11, 8, 11}}},
        // An iconic form other than the main form shrinks to a 160-pixel title.
        {"IconicChild", With(own, [](TsFrameInput& in) { in.Minimized = true; }),
         {160, 33, {8, 31}, {0, 0}, 8, 8, 23, 15, 0, {8, 7, 24, 23}}},
        {"IconicMainForm", With(own, [](TsFrameInput& in) {
             in.Minimized = true;
             in.MainForm = true;
         }),
         {471, 335, {8, 31}, {0, 0}, 8, 8, 23, 15, 0, {8, 7, 24, 23}}},
        // Maximized: the centre line 2 lower, and CENTEROFFSET only when the title is MAXHEIGHT
        // high; the top-aligned buttons 4 below the margin plus the title's excess.
        {"MaximizedExtended", With(main, [](TsFrameInput& in) { in.Maximized = true; }),
         {499, 363, {22, 45}, {19, 19}, 8, 0, 31, 33, 21, {22, 25, 38, 41}}},
        {"MaximizedOwnFrame", With(own, [](TsFrameInput& in) { in.Maximized = true; }),
         {471, 335, {8, 31}, {0, 0}, 8, 8, 23, 17, 3, {8, 9, 24, 25}}},
        // No border: no frame, no title.
        {"Borderless", With(own, [](TsFrameInput& in) {
             in.BorderStyle = framework::bsNone;
             in.IconShown = false;
         }),
         {455, 296, {0, 0}, {0, 0}, 0, 0, 0, 0, 0, {0, 0, 0, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TsFrameMetrics m = FrameMetrics(row.Input);
        const Expected& e = row.Out;
        EXPECT_EQ(m.FrameWidth, e.FrameWidth);
        EXPECT_EQ(m.FrameHeight, e.FrameHeight);
        EXPECT_EQ(m.ClientOffsetX, e.Client.X);
        EXPECT_EQ(m.ClientOffsetY, e.Client.Y);
        EXPECT_EQ(m.FormOrigin.X, e.FormOrigin.X);
        EXPECT_EQ(m.FormOrigin.Y, e.FormOrigin.Y);
        EXPECT_EQ(m.FrameBorder, e.FrameBorder);
        EXPECT_EQ(m.TopBorder, e.TopBorder);
        EXPECT_EQ(m.TitleHeight, e.TitleHeight);
        EXPECT_EQ(m.CaptionVCenter, e.CaptionVCenter);
        EXPECT_EQ(m.ButtonsTop, e.ButtonsTop);
        EXPECT_EQ(m.IconRect, e.Icon) << Show(m.IconRect);
    }
}

TEST(FrameMetrics, TheIconFollowsTheTitleHeightUnlessGivenASize) {
    struct Case {
        int TitleHeight;
        int Icon;
    };
    for (const Case c : {Case{8, 1}, Case{9, 8}, Case{16, 8}, Case{17, 16}, Case{31, 16}}) {
        TsFrameInput in = MainWindow(true);
        in.TitleHeight = in.MaxHeight = c.TitleHeight;
        const TsFrameMetrics m = FrameMetrics(in);
        EXPECT_EQ(m.IconWidth, c.Icon) << c.TitleHeight;
        EXPECT_EQ(HeightOf(m.IconRect), c.Icon) << c.TitleHeight;
    }
    TsFrameInput given = MainWindow(true);
    given.IconWidth = 20;
    given.IconHeight = 12;
    const TsFrameMetrics m = FrameMetrics(given);
    EXPECT_EQ(m.IconRect, (TRect{22, 23, 42, 35})) << Show(m.IconRect);
}

TEST(FrameMetrics, SizingEdgesAreAThreeByThreeTable) {
    // A 100 x 80 frame, edges 4 on the left, 2 at the top, 5 on the right, 6 at the bottom.
    const TRect outer{0, 0, 100, 80};
    const FrameWidths bands{4, 2, 5, 6};
    struct Case {
        TPoint At;
        int Code;
    };
    const Case cases[] = {
        {{0, 0}, HTTOPLEFT},      {{50, 0}, HTTOP},         {{99, 1}, HTTOPRIGHT},   {{3, 40}, HTLEFT},
        {{4, 40}, HTNOWHERE},     {{94, 40}, HTNOWHERE},    {{95, 40}, HTRIGHT},     {{50, 2}, HTNOWHERE},
        {{0, 74}, HTBOTTOMLEFT},  {{50, 73}, HTNOWHERE},    {{50, 79}, HTBOTTOM},    {{99, 79}, HTBOTTOMRIGHT},
        {{3, 1}, HTTOPLEFT},      {{96, 75}, HTBOTTOMRIGHT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizingHitTest(outer, bands, c.At), c.Code) << c.At.X << "," << c.At.Y;
    // Where the bands overlap, the top wins over the bottom and the left over the right.
    EXPECT_EQ(SizingHitTest({0, 0, 6, 6}, {4, 4, 4, 4}, {3, 3}), HTTOPLEFT);
    EXPECT_EQ(SizingHitTest({0, 0, 6, 6}, {4, 4, 4, 4}, {5, 5}), HTBOTTOMRIGHT);
    // The table moves with the frame: an extended border's frame lies inside its margins.
    EXPECT_EQ(SizingHitTest({14, 14, 485, 349}, {3, 4, 3, 3}, {15, 17}), HTTOPLEFT);
    EXPECT_EQ(SizingHitTest({14, 14, 485, 349}, {3, 4, 3, 3}, {15, 18}), HTLEFT);
}

} // namespace
} // namespace skin::testing
