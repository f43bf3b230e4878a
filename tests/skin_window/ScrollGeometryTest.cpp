// The scroll-bar geometry as tables: MulDiv's rounding and failures, the memo's bars and corner,
// the arrow lengths, the thumb for a document that scrolls, fits, has no page or a huge range,
// the parts along a bar, a bar too short for a track, and the positions a dragged thumb stands
// for at the track's ends.
#include <gtest/gtest.h>

#include <cstdint>

#include "skin/window/vlSBUtilsGeometry.h"

namespace skin::testing {
namespace {

// The log's vertical bar: 144 pixels between the frame's top edge and the horizontal bar, 17-pixel
// arrow zones, 26-pixel arrow pictures; 100 lines, 9 of them in view.
TvlBarInput MemoBar(TvlBarKind kind, std::int64_t pos) {
    TvlBarInput in;
    in.Kind = kind;
    in.Thickness = 17;
    in.Length = kind == TvlBarKind::Vertical ? 144 : 424;
    in.ArrowPictureLength = 26;
    in.Info = {0, 99, 9, pos, pos};
    return in;
}

TEST(ScrollGeometry, MulDivRoundsHalvesAwayFromZeroAndFailsWithMinusOne) {
    struct Row {
        std::int32_t number, numerator, denominator, expected;
    };
    const Row rows[] = {
        {10, 3, 4, 8},   {-10, 3, 4, -8},       {10, 3, -4, -8},       {5, 1, 2, 3}, {4, 1, 3, 1},
        {2, 1, 3, 1},    {0, 7, 3, 0},          {1, 1, 0, -1},         // no divisor: no trap
        {INT32_MAX, INT32_MAX, 1, -1},                                 // the result does not fit
        {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, {INT32_MIN, 1, -1, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MulDiv(row.number, row.numerator, row.denominator), row.expected)
            << row.number << " * " << row.numerator << " / " << row.denominator;
}

TEST(ScrollGeometry, TheMemosBarsMeetInASeventeenPixelCorner) {
    TvlAreaInput memo;
    memo.Width = 445;
    memo.Height = 165;
    memo.Edges = {2, 2, 2, 2};
    memo.Thickness = ScrollThickness(-1, 17);
    memo.HasHorizontal = memo.HasVertical = true;
    const TvlAreaLayout both = AreaLayout(memo);
    EXPECT_TRUE(both.HorizontalVisible && both.VerticalVisible);
    EXPECT_EQ(both.Client, (TRect{2, 2, 426, 146}));
    EXPECT_EQ(both.Horizontal, (TRect{2, 146, 426, 163}));
    EXPECT_EQ(both.Vertical, (TRect{426, 2, 443, 146}));
    EXPECT_EQ(both.SizeBox, (TRect{426, 146, 443, 163}));

    memo.LeftScroll = true;
    const TvlAreaLayout left = AreaLayout(memo);
    EXPECT_EQ(left.Vertical, (TRect{2, 2, 19, 146}));
    EXPECT_EQ(left.Horizontal, (TRect{19, 146, 443, 163}));
    EXPECT_EQ(left.Client, (TRect{19, 2, 443, 146}));

    // Too low for a horizontal bar: only the vertical one, down to the frame.
    memo.LeftScroll = false;
    memo.Height = 20;
    const TvlAreaLayout low = AreaLayout(memo);
    EXPECT_FALSE(low.HorizontalVisible);
    EXPECT_TRUE(low.VerticalVisible);
    EXPECT_EQ(low.Vertical, (TRect{426, 2, 443, 18}));
    EXPECT_EQ(low.SizeBox, TRect{});
    // Too narrow for either once the horizontal bar took its room.
    memo.Width = 20;
    memo.Height = 40;
    const TvlAreaLayout narrow = AreaLayout(memo);
    EXPECT_TRUE(narrow.HorizontalVisible);
    EXPECT_FALSE(narrow.VerticalVisible);
}

TEST(ScrollGeometry, ArrowsAreDrawnLongerThanTheZonesTheyAnswerIn) {
    struct Row {
        const char* name;
        int thickness, arrowLength, pictureLength;
        bool noArrows;
        int geometry, drawn;
    };
    const Row rows[] = {
        {"the skin's 26-pixel pictures at T = 17", 17, -1, 26, false, 17, 26},
        {"pictures on a thicker bar grow with it", 20, -1, 26, false, 20, 29},
        {"no picture length: square arrows", 17, -1, -1, false, 17, 17},
        {"the bar's own arrow length wins", 17, 10, 26, false, 10, 10},
        {"a skin without arrows", 17, 10, 26, true, 0, 0},
    };
    for (const Row& row : rows) {
        TvlBarInput in;
        in.Thickness = row.thickness;
        in.ArrowLength = row.arrowLength;
        in.ArrowPictureLength = row.pictureLength;
        in.NoArrows = row.noArrows;
        EXPECT_EQ(GeometryArrowLength(in), row.geometry) << row.name;
        EXPECT_EQ(DrawnArrowLength(in), row.drawn) << row.name;
    }
}

TEST(ScrollGeometry, ThumbLengthAndPlace) {
    struct Row {
        const char* name;
        TvlScrollInfo info;
        TvlThumb thumb;
        bool fills;
    };
    const Row rows[] = {
        // 9 of 100 lines: 110 x 9 / 100 = 10 is raised to the 16-pixel minimum.
        {"at the top", {0, 99, 9, 0, 0}, {17, 16}, false},
        {"in the middle", {0, 99, 9, 45, 45}, {63, 16}, false},
        {"at the end: the thumb reaches the arrow zone", {0, 99, 9, 91, 91}, {111, 16}, false},
        {"long enough not to be raised", {0, 99, 50, 0, 0}, {17, 55}, false},
        // Page 0: the thumb is an arrow long; 50 x 93 / 100 = 46.5 rounds up.
        {"no page", {0, 100, 0, 50, 50}, {64, 17}, false},
        {"a document that fits", {0, 8, 9, 0, 0}, {17, 110}, true},
        {"a fitting document's page larger than the range", {0, 0, 1, 0, 0}, {17, 110}, true},
        {"the largest range measured", {0, 2147483646, 10, 2147483637, 2147483637}, {111, 16}, false},
        {"a range above it: no thumb", {-1000, 2147483647, 10, 5000, 5000}, {17, 0}, false},
        {"the widest range there is", {INT32_MIN, INT32_MAX, 1, 0, 0}, {17, 0}, false},
    };
    for (const Row& row : rows) {
        TvlBarInput in = MemoBar(TvlBarKind::Vertical, 0);
        in.Info = row.info;
        EXPECT_EQ(ThumbGeometry(in), row.thumb) << row.name;
        EXPECT_EQ(ThumbFillsTrack(in), row.fills) << row.name;
    }
    // Without arrows a short thumb is 19 pixels, a long one keeps its length.
    TvlBarInput bare = MemoBar(TvlBarKind::Vertical, 0);
    bare.NoArrows = true;
    EXPECT_EQ(ThumbGeometry(bare).Length, 19);
    bare.Info.Page = 20;
    EXPECT_EQ(ThumbGeometry(bare).Length, MulDiv(20, 144, 100));
}

TEST(ScrollGeometry, PartsAlongABar) {
    const TvlBarInput in = MemoBar(TvlBarKind::Vertical, 45); // thumb 63 .. 78
    struct Row {
        int along, across, part;
    };
    const Row rows[] = {
        {0, 8, kBarLineUp},     {16, 8, kBarLineUp},    {17, 8, kBarPageUp},     {62, 8, kBarPageUp},
        {63, 8, kBarThumb},     {78, 8, kBarThumb},     {79, 8, kBarPageDown},   {126, 8, kBarPageDown},
        {127, 8, kBarLineDown}, {143, 8, kBarLineDown}, {144, 8, kBarNone},      {-1, 8, kBarNone},
        {60, 17, kBarNone},     {60, -1, kBarNone},     {60, 0, kBarPageUp},     {60, 16, kBarPageUp},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PartAt(in, row.along, row.across), row.part) << row.along << ", " << row.across;
    // A thumb that fills its track leaves only the arrows.
    TvlBarInput fits = in;
    fits.Info = {0, 8, 9, 0, 0};
    EXPECT_EQ(PartAt(fits, 60, 8), kBarNone);
    EXPECT_EQ(PartAt(fits, 10, 8), kBarLineUp);
    // A range too large to measure: page areas on both sides of an empty thumb.
    TvlBarInput huge = in;
    huge.Info = {-1000, 2147483647, 10, 0, 0};
    EXPECT_EQ(PartAt(huge, 17, 8), kBarPageDown);
}

TEST(ScrollGeometry, ABarNoLongerThanTwoArrowsIsTwoHalfArrows) {
    struct Row {
        int length;
        int lastUp;   // the last pixel of the first arrow
        int firstOf;  // where the second arrow starts
        int middle;   // the part of the pixel after the first arrow
    };
    const Row rows[] = {
        {30, 14, 15, kBarLineDown}, // shorter than 2 x A: half and half
        {34, 16, 17, kBarLineDown}, // exactly 2 x A
        {35, 16, 18, kBarNone},     // one pixel of track, filled by the thumb
    };
    for (const Row& row : rows) {
        TvlBarInput in = MemoBar(TvlBarKind::Horizontal, 0);
        in.Length = row.length;
        EXPECT_EQ(PartAt(in, row.lastUp, 8), kBarLineUp) << row.length;
        EXPECT_EQ(PartAt(in, row.firstOf, 8), kBarLineDown) << row.length;
        EXPECT_EQ(PartAt(in, row.lastUp + 1, 8), row.middle) << row.length;
        // Drawn with 26-pixel pictures every one of these bars shows only its two halves.
        const TvlBarPieces pieces = BarPieces(in, ThumbGeometry(in), true);
        EXPECT_EQ(pieces.FirstArrowEnd, row.length / 2) << row.length;
        EXPECT_EQ(pieces.SecondArrowStart, row.length / 2) << row.length;
        EXPECT_FALSE(pieces.ThumbShown) << row.length;
    }
}

TEST(ScrollGeometry, PiecesAndGlyphsOfALongBar) {
    const TvlBarInput in = MemoBar(TvlBarKind::Vertical, 45);
    const TvlBarPieces pieces = BarPieces(in, ThumbGeometry(in), true);
    EXPECT_EQ(pieces.FirstArrowEnd, 26);
    EXPECT_EQ(pieces.SecondArrowStart, 118);
    EXPECT_EQ(pieces.TrackSplit, 71); // the thumb's centre
    EXPECT_TRUE(pieces.ThumbShown);
    EXPECT_EQ(pieces.Thumb, (TvlThumb{63, 16}));
    EXPECT_FALSE(BarPieces(in, ThumbGeometry(in), false).ThumbShown); // an unavailable bar
    // Glyphs sit in the 17 x 17 squares at the outer ends, and in the middle of the thumb.
    EXPECT_EQ(GlyphOrigin(in, pieces, TvlGlyphPlace::FirstArrow, 9, 9), (TPoint{4, 4}));
    EXPECT_EQ(GlyphOrigin(in, pieces, TvlGlyphPlace::SecondArrow, 9, 9), (TPoint{4, 131}));
    EXPECT_EQ(GlyphOrigin(in, pieces, TvlGlyphPlace::Thumb, 7, 9), (TPoint{5, 66}));
    const TvlBarInput across = MemoBar(TvlBarKind::Horizontal, 0);
    EXPECT_EQ(GlyphOrigin(across, BarPieces(across, ThumbGeometry(across), true), TvlGlyphPlace::SecondArrow, 9, 7),
              (TPoint{424 - 17 + 4, 5}));
    EXPECT_EQ(BarRect(across, 26, 40), (TRect{26, 0, 40, 17}));
    EXPECT_EQ(BarRect(in, 26, 40), (TRect{0, 26, 17, 40}));
}

TEST(ScrollGeometry, ADraggedThumbStandsForPositionsUpToOneBeyondTheLastVertically) {
    struct Row {
        TvlBarKind kind;
        int pointer; // where the pointer is along the bar, grabbed 5 pixels into the thumb
        int start;
        std::int64_t position;
    };
    const Row rows[] = {
        {TvlBarKind::Vertical, 0, 17, 0},        // held at the track's start
        {TvlBarKind::Vertical, 69, 64, 46},      // 47 x 92 / 94
        {TvlBarKind::Vertical, 116, 111, 92},    // the end: R - Page + 2
        {TvlBarKind::Vertical, 400, 111, 92},    // held at the end
        {TvlBarKind::Horizontal, 0, 17, 0},
        {TvlBarKind::Horizontal, 377, 372, 91},  // the end: R - Page + 1 (thumb 35 of 390)
        {TvlBarKind::Horizontal, 1000, 372, 91},
    };
    for (const Row& row : rows) {
        const TvlBarInput in = MemoBar(row.kind, 0);
        const TvlThumb thumb = ThumbGeometry(in);
        const int start = DraggedThumbStart(in, thumb, row.pointer, 5);
        EXPECT_EQ(start, row.start) << row.pointer;
        EXPECT_EQ(TrackPosition(in, thumb, start), row.position) << row.pointer;
    }
    // Without a range the position is the distance moved.
    TvlBarInput flat = MemoBar(TvlBarKind::Vertical, 0);
    flat.Info = {0, 0, 0, 0, 0};
    EXPECT_EQ(TrackPosition(flat, ThumbGeometry(flat), 30), 13);
}

} // namespace
} // namespace skin::testing
