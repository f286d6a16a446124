// The menus of the composed main window, headless: the right-click menu on the test text and
// the keyword field, the result table's copy commands (also while rows keep arriving), the
// tray icon's events and menu, the caption buttons, "主窗口置顶", the about box, the exit and
// the six skins.
#include "app/shell/skins.h"
#include "assets/embedded_assets.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/detail/window_registry.h"
#include "platform/popup_menu.h"
#include "platform/tray_icon.h"
#include "tests/shell/composed_main_window.h"
#include "text/gbk_literal.h"
#include "toolkit/controls/control_support.h"
#include "toolkit/controls/skin_caption_button.h"
#include "toolkit/message_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

using text::gbk;
using namespace platform;
using shell_test::ComposedMainWindow;
using namespace shell;

namespace {

// Fixture over the composed main window that answers every pop-up menu by item text and notes each
// menu's name; menusShown is never cleared, so a test's assertions on it see every menu shown
// since the test began.
class MainWindowMenus : public ComposedMainWindow {
protected:
    // The responders are set through static setters and the menu responder captures this fixture,
    // so both are emptied before the base teardown; otherwise a later test could call into a
    // destroyed fixture.
    void TearDown() override
    {
        PopupMenu::setTestResponder({});
        toolkit::setMessageBoxTestResponder({});
        ComposedMainWindow::TearDown();
    }

    // Every menu that pops up is answered with the item `choice` (nothing when the menu
    // has no such item) and its name is noted.
    void choose(const std::string& choice)
    {
        // Each call replaces the previous responder, so the latest choose() decides the answer for
        // all menus from then on.
        PopupMenu::setTestResponder([this, choice](const MenuRequest& request) {
            menusShown.push_back(request.name);
            // The answer is the position of the first item equal to choice, or -1 for a menu
            // closed without a choice; e.g. items {"剪贴", "复制"} with choice "复制" answer 1.
            const auto it = std::find(request.items.begin(), request.items.end(), choice);
            return it == request.items.end() ? -1 : static_cast<int>(it - request.items.begin());
        });
    }

    // Goes through the window's mouse handling, unlike the tests that call the window's
    // right-button handlers directly.
    void rightClick(toolkit::SkinControl& control) { clickControl(window_, control, MouseButton::Right); }

    void clickCaptionButton(toolkit::CaptionButtonKind type)
    {
        // The first caption button of the main skin whose type matches is clicked; if no button
        // matches, the test fails with the type's number rather than passing with no click.
        for (const auto& button : objects().mainSkin.captionButtons())
            if (objects().mainSkin.captionButtonType(button->id()) == type) {
                // From elsewhere, as a pointer comes back after a menu.
                sendMessage(window_, WM_MOUSEMOVE, 0, makeLParam(300, 300));
                click(*button);
                return;
            }
        ADD_FAILURE() << "no caption button of type " << static_cast<uint32_t>(type);
    }

    // The result table holding exactly `rows` of `columns` cells (a1 b1 c1, a2 b2 c2, ...).
    void fillTable(int rows, int columns)
    {
        // Rows are deleted before columns are changed, then columns titled "c" of width 50 are
        // added or the last ones removed until exactly `columns` remain.
        const ListView t = table();
        t.deleteAllItems();
        while (t.columnCount() > columns)
            t.deleteColumn(t.columnCount() - 1);
        while (t.columnCount() < columns)
            t.insertColumn(t.columnCount(), "c", 50);
        std::vector<ListView::Item> items;
        // Rows are numbered from 1, so fillTable(2, 3) gives a1 b1 c1 and a2 b2 c2.
        for (int r = 1; r <= rows; ++r) {
            ListView::Item item;
            for (int c = 0; c < columns; ++c)
                item.cells.push_back(std::string(1, static_cast<char>('a' + c)) + std::to_string(r));
            items.push_back(std::move(item));
        }
        // All rows arrive in one appendItems call.
        t.appendItems(std::move(items));
    }

    // A client point of the table on `row`, `column` (found by hit testing down the view).
    QPoint pointOn(int row, int column)
    {
        const ListView t = table();
        // The scan covers 228 pixel rows and 359 pixels across in steps of 10, the table's size in
        // the window description; the point returned lies 2 pixels right of and below the first
        // hit, inside the cell rather than on its edge.
        for (int y = 0; y < 228; ++y)
            for (int x = 0; x < 359; x += 10)
                if (const platform::ListHit hit = t.subItemHitTest({x, y}); hit.row == row && hit.column == column)
                    return {x + 2, y + 2};
        // When no point hits, the test fails and an empty point comes back.
        ADD_FAILURE() << "no point on row " << row << ", column " << column;
        return {};
    }

