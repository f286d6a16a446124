// The reference loops. Boost and PCRE2 are called as their manuals show, one whole call per
// search, with limits high enough that only a runaway input reaches them.
#include "tests/regex/reference/reference_search.h"

#include "app/regex/pattern_rewrite.h"
#include "text/gbk_text.h"

#include <boost/regex.hpp>

// Must come before pcre2.h: width 16 selects the UTF-16 functions and types under the generic
// pcre2_ names.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <locale>
#include <memory>

namespace regex::reference {

namespace {

// Imbuing the classic locale keeps character classes and case folding independent of the process's
// global locale.
struct ClassicTraits : boost::regex_traits<char> {
    ClassicTraits() { imbue(std::locale::classic()); }
};
using Expression = boost::basic_regex<char, ClassicTraits>;

std::optional<Expression> compileStandard(std::string_view pattern, bool caseSensitive)
{
    // find gives npos when there is no NUL, and the min then keeps the whole pattern. For "a\0b"
    // it gives 1, so "a" is compiled.
    const std::string terminated(pattern.substr(0, std::min(pattern.find('\0'), pattern.size())));
    boost::regex_constants::syntax_option_type flags = boost::regex_constants::perl;
    if (!caseSensitive)
        flags |= boost::regex_constants::icase;
    try {
        return Expression(terminated, flags);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A deleter that calls the PCRE2 free function, so each unique_ptr below releases its object.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Code = std::unique_ptr<pcre2_code, Freer<pcre2_code, pcre2_code_free>>;
using MatchData = std::unique_ptr<pcre2_match_data, Freer<pcre2_match_data, pcre2_match_data_free>>;
using MatchContext = std::unique_ptr<pcre2_match_context, Freer<pcre2_match_context, pcre2_match_context_free>>;
using CompileContext = std::unique_ptr<pcre2_compile_context, Freer<pcre2_compile_context, pcre2_compile_context_free>>;

// UTF mode is always on; without MultiLine, DOLLAR_ENDONLY keeps $ from holding before a final
// line break. RightToLeft and SearchAnchor have no option here and are handled by the search loop.
// Any compile error gives a null Code, and the error and offset go unread.
Code compileNew(const std::u16string& pattern, NewRegexFlags flags)
{
    std::uint32_t options = PCRE2_UTF;
    if (flags.contains(NewRegexFlag::DotAll))
        options |= PCRE2_DOTALL;
    options |= flags.contains(NewRegexFlag::MultiLine) ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    if (flags.contains(NewRegexFlag::IgnoreCase))
        options |= PCRE2_CASELESS;
    if (flags.contains(NewRegexFlag::FreeSpacing))
        options |= PCRE2_EXTENDED;
    CompileContext context(pcre2_compile_context_create(nullptr));
    // ANYCRLF makes CR, LF and CR LF each a line break for ^, $ and dot.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    int error = 0;
    PCRE2_SIZE offset = 0;
    return Code(pcre2_compile(reinterpret_cast<PCRE2_SPTR16>(pattern.data()), pattern.size(), options, &error, &offset,
                              context.get()));
}

// The bytes of the character at `i`: four for a four-byte character, two for a lead byte with
// a trail byte, else one.
std::size_t characterBytes(std::string_view text, std::size_t i)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + i;
    if (i + 4 <= text.size() && text::isFourByteCharacter(bytes))
        return 4;
    // A trail byte lies in 0x40..0xFE and is not 0x7F. A lead byte at the end, or one before a
    // byte outside that range, counts as one byte.
    if (i + 2 <= text.size() && text::isGbkLeadByte(bytes[0]) && bytes[1] >= 0x40 && bytes[1] != 0x7F
        && bytes[1] != 0xFF)
        return 2;
    return 1;
}

// For every byte offset of the text (and its end), whether it lies inside a four-byte
// character, stepping through the text once from its start.
std::vector<bool> insideFourByteCharacters(std::string_view text)
{
    // One slot more than the text, so a match ending at the end can be looked up. Only the three
    // inner bytes are marked, so a match may still begin or end at a character's edge.
    std::vector<bool> inside(text.size() + 1, false);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterBytes(text, i);
        if (length == 4)
            inside[i + 1] = inside[i + 2] = inside[i + 3] = true;
        i += length;
    }
    return inside;
}

bool splitsFourByteCharacter(const std::vector<bool>& inside, const MatchSpan& match)
{
    return inside[static_cast<std::size_t>(match.begin)] || inside[static_cast<std::size_t>(match.end)];
}

} // namespace

Result standardSearchAll(std::string_view pattern, bool caseSensitive, bool multiLine, std::string_view text)
{
    Result result;
    const auto expression = compileStandard(pattern, caseSensitive);
    if (!expression)
        return result;
    result.compiled = true;
    // The text is cut at its first NUL; an empty text then gives compiled with no matches.
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    if (text.empty())
        return result;
    auto flags = boost::regex_constants::match_default;
    // match_single_line keeps ^ and $ to the ends of the text.
    if (!multiLine)
        flags |= boost::regex_constants::match_single_line;
    const char* const base = text.data();
    const char* const end = base + text.size();
    const char* pos = base;
    const std::vector<bool> inside = insideFourByteCharacters(text);
    try {
        for (;;) {
            boost::match_results<const char*> found;
            if (!boost::regex_search(pos, end, found, *expression, flags))
                break;
            Groups groups;
            for (std::size_t k = 0; k < found.size(); ++k)
                groups.push_back(
                    found[static_cast<int>(k)].matched
                        ? MatchSpan{found[static_cast<int>(k)].first - base, found[static_cast<int>(k)].second - base}
                        : MatchSpan{});
            // A match starting or ending inside a four-byte character is dropped, and the search
            // goes on one byte after where it began.
            if (splitsFourByteCharacter(inside, groups[0])) {
                pos = found[0].first + 1; // not a match; search on from the next byte
                continue;
            }
            result.matches.push_back(groups);
            // An empty match at the search position ends the loop: "\\d*" on "x12" gives one empty
            // row at 0.
            if (found[0].second == pos)
                break;
            pos = found[0].second;
        }
    } catch (const std::exception&) {
        result.completed = false;
    }
    return result;
}

std::optional<std::string> standardReplace(std::string_view pattern, std::string_view text,
                                           std::string_view replacement)
{
    // The replacement is always case-sensitive and single-line; format_all enables Boost's full
    // format syntax in the replacement.
    const auto expression = compileStandard(pattern, true);
    if (!expression)
        return std::nullopt;
    if (text.empty())
        return std::string(); // the whole of an empty text is an empty result
    const auto flags = boost::regex_constants::match_default | boost::regex_constants::match_single_line
        | boost::regex_constants::format_all;
    try {
        const std::vector<bool> inside = insideFourByteCharacters(text);
        // With no four-byte character, Boost's own regex_replace gives the result in one call.
        if (std::find(inside.begin(), inside.end(), true) == inside.end())
            return boost::regex_replace(std::string(text), *expression, std::string(replacement), flags);
        const std::string format(replacement);
        std::string result;
        const char* const first = text.data();
        const char* const last = first + text.size();
        const char* from = first;
        bool previousEmpty = false;
        boost::match_results<const char*> found;
        for (;;) {
            // After an empty match, match_not_initial_null stops the next search from returning
            // the same empty match again. Passing first as the base lets ^ and look-behind see the
            // text before from.
            const auto searchFlags = previousEmpty ? flags | boost::regex_constants::match_not_initial_null : flags;
            if (!boost::regex_search(from, last, found, *expression, searchFlags, first))
                break;
            const MatchSpan whole{found[0].first - first, found[0].second - first};
            if (splitsFourByteCharacter(inside, whole)) {
                // The skipped bytes up to one past the match start are copied unchanged.
                result.append(from, found[0].first + 1); // not a match: the bytes stay
                from = found[0].first + 1;
                previousEmpty = false;
                continue;
            }
            result.append(from, found[0].first);
            result += found.format(format, flags);
            previousEmpty = found[0].first == found[0].second;
            from = found[0].second;
        }
        result.append(from, last);
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Result newSearchAll(std::u16string_view pattern, NewRegexFlags flags, std::u16string_view text,
                    std::uint32_t matchLimit)
{
    Result result;
    PatternRewriteOptions rewrite{.freeSpacing = flags.contains(NewRegexFlag::FreeSpacing),
                                  .lineAnchorsSkipCrLf = flags.contains(NewRegexFlag::MultiLine)};
    // The first compile keeps \G. When \G appears and bit 4 is off, a second compile has each \G
    // turned into (?!). It is used for every search after the first, so "\\Ga" on "aab" gives only
    // "0:a".
    const RewrittenPattern first = rewritePattern(pattern, rewrite);
    const Code code = compileNew(first.pattern, flags);
    if (!code)
        return result;
    result.compiled = true;
    Code later;
    if (first.hasSearchAnchor && !flags.contains(NewRegexFlag::SearchAnchor)) {
        rewrite.searchAnchorNeverHolds = true;
        later = compileNew(rewritePattern(pattern, rewrite).pattern, flags);
    }
    // Match data is sized from the first code; the second differs only by (?!) in place of \G,
    // which adds no group.
    const MatchData data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    const MatchContext context(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(context.get(), matchLimit);
    // PCRE2 counts the heap limit in kibibytes, so this allows 1 GiB.
    pcre2_set_heap_limit(context.get(), 1024 * 1024);
    const auto subject = reinterpret_cast<PCRE2_SPTR16>(text.data());
    std::size_t pos = 0;
    for (bool firstSearch = true;; firstSearch = false) {
        // If the second compile failed, later is null and the first code is used throughout.
        const pcre2_code* compiled = (!firstSearch && later) ? later.get() : code.get();
        // The text is checked as UTF-16 once; later calls over the same text skip that, as
        // PCRE2's manual advises (the check reads the whole rest of the text).
        const std::uint32_t options = firstSearch ? 0 : PCRE2_NO_UTF_CHECK;
        const int rc = pcre2_match(compiled, subject, text.size(), pos, options, data.get(), context.get());
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        // Every other result up to 0 (an error or a hit limit) marks the search incomplete.
        if (rc <= 0) {
            result.completed = false;
            break;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        std::uint32_t captures = 0;
        pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
        Groups groups;
        for (std::uint32_t k = 0; k <= captures; ++k) {
            const PCRE2_SIZE begin = ovector[2 * k];
            const PCRE2_SIZE end = ovector[2 * k + 1];
            // A group at or past rc, or left unset, becomes an empty span. A start past the end,
            // which PCRE2 allows with \K in an assertion, is clamped to the end.
            groups.push_back(
                static_cast<int>(k) < rc && begin != PCRE2_UNSET
                    ? MatchSpan{static_cast<std::int64_t>(std::min(begin, end)), static_cast<std::int64_t>(end)}
                    : MatchSpan{});
        }
        result.matches.push_back(groups);
        // An empty match, or one ending at or before pos, ends the loop, so an empty match is the
        // last row.
        if (static_cast<std::size_t>(groups[0].end) <= pos)
            break;
        pos = static_cast<std::size_t>(groups[0].end);
    }
    // Right-to-left only reverses the forward list: "\\d+" on "1 22 333" gives 5, 2, 0.
    if (flags.contains(NewRegexFlag::RightToLeft))
        std::reverse(result.matches.begin(), result.matches.end());
    return result;
}

} // namespace regex::reference
