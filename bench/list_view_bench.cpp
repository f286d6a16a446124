// Benchmark of the report list view with many rows. The baseline, measured in the same run,
// is the same rows appended to the bare table model with no view attached; the subject is
// the list view on a shown window, rows appended one at a time as a match run does, then
// laid out and painted once. After the runs the program prints the view's cost over the
// bare model and the growth from 10 000 to 100 000 rows (10 means linear).
#include "platform/application.h"
#include "platform/detail/list_view_model.h"
#include "platform/list_view.h"
#include "platform/window_system.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace platform;

void appendRowsToModel(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ListViewModel model;
        model.insertColumn(0, "n");
        model.insertColumn(1, "text");
        model.insertColumn(2, "group");
        for (int r = 0; r < rows; ++r) {
            const int row = model.insertRow(r, std::to_string(r + 1), 2);
            model.setCell(row, 1, "match text");
            model.setCell(row, 2, "group");
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void appendRowsToListView(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TopLevelWindowOptions options;
    options.geometry = {50, 50, 608, 500};
    const WindowHandle window = createTopLevelWindow(options);
    showWindow(window, SW_SHOW);
    const ListView view = ListView::create(window, "list", {231, 232, 359, 228},
                                           {.columns = {{"n", 50}, {"text", 110}}});
    view.insertColumn(-1, "group", 100);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            const int row = view.insertItem(-1, std::to_string(r + 1), 2);
            view.setItemText(row, 1, "match text");
            view.setItemText(row, 2, "group");
        }
        QCoreApplication::processEvents(); // layout and one paint with every row in place
        benchmark::DoNotOptimize(view.rowCount());
        state.PauseTiming();
        view.deleteAllItems();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    destroyWindow(window);
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(appendRowsToModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(appendRowsToListView)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PlatformApplication application;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    RatioReporter::printHeading();
    reporter.printRatio("list view / bare model, 10 000 rows", "appendRowsToListView/10000", "appendRowsToModel/10000");
    reporter.printRatio("list view / bare model, 100 000 rows", "appendRowsToListView/100000",
                        "appendRowsToModel/100000");
    reporter.printRatio("list view: 100 000 rows / 10 000 rows", "appendRowsToListView/100000",
                        "appendRowsToListView/10000");
    reporter.printRatio("bare model: 100 000 rows / 10 000 rows", "appendRowsToModel/100000",
                        "appendRowsToModel/10000");
    benchmark::Shutdown();
    return 0;
}
