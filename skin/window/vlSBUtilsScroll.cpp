// The scroll handler: the bars taken over and given back, the pointer on them, the notifications
// sent through the bars, and the bars and the size box painted from the skin.
#include "skin/window/vlSBUtilsScroll.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionFrame>

#include <algorithm>

#include "framework/core/SkinCommand.h"
#include "framework/widgets/Forms.h"
#include "framework/base/SharedMetrics.h"
#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/BlendOps.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/PixelOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sGlyphPaint.h"
#include "skin/render/sImageView.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sSectionPaint.h"

namespace skin {

// The bars' thickness is their extent: the scroll area gives each visible bar its size hint's
// thickness, which the bar takes from its style.
class TvlBarStyle : public QProxyStyle {
public:
    // The starting thickness is only a placeholder: TakeBars and Refresh set the skin's thickness
    // before any bar lays itself out with this style.
    explicit TvlBarStyle(int thickness) : thickness_(thickness) {}
    void SetThickness(int thickness) { thickness_ = thickness; }
    // Only the bar extent is replaced; every other metric comes from the base style. Refresh also
    // reads the extent back through this method to see whether the thickness has changed.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent)
            return thickness_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int thickness_;
};

namespace {

// The window messages a bar's notifications stand for (SKC_BEFORE_SCROLL's high word).
constexpr int kHorizontalScrollMessage = 276, kVerticalScrollMessage = 277;
// What a disabled bar keeps of itself: 40 per cent over a picture, 153/256 over a colour.
constexpr double kDisabledBarShare = 0.4;
constexpr int kDisabledWashPercent = 60;

// Bars are stored at index 0 for horizontal and 1 for vertical; this test picks the along and
// across axes everywhere below.
bool Horizontal(TvlBarKind kind) { return kind == TvlBarKind::Horizontal; }

// Turns a point in the bar widget into bar coordinates. For example, (30, 5) is along 30, across 5
// on a horizontal bar, and along 5, across 30 on a vertical one. AcrossOf is the mirror of this.
int AlongOf(TvlBarKind kind, QPoint at) { return Horizontal(kind) ? at.x() : at.y(); }
int AcrossOf(TvlBarKind kind, QPoint at) { return Horizontal(kind) ? at.y() : at.x(); }

// An invalid index gives an empty name rather than reading outside the model.
std::string_view SectionName(const TsSkinModel& model, int index) {
    return IsValidSkinIndex(model, index) ? std::string_view(model.gd[std::size_t(index)].ClassName) : std::string_view();
}

// The pieces of a bar's skin: its track sections, arrows and thumb.
struct BarSections {
    // These point into the indexes passed to SectionsOf, so a BarSections must not outlive them.
    const TsPartIndexes* FirstTrack;
    const TsPartIndexes* SecondTrack;
    const TsPartIndexes* FirstArrow;
    const TsPartIndexes* SecondArrow;
    const TsPartIndexes* Thumb;
};
// A horizontal bar uses the left and right buttons; a vertical bar uses the top and bottom ones,
// each with its own two track sections and slider.
BarSections SectionsOf(const TsCommonIndexes& indexes, TvlBarKind kind) {
    if (Horizontal(kind))
        return {&indexes.ScrollBars[ScrollBarKind::sb1H], &indexes.ScrollBars[ScrollBarKind::sb2H],
                &indexes.ScrollButtons[ScrollButtonSide::sbLeft], &indexes.ScrollButtons[ScrollButtonSide::sbRight],
                &indexes.ScrollSliders[ScrollSliderKind::ssHorizontal]};
    return {&indexes.ScrollBars[ScrollBarKind::sb1V], &indexes.ScrollBars[ScrollBarKind::sb2V],
            &indexes.ScrollButtons[ScrollButtonSide::sbTop], &indexes.ScrollButtons[ScrollButtonSide::sbBottom],
            &indexes.ScrollSliders[ScrollSliderKind::ssVertical]};
}

// What lies under the bar, from the parent's image or colour.
void FillFromBackdrop(Bitmap32& target, const TsBackdrop& backdrop, TColor fallback) {
    // A transparent fill colour in the backdrop falls back to the given colour, so the target
    // always gets a real colour.
    const TColor colour = backdrop.FillColor != kTransparentKey ? backdrop.FillColor : fallback;
    // The solid fill comes first, so the target is fully painted even when there is no usable
    // bitmap to copy over it.
    FillSolid(target, RectOf(target), colour);
    if (backdrop.UsableBitmap())
        CopyBlock(target, 0, 0, *backdrop.Bitmap,
                  RectAt(backdrop.OffsetX, backdrop.OffsetY, target.Width(), target.Height()));
}

// A look's enum value is used directly as the state index of the section or glyph being painted.
int StateOfLook(TsPartLook look) { return int(look); }

} // namespace

// Converts Qt's range into the platform's form. Qt's maximum is the last start of the page, so Max
// = maximum + page - 1. For example, min 0, maximum 90, page 10 gives Max 99: 100 positions, with
// Range() = 99.
TvlScrollInfo ScrollInfoOf(const QScrollBar& bar) {
    TvlScrollInfo info;
    info.Min = bar.minimum();
    info.Page = bar.pageStep();
    // The sum is done in 64 bits, so a maximum near INT32_MAX plus a page cannot overflow.
    info.Max = std::int64_t{bar.maximum()} + info.Page - 1;
    info.Pos = bar.value();
    // While a drag is under way the slider position can differ from value(); TrackPos carries the
    // former.
    info.TrackPos = bar.sliderPosition();
    return info;
}

// The bars_ slots are fixed before TakeBars runs, because press_.Bar and BarState::Kind both rely
// on index 0 being horizontal and 1 vertical.
TvlScrollWnd::TvlScrollWnd(QAbstractScrollArea* area, TsCommonData* record, std::string_view section,
                           QObject* parent)
    : TvlMainWnd(area, record, section, TsRecordRole::Control, parent),
      barStyle_(std::make_unique<TvlBarStyle>(framework::kVerticalScrollBarWidth)) {
    bars_[0].Kind = TvlBarKind::Horizontal;
    bars_[1].Kind = TvlBarKind::Vertical;
    repeat_.setObjectName(QStringLiteral("ScrollRepeat"));
    // A single timer serves both the delay before repeating and the repeats themselves, as
    // RepeatTick shows.
    connect(&repeat_, &QTimer::timeout, this, &TvlScrollWnd::RepeatTick);
    TakeBars();
    Attach();
}

TvlScrollWnd::~TvlScrollWnd() {
    // The bars are given back only while still attached to a live window; after destruction the
    // widgets may already be gone.
    if (Attached() && !Destroyed())
        GiveBarsBack();
}

QAbstractScrollArea* TvlScrollWnd::Area() const { return static_cast<QAbstractScrollArea*>(Window()); }

QScrollBar* TvlScrollWnd::Bar(TvlBarKind kind) const { return StateOf(kind).Widget; }

// A null object never matches, so a slot whose widget is missing is never returned.
TvlScrollWnd::BarState* TvlScrollWnd::StateOf(QObject* bar) {
    for (BarState& state : bars_)
        if (state.Widget == bar && bar != nullptr)
            return &state;
    return nullptr;
}

// ---------------------------------------------------------------- taking and giving back

void TvlScrollWnd::TakeBars() {
    QAbstractScrollArea* area = Area();
    if (area == nullptr)
        return;
    bars_[0].Widget = area->horizontalScrollBar();
    bars_[1].Widget = area->verticalScrollBar();
    // The thickness is set before the style is installed, so the bar's first size hint already
    // uses the skin's thickness.
    barStyle_->SetThickness(Thickness());
    for (BarState& bar : bars_) {
        if (!bar.Widget)
            continue;
        // The earlier setting is saved so GiveBarsBack can restore it. Tracking is switched on so
        // moves without a button reach PointerMoved and the hot part follows the pointer.
        bar.HadMouseTracking = bar.Widget->hasMouseTracking();
        bar.Widget->setMouseTracking(true);
        // Every pixel of a bar is painted opaque: what lies under it (the area's box that holds
        // the bar, the area, its parent) need not be painted first when the bar repaints.
        for (QWidget* opaque : {static_cast<QWidget*>(bar.Widget), bar.Widget->parentWidget()}) {
            // The area itself is skipped: it paints its own frame and size box in PaintArea.
            if (opaque == nullptr || opaque == area)
                continue;
            // Each widget's earlier attribute is recorded next to it so giving the bars back
            // restores exactly what was there.
            bar.WasOpaque.emplace_back(opaque, opaque->testAttribute(Qt::WA_OpaquePaintEvent));
            opaque->setAttribute(Qt::WA_OpaquePaintEvent);
        }
        bar.Widget->setStyle(barStyle_.get());
        // From here on, the bar's events pass through this object first, which is how they reach
        // BarEvent.
        bar.Widget->installEventFilter(this);
    }
    // The area has to place its bars again, because their extent has just changed.
    LayOutBars();
}

void TvlScrollWnd::GiveBarsBack() {
    // The timer and the press are cleared first, so no repeat tick or release can act on a bar
    // that is no longer filtered.
    repeat_.stop();
    press_ = {};
    for (BarState& bar : bars_) {
        if (!bar.Widget)
            continue;
        bar.Widget->removeEventFilter(this);
        bar.Widget->setMouseTracking(bar.HadMouseTracking);
        for (const auto& [widget, was] : bar.WasOpaque)
            if (widget)
                widget->setAttribute(Qt::WA_OpaquePaintEvent, was);
        bar.WasOpaque.clear();
        // The style is reset only if it is still ours, so a style set on the bar by someone else
        // is left alone.
        if (bar.Widget->style() == barStyle_.get())
            bar.Widget->setStyle(nullptr);
        // Any hot or pressed look is dropped, so nothing stays highlighted once the bar is back
        // with its own style.
        bar.Parts.Leave();
        bar.Widget->update();
    }
    LayOutBars();
}

// The area places its bars again at their new thickness.
void TvlScrollWnd::LayOutBars() {
    QAbstractScrollArea* area = Area();
    if (area == nullptr)
        return;
    // Each bar's size hint is invalidated so the area asks again for the extent.
    for (BarState& bar : bars_)
        if (bar.Widget)
            bar.Widget->updateGeometry();
    QEvent relayout(QEvent::LayoutRequest);
    // The layout request is sent synchronously, so the area repositions its bars before the update
    // that follows.
    QCoreApplication::sendEvent(area, &relayout);
    area->update();
}

void TvlScrollWnd::Unskin() { GiveBarsBack(); }

void TvlScrollWnd::SkinLoaded() { Refresh(); }

void TvlScrollWnd::SkinRefreshed() { Refresh(); }

void TvlScrollWnd::Refresh() {
    // Ignored while Send is between its before and after notifications, so a refresh triggered by
    // a notification cannot relayout or repaint mid-scroll.
    if (Destroyed() || sending_)
        return;
    SkinData().BackgroundStale = true;
    const int thickness = Thickness();
    // The area is laid out again only when the thickness actually differs, avoiding a layout pass
    // on every refresh.
    if (barStyle_->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, nullptr) != thickness) {
        barStyle_->SetThickness(thickness);
        LayOutBars();
    }
    // While an animation runs, the bars are not asked to repaint here.
    if (AnimationInProgress())
        return;
    for (BarState& bar : bars_)
        if (bar.Widget)
            bar.Widget->update();
    if (QAbstractScrollArea* area = Area())
        area->update();
}