    std::string clipboardAfterJobs()
    {
        // A whole-table copy is background work that writes the clipboard only at its end, so the
        // clipboard is read after the work stops; "(no text)" keeps a missing text apart from an
        // empty one.
        EXPECT_TRUE(pumpMessagesUntil([&] { return !mainWindow_.backgroundWorkRunning(); }, 30000));
        return Clipboard::text().value_or("(no text)");
    }

    RichEdit testText() { return RichEdit::named(window_, names::testTextView); }

    // Choosing `item` from the right-click menu of the keyword field or of the test text.
    std::function<void()> editMenuItem(const char16_t* item, bool keyword)
    {
        // The choice is set before the right-up handler runs, because that handler pops the menu
        // up and takes its answer; returning a function lets a case table replay the step.
        return [this, item, keyword] {
            choose(gbk(item));
            keyword ? mainWindow_.OnKeywordRightUp() : mainWindow_.OnTestTextRightUp();
        };
    }

    // Ctrl with `key` typed into the widget of the view named `name`, as real Qt key input.
    void keyInto(const std::string& name, Qt::Key key)
    {
        // The Qt widget behind the view's handle comes from the registry so QTest can deliver real
        // key events; the assertion ends only this helper when no widget is registered.
        const WindowEntry* entry = WindowRegistry::instance().find(view(name).handle());
        ASSERT_TRUE(entry && entry->widget) << "no widget for that view";
        QTest::keyClick(entry->widget.data(), key, Qt::ControlModifier);
    }

    // Ctrl with `key` typed into the focused keyword field, as the window delivers keys.
    void keywordKey(char key)
    {
        // Ctrl is held down only while the window handles this one WM_KEYDOWN and is released
        // after it, so later keys arrive without Ctrl.
        setSimulatedKeyState(VK_CONTROL, true);
        sendMessage(window_, WM_KEYDOWN, static_cast<WParam>(key), 1);
        setSimulatedKeyState(VK_CONTROL, false);
    }

    std::vector<std::string> menusShown;
};

} // namespace

// The steps build on each other: the cut leaves "abef" with the caret at 2, where the paste puts
// "cd" back.
TEST_F(MainWindowMenus, TheRightClickMenuEditsTheTestText)
{
    testText().setText("abcdef");
    const auto selectCd = [&] {
        testText().setSelectionStart(2);
        testText().setSelectionLength(2);
    };
    // Start 2 and length 2 of "abcdef" select "cd".
    selectCd();
    choose(gbk(u"复制"));
    mainWindow_.OnTestTextRightUp();
    EXPECT_EQ(menusShown, std::vector<std::string>{names::editMenu});
    EXPECT_EQ(Clipboard::text(), "cd");

    choose(gbk(u"剪贴"));
    mainWindow_.OnTestTextRightUp();
    EXPECT_EQ(testText().text(), "abef");
    EXPECT_EQ(Clipboard::text(), "cd");

    choose(gbk(u"粘贴"));
    mainWindow_.OnTestTextRightUp(); // the caret stands where the cut text was
    EXPECT_EQ(testText().text(), "abcdef");

    selectCd();
    choose(gbk(u"删除"));
    mainWindow_.OnTestTextRightUp();
    EXPECT_EQ(testText().text(), "abef");

    // After the delete the text is "abef", so select-all gives start 0 and length 4.
    choose(gbk(u"全选"));
    mainWindow_.OnTestTextRightUp();
    EXPECT_EQ(testText().selectionStart(), 0);
    EXPECT_EQ(testText().selectionLength(), 4);
}

