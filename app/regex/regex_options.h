// The options a match run reads from the four check boxes, and the new engine's flag word
// that follows from them (also written into generated snippets).
#pragma once

namespace regex {

// Defaults are the check boxes' states when the program starts.
struct RegexOptions {
    bool caseSensitive = false; // letters match only in the same case
    bool multiLine = true;      // "^" and "$" match at line breaks (standard engine)
    bool batch = true;          // the snippet generator's batch form; no effect on matching
    bool newEngine = true;      // run the new engine instead of the standard one
};

// The new engine's flag word: bit masks that may be combined.
enum NewRegexFlag : int {
    kDotAll = 1,        // "." also matches CR and LF
    kMultiLine = 2,     // "^" and "$" also match at the start and end of every line
    kSearchAnchor = 4,  // "\G" matches where each search of the loop began
    kIgnoreCase = 8,    // letters match regardless of case
    kRightToLeft = 16,  // matches are reported from the end of the text toward its start
    kFreeSpacing = 32,  // unescaped white space and "#" comments in the pattern are ignored
};

// The flag word of a match run: dot-all and multi-line always; the "\G" flag (not the
// ignore-case flag) when the run is not case-sensitive. Multi-line is already in the base
// value, so the check box makes no difference here. Always 3 or 7.
int newEngineFlags(const RegexOptions& options);

} // namespace regex
