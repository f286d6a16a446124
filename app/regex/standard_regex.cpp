// Boost.Regex behind the standard engine's interface. Boost types stay in this file.
#include "app/regex/standard_regex.h"

#include "app/regex/budgeted_char_iterator.h"
#include "app/regex/four_byte_guard.h"
#include "app/regex/search_advance.h"
#include "app/regex/search_progress.h"
#include "text/character_count.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <iterator>
#include <locale>
#include <vector>

namespace regex {

namespace {

// Regex traits fixed to the "C" locale, whatever the process locale is: GBK text has no
// single-byte letters above 0x7F, and a UTF-8 or GBK locale must not change what "\w" or
// case-insensitive matching means from one machine to the next. Being a type of our own, it
// also makes this file instantiate Boost's matcher itself, with the state-count limit set
// for this library (BOOST_REGEX_MAX_STATE_COUNT in CMakeLists.txt), instead of using the
// instance compiled into the Boost library.
struct ClassicByteTraits : boost::regex_traits<char> {
    ClassicByteTraits() { imbue(std::locale::classic()); }
};

using Expression = boost::basic_regex<char, ClassicByteTraits>;

// Boost's matcher reports a search it gives up on through raise_error, which its library
// throws as a plain std::runtime_error. Found by argument-dependent lookup for these traits,
// this one throws the regex_error with its code, so that a search that outgrew the fast path
// (below) can be told from one that ran out of stack or memory.
[[noreturn]] void raise_error(const boost::regex_traits_wrapper<ClassicByteTraits>& traits,
                              boost::regex_constants::error_type code)
{
    throw boost::regex_error(traits.error_string(code), code, 0);
}

// Searches run on plain pointers, at Boost's full speed, as long as each search (one call of
// Boost, every start position until a match) stays under kFastSearchStates states: Boost
// gives up on it there (see the specialisation below), and the search starts again from the
// same position on budgeted iterators, which watch the time as they step through the text.
// A search of ordinary work on a big text needs that only when one call covers megabytes
// without a match, and then pays a few percent; a runaway pattern gets there within tens of
// milliseconds.
constexpr std::ptrdiff_t kFastSearchStates = std::ptrdiff_t{1} << 22;

} // namespace
} // namespace regex

// Boost sets each matcher's state limit from the text's length and the pattern's size. On the
// fast path the limit is a fixed number of states instead, after which the search moves to
// the budgeted iterators; these keep Boost's own limit (a search that exceeds it is one Boost
// gives up on anyway).
template <>
void boost::BOOST_REGEX_DETAIL_NS::perl_matcher<
    const char*, std::allocator<boost::sub_match<const char*>>,
    ::regex::ClassicByteTraits>::estimate_max_state_count(std::random_access_iterator_tag*)
{
    max_state_count = ::regex::kFastSearchStates;
}

namespace regex {
namespace {

bool isFastPathLimit(const boost::regex_error& failure)
{
    return failure.code() == boost::regex_constants::error_complexity;
}

std::string_view upToNul(std::string_view text)
{
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

// Boost's error codes that mean the pattern is beyond its limits rather than malformed.
bool isSizeError(boost::regex_constants::error_type code)
{
    return code == boost::regex_constants::error_space || code == boost::regex_constants::error_size
        || code == boost::regex_constants::error_complexity || code == boost::regex_constants::error_stack;
}

// Characters (a two- or four-byte character counts once) in the first `bytes` bytes.
std::int64_t charactersBefore(std::string_view text, std::ptrdiff_t bytes)
{
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(bytes, 0, static_cast<std::ptrdiff_t>(text.size())));
    return static_cast<std::int64_t>(text::characterCount(text.substr(0, end)));
}

PatternError describe(const boost::regex_error& failure, std::string_view pattern)
{
    PatternError error;
    error.tooLarge = isSizeError(failure.code());
    error.message = boost::regex_traits<char>().error_string(failure.code());
    if (!error.tooLarge && failure.position() >= 0)
        error.offset = charactersBefore(pattern, failure.position());
    return error;
}

const char* address(const char* position)
{
    return position;
}

const char* address(BudgetedCharIterator position)
{
    return position.get();
}

// The searches of one search-all or replace: on the fast path while each stays under its
// state limit, then on budgeted iterators for the rest; between searches the budget is
// looked at as well.
class BoostSearch {
public:
    BoostSearch(const Expression& expression, std::chrono::nanoseconds budget)
        : expression_(expression)
        , deadline_(budget)
        , watch_(deadline_)
    { }

