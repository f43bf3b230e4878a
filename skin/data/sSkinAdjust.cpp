// Hue and saturation shifts of a whole skin, the extended-border pictures, and the tracking of
// the hot window and the hot speed button.
#include "skin/data/sSkinAdjust.h"

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinKeys.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/PixelOps.h"

#include <QVariant>

#include <algorithm>
#include <functional>
#include <map>

namespace skin {
namespace {

// Title-button pictures that "BIKEEPHUE" 1 or more keeps; the close buttons come first.
using enum TitleButtonIndex;
// BIKEEPHUE 2 or more keeps only these close-button pictures out of the hue shift.
constexpr std::array<TitleButtonIndex, 3> kKeptCloseButtons = {tbBigClose, tbBigCloseAlone, tbSmallClose};
// Kept as well only when BIKEEPHUE is exactly 1.
constexpr std::array<TitleButtonIndex, 7> kKeptOtherButtons = {tbBigMax,   tbBigMin,   tbBigNorm, tbBigHelp,
                                                               tbSmallMax, tbSmallMin, tbSmallNorm};
// Extended-border pictures of skins older than this treat pure white as see-through.
constexpr double kFirstVersionWithoutWhiteKey = 7.6;

struct DefaultShadowPictures {
    Bitmap32 Active;
    Bitmap32 Inactive;
};

// One process-wide pair, written by SetDefaultShadowPictures and read by
// PrepareExtendedBorderPictures when the skin has no valid ExBorder mask.
DefaultShadowPictures& DefaultShadows() {
    static DefaultShadowPictures pictures;
    return pictures;
}

// System colours and "none" (-1) carry the sign bit and are never shifted.
template <class Shift>
void ShiftColour(TColor& colour, Shift shift) {
    // Only colours with a clear sign bit are shifted: 0x80000005 (a system colour) and -1
    // (0xFFFFFFFF) are left alone.
    if ((ColorBits(colour) & 0x80000000u) == 0)
        colour = shift(colour);
}

template <class Shift>
void ShiftSectionColours(TsGeneralData& data, Shift shift) {
    // Every state's fill, glow, font colours and both ends of each gradient segment are shifted.
    for (TsGenState& state : data.Props) {
        ShiftColour(state.Color, shift);
        ShiftColour(state.GlowColor, shift);
        for (TColor& colour : state.FontColor)
            ShiftColour(colour, shift);
        for (TsGradientSegment& segment : state.GradientArray) {
            ShiftColour(segment.Color1, shift);
            ShiftColour(segment.Color2, shift);
        }
    }
}

template <class Shift>
void ShiftSkinColours(TsSkinModel& model, Shift shift) {
    for (TsGeneralData& data : model.gd)
        ShiftSectionColours(data, shift);
    ShiftColour(model.SkinData.Shadow1Color, shift);
    // Entry i is shifted only when bit i of the mask is set.
    for (int i = 0; i < kPaletteSize; ++i)
        if (kShiftedPaletteEntries & (1u << i))
            ShiftColour(model.Palette[i], shift);
}

// The area is half-open and cut to both bitmaps; a negative left or top starts the copy at 0.
void CopyArea(const Bitmap32& from, Bitmap32& to, const TRect& area) {
    const int x0 = std::max(0, area.Left), y0 = std::max(0, area.Top);
    const int x1 = std::min({area.Right, from.Width(), to.Width()});
    const int y1 = std::min({area.Bottom, from.Height(), to.Height()});
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            to.At(x, y) = from.At(x, y);
}

// Copies a cell of a picture into a new bitmap; the cell is cut to the picture, so that numbers
// in a skin never make a bitmap larger than the picture they come from.
Bitmap32 CopyCell(const Bitmap32& picture, int left, int top, int width, int height) {
    // The size is cut to what lies right of and below the cell's start: a picture 100 wide with
    // left 90 and width 20 gives 10. A negative left reduces nothing here. Source pixels outside
    // the picture are skipped by the Contains check and stay as the new bitmap made them.
    width = std::min(width, picture.Width() - std::max(0, left));
    height = std::min(height, picture.Height() - std::max(0, top));
    Bitmap32 cell(std::max(0, width), std::max(0, height));
    for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x)
            if (picture.Contains(left + x, top + y))
                cell.At(x, y) = picture.At(left + x, top + y);
    return cell;
}

// The shifted copies of the masks' pictures. Pictures are shared (by the masks naming one file,
// and with a copy of the model), so the shift works on copies, one per picture.
class ShiftedPictures {
public:
    explicit ShiftedPictures(std::function<void(Bitmap32&)> shift) : shift_(std::move(shift)) {}
    // The copy is keyed by the source picture's address, so masks sharing one picture get one
    // shifted copy, shifted once. The shared original is never changed.
    std::shared_ptr<Bitmap32> Of(const std::shared_ptr<Bitmap32>& picture) {
        std::shared_ptr<Bitmap32>& copy = copies_[picture.get()];
        if (!copy) {
            copy = std::make_shared<Bitmap32>(*picture);
            shift_(*copy);
        }
        return copy;
    }

private:
    std::function<void(Bitmap32&)> shift_;
    std::map<const Bitmap32*, std::shared_ptr<Bitmap32>> copies_;
};

} // namespace

