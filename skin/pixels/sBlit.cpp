// Block copies and nearest-neighbour stretched copies, always cut to both bitmaps.
#include "skin/pixels/sBlit.h"

#include "skin/pixels/RectClip.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace skin {

void CopyBlock(Bitmap32& dst, int dstX, int dstY, const Bitmap32& src, const TRect& srcRect) {
    // srcRect is first cut to src; ClipBlit then trims the transfer against dst and that cut
    // source, so every row the loop reads and writes lies inside its bitmap. An empty area means
    // nothing overlaps.
    BlitArea area = ClipBlit({dstX, dstY, srcRect.Left, srcRect.Top, WidthOf(srcRect), HeightOf(srcRect)},
                             RectOf(dst), IntersectRects(srcRect, RectOf(src)));
    if (area.Empty())
        return;
    for (int row = 0; row < area.Height; ++row) {
        const Pixel* from = src.Row(area.SrcY + row).data() + area.SrcX;
        Pixel* to = dst.Row(area.DstY + row).data() + area.DstX;
        // memmove rather than memcpy, so a row may be copied within the same bitmap onto
        // overlapping pixels.
        std::memmove(to, from, std::size_t(area.Width) * sizeof(Pixel));
    }
}

namespace {

// Source index of each destination index: the pixel whose span holds the destination
// pixel's centre, (2i + 1) * n / 2m.
// Wider than 32 bits, as the rects' edges may lie anywhere in the 32-bit range (destIndex is
// then up to 2^32); a source index beyond the 32-bit range lies outside any bitmap anyway.
std::int64_t NearestSource(std::int64_t destIndex, int destLength, int sourceLength) {
    // Fast path: below 2^30, 2*destIndex+1 stays under 2^31 and its product with an int length
    // fits in 64 bits. Example: 2 source pixels onto 4, i = 0..3 gives 1*2/8=0, 3*2/8=0, 5*2/8=1,
    // 7*2/8=1.
    if (destIndex >= 0 && destIndex < (std::int64_t{1} << 30))
        return (2 * destIndex + 1) * sourceLength / (2LL * destLength);
    // Otherwise the product may need more than 64 bits, so it is taken in 128 bits and the result
    // clamped to the 32-bit range, where it is refused by the bounds checks of the callers.
    const __int128 source = (__int128{2} * destIndex + 1) * sourceLength / (__int128{2} * destLength);
    return source > INT32_MAX ? INT32_MAX : source < INT32_MIN ? INT32_MIN : std::int64_t(source);
}

} // namespace

void StretchBlock(Bitmap32& dst, const TRect& dstRect, const Bitmap32& src, const TRect& srcRect) {
    StretchBlock(dst, dstRect, src, srcRect, RectOf(dst));
}

