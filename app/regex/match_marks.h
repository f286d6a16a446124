// The matches of a pattern in a test text as ranges of the test-text view, for marking them
// in the text. Found exactly as a match run finds them: the same engine set-up, the same
// search-all loop and the same budget; only the positions are turned into the view's.
#pragma once

#include "app/regex/match_list.h"
#include "app/regex/match_span.h"
#include "app/regex/regex_options.h"
#include "app/regex/test_text.h"

#include <stop_token>
#include <string>
#include <vector>

namespace regex {

struct MatchMarks {
    // The whole match of each match, in view positions, in text order.
    std::vector<MatchSpan> spans;
    // Completed, EngineError (the matches up to where the engine gave up) or Cancelled.
    SearchOutcome outcome = SearchOutcome::Completed;
    // The engine refused the pattern (no spans then).
    bool patternRefused = false;
};

// The form of test text the options' engine searches.
TestTextForm markTextForm(const RegexOptions& options);

// An empty pattern has no marks. `text` must offer the form markTextForm names (a GBK text
// serves both). Once `stop` is requested the search ends at its next match, Cancelled.
MatchMarks findMatchMarks(const std::string& pattern, const TestText& text, const RegexOptions& options,
                          std::stop_token stop = {});

} // namespace regex
