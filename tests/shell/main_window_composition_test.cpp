// The composed main window, headless: its start state, the views and rows of each tab, the
// layout at other window sizes, and match runs started by clicking "正则匹配".
#include "platform/application.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/rich_edit.h"
#include "platform/system_info.h"
#include "platform/tab_strip.h"
#include "platform/tray_icon.h"
#include "platform/tree_view.h"
#include "platform/window_system.h"
#include "tests/shell/composed_main_window.h"
#include "text/gbk_literal.h"
#include "text/gbk_text.h"
#include "toolkit/controls/skin_check_box.h"
#include "toolkit/drawing.h"
#include "toolkit/message_box.h"
#include "toolkit/toolkit_runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using text::gbk;
using namespace platform;
using shell_test::ComposedMainWindow;
using namespace shell;

namespace {

// Builds the expected result-table headers for a pattern with the given number of groups: two
// fixed titles, then one numbered title per group. For example, titlesWith(2) gives four titles
// ending in 子表达式1 and 子表达式2, and titlesWith(0) gives only the two fixed ones.
std::vector<std::string> titlesWith(int subexpressions)
{
    std::vector<std::string> titles = {gbk(u"序号"), gbk(u"匹配文本")};
    // Numbering starts at 1 so the group columns line up with the group numbers of the pattern.
    for (int k = 1; k <= subexpressions; ++k)
        titles.push_back(gbk(u"子表达式") + std::to_string(k));
    return titles;
}

} // namespace

// Checks the freshly loaded window before any input: check box defaults, title, status text,
// selected tab, which views and rows show, and button captions.
TEST_F(ComposedMainWindow, StartState)
{
    ApplicationObjects& o = objects();
    EXPECT_FALSE(o.caseSensitiveCheckBox.checked());
    EXPECT_TRUE(o.multiLineCheckBox.checked());
    EXPECT_TRUE(o.batchCheckBox.checked());
    EXPECT_TRUE(o.newEngineCheckBox.checked());

    // The title suffix depends on whether the test process itself runs elevated, so the
    // expectation is computed rather than fixed.
    const std::string suffix = isProcessElevated() ? gbk(u"(管理员模式)") : gbk(u"(用户模式)");
    EXPECT_EQ(o.titleLabel.text(), "Quarvix" + suffix);
    EXPECT_EQ(status(), gbk(u"提示："));
    // The work tabs start on index 1, not 0, which is why the test text view is the visible one.
    EXPECT_EQ(TabStrip::named(window_, names::workTabs).currentIndex(), 1);

    // Tab 1 is selected at start: its view and the search row show, the code row does not.
    EXPECT_EQ(workAreaState(),
              (WorkAreaState{{false, true, false, false, false}, {true, true, true, false, false, false}}));

    // Both captions end in a trailing space, and the comparison is exact, so that space is part of
    // the expected caption.
    EXPECT_EQ(o.replaceButton.caption(), gbk(u"正则替换 "));
    EXPECT_EQ(o.generateCodeButton.caption(), gbk(u"生成代码 "));
    EXPECT_EQ(o.backdropPanel.bounds().intWidth(), 583);
    EXPECT_TRUE(o.mainSkin.isAttached());
}