// ---------------------------------------------------------------- what the bars depend on

int TvlScrollWnd::Thickness() const {
    const auto* manager = qobject_cast<const TsSkinManager*>(SkinData().Manager());
    // Without a skin manager, -1 makes ScrollThickness fall back to the platform's width of a
    // vertical bar.
    return manager ? manager->ScrollBarSize() : ScrollThickness(-1, framework::kVerticalScrollBarWidth);
}

// The skin paints the bars only if both bars' first track sections are valid; if either is
// missing, both bars are left to the style.
bool TvlScrollWnd::SkinPaintsBars() const {
    const TsSkinModel* model = SkinData().Model();
    const TsCommonIndexes* indexes = SkinData().CommonIndexes();
    if (!SkinData().IsSkinned() || model == nullptr || indexes == nullptr)
        return false;
    return IsValidSkinIndex(*model, indexes->ScrollBars[ScrollBarKind::sb1H].Section) &&
           IsValidSkinIndex(*model, indexes->ScrollBars[ScrollBarKind::sb1V].Section);
}

// With no widget, the length and scroll info stay 0, so the geometry describes an empty bar.
TvlBarInput TvlScrollWnd::BarInput(TvlBarKind kind) const {
    const BarState& bar = StateOf(kind);
    TvlBarInput in;
    in.Kind = kind;
    in.Thickness = Thickness();
    in.ArrowLength = bar.ArrowLength;
    in.MinThumb = bar.MinThumb;
    if (bar.Widget) {
        in.Length = Horizontal(kind) ? bar.Widget->width() : bar.Widget->height();
        in.Info = ScrollInfoOf(*bar.Widget);
    }
    const TsSkinModel* model = SkinData().Model();
    const TsCommonIndexes* indexes = SkinData().CommonIndexes();
    if (model == nullptr || indexes == nullptr)
        return in;
    const BarSections sections = SectionsOf(*indexes, kind);
    // The first track section's flag switches the arrows off for this bar.
    if (IsValidSkinIndex(*model, sections.FirstTrack->Section))
        in.NoArrows = model->gd[std::size_t(sections.FirstTrack->Section)].ReservedBoolean;
    // Arrows as long as their pictures when the left arrow's section says so and has a picture.
    const TsPartIndexes& left = indexes->ScrollButtons[ScrollButtonSide::sbLeft];
    // Only the left arrow's section decides whether arrows are sized by their pictures, for both
    // kinds. A vertical bar then measures the top button's picture, which is checked for validity
    // separately.
    if (IsValidSkinIndex(*model, left.Section) && model->gd[std::size_t(left.Section)].ReservedBoolean &&
        IsValidImgIndex(*model, left.Border)) {
        const int picture = Horizontal(kind) ? left.Border : indexes->ScrollButtons[ScrollButtonSide::sbTop].Border;
        if (IsValidImgIndex(*model, picture)) {
            const TsMaskData& mask = model->ma[std::size_t(picture)];
            in.ArrowPictureLength = Horizontal(kind) ? CellWidth(mask) : CellHeight(mask);
        }
    }
    return in;
}

