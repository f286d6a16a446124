// The match run's view of the main window: the pattern edit, the test text, the check boxes,
// the result table, the status line and the message box.
#pragma once

#include "app/regex/match_run_view.h"

class MainWindow;

class MainWindowMatchView : public regex::MatchRunView {
public:
    explicit MainWindowMatchView(MainWindow& window) : window_(window) {}

    std::string pattern() override;
    std::string testText() override;
    regex::RegexOptions options() override;
    void showInputMessage(const std::string& text) override;
    bool showResults() override;
    bool clearTable() override;
    bool addColumn(const std::string& title, int width) override;
    bool addRow(const std::string& text, int image) override;
    bool setCell(int row, int column, const std::string& text) override;
    bool setStatus(const std::string& text) override;
    void pauseAfterRow() override;

private:
    MainWindow& window_;
};
