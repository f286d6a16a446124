// The new engine's pattern syntax on top of PCRE2's: a rewrite of the UTF-16 pattern before
// it is compiled. It adds "\uXXXX" escapes, keeps "^" and "$" from holding inside a CR LF
// pair, and can turn "\G" into an assertion that never holds.
#pragma once

#include <string>
#include <string_view>

namespace regex {

struct PatternRewriteOptions {
    // Free-spacing is on from the start: "#" opens a comment up to the line's end.
    bool freeSpacing = false;
    // Multi-line: "^" and "$" become "(?:^(?!(?<=\r)\n))" and "(?:$(?!(?<=\r)\n))". PCRE2
    // counts a lone CR as a line break even when an LF follows, so without the guard "$"
    // holds before the LF of a pair and "^" after its CR (and its JIT and interpreter
    // disagree about the latter).
    bool lineAnchorsSkipCrLf = false;
    // "\G" becomes "(?!)": used for searches after the first when the search-anchor flag
    // is off.
    bool searchAnchorNeverHolds = false;
};

struct RewrittenPattern {
    std::u16string pattern;
    bool hasSearchAnchor = false; // the pattern uses "\G" as an assertion
    // A group carries a possessive quantifier, as in "(a)*+". PCRE2 10.42's JIT then can
    // report a capture left over from an earlier failed attempt ("(a)*+b" on "axb" gives
    // group 1 = "a" for the match "b"), so such patterns run on the interpreter.
    bool hasPossessiveGroup = false;
};

// Always: "\uXXXX" (exactly four hex digits) and "\u{X...}" become "\x{...}", in and out
// of classes. The scanner understands escapes (also "\cX" and braced arguments such as
// "\p{^Lu}"), \Q...\E, classes with POSIX names, "(?#...)" comments, "(?^" option resets,
// callout strings, verbs with names such as "(*MARK:...)", and "#" comments when free-
// spacing is on from the start. Free-spacing switched on inside the pattern ("(?x)") is not
// tracked: a "[" in such a comment can make the scanner miss a later "^", "$" or "\G",
// which then keeps PCRE2's own meaning. Text it cannot read is copied unchanged, and PCRE2
// judges it.
RewrittenPattern rewritePattern(std::u16string_view pattern, const PatternRewriteOptions& options);

} // namespace regex
