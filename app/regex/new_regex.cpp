// PCRE2 (16-bit) behind the new engine's interface: compile options from the flag word,
// JIT with a per-object stack and an interpreter fallback, and the search-all loop.
#include "app/regex/new_regex.h"

#include "app/regex/pcre2_handles.h"
#include "app/regex/regex_options.h"
#include "app/regex/search_advance.h"
#include "app/regex/pattern_rewrite.h"
#include "text/gbk_text.h"

#include <algorithm>
#include <vector>

namespace regex {

namespace {

constexpr std::size_t kJitStackStartBytes = 32 * 1024;

// The callout that watches the budget: put at the start of every pattern, PCRE2 calls it at
// every position where a match attempt begins (positions its start-up scan skips cost
// nothing). A number of our own, so that callouts the user writes pass by it.
constexpr std::uint32_t kBudgetCallout = 255;
constexpr std::u16string_view kBudgetCalloutText = u"(?C255)";

// Backtracking steps per millisecond that either path manages at least; the step limit of an
// attempt is what is left of the budget in these steps, so that one attempt cannot outlast it.
constexpr std::uint64_t kStepsPerMillisecond = 10'000;
constexpr std::size_t kMatchesPerLimitUpdate = 64;

// The coarse monotonic clock: read in a few nanoseconds, fine to a few milliseconds. The
// thread's processor time costs a system call to read; it cannot grow faster than this clock,
// so the callout reads it only once this clock has passed the point where the budget could
// first be spent.
std::int64_t coarseNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Options that PCRE2 reads only at the very start of a pattern, before which the callout
// must not go.
bool isStartOption(std::u16string_view name)
{
    static constexpr std::u16string_view names[] = {
        u"UTF", u"UCP", u"NOTEMPTY", u"NOTEMPTY_ATSTART", u"NO_AUTO_POSSESS", u"NO_DOTSTAR_ANCHOR", u"NO_JIT",
        u"NO_START_OPT", u"CR", u"LF", u"CRLF", u"ANYCRLF", u"ANY", u"NUL", u"BSR_ANYCRLF", u"BSR_UNICODE"};
    static constexpr std::u16string_view withValue[] = {u"LIMIT_HEAP=", u"LIMIT_MATCH=", u"LIMIT_DEPTH=",
                                                        u"LIMIT_RECURSION="};
    for (const auto option : names)
        if (name == option)
            return true;
    for (const auto option : withValue)
        if (name.starts_with(option))
            return true;
    return false;
}

// Where the budget callout goes: after the start-of-pattern options such as "(*UTF)".
std::size_t calloutPosition(std::u16string_view pattern)
{
    std::size_t pos = 0;
    while (pattern.substr(pos).starts_with(u"(*")) {
        const std::size_t close = pattern.find(u')', pos);
        if (close == std::u16string_view::npos || !isStartOption(pattern.substr(pos + 2, close - pos - 2)))
            break;
        pos = close + 1;
    }
    return pos;
}

std::u16string withBudgetCallout(std::u16string_view pattern)
{
    const std::size_t at = calloutPosition(pattern);
    std::u16string result(pattern.substr(0, at));
    result += kBudgetCalloutText;
    result += pattern.substr(at);
    return result;
}

std::string_view upToNul(std::string_view text)
{
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

PCRE2_SPTR16 units(std::u16string_view text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.data());
}

std::uint32_t compileOptions(int flags)
{
    // UTF: the text is valid UTF-16 by construction (gbkToUtf16), and caseless matching
    // then folds beyond ASCII.
    std::uint32_t options = PCRE2_UTF;
    if (flags & kDotAll)
        options |= PCRE2_DOTALL;
    if (flags & kMultiLine)
        options |= PCRE2_MULTILINE;
    else
        options |= PCRE2_DOLLAR_ENDONLY;
    if (flags & kIgnoreCase)
        options |= PCRE2_CASELESS;
    if (flags & kFreeSpacing)
        options |= PCRE2_EXTENDED;
    return options;
}

// Compiles `pattern` with the budget callout put in; an error offset refers to `pattern`.
pcre2::Code compilePattern(std::u16string_view pattern, std::uint32_t options, pcre2_compile_context* context,
                           PatternError* error = nullptr)
{
    const std::u16string watched = withBudgetCallout(pattern);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2::Code code(pcre2_compile(units(watched), watched.size(), options, &errorCode, &errorOffset, context));
    const std::size_t calloutAt = calloutPosition(pattern);
    if (errorOffset >= calloutAt + kBudgetCalloutText.size())
        errorOffset -= kBudgetCalloutText.size();
    else if (errorOffset > calloutAt)
        errorOffset = calloutAt;
    if (!code && error) {
        PCRE2_UCHAR16 buffer[256] = {};
        const int length = pcre2_get_error_message(errorCode, buffer, std::size(buffer));
        error->message.clear();
        for (int i = 0; i < length; ++i)
            error->message.push_back(buffer[i] < 0x80 ? static_cast<char>(buffer[i]) : '?');
        error->offset = static_cast<std::int64_t>(errorOffset);
        error->tooLarge = errorCode == PCRE2_ERROR_PATTERN_TOO_LARGE || errorCode == PCRE2_ERROR_HEAP_FAILED
                          || errorCode == PCRE2_ERROR_PATTERN_TOO_COMPLICATED
                          || errorCode == PCRE2_ERROR_PATTERN_STRING_TOO_LONG;
    }
    return code;
}

// JIT-compiles `code` in place; false leaves it to the interpreter.
bool compileForJit(pcre2_code* code)
{
    return pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
}

std::string unitsToGbk(const MatchSpan& span, std::u16string_view text)
{
    if (!span.matched())
        return {};
    const auto size = static_cast<std::int64_t>(text.size());
    const std::int64_t begin = std::clamp<std::int64_t>(span.begin, 0, size);
    const std::int64_t end = std::clamp<std::int64_t>(span.end, begin, size);
    return utf16ToGbk(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

} // namespace

struct NewRegex::Impl {
    int flags = 0;
    PatternError error;
    pcre2::Code code;
    // Used for every search but the first of a search-all when flag 4 is off and the
    // pattern has "\G": the same pattern with "\G" never holding.
    pcre2::Code laterCode;
    pcre2::MatchData matchData;
    pcre2::MatchContext matchContext;
    pcre2::JitStack jitStack;
    bool jit = false;
    int captureCount = 0;
    std::u16string text;
    std::uint32_t configuredMatchLimit = 0;
    std::chrono::nanoseconds budget = kSearchBudget;
    std::int64_t deadlineNs = 0;  // thread time; the end of the budget of the search going on
    std::int64_t nextLookNs = 0;  // coarse clock; the earliest the budget can be spent

    // Called by PCRE2 where an attempt begins; ends the search once the budget is spent.
    static int onCallout(pcre2_callout_block_16* block, void* data)
    {
        if (block->callout_number != kBudgetCallout)
            return 0;
        auto* self = static_cast<Impl*>(data);
        const std::int64_t wall = coarseNowNs();
        if (wall < self->nextLookNs)
            return 0;
        const std::int64_t left = self->deadlineNs - threadWorkNs();
        if (left <= 0)
            return PCRE2_ERROR_CALLOUT;
        self->nextLookNs = wall + left;
        return 0;
    }

    void startBudget()
    {
        deadlineNs = threadWorkNs() + budget.count();
        nextLookNs = coarseNowNs() + budget.count();
    }

    // The step limit of the next call: what is left of the budget, within the configured
    // limit, so that one long attempt cannot outlast the budget either.
    void sizeMatchLimit()
    {
        const std::int64_t leftMs = std::max<std::int64_t>(0, (deadlineNs - threadWorkNs()) / 1'000'000);
        const std::uint64_t steps = std::max<std::uint64_t>(1000, static_cast<std::uint64_t>(leftMs) * kStepsPerMillisecond);
        pcre2_set_match_limit(matchContext.get(), static_cast<std::uint32_t>(std::min<std::uint64_t>(steps, configuredMatchLimit)));
    }

    // One search from `pos`. Returns PCRE2's result code; a JIT stack overflow is retried
    // by the interpreter, which works on the heap within the heap limit.
    int matchAt(const pcre2_code* pattern, std::int64_t pos, std::uint32_t options)
    {
        const auto offset = static_cast<PCRE2_SIZE>(pos);
        int rc = pcre2_match(pattern, units(text), text.size(), offset, options, matchData.get(), matchContext.get());
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(pattern, units(text), text.size(), offset, options | PCRE2_NO_JIT, matchData.get(),
                             matchContext.get());
        return rc;
    }
};

NewRegex::NewRegex() : impl_(std::make_unique<Impl>()) {}
NewRegex::~NewRegex() = default;
NewRegex::NewRegex(NewRegex&&) noexcept = default;
NewRegex& NewRegex::operator=(NewRegex&&) noexcept = default;

bool NewRegex::create(std::string_view pattern, int flags, const NewRegexLimits& limits)
{
    auto impl = std::make_unique<Impl>();
    impl->flags = flags;
    if (impl_)
        impl->text = std::move(impl_->text); // the text copy belongs to the object, not the pattern
    impl_ = std::move(impl);
    Impl& d = *impl_;

    pattern = upToNul(pattern);
    if (pattern.empty()) {
        d.error.message = "empty pattern";
        return false;
    }
    const std::u16string wide = gbkToUtf16(pattern);

    pcre2::CompileContext compileContext(pcre2_compile_context_create(nullptr));
    if (!compileContext)
        return false;
    // CR, LF and CR LF end a line, for "^", "$" and (without flag 1) ".".
    pcre2_set_newline(compileContext.get(), PCRE2_NEWLINE_ANYCRLF);

    PatternRewriteOptions rewrite;
    rewrite.freeSpacing = (flags & kFreeSpacing) != 0;
    rewrite.lineAnchorsSkipCrLf = (flags & kMultiLine) != 0;
    const RewrittenPattern first = rewritePattern(wide, rewrite);
    const std::uint32_t options = compileOptions(flags);
    pcre2::Code code = compilePattern(first.pattern, options, compileContext.get(), &d.error);
    if (!code) {
        // The offset is PCRE2's, in the rewritten pattern: it points into the pattern as
        // typed only where the rewrite changed nothing.
        if (first.pattern != wide || d.error.tooLarge)
            d.error.offset = -1;
        return false;
    }
    pcre2::Code laterCode;
    if (first.hasSearchAnchor && !(flags & kSearchAnchor)) {
        rewrite.searchAnchorNeverHolds = true;
        laterCode = compilePattern(rewritePattern(wide, rewrite).pattern, options, compileContext.get());
        // Should PCRE2 refuse the second form (the scanner misread the pattern), "\G"
        // keeps its per-search meaning rather than failing a pattern PCRE2 accepts.
    }

    pcre2::MatchData matchData(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    pcre2::MatchContext matchContext(pcre2_match_context_create(nullptr));
    if (!matchData || !matchContext)
        return false;
    pcre2_set_match_limit(matchContext.get(), limits.matchLimit);
    pcre2_set_callout_16(matchContext.get(), &Impl::onCallout, &d);
    d.configuredMatchLimit = limits.matchLimit;
    d.budget = limits.searchBudget;
    pcre2_set_depth_limit(matchContext.get(), limits.depthLimit);
    pcre2_set_heap_limit(matchContext.get(), limits.heapLimitKiB);

    const bool jitCompiled = limits.useJit && !first.hasPossessiveGroup && compileForJit(code.get())
                             && (!laterCode || compileForJit(laterCode.get()));
    if (jitCompiled) {
        const std::size_t maxBytes = std::max(limits.jitStackMaxBytes, kJitStackStartBytes);
        d.jitStack.reset(pcre2_jit_stack_create(kJitStackStartBytes, maxBytes, nullptr));
        if (d.jitStack) {
            pcre2_jit_stack_assign(matchContext.get(), nullptr, d.jitStack.get());
            d.jit = true;
        }
    }

    std::uint32_t captureCount = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &captureCount);
    d.captureCount = static_cast<int>(captureCount);
    d.code = std::move(code);
    d.laterCode = std::move(laterCode);
    d.matchData = std::move(matchData);
    d.matchContext = std::move(matchContext);
    return true;
}

// A moved-from object has no Impl; it behaves as one whose create never succeeded.
bool NewRegex::isCompiled() const
{
    return impl_ && impl_->code;
}

const PatternError& NewRegex::error() const
{
    static const PatternError none;
    return impl_ ? impl_->error : none;
}

int NewRegex::flags() const
{
    return impl_ ? impl_->flags : 0;
}

bool NewRegex::usesJit() const
{
    return impl_ && impl_->jit;
}

const std::u16string& NewRegex::text() const
{
    static const std::u16string none;
    return impl_ ? impl_->text : none;
}

NewMatchList NewRegex::searchAll(std::string_view text, std::int64_t start, std::stop_token stop)
{
    if (!impl_)
        impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    text = upToNul(text);
    if (!text.empty())
        d.text = gbkToUtf16(text);
    NewMatchList matches(d.captureCount);
    if (!d.code || start < 0 || start > static_cast<std::int64_t>(d.text.size()))
        return matches;

    const bool anchorPerSearch = (d.flags & kSearchAnchor) != 0;
    std::vector<MatchSpan> groups(static_cast<std::size_t>(d.captureCount) + 1);
    // No UTF check: gbkToUtf16 only ever yields valid UTF-16 (no surrogates at all), and
    // PCRE2's check would read the whole rest of the text on every search of the loop.
    const std::uint32_t options = PCRE2_NO_UTF_CHECK;
    std::int64_t pos = start;
    d.startBudget();
    for (;;) {
        if (stop.stop_requested()) {
            matches.setOutcome(SearchOutcome::Cancelled);
            break;
        }
        // The callout sees the deadline at every attempt; the step limit follows what is left
        // every so many matches, which costs a short match next to nothing.
        if (matches.size() % kMatchesPerLimitUpdate == 0)
            d.sizeMatchLimit();
        const pcre2_code* pattern = d.code.get();
        if (pos != start && !anchorPerSearch && d.laterCode)
            pattern = d.laterCode.get();
        const int rc = d.matchAt(pattern, pos, options);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc <= 0) {
            // The budget, a limit, no memory, or (rc == 0) an output vector too small,
            // which match data made from the pattern rules out.
            matches.setOutcome(SearchOutcome::EngineError);
            break;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(d.matchData.get());
        for (std::size_t k = 0; k < groups.size(); ++k) {
            const PCRE2_SIZE begin = ovector[2 * k];
            const PCRE2_SIZE end = ovector[2 * k + 1];
            if (static_cast<int>(k) >= rc || begin == PCRE2_UNSET || end == PCRE2_UNSET)
                groups[k] = MatchSpan{};
            else // "\K" in a look-ahead could report begin > end; PCRE2 refuses it by default
                groups[k] = MatchSpan{static_cast<std::int64_t>(std::min(begin, end)), static_cast<std::int64_t>(end)};
        }
        matches.append(groups);
        const auto next = nextSearchStart(pos, groups[0]);
        if (!next)
            break;
        pos = *next;
    }
    if (d.flags & kRightToLeft)
        matches.reverseOrder();
    matches.shrinkToFit();
    return matches;
}

std::string NewRegex::matchText(const NewMatch& match) const
{
    return unitsToGbk(match.whole(), text());
}

std::string NewRegex::groupText(const NewMatch& match, int k) const
{
    if (k < 1 || k > match.maxGroup())
        return {};
    return unitsToGbk(match.group(k), text());
}

} // namespace regex