    // The leftmost match in [from, end), with `base` as the start of the text (what "^" and
    // look-behind may see, when the flags allow). Gives the match results to `take` (whose
    // iterators are plain pointers or budgeted iterators) and returns true; false when there
    // is none. Throws what Boost throws, and BudgetExhausted once the budget is spent.
    template <typename Take>
    bool next(const char* from, const char* end, const char* base, boost::regex_constants::match_flag_type flags,
              Take take)
    {
        if (deadline_.passedSoFar())
            throw BudgetExhausted();
        if (!budgeted_) {
            try {
                if (!boost::regex_search(from, end, fastResults_, expression_, flags, base))
                    return false;
                take(fastResults_);
                return true;
            } catch (const boost::regex_error& failure) {
                if (!isFastPathLimit(failure))
                    throw;
                budgeted_ = true;
            }
        }
        if (!boost::regex_search(BudgetedCharIterator(from), BudgetedCharIterator(end), budgetedResults_, expression_,
                                 flags, BudgetedCharIterator(base)))
            return false;
        take(budgetedResults_);
        return true;
    }

private:
    const Expression& expression_;
    SearchDeadline deadline_;
    BudgetedCharIterator::Watch watch_;
    bool budgeted_ = false;
    // Kept from search to search, so that a run of a million matches does not allocate
    // their groups a million times.
    boost::match_results<const char*> fastResults_;
    boost::match_results<BudgetedCharIterator> budgetedResults_;
};

} // namespace

struct StandardRegex::Compiled {
    Expression expression;
};

StandardRegex::StandardRegex() = default;
StandardRegex::~StandardRegex() = default;
StandardRegex::StandardRegex(const StandardRegex&) = default;
StandardRegex& StandardRegex::operator=(const StandardRegex&) = default;
StandardRegex::StandardRegex(StandardRegex&&) noexcept = default;
StandardRegex& StandardRegex::operator=(StandardRegex&&) noexcept = default;

bool StandardRegex::create(std::string_view pattern, const StandardRegexOptions& options)
{
    compiled_.reset();
    error_ = {};
    options_ = options;
    // Boost 1.74's parser reads the byte after a backslash that ends an open class ("[a\")
    // before checking for the end, and when that byte is a class letter it runs on past the
    // end. A copy puts a NUL there, which it reads as an ordinary character and fails.
    const std::string terminated(upToNul(pattern));
    pattern = terminated;
    boost::regex_constants::syntax_option_type flags = boost::regex_constants::perl;
    if (!options.caseSensitive)
        flags |= boost::regex_constants::icase;
    try {
        auto compiled = std::make_shared<Compiled>();
        compiled->expression.assign(pattern.data(), pattern.data() + pattern.size(), flags);
        compiled_ = std::move(compiled);
        return true;
    } catch (const boost::regex_error& failure) {
        error_ = describe(failure, pattern);
        return false;
    } catch (const std::exception&) {
        // Out of memory on a huge pattern.
        error_.tooLarge = true;
        return false;
    }
}

int StandardRegex::subexpressionCount() const
{
    return compiled_ ? static_cast<int>(compiled_->expression.mark_count()) : 0;
}

StandardMatchList StandardRegex::searchAll(std::string_view text, std::stop_token stop) const
{
    StandardMatchList matches(subexpressionCount());
    text = upToNul(text);
    if (!compiled_ || text.empty())
        return matches;

    boost::regex_constants::match_flag_type flags = boost::regex_constants::match_default;
    if (!options_.multiLine)
        flags |= boost::regex_constants::match_single_line;
    const char* const base = text.data();
    const char* const end = base + text.size();
    std::vector<MatchSpan> groups(static_cast<std::size_t>(matches.groupCount()) + 1);
    std::int64_t pos = 0;
    FourByteGuard guard(text);
    BoostSearch search(compiled_->expression, budget_.forText(static_cast<std::int64_t>(text.size())));
    if (progress_)
        progress_->start(static_cast<std::int64_t>(text.size()));
    try {
        for (;;) {
            if (stop.stop_requested()) {
                matches.setOutcome(SearchOutcome::Cancelled);
                break;
            }
            if (progress_)
                progress_->reach(pos);
            // Without match_prev_avail, and with base + pos as the base, Boost treats
            // base + pos as the start of a text.
            const bool found = search.next(base + pos, end, base + pos, flags, [&](const auto& results) {
                for (std::size_t k = 0; k < groups.size(); ++k) {
                    const auto& sub = results[static_cast<int>(k)];
                    groups[k] = sub.matched ? MatchSpan{address(sub.first) - base, address(sub.second) - base}
                                            : MatchSpan{};
                }
            });
            if (!found)
                break;
            if (guard.splits(groups[0].begin) || guard.splits(groups[0].end)) {
                pos = groups[0].begin + 1; // inside a four-byte character: not a match
                if (pos > static_cast<std::int64_t>(text.size()))
                    break;
                continue;
            }
            matches.append(groups);
            const auto next = nextSearchStart(pos, groups[0]);
            if (!next)
                break;
            pos = *next;
        }
    } catch (const std::exception&) {
        // The budget, Boost's complexity or stack limit, or no memory: keep what was found
        // so far.
        matches.setOutcome(SearchOutcome::EngineError);
    }
    if (progress_)
        progress_->reach(static_cast<std::int64_t>(text.size()));
    matches.shrinkToFit();
    return matches;
}

std::string StandardRegex::matchText(const StandardMatch& match, std::string_view text) const
{
    return std::string(spannedText(match.whole(), text));
}

std::string StandardRegex::submatchText(const StandardMatch& match, std::string_view text, int k) const
{
    if (k < 1)
        return {};
    return std::string(spannedText(match.group(k), text));
}

std::optional<std::string> StandardRegex::replace(std::string_view text, std::string_view replacement,
                                                  std::stop_token stop) const
{
    if (!compiled_ || stop.stop_requested())
        return std::nullopt;
    if (text.empty())
        return std::string(); // even a pattern that matches the empty text replaces nothing here
    const auto flags = boost::regex_constants::match_default | boost::regex_constants::match_single_line
        | boost::regex_constants::format_all;
    const std::string format(replacement);
    const char* const first = text.data();
    const char* const last = first + text.size();
    BoostSearch search(compiled_->expression, budget_.forText(static_cast<std::int64_t>(text.size())));
    FourByteGuard guard(text);
    if (progress_)
        progress_->start(static_cast<std::int64_t>(text.size()));
    // Boost's regex_replace written out, so that the loop can stop between matches and move
    // to the budgeted iterators: the searches of its regex_iterator (each from the end of the
    // previous match, with the whole text as the base, so the text before is visible, and no
    // empty match where it begins when the previous match was empty), the same prefix copies
    // and formatting, the same suffix.
    try {
        std::string result;
        result.reserve(text.size());
        auto out = std::back_inserter(result);
        const char* from = first;
        bool previousEmpty = false;
        for (;;) {
            if (stop.stop_requested())
                return std::nullopt;
            if (progress_)
                progress_->reach(from - first);
            auto searchFlags = flags;
            if (previousEmpty)
                searchFlags |= boost::regex_constants::match_not_initial_null;
            const bool found = search.next(from, last, first, searchFlags, [&](const auto& results) {
                const char* const matchBegin = address(results[0].first);
                const char* const matchEnd = address(results[0].second);
                if (guard.splits(matchBegin - first) || guard.splits(matchEnd - first)) {
                    // Inside a four-byte character: not a match; the text up to the next
                    // byte stays as it is.
                    result.append(from, matchBegin + 1);
                    previousEmpty = false;
                    from = matchBegin + 1;
                    return;
                }
                result.append(address(results.prefix().first), address(results.prefix().second));
                out = results.format(out, format, flags, compiled_->expression);
                previousEmpty = results.length() == 0;
                from = matchEnd;
            });
            if (!found)
                break;
        }
        result.append(from, last);
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace regex
