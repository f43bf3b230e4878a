// The window at scale: 100,000 results fed into the shown window through the calls one number of
// a scan makes (the status panel, the table row, the log line, the range start with its remaining
// count, the gauge, the message pump between them), without the network and the pause; the
// resident memory it leaves; and the window repainted at the end, the table scrolled to its last
// row, then on the log tab (as it opens, then scrolled to its last line).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "app/Tovrin1.h"
#include "framework/base/SysUtils.h"
#include "scanner/FilePage.h"
#include "scanner/PageDecoder.h"
#include "tools/demo-site/DemoPages.h"

namespace {

using Clock = std::chrono::steady_clock;
using framework::IntToStr;
using framework::StrToInt;

constexpr int kDistinctPages = 500;
const std::string kHost = "127.0.0.1:8080";

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The processor time this thread has used, in seconds: what the feed costs on a machine shared
// with other work, where the wall time also holds the time others had the processor.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// What the parser made of the demo site's pages that have a row (no missing pages: every result
// here gives a row and a line), with their kinds.
struct ParsedPage {
    scanner::FileRecord record;
    scanner::PageKind kind;
};

const std::vector<ParsedPage>& ParsedPages() {
    static const std::vector<ParsedPage> pages = [] {
        std::vector<ParsedPage> parsed;
        const scanner::demo::DemoSiteOptions options{2 * kDistinctPages, 1};
        for (int n = 20; static_cast<int>(parsed.size()) < kDistinctPages; ++n) {
            const std::string page = scanner::DecodePage(scanner::demo::FilePageBody(options, n));
            if (scanner::IsMissingPage(page))
                continue;
            scanner::FileRecord record = scanner::ExtractFileRecord(page, n);
            const scanner::PageKind kind = scanner::DecideKind(page, record);
            if (record.Name != "?") // a name the parser could not find gives no row
                parsed.push_back({std::move(record), kind});
        }
        return parsed;
    }();
    return pages;
}

// Where the feed spends its time, by the calls of one number.
struct FeedTimes {
    Clock::duration table{}, log{}, pump{}, rest{};
};

// The window without its site, set up as the newest-number probe leaves it for a site whose
// newest number is results + 1, and shown.
std::unique_ptr<app::TForm1> ShownWindow(int results) {
    scanner::NewestNumber = IntToStr(results + 1);
    scanner::ScanSettings settings;
    settings.host = kHost;
    settings.pause = std::chrono::milliseconds(0);
    auto form = std::make_unique<app::TForm1>(settings);
    form->SetRangeStartMaxValue(results);
    form->SetRangeEndMaxValue(results + 1);
    form->SetRangeEndText(IntToStr(results));
    scanner::UpdateRemainingCount(*form);
    form->show();
    QApplication::processEvents();
    form->SetGaugeProgress(0);
    form->SetGaugeMaxValue(results);
    return form;
}

// One number of a scan after its page was read, in the order and with the calls of the walk.
void VisitNumber(app::TForm1& view, int number, const ParsedPage& parsed, FeedTimes& times) {
    auto start = Clock::now();
    view.SetStatusPanelText(scanner::kCurrentNumberPanel, IntToStr(number));
    auto t = Clock::now();
    times.rest += t - start;
    view.ProcessPendingMessages();
    auto t2 = Clock::now();
    times.pump += t2 - t;
    scanner::FileRecord record = parsed.record;
    record.NumberText = IntToStr(number);
    scanner::AddRowIfWanted(view, record, view.FilterText(), parsed.kind);
    t = Clock::now();
    times.table += t - t2;
    view.ProcessPendingMessages();
    t2 = Clock::now();
    times.pump += t2 - t;
    view.AppendLogLine(scanner::LogLine(kHost, number, parsed.kind, record));
    t = Clock::now();
    times.log += t - t2;
    view.ProcessPendingMessages();
    t2 = Clock::now();
    times.pump += t2 - t;
    if (view.RangeEndText() != IntToStr(number))
        view.SetRangeStartText(IntToStr(StrToInt(view.RangeStartText()) + 1));
    else
        view.SetStatusPanelText(scanner::kRemainingCountPanel, "0");
    t = Clock::now();
    times.rest += t - t2;
    view.ProcessPendingMessages();
    t2 = Clock::now();
    times.pump += t2 - t;
    view.SetGaugeProgress(view.GaugeProgress() + 1);
    times.rest += Clock::now() - t2;
}

// Events processed for a few display frames, as the window gets them when the run is over.
void Settle() {
    const auto until = Clock::now() + std::chrono::milliseconds(50);
    while (Clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The whole window painted now (frame, every control), as the window system would ask for it.
Clock::duration TimedRepaint(app::TForm1& form) {
    const auto start = Clock::now();
    form.repaint();
    return Clock::now() - start;
}

void FeedResultsThenRepaint(benchmark::State& state) {
    const std::vector<ParsedPage>& pages = ParsedPages();
    const int results = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double residentBefore = double(ResidentKilobytes()) / 1024;
        auto form = ShownWindow(results);
        FeedTimes times;
        state.ResumeTiming();
        const double cpuStart = ThreadSeconds();
        const auto start = Clock::now();
        for (int number = 1; number <= results; ++number)
            VisitNumber(*form, number, pages[static_cast<std::size_t>(number) % pages.size()], times);
        const auto fed = Clock::now() - start;
        const double cpu = ThreadSeconds() - cpuStart;
        state.PauseTiming();

        const double perResult = 1e6 / results;
        state.counters["us_per_result"] = Seconds(fed) * perResult;
        state.counters["cpu_us_per_result"] = cpu * perResult;
        state.counters["table_us"] = Seconds(times.table) * perResult;
        state.counters["log_us"] = Seconds(times.log) * perResult;
        state.counters["pump_us"] = Seconds(times.pump) * perResult;
        state.counters["rest_us"] = Seconds(times.rest) * perResult;
        state.counters["rss_mb_before"] = residentBefore;
        state.counters["rss_mb"] = double(ResidentKilobytes()) / 1024;

        // The window settles (what was held back for a frame is shown), then the table is
        // scrolled to its last row and painted; then the log tab, painted.
        Settle();
        form->ListView1->scrollToBottom();
        state.counters["repaint_table_ms"] = Seconds(TimedRepaint(*form)) * 1e3;
        form->sPageControl1->SetActivePageIndex(1);
        state.counters["repaint_log_ms"] = Seconds(TimedRepaint(*form)) * 1e3;
        // The log scrolled to its last line (its first paint there), then painted again.
        form->sMemo1->verticalScrollBar()->setValue(form->sMemo1->verticalScrollBar()->maximum());
        state.counters["repaint_log_end_ms"] = Seconds(TimedRepaint(*form)) * 1e3;
        std::vector<double> again;
        for (int i = 0; i < 5; ++i)
            again.push_back(Seconds(TimedRepaint(*form)) * 1e3);
        std::nth_element(again.begin(), again.begin() + 2, again.end());
        state.counters["repaint_log_again_ms"] = again[2];
        if (form->ListView1->ItemCount() != results || form->sMemo1->LineCount() != results)
            state.SkipWithError("the table or the log lost results");
        form.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(FeedResultsThenRepaint)->Unit(benchmark::kMillisecond)->Arg(2'000)->Arg(10'000)->Arg(100'000)->Iterations(1);

} // namespace
