// Counts the timer events an application delivers while a benchmark waits idle, but those of the
// timer that ends the wait: what is left are the wake-ups the program itself causes.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>

class TimerCounter : public QObject {
public:
    explicit TimerCounter(const QTimer* ending) : ending_(ending) {}
    int ticks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        ticks += event->type() == QEvent::Timer && watched != ending_;
        return false;
    }

private:
    const QTimer* ending_;
};
