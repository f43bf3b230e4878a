// Halo images, their placement, and the list of shown halos.
#include "skin/render/sGlow.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sMaskPaint.h"

namespace skin {

namespace {

TvlGlowCarrierFactory& CarrierFactory() {
    static TvlGlowCarrierFactory factory;
    return factory;
}

std::vector<std::unique_ptr<TvlGlowEffect>>& Effects() {
    static std::vector<std::unique_ptr<TvlGlowEffect>> effects;
    return effects;
}

// The halo mask's borders as the skin reports them (a side left 0 takes the whole cell).
BorderWidths ReportedBorders(const TsMaskData& mask) {
    return {MaskBorderWidth(mask, MaskSide::Left), MaskBorderWidth(mask, MaskSide::Top),
            MaskBorderWidth(mask, MaskSide::Right), MaskBorderWidth(mask, MaskSide::Bottom)};
}

bool& DestroyingFlag() {
    static bool destroying = false;
    return destroying;
}

// Frees an effect's window with the flag for the window hook raised.
void FreeEffect(std::unique_ptr<TvlGlowEffect>& effect, bool freeWindow) {
    if (!effect)
        return;
    DestroyingFlag() = true;
    if (!freeWindow && effect->GlowWindow)
        effect->GlowWindow->LeaveToOwner();
    effect.reset();
    DestroyingFlag() = false;
}

} // namespace

void SetGlowCarrierFactory(TvlGlowCarrierFactory factory) { CarrierFactory() = std::move(factory); }

// The formulas as they stand, in 64 bits: a control near the ends of the coordinate range,
// borders of 32767 or an inset of 2^30 overflow 32-bit sums. Every result is then brought into
// the 32-bit range; a size that is still huge is refused where the image is made.
TvlGlowPlacement PlaceGlow(const TRect& control, const TRect& visible, const BorderWidths& borders, int inset) {
    using I = std::int64_t;
    const I width = I(control.Right) - control.Left, height = I(control.Bottom) - control.Top;
    const I fullWidth = width + borders.Left + borders.Right - 2 * I(inset);
    const I fullHeight = height + borders.Top + borders.Bottom - 2 * I(inset);
    const I visibleWidth = I(visible.Right) - visible.Left, visibleHeight = I(visible.Bottom) - visible.Top;
    I cropLeft = 0, cropTop = 0, cropRight = 0, cropBottom = 0;
    if (visibleWidth != width || visibleHeight != height) {
        // A partly hidden control: the halo is cut at the hidden sides.
        cropLeft = visible.Left != 0 ? borders.Left + I(visible.Left) - inset : 0;
        cropTop = visible.Top != 0 ? borders.Top + I(visible.Top) - inset : 0;
        if (visible.Right != width)
            cropRight = cropLeft != 0 ? fullWidth - cropLeft - visibleWidth : width + borders.Right - visibleWidth - inset;
        if (visible.Bottom != height)
            cropBottom =
                cropTop != 0 ? fullHeight - cropTop - visibleHeight : height + borders.Bottom - visibleHeight - inset;
    }
    const auto to32 = [](I value) {
        return int(std::clamp<I>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    TvlGlowPlacement place;
    place.FullWidth = to32(fullWidth);
    place.FullHeight = to32(fullHeight);
    place.CropLeft = to32(cropLeft);
    place.CropTop = to32(cropTop);
    place.CropRight = to32(cropRight);
    place.CropBottom = to32(cropBottom);
    place.Width = to32(fullWidth - cropLeft - cropRight);
    place.Height = to32(fullHeight - cropTop - cropBottom);
    place.X = to32(control.Left + I(inset) + cropLeft - borders.Left);
    place.Y = to32(control.Top + I(inset) + cropTop - borders.Top);
    return place;
}

std::optional<TvlGlowImage> BuildGlowImage(const TsSkinModel& skin, std::string_view section, const TRect& control,
                                           const TRect& visible, int inset, std::string_view maskKey) {
    const int maskIndex = FindMask(skin, section, std::string(maskKey) + "0");
    if (!IsValidImgIndex(skin, maskIndex))
        return std::nullopt;
    // Nothing of the control shows: no halo either.
    if (RectIsEmpty(visible))
        return std::nullopt;
    const TsMaskData& mask = skin.ma[std::size_t(maskIndex)];
    TvlGlowImage glow;
    glow.Place = PlaceGlow(control, visible, ReportedBorders(mask), inset);
    const TvlGlowPlacement& place = glow.Place;
    if (place.Empty() || place.FullWidth <= 0 || place.FullHeight <= 0 ||
        !Bitmap32::SizeIsAllowed(place.FullWidth, place.FullHeight))
        return std::nullopt;
    Bitmap32 full(place.FullWidth, place.FullHeight);
    if (full.Empty())
        return std::nullopt;
    PaintSkinMask(full, RectOf(full), TsBackdrop{}, UseBackdrop::No, 0, mask, MaskPicture(skin, mask));
    if (place.Width == place.FullWidth && place.Height == place.FullHeight) {
        glow.Image = std::move(full);
    } else {
        if (!glow.Image.SetSize(place.Width, place.Height))
            return std::nullopt;
        CopyBlock(glow.Image, 0, 0, full, RectAt(place.CropLeft, place.CropTop, place.Width, place.Height));
    }
    return glow;
}

int ShowGlowEffect(const TRect& control, const TRect& visible, std::string_view section, const TsSkinModel& skin,
                   QObject* ownerWindow, int /*alpha*/, int inset, std::string_view maskKey) {
    if (!CarrierFactory() || ownerWindow == nullptr)
        return -1;
    std::optional<TvlGlowImage> glow = BuildGlowImage(skin, section, control, visible, inset, maskKey);
    if (!glow)
        return -1;
    auto effect = std::make_unique<TvlGlowEffect>();
    effect->Inset = inset;
    effect->GlowMaskIndex = FindMask(skin, section, std::string(maskKey) + "0");
    effect->Place = RectAt(glow->Place.X, glow->Place.Y, glow->Place.Width, glow->Place.Height);
    effect->GlowWindow = CarrierFactory()(ownerWindow, glow->Image, {glow->Place.X, glow->Place.Y});
    if (!effect->GlowWindow)
        return -1;
    Effects().push_back(std::move(effect));
    return int(Effects().size()) - 1;
}

void HideGlowEffect(int& handle) {
    auto& effects = Effects();
    if (handle < 0 || handle >= int(effects.size()))
        return;
    FreeEffect(effects[std::size_t(handle)], true);
    handle = -1;
}

void HideAllGlowEffects(bool freeWindows) {
    // The slots stay (empty): a handle still held by a control never names a later halo.
    for (auto& effect : Effects())
        FreeEffect(effect, freeWindows);
}

bool GlowEffectShown(int handle) { return GlowEffectAt(handle) != nullptr; }

const TvlGlowEffect* GlowEffectAt(int handle) {
    const auto& effects = Effects();
    return handle >= 0 && handle < int(effects.size()) ? effects[std::size_t(handle)].get() : nullptr;
}

int GlowEffectSlots() { return int(Effects().size()); }

bool DestroyingGlowWindow() { return DestroyingFlag(); }

} // namespace skin
