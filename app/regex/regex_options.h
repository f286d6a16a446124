// The options a match run reads from the four check boxes, and the new engine's flag word
// that follows from them (also written into generated snippets).
#pragma once

#include "app/regex/new_regex_flags.h"

namespace regex {

// Defaults are the check boxes' states when the program starts.
struct RegexOptions {
    bool caseSensitive = false; // letters match only in the same case
    bool multiLine = true;      // "^" and "$" match at line breaks (standard engine)
    bool batch = true;          // the snippet generator's batch form; no effect on matching
    bool newEngine = true;      // run the new engine instead of the standard one
};

// The flag word of a match run: dot-all and multi-line always; the "\G" flag (not the
// ignore-case flag) when the run is not case-sensitive. Multi-line is already in the base
// value, so the check box makes no difference here. Always 3 or 7.
NewRegexFlags newEngineFlags(const RegexOptions& options);

} // namespace regex
