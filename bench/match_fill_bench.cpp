// The match run filling the result table as the program does it: rows from the run's worker,
// handed to the UI thread in batches while its event loop runs, on the real main window
// (offscreen). Prints, each against a baseline of the same run:
//  - the run's wall time over n x 2 ms, the pace the rows keep (n = 2000 and 20 000);
//  - the UI thread's cost of a batch of rows in a table of 200 000 rows over the same in an
//    empty table (both include the layout and the repaint that follow the insertion);
//  - the longest time the window did not answer during the 20 000-row run, over one frame;
//  - the time from a second click during a 20 000-row run until the table shows the new
//    run's rows, over one frame.
// A small timing driver rather than Google Benchmark: each figure is one long run.
#include "app/shell/control_names.h"
#include "app/shell/main_window.h"
#include "bench/shown_main_window.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/rich_edit.h"
#include "platform/window_system.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace shell;

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void printRatio(const char* label, double ratio, double target)
{
    std::printf("  %-62s %8.3f  %s\n", label, ratio, ratio <= target ? "(within target)" : "(ABOVE TARGET)");
}

struct FillResult {
    double wallMs = 0;
    double longestGapMs = 0; // the longest stretch between two turns of the event loop
};

// Serves the UI thread until `done` holds, noting the longest time between two turns.
template <typename Done>
double serveUntil(Done done, double* longestGapMs)
{
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const Clock::time_point now = Clock::now();
        if (longestGapMs)
            *longestGapMs = std::max(*longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    return msSince(start);
}

void typeInputs(MainWindow& window, const std::string& pattern, const std::string& text)
{
    EditBox::named(window.handle(), names::patternEdit).setText(pattern);
    RichEdit::named(window.handle(), names::testTextView).setText(text);
}

FillResult fill(MainWindow& window, int rows)
{
    typeInputs(window, "(\\d)", std::string(static_cast<std::size_t>(rows), '7'));
    const ListView table = ListView::named(window.handle(), names::resultTable);
    FillResult result;
    const Clock::time_point start = Clock::now();
    window.StartMatchRun();
    serveUntil([&] { return !window.matchRunning(); }, &result.longestGapMs);
    result.wallMs = msSince(start);
    if (table.rowCount() != rows)
        std::printf("  (unexpected: %d rows instead of %d)\n", table.rowCount(), rows);
    return result;
}

// UI-thread CPU time per batch of 8 rows appended to a table already holding `present`
// rows, each batch followed by the event loop's layout and repaint.
double batchCost(MainWindow& window, int present)
{
    const ListView table = ListView::named(window.handle(), names::resultTable);
    table.deleteAllItems();
    std::vector<ListView::Item> prefill;
    prefill.reserve(static_cast<std::size_t>(present));
    for (int r = 0; r < present; ++r)
        prefill.push_back({{std::to_string(r + 1), "7", "7"}, 2});
    table.appendItems(std::move(prefill));
    QCoreApplication::processEvents();
    constexpr int kBatches = 300;
    const double before = threadCpuMs();
    for (int b = 0; b < kBatches; ++b) {
        std::vector<ListView::Item> batch;
        for (int r = 0; r < 8; ++r)
            batch.push_back({{std::to_string(present + b * 8 + r + 1), "7", "7"}, 2});
        table.appendItems(std::move(batch));
        QCoreApplication::processEvents();
    }
    return (threadCpuMs() - before) / kBatches;
}

double secondClickDelay(MainWindow& window)
{
    typeInputs(window, "(\\d)", std::string(20000, '7'));
    const ListView table = ListView::named(window.handle(), names::resultTable);
    window.StartMatchRun();
    serveUntil([&] { return table.rowCount() >= 500; }, nullptr);
    typeInputs(window, "(x)y", "xy");
    window.StartMatchRun();
    const double delay = serveUntil([&] { return table.rowCount() == 1 && table.itemText(0, 1) == "xy"; }, nullptr);
    serveUntil([&] { return !window.matchRunning(); }, nullptr);
    return delay;
}

} // namespace

int main()
{
    ShownMainWindow shown;
    shell::MainWindow& window = shown.window();

    std::printf("Match run filling the result table (rows paced at 2 ms, batches of at most one frame)\n");
    const FillResult small = fill(window, 2000);
    std::printf("  2 000 rows: %.0f ms\n", small.wallMs);
    const FillResult large = fill(window, 20000);
    std::printf("  20 000 rows: %.0f ms, longest time without an answer %.1f ms\n", large.wallMs, large.longestGapMs);
    const double emptyCost = batchCost(window, 0);
    const double fullCost = batchCost(window, 200000);
    std::printf("  UI thread per batch of 8 rows: %.3f ms in an empty table, %.3f ms at 200 000 rows\n", emptyCost,
                fullCost);
    const double delay = secondClickDelay(window);
    std::printf("  second click during a 20 000-row run: new rows after %.1f ms\n", delay);

    std::printf("\nRatios (same run)\n");
    printRatio("run wall time / (n x 2 ms), n = 2 000", small.wallMs / (2000 * 2.0), 1.05);
    printRatio("run wall time / (n x 2 ms), n = 20 000", large.wallMs / (20000 * 2.0), 1.05);
    printRatio("UI cost per row at 200 000 rows / in an empty table", fullCost / emptyCost, 1.2);
    printRatio("longest time without an answer / 20 ms", large.longestGapMs / 20.0, 1.0);
    printRatio("second click to its first row / 50 ms", delay / 50.0, 1.0);
    window.stopWorkers();
    return 0;
}
