// The standard engine: Boost.Regex with Perl syntax over the bytes of GBK text. Search-all
// sees the rest of the text after each match as a text of its own; replace rewrites the
// whole text with Boost's extended format syntax.
#pragma once

#include "app/regex/match_list.h"
#include "app/regex/pattern_error.h"
#include "app/regex/search_budget.h"
#include "app/regex/standard_match.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace regex {

class SearchProgress;
using StandardMatchList = MatchList<StandardMatch>;

// How create compiles a pattern and how searchAll then searches with it. The defaults are
// the engine's own: case-sensitive, single-line.
struct StandardRegexOptions {
    // Off: ASCII letters match in either case.
    bool caseSensitive = true;
    // Off: "^" and "$" match only at the start and end of each searched range. Only
    // searchAll reads it.
    bool multiLine = false;
};

// A compiled pattern and its options are shared, never changed, by copies of the object.
// No call throws.
class StandardRegex {
public:
    StandardRegex();
    ~StandardRegex();
    StandardRegex(const StandardRegex&);
    StandardRegex& operator=(const StandardRegex&);
    StandardRegex(StandardRegex&&) noexcept;
    StandardRegex& operator=(StandardRegex&&) noexcept;

    // Compiles `pattern` (up to its first NUL byte) with Perl syntax and keeps `options` for
    // the searches. False when Boost rejects it; the object then holds no expression.
    // Character classes and case folding are those of the "C" locale: only ASCII letters
    // fold, and bytes from 0x80 up (halves of two-byte characters) are neither letters nor
    // digits.
    bool create(std::string_view pattern, const StandardRegexOptions& options = {});
    bool isCompiled() const { return compiled_ != nullptr; }
    // Why the last create failed (empty after a success).
    const PatternError& error() const { return error_; }

    // The options of the last create (the defaults before the first).
    const StandardRegexOptions& options() const { return options_; }

    // How long one searchAll or replace may run, by the size of its text (kSearchBudget
    // unless a test shortens it). Past it the search ends as if Boost had given up.
    SearchBudget searchBudget() const { return budget_; }
    void setSearchBudget(SearchBudget budget) { budget_ = budget; }

    // Where searches and replaces report how far they have come (null: nowhere). It must
    // outlive them.
    void setProgress(SearchProgress* progress) { progress_ = progress; }

    // The number of capture groups; 0 when nothing is compiled.
    int subexpressionCount() const;

    // Every match in text order (text up to its first NUL). Each search covers [pos, end)
    // as a complete text: "^", "\A", "\b" and look-behind see nothing before pos. The loop
    // moves to the end of each match and stops after an empty match at pos. When Boost
    // gives up on a search or the budget runs out, the matches found so far come back with
    // outcome EngineError; once `stop` is requested the loop ends at its next match with
    // outcome Cancelled. A match that starts or ends inside a four-byte character (whose
    // second and fourth bytes are ASCII digits) is none: the search goes on from the byte
    // after its start. Texts without four-byte characters are searched as plain bytes.
    StandardMatchList searchAll(std::string_view text, std::stop_token stop = {}) const;

    // The bytes of `text` covered by group 0 / group k of `match`; empty when the group did
    // not take part. The range is clipped to `text`, so a stale match cannot read outside.
    std::string matchText(const StandardMatch& match, std::string_view text) const;
    std::string submatchText(const StandardMatch& match, std::string_view text, int k) const;

    // The whole of `text` with every match replaced by `replacement`, read as a Boost
    // format string with format_all ($&, $1, ${n}, $`, $', $$, escapes, \u \l \U \L \E,
    // ?n...:... conditionals). Always single-line matching, whatever the options say.
    // Nothing when no expression is compiled or Boost gives up; then there is no result to
    // show, which callers must not confuse with an empty one.
    // Once `stop` is requested the replace ends at its next match with nothing, so a run
    // that is no longer wanted does not go on through a large text. Matches that split a
    // four-byte character are skipped as in searchAll, so such a character stays whole.
    std::optional<std::string> replace(std::string_view text, std::string_view replacement,
                                       std::stop_token stop = {}) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled_;
    PatternError error_;
    StandardRegexOptions options_;
    SearchBudget budget_ = kSearchBudget;
    SearchProgress* progress_ = nullptr;
};

} // namespace regex
