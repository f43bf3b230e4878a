// Section pictures, corner refreshes and borders of a control's skin record.
#include "skin/render/sRecordPaint.h"

#include <algorithm>

#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/PixelOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sBackgrounds.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sGlyphPaint.h"
#include "skin/render/sMaskPaint.h"
#include "skin/render/sParentBackground.h"

namespace skin {

namespace {

// Keeps the paint inside the bitmap: right and bottom are exclusive, so on a 100x50 bitmap {0, 0,
// 100, 50} passes, while a Right of 101 fails and the painters then draw nothing.
bool LiesInside(const TRect& rect, const Bitmap32& bitmap) {
    return rect.Left >= 0 && rect.Top >= 0 && rect.Right <= bitmap.Width() && rect.Bottom <= bitmap.Height();
}

// Clamps a state into the section's states: with 3 states, 5 becomes 2 and -1 becomes 0; a section
// with no states still yields 0 because the outer max wins.
int LimitedState(const TsGeneralData& section, int state) { return std::max(0, std::min(state, section.States - 1)); }

// One corner image, its key pixels showing the picture under it.
void PaintCornerImage(const TsSkinModel& model, int maskIndex, bool right, bool bottom, Bitmap32& bitmap,
                      const TRect& rect, int state) {
    // An index outside the model's masks means the section has no image for this corner.
    if (!IsValidImgIndex(model, maskIndex))
        return;
    const TsMaskData& mask = model.ma[std::size_t(maskIndex)];
    // Right and bottom corner images end flush with rect's edges: with rect.Right 120 and a cell 8
    // wide, the image starts at x 112.
    const TPoint at{right ? rect.Right - CellWidth(mask) : rect.Left,
                    bottom ? rect.Bottom - CellHeight(mask) : rect.Top};
    // The backdrop is the bitmap being painted, so the image's key pixels show the section
    // background already painted under them rather than the parent.
    TsBackdrop itself;
    itself.Bitmap = &bitmap;
    itself.HasBitmap = true;
    PaintSkinGlyph(bitmap, at, state, itself, mask, GlyphMode::Normal, MaskPicture(model, mask));
}

// The record's section for a state (already limited to its states): its textures, the custom
// colour of a record with CustomColor, over the backdrop with rect's top-left at point.
TsSectionPaint SectionPaintOf(const TsCommonData& record, const TsBackdrop& backdrop, int state, TPoint point) {
    // Copies what the section painter needs from the record; without CustomColor the colour is
    // kTransparentKey, which is the value used here for no custom colour.
    TsSectionPaint paint;
    paint.SectionIndex = record.SectionIndex;
    paint.SectionName = record.SkinSection();
    paint.TextureIndex = record.TextureIndex;
    paint.HotTextureIndex = record.HotTextureIndex;
    paint.CustomColor = record.CustomColor() ? ResolveSkinColor(ControlAccess().Color(record.Host())) : kTransparentKey;
    paint.State = state;
    paint.Backdrop = backdrop;
    paint.BackdropPoint = point;
    return paint;
}

} // namespace

void PaintSectionBackground(const TsCommonData& record, const TsBackdrop& backdrop, int state, Bitmap32& bitmap,
                            TPoint point, const TRect& rect) {
    // Same guards as PaintSection, so both paint nothing on an empty bitmap, an unknown section or
    // a rect outside the bitmap.
    const TsSkinModel* model = record.Model();
    const TsGeneralData* section = record.Section();
    if (bitmap.Empty() || model == nullptr || section == nullptr || !LiesInside(rect, bitmap))
        return;
    PaintSectionBackground(*model, bitmap, rect, SectionPaintOf(record, backdrop, LimitedState(*section, state), point));
}

void PaintSection(const TsCommonData& record, const TsBackdrop& backdrop, int state, UseBackdrop use,
                  Bitmap32& bitmap, TPoint point, const TRect& rect) {
    const TsSkinModel* model = record.Model();
    const TsGeneralData* section = record.Section();
    if (bitmap.Empty() || model == nullptr || section == nullptr || !LiesInside(rect, bitmap))
        return;
    // One clamped state serves the background, the corner images and the border mask, so all three
    // show the same look.
    const int s = LimitedState(*section, state);
    PaintSectionBackground(*model, bitmap, rect, SectionPaintOf(record, backdrop, s, point));
    // Corners go after the background so their key pixels pick it up, and before the border mask
    // so the mask is drawn over them.
    PaintCornerImage(*model, section->ImgTopLeft, false, false, bitmap, rect, s);
    PaintCornerImage(*model, section->ImgTopRight, true, false, bitmap, rect, s);
    PaintCornerImage(*model, section->ImgBottomLeft, false, true, bitmap, rect, s);
    PaintCornerImage(*model, section->ImgBottomRight, true, true, bitmap, rect, s);
    const TsMaskData* border = record.BorderMask();
    // A mask flagged kFillHiddenInNormal is left out in state 0 only; every higher state still
    // draws it.
    if (border && !(s == 0 && (border->FillFlags & kFillHiddenInNormal))) {
        // The mask reads the backdrop at its destination coordinates: rect's top-left must land
        // where the background found it.
        TsBackdrop moved = backdrop;
        // Widened to 64 bits before the subtraction; with point (10, 5) and rect's top-left at (3,
        // 2), the offsets grow by 7 and 3.
        moved.OffsetX = EdgePlus(moved.OffsetX, std::int64_t{point.X} - rect.Left);
        moved.OffsetY = EdgePlus(moved.OffsetY, std::int64_t{point.Y} - rect.Top);
        PaintSkinMask(bitmap, rect, moved, use, s, *border, MaskPicture(*model, *border));
    } else if (section->Props[std::size_t(std::min(s, 1))].Transparency != 0) {
        return;
    }
    // The shifts cover the whole bitmap, not just rect, and skip key pixels.
    if (record.HUEOffset() != 0)
        ShiftHueOfBitmap(bitmap, record.HUEOffset(), kKeyPixel);
    if (record.Saturation() != 0)
        ShiftSaturationOfBitmap(bitmap, record.Saturation(), kKeyPixel);
}

void RefreshCorners(TsCommonData& record, int state, int corners) {
    const TsSkinModel* model = record.Model();
    const TsMaskData* border = record.BorderMask();
    // A provider record has no host here, so nothing is refreshed for it.
    QObject* host = record.IsProvider() ? nullptr : record.Host();
    if (model == nullptr || border == nullptr || !record.CacheBitmap || record.CacheBitmap->Empty() || !host)
        return;
    TsControlAccess& access = ControlAccess();
    TsBackgroundInfo info;
    // Asked without paint-now, so an unskinned parent answers with its colour instead of painting
    // into info.DC.
    ParentBackground(info, access.Parent(host), false);
    if (info.Kind == TsBgKind::Bitmap) {
        // The offsets locate the parent's area in the image; adding the host's bounds maps cache
        // coordinates into it. A host at (20, 30) with zero offsets makes cache pixel (0, 0) read
        // image pixel (20, 30).
        const TRect bounds = access.Bounds(host);
        info.OffsetX += bounds.Left;
        info.OffsetY += bounds.Top;
    }
    const Bitmap32& picture = MaskPicture(*model, *border);
    TsMaskData mask = *border;
    if (border->Image && border->CellCount == 0) {
        // A picture of its own without a cell count holds three cells with their mask pictures.
        mask.CellCount = 3;
        mask.MaskLayout = 1;
        mask.Area = RectOf(picture);
    }
    // With no mask picture, the corners need an image answer or a real colour; a transparent
    // colour leaves nothing to copy.
    const bool maskPicture = HasMaskPicture(mask);
    if (!maskPicture && info.Kind != TsBgKind::Bitmap && ResolveSkinColor(info.Color) == kTransparentKey)
        return;
    const BorderWidths b = MaskBorders(mask);
    // The cell of this state in the border picture; its corners give the shape of the cache's
    // corners.
    const TRect cell = CellRect(mask, state);
    Bitmap32& cache = *record.CacheBitmap;
    const int w = cache.Width();
    const int h = cache.Height();
    const int cellWidth = WidthOf(cell);
    // Widths come from the cell rect, heights from the mask's cell height.
    const int cellHeight = CellHeight(mask);
    struct Corner {
        int Flag;
        TRect Source; // in the picture
        TPoint Target; // in the cache
    };
    // Each corner's source is a border-sized block in the cell's corner, and its target is the
    // same-sized block in the cache's corner. A 100x40 cache with right and bottom widths 4 and 3
    // puts the bottom-right block at (96, 37).
    const Corner all[] = {
        {kCornerTopLeft, RectAt(cell.Left, cell.Top, b.Left, b.Top), {0, 0}},
        {kCornerBottomLeft, RectAt(cell.Left, cell.Top + cellHeight - b.Bottom, b.Left, b.Bottom), {0, h - b.Bottom}},
        {kCornerBottomRight,
         RectAt(cell.Left + cellWidth - b.Right, cell.Top + cellHeight - b.Bottom, b.Right, b.Bottom),
         {w - b.Right, h - b.Bottom}},
        {kCornerTopRight, RectAt(cell.Left + cellWidth - b.Right, cell.Top, b.Right, b.Top), {w - b.Right, 0}},
    };
    // Worked out once and used only for a colour answer.
    const Pixel colourPixel = PixelOfColor(ResolveSkinColor(info.Color));
    for (const Corner& corner : all) {
        if (!(corners & corner.Flag))
            continue;
        // Clipped to both bitmaps, so a corner larger than the cache or the picture copies only
        // the overlapping part.
        const BlitArea area = ClipBlit({corner.Target.X, corner.Target.Y, corner.Source.Left, corner.Source.Top,
                                        WidthOf(corner.Source), HeightOf(corner.Source)},
                                       cache, picture);
        for (int row = 0; row < area.Height; ++row) {
            const Pixel* source = picture.Row(area.SrcY + row).data() + area.SrcX;
            Pixel* target = cache.Row(area.DstY + row).data() + area.DstX;
            const int y = area.DstY + row;
            for (int col = 0; col < area.Width; ++col) {
                // Only the picture's key pixels mark where the parent shows through; all other
                // pixels keep the border already in the cache.
                if (source[col] != kKeyPixel)
                    continue;
                Pixel& pixel = target[col];
                if (info.Kind == TsBgKind::Bitmap) {
                    const int px = area.DstX + col + info.OffsetX;
                    const int py = y + info.OffsetY;
                    // Parent pixels outside the parent's image are left as they were.
                    if (info.Bitmap == nullptr || !info.Bitmap->Contains(px, py))
                        continue;
                    // With a mask picture only the colour bytes change and the cache's alpha
                    // stays; otherwise the pixel gets the parent's colour with a zero alpha byte.
                    const Pixel parent = info.Bitmap->At(px, py) & 0x00FFFFFFu;
                    pixel = maskPicture ? (pixel & 0xFF000000u) | parent : parent;
                } else {
                    // A colour answer replaces the whole pixel, alpha included.
                    pixel = colourPixel;
                }
            }
        }
    }
}

void PaintControlBorder(Bitmap32* target, const TRect& rect, int borderWidth, TRect& clientRect, int state,
                        TsCommonData& record) {
    const TsGeneralData* section = record.Section();
    const TsSkinModel* model = record.Model();
    // Starts as the whole rect, so a missing section or model still hands back a usable client
    // rect.
    clientRect = rect;
    if (section == nullptr || model == nullptr)
        return;
    const int s = LimitedState(*section, state);
    record.EnsureCacheBitmap();
    Bitmap32& cache = *record.CacheBitmap;
    const TColor background = ResolveSkinColor(BackgroundColor(record, s));
    // Taken before any painting; it points into the parent's cache and is used only within this
    // call.
    const TsParentBackdrop parent = ParentBackdrop(record);
    const TsMaskData* border = record.BorderMask();
    // With no border mask there is a plain frame of borderWidth in the state's background colour,
    // and the client rect is inset by the same width.
    if (border == nullptr) {
        FillFrame(cache, rect, {borderWidth, borderWidth, borderWidth, borderWidth}, background);
        clientRect = {rect.Left + borderWidth, rect.Top + borderWidth, rect.Right - borderWidth,
                      rect.Bottom - borderWidth};
        return;
    }
    const BorderWidths b = MaskBorders(*border);
    // Layout 1 masks paint over an undercoat. The frame, as wide as the widest border on every
    // side, first gets the parent's pixels when an image is usable, or else the background colour.
    if (border->MaskLayout == 1) {
        if (parent.Backdrop.UsableBitmap())
            CopyFrame(cache, rect, std::max({b.Left, b.Top, b.Right, b.Bottom}), *parent.Backdrop.Bitmap,
                      parent.Backdrop.OffsetX + rect.Left, parent.Backdrop.OffsetY + rect.Top);
        else
            FillFrame(cache, rect, {b.Left, b.Top, b.Right, b.Bottom}, background);
    }
    // The mask's see-through pixels read the parent backdrop directly.
    PaintSkinMask(cache, rect, parent.Backdrop, UseBackdrop::Yes, s, *border, MaskPicture(*model, *border));
    clientRect = {rect.Left + b.Left, rect.Top + b.Top, rect.Right - b.Right, rect.Bottom - b.Bottom};
    // Without an extra width, the client rect stays inside the mask's borders.
    if (borderWidth <= 0)
        return;
    // Fills from the mask's client edge out to borderWidth on each side, and a side already wider
    // than borderWidth gets 0; for example, borderWidth 5 and a left width of 2 give a 3-pixel
    // strip.
    const auto ring = [](int width) { return std::max(0, width); };
    FillFrame(cache, clientRect,
              {ring(borderWidth - b.Left), ring(borderWidth - b.Top), ring(borderWidth - b.Right),
               ring(borderWidth - b.Bottom)},
              background);
    // From here the client rect follows borderWidth alone, even where a mask side is wider.
    clientRect = {rect.Left + borderWidth, rect.Top + borderWidth, rect.Right - borderWidth, rect.Bottom - borderWidth};
    if (target != nullptr && target != &cache) {
        // Top, bottom, left and right strips at the same coordinates in target; each corner square
        // lies in two strips.
        const TRect strips[] = {{rect.Left, rect.Top, rect.Right, rect.Top + borderWidth},
                                {rect.Left, rect.Bottom - borderWidth, rect.Right, rect.Bottom},
                                {rect.Left, rect.Top, rect.Left + borderWidth, rect.Bottom},
                                {rect.Right - borderWidth, rect.Top, rect.Right, rect.Bottom}};
        for (const TRect& strip : strips)
            CopyBlock(*target, strip.Left, strip.Top, cache, strip);
    }
}

} // namespace skin
