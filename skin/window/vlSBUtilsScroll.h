// TvlScrollWnd: the scroll handler of a scroll area (a QAbstractScrollArea: the memo, and any
// other scrolling widget a handler is attached to). It keeps the QScrollBars the area owns (the
// area's own connections to them carry its page steps and keep its view in step) and filters
// their events instead: it makes each bar as thick as the skin's bars, paints it from the skin's
// sections into one bitmap per bar, tracks the pointer over its parts, repeats held arrows and
// page areas, drags the thumb, and scrolls through the bar's own actions and slider position.
// The bar remains the source of truth for range, page and position; the geometry is the pure
// arithmetic of vlSBUtilsGeometry.
//
// The platform's notifications map onto the bar as follows: the line and page codes are
// triggerAction with the single and page step, SB_THUMBTRACK is setSliderDown + setSliderPosition,
// SB_THUMBPOSITION setSliderPosition, SB_ENDSCROLL setSliderDown(false); the window hears
// SKC_BEFORE_SCROLL and SKC_AFTER_SCROLL around each. Positions are never clipped to 16 bits.
#pragma once

#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "skin/window/sPartTracker.h"
#include "skin/window/vlMainWnd.h"
#include "skin/window/vlSBUtilsGeometry.h"

class QAbstractScrollArea;
class QPainter;
class QScrollBar;

namespace skin {

class TvlBarStyle;

// A bar's range, page and positions as the platform's SCROLLINFO: Max = maximum + pageStep - 1.
TvlScrollInfo ScrollInfoOf(const QScrollBar& bar);

class TvlScrollWnd : public TvlMainWnd {
    Q_OBJECT
public:
    // The repeat of a held arrow or page area: the first tick after kFirstRepeatMs only starts
    // the repeats, which come every kNextRepeatMs.
    static constexpr int kFirstRepeatMs = 300;
    static constexpr int kNextRepeatMs = 55;

    // record: the skin record of the area's owner (not owned), or nullptr for one of the handler's
    // own with the section given.
    TvlScrollWnd(QAbstractScrollArea* area, TsCommonData* record, std::string_view section,
                 QObject* parent = nullptr);
    ~TvlScrollWnd() override;

    QAbstractScrollArea* Area() const;
    QScrollBar* Bar(TvlBarKind kind) const;
    // The bars' thickness in the skin in force.
    int Thickness() const;
    // What the geometry of a bar starts from now.
    TvlBarInput BarInput(TvlBarKind kind) const;
    // A bar without range, or a disabled one, answers nothing and is drawn blended into its
    // background.
    bool Available(TvlBarKind kind) const;
    // Re-reads both bars and repaints them.
    void Refresh();

    // The pointer's part of a bar (kBarNone: none), the part a press holds, the thumb's drag.
    int HotPart(TvlBarKind kind) const;
    int PressedPart() const;
    bool ThumbTracking() const { return press_.ThumbTracking; }
    // The repeat timer's interval now.
    int RepeatInterval() const { return repeat_.interval(); }
    // Whether any timer of the handler runs (none once the pointer has left and nothing is held).
    bool TimersRunning() const { return repeat_.isActive(); }
    // What the repeat timer does when it fires.
    void RepeatTick();
    // Renders a bar as it would be shown now; empty when the skin does not paint it.
    const Bitmap32& RenderBar(TvlBarKind kind);

protected:
    bool HandleMessage(QEvent* event) override;
    bool FilterOther(QObject* watched, QEvent* event) override;
    void SkinLoaded() override;
    void SkinRefreshed() override;
    void Unskin() override;
    // The area's own picture around its children: the frame (the style's here) and the size box.
    virtual void PaintArea(QPainter& painter);
    // The size box between the two bars, when both are shown.
    void PaintSizeBox(QPainter& painter);

private:
    struct BarState {
        QPointer<QScrollBar> Widget;
        TvlBarKind Kind = TvlBarKind::Vertical;
        int ArrowLength = -1;
        int MinThumb = kDefaultMinThumb;
        bool HadMouseTracking = false;
        // The widgets made opaque while the bar is ours, with what they were.
        std::vector<std::pair<QPointer<QWidget>, bool>> WasOpaque;
        TsPartTracker Parts;
        Bitmap32 Background; // what the area's parent shows under the bar
        Bitmap32 Image;      // the bar as painted
        Bitmap32 Piece;      // one section's picture before it goes into Image
    };
    // One press, from the button going down on a part to its release.
    struct Press {
        int Bar = -1; // index into bars_
        int Part = kBarNone;
        bool ThumbTracking = false;
        TvlThumb Thumb;          // the thumb's length at the press, where the drag holds it
        int GrabOffset = 0;
        std::int64_t LastTrackPos = 0; // counted from the bar's minimum
        int LastAlong = 0;       // the pointer along the bar at the last move
        int LastAcross = 0;
    };

    BarState* StateOf(QObject* bar);
    BarState& StateOf(TvlBarKind kind) { return bars_[std::size_t(kind)]; }
    const BarState& StateOf(TvlBarKind kind) const { return bars_[std::size_t(kind)]; }
    bool SkinPaintsBars() const;
    void TakeBars();
    void GiveBarsBack();
    void LayOutBars();

    bool BarEvent(BarState& bar, QEvent* event);
    void PointerPressed(BarState& bar, QPoint at);
    void PointerMoved(BarState& bar, QPoint at);
    void PointerReleased(BarState& bar, QPoint at);
    void PointerLeft(BarState& bar);
    void EndPress();
    void Redraw(BarState& bar, const TsPartTracker::Change& change);
    int PartAtPoint(const BarState& bar, QPoint at) const;
    void Send(BarState& bar, int code, std::int64_t position = 0);

    bool PaintBar(BarState& bar);
    void PaintPiece(BarState& bar, int sectionIndex, int state, const TRect& rect);
    void PaintGlyph(BarState& bar, int maskIndex, int state, TPoint at);

    std::array<BarState, 2> bars_;
    std::unique_ptr<TvlBarStyle> barStyle_;
    Press press_;
    QTimer repeat_;
    bool firstRepeat_ = false;
    bool sending_ = false;
};

} // namespace skin
