// The message pump of a run: repaints held to one a frame and the held-back one done before a
// pause, the window painting as always outside a pump, and every pump dispatching what was posted.
#include "app/RunPump.h"
#include "tests/support/ModalAnswerer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++Paints;
        QPainter(this).fillRect(rect(), Qt::darkCyan);
    }
};

class PostedCounter : public QObject {
public:
    static constexpr QEvent::Type kType = QEvent::User;
    int Received = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != kType)
            return QObject::event(event);
        ++Received;
        return true;
    }
};

// The window painted once, outside any pump.
struct PaintedWindow {
    PaintedWindow() {
        window.resize(120, 80);
        counted->setGeometry(10, 10, 50, 40);
        window.show();
        EXPECT_TRUE(testing_support::WaitUntil([&] { return counted->Paints > 0; }));
    }
    QWidget window;
    PaintCounter* counted = new PaintCounter(&window);
};

} // namespace

TEST(RunPumpTest, RepaintsInAFrameAreHeldBackAndDoneTogetherBeforeAPause) {
    PaintedWindow shown;
    // A frame long enough that no repaint in the pumps below is due by the clock.
    app::RunPump pump(&shown.window, std::chrono::hours(1));
    shown.counted->update();
    QApplication::processEvents(); // outside a pump: painted as always
    const int before = shown.counted->Paints;
    ASSERT_GT(before, 1);

    for (int step = 0; step < 3; ++step) {
        shown.counted->update();
        pump.ProcessPendingMessages();
    }
    EXPECT_EQ(shown.counted->Paints, before);
    pump.PaintHeldBack();
    EXPECT_EQ(shown.counted->Paints, before + 1);
    pump.PaintHeldBack(); // nothing left to paint
    EXPECT_EQ(shown.counted->Paints, before + 1);

    shown.counted->update();
    QApplication::processEvents();
    EXPECT_EQ(shown.counted->Paints, before + 2);
}

TEST(RunPumpTest, TheFirstRepaintOfAFramePassesAndEveryPumpDispatchesWhatWasPosted) {
    PaintedWindow shown;
    app::RunPump pump(&shown.window);
    PostedCounter receiver;
    // However closely the pumps follow each other, each one delivers what was posted before it.
    for (int step = 1; step <= 3; ++step) {
        QCoreApplication::postEvent(&receiver, new QEvent(PostedCounter::kType));
        pump.ProcessPendingMessages();
        EXPECT_EQ(receiver.Received, step);
    }
    // A frame after the last paint, the pump paints at once.
    const int before = shown.counted->Paints;
    QElapsedTimer frame;
    frame.start();
    while (frame.elapsed() <= app::RunPump::kFrame.count())
        QThread::msleep(1);
    shown.counted->update();
    pump.ProcessPendingMessages();
    EXPECT_EQ(shown.counted->Paints, before + 1);
}