void ApplyHueShift(TsSkinModel& model, int degrees) {
    if (degrees == 0)
        return;
    const int keepHue = model.SkinData.BIKeepHue;
    std::vector<int> kept; // masks with own pictures that stay unshifted
    // Below 1, the whole master bitmap is shifted and nothing is kept. Otherwise an unshifted copy
    // is taken first, so kept buttons cut from the master can have their areas restored from it.
    if (keepHue < 1) {
        ShiftHueOfBitmap(model.MasterBitmap, degrees, kKeyPixel);
    } else {
        const Bitmap32 original = model.MasterBitmap;
        ShiftHueOfBitmap(model.MasterBitmap, degrees, kKeyPixel);
        std::vector<TitleButtonIndex> buttons(kKeptCloseButtons.begin(), kKeptCloseButtons.end());
        if (keepHue == 1)
            buttons.insert(buttons.end(), kKeptOtherButtons.begin(), kKeptOtherButtons.end());
        for (TitleButtonIndex button : buttons) {
            const std::string_view name = TitleButtonKey(button);
            const int index = FindMask(model, kGlobalInfo, name);
            // A button with its own picture joins the kept list, so its picture is not replaced
            // below. A button cut from the master gets its area copied back from the unshifted
            // original.
            if (index >= 0) {
                if (model.ma[index].Image)
                    kept.push_back(index);
                else
                    CopyArea(original, model.MasterBitmap, model.ma[index].Area);
            }
            // A button's glow mask is named after the button key, the glow key and "0". It is kept
            // only if it has its own picture; a glow cut from the master stays shifted.
            const int glow = FindMask(model, kGlobalInfo, std::string(name) + std::string(kGlowKey) + "0");
            if (glow >= 0 && model.ma[glow].Image)
                kept.push_back(glow);
        }
    }
    ShiftedPictures shifted([degrees](Bitmap32& picture) { ShiftHueOfBitmap(picture, degrees, kKeyPixel); });
    // Every mask with its own picture that is not on the kept list gets the shifted copy.
    for (int i = 0; i < int(model.ma.size()); ++i) {
        TsMaskData& mask = model.ma[i];
        if (mask.Image && std::find(kept.begin(), kept.end(), i) == kept.end())
            mask.Image = shifted.Of(mask.Image);
    }
    ShiftSkinColours(model, [degrees](TColor c) { return ShiftHueColor(degrees, c); });
}

void ApplySaturationShift(TsSkinModel& model, int percent) {
    if (percent == 0)
        return;
    // Unlike the hue shift, every mask picture and the whole master bitmap are shifted, with
    // nothing kept.
    ShiftSaturationOfBitmap(model.MasterBitmap, percent, kKeyPixel);
    ShiftedPictures shifted([percent](Bitmap32& picture) { ShiftSaturationOfBitmap(picture, percent, kKeyPixel); });
    for (TsMaskData& mask : model.ma)
        if (mask.Image)
            mask.Image = shifted.Of(mask.Image);
    ShiftSkinColours(model, [percent](TColor c) { return ShiftSaturationColor(c, percent); });
}

void TsSkinManager::ApplyAdjustments(TsSkinModel& model) const {
    ApplyHueShift(model, hueOffset_);
    // The hue offset is passed as stored, and the saturation through EffectiveSaturation, so 150
    // shifts by 49.
    ApplySaturationShift(model, EffectiveSaturation(saturation_));
}

std::array<int, 4> ExtendedMarginsOf(const TsSkinModel& model, const TsMaskData& exBorder) {
    const TsSkinData& data = model.SkinData;
    // With BORDERMODE 0, each margin is the mask's border less FORMOFFSET: border 12 with offset 3
    // gives 9, and border 2 gives -1, held to 0.
    std::array<int, 4> margins{data.FormOffset, data.FormOffset, data.FormOffset, data.FormOffset};
    if (data.BorderMode == 0)
        margins = {exBorder.BorderLeft - data.FormOffset, exBorder.BorderTop - data.FormOffset,
                   exBorder.BorderRight - data.FormOffset, exBorder.BorderBottom - data.FormOffset};
    for (int& margin : margins)
        margin = std::clamp(margin, 0, kMaxExtendedMargin);
    return margins;
}

