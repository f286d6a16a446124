// Boost.Regex behind the standard engine's interface. Boost types stay in this file.
#include "app/regex/standard_regex.h"

#include "app/regex/budgeted_char_iterator.h"
#include "app/regex/search_advance.h"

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
// Boost walks the text through budgeted iterators, so that a search ends with its budget.
using TextIterator = BudgetedCharIterator;
using Results = boost::match_results<TextIterator>;

std::string_view upToNul(std::string_view text)
{
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

std::string spanText(const MatchSpan& span, std::string_view text)
{
    if (!span.matched())
        return {};
    const auto size = static_cast<std::int64_t>(text.size());
    const std::int64_t begin = std::clamp<std::int64_t>(span.begin, 0, size);
    const std::int64_t end = std::clamp<std::int64_t>(span.end, begin, size);
    return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

// Boost's error codes that mean the pattern is beyond its limits rather than malformed.
bool isSizeError(boost::regex_constants::error_type code)
{
    return code == boost::regex_constants::error_space || code == boost::regex_constants::error_size
        || code == boost::regex_constants::error_complexity || code == boost::regex_constants::error_stack;
}

// Characters (a GBK double-byte character counts once) in the first `bytes` bytes.
std::int64_t characterCount(std::string_view text, std::ptrdiff_t bytes)
{
    std::int64_t characters = 0;
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(bytes, 0, static_cast<std::ptrdiff_t>(text.size())));
    for (std::size_t i = 0; i < end; ++i, ++characters)
        if (static_cast<unsigned char>(text[i]) >= 0x81 && static_cast<unsigned char>(text[i]) <= 0xFE && i + 1 < end)
            ++i;
    return characters;
}

PatternError describe(const boost::regex_error& failure, std::string_view pattern)
{
    PatternError error;
    error.tooLarge = isSizeError(failure.code());
    error.message = boost::regex_traits<char>().error_string(failure.code());
    if (!error.tooLarge && failure.position() >= 0)
        error.offset = characterCount(pattern, failure.position());
    return error;
}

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

bool StandardRegex::create(std::string_view pattern, bool caseSensitive)
{
    compiled_.reset();
    error_ = {};
    // Boost 1.74's parser reads the byte after a backslash that ends an open class ("[a\")
    // before checking for the end, and when that byte is a class letter it runs on past the
    // end. A copy puts a NUL there, which it reads as an ordinary character and fails.
    const std::string terminated(upToNul(pattern));
    pattern = terminated;
    boost::regex_constants::syntax_option_type flags = boost::regex_constants::perl;
    if (!caseSensitive)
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
    if (!multiLine_)
        flags |= boost::regex_constants::match_single_line;
    const char* const base = text.data();
    const char* const end = base + text.size();
    std::vector<MatchSpan> groups(static_cast<std::size_t>(matches.groupCount()) + 1);
    Results results;
    std::int64_t pos = 0;
    const SearchDeadline deadline(budget_);
    const BudgetedCharIterator::Watch watch(deadline);
    try {
        for (;;) {
            if (stop.stop_requested()) {
                matches.setOutcome(SearchOutcome::Cancelled);
                break;
            }
            // Without match_prev_avail Boost treats base + pos as the start of a text.
            if (!boost::regex_search(TextIterator(base + pos), TextIterator(end), results, compiled_->expression,
                                     flags))
                break;
            for (std::size_t k = 0; k < groups.size(); ++k) {
                const auto& sub = results[static_cast<int>(k)];
                groups[k] = sub.matched ? MatchSpan{sub.first.get() - base, sub.second.get() - base} : MatchSpan{};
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
    matches.shrinkToFit();
    return matches;
}

std::string StandardRegex::matchText(const StandardMatch& match, std::string_view text) const
{
    return spanText(match.whole(), text);
}

std::string StandardRegex::submatchText(const StandardMatch& match, std::string_view text, int k) const
{
    if (k < 1)
        return {};
    return spanText(match.group(k), text);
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
    // Boost's regex_replace written out, so that the loop can stop between matches: the same
    // iterator, the same prefix copies and formatting, the same suffix.
    using Iterator = boost::regex_iterator<TextIterator, char, ClassicByteTraits>;
    const SearchDeadline deadline(budget_);
    const BudgetedCharIterator::Watch watch(deadline);
    try {
        std::string result;
        result.reserve(text.size());
        auto out = std::back_inserter(result);
        const char* const first = text.data();
        const char* const last = first + text.size();
        const char* copiedUpTo = first;
        for (Iterator match(TextIterator(first), TextIterator(last), compiled_->expression, flags), end; match != end;
             ++match) {
            if (stop.stop_requested())
                return std::nullopt;
            result.append(match->prefix().first.get(), match->prefix().second.get());
            out = match->format(out, format, flags, compiled_->expression);
            copiedUpTo = (*match)[0].second.get();
        }
        result.append(copiedUpTo, last);
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace regex
