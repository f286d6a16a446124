// libFuzzer target for the two regex engines. Input layout: byte 0 is the new engine's flag
// word (low six bits), byte 1 the standard engine's options (bit 0 case-sensitive, bit 1
// multi-line), byte 2 the pattern's length, byte 3 how often the text repeats (0: once; n:
// up to about n * 800 characters in all, 200 000 at most, so that long texts cross the new
// engine's search windows); the pattern follows and the rest is the text.
// Every result is checked for the engines' invariants and against the plain reference loops;
// the new engine's JIT and interpreter must agree whenever both finish.
#include "app/regex/new_regex.h"
#include "app/regex/standard_regex.h"
#include "tests/regex/reference/reference_search.h"
#include "text/gbk_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace regex;

// Small limits keep each input fast; runaway patterns still hit them. The references run
// only where an engine finished, so they never take long either.
constexpr SearchBudget kBudget = SearchBudget::fixed(std::chrono::milliseconds(100));
const NewRegexLimits kJit{.matchLimit = 20'000,
                          .depthLimit = 2'000,
                          .heapLimitKiB = 2'048,
                          .jitStackMaxBytes = 256 * 1024,
                          .searchBudget = kBudget,
                          .useJit = true};
// The same limits on the interpreter.
const NewRegexLimits kInterpreter = [] {
    NewRegexLimits limits = kJit;
    limits.useJit = false;
    return limits;
}();

// The reference's step limit per call; an input past it is runaway and not compared.
constexpr std::uint32_t kReferenceMatchLimit = 1'000'000;
constexpr std::size_t kLongestText = 200'000;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

std::string_view upToNul(std::string_view text)
{
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

// Spans inside the text, unmatched groups as (-1, -1), the whole match always matched, and
// matches in text order (reversed for right to left): each starts at or after the end of
// the one before, as each search begins where the previous match ended.
template <class List>
void checkAgainstReference(const List& list, const reference::Result& expected, const char* what)
{
    if (!expected.completed)
        return; // the reference gave up: nothing to compare
    check(list.size() == expected.matches.size(), what);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto spans = list[i].spans();
        check(std::equal(spans.begin(), spans.end(), expected.matches[i].begin(), expected.matches[i].end()), what);
    }
}

template <class List>
void checkList(const List& list, std::int64_t length, int groupCount, bool reversed)
{
    check(list.groupCount() == groupCount, "group count");
    check(list.size() <= static_cast<std::size_t>(length) + 2, "more matches than positions");
    std::int64_t previousEnd = 0;
    for (std::size_t n = 0; n < list.size(); ++n) {
        const auto match = list[reversed ? list.size() - 1 - n : n];
        check(match.groupCount() == groupCount, "groups per match");
        check(match.whole().matched(), "whole match unmatched");
        check(match.whole().begin >= previousEnd, "matches out of order");
        previousEnd = match.whole().end;
        for (int k = 0; k <= groupCount; ++k) {
            const MatchSpan span = match.group(k);
            if (!span.matched()) {
                check(span.begin == -1 && span.end == -1, "unmatched group not (-1, -1)");
                continue;
            }
            check(0 <= span.begin && span.begin <= span.end && span.end <= length, "span outside the text");
        }
    }
}