// The field's commands ignore its caret and selection: paste appends, copy and cut take the whole
// text, and select-all changes no selection anywhere.
TEST_F(MainWindowMenus, TheRightClickMenuOnTheKeywordFieldWorksOnItsWholeText)
{
    toolkit::SkinEdit& keyword = objects().keywordEdit;
    ASSERT_TRUE(keyword.visible()) << "the search row shows on the start tab";
    keyword.text(std::string("ab"));
    Clipboard::setText("cd");
    testText().setText("text");

    choose(gbk(u"粘贴"));
    sendMessage(window_, WM_KEYDOWN, VK_HOME, 0); // the caret before "a" (if the field has the focus)
    rightClick(keyword);
    EXPECT_EQ(menusShown, std::vector<std::string>{names::editMenu}) << "event 517 pops the menu up";
    EXPECT_EQ(keyword.text(), "abcd") << "pasted at the end wherever the caret is";
    EXPECT_EQ(testText().text(), "text");

    choose(gbk(u"全选"));
    rightClick(keyword);
    EXPECT_EQ(keyword.text(), "abcd");
    EXPECT_EQ(testText().selectionLength(), 0) << "select-all from the keyword field does nothing";
    EXPECT_EQ(Clipboard::text(), "cd");

    choose(gbk(u"复制"));
    rightClick(keyword);
    EXPECT_EQ(Clipboard::text(), "abcd");

    Clipboard::setText("other");
    choose(gbk(u"剪贴"));
    rightClick(keyword);
    // The cut puts "abcd" over "other" and empties the field.
    EXPECT_EQ(Clipboard::text(), "abcd");
    EXPECT_EQ(keyword.text(), "");

    keyword.text(std::string("xyz"));
    choose(gbk(u"删除"));
    rightClick(keyword);
    EXPECT_EQ(keyword.text(), "");
    // Delete empties the field without touching the clipboard, which still holds the cut text.
    EXPECT_EQ(Clipboard::text(), "abcd");
}

// A row's text is each cell preceded by a tab; the whole-table copy ends each row with CR LF.
TEST_F(MainWindowMenus, TheResultMenuCopiesACellARowAndTheWholeTable)
{
    fillTable(2, 3);
    // Row 1, column 2 is cell c2; row 1 is then selected.
    const QPoint onC2 = pointOn(1, 2);
    table().selectRow(1);

    choose(gbk(u"复制全部"));
    mainWindow_.OnResultRightDown(onC2.x(), onC2.y());
    EXPECT_EQ(menusShown, std::vector<std::string>{names::resultMenu});
    // The whole-table copy is written by background work, so it is read only after that work ends.
    EXPECT_EQ(clipboardAfterJobs(), "\ta1\tb1\tc1\r\n\ta2\tb2\tc2\r\n");

    choose(gbk(u"复制整行 "));
    mainWindow_.OnResultRightDown(onC2.x(), onC2.y());
    EXPECT_EQ(Clipboard::text(), "\ta2\tb2\tc2");

    // The same point on c2 now copies row a1, since the copied row follows the selection.
    table().selectRow(0); // the selected row counts, not the row under the pointer
    mainWindow_.OnResultRightDown(onC2.x(), onC2.y());
    EXPECT_EQ(Clipboard::text(), "\ta1\tb1\tc1");

    choose(gbk(u"复制单条 "));
    mainWindow_.OnResultRightDown(onC2.x(), onC2.y());
    EXPECT_EQ(Clipboard::text(), "c2");
    const shell::ResultTableClick& click = objects().lastResultClick;
    EXPECT_EQ(click.x, onC2.x());
    EXPECT_EQ(click.y, onC2.y());
    // The handler keeps the click's coordinates and the table's hit test for them: row 1, column
    // 2, on the item label.
    EXPECT_EQ(click.hit, (platform::ListHit{1, 2, LVHT_ONITEMLABEL}));
}

TEST_F(MainWindowMenus, OutsideAnyRowOrWithNothingSelectedTheEmptyTextIsCopied)
{
    fillTable(2, 3);
    const QPoint below = {100, 220}; // below the two rows
    // Checked first, so the cases below really click outside every row.
    ASSERT_EQ(table().subItemHitTest(below).row, -1);

    struct Case {
        std::string item;
        const char* why;
    };
    for (const Case& c :
         {Case{gbk(u"复制单条 "), "a click outside any row"}, Case{gbk(u"复制整行 "), "no row selected"}}) {
        Clipboard::setText("sentinel");
        // Row -1 clears the selection, so 复制整行 has no row to copy.
        table().selectRow(-1);
        choose(c.item);
        mainWindow_.OnResultRightDown(below.x(), below.y());
        // "(none)" would show a clipboard without text; an empty string is required instead.
        EXPECT_EQ(Clipboard::text().value_or("(none)"), "") << c.why;
    }
    // A click on no row leaves the default hit.
    EXPECT_EQ(objects().lastResultClick.hit, platform::ListHit{});

    // Zero rows and the three columns kept.
    fillTable(0, 3);
    Clipboard::setText("sentinel");
    choose(gbk(u"复制全部"));
    mainWindow_.OnResultRightDown(below.x(), below.y());
    EXPECT_EQ(clipboardAfterJobs(), "") << "an empty table copies the empty text";
}

