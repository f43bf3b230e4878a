// The geometry of skinned scroll bars as plain arithmetic: the bars' thickness and arrow lengths,
// where a scroll area's bars and size box lie, the thumb's length and place, the part of a bar
// under a point, the position a dragged thumb stands for, and where the pictures of a bar go.
// Everything along a bar counts from the bar's start (its left or top end); across it from its
// top or left edge. No Qt here: the scroll handler feeds in what its widgets say.
//
//   |<- A ->|<------------- track L = length - 2A ------------->|<- A ->|
//   +-------+------------+=========thumb=========+--------------+-------+
//   | arrow |  page up   |     start, length     |  page down   | arrow |
//   +-------+------------+=======================+--------------+-------+
//   0 (part 0)  (part 2)          (part 5)           (part 3)   (part 1) length
#pragma once

#include <cstdint>

#include "skin/pixels/SkinTypes.h"

namespace skin {

// The platform's MulDiv: number x numerator / denominator worked out in 64 bits and rounded to the
// nearest integer (halves away from zero); -1 when the denominator is 0 or the result does not fit
// in 32 bits. Never traps.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

enum class TvlBarKind { Horizontal = 0, Vertical = 1 };

// The parts of a bar; 0 to 3 double as the scroll codes sent for them.
inline constexpr int kBarNone = -1;
inline constexpr int kBarLineUp = 0;   // the left or top arrow
inline constexpr int kBarLineDown = 1; // the right or bottom arrow
inline constexpr int kBarPageUp = 2;   // the track before the thumb
inline constexpr int kBarPageDown = 3; // the track after the thumb
inline constexpr int kBarThumb = 5;

// The scroll codes of the bar's notifications.
inline constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
                     SB_THUMBTRACK = 5, SB_ENDSCROLL = 8;

// A bar's range, page and positions (the platform's SCROLLINFO): Max is the last position the
// page can start at plus Page - 1, so that Max - Min + 1 positions make the whole document.
struct TvlScrollInfo {
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Page = 0;
    std::int64_t Pos = 0;
    std::int64_t TrackPos = 0;
    std::int64_t Range() const { return Max - Min; } // R
    bool operator==(const TvlScrollInfo&) const = default;
};

// Above this range a thumb is not measured: it is 0 long and stays at the track's start.
inline constexpr std::int64_t kMaxMeasuredRange = 2147483646;
inline constexpr int kDefaultMinThumb = 16;
// The thickness a skin's arrow pictures are drawn for: longer or shorter bars draw them longer or
// shorter by as much.
inline constexpr int kArrowPictureThickness = 17;

// What one bar's geometry depends on.
struct TvlBarInput {
    TvlBarKind Kind = TvlBarKind::Vertical;
    int Thickness = kArrowPictureThickness; // T
    int Length = 0;                         // the bar along its kind: E - S
    int ArrowLength = -1;                   // the bar's own arrow length; -1: the defaults
    bool NoArrows = false;                  // the skin draws no arrows (the track section's switch)
    // The arrow picture's length (one state of SCROLLBTNLEFT's mask for a horizontal bar, the
    // height of SCROLLBTNTOP's for a vertical one) when the skin sizes arrows by their pictures;
    // -1 otherwise.
    int ArrowPictureLength = -1;
    int MinThumb = kDefaultMinThumb;
    TvlScrollInfo Info;
};

// The bars' thickness: the skin manager's scroll size when 0 or more, else the platform's width
// of a vertical bar.
int ScrollThickness(int scrollSize, int platformWidth);
// A: the arrow length the thumb, the page areas and hit tests count with.
int GeometryArrowLength(const TvlBarInput& in);
// D: the length the arrows are drawn over.
int DrawnArrowLength(const TvlBarInput& in);
// L: the track between the arrows (negative for a bar shorter than its two arrows).
int TrackLength(const TvlBarInput& in);

struct TvlThumb {
    int Start = 0; // along the bar
    int Length = 0;
    bool operator==(const TvlThumb&) const = default;
};
// The thumb at the bar's position.
TvlThumb ThumbGeometry(const TvlBarInput& in);
// The thumb covers the whole track: no page areas, nothing to drag.
bool ThumbFillsTrack(const TvlBarInput& in);

// The part at a point of the bar, or kBarNone outside it (across: 0 .. T - 1).
int PartAt(const TvlBarInput& in, int along, int across);

// Where a thumb grabbed grabOffset pixels from its start lies when the pointer is at along,
// kept on the track.
int DraggedThumbStart(const TvlBarInput& in, const TvlThumb& thumb, int along, int grabOffset);
// The track position (counted from Min) a thumb dragged to start stands for. A vertical thumb at
// the track's end stands for R - Page + 2, one beyond the last position; a horizontal one for
// R - Page + 1.
std::int64_t TrackPosition(const TvlBarInput& in, const TvlThumb& thumb, int start);

// Where the pictures of a bar go (along the bar; each piece spans the bar's thickness).
struct TvlBarPieces {
    int FirstArrowEnd = 0;    // first arrow: 0 .. FirstArrowEnd
    int SecondArrowStart = 0; // second arrow: SecondArrowStart .. length
    int TrackSplit = 0;       // first track section: 0 .. TrackSplit, the second: TrackSplit .. length
    bool ThumbShown = false;
    TvlThumb Thumb;
    bool operator==(const TvlBarPieces&) const = default;
};
// The pieces for a thumb at thumb (the bar's own, or where a drag holds it); an unavailable bar
// shows no thumb.
TvlBarPieces BarPieces(const TvlBarInput& in, const TvlThumb& thumb, bool available);
// The top-left of a glyph of glyphWidth x glyphHeight centred in the T x T square at the outer end
// of the first or second arrow, or in the thumb (bar coordinates: x along a horizontal bar, y
// along a vertical one).
enum class TvlGlyphPlace { FirstArrow, SecondArrow, Thumb };
TPoint GlyphOrigin(const TvlBarInput& in, const TvlBarPieces& pieces, TvlGlyphPlace place, int glyphWidth,
                   int glyphHeight);
// A piece from..to along the bar as a rectangle of the bar's picture.
TRect BarRect(const TvlBarInput& in, int from, int to);

// The window's own border widths around the area the bars and the client share.
struct TvlEdges {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};
// What the place of a window's bars depends on (its whole size, its border, which bars its style
// asks for, a vertical bar on the left).
struct TvlAreaInput {
    int Width = 0;
    int Height = 0;
    TvlEdges Edges;
    int Thickness = kArrowPictureThickness;
    bool HasHorizontal = false;
    bool HasVertical = false;
    bool LeftScroll = false;
};
struct TvlAreaLayout {
    bool HorizontalVisible = false;
    bool VerticalVisible = false;
    TRect Client;     // what is left for the window's content
    TRect Horizontal; // window coordinates
    TRect Vertical;
    TRect SizeBox;    // the corner where both bars meet; empty unless both are visible
};
// A bar is shown when the client is at least T across for it; each shown bar takes T from the
// client (the horizontal one first).
TvlAreaLayout AreaLayout(const TvlAreaInput& in);

} // namespace skin