void fuzzStandard(std::string_view pattern, std::string_view text, unsigned options)
{
    StandardRegex regex;
    if (!regex.create(pattern, {.caseSensitive = (options & 1) != 0, .multiLine = (options & 2) != 0}))
        return;
    regex.setSearchBudget(kBudget);
    const std::string_view searched = upToNul(text);
    const auto matches = regex.searchAll(text);
    checkList(matches, static_cast<std::int64_t>(searched.size()), regex.subexpressionCount(), false);
    for (const StandardMatch match : matches) {
        const MatchSpan whole = match.whole();
        check(regex.matchText(match, searched)
                  == searched.substr(static_cast<std::size_t>(whole.begin), static_cast<std::size_t>(whole.length())),
              "standard match text");
        for (int k = 1; k <= match.groupCount(); ++k)
            if (!match.group(k).matched())
                check(regex.submatchText(match, searched, k).empty(), "unmatched group has text");
    }
    if (matches.completed())
        checkAgainstReference(matches, reference::standardSearchAll(pattern, options & 1, options & 2, text),
                              "standard search-all differs from the reference loop");
    const auto replaced = regex.replace(text, "<$&>");
    // Single-line search and replace begin with the same search: no match, nothing replaced.
    if (!(options & 2) && matches.completed() && matches.empty() && replaced && searched.size() == text.size())
        check(*replaced == text, "replace changed a text without matches");
    // The replace run's engine is always case-sensitive. Where either gave up (the two count
    // Boost's states differently) there is nothing to compare.
    if (replaced && (options & 1)) {
        const auto expected = reference::standardReplace(pattern, text, "<$&>");
        check(!expected || *expected == *replaced, "replace differs from boost::regex_replace");
    }
}

NewMatchList searchNew(NewRegex& regex, std::string_view text, NewRegexFlags flags)
{
    const auto matches = regex.searchAll(text);
    const int groups = matches.empty() ? matches.groupCount() : regex.groupCount(matches[0]);
    const bool reversed = flags.contains(NewRegexFlag::RightToLeft);
    checkList(matches, static_cast<std::int64_t>(regex.text().size()), groups, reversed);
    for (const NewMatch match : matches) {
        const MatchSpan whole = match.whole();
        const std::u16string_view units = std::u16string_view(regex.text())
                                              .substr(static_cast<std::size_t>(whole.begin),
                                                      static_cast<std::size_t>(whole.length()));
        check(regex.matchText(match) == text::utf16ToGbk(units), "new match text");
        for (int k = 1; k <= regex.groupCount(match); ++k)
            if (!match.group(k).matched())
                check(regex.groupText(match, k).empty(), "unmatched group has text");
    }
    return matches;
}

void fuzzNew(std::string_view pattern, std::string_view text, NewRegexFlags flags)
{
    NewRegex jit;
    NewRegex interpreter;
    const bool compiled = jit.create(pattern, flags, kJit);
    check(compiled == interpreter.create(pattern, flags, kInterpreter), "JIT and interpreter compile differently");
    if (!compiled || upToNul(text).empty())
        return;
    const auto fast = searchNew(jit, text, flags);
    const auto slow = searchNew(interpreter, text, flags);
    if (!fast.completed() || !slow.completed())
        return; // the two count their limits differently
    check(fast.size() == slow.size(), "JIT and interpreter find different numbers of matches");
    for (std::size_t i = 0; i < fast.size(); ++i) {
        const auto a = fast[i].spans();
        const auto b = slow[i].spans();
        check(std::equal(a.begin(), a.end(), b.begin(), b.end()), "JIT and interpreter disagree on a match");
    }
    const auto expected = reference::newSearchAll(text::gbkToUtf16(upToNul(pattern)), flags, interpreter.text(),
                                                  kReferenceMatchLimit);
    checkAgainstReference(slow, expected, "new search-all differs from the reference loop");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const NewRegexFlags flags = NewRegexFlags::withKnownBits(data[0]);
    const unsigned options = data[1];
    const std::size_t patternLength = std::min<std::size_t>(data[2], size - 4);
    const std::size_t repeatTo = std::min<std::size_t>(std::size_t{data[3]} * 800, kLongestText);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
    const std::string_view pattern = bytes.substr(0, patternLength);
    const std::string_view piece = bytes.substr(patternLength, 4096);
    std::string text(piece);
    while (!piece.empty() && text.size() + piece.size() <= repeatTo)
        text += piece;
    fuzzStandard(pattern, text, options);
    fuzzNew(pattern, text, flags);
    return 0;
}