// Rows arrive in batches from another thread while the whole table is copied: the copy holds
// every row present at the click, each whole and in order, and no half of a batch.
TEST_F(MainWindowMenus, CopyingTheWholeTableWhileRowsArriveGivesWholeRowsInOrder)
{
    fillTable(0, 3);
    constexpr int kBatch = 500;
    constexpr int kBatches = 200;
    // Atomic because the writer thread adds to it while the pump predicates on this thread read
    // it.
    std::atomic<int> written{0};
    {
        // The jthread's destructor requests stop and joins at the closing brace, so an ASSERT that
        // leaves early still stops the writer between batches.
        std::jthread writer([&](std::stop_token stop) {
            for (int b = 0; b < kBatches && !stop.stop_requested(); ++b) {
                std::vector<ListView::Item> items;
                for (int i = 0; i < kBatch; ++i) {
                    const std::string n = std::to_string(b * kBatch + i);
                    // Row n holds n, xn and yn, e.g. row 7 is 7, x7, y7.
                    items.push_back({{n, "x" + n, "y" + n}, -1});
                }
                table().appendItems(std::move(items));
                written += kBatch;
            }
        });
        // At least 20 batches (10000 rows) are in before the click, so the copy has real content.
        ASSERT_TRUE(pumpMessagesUntil([&] { return written >= 20 * kBatch; }, 30000));
        // Counted on this thread just before the click, the row count is the set the copy must
        // hold.
        const int atClick = table().rowCount();
        choose(gbk(u"复制全部"));
        mainWindow_.OnResultRightDown(10, 10);
        const std::string copied = clipboardAfterJobs();
        // Waiting for the writer to finish keeps rows arriving after the copy from racing with the
        // checks.
        ASSERT_TRUE(pumpMessagesUntil([&] { return written == kBatch * kBatches; }, 60000));

        std::string expected;
        // Row n copies as "\tn\txn\tyn\r\n".
        for (int n = 0; n < atClick; ++n) {
            const std::string s = std::to_string(n);
            expected += "\t" + s + "\tx" + s + "\ty" + s + "\r\n";
        }
        EXPECT_EQ(copied.size(), expected.size());
        EXPECT_TRUE(copied == expected) << "the copy is the table as it was at the click";
        // Batches go in whole, so the rows present at the click are a multiple of 500.
        EXPECT_EQ(atClick % kBatch, 0);
    }
}