// A check box's caption goes right of its glyph and wraps when it is wider than its box; a
// second line does not fit a control 20 pixels high and showed cut off. Each caption must fit
// its box on one line, in the font it is drawn in.
TEST_F(ComposedMainWindow, EveryCheckBoxCaptionFitsItsBoxOnOneLine)
{
    ApplicationObjects& o = objects();
    // The measuring format shows the hotkey prefix and forbids wrapping, so the measured rectangle
    // is the width of one drawn line however long the caption is.
    toolkit::SkinStringFormat oneLine = toolkit::SkinStringFormat::genericTypographic();
    oneLine.setHotkeyPrefix(toolkit::HotkeyPrefix::Show);
    oneLine.setFlags(toolkit::StringFormatFlag::NoWrap);
    for (toolkit::SkinCheckBox* box :
         {&o.caseSensitiveCheckBox, &o.multiLineCheckBox, &o.newEngineCheckBox, &o.batchCheckBox}) {
        const std::string caption = box->caption();
        SCOPED_TRACE(QString::fromStdU16String(text::gbkToUtf16(caption)).toStdString());
        const toolkit::RectF bounds = box->bounds();
        // The caption box is derived from the control's bounds, so the width compared below is
        // what remains beside the glyph.
        const toolkit::RectF captionBox = toolkit::SkinCheckBox::captionBox(bounds);
        const std::optional<toolkit::RectF> line = toolkit::measureText(caption, toolkit::defaultFont(),
                                                                        toolkit::RectF{}, &oneLine);
        // An empty optional means the text could not be measured; the assertion stops this case
        // rather than reading a missing width.
        ASSERT_TRUE(line);
        EXPECT_LE(line->width, captionBox.width) << "wider than its box: it would wrap";
        EXPECT_LE(line->height, bounds.height) << "the line is higher than the control";
    }
    // The boxes of the top row stand side by side, and the code row's box ends before the
    // button after it.
    EXPECT_LE(o.caseSensitiveCheckBox.bounds().x + o.caseSensitiveCheckBox.bounds().width,
              o.multiLineCheckBox.bounds().x);
    // The case-sensitive box must start at or after the right edge of the generate-code button, so
    // the two never overlap.
    EXPECT_GE(o.caseSensitiveCheckBox.bounds().x,
              o.generateCodeButton.bounds().x + o.generateCodeButton.bounds().width);
    EXPECT_LE(o.batchCheckBox.bounds().x + o.batchCheckBox.bounds().width, o.copyCodeButton.bounds().x);
}

// Walks all five tabs and calls ShowTabView twice on each; the second call must leave exactly the
// state of the first, so the call can be repeated without side effects.
TEST_F(ComposedMainWindow, EveryTabShowsItsViewAndRowAndTwiceGivesTheSameState)
{
    struct Case {
        int tab;
        WorkAreaState state; // views: hint, test text, table, replace, code; rows: search x3, code x3
    };
    const Case cases[] = {
        {0, {{true, false, false, false, false}, {false, false, false, false, false, false}}},
        {1, {{false, true, false, false, false}, {true, true, true, false, false, false}}},
        {2, {{false, false, true, false, false}, {false, false, false, false, false, false}}},
        {3, {{false, false, false, true, false}, {false, false, false, false, false, false}}},
        {4, {{false, false, false, false, true}, {false, false, false, true, true, true}}},
    };
    const TabStrip tabs = TabStrip::named(window_, names::workTabs);
    for (const Case& c : cases) {
        tabs.setCurrentIndex(c.tab);
        // Setting the index alone does not update the views; ShowTabView is what applies the
        // selected tab to the work area.
        mainWindow_.ShowTabView();
        EXPECT_EQ(workAreaState(), c.state) << "tab " << c.tab;
        mainWindow_.ShowTabView();
        EXPECT_EQ(workAreaState(), c.state) << "tab " << c.tab << ", second call";
    }
}

TEST_F(ComposedMainWindow, ShowTabViewFromAWorkerThread)
{
    TabStrip::named(window_, names::workTabs).setCurrentIndex(4);
    std::atomic<bool> done{false};
    // ShowTabView is called from a second thread while the test thread pumps messages, so a call
    // that needs the window's own thread can still finish.
    std::jthread worker([&] {
        mainWindow_.ShowTabView();
        done = true;
    });
    // Fails if the worker has not set done within the limit; only then are the visibility checks
    // meaningful.
    ASSERT_TRUE(pumpMessagesUntil([&] { return done.load(); }, 10000));
    EXPECT_TRUE(view(names::generatedCodeView).isVisible());
    EXPECT_TRUE(objects().copyCodeButton.visible());
}

