// Live marks: a match run's search, turned into view positions.
#include "app/regex/match_marks.h"

#include "app/regex/run_engines.h"
#include "app/regex/view_positions.h"

#include <string_view>

namespace regex {

namespace {

// Copies the outcome and, unless the search was cancelled, turns each match's whole span into view
// positions in list order; an EngineError list keeps the spans found before the engine gave up.
template <typename List>
void takeSpans(const List& results, ViewPositions positions, MatchMarks& marks)
{
    marks.outcome = results.outcome();
    if (marks.outcome == SearchOutcome::Cancelled)
        return;
    // One span per match, so the vector is sized once.
    marks.spans.reserve(results.size());
    for (const auto match : results)
        marks.spans.push_back(positions.spanOf(match.whole()));
}

} // namespace

TestTextForm markTextForm(const RegexOptions& options)
{
    return options.newEngine ? TestTextForm::Utf16 : TestTextForm::Gbk;
}

MatchMarks findMatchMarks(const std::string& pattern, const TestText& text, const RegexOptions& options,
                          std::stop_token stop)
{
    MatchMarks marks;
    if (pattern.empty())
        return marks;
    if (options.newEngine) {
        NewRegex engine;
        if (!prepareNewEngine(engine, pattern, options)) {
            marks.patternRefused = true;
            return marks;
        }
        // A stop already requested ends before the UTF-16 copy is made.
        if (stop.stop_requested()) {
            marks.outcome = SearchOutcome::Cancelled;
            return marks;
        }
        // Held in a local so the string stays alive while ViewPositions reads the view over it.
        const std::shared_ptr<const std::u16string> utf16 = text.utf16();
        takeSpans(engine.searchAll(utf16, 0, stop), ViewPositions(std::u16string_view(*utf16)), marks);
        return marks;
    }
    StandardRegex engine;
    if (!prepareStandardEngine(engine, pattern, options)) {
        marks.patternRefused = true;
        return marks;
    }
    const std::string& gbk = text.gbk();
    // The engine reads the text up to its first NUL, as the run does.
    const std::string_view searched = std::string_view(gbk).substr(0, gbk.find('\0'));
    // The same NUL-cut view serves both the search and ViewPositions, so byte offsets and view
    // positions count from one text.
    takeSpans(engine.searchAll(searched, stop), ViewPositions(searched), marks);
    return marks;
}

} // namespace regex
