// Fills, tints, alpha, fades, premultiplication, grey and washes, row by row.
#include "skin/pixels/PixelOps.h"

#include <algorithm>

#include "skin/pixels/RectClip.h"

namespace skin {
namespace {

// With kNoKey every pixel is treated; otherwise every pixel except those equal to key is treated.
inline bool Treated(Pixel pixel, Pixel key) { return key == kNoKey || pixel != key; }

// Calls apply(pixel) for every pixel of an exclusive rect that is already inside the bitmap.
template <class Apply>
void ForEachInRect(Bitmap32& bitmap, const TRect& clipped, Apply&& apply) {
    // No bounds are checked here. Each caller passes a rect already intersected with
    // RectOf(bitmap).
    for (int y = clipped.Top; y < clipped.Bottom; ++y) {
        auto row = bitmap.Row(y);
        for (int x = clipped.Left; x < clipped.Right; ++x)
            apply(row[x]);
    }
}

// ch - p * (ch - c) / 100, rounded.
inline int TintChannel(int channel, int colourChannel, int percent) {
    // Percent 0 keeps the channel and 100 gives the colour. Example: ch 200, c 100, p 50 gives 200
    // - 50 * 100 / 100 = 150.
    return ClampByte(RoundEvenInt(channel - percent * double(channel - colourChannel) / 100));
}
// f * ch + (1 - f) * c, rounded.
inline int FadeChannel(int channel, int colourChannel, double fraction) {
    // The fraction is the pixel's share. Example: ch 200, c 0, f 0.25 gives 50.
    return ClampByte(RoundEvenInt(fraction * channel + (1 - fraction) * colourChannel));
}
// f * (ch - c) + c, rounded.
inline int FadeTowardChannel(int channel, int colourChannel, double fraction) {
    // As in FadeChannel, f 1 keeps the channel and f 0 gives the colour, but here the value is
    // computed from the difference.
    return ClampByte(RoundEvenInt(fraction * (channel - colourChannel) + colourChannel));
}
// (ch * A) >> 8.
inline int PremultiplyChannel(int channel, int alpha) { return (channel * alpha) >> 8; }
// (c * 256 + (ch - c) * D) >> 8: D / 256 of the pixel stays.
inline int WashChannel(int channel, int colourChannel, int keep) {
    // Example: keep 127 (50%), ch 200, c 0 gives (200 * 127) >> 8 = 99.
    return ClampByte((colourChannel * 256 + (channel - colourChannel) * keep) >> 8);
}

// A pixel equal to this value is turned into 0 by Premultiply.
constexpr Pixel kPremultipliedWhiteOfNothing = 0x00FFFFFF;

} // namespace

// Skin pictures are mostly runs of equal pixels: the last result is kept for the next pixel.
template <class Shift>
void ShiftWithRunCache(Bitmap32& bitmap, Pixel key, Shift&& shift) {
    // lastOut starts as shift(0), so the cache already holds the right result if the first pixel
    // is 0. The cache is sound because each shift passed in depends only on the pixel value.
    Pixel lastIn = 0, lastOut = shift(Pixel(0));
    ForEachPixel(
        bitmap,
        [&](Pixel pixel) {
            if (pixel != lastIn) {
                lastIn = pixel;
                lastOut = shift(pixel);
            }
            return lastOut;
        },
        key);
}

void ShiftHueOfBitmap(Bitmap32& bitmap, int degrees, Pixel key) {
    // Zero degrees returns at once and leaves the bitmap untouched.
    if (degrees == 0)
        return;
    ShiftWithRunCache(bitmap, key, [degrees](Pixel pixel) { return ShiftHue(degrees, pixel); });
}

void ShiftSaturationOfBitmap(Bitmap32& bitmap, int percent, Pixel key) {
    // Zero percent returns at once as well.
    if (percent == 0)
        return;
    ShiftWithRunCache(bitmap, key, [percent](Pixel pixel) { return ShiftSaturation(percent, pixel); });
}

void FillPixels(Bitmap32& bitmap, const TRect& rect, TColor colour, std::uint8_t alpha) {
    // The alpha comes from the parameter and only the low 24 bits come from PixelOfColor.
    const Pixel value = Pixel(alpha) << 24 | (PixelOfColor(colour) & 0xFFFFFF);
    const TRect clipped = IntersectRects(rect, RectOf(bitmap));
    // An empty intersection returns before WidthOf is used for the fill length.
    if (RectIsEmpty(clipped))
        return;
    for (int y = clipped.Top; y < clipped.Bottom; ++y)
        std::fill_n(bitmap.Row(y).data() + clipped.Left, WidthOf(clipped, Clamp::Yes), value);
}

void TintPixels(Bitmap32& bitmap, const TRect& rect, TColor colour, std::uint8_t alpha, int percent) {
    const int red = RedOf(colour), green = GreenOf(colour), blue = BlueOf(colour);
    // The colour's blue goes with Byte0 and red with Byte2, and the pixel's alpha is replaced by
    // the parameter.
    ForEachInRect(bitmap, IntersectRects(rect, RectOf(bitmap)), [&](Pixel& pixel) {
        pixel = MakeValue(TintChannel(Byte0(pixel), blue, percent), TintChannel(Byte1(pixel), green, percent),
                          TintChannel(Byte2(pixel), red, percent), alpha);
    });
}

void SetAlphaInRect(Bitmap32& bitmap, const TRect& rect, std::uint8_t alpha, Pixel key) {
    // The rect is the caller's to keep inside; cutting it here only keeps memory safe.
    const TRect area{rect.Left, rect.Top, rect.Left + WidthOf(rect, Clamp::Yes), rect.Top + HeightOf(rect, Clamp::Yes)};
    const Pixel alphaBits = Pixel(alpha) << 24;
    // Only the alpha byte of each treated pixel changes.
    ForEachInRect(bitmap, IntersectRects(area, RectOf(bitmap)), [&](Pixel& pixel) {
        if (Treated(pixel, key))
            pixel = (pixel & 0x00FFFFFF) | alphaBits;
    });
}

void FadeToColor(Bitmap32& bitmap, const TRect& inclusiveRect, int percent, TColor colour) {
    const double fraction = percent / 100.0;
    const int red = RedOf(colour), green = GreenOf(colour), blue = BlueOf(colour);
    // The inclusive rect is made exclusive first and then clipped to the bitmap.
    ForEachInRect(bitmap, IntersectRects(InclusiveToExclusive(inclusiveRect), RectOf(bitmap)), [&](Pixel& pixel) {
        pixel = MakeValue(FadeChannel(Byte0(pixel), blue, fraction), FadeChannel(Byte1(pixel), green, fraction),
                          FadeChannel(Byte2(pixel), red, fraction), Byte3(pixel));
    });
}

void FadeBitmapToColor(Bitmap32& bitmap, double fraction, TColor colour, Pixel key) {
    const int red = RedOf(colour), green = GreenOf(colour), blue = BlueOf(colour);
    // This covers the whole bitmap, skips keyed pixels and keeps alpha.
    ForEachInRect(bitmap, RectOf(bitmap), [&](Pixel& pixel) {
        if (Treated(pixel, key))
            pixel = MakeValue(FadeTowardChannel(Byte0(pixel), blue, fraction),
                              FadeTowardChannel(Byte1(pixel), green, fraction),
                              FadeTowardChannel(Byte2(pixel), red, fraction), Byte3(pixel));
    });
}

void Premultiply(Bitmap32& bitmap) { Premultiply(bitmap, RectOf(bitmap)); }

void Premultiply(Bitmap32& bitmap, const TRect& rect) {
    ForEachInRect(bitmap, IntersectRects(rect, RectOf(bitmap)), [](Pixel& pixel) {
        if (pixel == kPremultipliedWhiteOfNothing) {
            pixel = 0;
            return;
        }
        const int alpha = Byte3(pixel);
        pixel = MakeValue(PremultiplyChannel(Byte0(pixel), alpha), PremultiplyChannel(Byte1(pixel), alpha),
                          PremultiplyChannel(Byte2(pixel), alpha), alpha);
    });
}

void Grayscale(Bitmap32& bitmap, Pixel key) {
    ForEachInRect(bitmap, RectOf(bitmap), [key](Pixel& pixel) {
        if (!Treated(pixel, key))
            return;
        // The integer average truncates. Example: 10, 20 and 31 give 20.
        const int gray = (Byte0(pixel) + Byte1(pixel) + Byte2(pixel)) / 3;
        pixel = MakeValue(gray, gray, gray, Byte3(pixel));
    });
}

void WashRect(Bitmap32& bitmap, const TRect& rect, int percent, TColor colour) {
    // Percent 100 gives keep 255, and percent 0 gives keep 0, which is pure colour.
    const int keep = percent * 255 / 100;
    const int red = RedOf(colour), green = GreenOf(colour), blue = BlueOf(colour);
    const TRect clipped = IntersectRects(rect, RectOf(bitmap));
    if (RectIsEmpty(clipped))
        return;
    for (int y = clipped.Top; y < clipped.Bottom; ++y) {
        auto row = bitmap.Row(y);
        // The edge tests use the unclipped rect. If the rect runs past the bitmap, its last row or
        // column lies outside and gets no flat colour.
        const bool lastRow = y == rect.Bottom - 1;
        for (int x = clipped.Left; x < clipped.Right; ++x) {
            Pixel& pixel = row[x];
            // The rect's last row and last column take the colour outright, keeping alpha. All
            // other pixels are washed.
            if (lastRow || x == rect.Right - 1)
                pixel = MakeValue(blue, green, red, Byte3(pixel));
            else
                pixel = MakeValue(WashChannel(Byte0(pixel), blue, keep), WashChannel(Byte1(pixel), green, keep),
                                  WashChannel(Byte2(pixel), red, keep), Byte3(pixel));
        }
    }
}

} // namespace skin
