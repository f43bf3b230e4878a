// How the picture readers and writers word their failures: the entry or file first.
#pragma once

#include <string>
#include <string_view>

#include "skin/pixels/codecs/SkinPictures.h"

namespace skin {

[[noreturn]] inline void FailPicture(std::string_view name, std::string_view problem) {
    std::string message = "Cannot read picture \"";
    message.append(name).append("\": ").append(problem);
    throw EPictureError(message);
}

// Whether a picture of this size may be decoded: within the picture limit and within the
// pixels the caller still allows (what is left of a skin's pixel budget).
inline bool PictureSizeAllowed(long long width, long long height, std::uint64_t allowance) {
    return Bitmap32::SizeIsAllowed(width, height) && std::uint64_t(width) * std::uint64_t(height) <= allowance;
}

// The size check every reader makes before it allocates pixels from a header.
inline void CheckPictureSize(std::string_view name, long long width, long long height,
                             std::uint64_t allowance = kPicturePixelLimit.Value) {
    if (width <= 0 || height <= 0)
        FailPicture(name, "the header gives a size of " + std::to_string(width) + " x " + std::to_string(height));
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (!Bitmap32::SizeIsAllowed(width, height))
        FailPicture(name, "the picture of " + size + " is too large for " + LimitText(kPicturePixelLimit));
    if (!PictureSizeAllowed(width, height, allowance))
        FailPicture(name, "the picture of " + size + " is more than the " + std::to_string(allowance) +
                              " pixels left of " + LimitText(kSkinPixelBudget));
}

} // namespace skin
