// What a match run reads and writes: the pattern and test text, the options, the result
// table and the status line. The shell implements it over the main window's controls;
// tests implement it over plain values. Every write reports whether the run may go on:
// false means a newer run has taken the table, and the run ends at once.
#pragma once

#include "app/regex/regex_options.h"

#include <string>

namespace regex {

class MatchRunView {
public:
    virtual ~MatchRunView() = default;

    // Inputs, GBK.
    virtual std::string pattern() = 0;
    virtual std::string testText() = 0;
    virtual RegexOptions options() = 0;

    // An input error, shown to the user before the run touches anything.
    virtual void showInputMessage(const std::string& text) = 0;

    // Brings the result table to the front.
    virtual bool showResults() = 0;
    // Deletes every row and every column after the first two.
    virtual bool clearTable() = 0;
    virtual bool addColumn(const std::string& title, int width) = 0;
    // Appends a row whose first cell is `text`, shown with item image `image`.
    virtual bool addRow(const std::string& text, int image) = 0;
    virtual bool setCell(int row, int column, const std::string& text) = 0;
    virtual bool setStatus(const std::string& text) = 0;

    // The pause after each result row, which lets the window repaint while the table fills.
    virtual void pauseAfterRow() = 0;
};

} // namespace regex
