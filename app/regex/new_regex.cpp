// PCRE2 (16-bit) behind the new engine's interface: compile options from the flag word,
// JIT with a per-object stack and an interpreter fallback, and the search-all loop.
#include "app/regex/new_regex.h"

#include "app/regex/pattern_rewrite.h"
#include "app/regex/pcre2_handles.h"
#include "app/regex/search_advance.h"
#include "app/regex/search_budget.h"
#include "app/regex/search_progress.h"
#include "text/gbk_text.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace regex {

namespace {

constexpr std::size_t kJitStackStartBytes = 32 * 1024;

// The budget of a whole search, without slowing ordinary searches down. PCRE2's step limit
// holds for one attempt, and one call makes an attempt at every position until a match, so
// the search goes through the text in windows: a call may start a match only within the
// next `window` positions (PCRE2's offset limit; the subject is still the whole text, so
// look-behind, "$" and the like see what they always see), and its step limit is such that
// the window's attempts together cannot take more than kWindowSteps. The deadline is looked
// at between calls. A window whose attempts need more steps is searched again in smaller
// windows with larger limits, down to one attempt with what is left of the budget; windows
// that pass grow again.
constexpr std::uint64_t kWindowSteps = std::uint64_t{1} << 22;
constexpr std::int64_t kFirstWindow = 1024;
constexpr std::int64_t kLargestWindow = std::int64_t{1} << 16;
constexpr int kPassedWindowsBeforeGrowth = 4;
// Backtracking steps per millisecond that either path manages at least; a single attempt
// first gets what is left of the budget in these steps. One that runs out of them while time
// is left goes on with twice as many, but never more than the time left gives at the fastest
// pace of its path, so a long attempt of linear work is not cut early on a fast path and a
// runaway one still ends about when the budget does.
constexpr std::uint64_t kStepsPerMillisecond = 10'000;
constexpr std::uint64_t kFastestJitStepsPerMillisecond = 200'000;
constexpr std::uint64_t kFastestInterpreterStepsPerMillisecond = 40'000;

// Backtracking verbs that end or move the bump-along of a whole call; a search in windows
// would carry on past them, so such patterns are searched in one call per match.
bool controlsBumpAlong(std::u16string_view pattern)
{
    return pattern.find(u"(*COMMIT") != std::u16string_view::npos
        || pattern.find(u"(*SKIP") != std::u16string_view::npos;
}

bool isAnchored(const pcre2_code* code)
{
    std::uint32_t options = 0;
    pcre2_pattern_info(code, PCRE2_INFO_ALLOPTIONS, &options);
    return (options & PCRE2_ANCHORED) != 0;
}

std::string_view upToNul(std::string_view text)
{
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

PCRE2_SPTR16 units(std::u16string_view text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.data());
}

std::uint32_t compileOptions(NewRegexFlags flags)
{
    // UTF: the text is valid UTF-16 by construction (gbkToUtf16), and caseless matching
    // then folds beyond ASCII.
    std::uint32_t options = PCRE2_UTF;
    if (flags.contains(NewRegexFlag::DotAll))
        options |= PCRE2_DOTALL;
    if (flags.contains(NewRegexFlag::MultiLine))
        options |= PCRE2_MULTILINE;
    else
        options |= PCRE2_DOLLAR_ENDONLY;
    if (flags.contains(NewRegexFlag::IgnoreCase))
        options |= PCRE2_CASELESS;
    if (flags.contains(NewRegexFlag::FreeSpacing))
        options |= PCRE2_EXTENDED;
    return options;
}

pcre2::Code compilePattern(std::u16string_view pattern, std::uint32_t options, pcre2_compile_context* context,
                           PatternError* error = nullptr)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2::Code code(pcre2_compile(units(pattern), pattern.size(), options, &errorCode, &errorOffset, context));
    if (!code && error) {
        PCRE2_UCHAR16 buffer[256] = {};
        const int length = pcre2_get_error_message(errorCode, buffer, std::size(buffer));
        error->message.clear();
        for (int i = 0; i < length; ++i)
            error->message.push_back(buffer[i] < 0x80 ? static_cast<char>(buffer[i]) : '?');
        error->offset = static_cast<std::int64_t>(errorOffset);
        error->tooLarge = errorCode == PCRE2_ERROR_PATTERN_TOO_LARGE || errorCode == PCRE2_ERROR_HEAP_FAILED
            || errorCode == PCRE2_ERROR_PATTERN_TOO_COMPLICATED || errorCode == PCRE2_ERROR_PATTERN_STRING_TOO_LONG;
    }
    return code;
}