// A bar whose minimum equals its maximum (e.g. 0..0) counts as unavailable even when enabled: it
// has no hit parts and shows no thumb.
bool TvlScrollWnd::Available(TvlBarKind kind) const {
    const QScrollBar* bar = StateOf(kind).Widget;
    return bar != nullptr && bar->isEnabled() && bar->minimum() != bar->maximum();
}

int TvlScrollWnd::HotPart(TvlBarKind kind) const { return StateOf(kind).Parts.Hot(); }

int TvlScrollWnd::PressedPart() const { return press_.Part; }

// Unavailable bars report no part, so presses, hover looks and repeats all ignore them.
int TvlScrollWnd::PartAtPoint(const BarState& bar, QPoint at) const {
    if (!Available(bar.Kind))
        return kBarNone;
    return PartAt(BarInput(bar.Kind), AlongOf(bar.Kind, at), AcrossOf(bar.Kind, at));
}

// ---------------------------------------------------------------- events

bool TvlScrollWnd::HandleMessage(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: {
        // Returning true swallows the paint event while screen painting is held.
        if (ScreenPaintingHeld())
            return true;
        // Returning false leaves the event to the area's own painting.
        if (!SkinPaintsBars())
            return false; // the style paints the area as it paints the bars
        QPainter painter(Area());
        PaintArea(painter);
        return true;
    }
    default:
        return BaseHandling(event);
    }
}

