// The group box's caption band, cache, painting and commands.
#include "skin/controls/sGroupBox.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sRecordPaint.h"
#include "skin/render/sSectionPaint.h"
#include "skin/render/sSkinnedText.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"
#include "skin/window/sWidgetAccess.h"

namespace skin {

namespace {

// A floor on the letter height, so even a tiny font gets a caption band at least 4 + kBandAir = 6
// pixels tall.
constexpr int kMinLetterHeight = 4;
constexpr int kBandAir = 2;
constexpr int kCaptionIndent = 6;
constexpr std::string_view kCaptionGapSection = "CHECKBOX";

// Moves each side inward by its margin: {10,0,60,15} with the default margin {2,0,2,0} becomes
// {12,0,58,15}. A margin wider than the rect can leave Left past Right.
TRect Shrunk(const TRect& rect, const TsMargin& margin) {
    return {rect.Left + margin.Left, rect.Top + margin.Top, rect.Right - margin.Right, rect.Bottom - margin.Bottom};
}

} // namespace

// Example with the default margin (2 left, 2 right), Width 200, TextWidth 50, letter height 13,
// skinned, YOffset 0, no CaptionWidth. Then h = 15. Top-left gives Left 6 and Right 6 + 50 + 8 =
// 64. Top-centre gives Left (200-50-2-2-6)/2 = 70 and Right 128. Top-right gives Left 200-50-8-6 =
// 136 and Right 194.
TRect GroupCaptionRect(const TsGroupCaptionInput& in) {
    const int h = std::max(kMinLetterHeight, in.LetterHeight) + kBandAir;
    const TsMargin& m = in.Margin;
    TRect r;
    r.Top = 0;
    if (in.Skinned) {
        // The offset joins the height. A negative offset also lifts Top: YOffset -3 gives Bottom
        // 12 and Top -3, so the band stays 15 tall but starts above the box.
        r.Bottom = h + in.YOffset + m.Top + m.Bottom;
        if (in.YOffset < 0)
            r.Top = in.YOffset;
    } else {
        // Unskinned boxes ignore YOffset.
        r.Bottom = h + m.Top + m.Bottom;
    }
    // Left-hand layouts read from the other side in right-to-left boxes.
    const bool atLeft = (in.Layout == clTopLeft && !in.RightToLeft) || (in.Layout == clTopRight && in.RightToLeft);
    // A fixed caption width places the band by that width and keeps margin.Left inside it. With
    // width 80, top-left: Left = 2 + 6 = 8 and Right = 8 + 80 + 2 = 90.
    if (in.CaptionWidth != 0) {
        const int cw = in.CaptionWidth;
        if (in.Layout == clTopCenter)
            r.Left = (in.Width - cw - kCaptionIndent) / 2;
        else if (atLeft)
            r.Left = m.Left + kCaptionIndent;
        else
            r.Left = in.Width - cw - m.Right - kCaptionIndent;
        r.Right = r.Left + cw + m.Left;
    } else {
        const int tw = in.TextWidth;
        const int twice = 2 * (m.Left + m.Right);
        if (in.Layout == clTopCenter)
            r.Left = (in.Width - tw - m.Left - m.Right - kCaptionIndent) / 2;
        else if (atLeft)
            r.Left = kCaptionIndent;
        else
            r.Left = in.Width - tw - twice - kCaptionIndent;
        r.Right = r.Left + tw + twice;
    }
    // The clamp keeps the band inside the box: centring a caption wider than the box gives a
    // negative Left, which becomes 0.
    r.Left = std::max(r.Left, 0);
    r.Right = std::min(r.Right, in.Width);
    // BevelWidth is 1 unless a caller sets it. A band with Width 0 clamps to {0,0}; since 0 < 2 it
    // widens to -1..1.
    if (WidthOf(r) < 2 * in.BevelWidth) {
        r.Left -= in.BevelWidth;
        r.Right += in.BevelWidth;
    }
    return r;
}

// ControlKind is set before AfterPropertiesLoaded, which runs last in the constructor.
TsGroupBox::TsGroupBox(QWidget* parent) : framework::TGroupBox(parent), SkinData(this, TsRecordCache::With) {
    SkinData.ControlKind = kKindGroupBox;
    SkinData.AfterPropertiesLoaded();
}

// The record is told that the box is going before its members are destroyed.
TsGroupBox::~TsGroupBox() { MarkDestroying(this); }

// Only marks the cache stale. The rebuild happens in the next paintEvent, which compares
// BackgroundStale.
void TsGroupBox::Invalidate() {
    SkinData.BackgroundStale = true;
    update();
}

// A layout change moves only the caption, so without a title nothing needs redrawing.
void TsGroupBox::SetCaptionLayout(TsGroupCaptionLayout layout) {
    if (layout == captionLayout_)
        return;
    captionLayout_ = layout;
    if (!title().isEmpty())
        Invalidate();
}

// Each caption setter repaints only when AssignChanged reports that the stored value changed.
void TsGroupBox::SetCaptionMargin(const TsMargin& margin) {
    if (AssignChanged(captionMargin_, margin))
        Invalidate();
}

void TsGroupBox::SetCaptionYOffset(int offset) {
    if (AssignChanged(captionYOffset_, offset))
        Invalidate();
}

void TsGroupBox::SetCaptionSkin(const std::string& section) {
    if (AssignChanged(captionSkin_, section))
        Invalidate();
}

void TsGroupBox::SetCaptionWidth(int width) {
    if (AssignChanged(captionWidth_, width))
        Invalidate();
}

// Takes the band's inputs from the box as it is now; the height of "W" stands for the letter
// height of the current font.
TRect TsGroupBox::CaptionRect() const {
    TsGroupCaptionInput in;
    in.Width = width();
    in.TextWidth = TextWidth(font(), title());
    in.LetterHeight = TextExtent(font(), QStringLiteral("W")).height();
    in.Skinned = SkinData.IsSkinned();
    in.Layout = captionLayout_;
    in.Margin = captionMargin_;
    in.YOffset = captionYOffset_;
    in.CaptionWidth = captionWidth_;
    in.RightToLeft = layoutDirection() == Qt::RightToLeft;
    return GroupCaptionRect(in);
}

// Builds the cache in three layers: the parent's image under the band, the section's frame, then
// the caption. It returns false, with nothing built, when the box is unskinned, the parent is not
// ready or the cache is empty.
bool TsGroupBox::PrepareCache() {
    if (!SkinData.IsSkinned())
        return false;
    SkinData.EnsureCacheBitmap();
    Bitmap32& cache = *SkinData.CacheBitmap;
    const TsParentBackdrop parent = ParentBackdrop(SkinData);
    // The lock lets SKC_PARENT_UPDATED trigger a rebuild once the parent's image exists.
    if (parent.Info.Kind == TsBgKind::NotReady) {
        SkinData.UpdateLock = true;
        return false;
    }
    // An empty cache (a zero-sized box) leaves BackgroundStale set, so the next paint tries again.
    if (cache.Empty())
        return false;
    const TRect band = CaptionRect();
    const int bandHeight = HeightOf(band);
    const TsBackdrop& backdrop = parent.Backdrop;
    // Only rows 0 to the band's height are taken from the parent's bitmap, across the whole width.
    // Without a bitmap, the parent's fill colour fills down to band.Bottom.
    if (backdrop.UsableBitmap())
        CopyBlock(cache, 0, 0, *backdrop.Bitmap, RectAt(backdrop.OffsetX, backdrop.OffsetY, cache.Width(), bandHeight));
    else
        FillSolid(cache, {0, 0, cache.Width(), band.Bottom}, ResolveSkinColor(backdrop.FillColor));
    // The frame starts halfway down the band (15 gives 7, truncated), so its top edge runs through
    // the caption's middle. A negative offset starts the frame at 0.
    const int frameTop = captionYOffset_ < 0 ? 0 : bandHeight / 2;
    PaintSection(SkinData, backdrop, 0, UseBackdrop::Yes, cache, {0, frameTop},
                 {0, frameTop, cache.Width(), cache.Height()});
    // The caption is drawn after the frame so it covers the frame's top edge.
    if (!title().isEmpty())
        PaintCaption(cache, band, parent);
    // Clearing the flag and remembering the title stops paintEvent from rebuilding again until
    // something changes.
    SkinData.BackgroundStale = false;
    cachedTitle_ = title();
    return true;
}

// There are two paths: the box's own caption section, drawn in a band-sized copy, or the gap
// section (or a fill) drawn straight into the cache.
void TsGroupBox::PaintCaption(Bitmap32& cache, const TRect& band, const TsParentBackdrop& parent) {
    const TsSkinModel& model = *SkinData.Model();
    // A fixed caption width clips long text with an ellipsis and drops centring; a text-sized band
    // centres the text.
    TsTextFormat format = captionWidth_ != 0 ? DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER
                                             : DT_CENTER | DT_SINGLELINE | DT_VCENTER;
    if (layoutDirection() == Qt::RightToLeft)
        format |= DT_RTLREADING;
    // State 1 (focused) selects the section's focused look for the caption.
    const int state = hasFocus() ? 1 : 0;
    // An empty name skips the lookup, and -1 fails IsValidSkinIndex.
    const int captionSection = captionSkin_.empty() ? -1 : GetSkinIndex(model, captionSkin_);
    if (IsValidSkinIndex(model, captionSection)) {
        // The band is painted in its own image at local coordinates, with the cache given as
        // backdrop at the band's origin, then copied back.
        Bitmap32 image;
        // If the image cannot be allocated, the caption is skipped and the cache keeps the frame
        // drawn under the band.
        if (!image.SetSize(WidthOf(band), HeightOf(band)))
            return;
        CopyBlock(image, 0, 0, cache, band);
        TsSectionPaint paint;
        paint.SectionIndex = captionSection;
        paint.SectionName = captionSkin_;
        paint.State = state;
        paint.Backdrop = BitmapBackdrop(&cache, {band.Left, band.Top});
        PaintSectionByIndex(model, image, RectOf(image), paint);
        const TRect textRect = Shrunk(RectOf(image), captionMargin_);
        TsCanvas canvas{image, font(), ControlAccess().FontColor(this)};
        // A custom font draws plain text in the control's font colour; otherwise the section's
        // text routine gets the enabled state.
        if (SkinData.CustomFont())
            DrawPlainText(canvas, title(), format, textRect);
        else
            WriteSectionText(canvas, title(), isEnabled(), model, 0, captionSection, format, textRect);
        CopyBlock(cache, band.Left, band.Top, image, RectOf(image));
        return;
    }
    // The gap: what the parent shows, through the fully transparent caption section.
    const int gapSection = GetSkinIndex(model, kCaptionGapSection);
    // The gap section needs the parent's bitmap; without it, or without that section in the skin,
    // the band is filled with the parent's fill colour.
    if (parent.Backdrop.UsableBitmap() && IsValidSkinIndex(model, gapSection)) {
        TsSectionPaint paint;
        paint.SectionIndex = gapSection;
        paint.SectionName = kCaptionGapSection;
        paint.State = state;
        paint.Backdrop = parent.Backdrop;
        paint.BackdropPoint = {band.Left, band.Top};
        PaintSectionByIndex(model, cache, band, paint);
    } else {
        FillSolid(cache, band, ResolveSkinColor(parent.Backdrop.FillColor));
    }
    const TsGeneralData& section = *SkinData.Section();
    // This text takes the normal text colour of the box's own section.
    TsCanvas canvas{cache, font(), section.Props[TsLook::Normal].FontColor[FontColorEntry::fcText]};
    WriteSkinnedText(canvas, title(), isEnabled(), 0, SkinData, format, Shrunk(band, captionMargin_));
}

// When skinned, this copies the cached image to the screen.
void TsGroupBox::paintEvent(QPaintEvent* event) {
    if (!SkinData.IsSkinned()) {
        framework::TGroupBox::paintEvent(event);
        return;
    }
    // Nothing is painted while screen painting is held or the box is hidden, and the cache is left
    // as it is.
    if (ScreenPaintingHeld() || !isVisible())
        return;
    // The cache is rebuilt only when RefreshUpdateLock(false) returns false.
    if (!SkinData.RefreshUpdateLock(false)) {
        SkinData.HalfVisible = IsHalfVisible(*this, SkinData, TsHalfVisibleRule::InnerCornersOutside);
        const Bitmap32& cache = *SkinData.CacheBitmap;
        // A rebuild is needed after invalidation, a title change or a resize. With FollowParent it
        // is skipped here and done on SKC_SET_TRANSPARENT_LOCK instead.
        if ((SkinData.BackgroundStale || cachedTitle_ != title() || cache.Width() != width() ||
             cache.Height() != height()) &&
            !SkinData.FollowParent)
            PrepareCache();
    }
    // An empty cache paints nothing, so an unbuilt box stays blank rather than drawing stale
    // pixels.
    if (SkinData.CacheBitmap->Empty())
        return;
    QPainter painter(this);
    PaintCacheWithChildren(*this, SkinData, painter, event->region());
}

// Commands not named here return false, leaving them to other handling.
bool TsGroupBox::HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // The manager passes its announcements on to the children itself.
    if (AnswerAnnouncement(SkinData, *this, command, argument, lParam, result))
        return true;
    switch (command) {
    case SKC_CLEAR_BG_CHANGED:
        // Any failed rebuild (not ready, empty cache) sets the lock, so the next parent update
        // retries.
        if (!SkinData.RefreshUpdateLock(false) && !PrepareCache())
            SkinData.UpdateLock = true;
        return true;
    case SKC_GET_BACKGROUND:
        // With a caption section of its own the box shows its children its own image.
        if (!captionSkin_.empty() && lParam != 0 && SkinData.CacheBitmap) {
            if (SkinData.BackgroundStale)
                PrepareCache();
            AnswerWithBitmap(*reinterpret_cast<TsBackgroundInfo*>(lParam), SkinData.CacheBitmap.get(), {0, 0});
            return true;
        }
        return false;
    case SKC_PARENT_UPDATED:
        // This acts only while the box is locked and visible. Invalidate marks the cache stale,
        // and repaint redraws at once instead of waiting for the event queue.
        if (SkinData.UpdateLock && isVisible() && !SkinData.RefreshUpdateLock(true)) {
            Invalidate();
            repaint();
        }
        return true;
    case SKC_SET_TRANSPARENT_LOCK:
        // FollowParent stops paintEvent from rebuilding, so the rebuild happens here when the lock
        // is set.
        AnswerSkinCommand(SkinData, command, argument, lParam, result);
        if (SkinData.FollowParent)
            PrepareCache();
        return true;
    case SKC_IS_PREPARING:
        // This reports 1 while the cache is stale or the record is updating.
        result = SkinData.BackgroundStale || SkinData.IsUpdating() ? 1 : 0;
        return true;
    default:
        return false;
    }
}

bool TsGroupBox::event(QEvent* event) {
    if (framework::AnswerSkinCommand(event, this, &TsGroupBox::HandleCommand))
        return true;
    switch (event->type()) {
    case QEvent::Move:
        // A move matters only when the image depends on the parent; an earlier stale flag is kept
        // either way.
        SkinData.BackgroundStale = SkinData.BackgroundStale || SkinData.DependsOnParent();
        break;
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::FontChange:
        // A font change alters both the letter height and the text width, so the band and the
        // cache must be remade.
        SkinData.BackgroundStale = true;
        break;
    default:
        break;
    }
    // Skin commands are answered first and the record's handling comes next; only what neither
    // takes reaches the framework's group box.
    if (HandleSkinEvent(SkinData, event))
        return true;
    return framework::TGroupBox::event(event);
}

} // namespace skin
