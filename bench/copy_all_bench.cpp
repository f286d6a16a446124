// Benchmark of "复制全部" on the composed main window (headless): the whole result table of
// 100 000 and 1 000 000 rows x 3 columns copied through the result table's menu, from the
// click until the clipboard holds the text, against building the same text straight from a
// table model holding the same rows, in the same run. Also the longest time the window did
// not answer meanwhile: the menu handler itself, and the longest gap between two turns of
// the UI thread's event loop while the copy ran. Wall-clock times (the copy runs on a thread
// of its own); the median of five runs each.
#include "app/shell/control_names.h"
#include "app/shell/main_window.h"

#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/detail/list_view_model.h"
#include "platform/list_view.h"
#include "platform/popup_menu.h"
#include "toolkit/toolkit_runtime.h"

#include "text/gbk_literal.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using text::gbk;
using namespace shell;

namespace {

using Clock = std::chrono::steady_clock;
using namespace platform;

constexpr int kRepetitions = 5;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<std::string> cellsOf(int r)
{
    const std::string n = std::to_string(r + 1);
    return {n, "match text " + n, "group " + n};
}

// The baseline: the same rows in a bare model, the text built cell by cell from it.
double buildFromModel(int rows, std::size_t& length)
{
    ListViewModel model;
    for (const char* title : {"n", "text", "group"})
        model.insertColumn(model.columnCount(), title);
    std::vector<ListViewModel::NewRow> newRows;
    for (int r = 0; r < rows; ++r)
        newRows.push_back({cellsOf(r), -1});
    model.appendRows(std::move(newRows));
    std::vector<double> times;
    for (int i = 0; i < kRepetitions; ++i) {
        const Clock::time_point start = Clock::now();
        std::string text;
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                text += '\t';
                text += model.cell(r, c);
            }
            text += "\r\n";
        }
        times.push_back(milliseconds(Clock::now() - start));
        length = text.size();
    }
    return median(times);
}

struct CopyFigures {
    double total = 0;      // click until the clipboard holds the text
    double handler = 0;    // the menu handler on the UI thread
    double longestGap = 0; // the longest turn of the UI thread while the copy ran
};

CopyFigures copyAll(MainWindow& mainWindow, int rows, std::size_t expectedLength)
{
    const ListView table = ListView::named(mainWindow.handle(), names::resultTable);
    table.deleteAllItems();
    while (table.columnCount() < 3)
        table.insertColumn(table.columnCount(), "group", 60);
    std::vector<ListView::Item> items;
    for (int r = 0; r < rows; ++r)
        items.push_back({cellsOf(r), -1});
    table.appendItems(std::move(items));
    // The view lays its rows out once, as it does before a user can right-click a row.
    QCoreApplication::processEvents();
    table.subItemHitTest({10, 30});
    PopupMenu::setTestResponder([](const MenuRequest& request) {
        const auto it = std::find(request.items.begin(), request.items.end(), gbk(u"复制全部"));
        return static_cast<int>(it - request.items.begin());
    });
    std::vector<CopyFigures> runs;
    for (int i = 0; i < kRepetitions; ++i) {
        Clipboard::setText("before");
        CopyFigures figures;
        const Clock::time_point start = Clock::now();
        mainWindow.OnResultRightDown(10, 30);
        Clock::time_point turn = Clock::now();
        figures.handler = milliseconds(turn - start);
        while (mainWindow.backgroundWorkRunning()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const Clock::time_point now = Clock::now();
            figures.longestGap = std::max(figures.longestGap, milliseconds(now - turn));
            turn = now;
            QThread::usleep(200);
        }
        figures.total = milliseconds(Clock::now() - start);
        const std::optional<std::string> copied = Clipboard::text();
        if (!copied || copied->size() != expectedLength)
            std::fprintf(stderr, "wrong clipboard text: %zu bytes, expected %zu\n", copied ? copied->size() : 0,
                         expectedLength);
        runs.push_back(figures);
    }
    PopupMenu::setTestResponder({});
    CopyFigures result;
    std::vector<double> totals, handlers, gaps;
    for (const CopyFigures& f : runs) {
        totals.push_back(f.total);
        handlers.push_back(f.handler);
        gaps.push_back(f.longestGap);
    }
    result.total = median(totals);
    result.handler = *std::max_element(handlers.begin(), handlers.end());
    result.longestGap = *std::max_element(gaps.begin(), gaps.end());
    return result;
}

} // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformApplication application;
    toolkit::startToolkit();
    MainWindow mainWindow;
    mainWindow.load();
    std::printf("复制全部 of the result table, 3 columns (median of %d runs; wall clock)\n", kRepetitions);
    for (const int rows : {100000, 1000000}) {
        std::size_t length = 0;
        const double baseline = buildFromModel(rows, length);
        const CopyFigures copy = copyAll(mainWindow, rows, length);
        std::printf("  %7d rows (%5.1f MB): copy %8.1f ms, text from the model %7.1f ms, ratio %5.2f %s\n", rows,
                    length / 1e6, copy.total, baseline, copy.total / baseline,
                    copy.total / baseline <= 2 ? "(within target 2)" : "(ABOVE TARGET 2)");
        std::printf("                     window not answering: menu handler %5.1f ms, longest turn %5.1f ms %s\n",
                    copy.handler, copy.longestGap,
                    std::max(copy.handler, copy.longestGap) < 100 ? "(within target 100 ms)" : "(ABOVE TARGET 100 ms)");
    }
    return 0;
}
