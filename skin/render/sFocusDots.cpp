// The push buttons' dotted focus frame.
#include "skin/render/sFocusDots.h"

#include "skin/data/sSystemColors.h"
#include "skin/pixels/ColorOps.h"

namespace skin {

void PaintFocusDots(Bitmap32& bitmap, const TRect& frame, const TsGeneralData& section) {
    // A section without states has only its normal look, so the colour comes from that; otherwise
    // it comes from the hot look.
    const TsLook look = section.States == 0 ? TsLook::Normal : TsLook::Hot;
    const Pixel pixel = PixelOfColor(ResolveSkinColor(section.Props[look].FontColor[FontColorEntry::fcText])) | 0xFF000000u;
    const auto dot = [&](int x, int y) {
        if (bitmap.Contains(x, y))
            bitmap.At(x, y) = pixel;
    };
    // Right and Bottom are exclusive, so the far edges lie at Right - 1 and Bottom - 1; with Left
    // 0 and Right 6 the dots fall on x = 1, 3, 5.
    for (int x = frame.Left + 1; x < frame.Right; x += 2) {
        dot(x, frame.Top);
        dot(x, frame.Bottom - 1);
    }
    for (int y = frame.Top + 1; y < frame.Bottom; y += 2) {
        dot(frame.Left, y);
        dot(frame.Right - 1, y);
    }
}

} // namespace skin