// The design size is 608x500. At 800x600 the window is 192 wider and 100 taller, so widths grow
// from 359 to 551, the test text view from 200 to 300 and the status line from 472 to 572.
TEST_F(ComposedMainWindow, WorkAreaGrowsWithTheWindowAndSnapsBackToTheDesignSize)
{
    resizeTo(800, 600);
    for (const std::string& name : {names::patternEdit, names::generatedCodeView, names::replaceResultView,
                                    names::syntaxHintView, names::testTextView, names::resultTable})
        EXPECT_EQ(view(name).geometry().width(), 551) << name;
    EXPECT_EQ(view(names::testTextView).geometry().height(), 300);
    EXPECT_EQ(view(names::resultTable).geometry().height(), 328);
    EXPECT_EQ(view(names::generatedCodeView).geometry().height(), 306);
    // The syntax tree grows by one pixel less than the others: 346 at the design height and 445 at
    // 600.
    EXPECT_EQ(view(names::syntaxTree).geometry().height(), 445);
    EXPECT_EQ(objects().statusLine().top(), 572);
    EXPECT_EQ(objects().backdropPanel.width(), 772);
    EXPECT_EQ(objects().backdropPanel.height(), 474);
    // Only sizes change; the tab strip's rectangle and the views' top-left corners stay fixed at
    // their design positions.
    EXPECT_EQ(view(names::workTabs).geometry(), QRect(230, 204, 310, 21)) << "the tab strip keeps its place";
    EXPECT_EQ(view(names::testTextView).geometry().topLeft(), QPoint(231, 260)) << "views keep their left and top";

    // A window smaller than the design size is not kept: it snaps to 608x500 and every view
    // returns to its design size.
    resizeTo(600, 480);
    EXPECT_EQ(windowRect(window_).size(), QSize(608, 500)) << "the window snaps back to the design size";
    for (const std::string& name : {names::patternEdit, names::testTextView, names::resultTable})
        EXPECT_EQ(view(name).geometry().width(), 359) << name;
    EXPECT_EQ(view(names::testTextView).geometry().height(), 200);
    EXPECT_EQ(view(names::resultTable).geometry().height(), 228);
    EXPECT_EQ(view(names::syntaxTree).geometry().height(), 346);
    EXPECT_EQ(objects().statusLine().top(), 472);
    EXPECT_EQ(objects().backdropPanel.width(), 580);
    EXPECT_EQ(objects().backdropPanel.height(), 374);
}

// The work area grows with a window taller than 500 and keeps the design size up to 500,
// where the window snaps back: one pixel either side of the threshold tells them apart.
TEST_F(ComposedMainWindow, TheWorkAreaGrowsOnlyAbove500)
{
    // Each case gives the requested height, the window height expected after the resize, and the
    // expected heights of the tree and the test text view.
    struct Case {
        int height;
        int windowHeight;
        int treeHeight;
        int testTextHeight;
    };
    // Heights 499 and 500 both end at 500 with design sizes. 501 adds one pixel to the test text
    // view but leaves the tree at 346. At 520 the text view gains 20 and the tree 19.
    const Case cases[] = {{499, 500, 346, 200}, {500, 500, 346, 200}, {501, 501, 346, 201}, {520, 520, 365, 220}};
    for (const Case& c : cases) {
        resizeTo(700, c.height);
        EXPECT_EQ(windowRect(window_).height(), c.windowHeight) << c.height;
        EXPECT_EQ(view(names::syntaxTree).geometry().height(), c.treeHeight) << c.height;
        EXPECT_EQ(view(names::testTextView).geometry().height(), c.testTextHeight) << c.height;
        // The tab strip keeps its width of 310 whatever the height.
        EXPECT_EQ(view(names::workTabs).geometry().width(), 310) << c.height;
    }
}

// Runs each match test once per engine; the bool is passed to runMatch and names the instance
// after the engine it selects.
class MatchThroughTheButton : public ComposedMainWindow, public ::testing::WithParamInterface<bool> { };

INSTANTIATE_TEST_SUITE_P(ComposedMainWindow, MatchThroughTheButton, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "NewEngine" : "StandardEngine"; });