// JIT-compiles `code` in place; false leaves it to the interpreter.
bool compileForJit(pcre2_code* code)
{
    return pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
}

} // namespace

struct NewRegex::Impl {
    NewRegexFlags flags;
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
    // Whether the search may go in windows, and whether it skips an LF right after a CR
    // where a window begins, as PCRE2's own bump-along does.
    bool windowed = false;
    bool skipsLfAfterCr = false;
    bool anchored = false;
    bool laterAnchored = false;
    std::uint32_t configuredMatchLimit = 0;
    SearchBudget budget = kSearchBudget;
    // The budget of the search going on.
    std::optional<SearchDeadline> deadline;
    // Steps of one attempt beyond what the time left gives, after attempts that ran out.
    std::uint64_t singleAttemptSteps = 0;
    SearchProgress* progress = nullptr;
    // The text searched last; shared, so a caller's converted text is searched in place.
    std::shared_ptr<const std::u16string> text = std::make_shared<const std::u16string>();

    // One search from `pos`. Returns PCRE2's result code; a JIT stack overflow is retried
    // by the interpreter, which works on the heap within the heap limit. JIT-compiled code
    // goes straight to the JIT's own entry, which skips the argument checks pcre2_match
    // makes on every call: a run of a million small matches is a million calls.
    int matchAt(const pcre2_code* pattern, std::int64_t pos, std::uint32_t options)
    {
        const auto offset = static_cast<PCRE2_SIZE>(pos);
        const std::u16string& subject = *text;
        int rc = jit ? pcre2_jit_match(pattern, units(subject), subject.size(), offset, options, matchData.get(),
                                       matchContext.get())
                     : pcre2_match(pattern, units(subject), subject.size(), offset, options, matchData.get(),
                                   matchContext.get());
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(pattern, units(subject), subject.size(), offset, options | PCRE2_NO_JIT, matchData.get(),
                             matchContext.get());
        return rc;
    }

    // The step limit of a call of `window` attempts.
    std::uint32_t stepLimit(std::int64_t window) const
    {
        std::uint64_t steps = 0;
        if (window > 1) {
            steps = kWindowSteps / static_cast<std::uint64_t>(window);
        } else {
            const auto leftMs = static_cast<std::uint64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline->remaining()).count());
            const std::uint64_t fastest = leftMs
                * (jit ? kFastestJitStepsPerMillisecond : kFastestInterpreterStepsPerMillisecond);
            steps = std::max<std::uint64_t>(
                {1000, leftMs * kStepsPerMillisecond, std::min(singleAttemptSteps, fastest)});
        }
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(steps, configuredMatchLimit));
    }
};

NewRegex::NewRegex()
    : impl_(std::make_unique<Impl>())
{ }
NewRegex::~NewRegex() = default;
NewRegex::NewRegex(NewRegex&&) noexcept = default;
NewRegex& NewRegex::operator=(NewRegex&&) noexcept = default;

