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
    // The text searched last; shared, so a caller's converted text is searched in place.
    std::shared_ptr<const std::u16string> text = std::make_shared<const std::u16string>();

    // One search from `pos`. Returns PCRE2's result code; a JIT stack overflow is retried
    // by the interpreter, which works on the heap within the heap limit.
    int matchAt(const pcre2_code* pattern, std::int64_t pos, std::uint32_t options)
    {
        const auto offset = static_cast<PCRE2_SIZE>(pos);
        const std::u16string& subject = *text;
        int rc = pcre2_match(pattern, units(subject), subject.size(), offset, options, matchData.get(),
                             matchContext.get());
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(pattern, units(subject), subject.size(), offset, options | PCRE2_NO_JIT, matchData.get(),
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
    return impl_ ? *impl_->text : none;
}

NewMatchList NewRegex::searchAll(std::string_view text, std::int64_t start, std::stop_token stop)
{
    text = upToNul(text);
    if (text.empty())
        return searchAll(std::shared_ptr<const std::u16string>(), start, std::move(stop));
    return searchAll(std::make_shared<const std::u16string>(gbkToUtf16(text)), start, std::move(stop));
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

    const bool anchorPerSearch = (d.flags & kSearchAnchor) != 0;
    std::vector<MatchSpan> groups(static_cast<std::size_t>(d.captureCount) + 1);
    // No UTF check: gbkToUtf16 only ever yields valid UTF-16 (no surrogates at all), and
    // PCRE2's check would read the whole rest of the text on every search of the loop.
    const std::uint32_t options = PCRE2_NO_UTF_CHECK;
    std::int64_t pos = start;
    for (;;) {
        if (stop.stop_requested()) {
            matches.setOutcome(SearchOutcome::Cancelled);
            break;
        }
        const pcre2_code* pattern = d.code.get();
        if (pos != start && !anchorPerSearch && d.laterCode)
            pattern = d.laterCode.get();
        const int rc = d.matchAt(pattern, pos, options);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc <= 0) {
            // A limit, no memory, or (rc == 0) an output vector too small, which
            // match data made from the pattern rules out.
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