TEST_P(MatchThroughTheButton, OneRowPerMatchOnTheResultsTab)
{
    // Two matches with two groups each: "a" leaves group 2 unmatched, and "ab" fills both groups.
    runMatch("(a)(b)?", "a ab", GetParam());
    EXPECT_EQ(status(), gbk(u"提示： 匹配数量: 2    子表达式数量: 2"));
    EXPECT_EQ(columnTitles(), titlesWith(2));
    ASSERT_EQ(table().rowCount(), 2);
    // An unmatched group shows as an empty cell, not as a missing column.
    EXPECT_EQ(row(0), (std::vector<std::string>{"1", "a", "a", ""}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"2", "ab", "a", "b"}));
    // Image index 2 marks a match row, while the error row in the invalid-pattern test uses index
    // 1.
    EXPECT_EQ(table().imageIndex(0), 2);
    // A finished run switches to tab 2, so the table shows and the test text view is hidden.
    EXPECT_EQ(TabStrip::named(window_, names::workTabs).currentIndex(), 2);
    EXPECT_TRUE(view(names::resultTable).isVisible());
    EXPECT_FALSE(view(names::testTextView).isVisible());
}

// Columns follow the latest pattern only: 5 group columns, then 1, then none for "\d", so a run
// removes any columns left over from a longer run before it.
TEST_P(MatchThroughTheButton, NoGroupsNoColumnsAndALaterRunKeepsOnlyItsOwn)
{
    runMatch("(a)(b)(c)(d)(e)", "abcde", GetParam());
    EXPECT_EQ(columnTitles(), titlesWith(5));
    runMatch("(x)", "x", GetParam());
    EXPECT_EQ(columnTitles(), titlesWith(1));
    runMatch("\\d", "1 2", GetParam());
    EXPECT_EQ(columnTitles(), titlesWith(0));
    EXPECT_EQ(status(), gbk(u"提示： 匹配数量: 2    子表达式数量: 0"));
}

TEST_P(MatchThroughTheButton, AnInvalidPatternLeavesOneMessageRow)
{
    // An unclosed group makes the pattern invalid for both engines.
    runMatch("(a", "aaa", GetParam());
    // Only the prefix is fixed, up to the position text; the rest comes from the engine, so the
    // check tests that the status starts with it.
    EXPECT_EQ(status().rfind(gbk(u"提示：正则表达式错误! (位置 "), 0), 0u) << "the engine's reason follows";
    ASSERT_EQ(table().rowCount(), 1);
    EXPECT_EQ(row(0), (std::vector<std::string>{"1", gbk(u"正则表达式错误!")}));
    EXPECT_EQ(table().imageIndex(0), 1);
}

// The responder records every message box request and answers Ok, so the test can check both
// empty-input prompts without a real dialog.
TEST_P(MatchThroughTheButton, EmptyInputsAskInTheMessageBoxAndLeaveThePreviousResults)
{
    std::vector<toolkit::MessageBoxRequest> asked;
    std::mutex askedMutex;
    toolkit::setMessageBoxTestResponder([&](const toolkit::MessageBoxRequest& request) {
        std::lock_guard lock(askedMutex);
        asked.push_back(request);
        return toolkit::MessageBoxResult::Ok;
    });
    // A valid run first fills the table with two rows, so the two empty-input runs below can be
    // seen to leave them in place.
    runMatch("a", "aa", GetParam());
    runMatch("", "aa", GetParam());
    runMatch("a", "", GetParam());
    // Clearing the responder keeps it from answering message boxes in later tests.
    toolkit::setMessageBoxTestResponder({});

    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, gbk(u"请输入正则表达式!"));
    EXPECT_EQ(asked[1].text, gbk(u"请提供欲测试文本!"));
    for (const toolkit::MessageBoxRequest& request : asked) {
        EXPECT_EQ(request.title, gbk(u"匹配信息:"));
        EXPECT_EQ(request.buttons, toolkit::MessageBoxButtons::Ok);
        EXPECT_EQ(request.icon, toolkit::MessageBoxIcon::Information);
        EXPECT_FALSE(request.beep);
    }
    // Neither empty-input run cleared the table or rewrote the status line, so the first run's two
    // rows and status remain.
    EXPECT_EQ(table().rowCount(), 2) << "the rows of the run before stay";
    EXPECT_EQ(status(), gbk(u"提示： 匹配数量: 2    子表达式数量: 0"));
}

