// The real main window, loaded and composed headless for each test, with helpers to type
// into it, click its skinned buttons and read its result table.
#pragma once

#include "app/shell/control_names.h"
#include "app/shell/main_window.h"
#include "platform/application.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"
#include "platform/window_system.h"
#include "tests/support/control_clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell_test {

using namespace platform;

// SetUp loads the real main window and keeps its handle, and every helper finds controls by name
// through that handle. TearDown serves messages until no match run is going, then destroys the
// window.
class ComposedMainWindow : public ::testing::Test {
protected:
    void SetUp() override { window_ = mainWindow_.load(); }
    void TearDown() override
    {
        // The result is not checked, so the window is destroyed after 30 seconds even if a run
        // still goes on.
        pumpMessagesUntil([&] { return !matchRunning(); }, 30000);
        destroyWindow(window_);
    }

    shell::ApplicationObjects& objects() { return mainWindow_.objects(); }

    bool matchRunning() { return mainWindow_.matchRunning(); }

    void click(toolkit::SkinControl& control) { clickControl(window_, control); }

    // Types the inputs, clicks "正则匹配" and serves the run until it ends.
    void runMatch(const std::string& pattern, const std::string& text, bool newEngine)
    {
        // The inputs and the engine box are set before the click, so the run reads them. The
        // helper then serves messages until the run has ended.
        EditBox::named(window_, shell::names::patternEdit).setText(pattern);
        RichEdit::named(window_, shell::names::testTextView).setText(text);
        objects().newEngineCheckBox.checked(newEngine);
        click(objects().matchButton);
        // An ASSERT inside a helper only returns from the helper, so the calling test goes on
        // after a timeout.
        ASSERT_TRUE(pumpMessagesUntil([&] { return !matchRunning(); }, 30000));
    }

    ListView table() { return ListView::named(window_, shell::names::resultTable); }

    // Reads row r cell by cell across every column. table() looks the list view up by name again
    // on each call.
    std::vector<std::string> row(int r)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < table().columnCount(); ++c)
            cells.push_back(table().itemText(r, c));
        return cells;
    }

    std::vector<std::string> columnTitles()
    {
        std::vector<std::string> titles;
        for (int c = 0; c < table().columnCount(); ++c)
            titles.push_back(table().columnTitle(c));
        return titles;
    }

    std::string status() { return objects().statusLine().text(); }

    // Maps a control name to its control type. Any name not listed falls back to EditBox.
    StandardControl view(const std::string& name)
    {
        if (name == shell::names::resultTable)
            return ListView::named(window_, name);
        if (name == shell::names::testTextView || name == shell::names::replaceResultView)
            return RichEdit::named(window_, name);
        if (name == shell::names::syntaxTree)
            return TreeView::named(window_, name);
        if (name == shell::names::workTabs)
            return TabStrip::named(window_, name);
        return EditBox::named(window_, name);
    }

    // The visibility of the five views and the six controls of the search and code rows.
    struct WorkAreaState {
        std::vector<bool> views;
        std::vector<bool> rows;
        bool operator==(const WorkAreaState&) const = default;
    };
    // The five views and then the six row controls are read in a fixed order. The defaulted ==
    // compares the vectors element by element, so two states match only when each position
    // matches.
    WorkAreaState workAreaState()
    {
        WorkAreaState state;
        for (const std::string& name :
             {shell::names::syntaxHintView, shell::names::testTextView, shell::names::resultTable,
              shell::names::replaceResultView, shell::names::generatedCodeView})
            state.views.push_back(view(name).isVisible());
        shell::ApplicationObjects& o = objects();
        // The casts give the braced list one element type, SkinControl*.
        for (toolkit::SkinControl* control :
             {static_cast<toolkit::SkinControl*>(&o.searchButton), static_cast<toolkit::SkinControl*>(&o.keywordLabel),
              static_cast<toolkit::SkinControl*>(&o.keywordEdit), static_cast<toolkit::SkinControl*>(&o.codeTypeLabel),
              static_cast<toolkit::SkinControl*>(&o.batchCheckBox),
              static_cast<toolkit::SkinControl*>(&o.copyCodeButton)})
            state.rows.push_back(control->visible());
        return state;
    }

    // SWP_NOMOVE and SWP_NOZORDER keep the position and stacking, so only the size changes.
    void resizeTo(int width, int height) { setWindowPos(window_, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER); }

    shell::MainWindow mainWindow_;
    WindowHandle window_;
};

} // namespace shell_test
