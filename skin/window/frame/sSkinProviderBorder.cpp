// The extended border: updates of the frame, its offsets, hit test, cursors and input region.
#include "skin/window/frame/sSkinProviderBorder.h"

#include <QCoreApplication>

#include "framework/widgets/InputShape.h"
#include "framework/widgets/WindowManagerHints.h"
#include "skin/data/sSkinManager.h"
#include "skin/pixels/RectClip.h"
#include "skin/window/frame/sNonClient.h"
#include "skin/window/frame/sSkinProvider.h"

namespace skin {
namespace {

// The depth of the sizing band along the top edge, in rows.
constexpr int kTopSizingRows = 4;

// A half-open test: a point on Right or Bottom lies outside.
bool Contains(const TRect& r, QPoint p) { return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom; }

} // namespace

// Marking the background stale makes the first Update render the frame afresh.
TvlBorderForm::TvlBorderForm(TsSkinProvider& owner) : owner_(owner) { owner_.SkinData().BackgroundStale = true; }

TvlBorderForm::~TvlBorderForm() {
    // Without the border the window is all frame again: no margins of shadow to tell of.
    if (framework::TForm* form = owner_.Form(); form && !framework::FrameExtents(form).isNull())
        framework::SetFrameExtents(form, {});
}

int TvlBorderForm::OffsetX() const { return owner_.Metrics().FormOrigin.X; }

int TvlBorderForm::OffsetY() const { return owner_.Metrics().FormOrigin.Y; }

// The frame without its shadow margins, in top-level coordinates. For example, with FrameWidth 420
// and side margins of 10, it spans x 10 to 410. Pointer input over the margins goes to the windows
// beneath.
QRegion TvlBorderForm::InputRegion() const {
    const TsFrameMetrics metrics = owner_.Metrics();
    const FrameWidths& m = metrics.ExtMargins;
    return QRegion(m.Left, m.Top, metrics.FrameWidth - m.Left - m.Right, metrics.FrameHeight - m.Top - m.Bottom);
}

// With windowShown_ false, the next Update counts as a first showing: it repaints and sets the
// input region and extents again.
void TvlBorderForm::FreeWindow() {
    windowShown_ = false;
    owner_.SkinData().BackgroundStale = true;
}

void TvlBorderForm::Update(bool repaint, int alpha) {
    framework::TForm* form = owner_.Form();
    constexpr unsigned kAnimations = pmHideAnimation | pmMinimizeAnimation | pmRestoreAnimation;
    const TsCommonData& record = owner_.SkinData();
    // No work during a nested update, while closing down, during hide, minimize or restore
    // animations, while printing, with non-client drawing off, or under an update lock.
    if (updating_ || form == nullptr || QCoreApplication::closingDown() || (owner_.Modes() & kAnimations) ||
        (record.ParentBgFlags & pbPrinting) || !owner_.DrawNonClientArea() || record.UpdateLock)
        return;
    // A hidden form with no mode running other than pmActivating gives up its window state.
    if (!form->isVisible() && (owner_.Modes() & ~unsigned(pmActivating)) == 0) {
        FreeWindow();
        return;
    }
    updating_ = true;
    const bool made = !windowShown_;
    windowShown_ = true;
    alpha_ = alpha;
    // The frame is rendered before the repaint request, so painting reads a current bitmap.
    const bool stale = record.BackgroundStale || owner_.FrameBitmap() == nullptr || owner_.FrameBitmap()->Empty();
    if (stale)
        owner_.RenderFrame();
    // Only the part of the top-level outside the client widget is repainted.
    if (repaint || stale || made)
        form->update(QRegion(form->rect()) - form->client()->geometry());
    const QRegion input = InputRegion();
    // The region is also compared with the form's actual one, so it is reapplied if something else
    // changed it.
    if (input != inputRegion_ || made || framework::InputRegion(form) != input) {
        inputRegion_ = input;
        framework::SetInputRegion(form, input);
    }
    // The margins are shadow: window managers that read this place, snap and tile the frame.
    const FrameWidths m = owner_.Metrics().ExtMargins;
    const QMargins extents(m.Left, m.Top, m.Right, m.Bottom);
    if (made || framework::FrameExtents(form) != extents)
        framework::SetFrameExtents(form, extents);
    updating_ = false;
}

// Caption, menu and edge codes give a shape and true. Any other code, such as a button or
// HTTRANSPARENT, returns false and leaves the shape untouched.
bool TvlBorderForm::CursorFor(int hitCode, Qt::CursorShape& shape) {
    switch (hitCode) {
    case HTCAPTION:
    case HTMENU: shape = Qt::ArrowCursor; return true;
    case HTLEFT:
    case HTRIGHT: shape = Qt::SizeHorCursor; return true;
    case HTTOP:
    case HTBOTTOM: shape = Qt::SizeVerCursor; return true;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: shape = Qt::SizeFDiagCursor; return true;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = Qt::SizeBDiagCursor; return true;
    default: return false;
    }
}

// Checks run in order: the OnExtHitTest answer, a disabled owner or form, points outside the
// frame, caption buttons, sizing edges, the title strip, the grip. Anything left is HTTRANSPARENT.
int TvlBorderForm::BorderHitTest(QPoint point) const {
    framework::TForm* form = owner_.Form();
    if (form == nullptr)
        return HTTRANSPARENT;
    if (owner_.OnExtHitTest)
        if (const int answer = owner_.OnExtHitTest(form->mapToGlobal(point)); answer != 0)
            return answer;
    if (!ownerEnabled_ || !form->isEnabled())
        return HTTRANSPARENT;
    // The margins belong to the windows beneath.
    const TsFrameMetrics metrics = owner_.Metrics();
    const FrameWidths& m = metrics.ExtMargins;
    const TRect frame{m.Left, m.Top, metrics.FrameWidth - m.Right, metrics.FrameHeight - m.Bottom};
    const TPoint at{point.x(), point.y()};
    if (!Contains(frame, point))
        return HTTRANSPARENT;
    const int button =
        owner_.CaptionButtons().HitTest(at, TsButtonRules::ExtendedBorder, owner_.CaptionRules(), owner_.TitleButtons);
    if (button != TsCaptionButtons::kNoButton)
        return button;

    // Sizing edges of a sizeable form: the skin's align offsets widen the frame, the top band is
    // 4 rows deep, the others as wide as the form's own system frame.
    if (metrics.Sizeable && !form->isMaximized()) {
        const TsSkinModel* model = owner_.SkinData().Model();
        const TsSkinData* d = model ? &model->SkinData : nullptr;
        // A negative align offset counts as zero, so the sizing area never shrinks inside the
        // frame.
        auto offset = [](std::int16_t value) { return value < 0 ? 0 : int(value); };
        // For example, a left margin of 10 with AlignOffset 3 starts the sizing area at x 7.
        const TRect sizing{frame.Left - (d ? offset(d->AlignOffset) : 0), frame.Top - (d ? offset(d->AlignOffsetT) : 0),
                           frame.Right + (d ? offset(d->AlignOffsetR) : 0),
                           frame.Bottom + (d ? offset(d->AlignOffsetB) : 0)};
        const int edge = metrics.SysBorder;
        // The left, right and bottom bands are SysBorder wide; the top band is kTopSizingRows
        // deep.
        if (const int code = SizingHitTest(sizing, {edge, kTopSizingRows, edge, edge}, at); code != HTNOWHERE)
            return code;
    }

    // The title strip.
    if (point.y() <= metrics.TopBorder + metrics.TitleHeight + m.Top)
        return Contains(metrics.IconRect, point) ? HTSYSMENU : HTCAPTION;

    // The rest of the frame: the size grip of a gripped form.
    if (owner_.GripMode() == TsGripMode::gmRightBottom && metrics.Sizeable && !form->isMaximized()) {
        // The grip is a 16 by 16 square ending at the client area's bottom-right corner, inside
        // the client.
        const int right = metrics.ClientOffsetX + form->ClientWidth();
        const int bottom = metrics.ClientOffsetY + form->ClientHeight();
        constexpr int kGripSide = 16;
        if (point.x() >= right - kGripSide && point.x() < right && point.y() >= bottom - kGripSide && point.y() < bottom)
            return HTBOTTOMRIGHT;
    }
    return HTTRANSPARENT;
}

} // namespace skin
