// What every skinned control (and every handler that paints a window) does the same way with
// its record: the manager's announcements, the cache put on the screen with the windowless
// children over it, and the half-visible test in the rule of its kind.
#pragma once

#include <QRegion>

#include <cstdint>
#include <optional>

#include "skin/render/sParentBackground.h"

class QPainter;
class QWidget;

namespace skin {

class TsCommonData;

// The manager's announcements (SKC_SKIN_LOADED, SKC_SKIN_REFRESH, SKC_SKIN_REMOVED): the record
// answers (its halo made again from a new skin); when the announcement comes from the record's
// own manager the control's image is stale and the control repaints (not while it is printed
// into a foreign image). Nothing for any other command; otherwise whether it was the own
// manager's.
std::optional<bool> AnswerAnnouncement(TsCommonData& record, QWidget& control, int command, int argument,
                                       std::intptr_t lParam, std::intptr_t& result);

// The start of a cache rebuild: what the parent shows behind the control, with the cache sized to
// the control. Nothing, with UpdateLock set, while the parent cannot show its background yet
// (the control paints when it can); nothing for a control without a size.
std::optional<TsParentBackdrop> StartCacheRebuild(TsCommonData& record);

// The record's cache onto the painter (the control's own coordinates), leaving out the children
// that paint themselves, then the windowless children painted over it where region needs them.
void PaintCacheWithChildren(QWidget& control, TsCommonData& record, QPainter& painter, const QRegion& region);

// The band of the given width along the four edges of a control's cache onto the painter (the
// control's own coordinates): an edit's frame around the platform's typing view.
void DrawFrameBand(QPainter& painter, const Bitmap32& cache, int width);

// When a control's image counts as cut at its last paint (HalfVisible), by the rule of its kind.
enum class TsHalfVisibleRule {
    // Its bounds do not lie inside its parent's client rectangle (buttons, status bars).
    OutsideParent,
    // While it depends on its parent's image: (Left + 1, Top + 1) or its bottom-right corner lies
    // outside its parent (group boxes); otherwise never.
    InnerCornersOutside,
    // The region being painted is not the whole control (page controls).
    PaintedInPart,
};
bool IsHalfVisible(const QWidget& control, const TsCommonData& record, TsHalfVisibleRule rule,
                   const QRegion& painted = {});
// Its image, or its parent's, was cut at the last paint: it must be painted again.
bool CutAtLastPaint(const TsCommonData& record, const QWidget& control);
// Before a control paints: its image is stale when it was cut at the last paint; then
// HalfVisible takes the rule's answer for this paint.
void UpdateHalfVisible(TsCommonData& record, const QWidget& control, TsHalfVisibleRule rule,
                       const QRegion& painted = {});

} // namespace skin
