// Benchmark of the search budget: searches that would run for seconds or minutes (runaway
// backtracking over crafted texts, a 10 000-word alternation, a pattern of 30 000 groups),
// on both engines with the program's budget. Reports the wall and CPU time of compiling and
// of the whole search as a multiple of the budget (goal: the search within about the budget,
// compiling and searching within the budget plus a second), and the outcome.
#include "app/regex/new_regex.h"
#include "app/regex/search_budget.h"
#include "app/regex/standard_regex.h"

#include "bench/paired_ratio.h"

#include <chrono>
#include <cstdio>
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

template <typename Engine>
void report(const char* name, const std::string& pattern, const std::string& text, Engine&& compileAndSearch)
{
    const double budgetMs = std::chrono::duration<double, std::milli>(regex::kSearchBudget.base).count();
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

Result newEngine(const std::string& pattern, const std::string& text, regex::NewRegexFlags flags)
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

Result standardEngine(const std::string& pattern, const std::string& text)
{
    const Clock::time_point start = Clock::now();
    regex::StandardRegex engine;
    if (!engine.create(pattern)) {
        std::printf("  (the standard engine refuses the pattern)\n");
        return {msSince(start), 0, regex::SearchOutcome::EngineError};
    }
    const double compileMs = msSince(start);
    const auto matches = engine.searchAll(text);
    return {compileMs, matches.size(), matches.outcome()};
}

} // namespace

int main()
{
    std::printf("Search budget %lld ms; each search once, wall and CPU time of this thread\n",
                static_cast<long long>(regex::kSearchBudget.base.count()));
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
    return 0;
}
