// The dotted focus frame of the skin's push buttons (the form's buttons and the dialogs' buttons
// drawn by their handler share it).
#pragma once

#include "skin/data/sSkinOptions.h"
#include "skin/pixels/Bitmap32.h"

namespace skin {

// Every second pixel of frame's outline, starting one pixel in from each corner, opaque, in the
// caption colour of section's hot look (of its normal look when the section has no states);
// pixels outside bitmap are left out.
void PaintFocusDots(Bitmap32& bitmap, const TRect& frame, const TsGeneralData& section);

} // namespace skin