// Runs without the fixture so each engine gets its own freshly loaded window. A failed match with
// one group in the pattern leaves three columns for the standard engine and two for the new one.
TEST(ComposedMainWindowMatch, NoMatchKeepsTheStandardEnginesColumnsOnly)
{
    for (const bool newEngine : {false, true}) {
        MainWindow mainWindow;
        const WindowHandle window = mainWindow.load();
        EditBox::named(window, names::patternEdit).setText("(z)");
        RichEdit::named(window, names::testTextView).setText("abc");
        mainWindow.objects().newEngineCheckBox.checked(newEngine);
        mainWindow.StartMatchRun();
        // StartMatchRun returns before the run ends; messages are pumped until matchRunning turns
        // false or the limit passes.
        ASSERT_TRUE(pumpMessagesUntil([&] { return !mainWindow.matchRunning(); }, 30000));
        const ListView table = ListView::named(window, names::resultTable);
        EXPECT_EQ(table.columnCount(), newEngine ? 2 : 3) << newEngine;
        EXPECT_EQ(table.itemText(0, 1), gbk(u"匹配失败!"));
        EXPECT_EQ(mainWindow.objects().statusLine().text(), gbk(u"提示： 匹配失败!"));
        // Each loop pass destroys its window so the second engine starts from a new one.
        destroyWindow(window);
    }
}

TEST_F(ComposedMainWindow, AThousandDigitsGiveAThousandRows)
{
    // A thousand single digits give one match each; the first column numbers rows from 1, so row
    // 999 shows "1000".
    runMatch("\\d", std::string(1000, '5'), false);
    EXPECT_EQ(table().rowCount(), 1000);
    EXPECT_EQ(table().itemText(999, 0), "1000");
}

TEST_F(ComposedMainWindow, TheNewEngineFindsChineseText)
{
    // The pattern is a range over CJK code points while the text is GBK; two separate runs of
    // Chinese characters in the text give two rows.
    runMatch("[\\u4e00-\\u9fa5]+", gbk(u"abc正则表达式123中文"), true);
    ASSERT_EQ(table().rowCount(), 2);
    EXPECT_EQ(table().itemText(0, 1), gbk(u"正则表达式"));
    EXPECT_EQ(table().itemText(1, 1), gbk(u"中文"));
}

// Starts a long run on 3000 digits and waits until at least 20 rows have arrived, so the second
// click lands while the first run is still adding rows.
TEST_F(ComposedMainWindow, ASecondClickDuringALongRunLeavesOnlyTheSecondRunsRows)
{
    EditBox::named(window_, names::patternEdit).setText("\\d");
    RichEdit::named(window_, names::testTextView).setText(std::string(3000, '7'));
    objects().newEngineCheckBox.checked(false);
    click(objects().matchButton);
    ASSERT_TRUE(pumpMessagesUntil([&] { return table().rowCount() >= 20; }, 30000));

    EditBox::named(window_, names::patternEdit).setText("(x)(y)");
    RichEdit::named(window_, names::testTextView).setText("xy xy");
    click(objects().matchButton);
    // After the second run, none of the first run's rows or columns may remain: only two rows and
    // two group columns.
    ASSERT_TRUE(pumpMessagesUntil([&] { return !matchRunning(); }, 30000));

    EXPECT_EQ(status(), gbk(u"提示： 匹配数量: 2    子表达式数量: 2"));
    EXPECT_EQ(columnTitles(), titlesWith(2));
    ASSERT_EQ(table().rowCount(), 2);
    EXPECT_EQ(row(0), (std::vector<std::string>{"1", "xy", "x", "y"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"2", "xy", "x", "y"}));
}

