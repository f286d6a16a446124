// Pasting a big pattern (an alternation of 10 000 words, about 112 KB on one line) into the
// pattern box of the real main window, headless: the time until the box holds it and has
// painted, against the same paste into a bare QPlainTextEdit of the same size in the same
// run; then the time until a match run over a 100 KB text reports, against the search budget.
// Then a pattern of a megabyte on one line: the UI thread's turns for pasting it, for a
// character typed at its end, for generating code from it and for a match whose text is the
// whole megabyte showing in the result table, each against the 50 ms a turn may take.
#include "app/regex/search_budget.h"
#include "app/shell/control_names.h"
#include "app/shell/work_tab.h"
#include "bench/shown_main_window.h"
#include "platform/clipboard.h"
#include "platform/detail/control_widgets.h"
#include "platform/edit_box.h"
#include "platform/rich_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace shell;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string bigAlternation()
{
    std::string pattern;
    for (int word = 0; word < 10000; ++word) {
        if (word > 0)
            pattern += '|';
        pattern += "words" + std::to_string(word) + "xy";
    }
    return pattern;
}

// Ctrl+V into `widget`, then paints it.
double pasteInto(QWidget* widget)
{
    const auto start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    widget->repaint();
    QCoreApplication::processEvents();
    return secondsSince(start);
}

// The control at `where` on `host` other than `besides`.
QWidget* childAt(QWidget* host, const QRect& where, const QWidget* besides)
{
    for (QWidget* child : host->findChildren<QWidget*>())
        if (child != besides && child->geometry() == where)
            return child;
    return nullptr;
}

// A character typed at the end of `widget`'s text, until it has painted (the caret is
// taken there and the view painted before).
double typeAtEnd(QWidget* widget)
{
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent end(type, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(widget, &end);
    }
    widget->repaint();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(widget, &key);
    }
    widget->repaint();
    QCoreApplication::processEvents();
    return secondsSince(start);
}

// The median and the longest of `seconds`, against the 50 ms a turn may take.
void reportTurns(const char* what, std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    const double longest = seconds.back();
    std::printf("  %-50s median %7.1f ms, longest %7.1f ms  %s\n", what, seconds[seconds.size() / 2] * 1000,
                longest * 1000, longest <= 0.050 ? "(within 50 ms)" : "(OVER 50 ms)");
}

// The longest turn of the UI thread until `done` holds, serving it meanwhile.
template <typename Done>
double longestTurnUntil(Done done)
{
    double longest = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (!done() && Clock::now() < deadline) {
        const auto start = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, secondsSince(start));
    }
    return longest;
}

} // namespace

int main()
{
    ShownMainWindow shown;
    shell::MainWindow& window = shown.window();

    const std::string pattern = bigAlternation();
    Clipboard::setText(pattern);
    QCoreApplication::processEvents();

    // The baseline: a bare editor of the pattern box's size on the same window.
    QWidget* host = hostWidget(window.handle());
    auto* bare = new QPlainTextEdit(host); // owned by the window
    bare->setGeometry(231, 116, 359, 85);
    bare->show();
    QCoreApplication::processEvents();
    double bareSeconds = 1e9;
    double boxSeconds = 1e9;
    QWidget* box = childAt(host, QRect(231, 116, 359, 85), bare);
    if (!box) {
        std::printf("the pattern box was not found\n");
        return 1;
    }
    const EditBox patternBox = EditBox::named(window.handle(), names::patternEdit);
    for (int round = 0; round < 3; ++round) {
        bare->clear();
        bareSeconds = std::min(bareSeconds, pasteInto(bare));
        patternBox.setText("");
        QCoreApplication::processEvents();
        boxSeconds = std::min(boxSeconds, pasteInto(box));
    }
    if (patternBox.text() != pattern) {
        std::printf("the pattern box does not hold the pasted pattern\n");
        return 1;
    }
    std::printf("paste a %zu-byte pattern: pattern box %.3f s, bare editor %.3f s, ratio %.2f\n", pattern.size(),
                boxSeconds, bareSeconds, boxSeconds / bareSeconds);

    RichEdit::named(window.handle(), names::testTextView).setText(std::string(100 * 1024, 'a'));
    for (const bool newEngine : {true, false}) {
        window.objects().newEngineCheckBox.checked(newEngine);
        QCoreApplication::processEvents();
        const std::string before = window.objects().statusLine().text();
        const auto start = Clock::now();
        window.StartMatchRun();
        while (window.matchRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = secondsSince(start);
        const double budget = std::chrono::duration<double>(regex::kSearchBudget.base).count();
        std::printf("%s engine: match run over 100 KB of \"a\" %.3f s, / (budget + 1 s) %.3f\n",
                    newEngine ? "new" : "standard", seconds, seconds / (budget + 1.0));
    }

    // A pattern of a megabyte on one line: "a" repeated, so that it matches the same text.
    const std::string megabyte(std::size_t{1} << 20, 'a');
    Clipboard::setText(megabyte);
    QCoreApplication::processEvents();
    std::printf("A %zu-byte pattern on one line (turns of the UI thread):\n", megabyte.size());
    // (A bare QPlainTextEdit takes about a minute for each of the first two: it lays out
    // the whole line at every change, and breaking a line without blanks into rows is
    // quadratic in it.)
    bare->hide();
    // Five rounds; the median and the longest of each step.
    std::vector<double> pastes, keys, afterwards, generates;
    for (int round = 0; round < 5; ++round) {
        patternBox.setText("");
        window.showWorkTab(WorkTab::TestText);
        QCoreApplication::processEvents();
        pastes.push_back(pasteInto(box));
        keys.push_back(typeAtEnd(box));
        if (patternBox.text() != megabyte + "z") {
            std::printf("the pattern box does not hold the pasted pattern and the typed character\n");
            return 1;
        }
        // The live marks of the new pattern, computed over the test text on a worker.
        afterwards.push_back(longestTurnUntil([&] { return !window.liveMarksPending(); }));
        const auto generateStart = Clock::now();
        window.GenerateSnippet();
        QCoreApplication::processEvents(); // paints what changed

        generates.push_back(secondsSince(generateStart));
        if (window.controls().generatedCodeView.text().size() < megabyte.size()) {
            std::printf("the code view does not hold the generated code\n");
            return 1;
        }
    }
    reportTurns("paste into the pattern box", pastes);
    reportTurns("a character typed at its end", keys);
    reportTurns("longest turn until its live marks are shown", afterwards);
    reportTurns("generate code, until the code view has painted", generates);
    RichEdit::named(window.handle(), names::testTextView).setText(megabyte);
    window.objects().newEngineCheckBox.checked(true);
    window.showWorkTab(WorkTab::Results);
    QCoreApplication::processEvents();
    window.StartMatchRun();
    reportTurns("match run whose one match is the megabyte, longest turn",
                {longestTurnUntil([&] { return !window.matchRunning(); })});
    const auto paintStart = Clock::now();
    host->repaint();
    QCoreApplication::processEvents();
    reportTurns("then painting the result table", {secondsSince(paintStart)});
    window.stopWorkers();
    return 0;
}
