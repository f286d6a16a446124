// Benchmark of the search budget, on both engines with the program's budget (which grows with
// the text: 1 s, plus 0.1 s for each megabyte beyond the first).
// 1. Runaway searches that would run for seconds or minutes (exponential backtracking over
//    crafted texts, quadratic work over long runs, a 10 000-word alternation, a pattern of
//    30 000 groups): the wall and CPU time of compiling and of the whole search as a multiple
//    of the text's budget (goal: the search within about the budget, compiling and searching
//    within the budget plus a second), and the outcome.
// 2. Work that grows linearly with the text, on 64 MiB (the largest file the program opens):
//    the patterns of regex_bench and a replace with a match every two bytes must complete,
//    reported as a share of the budget, with the plain Boost replace as the baseline.
#include "app/regex/new_regex.h"
#include "app/regex/search_budget.h"
#include "app/regex/standard_regex.h"

#include "bench/paired_ratio.h"
#include "bench/regex_bench_text.h"

#include <boost/regex.hpp>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const char* outcomeName(regex::SearchOutcome outcome)
{
    switch (outcome) {
    case regex::SearchOutcome::Completed: return "completed";
    case regex::SearchOutcome::EngineError: return "gave up";
    case regex::SearchOutcome::Cancelled: return "cancelled";
    }
    return "?";
}

std::string lines(int count, const std::string& line)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * line.size());
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

double budgetMsFor(std::size_t units)
{
    return std::chrono::duration<double, std::milli>(regex::kSearchBudget.forText(static_cast<std::int64_t>(units)))
        .count();
}

template <typename Engine>
void report(const char* name, const std::string& pattern, const std::string& text, Engine&& compileAndSearch)
{
    const double budgetMs = budgetMsFor(text.size());
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuMilliseconds();
    const auto [compileMs, matches, outcome] = compileAndSearch(pattern, text);
    const double wallMs = msSince(start);
    const double cpuMs = threadCpuMilliseconds() - cpuStart;
    std::printf("  %-58s compile %7.0f ms, total wall %7.0f ms = %5.2f x budget (CPU %5.2f x), %zu matches, %s %s\n",
                name, compileMs, wallMs, wallMs / budgetMs, cpuMs / budgetMs, matches, outcomeName(outcome),
                wallMs <= budgetMs * 1.2 + compileMs && compileMs <= 1000 ? "(within goal)" : "(ABOVE GOAL)");
}

struct Result {
    double compileMs;
    std::size_t matches;
    regex::SearchOutcome outcome;
};

Result newEngine(const std::string& pattern, const std::string& text,
                 regex::NewRegexFlags flags = regex::NewRegexFlag::DotAll | regex::NewRegexFlag::MultiLine)
{
    const Clock::time_point start = Clock::now();
    regex::NewRegex engine;
    if (!engine.create(pattern, flags)) {
        std::printf("  (the new engine refuses the pattern: %s)\n", engine.error().message.c_str());
        return {msSince(start), 0, regex::SearchOutcome::EngineError};
    }
    const double compileMs = msSince(start);
    const auto matches = engine.searchAll(text);
    return {compileMs, matches.size(), matches.outcome()};
}

Result standardEngine(const std::string& pattern, const std::string& text, bool caseSensitive = true)
{
    const Clock::time_point start = Clock::now();
    regex::StandardRegex engine;
    if (!engine.create(pattern, {.caseSensitive = caseSensitive})) {
        std::printf("  (the standard engine refuses the pattern)\n");
        return {msSince(start), 0, regex::SearchOutcome::EngineError};
    }
    const double compileMs = msSince(start);
    const auto matches = engine.searchAll(text);
    return {compileMs, matches.size(), matches.outcome()};
}

