// Benchmarks of the two regex engine adapters on a generated 10 MB GBK text. Baselines run
// in the same process: a plain boost::regex_search loop for the standard engine and a plain
// PCRE2-16 JIT loop (converting the text too) for the new engine. The ratios are measured
// interleaved (baseline and subject alternate, round by round) and printed with their range;
// then the growth from half the text to all of it, the GBK conversion against memcpy, and
// result-list memory. With Google Benchmark options (--benchmark_filter=...) the single
// timings run as well, before the ratios.
#include "app/regex/new_regex.h"
#include "app/regex/standard_regex.h"
#include "bench/regex_bench_text.h"
#include "text/gbk_text.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "bench/paired_ratio.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <boost/regex.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <new>
#include <sys/resource.h>
#include <vector>

// Heap accounting for the result-list memory report: every operator new is counted.
namespace {
// Bytes currently held through the replaced operator new, counted as the usable size of each block
// rather than the size asked for, so allocator rounding is included; countedFree subtracts the
// same measure, so the count balances.
std::atomic<std::int64_t> heapInUse{0};
// Highest value heapInUse reached since the last reset; reportListMemory resets it to the current
// use before each search it measures.
std::atomic<std::int64_t> heapPeak{0};

void* countedAllocate(std::size_t size)
{
    // malloc(0) may return null, which would read as failure here; asking for one byte keeps a
    // zero-size new returning a distinct non-null block.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    // The add-and-fetch gives the new total as this thread left it, which is the candidate for the
    // peak.
    const std::int64_t now = heapInUse += static_cast<std::int64_t>(malloc_usable_size(block));
    std::int64_t peak = heapPeak.load();
    // Lock-free maximum: on failure compare_exchange_weak reloads `peak`, so the loop ends once
    // the stored peak is at least `now` or this thread stores `now`; a weak exchange may also fail
    // spuriously, hence a loop.
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) { }
    return block;
}

void countedFree(void* block)
{
    // Deleting null must do nothing, and it must not change the counters either.
    if (!block)
        return;
    heapInUse -= static_cast<std::int64_t>(malloc_usable_size(block));
    std::free(block);
}
} // namespace

// Replacing the global allocation functions routes the allocations of the engines, Boost and the
// standard containers in this program through the counters.
void* operator new(std::size_t size)
{
    return countedAllocate(size);
}
void* operator new[](std::size_t size)
{
    return countedAllocate(size);
}
void operator delete(void* block) noexcept
{
    countedFree(block);
}
void operator delete[](void* block) noexcept
{
    countedFree(block);
}
// The sized forms ignore the size passed, since the usable size is read from the block itself.
void operator delete(void* block, std::size_t) noexcept
{
    countedFree(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    countedFree(block);
}

namespace {

using regex::MatchSpan;

// 10 << 20 = 10,485,760 bytes (10 MiB).
constexpr std::size_t kTextBytes = std::size_t{10} << 20;

const std::string& fullText()
{
    // Generated once, on the first call; main calls both text functions before any timing, so
    // generation is never part of a measurement.
    static const std::string text = generateMixedGbkText(kTextBytes);
    return text;
}

const std::string& halfText()
{
    // Same default seed as the full text, so the generator produces the same sequence: this is the
    // first half of the full text, except that its last byte may become a space where the cut
    // would split a character.
    static const std::string text = generateMixedGbkText(kTextBytes / 2);
    return text;
}

const std::string& textOfSize(bool half)
{
    return half ? halfText() : fullText();
}

// One search spelled for each engine. `standard` works on GBK bytes, so "chinese" there is pairs
// of byte ranges, while `fresh` and `pcre2` name code points U+4E00-U+9FA5.
struct BenchPattern {
    const char* name;
    const char* standard;  // for Boost, over GBK bytes
    const char* fresh;     // for the new engine
    const char16_t* pcre2; // for the plain PCRE2 loop, same meaning as `fresh`
};

// printRatios takes entry 3 as the literal pattern, so the order here matters.
const BenchPattern kPatterns[] = {
    {"email", R"(\w+@\w+\.\w+)", R"(\w+@\w+\.\w+)", uR"(\w+@\w+\.\w+)"},
    {"number", R"(\d+)", R"(\d+)", uR"(\d+)"},
    {"chinese", R"((?:[\xB0-\xF7][\xA1-\xFE])+)", R"([\u4e00-\u9fa5]+)", uR"([\x{4e00}-\x{9fa5}]+)"},
    {"literal", "quarvix", "quarvix", u"quarvix"},
    {"alternation", "alpha|beta|gamma|delta", "alpha|beta|gamma|delta", u"alpha|beta|gamma|delta"},
};

// What a case-sensitive match run passes.
constexpr regex::NewRegexFlags kFlags = regex::NewRegexFlag::DotAll | regex::NewRegexFlag::MultiLine;

void reportMatches(benchmark::State& state, std::size_t matches)
{
    // The counter holds the last iteration's count; bytes are iterations times kTextBytes, from
    // which Google Benchmark reports a rate.
    state.counters["matches"] = static_cast<double>(matches);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kTextBytes));
}

