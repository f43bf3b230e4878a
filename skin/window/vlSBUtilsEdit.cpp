// The edit handler: the frame band from the record's cache, the bars and size box of its base.
#include "skin/window/vlSBUtilsEdit.h"

#include <QAbstractScrollArea>
#include <QPainter>

#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/window/sSkinnedControl.h"

namespace skin {

// With a null area nothing is taken, and frameTaken_ stays false. Otherwise the area's frame
// settings are saved, then replaced by a sunken panel kFrameWidth pixels wide.
TvlEditWnd::TvlEditWnd(QAbstractScrollArea* area, TsCommonData* record, QObject* parent)
    : TvlScrollWnd(area, record, "EDIT", parent) {
    if (area == nullptr)
        return;
    frameStyle_ = area->frameStyle();
    lineWidth_ = area->lineWidth();
    midLineWidth_ = area->midLineWidth();
    frameTaken_ = true;
    area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    area->setLineWidth(kFrameWidth);
    area->setMidLineWidth(0);
}

// The frame is given back only while the handler is attached and the area still exists.
TvlEditWnd::~TvlEditWnd() {
    if (Attached() && !Destroyed())
        RestoreFrame();
}

void TvlEditWnd::RestoreFrame() {
    QAbstractScrollArea* area = Area();
    // frameTaken_ makes a second call, from Unskin and then the destructor, do nothing.
    if (!frameTaken_ || area == nullptr)
        return;
    frameTaken_ = false;
    area->setFrameStyle(frameStyle_);
    area->setLineWidth(lineWidth_);
    area->setMidLineWidth(midLineWidth_);
}

void TvlEditWnd::Unskin() {
    RestoreFrame();
    TvlScrollWnd::Unskin();
}

// The whole edit in its section's look for the record's state; the frame band is cut from it.
bool TvlEditWnd::PrepareFrame() {
    TsCommonData& record = SkinData();
    const int state = record.PaintState();
    const QAbstractScrollArea* area = Area();
    const Bitmap32* cache = record.CacheBitmap.get();
    // The cache is reused only when it is not stale, was drawn for the same paint state and
    // matches the area's size. cachedState_ starts at -1, so the first call always rebuilds.
    if (!record.BackgroundStale && cachedState_ == state && cache != nullptr && cache->Width() == area->width() &&
        cache->Height() == area->height())
        return true;
    const std::optional<TsParentBackdrop> parent = StartCacheRebuild(record);
    if (!parent)
        return false;
    PaintSection(record, parent->Backdrop, state, UseBackdrop::Yes, *record.CacheBitmap, {0, 0},
                 RectOf(*record.CacheBitmap));
    record.BackgroundStale = false;
    cachedState_ = state;
    return true;
}

void TvlEditWnd::PrepareCache() { PrepareFrame(); }

void TvlEditWnd::PaintArea(QPainter& painter) {
    TsCommonData& record = SkinData();
    if (!PrepareFrame())
        return;
    // The corners are refreshed for the cached state before the band is cut at the area's frame
    // width.
    RefreshCorners(record, cachedState_, kAllCorners);
    DrawFrameBand(painter, *record.CacheBitmap, Area()->frameWidth());
    PaintSizeBox(painter);
}

} // namespace skin