// "复制全部" builds its text on a thread of its own and puts it on the clipboard at the end.
// Only a later write to the clipboard supersedes it. The commands below run after the click
// and before the copy's text can reach the clipboard, which happens on this thread.
TEST_F(MainWindowMenus, ACopyOfTheWholeTableOutlivesCommandsThatWriteNothing)
{
    fillTable(2, 3);
    const std::string whole = "\ta1\tb1\tc1\r\n\ta2\tb2\tc2\r\n";
    testText().setText("some text");
    objects().keywordEdit.text("keyword");
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // None of these writes the clipboard, so each must leave the background copy's text in place.
    const Case cases[] = {
        {"全选 on the test text", editMenuItem(u"全选", false)},
        {"删除 on the test text", editMenuItem(u"删除", false)},
        {"粘贴 on the test text", editMenuItem(u"粘贴", false)},
        {"全选 on the keyword field", editMenuItem(u"全选", true)},
        {"删除 on the keyword field", editMenuItem(u"删除", true)},
        {"粘贴 on the keyword field", editMenuItem(u"粘贴", true)},
        {"the edit menu closed without a choice", editMenuItem(u"no such item", false)},
        {"the result menu closed without a choice",
         [this] {
             choose("no such item");
             mainWindow_.OnResultRightDown(10, 10);
         }},
        {"Ctrl+C with nothing selected", [this] { keyInto(names::testTextView, Qt::Key_C); }},
        {"a click on a check box", [this] { click(objects().caseSensitiveCheckBox); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty selection makes Ctrl+C and the menu's delete act on nothing.
        testText().setSelectionStart(0);
        testText().setSelectionLength(0);
        // "before" would remain if the copy never reached the clipboard.
        Clipboard::setText("before");
        choose(gbk(u"复制全部"));
        mainWindow_.OnResultRightDown(10, 10);
        c.act();
        EXPECT_EQ(clipboardAfterJobs(), whole);
    }
}

TEST_F(MainWindowMenus, AnyLaterWriteToTheClipboardSupersedesACopyOfTheWholeTable)
{
    fillTable(2, 3);
    table().selectRow(1);
    // Ctrl+A selects the whole text of the view, so the following Ctrl+C or Ctrl+X takes all of
    // it.
    const auto selectAllIn = [this](const std::string& view) { keyInto(view, Qt::Key_A); };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string written;
    };
    // Row 1 stays selected, so 复制单条 on b1 gives "b1" and 复制整行 gives the second row.
    const auto resultMenuItem = [this](const char16_t* item) {
        return [this, item] {
            choose(gbk(item));
            const QPoint onB1 = pointOn(0, 1);
            mainWindow_.OnResultRightDown(onB1.x(), onB1.y());
        };
    };
    // selectAllIn is captured by reference; the returned actions only run inside the loop below,
    // while it still exists.
    const auto keysInView = [&](const std::string& view, Qt::Key key) {
        return [&, view, key] {
            selectAllIn(view);
            keyInto(view, key);
        };
    };
    const Case cases[] = {
        {"复制 on the test text", editMenuItem(u"复制", false), "test text"},
        {"剪贴 on the test text", editMenuItem(u"剪贴", false), "test text"},
        {"复制 on the keyword field", editMenuItem(u"复制", true), "keyword"},
        {"剪贴 on the keyword field", editMenuItem(u"剪贴", true), "keyword"},
        {"复制单条", resultMenuItem(u"复制单条 "), "b1"},
        {"复制整行", resultMenuItem(u"复制整行 "), "\ta2\tb2\tc2"},
        {"复制代码", [this] { mainWindow_.CopyGeneratedCode(); }, "generated code"},
        {"Ctrl+C in the test text", keysInView(names::testTextView, Qt::Key_C), "test text"},
        {"Ctrl+X in the test text", keysInView(names::testTextView, Qt::Key_X), "test text"},
        {"Ctrl+C in the pattern box", keysInView(names::patternEdit, Qt::Key_C), "pattern"},
        {"Ctrl+X in the pattern box", keysInView(names::patternEdit, Qt::Key_X), "pattern"},
        {"Ctrl+C in the replace view", keysInView(names::replaceResultView, Qt::Key_C), "replaced"},
        {"Ctrl+C in the code view", keysInView(names::generatedCodeView, Qt::Key_C), "generated code"},
        {"Ctrl+C in the hint view", keysInView(names::syntaxHintView, Qt::Key_C), "hint"},
        {"Ctrl+C in the result table", [this] { keyInto(names::resultTable, Qt::Key_C); }, "a2"},
        {"Ctrl+C in the keyword field",
         [this] {
             click(objects().keywordEdit);
             keywordKey('A');
             keywordKey('C');
         },
         "keyword"},
        {"another program", [] { QGuiApplication::clipboard()->setText("elsewhere"); }, "elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every view gets a known text each round, since a cut in an earlier case empties its
        // source.
        testText().setText("test text");
        objects().keywordEdit.text("keyword");
        EditBox::named(window_, names::patternEdit).setText("pattern");
        RichEdit::named(window_, names::replaceResultView).setText("replaced");
        EditBox::named(window_, names::generatedCodeView).setText("generated code");
        EditBox::named(window_, names::syntaxHintView).setText("hint");
        testText().setSelectionStart(0);
        // Start 0 with length -1 selects the whole test text, which the 复制 and 剪贴 cases on it rely
        // on.
        testText().setSelectionLength(-1);
        Clipboard::setText("before");
        choose(gbk(u"复制全部"));
        // The copy is started before the action, so the action's write is the later one and must
        // win.
        mainWindow_.OnResultRightDown(10, 10);
        c.act();
        EXPECT_EQ(clipboardAfterJobs(), c.written);
    }
    // With nothing written after it, the copy still arrives.
    choose(gbk(u"复制全部"));
    mainWindow_.OnResultRightDown(10, 10);
    EXPECT_EQ(clipboardAfterJobs(), "\ta1\tb1\tc1\r\n\ta2\tb2\tc2\r\n");
}

TEST_F(MainWindowMenus, TheTrayDoubleClickRestoresAMinimisedWindowAndASingleClickDoesNothing)
{
    showWindow(window_, SW_MINIMIZE);
    ASSERT_TRUE(isMinimized(window_));
    const TrayIcon tray = TrayIcon::of(window_);
    // A single click leaves the window minimised.
    tray.deliver(TrayActivation::Click);
    EXPECT_TRUE(isMinimized(window_));
    tray.deliver(TrayActivation::DoubleClick);
    EXPECT_FALSE(isMinimized(window_));
    EXPECT_FALSE(windowExStyle(window_) & WS_EX_TOOLWINDOW) << "shown in the taskbar";

    // The choice is set before the tray menu appears; taking 显示主界面 restores the window.
    choose(gbk(u"显示主界面"));
    showWindow(window_, SW_MINIMIZE);
    tray.deliver(TrayActivation::ContextMenu);
    EXPECT_EQ(menusShown, std::vector<std::string>{names::trayMenu});
    EXPECT_FALSE(isMinimized(window_));
}

TEST_F(MainWindowMenus, TheCaptionButtonsOpenTheTrayAndTheSkinMenus)
{
    // "nothing" matches no item, so each menu closes without a command.
    choose("nothing");
    // Button256 shows the tray menu and Button64 the skin menu, in that order.
    clickCaptionButton(toolkit::CaptionButtonKind::Button256);
    clickCaptionButton(toolkit::CaptionButtonKind::Button64);
    EXPECT_EQ(menusShown, (std::vector<std::string>{names::trayMenu, names::skinMenu}));
    click(objects().caseSensitiveCheckBox); // another control's click opens nothing
    EXPECT_EQ(menusShown.size(), 2u);
}

TEST_F(MainWindowMenus, TopmostTwiceLeavesTheWindowWhereItStarted)
{
    // The window's place is taken before any change, so both toggles can be compared to it.
    const QRect before = windowRect(window_);
    choose(gbk(u"主窗口置顶"));
    clickCaptionButton(toolkit::CaptionButtonKind::Button256);
    EXPECT_TRUE(windowExStyle(window_) & WS_EX_TOPMOST);
    EXPECT_EQ(windowRect(window_), before);
    clickCaptionButton(toolkit::CaptionButtonKind::Button256);
    EXPECT_FALSE(windowExStyle(window_) & WS_EX_TOPMOST);
    EXPECT_EQ(windowRect(window_), before);
}

TEST_F(MainWindowMenus, TheAboutBoxShowsTheAboutTextLineByLine)
{
    // Kept local because this fixture sets no message-box responder of its own; TearDown empties
    // it.
    std::vector<toolkit::MessageBoxRequest> shown;
    toolkit::setMessageBoxTestResponder([&](const toolkit::MessageBoxRequest& request) {
        shown.push_back(request);
        return toolkit::MessageBoxResult::Ok;
    });
    choose(gbk(u"关于"));
    clickCaptionButton(toolkit::CaptionButtonKind::Button256);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, window_);
    EXPECT_EQ(shown[0].title, gbk(u"关于信息"));
    EXPECT_EQ(shown[0].buttons, toolkit::MessageBoxButtons::Ok);
    EXPECT_EQ(shown[0].icon, toolkit::MessageBoxIcon::Information);
    EXPECT_TRUE(shown[0].beep);
    const std::string& text = shown[0].text;
    // Only the opening and closing text are fixed here; the middle is checked by the library
    // names' order and the line count.
    const std::string lines[] = {"Quarvix \r\n\r\n",
                                 ".\r\n" + gbk(u"极其方便程序员调试表达式。") + "\r\n\r\n"
                                     + gbk(u"支持一键生成\"易语言正则表达式代码。") + "\r\n\r\nversion\n"
                                     + gbk(u"：v1.3.0") + "\r\n\r\n\r\n"};
    EXPECT_TRUE(text.starts_with(lines[0])) << text;
    EXPECT_TRUE(text.ends_with(lines[1])) << text;
    const std::size_t regex = text.find("RegEx");
    const std::size_t deelx = text.find("DeelxRegEx");
    EXPECT_NE(regex, std::string::npos);
    EXPECT_LT(regex, deelx) << "the RegEx library is named first";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13) << "thirteen lines: the list skips line 13";
}

