// Running the event loop from a test: until something holds, for a while, or just long enough
// for posted events and repaints to be done.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testing_support {

// Runs the event loop until done() holds or timeoutMs passed; false on timeout.
template <class Done>
bool WaitUntil(Done done, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for the time given.
inline void Pause(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop briefly, so that posted events and repaints are done.
inline void Settle() { Pause(20); }

} // namespace testing_support
