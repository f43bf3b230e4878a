// Plain block transfers between 32-bit bitmaps: the engine's BitBlt and nearest-neighbour
// StretchBlt, cut to both bitmaps through RectClip.h.
#pragma once

#include "skin/pixels/SkinTypes.h"

#include <cstdint>
#include <vector>

namespace skin {

// All four bytes of srcRect (exclusive) copied to dst at (dstX, dstY), cut to both bitmaps.
void CopyBlock(Bitmap32& dst, int dstX, int dstY, const Bitmap32& src, const TRect& srcRect);
// srcRect stretched onto dstRect (both exclusive) by nearest-neighbour sampling of pixel
// centres, all four bytes, writing only inside clip (and dst); destination pixels whose sample
// falls outside src are left alone.
void StretchBlock(Bitmap32& dst, const TRect& dstRect, const Bitmap32& src, const TRect& srcRect, const TRect& clip);
void StretchBlock(Bitmap32& dst, const TRect& dstRect, const Bitmap32& src, const TRect& srcRect);

// The rows of srcRect stretched to width x height as StretchBlock draws them into a bitmap of
// zeros, made one at a time, and again only where the source row changes: a mask's side
// stretched to a control's length is merged row by row without a picture of its whole size.
class NearestRows {
public:
    NearestRows(const Bitmap32& src, const TRect& srcRect, int width, int height);
    // Row y (0 <= y < height) of the stretched picture, width pixels; valid until the next call.
    const Pixel* Row(int y);

private:
    const Bitmap32& src_;
    TRect srcRect_;
    int height_;
    std::vector<int> columnOf_; // -1: a sample outside the source
    std::vector<Pixel> row_;
    std::int64_t rowSource_ = -2; // the source row that row_ holds; -1 for none (zeros)
};

} // namespace skin