bool NewRegex::create(std::string_view pattern, NewRegexFlags flags, const NewRegexLimits& limits)
{
    auto impl = std::make_unique<Impl>();
    impl->flags = flags;
    if (impl_) { // the text copy and the progress belong to the object, not the pattern
        impl->text = std::move(impl_->text);
        impl->progress = impl_->progress;
    }
    impl_ = std::move(impl);
    Impl& d = *impl_;

    pattern = upToNul(pattern);
    if (pattern.empty()) {
        d.error.message = "empty pattern";
        return false;
    }
    const std::u16string wide = text::gbkToUtf16(pattern);

    pcre2::CompileContext compileContext(pcre2_compile_context_create(nullptr));
    if (!compileContext)
        return false;
    // CR, LF and CR LF end a line, for "^", "$" and (without flag 1) ".".
    pcre2_set_newline(compileContext.get(), PCRE2_NEWLINE_ANYCRLF);

    PatternRewriteOptions rewrite;
    rewrite.freeSpacing = flags.contains(NewRegexFlag::FreeSpacing);
    rewrite.lineAnchorsSkipCrLf = flags.contains(NewRegexFlag::MultiLine);
    const RewrittenPattern first = rewritePattern(wide, rewrite);
    const std::uint32_t options = compileOptions(flags) | PCRE2_USE_OFFSET_LIMIT;
    pcre2::Code code = compilePattern(first.pattern, options, compileContext.get(), &d.error);
    if (!code) {
        // The offset is PCRE2's, in the rewritten pattern: it points into the pattern as
        // typed only where the rewrite changed nothing.
        if (first.pattern != wide || d.error.tooLarge)
            d.error.offset = -1;
        return false;
    }
    pcre2::Code laterCode;
    // With flag 4 it serves the windows after the first of a search.
    if (first.hasSearchAnchor) {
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
    d.configuredMatchLimit = limits.matchLimit;
    d.budget = limits.searchBudget;
    std::uint32_t hasCrOrLf = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_HASCRORLF, &hasCrOrLf);
    d.skipsLfAfterCr = hasCrOrLf == 0;
    d.windowed = !controlsBumpAlong(first.pattern) && (!first.hasSearchAnchor || laterCode);
    d.anchored = isAnchored(code.get());
    d.laterAnchored = laterCode && isAnchored(laterCode.get());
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

NewRegexFlags NewRegex::flags() const
{
    return impl_ ? impl_->flags : NewRegexFlags{};
}

bool NewRegex::usesJit() const
{
    return impl_ && impl_->jit;
}

void NewRegex::setProgress(SearchProgress* progress)
{
    if (!impl_)
        impl_ = std::make_unique<Impl>();
    impl_->progress = progress;
}

const std::u16string& NewRegex::text() const
{
    static const std::u16string none;
    return impl_ ? *impl_->text : none;
}

NewMatchList NewRegex::searchAll(std::string_view text, std::int64_t start, std::stop_token stop)
{
    text = upToNul(text);
    if (text.empty())
        return searchAll(std::shared_ptr<const std::u16string>(), start, std::move(stop));
    return searchAll(std::make_shared<const std::u16string>(text::gbkToUtf16(text)), start, std::move(stop));
}

NewMatchList NewRegex::searchAll(std::shared_ptr<const std::u16string> text, std::int64_t start, std::stop_token stop)
{
    if (!impl_)
        impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    if (text)
        d.text = std::move(text);
    NewMatchList matches(d.captureCount);
    if (!d.code || start < 0 || start > static_cast<std::int64_t>(d.text->size()))
        return matches;

    const bool anchorPerSearch = d.flags.contains(NewRegexFlag::SearchAnchor);
    std::vector<MatchSpan> groups(static_cast<std::size_t>(d.captureCount) + 1);
    // No UTF check: gbkToUtf16 only ever yields valid UTF-16 (no surrogates at all), and
    // PCRE2's check would read the whole rest of the text on every search of the loop.
    const std::uint32_t options = PCRE2_NO_UTF_CHECK;
    const std::u16string& subject = *d.text;
    const auto size = static_cast<std::int64_t>(subject.size());
    std::int64_t pos = start;  // where the search going on began
    std::int64_t from = start; // where its next call begins: `pos`, or a later window
    std::int64_t window = kFirstWindow;
    // The last start position of the window going on, whose limits the match context holds;
    // -1 when the next call needs limits of its own. A window is a fixed stretch of start
    // positions: the searches after a match within it go on to its end with the same limits,
    // so a run of small matches pays for no limit setting at all.
    std::int64_t windowEnd = -1;
    const pcre2_code* const code = d.code.get();
    const bool codeInWindows = d.windowed && !d.anchored;
    const bool laterInWindows = d.windowed && !d.laterAnchored;
    // Whether a run of matches may go back to back (see below): a JIT-compiled pattern with
    // one form and no groups, the common case.
    const bool backToBack = d.jit && !d.laterCode && d.captureCount == 0;
    std::optional<int> carried; // the result of the last back-to-back call, for the loop
    int passedWindows = 0;
    d.deadline.emplace(d.budget.forText(size));
    d.singleAttemptSteps = 0;
    if (d.progress)
        d.progress->start(size);
    for (;;) {
        if (stop.stop_requested()) {
            matches.setOutcome(SearchOutcome::Cancelled);
            break;
        }
        if (d.progress)
            d.progress->reach(from);
        if (d.deadline->passedSoFar()) {
            matches.setOutcome(SearchOutcome::EngineError);
            break;
        }
        // "\G" holds only where a search begins, never where a later window does.
        const bool later = d.laterCode && (from != pos || (pos != start && !anchorPerSearch));
        const pcre2_code* pattern = later ? d.laterCode.get() : code;
        // An anchored pattern makes one attempt per call anyway.
        const bool inWindows = later ? laterInWindows : codeInWindows;
        int rc = 0;
        if (carried) {
            rc = *std::exchange(carried, std::nullopt);
        } else {
            if (!inWindows) {
                pcre2_set_match_limit(d.matchContext.get(), d.stepLimit(1));
                pcre2_set_offset_limit(d.matchContext.get(), PCRE2_UNSET);
                windowEnd = -1;
            } else if (from > windowEnd) {
                windowEnd = from + window - 1;
                pcre2_set_match_limit(d.matchContext.get(), d.stepLimit(window));
                pcre2_set_offset_limit(d.matchContext.get(), static_cast<PCRE2_SIZE>(windowEnd));
            } else if (window == 1) { // one attempt's steps follow the time left
                pcre2_set_match_limit(d.matchContext.get(), d.stepLimit(1));
            }
            rc = d.matchAt(pattern, from, options);
        }
        if (rc == PCRE2_ERROR_NOMATCH) {
            // The call tried the start positions from..windowEnd; the last one a search can
            // have is the text's end.
            if (!inWindows || windowEnd >= size)
                break;
            from = windowEnd + 1;
            windowEnd = -1;
            if (d.skipsLfAfterCr && from < size && subject[from - 1] == u'\r' && subject[from] == u'\n')
                ++from;
            if (++passedWindows >= kPassedWindowsBeforeGrowth && window < kLargestWindow) {
                window *= 2;
                passedWindows = 0;
            }
            continue;
        }
        if (rc == PCRE2_ERROR_MATCHLIMIT && inWindows && window > 1) {
            // Searched again from `from` in smaller windows.
            window = std::max<std::int64_t>(1, window / 8);
            windowEnd = -1;
            passedWindows = 0;
            continue;
        }
        const bool oneAttempt = !inWindows || window == 1;
        if (rc == PCRE2_ERROR_MATCHLIMIT && oneAttempt && d.stepLimit(1) < d.configuredMatchLimit
            && !d.deadline->passed()) {
            // One attempt that needs more steps than the time left gives at the slowest
            // pace goes on with twice its steps (see kStepsPerMillisecond).
            d.singleAttemptSteps = 2 * std::uint64_t{d.stepLimit(1)};
            windowEnd = -1;
            continue;
        }
        if (rc <= 0) {
            // The budget, a limit, no memory, or (rc == 0) an output vector too small,
            // which match data made from the pattern rules out.
            matches.setOutcome(SearchOutcome::EngineError);
            break;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(d.matchData.get());
        const auto spanAt = [&](std::size_t k) {
            const PCRE2_SIZE begin = ovector[2 * k];
            const PCRE2_SIZE end = ovector[2 * k + 1];
            if (static_cast<int>(k) >= rc || begin == PCRE2_UNSET || end == PCRE2_UNSET)
                return MatchSpan{};
            // "\K" in a look-ahead could report begin > end; PCRE2 refuses it by default
            return MatchSpan{static_cast<std::int64_t>(std::min(begin, end)), static_cast<std::int64_t>(end)};
        };
        const MatchSpan whole = spanAt(0);
        if (groups.size() == 1) {
            matches.append(whole);
        } else {
            for (std::size_t k = 0; k < groups.size(); ++k)
                groups[k] = spanAt(k);
            matches.append(groups);
        }
        const auto next = nextSearchStart(pos, whole);
        if (!next)
            break;
        pos = from = *next;
        d.singleAttemptSteps = 0;
        if (!backToBack || !inWindows || window == 1)
            continue;
        // The matches that follow within the same window go back to back: between two calls
        // only the start moves, and nothing else needs deciding. A call without a match goes
        // back to the code above with its result.
        bool ended = false;
        while (from <= windowEnd) {
            if (stop.stop_requested())
                break; // the code above ends the search
            if (d.deadline->passedSoFar()) {
                matches.setOutcome(SearchOutcome::EngineError);
                ended = true;
                break;
            }
            const int again = pcre2_jit_match(code, units(subject), subject.size(), static_cast<PCRE2_SIZE>(from),
                                              options, d.matchData.get(), d.matchContext.get());
            if (again <= 0) {
                // Past the JIT's stack the call is made again above, by the interpreter.
                if (again != PCRE2_ERROR_JIT_STACKLIMIT)
                    carried = again;
                break;
            }
            const MatchSpan following{static_cast<std::int64_t>(std::min(ovector[0], ovector[1])),
                                      static_cast<std::int64_t>(ovector[1])};
            matches.append(following);
            const auto after = nextSearchStart(pos, following);
            if (!after) {
                ended = true;
                break;
            }
            pos = from = *after;
        }
        if (ended)
            break;
    }
    if (d.flags.contains(NewRegexFlag::RightToLeft))
        matches.reverseOrder();
    matches.shrinkToFit();
    if (d.progress)
        d.progress->reach(size);
    return matches;
}

std::string NewRegex::matchText(const NewMatch& match) const
{
    return text::utf16ToGbk(spannedText(match.whole(), std::u16string_view(text())));
}

std::string NewRegex::groupText(const NewMatch& match, int k) const
{
    if (k < 1 || k > match.maxGroup())
        return {};
    return text::utf16ToGbk(spannedText(match.group(k), std::u16string_view(text())));
}

} // namespace regex
