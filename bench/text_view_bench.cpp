// Benchmark of the test-text view with texts of several megabytes (see sampleText). The baseline, measured in
// the same run, is the conversion of the same GBK text to UTF-16 and back, which any view
// must pay; the subjects are setting the whole text of the rich edit on a shown window (as
// loading a file does), reading it back (as every match run does) and pasting it from the
// clipboard. After the runs the program prints each cost over the conversion and the growth
// from 2 MB to 8 MB (4 means linear).
#include "bench/ratio_reporter.h"

#include "bench/regex_bench_text.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/rich_edit.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <string>

namespace {

using namespace platform;

// A text like those pasted for testing: CR LF lines of varying length mixing words,
// numbers and Chinese, with one very long line (100 KB without a break) in the middle;
// `bytes` long in all.
std::string sampleText(std::size_t bytes)
{
    constexpr std::size_t kLongLine = 100 * 1024;
    std::string text = generateGbkTextWithChinese(bytes - kLongLine, 30);
    std::string longLine = generateGbkTextWithChinese(kLongLine, 30, 7);
    std::erase(longLine, '\r');
    std::erase(longLine, '\n');
    const std::size_t middle = text.find("\r\n", text.size() / 2);
    text.insert(middle == std::string::npos ? text.size() : middle + 2, longLine + "\r\n");
    return text;
}

struct ShownRichEdit {
    ShownRichEdit()
    {
        TopLevelWindowOptions options;
        options.geometry = {50, 50, 608, 500};
        window = createTopLevelWindow(options);
        showWindow(window, SW_SHOW);
        edit = RichEdit::create(window, "text", {231, 260, 359, 200}, {});
        QCoreApplication::processEvents();
    }
    ~ShownRichEdit() { destroyWindow(window); }
    WindowHandle window;
    RichEdit edit;
};

std::size_t megabytes(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0)) << 20;
}

void convertOnly(benchmark::State& state)
{
    const std::string text = sampleText(megabytes(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(text::utf16ToGbk(text::gbkToUtf16(text)));
}

void setWholeText(benchmark::State& state)
{
    const std::string text = sampleText(megabytes(state));
    ShownRichEdit view;
    for (auto _ : state) {
        view.edit.setText(text);
        QCoreApplication::processEvents(); // layout and one paint
        state.PauseTiming();
        view.edit.setText("");
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void readWholeText(benchmark::State& state)
{
    ShownRichEdit view;
    view.edit.setText(sampleText(megabytes(state)));
    QCoreApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.edit.text());
}

void pasteWholeText(benchmark::State& state)
{
    ShownRichEdit view;
    Clipboard::setText(sampleText(megabytes(state)));
    for (auto _ : state) {
        view.edit.paste();
        QCoreApplication::processEvents();
        state.PauseTiming();
        view.edit.setText("");
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(convertOnly)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(setWholeText)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(readWholeText)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(pasteWholeText)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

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
    reporter.printRatio("set whole text / conversion, 8 MB", "setWholeText/8", "convertOnly/8");
    reporter.printRatio("read whole text / conversion, 8 MB", "readWholeText/8", "convertOnly/8");
    reporter.printRatio("paste / conversion, 8 MB", "pasteWholeText/8", "convertOnly/8");
    reporter.printRatio("set whole text: 8 MB / 2 MB", "setWholeText/8", "setWholeText/2");
    reporter.printRatio("paste: 8 MB / 2 MB", "pasteWholeText/8", "pasteWholeText/2");
    benchmark::Shutdown();
    return 0;
}
