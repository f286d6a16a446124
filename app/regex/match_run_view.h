// What a match run reads and writes: the pattern and test text, the options, the result
// table and the status line. The shell implements it over the main window's controls;
// tests implement it over plain values. Every write reports whether the run may go on:
// false means the run has been superseded or cancelled, and it ends at once.
#pragma once

#include "app/regex/match_span.h"
#include "app/regex/regex_options.h"
#include "app/regex/search_progress.h"
#include "app/regex/test_text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace regex {

// One row of the result table: the cells of the fixed columns, then each sub-expression
// (result_columns.h).
struct ResultRow {
    std::vector<std::string> cells; // GBK
    int image = 0;
    // Where the whole match lies in the test-text view (character positions; {-1, -1} for
    // a message row), and the revision of the test text the run searched.
    MatchSpan where;
    std::uint64_t textRevision = 0;
};

class MatchRunView {
public:
    virtual ~MatchRunView() = default;

    // Inputs, GBK, read once at the start of a run. Whether the test text is empty is asked
    // apart from the text itself, so an empty text costs no conversion. The test text comes
    // in the form asked for (a view may also give a GBK text when UTF-16 is asked for).
    virtual std::string pattern() = 0;
    virtual bool testTextIsEmpty() = 0;
    virtual std::shared_ptr<const TestText> testText(TestTextForm form) = 0;
    virtual RegexOptions options() = 0;

    // An input error, shown to the user before the run touches anything.
    virtual void showInputMessage(const std::string& text) = 0;

    // Brings the result table to the front.
    virtual bool showResults() = 0;
    // Deletes every row and every column after the fixed ones.
    virtual bool clearTable() = 0;
    virtual bool addColumn(const std::string& title, int width) = 0;
    // Appends a row of cells; the first cell is shown with item image `row.image`.
    virtual bool addRow(const ResultRow& row) = 0;
    // Appends several rows at once; a view that can insert them in one step says so here.
    virtual bool addRows(const std::vector<ResultRow>& rows)
    {
        for (const ResultRow& row : rows)
            if (!addRow(row))
                return false;
        return true;
    }
    virtual bool setStatus(const std::string& text) = 0;

    // The pause after each result row, which lets the window repaint while the table fills.
    virtual void pauseAfterRow() { }

    // The search runs between these two calls; a view may show that it is busy, and how far
    // the search has come. `progress` is finished before searchFinished is called.
    virtual void searchStarted(std::shared_ptr<const SearchProgress> progress) { }
    virtual void searchFinished() { }

    // Set once the run is superseded or cancelled; the engines stop at their next match.
    virtual std::stop_token stopToken() const { return {}; }

    // Hands `work` to the thread that owns the view without waiting for it; the runner
    // sends its batches of writes this way. Runs it at once by default.
    virtual void post(std::function<void()> work) { work(); }
};

} // namespace regex
