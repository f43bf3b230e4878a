// Scroll-bar geometry: one formula per function.
#include "skin/window/vlSBUtilsGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace skin {
namespace {

// Numbers of a scroll range enter MulDiv's 32-bit arguments saturated.
std::int32_t Int32(std::int64_t value) { return Saturated(value); }

// Neither below low nor above high; low wins when the interval is empty.
int KeptWithin(int value, int low, int high) { return std::max(low, std::min(value, high)); }

} // namespace

// The result is rounded half away from zero. Example: 5·3/2 = 7.5 gives 8, and −5·3/2 gives −8. A
// zero denominator, or a quotient outside 32 bits, gives −1.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t{number} * numerator;
    std::int64_t quotient = product / denominator;
    const std::int64_t remainder = product % denominator;
    if (2 * std::llabs(remainder) >= std::llabs(std::int64_t{denominator}))
        quotient += (product < 0) != (denominator < 0) ? -1 : 1;
    return quotient < INT32_MIN || quotient > INT32_MAX ? -1 : std::int32_t(quotient);
}

// A negative skin size means the platform's width is used.
int ScrollThickness(int scrollSize, int platformWidth) { return scrollSize >= 0 ? scrollSize : platformWidth; }

int GeometryArrowLength(const TvlBarInput& in) {
    if (in.NoArrows)
        return 0;
    return in.ArrowLength >= 0 ? in.ArrowLength : in.Thickness;
}

// Unlike the geometric length, the drawn length can follow the arrow picture. It is the picture's
// length plus how far the thickness exceeds kArrowPictureThickness.
int DrawnArrowLength(const TvlBarInput& in) {
    if (in.NoArrows)
        return 0;
    if (in.ArrowLength >= 0)
        return in.ArrowLength;
    if (in.ArrowPictureLength >= 0)
        return in.ArrowPictureLength + in.Thickness - kArrowPictureThickness;
    return in.Thickness;
}

int TrackLength(const TvlBarInput& in) { return in.Length - 2 * GeometryArrowLength(in); }

// Example: length 100, thickness 16, range 99, page 10 and position 45 from Min. Arrow 16 and
// track 68 give a thumb of MulDiv(10, 68, 100) = 7, at least MinThumb. The offset is MulDiv(45,
// 61, 90) = 30.5, which rounds to 31, so the start is 47.
TvlThumb ThumbGeometry(const TvlBarInput& in) {
    const int arrow = GeometryArrowLength(in);
    const int track = TrackLength(in);
    const std::int64_t range = in.Info.Range();
    const std::int64_t page = in.Info.Page;
    TvlThumb thumb{arrow, 0};
    if (page == 0) {
        // With page 0, the thumb is as long as an arrow.
        thumb.Length = arrow;
    } else if (range <= kMaxMeasuredRange) {
        thumb.Length = MulDiv(Int32(page), track, Int32(range + 1));
        constexpr int kLongestRaisedThumb = 18, kThumbWithoutArrows = 19;
        // Without arrows, a thumb of 18 pixels or less is set to 19. In every other case it is
        // raised to MinThumb.
        if (arrow > 0 || thumb.Length > kLongestRaisedThumb)
            thumb.Length = std::max(thumb.Length, in.MinThumb);
        else
            thumb.Length = kThumbWithoutArrows;
    }
    // Above kMaxMeasuredRange, the thumb keeps the track's start. Its length is 0, or the arrow
    // length when the page is 0.
    if (range > kMaxMeasuredRange)
        return thumb;
    const int offset = MulDiv(Int32(in.Info.Pos - in.Info.Min), track - thumb.Length,
                              Int32(range - std::max<std::int64_t>(1, page) + 1));
    thumb.Start = arrow + KeptWithin(offset, 0, track - thumb.Length);
    return thumb;
}

bool ThumbFillsTrack(const TvlBarInput& in) { return ThumbGeometry(in).Length >= TrackLength(in); }

int PartAt(const TvlBarInput& in, int along, int across) {
    if (across < 0 || across >= in.Thickness || along < 0 || along >= in.Length)
        return kBarNone;
    // The arrow zone is capped at half the bar, so a short bar is split between its two arrows.
    const int zone = std::min(GeometryArrowLength(in), in.Length / 2);
    if (along < zone)
        return kBarLineUp;
    if (along >= in.Length - zone)
        return kBarLineDown;
    const TvlThumb thumb = ThumbGeometry(in);
    // A thumb filling the track leaves no page or thumb part between the arrows.
    if (thumb.Length >= TrackLength(in))
        return kBarNone;
    if (along < thumb.Start)
        return kBarPageUp;
    return along < thumb.Start + thumb.Length ? kBarThumb : kBarPageDown;
}

int DraggedThumbStart(const TvlBarInput& in, const TvlThumb& thumb, int along, int grabOffset) {
    const int trackStart = GeometryArrowLength(in);
    return KeptWithin(along - grabOffset, trackStart, trackStart + TrackLength(in) - thumb.Length);
}

