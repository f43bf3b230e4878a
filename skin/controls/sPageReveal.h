// The page-change reveal: an overlay over the page control shows its old look and then blends
// into the new one in frames 12 ms apart, painted inside the window; the overlay goes once the
// new look is shown. Also the capture of a control's look off screen that the reveal starts from.
#pragma once

#include <QWidget>

#include "skin/pixels/Bitmap32.h"

namespace skin {

inline constexpr int kRevealFrameInterval = 12; // milliseconds
// The object name of the reveal's overlay (a TsOverlay over the whole control).
inline constexpr const char* kRevealCoverName = "RevealCover";

// A frame: per channel (w * (old - new) + new * 256) >> 8 with w the old image's weight; alpha
// opaque.
Bitmap32 RevealFrame(const Bitmap32& oldImage, const Bitmap32& newImage, int weight);

// The widget and its children as they look now, painted off screen.
Bitmap32 CaptureWidget(QWidget* widget);

// Reveals control's current look over oldImage: n = timeMs div 12 and n + 1 frames whose old
// image weighs 255 - i * (255 div n), then the new image; nothing when n is 0 (the control's
// own repaint shows the new look).
void RevealControl(QWidget* control, const Bitmap32& oldImage, int timeMs);

} // namespace skin
