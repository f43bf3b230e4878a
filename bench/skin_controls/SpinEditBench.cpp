// The window's range inputs: a cold repaint of a spin edit with both arrows built into its picture
// (through Qt's paint of the window, and the picture alone),
// one frame of an arrow's hover fade (its blend and its repaint through the spinner), and an idle
// second of the window with the pointer resting on an arrow once its fade has ended.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEventLoop>
#include <QTimer>

#include <memory>

#include "app/Tovrin1.h"
#include "bench/support/TimerCounter.h"
#include "skin/controls/sFade.h"

namespace {

// The window without its site, shown, its caret not blinking and its gauge without a sweep, so
// that nothing but the spin edits could wake it.
struct RangeWindow {
    RangeWindow() {
        QApplication::setCursorFlashTime(0);
        scanner::ScanSettings settings;
        settings.host = "127.0.0.1:9";
        form = std::make_unique<app::TForm1>(settings);
        form->sGauge1->SetProgress(0);
        form->show();
        form->sEdit1->setFocus();
        QApplication::processEvents();
    }
    skin::TsSpinEdit& Edit() { return *form->sSpinEdit2; }
    skin::TsTimerSpeedButton& Up() { return *form->sSpinEdit2->Spinner()->ArrowUp(); }
    // The pointer onto the edit, then onto its up arrow: the arrow's fade starts.
    void HoverUp() {
        QEnterEvent enter(QPointF(60, 5), QPointF(60, 5), QPointF(60, 5));
        QCoreApplication::sendEvent(&Edit(), &enter);
        Edit().repaint();
        QEnterEvent onArrow(QPointF(5, 4), QPointF(5, 4), QPointF(5, 4));
        QCoreApplication::sendEvent(&Up(), &onArrow);
    }
    std::unique_ptr<app::TForm1> form;
};

void SpinEditColdRepaintWithBothArrows(benchmark::State& state) {
    RangeWindow window;
    skin::TsSpinEdit& edit = window.Edit();
    if (edit.Hot()) {
        state.SkipWithError("the range end is hot");
        return;
    }
    for (auto _ : state) {
        edit.SkinData.BackgroundStale = true; // the picture and both arrows made anew
        edit.repaint();
    }
}

// The picture alone: the edit's section and text, both arrows' pictures made and copied into it.
void SpinEditColdPictureWithBothArrows(benchmark::State& state) {
    RangeWindow window;
    skin::TsSpinEdit& edit = window.Edit();
    for (auto _ : state)
        benchmark::DoNotOptimize(edit.PrepareCache());
}

void ArrowFadeFrame(benchmark::State& state) {
    RangeWindow window;
    window.HoverUp();
    skin::TsAnimTimer* fade = window.Up().Fader();
    if (fade == nullptr) {
        state.SkipWithError("no fade");
        return;
    }
    fade->stop();
    int step = 1;
    for (auto _ : state) {
        // The frame's blend and its paint through the spinner onto the window.
        fade->Steps.Step = step;
        fade->DrawFrame();
        step = step % 9 + 1;
    }
}

void IdleWithThePointerOnAnArrow(benchmark::State& state) {
    RangeWindow window;
    window.HoverUp();
    // The fade runs out (ten frames 10 ms apart) and its timer is freed.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTimer end;
    end.setSingleShot(true);
    TimerCounter counter(&end);
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        end.start(1000);
        loop.exec();
    }
    qApp->removeEventFilter(&counter);
    state.counters["timer_wakeups"] = counter.ticks;
    state.counters["live_fade_timers"] = skin::LiveFadeTimers();
    state.counters["arrow_hot"] = window.Up().RenderState();
}

BENCHMARK(SpinEditColdRepaintWithBothArrows)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpinEditColdPictureWithBothArrows)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArrowFadeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleWithThePointerOnAnArrow)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
