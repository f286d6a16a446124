// Live marks over a big test text on the real main window (offscreen): 50 MB with a million
// matches. Typing the pattern one key at a time (right after the text came, and again), it prints the longest time the window did
// not answer (against 50 ms) and how long after the last key the marks stood in the view,
// less the time the engine alone takes for the same search (against 300 ms). Then the cost
// of scrolling the marked view page by page, each frame painted, over the same frames of the
// unmarked view, interleaved round by round (against 1.2). Times are wall time for the
// answers, the UI thread's CPU time for the frames.
#include "app/regex/match_marks.h"
#include "app/shell/check_box_options.h"
#include "app/shell/control_names.h"
#include "app/shell/main_window.h"
#include "bench/paired_ratio.h"
#include "bench/shown_main_window.h"
#include "platform/detail/control_widgets.h"
#include "platform/edit_box.h"
#include "platform/large_text_view.h"
#include "platform/rich_edit.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

using namespace shell;

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLines = 1'000'000;
constexpr int kKeyPauseMs = 60;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// About 52 bytes a line, one match of "zq\d+" on each: a million matches in 50 MB.
std::string bigText()
{
    std::string text;
    text.reserve(kLines * 54);
    for (std::size_t line = 0; line < kLines; ++line) {
        text += "some words of a log line, then the key zq";
        text += std::to_string(line % 100000);
        text += " end\r\n";
    }
    return text;
}

struct Serving {
    double longestGapMs = 0;
    Clock::time_point last = Clock::now();

    // Serves what is there, then rests a millisecond as an idle event loop would, so that the
    // loop does not take a core from the worker on a small machine.
    void turn()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Clock::time_point now = Clock::now();
        longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    template <typename Done>
    void until(Done done)
    {
        while (!done())
            turn();
    }
};

void report(const char* label, double value, double target)
{
    std::printf("  %-58s %7.3f  %s\n", label, value, value <= target ? "(within target)" : "(ABOVE TARGET)");
}

void typePattern(MainWindow& window, const std::string& pattern, const std::string& text, const char* when)
{
    const regex::RegexOptions options = checkBoxOptions(window.objects());
    // The engine alone, on a text already at hand in the form it searches.
    const regex::TestText testText(std::make_shared<const std::string>(text));
    const Clock::time_point engineStart = Clock::now();
    const regex::MatchMarks alone = regex::findMatchMarks(pattern, testText, options);
    const double engineMs = msSince(engineStart);

    const EditBox patternEdit = EditBox::named(window.handle(), names::patternEdit);
    patternEdit.setText("");
    Serving serving;
    serving.until([&] { return !window.liveMarksPending(); });
    serving.longestGapMs = 0;
    serving.last = Clock::now();
    for (std::size_t typed = 1; typed <= pattern.size(); ++typed) {
        patternEdit.setText(pattern.substr(0, typed));
        const Clock::time_point next = Clock::now() + std::chrono::milliseconds(kKeyPauseMs);
        serving.until([&] { return Clock::now() >= next; });
    }
    const Clock::time_point lastKey = Clock::now() - std::chrono::milliseconds(kKeyPauseMs);
    serving.until([&] { return !window.liveMarksPending(); });
    const double marksMs = msSince(lastKey);
    std::printf("%s, %s engine, %zu matches: engine alone %.0f ms; marks %.0f ms after the last key; longest time"
                " without an answer %.0f ms\n",
                when, options.newEngine ? "new" : "standard", alone.spans.size(), engineMs, marksMs,
                serving.longestGapMs);
    report("longest time without an answer / 50 ms", serving.longestGapMs / 50.0, 1.0);
    report("(marks after the last key - engine alone) / 300 ms", (marksMs - engineMs) / 300.0, 1.0);
}

// Pages down through the view `frames` times from the top, painting each frame.
void scrollPages(LargeTextView& view, int frames)
{
    QScrollBar* bar = view.verticalScrollBar();
    const int page = std::max(bar->pageStep(), 1);
    for (int frame = 0; frame < frames; ++frame) {
        bar->setValue((frame * page * 37) % std::max(bar->maximum(), 1)); // spread over the text
        view.viewport()->repaint();
    }
}

void scrollCost(MainWindow& window)
{
    const RichEdit edit = RichEdit::named(window.handle(), names::testTextView);
    auto* view = controlWidget<LargeTextView>(edit.handle());
    // The marks the live marks put there, kept to put back between rounds.
    auto marks = std::make_shared<TextMarks>();
    const std::string text = edit.text();
    const regex::TestText testText(std::make_shared<const std::string>(text));
    for (const regex::MatchSpan& span :
         regex::findMatchMarks("zq\\d+", testText, checkBoxOptions(window.objects())).spans)
        marks->push_back({static_cast<int>(span.begin), static_cast<int>(span.end - span.begin)});
    constexpr int kFrames = 200;
    std::vector<double> ratios, marked, plain;
    scrollPages(*view, kFrames); // warm the layout cache on both sides
    for (int round = 0; round < 7; ++round) {
        edit.setMatchMarks(nullptr);
        double start = threadCpuMilliseconds();
        scrollPages(*view, kFrames);
        const double plainMs = threadCpuMilliseconds() - start;
        edit.setMatchMarks(marks);
        start = threadCpuMilliseconds();
        scrollPages(*view, kFrames);
        const double markedMs = threadCpuMilliseconds() - start;
        plain.push_back(plainMs / kFrames);
        marked.push_back(markedMs / kFrames);
        ratios.push_back(markedMs / std::max(plainMs, 1e-6));
    }
    std::printf("scrolling %zu marks: %.3f ms a frame marked, %.3f ms unmarked (medians of 7 rounds of %d frames)\n",
                marks->size(), medianOf(marked), medianOf(plain), kFrames);
    std::sort(ratios.begin(), ratios.end());
    std::printf("  %-58s %7.3f  [%6.3f .. %6.3f]  %s\n", "frame time marked / unmarked", medianOf(ratios),
                ratios.front(), ratios.back(), medianOf(ratios) <= 1.2 ? "(within target)" : "(ABOVE TARGET)");
}

} // namespace

int main()
{
    ShownMainWindow shown;
    MainWindow& window = shown.window();
    const std::string text = bigText();
    std::printf("test text of %.1f MB, pattern typed one key every %d ms\n",
                static_cast<double>(text.size()) / (1 << 20), kKeyPauseMs);
    RichEdit::named(window.handle(), names::testTextView).setText(text);
    QCoreApplication::processEvents();
    for (bool newEngine : {true, false}) {
        window.objects().newEngineCheckBox.checked(newEngine);
        // The first time the view's text is read for the engine's form; then it is at hand.
        typePattern(window, "zq\\d+", text, "first after the text came");
        typePattern(window, "zq\\d+", text, "typed again");
    }
    scrollCost(window);
    window.stopWorkers();
    return 0;
}
