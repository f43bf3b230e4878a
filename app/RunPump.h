// The message pump of a scan run in the window. A run pumps messages several times a page,
// between steps that each change the window (a status panel, a table row, a log line, the range
// start, the gauge); when pages come fast, repainting after every step and asking the window
// system for input every time cost far more than the steps themselves. Here the window repaints
// at most once a display frame, and the window system is asked for input at most once a
// millisecond (in between, the messages the program posted itself are dispatched). Outside a
// pump the window paints as always.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class QWidget;

namespace app {

class RunPump : public QObject {
public:
    static constexpr std::chrono::milliseconds kFrame{16};
    static constexpr std::chrono::microseconds kInputInterval{1000};

    // The pump of window (a top-level widget); a child of it.
    explicit RunPump(QWidget* window, std::chrono::milliseconds frame = kFrame);

    // Dispatches the messages already queued, then returns. A repaint of the window asked for
    // less than a frame after the last one is held back and done a frame after it.
    void ProcessPendingMessages();

    // Paints now what was held back, if anything (before the program blocks for a while).
    void PaintHeldBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::chrono::milliseconds frame_;
    bool pumping_ = false;
    bool heldBack_ = false;    // a repaint waits for paintLater_
    bool letThrough_ = false;  // the held-back repaint is being delivered
    QElapsedTimer sincePaint_; // invalid before the first paint
    QElapsedTimer sinceInput_; // invalid before the first full pump
    QTimer paintLater_;
};

} // namespace app