bool TvlScrollWnd::FilterOther(QObject* watched, QEvent* event) {
    // Events of objects that are not one of the two bars are never handled here.
    BarState* bar = StateOf(watched);
    return bar != nullptr && BarEvent(*bar, event);
}

bool TvlScrollWnd::BarEvent(BarState& bar, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: {
        if (ScreenPaintingHeld())
            return true;
        // False from PaintBar means the skin does not draw bars; the event then goes on to the
        // bar's own painting.
        if (!PaintBar(bar))
            return false; // the skin draws no bars: the style does
        QPainter painter(bar.Widget);
        // The bar's picture is built in full by PaintBar, then copied in one opaque draw.
        DrawOpaque(painter, {0, 0}, bar.Image, RectOf(bar.Image));
        return true;
    }
    case QEvent::MouseButtonPress:
    // A double-click is handled like another press, so a second click on an arrow scrolls again.
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && SkinPaintsBars())
            PointerPressed(bar, mouse->position().toPoint());
        return true; // other buttons do nothing on a bar
    }
    case QEvent::MouseMove:
        PointerMoved(bar, static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            PointerReleased(bar, mouse->position().toPoint());
        return true;
    }
    // Returning false lets the bar still see the leave.
    case QEvent::Leave:
        PointerLeft(bar);
        return false;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::ContextMenu:
        // The style's hover repaints and Qt's own menu of a bar are not ours.
        return true;
    default:
        return false;
    }
}

// A repaint is requested only when the tracker reports that some part's look changed.
void TvlScrollWnd::Redraw(BarState& bar, const TsPartTracker::Change& change) {
    if (!change.Empty() && bar.Widget)
        bar.Widget->update();
}