void plainBoostLoop(benchmark::State& state, const BenchPattern& pattern)
{
    const std::string& text = fullText();
    // Compiled once, outside the timed loop.
    const boost::regex expression(pattern.standard, boost::regex::perl);
    std::size_t count = 0;
    for (auto _ : state) {
        // A fresh span list in each iteration, so building the result list is timed along with the
        // search.
        std::vector<MatchSpan> spans;
        const char* const base = text.data();
        const char* const end = base + text.size();
        const char* pos = base;
        boost::cmatch results;
        // match_single_line keeps ^ and $ from matching at line breaks inside the text.
        while (boost::regex_search(pos, end, results, expression, boost::match_single_line)) {
            spans.push_back({results[0].first - base, results[0].second - base});
            // A zero-length match would leave `pos` in place and repeat forever; none of kPatterns
            // can match empty, so this only guards against that.
            if (results[0].second == pos)
                break;
            pos = results[0].second;
        }
        count = spans.size();
        // Passing the data pointer keeps the filling of `spans` from being optimized away.
        benchmark::DoNotOptimize(spans.data());
    }
    reportMatches(state, count);
}

void standardSearchAll(benchmark::State& state, const BenchPattern& pattern, bool half)
{
    // `half` picks the 5 MiB text, used only for the growth ratios.
    const std::string& text = textOfSize(half);
    regex::StandardRegex expression;
    // Returning before the loop after SkipWithError marks the run as failed, and RatioReporter
    // skips runs with error_occurred.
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
    // With ANYCRLF, CR, LF and CR LF all end a line for ^ and $, which fits the generated CR LF
    // lines.
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    int error = 0;
    PCRE2_SIZE offset = 0;
    const std::u16string source = pattern.pcre2;
    // UTF, DOTALL and MULTILINE correspond to the new engine's kFlags.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                     PCRE2_UTF | PCRE2_DOTALL | PCRE2_MULTILINE, &error, &offset, context);
    pcre2_compile_context_free(context);
    if (!code || pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
        state.SkipWithError("PCRE2 pattern or JIT failed");
        pcre2_code_free(code);
        return;
    }
    // Created once from the pattern and reused by every iteration, so the timed part is
    // conversion, matching and the span list.
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    std::size_t count = 0;
    for (auto _ : state) {
        // Converting inside the loop puts the GBK-to-UTF-16 cost on the baseline too, since the
        // new engine's searchAll takes the GBK text.
        const std::u16string wide = text::gbkToUtf16(text);
        const auto* subject = reinterpret_cast<PCRE2_SPTR>(wide.data());
        std::vector<MatchSpan> spans;
        PCRE2_SIZE pos = 0;
        // Any result of zero or below, no match or an error, ends the loop; offsets are in UTF-16
        // code units, not GBK bytes.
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
    // Freed only on this path; the skip path above returns before `data` exists and frees `code`
    // alone.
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
        const std::u16string wide = text::gbkToUtf16(fullText());
        benchmark::DoNotOptimize(wide.data());
    }
}

