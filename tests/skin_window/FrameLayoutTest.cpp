// Frame metrics and the title's layout: the main window's numbers, the dialog's small buttons,
// the close picture of a form without other buttons, overlapping buttons, the caption's space,
// the icon's size for a title height, and the margins of skins without an extended-border
// picture or in the other border mode.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "FrameTestSupport.h"
#include "framework/widgets/SystemMetrics.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/window/frame/sSkinProviderBorder.h"

namespace skin::testing {
namespace {

using framework::TBorderIcons;

::testing::AssertionResult RectIs(const TRect& actual, const TRect& expected) {
    // Returning a gtest AssertionResult rather than a bool lets a failed EXPECT_TRUE print both
    // rectangles as (Left, Top)-(Right, Bottom) instead of only reporting false.
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.Left << ", " << actual.Top << ")-(" << actual.Right << ", "
                                         << actual.Bottom << ") instead of (" << expected.Left << ", " << expected.Top
                                         << ")-(" << expected.Right << ", " << expected.Bottom << ")";
}

// The frame adds 22 on the left, right and bottom (extended margin 14 plus border 8) and 45 on top
// (margin 14 plus title 31): 22 + 455 + 22 = 499 wide and 45 + 296 + 22 = 363 high.
TEST(FrameLayout, MainWindowFrameClientIconCloseAndCaptionSpace) {
    const auto form = ShowMainLikeForm();
    TsSkinProvider& p = ProviderOf(*form);
    ASSERT_TRUE(p.FrameTaken());
    ASSERT_NE(p.BorderForm(), nullptr) << "the offscreen platform composites";
    EXPECT_EQ(p.FrameWidth(), 499);
    EXPECT_EQ(p.FrameHeight(), 363);
    ASSERT_NE(p.FrameBitmap(), nullptr);
    EXPECT_EQ(p.FrameBitmap()->Width(), 499);
    EXPECT_EQ(p.FrameBitmap()->Height(), 363);
    // With a compositor the form itself is resized to the whole frame, shadow margins included, so
    // the form and the FrameBitmap have the same size.
    EXPECT_EQ(form->size(), QSize(499, 363)) << "frame and form are one window";
    EXPECT_EQ(form->client()->geometry(), QRect(22, 45, 455, 296));
    EXPECT_EQ(p.ClientOffsetX(), 22);
    EXPECT_EQ(p.ClientOffsetY(), 45);
    const FrameWidths m = p.ExtMargins();
    EXPECT_EQ((std::array<int, 4>{m.Left, m.Top, m.Right, m.Bottom}), (std::array<int, 4>{14, 14, 14, 14}));
    // The form's own window lies at (OffsetX, OffsetY): 22 - SysBorder, 45 - SysBorder - SM_CYCAPTION.
    EXPECT_EQ(p.BorderForm()->OffsetX(), 19);
    EXPECT_EQ(p.BorderForm()->OffsetY(), 19);
    EXPECT_TRUE(RectIs(p.IconRect(), {22, 21, 38, 37}));
    EXPECT_EQ(p.CaptionVCenter(), 29);
    // Close is 24 x 24 and centred on y 29; its right edge is 477 = 499 - 14 - 8.
    EXPECT_TRUE(RectIs(p.CaptionButton(HTCLOSE)->Rect, {453, 17, 477, 41}));
    // The default icons here are just the system menu, so only Close is laid out.
    for (int hidden : {HTMINBUTTON, HTMAXBUTTON, HTHELP})
        EXPECT_FALSE(p.CaptionButton(hidden)->Shown()) << hidden;
    EXPECT_EQ(p.ButtonsWidth(), 24);
    // The caption space starts 4 right of the icon (38 + 4) and ends 4 left of Close (453 - 4).
    EXPECT_EQ(p.CaptionTextRect().Left, 42);
    EXPECT_EQ(p.CaptionTextRect().Right, 449);
    const int height = QFontMetrics(framework::CaptionFont()).height();
    // Integer division: an odd font height puts the extra row below the centre line.
    EXPECT_EQ(p.CaptionTextRect().Top, 29 - height / 2) << "centred on y 29";
}

TEST(FrameLayout, ADialogHasTheSmallCloseCentredOnTheCaptionLineAndNoIcon) {
    const auto form = ShowMainLikeForm(framework::biSystemMenu, framework::bsDialog);
    TsSkinProvider& p = ProviderOf(*form);
    const TsCaptionButton& close = *p.CaptionButton(HTCLOSE);
    EXPECT_FALSE(close.BigImage);
    // A dialog's Close uses the small SICONCLOSE picture, not BICONCLOSE.
    EXPECT_EQ(close.ImageIndex, FindMask(MainManager().Model(), "GLOBALINFO", "SICONCLOSE"));
    EXPECT_EQ(WidthOf(close.Rect), 14);
    EXPECT_EQ(HeightOf(close.Rect), 14);
    // 14 high and centred, so its top is 29 - 7 = 22.
    EXPECT_EQ(close.Rect.Top, p.CaptionVCenter() - 7);
    // The right edge is 477, the same as the main window's big Close: margin 14 plus border 8 from
    // the frame's right.
    EXPECT_EQ(close.Rect.Right, p.FrameWidth() - 14 - 8);
    EXPECT_FALSE(p.IconShown());
    EXPECT_EQ(WidthOf(p.IconRect()), 0);
    // 26 is the margin 14 plus the border 8 plus the gap 4.
    EXPECT_EQ(p.CaptionTextRect().Left, 8 + 14 + 4) << "no icon before the caption";
}

// BISPACE -2: each button's right edge lies 2 pixels inside its right neighbour.
TEST(FrameLayout, NeighbouringCaptionButtonsOverlapByTwoPixels) {
    const auto form = ShowMainLikeForm(TBorderIcons(framework::biSystemMenu) | framework::biMinimize | framework::biMaximize);
    TsSkinProvider& p = ProviderOf(*form);
    EXPECT_TRUE(RectIs(p.CaptionButton(HTCLOSE)->Rect, {453, 17, 477, 41}));
    EXPECT_TRUE(RectIs(p.CaptionButton(HTMAXBUTTON)->Rect, {431, 17, 455, 41}));
    // Each button's left edge is 22 left of its neighbour's, so the three together are 24 + 22 +
    // 22 = 68 wide.
    EXPECT_TRUE(RectIs(p.CaptionButton(HTMINBUTTON)->Rect, {409, 17, 433, 41}));
    EXPECT_EQ(p.ButtonsWidth(), 24 + 2 * (24 - 2));
    // 405 is 4 left of Minimize's left edge 409.
    EXPECT_EQ(p.CaptionTextRect().Right, 499 - 68 - 14 - 12);
    EXPECT_EQ(p.CaptionButton(HTCLOSE)->ImageIndex, FindMask(MainManager().Model(), "GLOBALINFO", "BICONCLOSE"));
}

TEST(FrameLayout, ALoneCloseTakesBicloseAloneWhenTheSkinHasIt) {
    ScopedSkin skin([](std::string options) { return WithGlobal(options, "BICLOSEALONE", "@0144,0056,0216,0104,3,1"); });
    // FindMask gives a negative value when the mask is absent, so this assert checks that the
    // injected global was parsed into a mask.
    const int alone = FindMask(skin.Manager().Model(), "GLOBALINFO", "BICLOSEALONE");
    ASSERT_GE(alone, 0);
    const auto main = ShowMainLikeForm();
    // With only the system menu, Close is the sole button and takes the BICLOSEALONE picture.
    EXPECT_EQ(ProviderOf(*main).CaptionButton(HTCLOSE)->ImageIndex, alone);
    const auto withMinimize = ShowMainLikeForm(TBorderIcons(framework::biSystemMenu) | framework::biMinimize);
    // Once another button is shown, Close goes back to BICONCLOSE even though the skin has
    // BICLOSEALONE.
    EXPECT_EQ(ProviderOf(*withMinimize).CaptionButton(HTCLOSE)->ImageIndex,
              FindMask(skin.Manager().Model(), "GLOBALINFO", "BICONCLOSE"));
}

TEST(FrameLayout, ACaptionTooLongEndsInAnEllipsisWithinItsSpace) {
    const auto form = ShowMainLikeForm();
    TsSkinProvider& p = ProviderOf(*form);
    // This grab, taken before the caption changes, is the reference for the 4-pixel gap between
    // the caption space and Close.
    const QImage shortCaption = Grab(*form);
    const QString caption(200, QLatin1Char('W'));
    form->SetCaption(caption);
    const QImage longCaption = Grab(*form);
    // A long caption does not widen its space; the right edge stays at 449.
    EXPECT_EQ(p.CaptionTextRect().Right, 449);
    // Nothing is written between the space's end and the button.
    for (int y = 17; y < 41; ++y)
        for (int x = 449; x < 453; ++x)
            ASSERT_EQ(longCaption.pixel(x, y), shortCaption.pixel(x, y)) << x << "," << y;
    // What is written is the caption cut to the space with an ellipsis at its end.
    const QString cut = QFontMetrics(framework::CaptionFont()).elidedText(caption, Qt::ElideRight, 449 - 42);
    // U+2026 is the horizontal ellipsis, so this checks that elidedText really shortened the
    // caption.
    ASSERT_TRUE(cut.endsWith(QChar(0x2026)));
    form->SetCaption(cut);
    const QImage cutCaption = Grab(*form);
    // Drawing the pre-cut caption gives the same top 45 rows as the full caption, so the frame
    // clips the text the same way elidedText does.
    EXPECT_EQ(longCaption.copy(0, 0, 499, 45), cutCaption.copy(0, 0, 499, 45));
}

TEST(FrameLayout, ACentredCaptionSitsInTheMiddleOfItsSpace) {
    const auto form = ShowMainLikeForm();
    TsSkinProvider& p = ProviderOf(*form);
    form->SetCaption(QStringLiteral("Ab"));
    p.SetCaptionAlignment(framework::taCenter);
    Grab(*form);
    const int width = QFontMetrics(framework::CaptionFont()).horizontalAdvance(QStringLiteral("Ab"));
    // The space runs from 42 to 449; the text and a gap of 4 are centred in it.
    const int left = 42 + (449 - 42 - (width + 4)) / 2;
    EXPECT_EQ(p.CaptionTextRect().Left, left);
    EXPECT_EQ(p.CaptionTextRect().Right, left + width);
    p.SetCaptionAlignment(framework::taRightJustify);
    Grab(*form);
    // Right-justified, text plus gap end at 449; for width 20 that is 449 - 24 = 425.
    EXPECT_EQ(p.CaptionTextRect().Left, 449 - (width + 4));
}

TEST(FrameLayout, TheIconSizeFollowsTheTitleHeight) {
    struct Case {
        int TitleHeight;
        int Icon;
    };
    // The icon is 1 pixel for a title of 8, 8 pixels for titles 9 to 16, and 16 pixels from 17 to
    // 31.
    for (const Case c : {Case{8, 1}, Case{9, 8}, Case{16, 8}, Case{17, 16}, Case{31, 16}}) {
        // TITLEHEIGHT and MAXHEIGHT get the same value in each case, and each case builds its own
        // skin before any form is shown.
        ScopedSkin skin([&](std::string options) {
            options = WithGlobal(options, "TITLEHEIGHT", std::to_string(c.TitleHeight));
            return WithGlobal(options, "MAXHEIGHT", std::to_string(c.TitleHeight));
        });
        const auto form = ShowMainLikeForm();
        TsSkinProvider& p = ProviderOf(*form);
        EXPECT_EQ(p.TitleHeight(), c.TitleHeight);
        EXPECT_EQ(WidthOf(p.IconRect()), c.Icon) << "title height " << c.TitleHeight;
        EXPECT_EQ(HeightOf(p.IconRect()), c.Icon) << "title height " << c.TitleHeight;
    }
}

TEST(FrameLayout, MarginsOfSkinsWithoutTheirOwnPictureAndInBorderModeZero) {
    {
        // The program's default shadow pictures: 9 on every side.
        ScopedSkin skin([](std::string options) { return WithGlobal(options, "EXBORDER", ""); });
        const auto form = ShowMainLikeForm();
        TsSkinProvider& p = ProviderOf(*form);
        EXPECT_EQ(p.FrameWidth(), 489);
        EXPECT_EQ(p.FrameHeight(), 353);
        // Margins of 9 give a client at 9 + 8 = 17 and 9 + 31 = 40, a frame of 17 + 455 + 17 = 489
        // by 40 + 296 + 17 = 353.
        EXPECT_EQ(form->client()->geometry(), QRect(17, 40, 455, 296));
    }
    {
        // BORDERMODE 0: the picture's margins less FORMOFFSET: 24 - 14, 54 - 14, 25 - 14, 25 - 14.
        ScopedSkin skin([](std::string options) { return WithGlobal(options, "BORDERMODE", "0"); });
        const auto form = ShowMainLikeForm();
        TsSkinProvider& p = ProviderOf(*form);
        const FrameWidths m = p.ExtMargins();
        EXPECT_EQ((std::array<int, 4>{m.Left, m.Top, m.Right, m.Bottom}), (std::array<int, 4>{10, 40, 11, 11}));
        EXPECT_EQ(p.FrameWidth(), 455 + 16 + 21);
        EXPECT_EQ(p.FrameHeight(), 296 + 31 + 8 + 51);
        // The client sits at x 18 (left margin 10 + border 8) and y 71 (top margin 40 + title 31);
        // 19 remains below it and to its right (margin 11 + border 8).
        EXPECT_EQ(form->client()->geometry(), QRect(18, 71, 455, 296));
        EXPECT_EQ(p.CaptionVCenter(), 40 + 31 - 14 - 2);
    }
}

} // namespace
} // namespace skin::testing
