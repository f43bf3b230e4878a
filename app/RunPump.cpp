// The pump, and the window's update requests (where Qt repaints what was marked dirty) let
// through or held back for the rest of a frame; what is marked meanwhile is painted with the
// held-back one.
#include "app/RunPump.h"

#include "framework/widgets/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace app {

RunPump::RunPump(QWidget* window, std::chrono::milliseconds frame) : QObject(window), window_(window), frame_(frame) {
    paintLater_.setSingleShot(true);
    connect(&paintLater_, &QTimer::timeout, this, &RunPump::PaintHeldBack);
    window->installEventFilter(this);
}

void RunPump::ProcessPendingMessages() {
    framework::TApplication* application = framework::Application();
    if (application == nullptr)
        return;
    const QScopedValueRollback pumping(pumping_, true);
    const auto interval = std::chrono::nanoseconds(kInputInterval).count();
    if (sinceInput_.isValid() && sinceInput_.nsecsElapsed() < interval) {
        QCoreApplication::sendPostedEvents();
        return;
    }
    sinceInput_.start();
    application->ProcessMessages();
}

void RunPump::PaintHeldBack() {
    if (!heldBack_)
        return;
    QEvent request(QEvent::UpdateRequest);
    const QScopedValueRollback through(letThrough_, true);
    QCoreApplication::sendEvent(window_, &request);
}

bool RunPump::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest)
        return false;
    const auto frame = static_cast<qint64>(frame_.count());
    const qint64 since = sincePaint_.isValid() ? sincePaint_.elapsed() : frame;
    if (pumping_ && !letThrough_ && since < frame) {
        if (!heldBack_) {
            heldBack_ = true;
            paintLater_.start(std::chrono::milliseconds(frame - since));
        }
        return true;
    }
    heldBack_ = false;
    paintLater_.stop();
    sincePaint_.start();
    return false;
}

} // namespace app