TEST_F(MainWindowMenus, ExitFromTheTrayMenuEndsTheProgramAlsoDuringAMatchRun)
{
    // A run that would fill the table for many seconds.
    EditBox::named(window_, names::patternEdit).setText("\\d");
    testText().setText(std::string(20000, '7'));
    click(objects().matchButton);
    // More than 10 rows shows the run is under way when exit is chosen.
    ASSERT_TRUE(pumpMessagesUntil([&] { return table().rowCount() > 10; }, 10000));

    choose(gbk(u"退出"));
    clickCaptionButton(toolkit::CaptionButtonKind::Button256);
    EXPECT_FALSE(TrayIcon::of(window_).isSet()) << "exit removes the tray icon";
    EXPECT_TRUE(pumpMessagesUntil([&] { return !matchRunning(); }, 5000)) << "exit stops the run";
    const int rows = table().rowCount();
    // The predicate never holds, so this just serves 100 ms of queued events, enough for late rows
    // to appear.
    pumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(table().rowCount(), rows) << "no rows after the exit";
}

TEST_F(MainWindowMenus, EachSkinComposesTheWindowAndTheLabelsFollowIt)
{
    // Every skin after the start skin, then the start skin again. Each opens its own image:
    // the window's background has that image's size.
    std::vector<const shell::Skin*> skins;
    // Skins are compared by address, so only kStartSkin itself is left out and then appended last.
    for (const shell::Skin& s : kSkins)
        if (&s != &kStartSkin)
            skins.push_back(&s);
    skins.push_back(&kStartSkin);
    toolkit::SkinWindow& skin = objects().mainSkin;
    // Painting stays suspended while a skin fades in.
    const auto fadeInEnds = [&] { return pumpMessagesUntil([&] { return !skin.paintingSuspended(); }, 5000); };
    ASSERT_TRUE(fadeInEnds());
    const toolkit::ColorRef startTheme = skin.themeColor();
    const QImage startPicture = skin.backBuffer().copy();
    std::vector<toolkit::ColorRef> themes;
    for (const shell::Skin* s : skins) {
        const std::string name(s->image);
        const std::span<const unsigned char> bytes = assets::imageBytes(s->image);
        // The embedded image is decoded only to learn its size, which the window's background must
        // match.
        const QSize size = QImage::fromData(bytes.data(), static_cast<int>(bytes.size())).size();
        ASSERT_FALSE(size.isEmpty()) << name;
        // The skin menu item is the skin's caption.
        choose(gbk(s->caption));
        clickCaptionButton(toolkit::CaptionButtonKind::Button64);
        ASSERT_TRUE(fadeInEnds()) << name;
        EXPECT_EQ(QSize(skin.backgroundImage().width(), skin.backgroundImage().height()), size) << name;
        themes.push_back(skin.themeColor());
        skin.repaint();
        // The title lies on the skin and follows it; the three labels on the light panel stay
        // black, whatever the skin.
        const toolkit::Argb title = objects().titleLabel.textColor();
        // The title must already have the colour that contrastingTextColour picks for its bounds
        // on the current skin layer.
        EXPECT_EQ(title, toolkit::contrastingTextColour(skin.skinLayer(), objects().titleLabel.bounds(), title))
            << name;
        for (toolkit::SkinLabel* label : {&objects().keywordLabel, &objects().patternLabel, &objects().syntaxLabel})
            EXPECT_EQ(label->textColor() & 0xFFFFFF, 0u) << "label " << label->id() << " over " << name;
    }
    // Sorted and de-duplicated, the count of distinct theme colours must equal the number of
    // skins, each applied once.
    std::sort(themes.begin(), themes.end());
    EXPECT_EQ(std::unique(themes.begin(), themes.end()) - themes.begin(), std::ssize(kSkins))
        << "each skin has its own theme colour";
    // The start skin was applied last, so its colour and picture must equal those taken before the
    // loop.
    EXPECT_EQ(skin.themeColor(), startTheme) << "the default skin brings the start colours back";
    EXPECT_TRUE(skin.backBuffer() == startPicture) << "the default skin brings the start picture back";
}