void TsSkinManager::SetDefaultShadowPictures(Bitmap32 active, Bitmap32 inactive) {
    DefaultShadows() = {std::move(active), std::move(inactive)};
}

void TsSkinManager::PrepareExtendedBorderPictures() {
    // Without an active skin or extended borders, only the margins are zeroed.
    if (!active_ || !ExtendedBordersInEffect()) {
        extMargins_ = {0, 0, 0, 0};
        return;
    }
    // Both pictures are emptied before a source is chosen, so no path leaves a previous skin's
    // pictures.
    extActive_ = Bitmap32{};
    extInactive_ = Bitmap32{};
    const int exBorder = commonIndexes_.ExBorder;
    if (!IsValidImgIndex(exBorder)) {
        const DefaultShadowPictures& shadows = DefaultShadows();
        // The defaults are used only when both are present.
        if (shadows.Active.Empty() || shadows.Inactive.Empty()) {
            // Nothing to draw around the window: no margin, no shadow.
            extMargins_ = {0, 0, 0, 0};
            return;
        }
        extActive_ = shadows.Active;
        extInactive_ = shadows.Inactive;
        extMargins_ = {kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin};
    } else {
        const TsMaskData& mask = model_.ma[exBorder];
        extMargins_ = ExtendedMarginsOf(model_, mask);
        // A mask without its own picture is cut from the master bitmap.
        const Bitmap32& picture = mask.Image ? *mask.Image : model_.MasterBitmap;
        // The first cell is the inactive window's look, the second the active one's; a picture of
        // one cell serves both.
        const int cw = CellWidth(mask), ch = CellHeight(mask);
        extInactive_ = CopyCell(picture, mask.Area.Left, mask.Area.Top, cw, ch);
        extActive_ =
            mask.CellCount <= 1 ? extInactive_ : CopyCell(picture, mask.Area.Left + cw, mask.Area.Top, cw, ch);
    }
    // In old skins, pixels that are exactly 0x00FFFFFF become 0.
    if (model_.SkinData.Version < kFirstVersionWithoutWhiteKey) {
        constexpr Pixel kOldTransparentWhite = 0x00FFFFFF;
        for (Bitmap32* picture : {&extActive_, &extInactive_})
            for (int y = 0; y < picture->Height(); ++y)
                for (Pixel& pixel : picture->Row(y))
                    if (pixel == kOldTransparentWhite)
                        pixel = 0;
    }
}

void TsSkinManager::SetHotWindow(QObject* window) {
    if (window == hotWindow_)
        return;
    // A hot speed button is cleared first. If it stays hot because the pointer is still on it, the
    // hot window does not change either.
    if (hotWindow_ && hotSpeedButton_) {
        SetHotSpeedButton(nullptr);
        if (hotSpeedButton_)
            return;
    }
    // The previous window is held by a QPointer, so a destroyed window is not sent SKC_MOUSE_LEFT.
    // The manager's own address travels as lParam with both commands.
    QPointer<QObject> previous = hotWindow_;
    hotWindow_ = window;
    const auto lParam = reinterpret_cast<std::intptr_t>(this);
    if (previous)
        framework::SendSkinCommand(previous, SKC_MOUSE_LEFT, 0, lParam);
    if (window)
        framework::SendSkinCommand(window, SKC_MOUSE_ENTERED, 0, lParam);
}

void TsSkinManager::SetHotSpeedButton(QObject* button) {
    if (button == hotSpeedButton_)
        return;
    // Clearing is refused while the pointer is still on the current button, so a held press keeps
    // its button hot.
    if (button == nullptr && hotSpeedButton_ && ButtonHasPointer(hotSpeedButton_))
        return;
    QPointer<QObject> previous = hotSpeedButton_;
    hotSpeedButton_ = button;
    // Making a button hot clears the hot window without sending it SKC_MOUSE_LEFT. Only the
    // previous button is told it was left; the new button is sent nothing here.
    if (button)
        hotWindow_ = nullptr;
    if (previous)
        framework::SendSkinCommand(previous, SKC_MOUSE_LEFT, 0, reinterpret_cast<std::intptr_t>(this));
}

} // namespace skin