TEST_F(ComposedMainWindow, CloseRequestAsksAndOnlyYesEndsTheProgram)
{
    std::vector<toolkit::MessageBoxRequest> asked;
    // The answer is read at each request, so changing it later changes how the next close request
    // is answered.
    toolkit::MessageBoxResult answer = toolkit::MessageBoxResult::No;
    toolkit::setMessageBoxTestResponder([&](const toolkit::MessageBoxRequest& request) {
        asked.push_back(request);
        return answer;
    });
    // Answering No returns 0 from WM_CLOSE; the window is minimized and a tray icon is set instead
    // of closing.
    EXPECT_EQ(sendMessage(window_, WM_CLOSE), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, gbk(u"是否退出程序 ？"));
    EXPECT_EQ(asked[0].title, gbk(u"温馨提示"));
    EXPECT_EQ(asked[0].buttons, toolkit::MessageBoxButtons::YesNo);
    EXPECT_EQ(asked[0].icon, toolkit::MessageBoxIcon::Information);
    EXPECT_TRUE(isWindow(window_)) << "the window is never destroyed by a close request";
    EXPECT_TRUE(isMinimized(window_));
    EXPECT_TRUE(TrayIcon::of(window_).isSet());

    // Answering Yes removes the tray icon, but the window handle still exists afterwards.
    answer = toolkit::MessageBoxResult::Yes;
    sendMessage(window_, WM_CLOSE);
    toolkit::setMessageBoxTestResponder({});
    EXPECT_FALSE(TrayIcon::of(window_).isSet()) << "exit removes the tray icon";
    EXPECT_TRUE(isWindow(window_));
}

TEST_P(MatchThroughTheButton, ARunawayPatternEndsAndShowsWhatWasFound)
{
    // A nested repeat followed by a "y" that never appears in 3000 x's: the two engines report
    // different outcomes, checked per parameter.
    runMatch("(x+x+)+y", std::string(3000, 'x'), GetParam());
    if (GetParam()) {
        // PCRE2 sees that no "y" is in the text before it backtracks at all.
        EXPECT_EQ(status(), gbk(u"提示： 匹配失败!"));
        EXPECT_EQ(table().itemText(0, 1), gbk(u"匹配失败!"));
    } else {
        // The standard engine's status says the search stopped partway, which differs from the
        // plain failure text of the new engine.
        EXPECT_EQ(status(), gbk(u"提示： 搜索中途停止, 未找到匹配!")) << "the engine gave up: no claim of no match";
        EXPECT_EQ(table().itemText(0, 1), gbk(u"搜索中途停止!"));
    }
}

TEST_F(ComposedMainWindow, TrayIconShowsTheProductAndVersion)
{
    const TrayIcon tray = TrayIcon::of(window_);
    EXPECT_TRUE(tray.isSet());
    // The tip puts the product name and version on two lines, separated by "\r\n" and indented by
    // three spaces.
    EXPECT_EQ(tray.tip(), "Quarvix\r\n   v1.3.0");
    EXPECT_EQ(tray.image().size(), QSize(32, 32));
    // The window's other children (its first is the tree view) are not the icon's state.
    EXPECT_TRUE(TreeView::named(window_, names::syntaxTree).exists());
    // Setting a new tip through one handle is seen by a fresh TrayIcon::of lookup, so the tip is
    // stored with the window, not in the handle object.
    tray.set(tray.image(), "changed");
    EXPECT_EQ(TrayIcon::of(window_).tip(), "changed");
}

TEST_F(ComposedMainWindow, ShowingTheWindowPutsItInTheTaskbar)
{
    // Hides the window from the taskbar first, so the show message is what has to clear the
    // tool-window style.
    setShowInTaskbar(window_, false);
    // A WM_SHOWWINDOW with wParam 1 announces that the window is being shown.
    sendMessage(window_, WM_SHOWWINDOW, 1, 0);
    EXPECT_FALSE(windowExStyle(window_) & WS_EX_TOOLWINDOW) << "a tool window stays out of the taskbar";
}
