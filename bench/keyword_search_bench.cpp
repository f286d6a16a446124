// Benchmark of the keyword search on big test texts. The baseline, measured in the same run,
// is setting the same text into the test-text view (as loading a file does). The subjects,
// each with 10 000 marks already in the text: one click of the search (find the next
// occurrence, select and mark it), the start over that removes every mark (a character
// typed into the keyword field) and a click that finds nothing (scans to the end, then
// starts over); and a start over with no marks left, as further typing gives. After the
// runs the program prints each over the baseline, for 1 MB and 10 MB.
#include "bench/ratio_reporter.h"

#include "app/aids/keyword_search.h"
#include "platform/application.h"
#include "platform/rich_edit.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <string>

using text::gbk;

namespace {

using namespace platform;

constexpr int kMarks = 10'000;

// Lines of mixed ASCII and Chinese text, CR LF between them, about `bytes` long; the keyword
// "word_ok" occurs once per line (some 17 000 times per megabyte).
std::string sampleText(std::size_t bytes)
{
    const std::string line = gbk(u"user42@example.com 正则表达式 12345 测试文本 word_ok;\r\n");
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

const std::string& keyword()
{
    static const std::string word = "word_ok";
    return word;
}

struct ShownTestText {
    ShownTestText()
    {
        TopLevelWindowOptions options;
        options.geometry = {50, 50, 608, 500};
        window = createTopLevelWindow(options);
        showWindow(window, SW_SHOW);
        edit = RichEdit::create(window, "text", {231, 260, 359, 200}, {});
        edit.setFont(aids::searchFontFamily(), aids::kSearchFontPoints);
        QCoreApplication::processEvents();
    }
    ~ShownTestText() { destroyWindow(window); }

    // The first `count` occurrences marked by clicks, as the user would make them.
    void markOccurrences(aids::KeywordSearch& search, int count)
    {
        search.ResetKeywordSearch();
        for (int i = 0; i < count; ++i)
            search.SearchKeyword();
        QCoreApplication::processEvents();
    }

    WindowHandle window;
    RichEdit edit;
};

aids::KeywordSearch makeSearch(const RichEdit& edit, std::string& status)
{
    return aids::KeywordSearch(
        edit, [] { return keyword(); }, [&status](const std::string& text) { status = text; });
}

std::size_t megabytes(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0)) << 20;
}

void setWholeText(benchmark::State& state)
{
    const std::string text = sampleText(megabytes(state));
    ShownTestText view;
    for (auto _ : state) {
        view.edit.setText(text);
        QCoreApplication::processEvents(); // layout and one paint
        state.PauseTiming();
        view.edit.setText("");
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void searchClick(benchmark::State& state)
{
    ShownTestText view;
    view.edit.setText(sampleText(megabytes(state)));
    std::string status;
    aids::KeywordSearch search = makeSearch(view.edit, status);
    view.markOccurrences(search, kMarks);
    // Each click marks one more occurrence; the fixed count of clicks stays well below the
    // occurrences left after the first 10 000, so no click here starts the search over.
    for (auto _ : state) {
        search.SearchKeyword();
        QCoreApplication::processEvents();
    }
    if (search.searchHits() != kMarks + static_cast<int>(state.iterations()))
        state.SkipWithError("a click did not find the next occurrence");
}

void resetMarks(benchmark::State& state)
{
    ShownTestText view;
    view.edit.setText(sampleText(megabytes(state)));
    std::string status;
    aids::KeywordSearch search = makeSearch(view.edit, status);
    for (auto _ : state) {
        state.PauseTiming();
        view.markOccurrences(search, kMarks);
        state.ResumeTiming();
        search.ResetKeywordSearch();
        QCoreApplication::processEvents();
    }
}

// The click past the last occurrence: the find runs to the end of the text, then every mark
// goes. The keyword field then holds a word the text does not contain.
void searchMiss(benchmark::State& state)
{
    ShownTestText view;
    view.edit.setText(sampleText(megabytes(state)));
    std::string status;
    aids::KeywordSearch marking = makeSearch(view.edit, status);
    aids::KeywordSearch missing(
        view.edit, [] { return std::string("absent_word"); }, [&status](const std::string& text) { status = text; });
    for (auto _ : state) {
        state.PauseTiming();
        view.markOccurrences(marking, kMarks);
        state.ResumeTiming();
        missing.SearchKeyword();
        QCoreApplication::processEvents();
    }
}

// Typing into the keyword field when the marks are gone already: each character starts the
// search over, which then finds nothing to change.
void resetUnmarked(benchmark::State& state)
{
    ShownTestText view;
    view.edit.setText(sampleText(megabytes(state)));
    std::string status;
    aids::KeywordSearch search = makeSearch(view.edit, status);
    search.ResetKeywordSearch();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        search.ResetKeywordSearch();
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(setWholeText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(searchClick)->Arg(1)->Arg(10)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(resetMarks)->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(searchMiss)->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(resetUnmarked)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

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
    reporter.printRatio("search click / set whole text, 1 MB", "searchClick/1/iterations:500", "setWholeText/1");
    reporter.printRatio("search click / set whole text, 10 MB", "searchClick/10/iterations:500", "setWholeText/10");
    reporter.printRatio("reset / set whole text, 1 MB", "resetMarks/1/iterations:3", "setWholeText/1");
    reporter.printRatio("reset / set whole text, 10 MB", "resetMarks/10/iterations:3", "setWholeText/10");
    reporter.printRatio("click finding nothing (scan, reset) / set, 10 MB", "searchMiss/10/iterations:3",
                        "setWholeText/10");
    reporter.printRatio("reset without marks / set whole text, 10 MB", "resetUnmarked/10", "setWholeText/10");
    benchmark::Shutdown();
    return 0;
}