void TvlScrollWnd::PointerPressed(BarState& bar, QPoint at) {
    // A press already held, on either bar, ignores further presses until it is released.
    if (press_.Bar >= 0)
        return;
    const int part = PartAtPoint(bar, at);
    if (part == kBarNone)
        return;
    press_ = {};
    press_.Bar = bar.Kind == TvlBarKind::Horizontal ? 0 : 1;
    press_.Part = part;
    press_.LastAlong = AlongOf(bar.Kind, at);
    press_.LastAcross = AcrossOf(bar.Kind, at);
    // For example, a thumb starting at 40 pressed at along 52 gives GrabOffset 12, so the drag
    // keeps the pointer 12 pixels into the thumb. LastTrackPos starts at the current position, so
    // a move that changes nothing sends nothing.
    if (part == kBarThumb) {
        const TvlBarInput in = BarInput(bar.Kind);
        press_.ThumbTracking = true;
        press_.Thumb = ThumbGeometry(in);
        press_.GrabOffset = press_.LastAlong - press_.Thumb.Start;
        press_.LastTrackPos = in.Info.Pos - in.Info.Min;
        Redraw(bar, bar.Parts.Press(part));
        return;
    }
    Redraw(bar, bar.Parts.Press(part));
    // Arrows and page areas act once at the press; the timer then waits kFirstRepeatMs before
    // RepeatTick takes over.
    Send(bar, part);
    firstRepeat_ = true;
    repeat_.start(kFirstRepeatMs);
}

void TvlScrollWnd::PointerMoved(BarState& bar, QPoint at) {
    const bool pressHere = press_.Bar >= 0 && &bars_[std::size_t(press_.Bar)] == &bar;
    // While one bar holds the press, moves over the other bar are ignored entirely.
    if (press_.Bar >= 0 && !pressHere)
        return;
    if (pressHere) {
        press_.LastAlong = AlongOf(bar.Kind, at);
        press_.LastAcross = AcrossOf(bar.Kind, at);
    }
    if (pressHere && press_.ThumbTracking) {
        const TvlBarInput in = BarInput(bar.Kind);
        const int start = DraggedThumbStart(in, press_.Thumb, press_.LastAlong, press_.GrabOffset);
        // The bar is repainted only when the thumb's pixel start moves, and a notification is sent
        // only when the position it stands for changes. Small moves can therefore repaint without
        // scrolling, or the reverse.
        if (start != press_.Thumb.Start) {
            press_.Thumb.Start = start;
            bar.Widget->update();
        }
        const std::int64_t position = TrackPosition(in, press_.Thumb, start);
        if (position != press_.LastTrackPos) {
            press_.LastTrackPos = position;
            Send(bar, SB_THUMBTRACK, position);
        }
        return;
    }
    // Held on an arrow or a page area the part looks pressed only while the pointer is on it;
    // otherwise the part under the pointer is the hot one.
    Redraw(bar, bar.Parts.Move(PartAtPoint(bar, at)));
}

void TvlScrollWnd::PointerReleased(BarState& bar, QPoint at) {
    if (press_.Bar < 0 || &bars_[std::size_t(press_.Bar)] != &bar)
        return;
    repeat_.stop();
    // The drag's state is read before press_ is cleared, so the final position reaches both
    // notifications.
    const bool tracked = press_.ThumbTracking;
    const std::int64_t last = press_.LastTrackPos;
    press_.ThumbTracking = false;
    // The order matters: SB_THUMBPOSITION commits the value before SB_ENDSCROLL lets the slider
    // go. An arrow or page press sends only SB_ENDSCROLL, with position 0.
    if (tracked)
        Send(bar, SB_THUMBPOSITION, last);
    Send(bar, SB_ENDSCROLL, tracked ? last : 0);
    press_ = {};
    // The part now under the pointer decides the look after release; for example, it becomes hot
    // if the pointer is still over it.
    Redraw(bar, bar.Parts.Release(PartAtPoint(bar, at)));
    if (bar.Widget)
        bar.Widget->update();
}

void TvlScrollWnd::PointerLeft(BarState& bar) {
    if (press_.Bar >= 0)
        return; // the press holds the pointer until its release
    Redraw(bar, bar.Parts.Leave());
}

void TvlScrollWnd::RepeatTick() {
    // The timer stops itself when there is no press, when the press is a thumb drag, or when no
    // part is held.
    if (press_.Bar < 0 || press_.ThumbTracking || press_.Part == kBarNone) {
        repeat_.stop();
        return;
    }
    // The send at the press, then this silent tick, means the second send comes kFirstRepeatMs +
    // kNextRepeatMs after the press; later ones come every kNextRepeatMs.
    if (firstRepeat_) {
        // The first tick only starts the repeats.
        firstRepeat_ = false;
        repeat_.start(kNextRepeatMs);
        return;
    }
    BarState& bar = bars_[std::size_t(press_.Bar)];
    // The part under the pointer now: the thumb may have come to lie under it.
    const QPoint at = Horizontal(bar.Kind) ? QPoint(press_.LastAlong, press_.LastAcross)
                                           : QPoint(press_.LastAcross, press_.LastAlong);
    Redraw(bar, bar.Parts.Move(PartAtPoint(bar, at)));
    // Sends only while the held part still looks pressed. When paging brings the thumb under the
    // pointer, the part there becomes the thumb and paging stops.
    if (bar.Parts.LookOf(press_.Part) == TsPartLook::Pressed)
        Send(bar, press_.Part);
}

