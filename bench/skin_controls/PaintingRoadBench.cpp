// The painting road of one 61 x 29 control of the internal skin: its cache rebuilt from its
// section over its parent's image and copied to its window; its caption written with four
// contours and with a 4-pixel glow; one fade frame; and how often an idle window wakes up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <ctime>
#include <memory>

#include "framework/core/SkinCommand.h"
#include "resources/MainSkinManager.h"
#include "bench/support/TimerCounter.h"
#include "skin/controls/sFade.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sWidgetAccess.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sImageView.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/data/sSkinCommands.h"
#include "skin/render/sSkinnedText.h"

namespace {

using namespace skin;

// The button's size in pixels, used for its geometry and for the offscreen images it is copied or
// blended into.
constexpr int kWidth = 61, kHeight = 29;
const QString kCaption = QStringLiteral("Start scan"); // ten letters

// A control as the engine's controls are wired: a record, a cache, the record fed its events.
class BenchControl : public QWidget, public TsFadingControl {
public:
    // The kind and the section are set on the record before AfterPropertiesLoaded, which runs once
    // the control's properties are all in place.
    BenchControl(QWidget* parent, int kind, const char* section) : QWidget(parent), record(this, TsRecordCache::With) {
        record.ControlKind = kind;
        record.SetSkinSection(section);
        record.AfterPropertiesLoaded();
    }
    ~BenchControl() override { MarkDestroying(this); }
    // Makes sure the cache bitmap exists, then paints the record's section for its current paint
    // state over the backdrop taken from the parent, covering the whole cache from its top-left
    // corner. Clearing BackgroundStale afterwards stops paintEvent from rebuilding again until
    // something marks the cache stale.
    void Rebuild() {
        record.EnsureCacheBitmap();
        const TsParentBackdrop parent = ParentBackdrop(record);
        PaintSection(record, parent.Backdrop, record.PaintState(), UseBackdrop::Yes, *record.CacheBitmap, {0, 0},
                     RectOf(*record.CacheBitmap));
        record.BackgroundStale = false;
    }
    TsCtrlSkinData record;
    QPointer<TsFadeTimer> fade;

    QWidget& FadeWidget() override { return *this; }
    TsCommonData& FadeRecord() override { return record; }
    // The fade asks for a fresh cache through this; it is rebuilt the same way as for a paint, and
    // the rebuild is always reported as done.
    bool RebuildFadeCache() override {
        Rebuild();
        return true;
    }
    bool ShowFadeFrame(const Bitmap32&) override { return false; }
    void FadeEnded() override { StopButtonFade(fade); }

protected:
    // A SKC_CLEAR_BG_CHANGED command rebuilds the cache, and the event still goes on to
    // HandleSkinEvent. Enter and Leave get Qt's own handling first, then start the button's fade;
    // Qt's result is returned either way.
    bool event(QEvent* event) override {
        if (event->type() == framework::kSkinCommandEventType &&
            static_cast<framework::SkinCommandEvent*>(event)->Command() == SKC_CLEAR_BG_CHANGED)
            Rebuild();
        if (HandleSkinEvent(record, event))
            return true;
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            const bool handled = QWidget::event(event);
            FadeButton(*this, fade, false, true);
            return handled;
        }
        return QWidget::event(event);
    }
    // The cache is rebuilt only when stale, so a plain repaint costs one copy of the whole cache
    // onto the widget's rectangle.
    void paintEvent(QPaintEvent*) override {
        if (record.BackgroundStale)
            Rebuild();
        QPainter painter(this);
        CopyCacheToDC(this, record, RectOf(*record.CacheBitmap), false, painter, RectAt(0, 0, width(), height()));
    }
};

TsSkinManager& Manager() {
    // Created once, on the first call, and parented to the application object. The text sections
    // have to be set between BeginLoading and EndLoading, before the main skin's properties are
    // applied.
    static TsSkinManager* manager = [] {
        auto* created = new TsSkinManager(QCoreApplication::instance());
        created->BeginLoading();
        created->SetSkinDirectory("/nonexistent/tovrin-skins");
        // Text sections with four contours and with a glow, beside the internal skin's own; in
        // place before the skin name loads the skin.
        created->SetCommonSections({"[BENCHCONTOURS]", "COLOR=16777215", "FONTCOLOR=0", "TCLEFT=255", "TCTOP=65280",
                                    "TCRIGHT=16711680", "TCBOTTOM=65535", "[BENCHGLOW]", "COLOR=16777215",
                                    "FONTCOLOR=0", "GCOL=16711680", "GSIZE=4"});
        ApplyMainSkinManagerProperties(*created);
        created->EndLoading();
        return created;
    }();
    return *manager;
}

