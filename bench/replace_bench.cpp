// Benchmark of the replace run on 10 MB of test text with 1 000 000 matches. The baseline,
// measured in the same run, is a plain boost::regex_replace of the same GBK text; the
// subjects are the standard engine's replace (stoppable between matches) and the same with
// the GBK round trip a run pays (the view's UTF-16 text to GBK, the result back to the
// view's UTF-16). After the runs the program prints the ratios, then the time from the
// click until the result view holds the text in a main window (offscreen), the longest
// time the user-interface thread was busy meanwhile, and, for comparison, the time the
// user-interface thread takes to set the same result directly.
#include "bench/ratio_reporter.h"

#include "app/regex/standard_regex.h"
#include "app/shell/control_names.h"
#include "app/shell/main_window.h"
#include "platform/application.h"
#include "platform/detail/text_conversion.h"
#include "platform/edit_box.h"
#include "platform/input_dialog.h"
#include "platform/rich_edit.h"
#include "text/gbk_literal.h"
#include "toolkit/toolkit_runtime.h"

#include <benchmark/benchmark.h>
#include <boost/regex.hpp>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using text::gbk;
using namespace shell;

namespace {

const char* const kPattern = "(\\d+)";
const char* const kFormat = "<$1>";

// 1 000 000 lines of ten bytes, one match each: ASCII, a GBK double-byte character, CR LF.
const std::string& testText()
{
    static const std::string text = [] {
        const std::string line = gbk(u"ab12 中x\r\n");
        std::string all;
        all.reserve(line.size() * 1'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            all += line;
        return all;
    }();
    return text;
}

void boostReplace(benchmark::State& state)
{
    const std::string& text = testText();
    const boost::regex expression(kPattern, boost::regex::perl);
    const auto flags = boost::match_default | boost::match_single_line | boost::format_all;
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::regex_replace(text, expression, std::string(kFormat), flags));
}

void engineReplace(benchmark::State& state)
{
    const std::string& text = testText();
    regex::StandardRegex engine;
    engine.create(kPattern);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.replace(text, kFormat));
}

void replaceWithGbkRoundTrip(benchmark::State& state)
{
    const QString screen = platform::toScreenLines(testText()); // as the test-text view holds it
    regex::StandardRegex engine;
    engine.create(kPattern);
    for (auto _ : state) {
        const std::string text = platform::fromScreenLines(screen);
        const std::optional<std::string> result = engine.replace(text, kFormat);
        benchmark::DoNotOptimize(platform::toScreenLines(*result));
    }
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The whole run in a main window: click to text in the result view.
void measureWindowRun()
{
    using namespace platform;
    MainWindow mainWindow;
    const WindowHandle window = mainWindow.load();
    EditBox::named(window, names::patternEdit).setText(kPattern);
    RichEdit::named(window, names::testTextView).setText(testText());
    pumpMessagesUntil([] { return false; }, 500); // the test text's own layout is not timed
    InputDialog::setTestResponder([](const InputRequest&) { return std::optional<std::string>(kFormat); });

    for (int round = 1; round <= 2; ++round) {
        double longestStall = 0;
        auto last = std::chrono::steady_clock::now();
        const auto start = last;
        mainWindow.StartReplaceRun();
        pumpMessagesUntil(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                longestStall = std::max(longestStall, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                return !mainWindow.replaceRunning();
            },
            120000);
        const double shown = msSince(start);
        std::printf(
            "  window run %d: result in the view after %.0f ms; longest busy stretch of the UI thread %.0f ms\n", round,
            shown, longestStall);
    }
    InputDialog::setTestResponder({});

    const std::string result = RichEdit::named(window, names::replaceResultView).text();
    const auto start = std::chrono::steady_clock::now();
    RichEdit::named(window, names::replaceResultView).setText(result);
    std::printf("  for comparison, setting the same %zu-byte result on the UI thread directly: %.0f ms\n",
                result.size(), msSince(start));
    destroyWindow(window);
}

} // namespace

BENCHMARK(boostReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(engineReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(replaceWithGbkRoundTrip)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    platform::PlatformApplication application;
    toolkit::startToolkit();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    RatioReporter::printHeading();
    reporter.printRatio("engine replace / boost::regex_replace", "engineReplace", "boostReplace");
    reporter.printRatio("replace with GBK round trip / boost::regex_replace", "replaceWithGbkRoundTrip", "boostReplace",
                        1.5);
    std::printf("\nReplace run in a main window (wall time, 10 MB, 1 000 000 matches)\n");
    measureWindowRun();
    benchmark::Shutdown();
    return 0;
}