// ---------------------------------------------------------------- notifications

void TvlScrollWnd::Send(BarState& bar, int code, std::int64_t position) {
    QScrollBar* widget = bar.Widget;
    if (widget == nullptr)
        return;
    const int message = Horizontal(bar.Kind) ? kHorizontalScrollMessage : kVerticalScrollMessage;
    // The scroll code goes in the low word and the message in the high word. For example,
    // SB_PAGEDOWN on the vertical bar gives 3 | (277 << 16).
    std::intptr_t lParam = std::intptr_t(code) | (std::intptr_t(message) << 16);
    sending_ = true;
    // Unless the before-notification answers 1, the after-notification gets 0 instead of the code.
    if (framework::SendSkinCommand(Window(), SKC_BEFORE_SCROLL, 0, lParam) != 1)
        lParam = 0;
    // Positions arrive counted from Min; adding the minimum and clamping to the 32-bit range keeps
    // the int cast below in range.
    const std::int64_t absolute = std::clamp<std::int64_t>(widget->minimum() + position, INT32_MIN, INT32_MAX);
    switch (code) {
    case SB_LINEUP: widget->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: widget->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: widget->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: widget->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_THUMBTRACK:
        // The slider is marked as held before moving it, so QAbstractSlider treats the move as a
        // drag; SB_ENDSCROLL releases it.
        if (!widget->isSliderDown())
            widget->setSliderDown(true);
        widget->setSliderPosition(int(absolute));
        break;
    case SB_THUMBPOSITION:
        // The drag's position is first made the slider position, then committed as the value.
        widget->setSliderPosition(int(absolute));
        widget->setValue(widget->sliderPosition());
        break;
    case SB_ENDSCROLL:
        if (widget->isSliderDown())
            widget->setSliderDown(false);
        break;
    default: break;
    }
    framework::SendSkinCommand(Window(), SKC_AFTER_SCROLL, 0, lParam);
    sending_ = false;
    widget->update();
}

// ---------------------------------------------------------------- painting

const Bitmap32& TvlScrollWnd::RenderBar(TvlBarKind kind) {
    // A bar the skin does not paint yields an empty bitmap.
    BarState& bar = StateOf(kind);
    if (!PaintBar(bar))
        bar.Image = Bitmap32();
    return bar.Image;
}