// A range below 1 returns the pixel offset itself. A horizontal bar scales by range − page + 1. A
// vertical bar scales by range − page + 2, and a thumb at the track's end gives exactly that
// maximum.
std::int64_t TrackPosition(const TvlBarInput& in, const TvlThumb& thumb, int start) {
    const int trackStart = GeometryArrowLength(in);
    const int track = TrackLength(in);
    const int moved = start - trackStart;
    const std::int64_t range = in.Info.Range();
    if (range < 1)
        return moved;
    const std::int64_t page = in.Info.Page;
    if (in.Kind == TvlBarKind::Horizontal)
        return MulDiv(moved, Int32(range - page + 1), track - thumb.Length);
    if (start + thumb.Length >= trackStart + track)
        return range - page + 2;
    return MulDiv(moved, Int32(range - page + 2), track - thumb.Length);
}

TvlBarPieces BarPieces(const TvlBarInput& in, const TvlThumb& thumb, bool available) {
    const int drawn = DrawnArrowLength(in);
    TvlBarPieces pieces;
    // In a bar no longer than both drawn arrows, all splits are at the middle. The function
    // returns before Thumb and ThumbShown are set.
    if (in.Length <= 2 * drawn) {
        // Two half-length arrows over two half-length tracks.
        const int half = in.Length / 2;
        pieces.FirstArrowEnd = pieces.SecondArrowStart = pieces.TrackSplit = half;
        return pieces;
    }
    pieces.FirstArrowEnd = drawn;
    pieces.SecondArrowStart = in.Length - drawn;
    pieces.TrackSplit = thumb.Start + thumb.Length / 2;
    pieces.Thumb = thumb;
    const int drawnTrack = in.Length - 2 * drawn;
    // The drawn thumb is measured against the drawn track, not the geometric one. It is shown only
    // when available, positive and no longer than that track.
    const int drawnThumb = std::max(MulDiv(Int32(in.Info.Page), drawnTrack, Int32(in.Info.Range())), in.MinThumb);
    pieces.ThumbShown = available && drawnThumb > 0 && drawnTrack >= drawnThumb;
    return pieces;
}

TPoint GlyphOrigin(const TvlBarInput& in, const TvlBarPieces& pieces, TvlGlyphPlace place, int glyphWidth,
                   int glyphHeight) {
    const bool horizontal = in.Kind == TvlBarKind::Horizontal;
    const int glyphAlong = horizontal ? glyphWidth : glyphHeight;
    const int glyphAcross = horizontal ? glyphHeight : glyphWidth;
    const int t = in.Thickness;
    int along = 0;
    switch (place) {
    // Each arrow glyph is centred in a square of the bar's thickness at its end. Example:
    // thickness 16 and a 7-pixel glyph give along 4.
    case TvlGlyphPlace::FirstArrow: along = (t - glyphAlong) / 2; break;
    case TvlGlyphPlace::SecondArrow: along = in.Length - t + (t - glyphAlong) / 2; break;
    case TvlGlyphPlace::Thumb: along = pieces.Thumb.Start + (pieces.Thumb.Length - glyphAlong) / 2; break;
    }
    const int across = (t - glyphAcross) / 2;
    return horizontal ? TPoint{along, across} : TPoint{across, along};
}

TRect BarRect(const TvlBarInput& in, int from, int to) {
    return in.Kind == TvlBarKind::Horizontal ? TRect{from, 0, to, in.Thickness} : TRect{0, from, in.Thickness, to};
}

TvlAreaLayout AreaLayout(const TvlAreaInput& in) {
    const int t = in.Thickness;
    TvlAreaLayout out;
    out.Client = {in.Edges.Left, in.Edges.Top, in.Width - in.Edges.Right, in.Height - in.Edges.Bottom};
    // The horizontal bar is decided first, against the full client height. The vertical bar is
    // decided against the width that remains.
    out.HorizontalVisible = in.HasHorizontal && HeightOf(out.Client) >= t;
    if (out.HorizontalVisible)
        out.Client.Bottom -= t;
    out.VerticalVisible = in.HasVertical && WidthOf(out.Client) >= t;
    if (out.VerticalVisible) {
        if (in.LeftScroll)
            out.Client.Left += t;
        else
            out.Client.Right -= t;
    }
    const int right = in.Width - in.Edges.Right;
    const int bottom = in.Height - in.Edges.Bottom;
    if (out.HorizontalVisible) {
        const bool besideLeft = out.VerticalVisible && in.LeftScroll;
        const bool besideRight = out.VerticalVisible && !in.LeftScroll;
        // Example: 200×100, 2-pixel edges, thickness 16, vertical bar on the right. Horizontal is
        // {2, 82, 182, 98}, vertical is {182, 2, 198, 82} and the size box is {182, 82, 198, 98}.
        out.Horizontal = {in.Edges.Left + (besideLeft ? t : 0), bottom - t, right - (besideRight ? t : 0), bottom};
    }
    if (out.VerticalVisible) {
        const int vBottom = bottom - (out.HorizontalVisible ? t : 0);
        out.Vertical = in.LeftScroll ? TRect{in.Edges.Left, in.Edges.Top, in.Edges.Left + t, vBottom}
                                     : TRect{right - t, in.Edges.Top, right, vBottom};
    }
    if (out.HorizontalVisible && out.VerticalVisible)
        out.SizeBox = {out.Vertical.Left, out.Horizontal.Top, out.Vertical.Right, out.Horizontal.Bottom};
    return out;
}

} // namespace skin
