// The log's skinned scroll bars in the shown window: one repaint of the vertical bar (its picture
// alone, and through Qt's paint event onto the window); 10,000 lines appended to the log beside a
// plain memo of the same size, in one run, with the ratio of the two; and the pointer moving over
// the bar, one move per frame, with the timers left running once it has left.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>

#include "app/Tovrin1.h"
#include "skin/window/vlSBUtilsEdit.h"

namespace {

constexpr int kLogLines = 10000;
// Lines between two looks at the window while lines come in, as a run's pump does.
constexpr int kLinesPerFrame = 100;

std::string LogLine(int n) {
    return "http://127.0.0.1:8080/" + std::to_string(n) + " - \"photo." + std::to_string(n % 7) + ".jpg\" (381.0 Kb)";
}

// The window on its log tab, shown, with the log full of lines.
struct LogWindow {
    LogWindow() {
        scanner::ScanSettings settings;
        settings.host = "127.0.0.1:9";
        form = std::make_unique<app::TForm1>(settings);
        form->sPageControl1->SetActivePageIndex(1);
        form->show();
        QApplication::processEvents();
        for (int n = 1; n <= 300; ++n)
            form->AppendLogLine(LogLine(n));
        QApplication::processEvents();
    }
    skin::TvlEditWnd& Handler() { return *form->sMemo1->ScrollAdapter(); }
    QScrollBar& Vertical() { return *form->sMemo1->verticalScrollBar(); }
    std::unique_ptr<app::TForm1> form;
};

LogWindow& Window() {
    static LogWindow window;
    return window;
}

void BM_VerticalBarPicture(benchmark::State& state) {
    LogWindow& window = Window();
    window.Vertical().setValue(window.Vertical().maximum() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(window.Handler().RenderBar(skin::TvlBarKind::Vertical).Data());
}
BENCHMARK(BM_VerticalBarPicture)->Unit(benchmark::kMicrosecond);

void BM_VerticalBarRepaint(benchmark::State& state) {
    LogWindow& window = Window();
    window.Vertical().setValue(window.Vertical().maximum() / 2);
    for (auto _ : state)
        window.Vertical().repaint();
}
BENCHMARK(BM_VerticalBarRepaint)->Unit(benchmark::kMicrosecond);

// A plain memo of the log's size beside the window, its bars always shown.
struct PlainMemo {
    PlainMemo() {
        window.resize(445, 165);
        memo = new framework::TMemo(&window);
        memo->setGeometry(0, 0, 445, 165);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    framework::TMemo* memo;
};

double AppendSeconds(framework::TMemo& memo) {
    memo.ClearLines();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= kLogLines; ++n) {
        memo.AddLine(LogLine(n));
        if (n % kLinesPerFrame == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both memos in every iteration, the plain one first; the time reported is the skinned log's.
void BM_AppendTenThousandLines(benchmark::State& state) {
    LogWindow& window = Window();
    static PlainMemo plain;
    double plainTotal = 0, skinnedTotal = 0;
    for (auto _ : state) {
        const double plainSeconds = AppendSeconds(*plain.memo);
        const double skinnedSeconds = AppendSeconds(*window.form->sMemo1);
        plainTotal += plainSeconds;
        skinnedTotal += skinnedSeconds;
        state.SetIterationTime(skinnedSeconds);
    }
    state.counters["plain_ms"] = benchmark::Counter(plainTotal * 1000 / double(state.iterations()));
    state.counters["skinned_ms"] = benchmark::Counter(skinnedTotal * 1000 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(skinnedTotal / plainTotal);
}
BENCHMARK(BM_AppendTenThousandLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One hover frame: the pointer moved on the bar, and the repaint it causes when the part under it
// changed. Sweep (0): one pixel further along the bar each frame, over the arrows, the track and the
// thumb in turn; alternate (1): between the up arrow and the track, a repaint every frame.
void BM_HoverFrame(benchmark::State& state) {
    LogWindow& window = Window();
    QScrollBar& bar = window.Vertical();
    bar.setValue(bar.maximum() / 2);
    const bool alternate = state.range(0) == 1;
    QEnterEvent enter(QPointF(8, 1), QPointF(8, 1), bar.mapToGlobal(QPointF(8, 1)));
    QCoreApplication::sendEvent(&bar, &enter);
    int along = 0;
    for (auto _ : state) {
        along = alternate ? (along == 5 ? 30 : 5) : (along + 1) % bar.height();
        QMouseEvent move(QEvent::MouseMove, QPointF(8, along), bar.mapToGlobal(QPointF(8, along)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &move);
        QApplication::processEvents();
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&bar, &leave);
    QApplication::processEvents();
    int running = window.Handler().TimersRunning() ? 1 : 0;
    for (const QTimer* timer : window.form->sMemo1->findChildren<QTimer*>())
        running += timer->isActive() ? 1 : 0;
    state.counters["timers_after_leave"] = benchmark::Counter(running);
}
BENCHMARK(BM_HoverFrame)->ArgName("alternate")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