// Returns false only when the skin does not paint this bar; every other outcome, even an empty
// picture, returns true so the style never paints over it.
bool TvlScrollWnd::PaintBar(BarState& bar) {
    if (Destroyed() || !bar.Widget || !SkinPaintsBars())
        return false;
    QScrollBar& widget = *bar.Widget;
    const TsSkinModel& model = *SkinData().Model();
    const BarSections sections = SectionsOf(*SkinData().CommonIndexes(), bar.Kind);
    if (!bar.Background.SetSize(widget.width(), widget.height()))
        return true; // nothing to paint on
    // What the area's parent shows under the bar is the base of every piece.
    TsParentBackdrop parent = ParentBackdrop(SkinData());
    // The parent backdrop is relative to the area, so it is shifted by the bar's place in the area
    // to line up under the bar.
    const QPoint offset = widget.mapTo(Area(), QPoint(0, 0));
    parent.Backdrop.OffsetX += offset.x();
    parent.Backdrop.OffsetY += offset.y();
    FillFromBackdrop(bar.Background, parent.Backdrop, model.Palette[PaletteEntry::pcMainColor]);
    // The picture starts as the background. Background is kept apart as the backdrop of each piece
    // and as the source of the disabled blend.
    bar.Image = bar.Background;
    const TvlBarInput in = BarInput(bar.Kind);
    // A bar one pixel long or less shows only the background.
    if (in.Length <= 1)
        return true;
    const bool available = Available(bar.Kind);
    // A drag is tracked on one bar at a time, and press_.Bar is valid whenever ThumbTracking is
    // set.
    const bool tracking = press_.ThumbTracking && &bars_[std::size_t(press_.Bar)] == &bar;
    const TvlBarPieces pieces = BarPieces(in, tracking ? press_.Thumb : ThumbGeometry(in), available);
    const TsPartTracker& parts = bar.Parts;
    // During a drag the arrows look normal. An unavailable bar never shows a hot arrow; state 0 is
    // used instead.
    const auto arrowState = [&](int part) {
        const TsPartLook look = tracking ? TsPartLook::Normal : parts.LookOf(part);
        return look == TsPartLook::Hot && !available ? 0 : StateOfLook(look);
    };
    // Track sections show only a pressed state (2) or normal (0), never hot.
    const auto trackState = [&](int part) { return parts.LookOf(part) == TsPartLook::Pressed ? 2 : 0; };

    // The tracks are painted first, then the arrows, then the thumb, so each later piece covers
    // the earlier ones where they overlap.
    PaintPiece(bar, sections.FirstTrack->Section, trackState(kBarPageUp), BarRect(in, 0, pieces.TrackSplit));
    PaintPiece(bar, sections.SecondTrack->Section, trackState(kBarPageDown),
               BarRect(in, pieces.TrackSplit, in.Length));
    const struct {
        const TsPartIndexes* Indexes;
        int Part;
        int From, To;
        TvlGlyphPlace Place;
    } arrows[] = {
        {sections.FirstArrow, kBarLineUp, 0, pieces.FirstArrowEnd, TvlGlyphPlace::FirstArrow},
        {sections.SecondArrow, kBarLineDown, pieces.SecondArrowStart, in.Length, TvlGlyphPlace::SecondArrow},
    };
    for (const auto& arrow : arrows) {
        // Arrows of no length are skipped, e.g. when the skin draws no arrows or the bar is too
        // short.
        if (arrow.To <= arrow.From)
            continue;
        const int state = arrowState(arrow.Part);
        PaintPiece(bar, arrow.Indexes->Section, state, BarRect(in, arrow.From, arrow.To));
        if (IsValidImgIndex(model, arrow.Indexes->Glyph)) {
            const TsMaskData& glyph = model.ma[std::size_t(arrow.Indexes->Glyph)];
            PaintGlyph(bar, arrow.Indexes->Glyph, state,
                       GlyphOrigin(in, pieces, arrow.Place, CellWidth(glyph), CellHeight(glyph)));
        }
    }
    // The thumb lies over the arrows' pictures where they reach into the track.
    if (pieces.ThumbShown) {
        // State 2 while dragged, 1 when hot, otherwise 0.
        const int state = tracking ? 2 : parts.LookOf(kBarThumb) == TsPartLook::Hot ? 1 : 0;
        PaintPiece(bar, sections.Thumb->Section, state,
                   BarRect(in, pieces.Thumb.Start, pieces.Thumb.Start + pieces.Thumb.Length));
        if (IsValidImgIndex(model, sections.Thumb->Glyph)) {
            const TsMaskData& glyph = model.ma[std::size_t(sections.Thumb->Glyph)];
            PaintGlyph(bar, sections.Thumb->Glyph, state,
                       GlyphOrigin(in, pieces, TvlGlyphPlace::Thumb, CellWidth(glyph), CellHeight(glyph)));
        }
    }
    // A disabled bar over a picture is blended with the plain background at kDisabledBarShare.
    // Over a colour it is washed towards the parent's fill colour, or the skin's main colour if
    // the fill is transparent.
    if (!available) {
        if (parent.Backdrop.UsableBitmap())
            BlendKeyed(bar.Image, 0, 0, kNoKey, kDisabledBarShare, RectOf(bar.Background), bar.Background);
        else
            WashRect(bar.Image, {0, 0, bar.Image.Width() + 1, bar.Image.Height() + 1}, kDisabledWashPercent,
                     parent.Backdrop.FillColor != kTransparentKey ? parent.Backdrop.FillColor
                                                                  : model.Palette[PaletteEntry::pcMainColor]);
    }
    return true;
}

// One section into its own picture (so that the section's backdrop is the background under it),
// then into the bar.
void TvlScrollWnd::PaintPiece(BarState& bar, int sectionIndex, int state, const TRect& rect) {
    const TsSkinModel& model = *SkinData().Model();
    // An invalid section, an empty rectangle or a piece buffer that cannot be sized leaves the
    // bar's picture unchanged.
    if (!IsValidSkinIndex(model, sectionIndex) || RectIsEmpty(rect) || !bar.Piece.SetSize(WidthOf(rect), HeightOf(rect)))
        return;
    TsSectionPaint paint;
    paint.SectionIndex = sectionIndex;
    paint.SectionName = SectionName(model, sectionIndex);
    paint.State = state;
    // The backdrop is the bar's background at the piece's offset, so see-through parts of a
    // section show what lies under the bar, not earlier pieces.
    paint.Backdrop = BitmapBackdrop(&bar.Background, {rect.Left, rect.Top});
    PaintSectionByIndex(model, bar.Piece, RectOf(bar.Piece), paint);
    CopyBlock(bar.Image, rect.Left, rect.Top, bar.Piece, RectOf(bar.Piece));
}