// A window with a gradient toolbar and a button on it, shown.
struct Scene {
    // Manager() runs first so the skin manager exists before any control reads its section. The
    // parent is rebuilt before the button because the button's backdrop is taken from the parent's
    // image.
    Scene() {
        Manager();
        window.resize(200, 100);
        parent = new BenchControl(&window, 51, "TOOLBAR");
        parent->setGeometry(0, 0, 200, 100);
        control = new BenchControl(parent, 93, "BUTTON");
        control->setGeometry(20, 30, kWidth, kHeight);
        window.show();
        parent->Rebuild();
        control->Rebuild();
    }
    QWidget window;
    BenchControl* parent = nullptr;
    BenchControl* control = nullptr;
};

// Each round rebuilds the button's cache and copies it into an offscreen image of the button's
// size, so no window-system paint is timed.
void CacheRebuildAndCopy(benchmark::State& state) {
    Scene scene;
    QImage screen(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        scene.control->Rebuild();
        QPainter painter(&screen);
        CopyCacheToDC(scene.control, scene.control->record, RectAt(0, 0, kWidth, kHeight), false, painter,
                      RectAt(0, 0, kWidth, kHeight));
    }
}

// A second button, on the text section under test. The clean cache is restored outside the timing
// before every caption, so each caption is written on the same background and never over the
// previous one.
void SkinnedCaption(benchmark::State& state, const char* section) {
    Scene scene;
    BenchControl* control = new BenchControl(scene.parent, 93, section);
    control->setGeometry(20, 30, kWidth, kHeight);
    control->Rebuild();
    const Bitmap32 clean = *control->record.CacheBitmap;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    for (auto _ : state) {
        state.PauseTiming();
        *control->record.CacheBitmap = clean;
        state.ResumeTiming();
        TsCanvas canvas{*control->record.CacheBitmap, font, TColor{0}};
        WriteSkinnedText(canvas, kCaption, true, 0, control->record, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                         RectAt(0, 0, kWidth, kHeight));
    }
}

// "before" holds the normal look. With MouseOver set and the cache rebuilt, the cache holds the
// hot look, and each frame blends the two.
void FadeFrameOfAControl(benchmark::State& state) {
    Scene scene;
    const Bitmap32 before = *scene.control->record.CacheBitmap;
    scene.control->record.MouseOver = true;
    scene.control->Rebuild();
    QImage screen(kWidth, kHeight, QImage::Format_RGB32);
    int step = 1;
    for (auto _ : state) {
        // The blend of the timer's frame and its block copy to the window.
        const Bitmap32 frame = FadeFrame(before, *scene.control->record.CacheBitmap, step, 10);
        QPainter painter(&screen);
        DrawOpaque(painter, {0, 0}, frame, RectOf(frame));
        // Cycles through steps 1 to 10: after 10, 10 % 10 + 1 gives 1; after 3, it gives 4.
        step = step % 10 + 1;
    }
}

// CPU time of the whole process, so work done on other threads during the idle second is counted
// too.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// An idle second of a window with twenty fading buttons, after one has faded in and out.
void IdleWindowWithFades(benchmark::State& state) {
    Scene scene;
    std::vector<BenchControl*> buttons;
    for (int i = 0; i < 20; ++i) {
        auto* button = new BenchControl(scene.parent, 93, "BUTTON");
        // Four buttons per row, 48 pixels apart, with rows 19 pixels apart: i = 5 gives x = 53, y
        // = 21.
        button->setGeometry(5 + (i % 4) * 48, 2 + (i / 4) * 19, 45, 17);
        button->show();
        button->Rebuild();
        buttons.push_back(button);
    }
    // An enter and then a leave on the first button start its fade in and then its fade out.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(buttons.front(), &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(buttons.front(), &leave);
    QElapsedTimer settle;
    settle.start();
    // 300 ms of event processing lets the fade run out.
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Objects queued for deferred deletion are deleted now, before the idle second is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTimer end;
    end.setSingleShot(true);
    TimerCounter counter(&end);
    // Installed on the whole application, the counter sees events for every object during the idle
    // second.
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        const double cpuStart = ProcessSeconds();
        QEventLoop loop;
        // The single-shot timer ends the local loop after one second, so cpu_ms_per_s is CPU
        // milliseconds spent in one idle second.
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        end.start(1000);
        loop.exec();
        state.counters["cpu_ms_per_s"] = (ProcessSeconds() - cpuStart) * 1000.0;
    }
    // The filter comes off before the tick count is read, so later events add nothing to it.
    qApp->removeEventFilter(&counter);
    state.counters["timer_wakeups"] = counter.ticks;
    state.counters["live_fade_timers"] = LiveFadeTimers();
}

BENCHMARK(CacheRebuildAndCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SkinnedCaption, four_contours, "BENCHCONTOURS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SkinnedCaption, glow_4px, "BENCHGLOW")->Unit(benchmark::kMicrosecond);
BENCHMARK(FadeFrameOfAControl)->Unit(benchmark::kMicrosecond);
// One iteration only, since each iteration is a full second of real time.
BENCHMARK(IdleWindowWithFades)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application has to exist before any widget or the skin manager is created.
    QApplication application(argc, argv);
    InstallWidgetAccess();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
