// The skinned system menu of a form shaped like the main window ("Pewter (internal)"): from the
// click (ShowSystemMenu: the menu rebuilt, put under the menu painter, measured, shown) to its
// first complete paint, with the MenuBackground cache cold (as at every opening: the cache is
// emptied whenever a menu closes) and warm (the menu's picture already built); and one change of
// the hot item (the pointer moves from one item to another and the two items are painted again),
// with the items' pictures made already and made anew.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <memory>

#include "framework/widgets/Application.h"
#include "framework/widgets/Forms.h"
#include "resources/DefaultShadowPictures.h"
#include "resources/MainSkinManager.h"
#include "resources/ProgramIcon.h"
#include "skin/data/sSkinManager.h"
#include "skin/window/frame/sSkinProvider.h"
#include "skin/window/frame/sSkinProviderSysMenu.h"
#include "skin/window/sSkinMenus.h"
#include "skin/window/sWidgetAccess.h"
#include "skin/window/vlDials.h"

namespace {

using namespace skin;

const QPoint kTitle(250, 29);
// Rounds of the event loop an opening may take before its first paint.
constexpr int kMaxRounds = 1000;
// Openings that reached their first paint (the benchmarks report it).
int gPainted = 0;

void Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Freed by main before the application object.
std::unique_ptr<framework::TForm> gForm;

TsSkinProvider& Provider() {
    if (!gForm) {
        auto made = std::make_unique<framework::TForm>();
        made->SetBorderStyle(framework::bsSingle);
        made->SetBorderIcons(framework::biSystemMenu);
        made->SetClientSize(455, 296);
        made->SetCaption(QStringLiteral("files.tovrin.example Parser"));
        made->setWindowIcon(ProgramIcon());
        made->move(100, 100);
        made->show();
        Settle();
        gForm = std::move(made);
    }
    return *ProviderOf(gForm.get());
}

// Counts the paints a window receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TsSkinableMenus& Painter() { return TsSkinableMenus::Of(*TsSkinManager::DefaultManager()); }

// The click's work, then the events that follow it until the menu's first paint is done.
void OpenAndPaint(TsSkinProvider& provider) {
    TsSystemMenu& menu = provider.SystemMenu();
    PaintCounter counter;
    menu.installEventFilter(&counter);
    provider.ShowSystemMenu(gForm->mapToGlobal(kTitle));
    for (int round = 0; counter.paints == 0 && round < kMaxRounds; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    menu.removeEventFilter(&counter);
    gPainted += counter.paints > 0;
}

void SystemMenuFirstPaintCold(benchmark::State& state) {
    TsSkinProvider& provider = Provider();
    TsSystemMenu& menu = provider.SystemMenu();
    gPainted = 0;
    for (auto _ : state) {
        OpenAndPaint(provider);
        state.PauseTiming();
        menu.hide(); // the cache is emptied as the menu closes
        state.ResumeTiming();
    }
    state.counters["painted"] = double(gPainted) / double(state.iterations());
    state.counters["cached_after_close"] = double(Painter().CachedBackgrounds());
}

void SystemMenuFirstPaintWarm(benchmark::State& state) {
    TsSkinProvider& provider = Provider();
    TsSystemMenu& menu = provider.SystemMenu();
    OpenAndPaint(provider);
    gPainted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        menu.hide();
        // The menu keeps its size while hidden: its picture is built for the next opening.
        Painter().MenuBackground(&menu);
        state.ResumeTiming();
        OpenAndPaint(provider);
    }
    state.counters["painted"] = double(gPainted) / double(state.iterations());
    menu.hide();
}

// Changes between items whose pictures were made already (each state of an item is painted
// once per opening), or, with fresh, none of them (the first change of an opening).
void HotItemChanges(benchmark::State& state, bool fresh) {
    TsSkinProvider& provider = Provider();
    TsSystemMenu& menu = provider.SystemMenu();
    OpenAndPaint(provider);
    const QPoint rows[] = {menu.actionGeometry(menu.Item(QStringLiteral("vlIM"))).center(),
                           menu.actionGeometry(menu.Item(QStringLiteral("vlIC"))).center()};
    int next = 0;
    PaintCounter counter;
    menu.installEventFilter(&counter);
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            Painter().ClearBackgrounds();
            Painter().MenuBackground(&menu);
            state.ResumeTiming();
        }
        const QPoint at = rows[next];
        next ^= 1;
        const QRect before = menu.activeAction() ? menu.actionGeometry(menu.activeAction()) : QRect();
        QMouseEvent move(QEvent::MouseMove, at, menu.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &move);
        // The two items the change marked are painted now, as the window's next update would.
        menu.repaint(QRegion(before) | menu.actionGeometry(menu.activeAction()));
    }
    menu.removeEventFilter(&counter);
    state.counters["paints_per_change"] = double(counter.paints) / double(state.iterations());
    menu.hide();
}

BENCHMARK(SystemMenuFirstPaintCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(SystemMenuFirstPaintWarm)->Unit(benchmark::kMicrosecond);
void HotItemChange(benchmark::State& state) { HotItemChanges(state, false); }
void HotItemChangeFirstTime(benchmark::State& state) { HotItemChanges(state, true); }

BENCHMARK(HotItemChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(HotItemChangeFirstTime)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    framework::TApplication application(argc, argv);
    InstallDefaultShadowPictures();
    InstallWidgetAccess();
    InstallWindowHook();
    CreateMainSkinManager(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gForm.reset();
    return 0;
}