void TvlScrollWnd::PaintGlyph(BarState& bar, int maskIndex, int state, TPoint at) {
    const TsSkinModel& model = *SkinData().Model();
    // maskIndex is not checked here; both callers test it with IsValidImgIndex first.
    const TsMaskData& mask = model.ma[std::size_t(maskIndex)];
    // The glyph's backdrop is the picture as painted so far, so it blends over the arrow or thumb
    // beneath it.
    PaintSkinGlyph(bar.Image, at, state, BitmapBackdrop(&bar.Image), mask, GlyphMode::Normal,
                   MaskPicture(model, mask));
}

// The frame is drawn with the area's own style from its frame settings, then the size box is
// painted over the corner.
void TvlScrollWnd::PaintArea(QPainter& painter) {
    QAbstractScrollArea* area = Area();
    QStyleOptionFrame frame;
    frame.initFrom(area);
    frame.rect = area->frameRect();
    frame.frameShape = area->frameShape();
    frame.lineWidth = area->lineWidth();
    frame.midLineWidth = area->midLineWidth();
    if (area->frameShadow() == QFrame::Sunken)
        frame.state |= QStyle::State_Sunken;
    else if (area->frameShadow() == QFrame::Raised)
        frame.state |= QStyle::State_Raised;
    area->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, area);
    PaintSizeBox(painter);
}

void TvlScrollWnd::PaintSizeBox(QPainter& painter) {
    const QScrollBar* horizontal = Bar(TvlBarKind::Horizontal);
    const QScrollBar* vertical = Bar(TvlBarKind::Vertical);
    QAbstractScrollArea* area = Area();
    // The size box exists only when both bars are present and visible.
    if (!horizontal || !vertical || !horizontal->isVisible() || !vertical->isVisible())
        return;
    // The box starts at the vertical bar's left edge and the horizontal bar's top edge, and spans
    // one bar's width by the other's height.
    const QPoint corner(vertical->mapTo(area, QPoint(0, 0)).x(), horizontal->mapTo(area, QPoint(0, 0)).y());
    Bitmap32 box(vertical->width(), horizontal->height());
    if (box.Empty())
        return;
    const TsSkinModel& model = *SkinData().Model();
    const TsCommonIndexes& indexes = *SkinData().CommonIndexes();
    TsParentBackdrop parent = ParentBackdrop(SkinData());
    parent.Backdrop.OffsetX += corner.x();
    parent.Backdrop.OffsetY += corner.y();
    // A flat parent shows the skin's own colour in the box (unless the track shows the parent).
    const int track = indexes.ScrollBars[ScrollBarKind::sb1V].Section;
    // A track section at 100 per cent transparency or more shows the parent, so the box then keeps
    // the parent's fill colour.
    const bool trackSeeThrough =
        IsValidSkinIndex(model, track) && model.gd[std::size_t(track)].Props[TsLook::Normal].Transparency >= 100;
    if (!parent.Backdrop.UsableBitmap() && !trackSeeThrough)
        parent.Backdrop.FillColor = model.Palette[PaletteEntry::pcMainColor];
    FillFromBackdrop(box, parent.Backdrop, model.Palette[PaletteEntry::pcMainColor]);
    // The grip only where dragging the box would size the window: at its client's corner.
    const QWidget* top = area->window();
    const auto* form = qobject_cast<const framework::TForm*>(top);
    const QWidget* client = form ? form->client() : top;
    // The grip is drawn only when the area's bottom-right meets the bottom-right of the window's
    // client (a TForm's client, otherwise the top-level window itself), compared in top-level
    // coordinates.
    const bool atCorner = client != nullptr && area->mapTo(top, QPoint(area->width(), area->height())) ==
                                                   client->mapTo(top, QPoint(client->width(), client->height()));
    if (atCorner && IsValidImgIndex(model, indexes.GripImage)) {
        const TsMaskData& grip = model.ma[std::size_t(indexes.GripImage)];
        // The grip is aligned to the box's bottom-right corner.
        PaintSkinGlyph(box, {box.Width() - CellWidth(grip), box.Height() - CellHeight(grip)}, 0, BitmapBackdrop(&box),
                       grip, GlyphMode::Normal, MaskPicture(model, grip));
    }
    DrawOpaque(painter, {corner.x(), corner.y()}, box, RectOf(box));
}

} // namespace skin
