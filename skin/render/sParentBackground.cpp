// The background protocol between parents and children, cache copies onto windows, windowless
// children and broadcasts.
#include "skin/render/sParentBackground.h"

#include <QPainter>

#include <algorithm>
#include <vector>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/data/sMaskGeometry.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sImageView.h"
#include "skin/render/sRecordPaint.h"
#include "skin/data/sSkinCommands.h"

namespace skin {

namespace {

// Transparency is a percentage: 0 means the look's own colour, 100 means the parent shows through
// entirely and answers for the record.
constexpr int kWholeTransparency = 100;
// Turns a transparency percentage into LerpColor's fraction: a transparency of 40 gives 0.4.
constexpr double kPerPercent = 0.01;
constexpr std::uint8_t kOpaque = 255;

// SendSkinCommand carries only integers, so the answer structure travels as its address and the
// receiver writes its answer into it.
std::intptr_t AsLParam(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

// With no skin model the main palette colour falls back to clBtnFace.
TColor MainPaletteColour(const TsCommonData& record) {
    const TsSkinModel* model = record.Model();
    return model ? model->Palette[PaletteEntry::pcMainColor] : clBtnFace;
}

// The host's own colour; a provider's is its form's.
TColor HostColour(const TsCommonData& record) {
    return record.Host() ? ControlAccess().Color(record.Host()) : clBtnFace;
}

// The host's top-left corner from its bounds, used to shift offsets from the host's frame into its
// parent's frame.
TPoint HostPosition(const TsCommonData& record) {
    const TRect bounds = ControlAccess().Bounds(record.Host());
    return {bounds.Left, bounds.Top};
}

// The colour of the record's parent as BackgroundColor sees it.
TColor ParentColour(const TsCommonData& record) {
    QObject* parent = record.HostParent();
    return parent ? AnsweredColor(parent) : clBtnFace;
}

TRect MovedRect(const TRect& rect, int dx, int dy) {
    return {rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
}

// A colour answer paints only when the caller asked to paint now and gave a device; otherwise the
// colour is just carried back in info.
void FillColourNow(TsBackgroundInfo& info) {
    if (info.PaintNow && info.DC)
        FillSolid(*info.DC, info.DrawRect, ResolveSkinColor(info.Color), kOpaque);
}

// False for a missing or empty cache; otherwise the cache must match the host's bounds exactly in
// both width and height.
bool CacheFitsHost(const TsCommonData& record) {
    if (!record.CacheBitmap || record.CacheBitmap->Empty())
        return false;
    const TRect bounds = ControlAccess().Bounds(record.Host());
    return record.CacheBitmap->Width() == WidthOf(bounds) && record.CacheBitmap->Height() == HeightOf(bounds);
}

// A fully transparent record lets its own parent answer, as seen from the record's origin.
void PassToParent(TsCommonData& record, TsBackgroundInfo& info) {
    // With no parent, the record answers with its skin's main colour instead of passing the
    // question on.
    QObject* parent = record.HostParent();
    if (parent == nullptr) {
        info.Kind = TsBgKind::Colour;
        info.Color = MainPaletteColour(record);
        FillColourNow(info);
        return;
    }
    const TPoint position = HostPosition(record);
    // Painting now, the parent paints the asked area from its own origin.
    if (info.PaintNow) {
        info.OffsetX += position.X;
        info.OffsetY += position.Y;
    }
    ParentBackground(info, parent, info.PaintNow);
    if (!info.PaintNow && (info.Kind == TsBgKind::Colour || info.Kind == TsBgKind::Bitmap)) {
        info.OffsetX += position.X;
        info.OffsetY += position.Y;
    }
}

// A negative image index means that corner has no image.
bool HasCornerImages(const TsGeneralData& section) {
    return section.ImgTopLeft >= 0 || section.ImgTopRight >= 0 || section.ImgBottomLeft >= 0 ||
           section.ImgBottomRight >= 0;
}

// The parts of the margins strips of an answer's bitmap that lie inside area.
void CopyMarginStrips(Bitmap32& dst, const TRect& area, const TsBackgroundInfo& info, int width, int height) {
    // With no bitmap in the answer, only the solid fill done by the caller remains.
    if (info.Bitmap == nullptr)
        return;
    const TRect& m = info.Margins;
    // The left, top, right and bottom margin strips of a width x height area. Where strips overlap
    // at the corners, those pixels are simply copied twice.
    const TRect strips[] = {{0, 0, m.Left, height}, {0, 0, width, m.Top}, {width - m.Right, 0, width, height},
                            {0, height - m.Bottom, width, height}};
    for (const TRect& strip : strips) {
        const TRect part = IntersectRects(strip, area);
        if (!RectIsEmpty(part))
            CopyBlock(dst, part.Left, part.Top, *info.Bitmap, MovedRect(part, info.OffsetX, info.OffsetY));
    }
}

// A single static flag is set for the guard's lifetime. A nested PaintWindowlessChildren call, for
// example from a child rendering itself, sees it set and returns at once.
struct PaintingGuard {
    static bool& Running() {
        static bool running = false;
        return running;
    }
    PaintingGuard() { Running() = true; }
    ~PaintingGuard() { Running() = false; }
};

// A function-local static, replaced whole by SetBroadcastFilter.
TsBroadcastFilter& BroadcastFilter() {
    static TsBroadcastFilter filter;
    return filter;
}

// Converts edge coordinates to Qt's x, y, width, height form.
QRegion RegionOf(const TRect& rect) { return QRegion(rect.Left, rect.Top, WidthOf(rect), HeightOf(rect)); }

// The painter's clip is saved and restored around the copy. The source keeps srcRect's top-left
// but takes clipRect's size, and is drawn at clipRect's top-left. Example: srcRect.Left 5 with a
// clip 20 wide copies columns 5 to 25.
void CopyCacheClipped(TsCommonData& record, const TRect& srcRect, QPainter& dc, const TRect& clipRect,
                      const QRegion& region) {
    dc.save();
    dc.setClipRegion(region);
    const TRect source{srcRect.Left, srcRect.Top, srcRect.Left + WidthOf(clipRect), srcRect.Top + HeightOf(clipRect)};
    DrawOpaque(dc, {clipRect.Left, clipRect.Top}, *record.CacheBitmap, source);
    dc.restore();
}

} // namespace

// A nonzero reply to SKC_GET_CONTROL_COLOR is taken as the colour; a zero reply falls back to the
// control's own colour, resolved through the skin.
TColor AnsweredColor(QObject* control) {
    const std::intptr_t answer = framework::SendSkinCommand(control, SKC_GET_CONTROL_COLOR);
    return answer != 0 ? TColor(answer) : ResolveSkinColor(ControlAccess().Color(control));
}

// The bitmap pointer is cleared first, so every colour-only answer below carries no stale bitmap,
// except the border case that sets it again.
void FillBackgroundInfo(TsCommonData& record, TsBackgroundInfo& info, int state) {
    info.Bitmap = nullptr;
    const TsGeneralData* section = record.Section();
    if (!record.IsSkinned() || record.CustomColor() || section == nullptr) {
        info.Kind = TsBgKind::Colour;
        info.Color = HostColour(record);
        FillColourNow(info);
        return;
    }
    // The state is clamped to 0 .. States - 1, and only two looks exist. Example: state 3 with
    // States 2 gives s = 1, which reads Props[1].
    const int s = std::max(0, std::min(state, section->States - 1));
    const TsGenState& look = section->Props[std::size_t(std::min(s, 1))];
    const int t = look.Transparency;
    // A flat colour answer: no transparency, gradient, image or corner images.
    if (t == 0 && look.GradientPercent <= 0 && look.ImagePercent < 1 && !HasCornerImages(*section)) {
        info.Kind = TsBgKind::Colour;
        info.Color = BackgroundColor(record, state);
        // When the border mask is drawn in the normal state, the colour answer also lends the
        // cache with the border widths as margins. Children then copy those strips through
        // CopyMarginStrips.
        if (const TsMaskData* border = record.BorderMask(); border && !(border->FillFlags & kFillHiddenInNormal)) {
            const BorderWidths b = MaskBorders(*border);
            info.Bitmap = record.CacheBitmap.get();
            info.OffsetX = 0;
            info.OffsetY = 0;
            info.Margins = {b.Left, b.Top, b.Right, b.Bottom};
        }
        FillColourNow(info);
        return;
    }
    // An opaque look answers with its cache, but only once the cache matches the host's size;
    // until then the answer is NotReady.
    if (t == 0) {
        info.Color = MainPaletteColour(record);
        if (!CacheFitsHost(record)) {
            info.Kind = TsBgKind::NotReady;
            return;
        }
    } else if (t == kWholeTransparency) {
        // Fully transparent with a flat-colour flag, or with no cache: the parent answers instead.
        if ((record.ParentBgFlags & pbFlatColour) || !record.CacheBitmap) {
            PassToParent(record, info);
            return;
        }
        // A stale background is reported to a non-provider host before the cache is lent out.
        if (record.BackgroundStale && !record.IsProvider() && record.Host())
            framework::SendSkinCommand(record.Host(), SKC_CLEAR_BG_CHANGED);
    } else {
        // Partly transparent with no cache at all answers with the transparent key colour. An
        // existing but empty cache sets UpdateLock and answers NotReady.
        if (!record.CacheBitmap) {
            info.Kind = TsBgKind::Colour;
            info.Color = kTransparentKey;
            return;
        }
        if (record.CacheBitmap->Empty()) {
            record.UpdateLock = true;
            info.Kind = TsBgKind::NotReady;
            return;
        }
    }
    AnswerWithBitmap(info, record.CacheBitmap.get(), {0, 0});
}

// Painting now copies DrawRect from the bitmap, shifted by the offsets plus origin, straight into
// the device, and leaves Bitmap and the offsets untouched. Otherwise the bitmap and origin are
// recorded, overwriting earlier offsets. Margins are cleared in both cases.
void AnswerWithBitmap(TsBackgroundInfo& info, const Bitmap32* bitmap, TPoint origin) {
    info.Kind = TsBgKind::Bitmap;
    info.Margins = {};
    if (info.PaintNow) {
        if (info.DC && bitmap)
            CopyBlock(*info.DC, info.DrawRect.Left, info.DrawRect.Top, *bitmap,
                      MovedRect(info.DrawRect, info.OffsetX + origin.X, info.OffsetY + origin.Y));
        return;
    }
    info.Bitmap = bitmap;
    info.OffsetX = origin.X;
    info.OffsetY = origin.Y;
}

TsBackdrop BitmapBackdrop(const Bitmap32* bitmap, TPoint offset) {
    TsBackdrop backdrop;
    backdrop.Bitmap = bitmap;
    backdrop.HasBitmap = bitmap != nullptr;
    backdrop.OffsetX = offset.X;
    backdrop.OffsetY = offset.Y;
    return backdrop;
}

// Look 1 applies only when state > 0 and the section has more than one state. Transparency 25
// gives LerpColor(parent, own, 0.25). A custom colour, or a value outside 0..100, falls through to
// the host's colour.
TColor BackgroundColor(const TsCommonData& record, int state) {
    const TsGeneralData* section = record.Section();
    if (record.IsSkinned() && section != nullptr) {
        const int look = state > 0 && section->States > 1 ? 1 : 0;
        const TsGenState& values = section->Props[std::size_t(look)];
        const int t = values.Transparency;
        if (t == kWholeTransparency)
            return ParentColour(record);
        if (t > 0 && t < kWholeTransparency)
            return LerpColor(ParentColour(record), values.Color, t * kPerPercent);
        if (t == 0 && !record.CustomColor())
            return values.Color;
    }
    return HostColour(record);
}

// A provider's host is treated as null, so the control-access calls get null. Only the Normal look
// is read. Transparency between 1 and 99 blends the parent's answered colour with the look colour;
// a missing parent gives the host's own colour.
TColor ControlColorAnswer(const TsCommonData& record) {
    TsControlAccess& access = ControlAccess();
    QObject* host = record.IsProvider() ? nullptr : record.Host();
    const TsGeneralData* section = record.Section();
    if (!record.IsSkinned() || section == nullptr)
        return ResolveSkinColor(access.Color(host));
    const int t = section->Props[TsLook::Normal].Transparency;
    if (t <= 0)
        return section->Props[TsLook::Normal].Color;
    QObject* parent = access.Parent(host);
    if (parent == nullptr)
        return ResolveSkinColor(access.Color(host));
    const TColor parentColour = AnsweredColor(parent);
    if (t >= kWholeTransparency)
        return parentColour;
    return LerpColor(parentColour, section->Props[TsLook::Normal].Color, t * kPerPercent);
}

// The answer fields are reset before the command, so Kind stays None only when the parent gave no
// answer. The null-parent check comes after the send.
void ParentBackground(TsBackgroundInfo& info, QObject* parent, bool paintNow) {
    info.Bitmap = nullptr;
    info.Kind = TsBgKind::None;
    info.Margins = {};
    info.PaintNow = paintNow;
    framework::SendSkinCommand(parent, SKC_GET_BACKGROUND, 0, AsLParam(&info));
    if (info.Kind != TsBgKind::None || parent == nullptr)
        return;
    TsControlAccess& access = ControlAccess();
    if (paintNow) {
        // The parent paints itself into the child's image, shifted so that the child's origin
        // in the parent lands on the image's origin.
        if (info.DC && access.IsControl(parent)) {
            // An unanswering parent is rendered into the device, limited to the part of DrawRect
            // inside the device.
            const TRect area = IntersectRects(info.DrawRect, RectOf(*info.DC));
            access.Render(parent, *info.DC, {-info.OffsetX, -info.OffsetY}, area);
        }
        return;
    }
    // When not painting, the answer is a colour: a control parent's answered colour, or else the
    // default skin model's main colour.
    info.Kind = TsBgKind::Colour;
    if (access.IsControl(parent)) {
        info.Color = AnsweredColor(parent);
    } else {
        const TsSkinModel* model = DefaultSkinModel();
        info.Color = model ? model->Palette[PaletteEntry::pcMainColor] : clBtnFace;
    }
}

// Unskinned records, providers and parentless hosts get a colour-only backdrop. A NotReady parent
// gives the transparent key as the fill colour.
TsParentBackdrop ParentBackdrop(const TsCommonData& record) {
    TsParentBackdrop result;
    QObject* host = record.IsProvider() ? nullptr : record.Host();
    QObject* parent = host ? ControlAccess().Parent(host) : nullptr;
    if (!record.IsSkinned() || host == nullptr || parent == nullptr) {
        result.Backdrop.FillColor = BackgroundColor(record, 0);
        return result;
    }
    ParentBackground(result.Info, parent, false);
    if (result.Info.Kind == TsBgKind::NotReady) {
        result.Backdrop.FillColor = kTransparentKey;
        return result;
    }
    const TRect bounds = ControlAccess().Bounds(host);
    // The parent's offsets are moved by the host's position, so backdrop lookups at child
    // coordinates land on the parent's pixels.
    result.Info.OffsetX += bounds.Left;
    result.Info.OffsetY += bounds.Top;
    result.Backdrop = BackdropOf(result.Info);
    return result;
}

void CopyCacheToDC(QObject* host, TsCommonData& record, const TRect& srcRect, bool refreshCorners, QPainter& dc,
                   const TRect& clipRect) {
    if (!record.CacheBitmap || host == nullptr)
        return;
    if (refreshCorners)
        RefreshCorners(record, 0, kAllCorners);
    TsControlAccess& access = ControlAccess();
    // The cache is copied everywhere in clipRect except over visible controls that meet the clip
    // and are opaque or windowless; those paint their own pixels.
    QRegion region = RegionOf(clipRect);
    for (QObject* child : access.Children(host)) {
        if (!access.IsControl(child) || !access.IsVisible(child))
            continue;
        const TRect bounds = access.Bounds(child);
        if (RectIsEmpty(IntersectRects(bounds, clipRect)))
            continue;
        if (access.IsOpaque(child) || access.IsWindowless(child))
            region -= RegionOf(bounds);
    }
    CopyCacheClipped(record, srcRect, dc, clipRect, region);
}

void CopyCacheToDCOfWindow(QObject* hostWindow, TsCommonData& record, const TRect& srcRect, bool refreshCorners,
                           QPainter& dc, const TRect& clipRect) {
    if (!record.CacheBitmap || hostWindow == nullptr)
        return;
    if (refreshCorners)
        RefreshCorners(record, 0, kAllCorners);
    TsControlAccess& access = ControlAccess();
    // The skin's group-box frame widths; without a group-box mask only the caption band.
    BorderWidths frame;
    if (const TsSkinModel* model = record.Model()) {
        const int section = GetSkinIndex(*model, "GROUPBOX");
        const int mask = GetMaskIndex(*model, section, "GROUPBOX", "BORDERSMASK");
        if (IsValidImgIndex(*model, mask))
            frame = {MaskBorderWidth(model->ma[std::size_t(mask)], MaskSide::Left), 0,
                     MaskBorderWidth(model->ma[std::size_t(mask)], MaskSide::Right),
                     MaskBorderWidth(model->ma[std::size_t(mask)], MaskSide::Bottom)};
    }
    QRegion region = RegionOf(clipRect);
    const std::vector<QObject*> children = access.Children(hostWindow);
    // Non-control, windowless and hidden children are skipped. Other children cut their whole
    // bounds out of the region. A group box cuts out only its caption band and frame strips, so
    // the cache still reaches its interior.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QObject* child = *it;
        if (!access.IsControl(child) || access.IsWindowless(child) || !access.IsShowing(child))
            continue;
        const TRect b = access.Bounds(child);
        if (!access.IsGroupBoxWindow(child)) {
            region -= RegionOf(b);
            continue;
        }
        // The caption band's height comes from the group box's own answer to SKC_GET_CAPTION_BAND.
        const int band = int(framework::SendSkinCommand(child, SKC_GET_CAPTION_BAND));
        region -= RegionOf({b.Left, b.Top, b.Right, b.Top + band});
        region -= RegionOf({b.Left, b.Top + band, b.Left + frame.Left, b.Bottom});
        region -= RegionOf({b.Right - frame.Right, b.Top + band, b.Right, b.Bottom});
        region -= RegionOf({b.Left, b.Bottom - frame.Bottom, b.Right, b.Bottom});
    }
    CopyCacheClipped(record, srcRect, dc, clipRect, region);
}

void PaintWindowlessChildren(QPainter& dc, const QRegion& visible, QObject* container, TsVisibility visibility,
                             TPoint offset) {
    if (PaintingGuard::Running() || container == nullptr)
        return;
    PaintingGuard guard;
    TsControlAccess& access = ControlAccess();
    if (visibility == TsVisibility::Required && !access.IsShowing(container))
        return;
    const std::vector<QObject*> children = access.Children(container);
    if (children.empty())
        return;
    // With nothing visible, the container is only marked half visible and no child is painted.
    if (visible.isEmpty()) {
        framework::SendSkinCommand(container, SKC_SET_HALF_VISIBLE);
        return;
    }
    TsBackgroundInfo info;
    // The container's background answer fills each child's place before the child renders over it.
    framework::SendSkinCommand(container, SKC_GET_BACKGROUND, 0, AsLParam(&info));
    const TRect containerBounds = access.Bounds(container);
    const int width = WidthOf(containerBounds, Clamp::Yes);
    const int height = HeightOf(containerBounds, Clamp::Yes);

    // The off-screen picture is allocated only once the first child needs it. A failed allocation
    // abandons the whole paint.
    Bitmap32 offscreen;
    std::vector<std::pair<QObject*, TRect>> taking;
    for (QObject* child : children) {
        if (!access.IsControl(child) || !access.IsWindowless(child) || !access.IsVisible(child) ||
            access.IsDestroying(child))
            continue;
        const TRect b = access.Bounds(child);
        if (WidthOf(b) <= 0 || HeightOf(b) <= 0 || !visible.intersects(RegionOf(MovedRect(b, offset.X, offset.Y))))
            continue;
        if (offscreen.Empty() && !offscreen.SetSize(width, height))
            return;
        // Opaque children get their answered colour. Others get the container's bitmap answer,
        // shifted by its offsets, or its colour plus any margin strips.
        if (access.IsOpaque(child))
            FillSolid(offscreen, b, AnsweredColor(child), kOpaque);
        else if (info.Kind == TsBgKind::Bitmap && info.Bitmap)
            CopyBlock(offscreen, b.Left, b.Top, *info.Bitmap, MovedRect(b, info.OffsetX, info.OffsetY));
        else {
            FillSolid(offscreen, b, ResolveSkinColor(info.Color), kOpaque);
            CopyMarginStrips(offscreen, b, info, width, height);
        }
        taking.emplace_back(child, b);
    }
    if (taking.empty())
        return;
    // Every child is rendered before any result is copied. A child only partly inside visible is
    // told so first.
    for (const auto& [child, b] : taking) {
        const QRegion place = RegionOf(MovedRect(b, offset.X, offset.Y));
        if (visible.intersected(place) != place)
            framework::SendSkinCommand(child, SKC_SET_HALF_VISIBLE);
        access.Render(child, offscreen, {b.Left, b.Top}, b);
    }
    for (const auto& [child, b] : taking) {
        // The off-screen picture is in the container's coordinates; only dc is moved by offset.
        const bool keyed = offscreen.Contains(b.Left, b.Top) && (offscreen.At(b.Left, b.Top) & 0x00FFFFFFu) == kKeyPixel;
        if (!keyed)
            DrawOpaque(dc, {b.Left + offset.X, b.Top + offset.Y}, offscreen, b);
    }
}

void SetBroadcastFilter(TsBroadcastFilter filter) { BroadcastFilter() = std::move(filter); }

void BroadcastToControls(QObject* control, int command, int argument, std::intptr_t lParam) {
    TsControlAccess& access = ControlAccess();
    for (QObject* child : access.Children(control)) {
        // A child being destroyed ends the whole broadcast, including all later siblings.
        if (access.IsDestroying(child))
            return;
        if (!access.IsControl(child))
            continue;
        // Windowless or skinned children receive the command. Other controls are searched for
        // skinned descendants unless the filter accepts them.
        if (access.IsWindowless(child) || framework::SendSkinCommand(child, SKC_IS_SKINNED) == 1)
            framework::SendSkinCommand(child, command, argument, lParam);
        else if (!BroadcastFilter() || !BroadcastFilter()(child))
            BroadcastToControls(child, command, argument, lParam);
    }
}

void BroadcastToChildWindows(QObject* window, int command, int argument, std::intptr_t lParam) {
    TsControlAccess& access = ControlAccess();
    // Only direct windowed control children are told; there is no recursion.
    for (QObject* child : access.Children(window))
        if (access.IsControl(child) && !access.IsWindowless(child))
            framework::SendSkinCommand(child, command, argument, lParam);
}

} // namespace skin
