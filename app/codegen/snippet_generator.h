// Turning a pattern and the options into one of the four routines. Nothing is compiled or
// checked: the pattern goes in as text, quoted for the routine's string literal.
#pragma once

#include "app/codegen/snippet_templates.h"
#include "app/regex/regex_options.h"

#include <string>
#include <string_view>

namespace codegen {

// DeelxRegEx when the new-library box is checked, batch when the batch box is.
SnippetKind snippetKind(const regex::RegexOptions& options);

// The pattern as it stands between the routine's full-width quotes: each ASCII double
// quote becomes "\"+#引号+\"", every other byte passes unchanged.
std::string QuotePatternForSnippet(std::string_view pattern);

struct Snippet {
    std::string code;   // GBK, CR LF after every line
    std::string status; // GBK
};

// The routine for `pattern` (GBK) and `options`. "$$" becomes "真"/"假" (case-sensitive) in
// the RegEx routines and the mode number in the DeelxRegEx ones; "||" becomes "真"/"假"
// (multi-line). The routine's own placeholders are filled before the pattern goes in, so a
// pattern holding "$$", "@@" or "||" (an empty alternative) arrives unchanged.
Snippet buildSnippet(std::string_view pattern, const regex::RegexOptions& options);

} // namespace codegen
