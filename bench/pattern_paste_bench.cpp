// Pasting a big pattern (an alternation of 10 000 words, about 112 KB on one line) into the
// pattern box of the real main window, headless: the time until the box holds it and has
// painted, against the same paste into a bare QPlainTextEdit of the same size in the same
// run; then the time until a match run over a 100 KB text reports, against the search budget.
#include "app/regex/search_budget.h"
#include "app/shell/control_names.h"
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

QWidget* focusedChildOf(QWidget* host, const QRect& where)
{
    for (QWidget* child : host->findChildren<QPlainTextEdit*>())
        if (child->geometry() == where)
            return child;
    return nullptr;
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
    QWidget* box = focusedChildOf(host, QRect(231, 116, 359, 85));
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
    window.stopWorkers();
    return 0;
}