// Linear work over 64 MiB: every search and the replace must complete.
void reportLinearWork()
{
    constexpr std::size_t kBytes = std::size_t{64} << 20;
    std::printf("\nLinear work over 64 MiB (budget %.0f ms); each once, CPU time of this thread\n",
                budgetMsFor(kBytes));
    const std::string text = generateGbkTextWithChinese(kBytes, 30);
    struct Linear {
        const char* name;
        std::string standard;
        std::string fresh;
        bool caseSensitive;
    };
    const Linear cases[] = {
        {"literal", "quarvix", "quarvix", true},
        {"number \\d+", R"(\d+)", R"(\d+)", true},
        {"e-mail", R"(\w+@\w+\.\w+)", R"(\w+@\w+\.\w+)", true},
        {"Chinese class", R"((?:[\xB0-\xF7][\xA1-\xFE])+)", R"([\u4e00-\u9fa5]+)", true},
        {"case-insensitive literal", "QUARVIX", "QUARVIX", false},
    };
    const double budgetMs = budgetMsFor(kBytes);
    const auto line = [&](const char* engine, const char* name, double cpuMs, std::size_t matches,
                          regex::SearchOutcome outcome) {
        std::printf("  %-9s %-26s %8.0f ms CPU = %5.2f x budget, %9zu matches, %s\n", engine, name, cpuMs,
                    cpuMs / budgetMs, matches, outcomeName(outcome));
    };
    for (const Linear& c : cases) {
        double start = threadCpuMilliseconds();
        const Result standard = standardEngine(c.standard, text, c.caseSensitive);
        line("standard", c.name, threadCpuMilliseconds() - start, standard.matches, standard.outcome);
        start = threadCpuMilliseconds();
        regex::NewRegexFlags flags = regex::NewRegexFlag::DotAll | regex::NewRegexFlag::MultiLine;
        if (!c.caseSensitive)
            flags |= regex::NewRegexFlag::IgnoreCase;
        const Result fresh = newEngine(c.fresh, text, flags);
        line("new", c.name, threadCpuMilliseconds() - start, fresh.matches, fresh.outcome);
    }

    // A replace of every digit in a text that is every other byte a digit.
    std::string digits(kBytes, 'a');
    for (std::size_t i = 0; i < digits.size(); i += 2)
        digits[i] = static_cast<char>('0' + i % 10);
    regex::StandardRegex engine;
    engine.create(R"(\d)");
    std::optional<std::string> replaced;
    std::string plain;
    const boost::regex expression(R"(\d)", boost::regex::perl);
    const PairedRatio ratio = measurePaired(
        [&] { replaced = engine.replace(digits, "#"); },
        [&] { plain = boost::regex_replace(digits, expression, "#", boost::match_single_line | boost::format_all); },
        1);
    std::printf("  replace, 32 Mi matches: %8.0f ms CPU = %5.2f x budget, %s; boost::regex_replace %8.0f ms\n",
                ratio.subjectMs, ratio.subjectMs / budgetMs,
                replaced && *replaced == plain ? "complete and equal to Boost's" : "INCOMPLETE OR DIFFERENT",
                ratio.baselineMs);
    printPaired("  replace / boost::regex_replace", ratio);
}

} // namespace

int main()
{
    std::printf("Search budget %lld ms plus %lld ms per megabyte beyond the first; each search once, wall and CPU time "
                "of this thread\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(regex::kSearchBudget.base).count()),
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(regex::kSearchBudget.perMegabyte).count()));
    struct Case {
        const char* name;
        std::string pattern;
        std::string text;
    };
    std::string alternation;
    for (int i = 0; i < 10'000; ++i)
        alternation.append(i ? "|" : "").append("word").append(std::to_string(i)).append("x");
    // The largest alternation of such words that PCRE2 takes (its compiled form is capped at
    // 64 K units).
    std::string shorter;
    for (int i = 0; i < 4'000; ++i)
        shorter.append(i ? "|" : "").append("wd").append(std::to_string(i)).append("x");
    std::string groups;
    for (int i = 0; i < 30'000; ++i)
        groups += "(b)";
    const Case cases[] = {
        {"^(a+)+$, 200 000 lines of 14 a's and '!'", "^(a+)+$", lines(200'000, std::string(14, 'a') + "!\r\n")},
        {"^(a+)+$, 2 000 lines of 24 a's and '!'", "^(a+)+$", lines(2'000, std::string(24, 'a') + "!\r\n")},
        {"^(a+)+$, 10 MB of a's and '!'", "^(a+)+$", std::string(10 << 20, 'a') + "!"},
        {"x|a*c, x and 1 MB of a's, b, c (quadratic over the text)", "x|a*c", "x" + std::string(1 << 20, 'a') + "bc"},
        {"x|a*c, x and 10 MB of a's, b, c (quadratic over the text)", "x|a*c", "x" + std::string(10 << 20, 'a') + "bc"},
        {"(x+x+)+y, 40 x's, z, y", "(x+x+)+y", std::string(40, 'x') + "zy"},
        {"alternation of 10 000 words (112 KB) over 100 KB of a's", alternation, std::string(100'000, 'a')},
        {"alternation of 4 000 words (28 KB) over 100 KB of a's", shorter, std::string(100'000, 'a')},
        {"30 000 groups over 100 KB of b's", groups, std::string(100'000, 'b')},
    };
    for (const Case& c : cases) {
        std::printf("%s\n", c.name);
        report("new engine (flags 3)", c.pattern, c.text, [](const std::string& p, const std::string& t) {
            return newEngine(p, t, regex::NewRegexFlag::DotAll | regex::NewRegexFlag::MultiLine);
        });
        report("standard engine", c.pattern, c.text,
               [](const std::string& p, const std::string& t) { return standardEngine(p, t); });
    }
    reportLinearWork();
    return 0;
}