void StretchBlock(Bitmap32& dst, const TRect& dstRect, const Bitmap32& src, const TRect& srcRect, const TRect& clip) {
    const int dstWidth = WidthOf(dstRect);
    const int dstHeight = HeightOf(dstRect);
    const int srcWidth = WidthOf(srcRect);
    const int srcHeight = HeightOf(srcRect);
    // An empty or inverted rect on either side draws nothing.
    if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    // Only pixels inside dstRect, dst and clip are ever written; the loops below run over this
    // rect alone.
    const TRect visible = IntersectRects(IntersectRects(dstRect, RectOf(dst)), clip);
    if (RectIsEmpty(visible))
        return;
    // Equal sizes need no sampling: the visible part becomes a block copy, with ClipBlit also
    // cutting the source to src.
    if (srcWidth == dstWidth && srcHeight == dstHeight) {
        BlitArea area = ClipBlit({dstRect.Left, dstRect.Top, srcRect.Left, srcRect.Top, srcWidth, srcHeight}, visible,
                                 RectOf(src));
        CopyBlock(dst, area.DstX, area.DstY, src, RectAt(area.SrcX, area.SrcY, area.Width, area.Height));
        return;
    }
    // Columns are mapped once; -1 marks a sample outside the source.
    std::vector<int> columnOf(std::size_t(WidthOf(visible)));
    // A line copied from the line above also carries the pixels that sampling would leave alone,
    // so the copy shortcut is taken only when every visible column samples inside src.
    bool everyColumnInside = true;
    for (int x = visible.Left; x < visible.Right; ++x) {
        // Example: dstRect 4 wide at Left 10, srcRect 2 wide at Left 5; x = 12 is index 2,
        // NearestSource gives 1, so sx = 6.
        const std::int64_t sx = srcRect.Left + NearestSource(std::int64_t{x} - dstRect.Left, dstWidth, srcWidth);
        bool inside = sx >= 0 && sx < src.Width();
        everyColumnInside = everyColumnInside && inside;
        columnOf[std::size_t(x - visible.Left)] = inside ? int(sx) : -1;
    }
    // The source row drawn on the previous destination line; -1 so the first drawn line is always
    // sampled.
    int lastSourceRow = -1;
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const std::int64_t sy = srcRect.Top + NearestSource(std::int64_t{y} - dstRect.Top, dstHeight, srcHeight);
        if (sy < 0 || sy >= src.Height())
            continue;
        Pixel* to = dst.Row(y).data();
        if (sy == lastSourceRow && everyColumnInside) {
            // The same source row as the line above: copy that line.
            std::memcpy(to + visible.Left, dst.Row(y - 1).data() + visible.Left,
                        std::size_t(WidthOf(visible)) * sizeof(Pixel));
            continue;
        }
        lastSourceRow = int(sy);
        const Pixel* from = src.Row(int(sy)).data();
        for (int x = visible.Left; x < visible.Right; ++x) {
            int sx = columnOf[std::size_t(x - visible.Left)];
            // Columns marked -1 leave the destination pixel as it was.
            if (sx >= 0)
                to[x] = from[sx];
        }
    }
}

// Negative sizes become 0; every column starts as -1 and the row buffer as zeros, which is what a
// stretch with an empty source yields.
NearestRows::NearestRows(const Bitmap32& src, const TRect& srcRect, int width, int height)
    : src_(src), srcRect_(srcRect), height_(std::max(height, 0)), columnOf_(std::size_t(std::max(width, 0)), -1),
      row_(columnOf_.size(), 0) {
    const int srcWidth = WidthOf(srcRect);
    if (srcWidth <= 0 || HeightOf(srcRect) <= 0)
        return; // StretchBlock draws nothing: every row stays zeros
    for (std::size_t x = 0; x < columnOf_.size(); ++x) {
        // Columns are mapped over the whole output width from index 0, since the stretched picture
        // is exactly width pixels wide.
        const std::int64_t sx = srcRect.Left + NearestSource(std::int64_t(x), int(columnOf_.size()), srcWidth);
        columnOf_[x] = sx >= 0 && sx < src.Width() ? int(sx) : -1;
    }
}

const Pixel* NearestRows::Row(int y) {
    const int srcHeight = HeightOf(srcRect_);
    std::int64_t sy = -1;
    if (WidthOf(srcRect_) > 0 && srcHeight > 0) {
        // A row whose sample falls outside src is marked -1 and comes back as zeros.
        sy = srcRect_.Top + NearestSource(y, height_, srcHeight);
        if (sy < 0 || sy >= src_.Height())
            sy = -1;
    }
    // rowSource_ starts at -2, which matches neither a source row nor the zero marker, so the
    // first call always builds the row. Later calls reuse it: 2 source rows stretched to 8 serve
    // four consecutive y values each.
    if (sy == rowSource_)
        return row_.data();
    rowSource_ = sy;
    if (sy < 0) {
        std::fill(row_.begin(), row_.end(), Pixel{0});
        return row_.data();
    }
    const Pixel* from = src_.Row(int(sy)).data();
    for (std::size_t x = 0; x < row_.size(); ++x)
        row_[x] = columnOf_[x] >= 0 ? from[columnOf_[x]] : 0;
    return row_.data();
}

} // namespace skin
