// Benchmarks of the two regex engine adapters on a generated 10 MB GBK text. Baselines run
// in the same process: a plain boost::regex_search loop for the standard engine and a plain
// PCRE2-16 JIT loop (converting the text too) for the new engine. After the runs the program
// prints the ratios, the growth from half the text to all of it, and result-list memory.
#include "app/regex/new_regex.h"
#include "app/regex/standard_regex.h"
#include "regex_bench_text.h"
#include "text/gbk_text.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <boost/regex.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <new>
#include <sys/resource.h>
#include <vector>

// Heap accounting for the result-list memory report: every operator new is counted.
namespace {
std::atomic<std::int64_t> heapInUse{0};
std::atomic<std::int64_t> heapPeak{0};

void* countedAllocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const std::int64_t now = heapInUse += static_cast<std::int64_t>(malloc_usable_size(block));
    std::int64_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void countedFree(void* block)
{
    if (!block)
        return;
    heapInUse -= static_cast<std::int64_t>(malloc_usable_size(block));
    std::free(block);
}
} // namespace

void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
void operator delete(void* block) noexcept { countedFree(block); }
void operator delete[](void* block) noexcept { countedFree(block); }
void operator delete(void* block, std::size_t) noexcept { countedFree(block); }
void operator delete[](void* block, std::size_t) noexcept { countedFree(block); }

namespace {

using regex::MatchSpan;

constexpr std::size_t kTextBytes = std::size_t{10} << 20;

const std::string& fullText()
{
    static const std::string text = generateMixedGbkText(kTextBytes);
    return text;
}

const std::string& halfText()
{
    static const std::string text = generateMixedGbkText(kTextBytes / 2);
    return text;
}

const std::string& textOfSize(bool half)
{
    return half ? halfText() : fullText();
}

struct BenchPattern {
    const char* name;
    const char* standard; // for Boost, over GBK bytes
    const char* fresh;    // for the new engine
    const char16_t* pcre2; // for the plain PCRE2 loop, same meaning as `fresh`
};

const BenchPattern kPatterns[] = {
    {"email", R"(\w+@\w+\.\w+)", R"(\w+@\w+\.\w+)", uR"(\w+@\w+\.\w+)"},
    {"number", R"(\d+)", R"(\d+)", uR"(\d+)"},
    {"chinese", R"((?:[\xB0-\xF7][\xA1-\xFE])+)", R"([\u4e00-\u9fa5]+)", uR"([\x{4e00}-\x{9fa5}]+)"},
    {"literal", "quarvix", "quarvix", u"quarvix"},
    {"alternation", "alpha|beta|gamma|delta", "alpha|beta|gamma|delta", u"alpha|beta|gamma|delta"},
};

constexpr int kFlags = 3; // what a case-sensitive match run passes

void reportMatches(benchmark::State& state, std::size_t matches)
{
    state.counters["matches"] = static_cast<double>(matches);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kTextBytes));
}

void plainBoostLoop(benchmark::State& state, const BenchPattern& pattern)
{
    const std::string& text = fullText();
    const boost::regex expression(pattern.standard, boost::regex::perl);
    std::size_t count = 0;
    for (auto _ : state) {
        std::vector<MatchSpan> spans;
        const char* const base = text.data();
        const char* const end = base + text.size();
        const char* pos = base;
        boost::cmatch results;
        while (boost::regex_search(pos, end, results, expression, boost::match_single_line)) {
            spans.push_back({results[0].first - base, results[0].second - base});
            if (results[0].second == pos)
                break;
            pos = results[0].second;
        }
        count = spans.size();
        benchmark::DoNotOptimize(spans.data());
    }
    reportMatches(state, count);
}

void standardSearchAll(benchmark::State& state, const BenchPattern& pattern, bool half)
{
    const std::string& text = textOfSize(half);
    regex::StandardRegex expression;
    if (!expression.create(pattern.standard)) {
        state.SkipWithError("pattern rejected");
        return;
    }
    std::size_t count = 0;
    for (auto _ : state) {
        const auto matches = expression.searchAll(text);
        count = matches.size();
        benchmark::DoNotOptimize(count);
    }
    reportMatches(state, count);
}

