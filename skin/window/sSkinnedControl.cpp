// The controls' common tail.
#include "skin/window/sSkinnedControl.h"

#include <QWidget>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sCommonData.h"
#include "skin/render/sImageView.h"
#include "skin/render/sParentBackground.h"
#include "skin/window/sRecordEvents.h"

namespace skin {

// The own-manager test is taken before AnswerSkinCommand runs; the record answers every
// announcement of the three, but only its own manager's marks the background stale and queues a
// repaint.
std::optional<bool> AnswerAnnouncement(TsCommonData& record, QWidget& control, int command, int argument,
                                       std::intptr_t lParam, std::intptr_t& result) {
    if (command != SKC_SKIN_LOADED && command != SKC_SKIN_REFRESH && command != SKC_SKIN_REMOVED)
        return std::nullopt;
    const bool own = record.FromOwnManager(lParam);
    AnswerSkinCommand(record, command, argument, lParam, result);
    if (own) {
        // The flag is set even while PrintDC is set, so the next ordinary paint still rebuilds the
        // background after a print.
        record.BackgroundStale = true;
        if (record.PrintDC == nullptr)
            control.update();
    }
    return own;
}

std::optional<TsParentBackdrop> StartCacheRebuild(TsCommonData& record) {
    TsParentBackdrop parent = ParentBackdrop(record);
    // UpdateLock is left set here; nothing in this function clears it.
    if (parent.Info.Kind == TsBgKind::NotReady) {
        record.UpdateLock = true;
        return std::nullopt;
    }
    // The bitmap is made or resized first, so a control of zero width or height yields an empty
    // bitmap and no backdrop.
    record.EnsureCacheBitmap();
    if (record.CacheBitmap->Empty())
        return std::nullopt;
    return parent;
}

void PaintCacheWithChildren(QWidget& control, TsCommonData& record, QPainter& painter, const QRegion& region) {
    // Without a cache neither the cache nor the windowless children are drawn.
    if (!record.CacheBitmap)
        return;
    const TRect whole = RectOf(*record.CacheBitmap);
    CopyCacheToDC(&control, record, whole, false, painter, whole);
    // The {0, 0} offset keeps the children in the control's own coordinates, matching the cache
    // drawn from its origin.
    PaintWindowlessChildren(painter, region, &control, TsVisibility::Required, {0, 0});
}

// The side strips run from width to h - width, so each corner is drawn once, by the top or bottom
// strip. For a 100x30 cache and width 2: top (0,0,100,2), bottom (0,28,100,30), left (0,2,2,28),
// right (98,2,100,28). A width of zero or less draws nothing.
void DrawFrameBand(QPainter& painter, const Bitmap32& cache, int width) {
    const int w = cache.Width();
    const int h = cache.Height();
    const TRect strips[] = {
        {0, 0, w, width},                  // top
        {0, h - width, w, h},              // bottom
        {0, width, width, h - width},      // left
        {w - width, width, w, h - width},  // right
    };
    for (const TRect& strip : strips)
        if (width > 0 && !RectIsEmpty(strip))
            DrawOpaque(painter, {strip.Left, strip.Top}, cache, strip);
}

bool IsHalfVisible(const QWidget& control, const TsCommonData& record, TsHalfVisibleRule rule, const QRegion& painted) {
    const QWidget* parent = control.parentWidget();
    const QRect bounds = control.geometry();
    switch (rule) {
    // geometry() is in the parent's coordinates and the parent's rect() starts at 0,0, so both are
    // compared in one system; a control without a parent is never outside.
    case TsHalfVisibleRule::OutsideParent: return parent != nullptr && !parent->rect().contains(bounds);
    case TsHalfVisibleRule::InnerCornersOutside: {
        if (!record.DependsOnParent())
            return false;
        // QRect's bottomRight() is inclusive: for bounds (10,10) of size 20x20 the points tested
        // are (11,11) and (29,29). Without a parent the area is the bounds themselves, which
        // always contain both points, so the answer is false.
        const QRect area = parent ? parent->rect() : bounds;
        return !area.contains(bounds.topLeft() + QPoint(1, 1)) || !area.contains(bounds.bottomRight());
    }
    // With the default empty region nothing is contained, so this rule then always answers true.
    case TsHalfVisibleRule::PaintedInPart: return !painted.contains(control.rect());
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

bool CutAtLastPaint(const TsCommonData& record, const QWidget& control) {
    QWidget* parent = control.parentWidget();
    // Any nonzero answer from the parent counts as cut.
    return record.HalfVisible || (parent && framework::SendSkinCommand(parent, SKC_GET_HALF_VISIBLE) != 0);
}

void UpdateHalfVisible(TsCommonData& record, const QWidget& control, TsHalfVisibleRule rule, const QRegion& painted) {
    // The stale test reads the HalfVisible left by the last paint, so it must run before the next
    // line overwrites it with this paint's answer.
    record.BackgroundStale = record.BackgroundStale || CutAtLastPaint(record, control);
    record.HalfVisible = IsHalfVisible(control, record, rule, painted);
}

} // namespace skin
