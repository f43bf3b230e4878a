// The test controls: record, cache and painting wired as a skinned control wires them.
#include "TestControls.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>
#include <QPaintEvent>

#include "framework/core/SkinCommand.h"
#include "skin/pixels/RectClip.h"
#include "framework/widgets/ControlClasses.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"
#include "skin/window/sWidgetAccess.h"
#include "skin/pixels/PixelOps.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/data/sSkinCommands.h"
#include "skin/render/sSkinnedText.h"
#include "tests/support/EventLoop.h"

namespace skin::testing {

// Copies the widget's grab, converted to ARGB32, pixel by pixel into a Bitmap32 of the same size,
// so tests can compare what the window shows with cache bitmaps.
Bitmap32 GrabbedBitmap(QWidget* widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    Bitmap32 bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bitmap.At(x, y) = image.pixel(x, y);
    return bitmap;
}

// Children not yet explicitly shown or hidden are shown first, so a child a test hid stays hidden.
// The window is then shown and polled, with a limit of 2000, until its native window is exposed,
// and pending events are processed.
void ShowExposed(QWidget* window) {
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    window->show();
    testing_support::WaitUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 2000);
    QCoreApplication::processEvents();
}

TTestControl::TTestControl(QWidget* parent, int kind, const std::string& section)
    : QWidget(parent), SkinData(this, TsRecordCache::With) {
    setObjectName(QStringLiteral("TestControl"));
    // The kind is set before the section and AfterPropertiesLoaded, because without a section the
    // kind chooses one.
    SkinData.ControlKind = kind;
    // Without a section the kind chooses one.
    if (!section.empty())
        SkinData.SetSkinSection(section);
    SkinData.AfterPropertiesLoaded();
}

TTestControl::~TTestControl() {
    // The control is marked as being destroyed before OnDestroy runs.
    MarkDestroying(this);
    if (OnDestroy)
        OnDestroy(*this);
}

void TTestControl::PrepareCache() {
    SkinData.EnsureCacheBitmap();
    Bitmap32& cache = *SkinData.CacheBitmap;
    // An empty cache returns here, without clearing the stale mark or counting a rebuild.
    if (cache.Empty())
        return;
    const int state = SkinData.PaintState();
    const TsParentBackdrop parent = ParentBackdrop(SkinData);
    // The section is painted in the current paint state over the parent's backdrop, then the
    // caption is written centred on one line.
    PaintSection(SkinData, parent.Backdrop, state, UseBackdrop::Yes, cache, {0, 0}, RectOf(cache));
    if (!Caption.isEmpty()) {
        // The caption's ink is the section's first look's text colour, or 0 when there is no
        // section.
        TsCanvas canvas{cache, font(), SkinData.Section() ? SkinData.Section()->Props[0].FontColor[FontColorEntry::fcText] : TColor{0}};
        WriteSkinnedText(canvas, Caption, isEnabled(), state, SkinData, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                         RectOf(cache));
    }
    SkinData.BackgroundStale = false;
    ++Rebuilds;
}

bool TTestControl::OwnCommand(int command, std::intptr_t, std::intptr_t&) {
    // The record clears the stale mark after the control has rebuilt its cache.
    if (command == SKC_CLEAR_BG_CHANGED)
        PrepareCache();
    // Returning false lets event() pass every command on to HandleSkinEvent, so the record still
    // sees SKC_CLEAR_BG_CHANGED after the rebuild.
    return false;
}

bool TTestControl::event(QEvent* event) {
    if (event->type() == framework::kSkinCommandEventType) {
        auto* command = static_cast<framework::SkinCommandEvent*>(event);
        // Each skin command is recorded before handling, whether or not it is handled here.
        Commands.push_back(command->Command());
        std::intptr_t result = 0;
        if (OwnCommand(command->Command(), command->LParam(), result)) {
            command->SetResult(result);
            return true;
        }
    }
    if (HandleSkinEvent(SkinData, event))
        return true;
    return QWidget::event(event);
}

void TTestControl::paintEvent(QPaintEvent* event) {
    if (OnPaint)
        OnPaint(*this);
    // The cache is rebuilt when it is stale, missing or of another size than the widget. For
    // example, after a resize from 80 to 90 pixels wide, the 80-wide cache is rebuilt.
    if (SkinData.BackgroundStale || !SkinData.CacheBitmap || SkinData.CacheBitmap->Width() != width() ||
        SkinData.CacheBitmap->Height() != height())
        PrepareCache();
    QPainter painter(this);
    PaintCacheWithChildren(*this, SkinData, painter, event->region());
}

TTestWindowless::TTestWindowless(QWidget* parent, int kind, const std::string& section)
    : TTestControl(parent, kind, section) {
    framework::MarkWindowless(this);
}

void TTestWindowless::paintEvent(QPaintEvent* event) {
    // Only painting as a copy draws anything; CopyPaints counts those paints.
    if (!IsPaintingCopy(this))
        return;
    ++CopyPaints;
    TTestControl::paintEvent(event);
}

TTestButton::TTestButton(QWidget* parent, const std::string& section, Frames frames)
    : TTestFadingControl(parent, kKindButton, section), frames_(frames) {}

bool TTestButton::ShowFadeFrame(const Bitmap32& frame) {
    // With DrawnByTimer, false leaves the frame for the timer to show; otherwise the frame is
    // recorded and reported as shown.
    if (frames_ == Frames::DrawnByTimer)
        return false;
    FramesDrawn.push_back(frame);
    return true;
}

void TTestButton::FadeEnded() {
    ++FadeEndsReceived;
    StopButtonFade(Fade);
}

bool TTestButton::event(QEvent* event) {
    // The base handles the event first; Enter and Leave then also start a fade, and the base's
    // result is returned.
    const bool handled = TTestControl::event(event);
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        FadeButton(*this, Fade, false, true);
    return handled;
}

} // namespace skin::testing