void plainPcre2JitLoop(benchmark::State& state, const BenchPattern& pattern)
{
    const std::string& text = fullText();
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    int error = 0;
    PCRE2_SIZE offset = 0;
    const std::u16string source = pattern.pcre2;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                     PCRE2_UTF | PCRE2_DOTALL | PCRE2_MULTILINE, &error, &offset, context);
    pcre2_compile_context_free(context);
    if (!code || pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
        state.SkipWithError("PCRE2 pattern or JIT failed");
        pcre2_code_free(code);
        return;
    }
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    std::size_t count = 0;
    for (auto _ : state) {
        const std::u16string wide = gbkToUtf16(text);
        const auto* subject = reinterpret_cast<PCRE2_SPTR>(wide.data());
        std::vector<MatchSpan> spans;
        PCRE2_SIZE pos = 0;
        while (pcre2_jit_match(code, subject, wide.size(), pos, 0, data, nullptr) > 0) {
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
            spans.push_back({static_cast<std::int64_t>(ovector[0]), static_cast<std::int64_t>(ovector[1])});
            if (ovector[1] == pos)
                break;
            pos = ovector[1];
        }
        count = spans.size();
        benchmark::DoNotOptimize(spans.data());
    }
    reportMatches(state, count);
    pcre2_match_data_free(data);
    pcre2_code_free(code);
}

void newSearchAll(benchmark::State& state, const BenchPattern& pattern, bool half)
{
    const std::string& text = textOfSize(half);
    regex::NewRegex expression;
    if (!expression.create(pattern.fresh, kFlags)) {
        state.SkipWithError("pattern rejected");
        return;
    }
    std::size_t count = 0;
    for (auto _ : state) {
        const auto matches = expression.searchAll(text);
        count = matches.size();
        benchmark::DoNotOptimize(count);
    }
    reportMatches(state, count);
}

void conversionOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const std::u16string wide = gbkToUtf16(fullText());
        benchmark::DoNotOptimize(wide.data());
    }
}

void registerBenchmarks()
{
    const auto add = [](const std::string& name, auto function, auto... arguments) {
        benchmark::RegisterBenchmark(name.c_str(), function, arguments...)->Unit(benchmark::kMillisecond);
    };
    for (const BenchPattern& p : kPatterns) {
        const std::string name = p.name;
        add("boost_loop/" + name, plainBoostLoop, p);
        add("standard/" + name, standardSearchAll, p, false);
        add("standard_half/" + name, standardSearchAll, p, true);
        add("pcre2_loop/" + name, plainPcre2JitLoop, p);
        add("new/" + name, newSearchAll, p, false);
        add("new_half/" + name, newSearchAll, p, true);
    }
    add("gbk_to_utf16", conversionOnly);
}

void printRatios(const RatioReporter& reporter)
{
    RatioReporter::printHeading();
    for (const BenchPattern& p : kPatterns) {
        const std::string n = p.name;
        std::printf("%s\n", p.name);
        reporter.printRatio("(a) StandardRegex::searchAll / boost loop", "standard/" + n, "boost_loop/" + n, 1.15);
        reporter.printRatio("(b) NewRegex::searchAll / PCRE2 JIT loop", "new/" + n, "pcre2_loop/" + n, 1.3);
        reporter.printRatio("(c) new engine / standard engine", "new/" + n, "standard/" + n, 0);
        reporter.printRatio("standard: 10 MB / 5 MB", "standard/" + n, "standard_half/" + n, 2.2);
        reporter.printRatio("new: 10 MB / 5 MB", "new/" + n, "new_half/" + n, 2.2);
    }
}

// Heap used by a search-all that finds a million matches: what the finished list keeps and
// the peak while it grows, both per match, beyond the 16 bytes of each match's offsets.
template <class Search>
void reportListMemory(const char* label, std::int64_t textCopyBytes, Search search)
{
    const std::int64_t before = heapInUse.load();
    heapPeak.store(before);
    const auto matches = search();
    const std::int64_t after = heapInUse.load();
    const double count = static_cast<double>(matches.size());
    const double offsets = 16.0 * count;
    std::printf("  %-10s %9.0f matches; kept %.1f bytes/match beyond offsets, peak while searching %.1f\n", label,
                count, (static_cast<double>(after - before - textCopyBytes) - offsets) / count,
                (static_cast<double>(heapPeak.load() - before - textCopyBytes) - offsets) / count);
}

void printMemory()
{
    std::string digits;
    for (int i = 0; i < 1'000'000; ++i)
        digits += "7 ";
    std::printf("\nResult list memory, pattern \\d on a text of a million digits\n");
    regex::StandardRegex standard;
    standard.create("\\d");
    reportListMemory("standard", 0, [&] { return standard.searchAll(digits); });
    regex::NewRegex fresh;
    fresh.create("\\d", kFlags);
    // The new engine also keeps its UTF-16 copy of the text (2 bytes per byte here).
    reportListMemory("new", static_cast<std::int64_t>(digits.size()) * 2, [&] { return fresh.searchAll(digits); });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nPeak resident memory of the whole run: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fullText();
    halfText();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    printMemory();
    benchmark::Shutdown();
    return 0;
}
