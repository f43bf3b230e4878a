// The status bar's cache (section, dividers, panel texts, grip), painting and commands.
#include "skin/controls/sStatusBar.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "framework/core/SkinCommand.h"
#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinKeys.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sGlyphPaint.h"
#include "skin/render/sMaskPaint.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/render/sSectionPaint.h"
#include "skin/render/sSkinnedText.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"
#include "skin/window/sWidgetAccess.h"

namespace skin {

namespace {

// The size grip's room at the right edge: with the grip shown, panels and the empty bar stop this
// many pixels short of the width.
constexpr int kGripRoom = 18;
// Floor for a divider's width, used when the divider mask's left and right borders add up to less.
constexpr int kMinDividerWidth = 2;
constexpr std::string_view kDividerSection = "DIVIDER";
constexpr std::string_view kBorderKey = "BORDERSMASK";

} // namespace

// The skin data is built with a record cache; the control kind is assigned before
// AfterPropertiesLoaded runs.
TsStatusBar::TsStatusBar(QWidget* parent) : framework::TStatusBar(parent), SkinData(this, TsRecordCache::With) {
    SkinData.ControlKind = kKindStatusBar;
    SkinData.AfterPropertiesLoaded();
}

TsStatusBar::~TsStatusBar() { MarkDestroying(this); }

// With the size grip, a bar 200 wide paints panels only up to 182; the grip is drawn at the
// cache's own bottom-right corner instead.
int TsStatusBar::PaintedWidth() const { return SizeGrip() ? width() - kGripRoom : width(); }

// Each panel is inset by one pixel on every side. The last panel reaches to the painted width
// rather than its own right edge. Example: a last panel at left 100, width 50, in a 300-wide bar
// with a grip gives {101, 1, 281, height - 1}; were it not last, {101, 1, 149, height - 1}.
TRect TsStatusBar::PanelPaintRect(int index) const {
    const QRect place = PanelRect(index);
    const int right = index == PanelCount() - 1 ? PaintedWidth() : place.left() + place.width();
    return {place.left() + 1, 1, right - 1, height() - 1};
}

// The text sits 3 pixels in from the panel's left, 1 from its top, 5 from its right and 2 from its
// bottom: {101, 1, 149, 23} gives {104, 2, 144, 21}.
TRect TsStatusBar::PanelTextRect(const TRect& panel) {
    return {panel.Left + 1 + 2, panel.Top + 1, panel.Right - 1 - 4, panel.Bottom - 1 - 1};
}

// Only marks the cache stale; PrepareCache rebuilds it on the next paint.
void TsStatusBar::PanelsChanged() {
    SkinData.BackgroundStale = true;
    update();
}

// The half-visible flag is refreshed on every call, even when nothing is rebuilt. A rebuild needs
// a stale cache (or one cut at the last paint), a skinned control and no following of the parent.
// The order is section background, then panels with their dividers and texts, then the grip over
// the bottom-right corner.
void TsStatusBar::PrepareCache() {
    const bool stale = SkinData.BackgroundStale || CutAtLastPaint(SkinData, *this);
    SkinData.HalfVisible = IsHalfVisible(*this, SkinData, TsHalfVisibleRule::OutsideParent);
    if (!stale || SkinData.FollowParent || !SkinData.IsSkinned())
        return;
    const TsParentBackdrop backdrop = ParentBackdrop(SkinData);
    SkinData.EnsureCacheBitmap();
    Bitmap32& cache = *SkinData.CacheBitmap;
    // An empty cache returns with BackgroundStale still set, so the next paint tries again.
    if (cache.Empty())
        return;
    PaintSection(SkinData, backdrop.Backdrop, 0, UseBackdrop::Yes, cache, {0, 0}, RectOf(cache));
    // A bar without panels still shows one panel spanning the painted width, passed as last so it
    // gets no divider.
    if (PanelCount() == 0)
        PaintPanel(cache, {0, 1, PaintedWidth() - 1, height() - 1}, QString(), true);
    // Only the last panel passes last = true, which keeps a divider off the right end.
    for (int i = 0; i < PanelCount(); ++i)
        PaintPanel(cache, PanelPaintRect(i), PanelText(i), i == PanelCount() - 1);
    if (SizeGrip()) {
        const TsSkinModel& model = *SkinData.Model();
        const TsCommonIndexes* indexes = SkinData.CommonIndexes();
        // The grip needs both the common indexes and a valid grip image; its top-left corner is
        // set back from the cache's corner by one cell's size.
        if (indexes && IsValidImgIndex(model, indexes->GripImage)) {
            const TsMaskData& grip = model.ma[std::size_t(indexes->GripImage)];
            PaintSkinGlyph(cache, {cache.Width() - CellWidth(grip), cache.Height() - CellHeight(grip)}, 0,
                           BitmapBackdrop(&cache), grip, GlyphMode::Normal, MaskPicture(model, grip));
        }
    }
    // Cleared only here, after a full rebuild; each early return leaves the cache marked stale.
    SkinData.BackgroundStale = false;
}

// A panel mask from the bar's section takes precedence. Only without one is a divider drawn at the
// panel's right edge, and never for the last panel. The text is written in either case.
void TsStatusBar::PaintPanel(Bitmap32& cache, const TRect& r, const QString& text, bool last) {
    const TsSkinModel& model = *SkinData.Model();
    const int section = SkinData.SectionIndex;
    const int panelMask = GetMaskIndex(model, section, SkinData.SkinSection(), kStatusPanelMaskKey);
    if (IsValidImgIndex(model, panelMask)) {
        const TsMaskData& mask = model.ma[std::size_t(panelMask)];
        PaintSkinMask(cache, r, BitmapBackdrop(&cache), UseBackdrop::Yes, 0, mask, MaskPicture(model, mask));
    } else if (!last) {
        const int divider = GetSkinIndex(model, kDividerSection);
        const int dividerMask = GetMaskIndex(model, divider, kDividerSection, kBorderKey);
        if (IsValidSkinIndex(model, divider) && IsValidImgIndex(model, dividerMask)) {
            const TsMaskData& mask = model.ma[std::size_t(dividerMask)];
            // The mask's own widths: a divider is as wide as its lines, at least 2.
            const BorderWidths borders = MaskBorders(mask);
            // Borders 1 and 1 give 2, borders 3 and 2 give 5, borders 0 and 0 fall back to 2.
            const int w = std::max(kMinDividerWidth, borders.Left + borders.Right);
            // The divider is centred on the panel's right edge: w 5 and r.Right 149 put it at x
            // 146. It starts at y 1 and is cache height - 2 tall, keeping one pixel free at the
            // top and bottom.
            const TPoint at{r.Right - w / 2 - 1, 1};
            Bitmap32 image;
            // If the image cannot be sized, the divider is skipped and the text is still written.
            if (image.SetSize(w, cache.Height() - 2)) {
                TsSectionPaint paint;
                paint.SectionIndex = divider;
                paint.SectionName = kDividerSection;
                // The divider's backdrop is the cache at its own place, so its see-through parts
                // show the section already painted there.
                paint.Backdrop = BitmapBackdrop(&cache, at);
                PaintSectionByIndex(model, image, RectOf(image), paint);
                CopyBlock(cache, at.X, at.Y, image, RectOf(image));
            }
        }
    }
    // Texts are single-line, vertically centred and cut with an ellipsis. Right-to-left layout
    // adds right alignment and right-to-left reading.
    TsTextFormat format = DT_LEFT | DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
    if (layoutDirection() == Qt::RightToLeft)
        format |= DT_RTLREADING | DT_RIGHT;
    const TsGeneralData& own = *SkinData.Section();
    // The text colour comes from the section's look for the control's state: 1 when active, 0
    // otherwise.
    const int state = SkinData.IsActive() ? 1 : 0;
    TsCanvas canvas{cache, font(), own.Props[std::size_t(state)].FontColor[FontColorEntry::fcText]};
    WriteSkinnedText(canvas, text, true, state, SkinData, format, PanelTextRect(r));
}

// Unskinned bars paint through the framework. The cache is rebuilt only when
// RefreshUpdateLock(false) returns false; otherwise whatever the cache already holds is painted.
void TsStatusBar::paintEvent(QPaintEvent* event) {
    if (!SkinData.IsSkinned()) {
        framework::TStatusBar::paintEvent(event);
        return;
    }
    if (ScreenPaintingHeld())
        return;
    if (!SkinData.RefreshUpdateLock(false)) {
        PrepareCache();
        RefreshCorners(SkinData, 0, kAllCorners);
    }
    if (SkinData.CacheBitmap->Empty())
        return;
    QPainter painter(this);
    PaintCacheWithChildren(*this, SkinData, painter, event->region());
}

// SKC_PARENT_UPDATED counts as answered even when no update lock was set; with a lock, it releases
// the lock, marks the cache stale and repaints.
bool TsStatusBar::HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // The manager passes its announcements on to the children itself.
    if (AnswerAnnouncement(SkinData, *this, command, argument, lParam, result))
        return true;
    switch (command) {
    case SKC_PARENT_UPDATED:
        if (SkinData.UpdateLock) {
            SkinData.UpdateLock = false;
            SkinData.BackgroundStale = true;
            update();
        }
        return true;
    default:
        return false;
    }
}

// Skin commands are answered first. Then moves, resizes and font changes mark the cache stale
// before the skin's generic event handling and the framework's.
bool TsStatusBar::event(QEvent* event) {
    if (framework::AnswerSkinCommand(event, this, &TsStatusBar::HandleCommand))
        return true;
    switch (event->type()) {
    case QEvent::Move: {
        const TsGeneralData* section = SkinData.Section();
        // A move only matters when the normal or hot look has some transparency, since the
        // parent's picture shows through and changes with the position.
        if (section && (section->Props[TsLook::Normal].Transparency > 0 || section->Props[TsLook::Hot].Transparency > 0))
            SkinData.BackgroundStale = true;
        break;
    }
    case QEvent::Resize:
    case QEvent::FontChange:
        SkinData.BackgroundStale = true;
        break;
    default:
        break;
    }
    if (HandleSkinEvent(SkinData, event))
        return true;
    return framework::TStatusBar::event(event);
}

} // namespace skin