void registerBenchmarks()
{
    const auto add = [](const std::string& name, auto function, auto... arguments) {
        // Reported in milliseconds; each pattern gets six benchmarks, so 5 patterns give 30, plus
        // the conversion.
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

// One search of each kind, for the interleaved ratios: each returns its match count.
std::size_t boostLoopOnce(const BenchPattern& pattern)
{
    // Each pattern is compiled on its first call and kept, so interleaved rounds time only the
    // search; try_emplace builds the regex only when the name is absent.
    static std::map<std::string, boost::regex> expressions;
    auto [entry, added] = expressions.try_emplace(pattern.name, pattern.standard, boost::regex::perl);
    const std::string& text = fullText();
    std::vector<MatchSpan> spans;
    const char* const base = text.data();
    const char* const end = base + text.size();
    const char* pos = base;
    boost::cmatch results;
    while (boost::regex_search(pos, end, results, entry->second, boost::match_single_line)) {
        spans.push_back({results[0].first - base, results[0].second - base});
        if (results[0].second == pos)
            break;
        pos = results[0].second;
    }
    return spans.size();
}

// The plain PCRE2 loop over a UTF-16 text, converted from `gbk` first unless `converted` is
// given.
std::size_t pcre2LoopOnce(const BenchPattern& pattern, const std::string& gbk,
                          const std::u16string* converted = nullptr)
{
    static std::map<std::string, pcre2_code*> codes; // kept for the whole run
    // operator[] inserts a null pointer on the first call for a name, which is what makes the
    // block below compile it.
    pcre2_code*& code = codes[pattern.name];
    if (!code) {
        pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
        int error = 0;
        PCRE2_SIZE offset = 0;
        const std::u16string source = pattern.pcre2;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                             PCRE2_UTF | PCRE2_DOTALL | PCRE2_MULTILINE, &error, &offset, context);
        pcre2_compile_context_free(context);
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    }
    std::u16string local;
    // When `converted` is given, the conversion is skipped and only the search is timed.
    if (!converted) {
        local = text::gbkToUtf16(gbk);
        converted = &local;
    }
    // Unlike plainPcre2JitLoop, the match data is made and freed on each call, so its small cost
    // is inside the timing.
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(converted->data());
    std::vector<MatchSpan> spans;
    PCRE2_SIZE pos = 0;
    while (pcre2_jit_match(code, subject, converted->size(), pos, 0, data, nullptr) > 0) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        spans.push_back({static_cast<std::int64_t>(ovector[0]), static_cast<std::int64_t>(ovector[1])});
        if (ovector[1] == pos)
            break;
        pos = ovector[1];
    }
    pcre2_match_data_free(data);
    return spans.size();
}

// standardOnce and newOnce compile their pattern on every call, so their times include compiling,
// while both baselines above cache the compiled pattern.
std::size_t standardOnce(const BenchPattern& pattern, const std::string& text)
{
    regex::StandardRegex expression;
    expression.create(pattern.standard);
    return expression.searchAll(text).size();
}

std::size_t newOnce(const BenchPattern& pattern, const std::string& text)
{
    regex::NewRegex expression;
    expression.create(pattern.fresh, kFlags);
    return expression.searchAll(text).size();
}

void printRatios()
{
    std::printf("\nRatios, interleaved (CPU time; median of 5 rounds, [lowest .. highest])\n");
    for (const BenchPattern& p : kPatterns) {
        std::printf("%s\n", p.name);
        printPaired("(a) StandardRegex::searchAll / boost loop",
                    measurePaired([&] { standardOnce(p, fullText()); }, [&] { boostLoopOnce(p); }), 1.10);
        printPaired("(b) NewRegex::searchAll / PCRE2 JIT loop",
                    measurePaired([&] { newOnce(p, fullText()); }, [&] { pcre2LoopOnce(p, fullText()); }), 1.10);
        printPaired("(c) new engine / standard engine",
                    measurePaired([&] { newOnce(p, fullText()); }, [&] { standardOnce(p, fullText()); }));
        // Linear work should take twice as long on 10 MiB as on 5 MiB; the target 2.2 allows 10%
        // above that.
        printPaired("standard: 10 MB / 5 MB",
                    measurePaired([&] { standardOnce(p, fullText()); }, [&] { standardOnce(p, halfText()); }), 2.2);
        printPaired("new: 10 MB / 5 MB",
                    measurePaired([&] { newOnce(p, fullText()); }, [&] { newOnce(p, halfText()); }), 2.2);
    }
    // A literal search of a text converted beforehand, by the new engine and by PCRE2's own
    // loop: what the adapter adds to the search itself. Then the same with the conversion
    // (once per run) on the engine's side.
    const BenchPattern& literal = kPatterns[3];
    // The converted text is shared: the new engine gets the shared pointer, the PCRE2 loop the raw
    // pointer to the same buffer.
    const auto converted = std::make_shared<const std::u16string>(text::gbkToUtf16(fullText()));
    regex::NewRegex literalEngine;
    // Compiled once, outside the measured lambdas, so the first pair below times the search alone
    // on both sides.
    literalEngine.create(literal.fresh, kFlags);
    printPaired("literal, converted text: new engine / PCRE2 JIT loop",
                measurePaired([&] { benchmark::DoNotOptimize(literalEngine.searchAll(converted).size()); },
                              [&] { pcre2LoopOnce(literal, fullText(), converted.get()); }),
                1.3);
    printPaired("literal: new engine with conversion / PCRE2 JIT loop on converted text",
                measurePaired([&] { newOnce(literal, fullText()); },
                              [&] { pcre2LoopOnce(literal, fullText(), converted.get()); }));
}

