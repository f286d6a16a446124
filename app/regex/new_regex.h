// The new engine: our adapter over PCRE2's 16-bit library, on UTF-16 text converted from
// GBK, honouring the flag word of NewRegexFlag (new_regex_flags.h). Search-all sees the whole
// text at every search, so "^" and look-behind judge what lies before the search position.
#pragma once

#include "app/regex/match_list.h"
#include "app/regex/new_match.h"
#include "app/regex/new_regex_flags.h"
#include "app/regex/new_regex_limits.h"
#include "app/regex/pattern_error.h"

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace regex {

class SearchProgress;
using NewMatchList = MatchList<NewMatch>;

// Flag word as built (see new_regex_flags.h for the names):
//  1  "." matches every character, CR and LF included.
//  2  "^" and "$" also match after and before each line break: CR, LF or CR LF, never
//     between the CR and LF of a pair (see pattern_rewrite.h). Without it "^" matches only
//     at the start of the text and "$" only at its very end (not before a final line
//     break). "." never matches CR or LF unless flag 1 is set.
//  4  "\G" holds where each search of the search-all loop began: at `start` for the first,
//     then at the end of the previous match. Without flag 4, "\G" holds only where the
//     whole search-all began (`start`), so a "\G" branch can match at most once per call.
//  8  case-insensitive, with Unicode case folding (also full-width and Greek letters).
// 16  right to left, emulated (PCRE2 only matches forward): the search-all runs forward as
//     usual from `start` and the list is then reversed, so matches come from the end of the
//     text toward `start`. A true backward matcher differs: it chooses each match by its rightmost
//     end and grows quantifiers leftward, so overlapping candidates split differently
//     ("aa" in "aaa" gives [0,2) here, [1,3) there), its empty-match stop applies at the
//     right end ("a*" on "baa" gives only the empty match at 0 here), and "\G" with flag 4
//     refers to the forward search positions.
// 32  free-spacing: unescaped white space outside classes and "#" comments are ignored.
// The syntax is PCRE2's (Perl's), plus "\uXXXX" (exactly four hex digits) and "\u{X...}"
// for a character by its code, in and out of classes, like "\x{X...}"; "\\u" stays a
// backslash and a "u", and a "\u" without hex digits is refused as PCRE2 refuses it.
// "\w", "\d" and "\b" are ASCII; Chinese text is best matched by ranges such as
// [\u4e00-\u9fa5].
class NewRegex {
public:
    NewRegex();
    ~NewRegex();
    NewRegex(NewRegex&&) noexcept;
    NewRegex& operator=(NewRegex&&) noexcept;
    NewRegex(const NewRegex&) = delete;
    NewRegex& operator=(const NewRegex&) = delete;

    // Converts `pattern` (up to its first NUL) from GBK to UTF-16 and compiles it. False for
    // an empty pattern and for one PCRE2 cannot compile; the object then holds no matcher.
    bool create(std::string_view pattern, NewRegexFlags flags, const NewRegexLimits& limits = {});
    bool isCompiled() const;
    // Why the last create failed (empty after a success).
    const PatternError& error() const;
    NewRegexFlags flags() const;
    // True when searches run on PCRE2's JIT (false when it is unavailable or switched off).
    bool usesJit() const;

    // Every match in text order (reversed with flag 16). `text` (up to its first NUL) is
    // converted to UTF-16 and kept for matchText/groupText; an empty `text` keeps the copy
    // of the previous call. The loop begins at `start` (UTF-16 units; outside the text
    // gives an empty list), moves to the end of each match and stops after an empty match
    // where its search began. A search that hits a limit ends the loop with the matches so
    // far and outcome EngineError; once `stop` is requested the loop ends at its next
    // match with outcome Cancelled.
    NewMatchList searchAll(std::string_view text, std::int64_t start = 0, std::stop_token stop = {});
    // The same over a text already converted to UTF-16 (as gbkToUtf16 gives it), which is
    // searched and kept in place without a copy; null keeps the text of the previous call.
    NewMatchList searchAll(std::shared_ptr<const std::u16string> text, std::int64_t start = 0,
                           std::stop_token stop = {});

    // Where searches report how far they have come (null: nowhere). It must outlive them.
    void setProgress(SearchProgress* progress);

    // The UTF-16 copy of the text last searched.
    const std::u16string& text() const;

    int groupCount(const NewMatch& match) const { return match.maxGroup(); }
    // The text of group 0 / group k (1..maxGroup) from the kept UTF-16 copy, clipped to it,
    // converted back to GBK; empty when the group did not take part or is empty.
    std::string matchText(const NewMatch& match) const;
    std::string groupText(const NewMatch& match, int k) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace regex
