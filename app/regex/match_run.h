// The match run behind "正则匹配": checks the input, runs the engine the options choose over
// the whole test text and lists every match in the result table, one column per
// sub-expression, with a summary in the status line.
#pragma once

#include "app/regex/match_run_view.h"
#include "app/regex/pattern_error.h"

namespace regex {

// The whole run, on the calling (worker) thread.
void RunMatch(MatchRunView& view);

// The two engine branches of RunMatch.
void MatchWithStandardEngine(MatchRunView& view, const TestText& text, const std::string& pattern,
                             const RegexOptions& options);
void MatchWithNewEngine(MatchRunView& view, const TestText& text, const std::string& pattern,
                        const RegexOptions& options);

} // namespace regex