// GBK to UTF-16 of 10 MB, mostly ASCII and mostly Chinese, against memcpy of the same bytes.
void printConversion()
{
    std::printf("\nGBK -> UTF-16, 10 MB (CPU time; median of 5 rounds, [lowest .. highest])\n");
    struct Kind {
        const char* label;
        int chinesePercent;
    };
    for (const Kind kind :
         {Kind{"mostly ASCII (2 % Chinese words)", 2}, Kind{"mostly Chinese (90 % Chinese words)", 90}}) {
        // Generated outside measurePaired, so only conversion and copy are timed.
        const std::string text = generateGbkTextWithChinese(kTextBytes, kind.chinesePercent);
        // Preallocated so the memcpy side does no allocation.
        std::string copy(text.size(), '\0');
        const PairedRatio ratio = measurePaired([&] { benchmark::DoNotOptimize(text::gbkToUtf16(text).data()); },
                                                [&] {
                                                    std::memcpy(copy.data(), text.data(), text.size());
                                                    benchmark::DoNotOptimize(copy.data());
                                                });
        // Bytes over 2^20 over seconds of the conversion side: 10 MiB in 25 ms gives 10 / 0.025 =
        // 400 MB/s.
        const double megabytesPerSecond = static_cast<double>(text.size()) / (1 << 20) / (ratio.subjectMs / 1000.0);
        std::printf("  %-38s %7.0f MB/s", kind.label, megabytesPerSecond);
        printPaired("  conversion / memcpy", ratio);
    }
}

// Heap used by a search-all that finds a million matches: what the finished list keeps and
// the peak while it grows, both per match, beyond the 16 bytes of each match's offsets.
template <class Search>
void reportListMemory(const char* label, std::int64_t textCopyBytes, Search search)
{
    // The peak is reset to the current use, so it measures growth during this search only.
    const std::int64_t before = heapInUse.load();
    heapPeak.store(before);
    const auto matches = search();
    // Read while `matches` is still alive, so the finished list's storage is in the difference.
    const std::int64_t after = heapInUse.load();
    const double count = static_cast<double>(matches.size());
    // 16 bytes per match for a begin and end offset: a million matches take 16,000,000 bytes; a
    // rise of 24,000,000 would report 8 bytes per match beyond them.
    const double offsets = 16.0 * count;
    std::printf("  %-10s %9.0f matches; kept %.1f bytes/match beyond offsets, peak while searching %.1f\n", label,
                count, (static_cast<double>(after - before - textCopyBytes) - offsets) / count,
                (static_cast<double>(heapPeak.load() - before - textCopyBytes) - offsets) / count);
}

void printMemory()
{
    // "7 " a million times is 2,000,000 bytes, and \d finds 1,000,000 matches; this string is
    // built before any reset, so it is not counted.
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
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB.
    std::printf("\nPeak resident memory of the whole run: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    registerBenchmarks();
    // Read before Initialize, which removes the flags it recognizes from argv; any argument at all
    // turns on the single timings.
    const bool singleTimings = argc > 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Generating both texts now keeps their first use, inside a timing, from generating them.
    fullText();
    halfText();
    if (singleTimings) {
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    printRatios();
    printConversion();
    printMemory();
    benchmark::Shutdown();
    return 0;
}
