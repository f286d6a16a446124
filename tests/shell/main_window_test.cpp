// The main window as the program loads it, headless: the real window and its real standard
// controls, each found by its name with the place, size and start state the form gives.
#include "app/shell/main_window.h"

#include "app/shell/control_names.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/popup_menu.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

using text::gbk;
using namespace shell;

namespace {

class LoadedMainWindow : public ::testing::Test {
protected:
    // Each test gets a freshly loaded main window, reached only through the handle `load` returns;
    // controls are then looked up by name under that handle.
    void SetUp() override { window_ = mainWindow_.load(); }
    void TearDown() override { platform::destroyWindow(window_); }

    MainWindow mainWindow_;
    platform::WindowHandle window_;
};

} // namespace

TEST_F(LoadedMainWindow, ShowsAt50x50With608x500AndTheTitle)
{
    ASSERT_TRUE(platform::isWindow(window_));
    EXPECT_TRUE(platform::isWindowVisible(window_));
    // QRect here is left, top, width, height: the window's outer frame starts at 50,50 and is 608
    // by 500.
    EXPECT_EQ(platform::windowRect(window_), QRect(50, 50, 608, 500));
    EXPECT_EQ(platform::windowText(window_), "Quarvix");
}

TEST_F(LoadedMainWindow, EveryViewAtItsPlaceAndTheTestTextShownForTheStartTab)
{
    // The description shows only the syntax hint; selecting the start tab "欲测试文本" raises
    // the tab-changed event on this platform, which brings the test text to the front.
    using platform::StandardControl;
    // One row of the table: the looked-up control, the rectangle the form gives it, and whether it
    // starts shown.
    struct Expected {
        StandardControl control;
        QRect geometry;
        bool visible;
    };
    // The hint, replace result, result table and generated code views share the area below the tab
    // strip with the test text, so only the test text may be visible at the start.
    const std::vector<std::pair<std::string, Expected>> views = {
        {names::syntaxTree, {platform::TreeView::named(window_, names::syntaxTree), {18, 116, 205, 346}, true}},
        {names::patternEdit, {platform::EditBox::named(window_, names::patternEdit), {231, 116, 359, 85}, true}},
        {names::workTabs, {platform::TabStrip::named(window_, names::workTabs), {230, 204, 310, 21}, true}},
        {names::syntaxHintView,
         {platform::EditBox::named(window_, names::syntaxHintView), {231, 230, 359, 230}, false}},
        {names::replaceResultView,
         {platform::RichEdit::named(window_, names::replaceResultView), {231, 230, 359, 230}, false}},
        {names::resultTable, {platform::ListView::named(window_, names::resultTable), {231, 232, 359, 228}, false}},
        {names::generatedCodeView,
         {platform::EditBox::named(window_, names::generatedCodeView), {231, 254, 359, 206}, false}},
        {names::testTextView, {platform::RichEdit::named(window_, names::testTextView), {231, 260, 359, 200}, true}},
    };
    for (const auto& [name, view] : views) {
        // A lookup that finds no control of that name and kind tests false; asserting stops the
        // loop before geometry is read from it.
        ASSERT_TRUE(view.control) << name << " missing or of another kind";
        EXPECT_EQ(view.control.geometry(), view.geometry) << name;
        EXPECT_EQ(view.control.isVisible(), view.visible) << name;
    }
}

TEST_F(LoadedMainWindow, FiveTabsTwoColumnsAndEmptyInputs)
{
    const platform::TabStrip tabs = platform::TabStrip::named(window_, names::workTabs);
    const std::vector<std::string> expectedTabs = {gbk(u"语法提示"), gbk(u"欲测试文本"), gbk(u"匹配结果"),
                                                   gbk(u"替换结果"), gbk(u"生成代码")};
    // Asserted rather than expected, so the loop below never asks for a tab index the strip does
    // not have.
    ASSERT_EQ(tabs.tabCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs.tabText(i), expectedTabs[i]);

    const platform::ListView table = platform::ListView::named(window_, names::resultTable);
    // Two columns must exist before columns 0 and 1 are read.
    ASSERT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.columnTitle(0), gbk(u"序号"));
    EXPECT_EQ(table.columnWidth(0), 50);
    EXPECT_EQ(table.columnTitle(1), gbk(u"匹配文本"));
    EXPECT_EQ(table.columnWidth(1), 110);
    EXPECT_EQ(table.rowCount(), 0);

    EXPECT_EQ(platform::EditBox::named(window_, names::patternEdit).text(), "");
    EXPECT_EQ(platform::RichEdit::named(window_, names::testTextView).text(), "");
}

TEST_F(LoadedMainWindow, PopupMenusExistWithTheirItems)
{
    const platform::PopupMenu menu = platform::PopupMenu::named(window_, names::resultMenu);
    ASSERT_TRUE(menu);
    // Three entries give five items: each "-" is a separator between two entries, never at either
    // end.
    EXPECT_EQ(menu.items(),
              (std::vector<std::string>{gbk(u"复制单条 "), "-", gbk(u"复制整行 "), "-", gbk(u"复制全部")}));
    // The other three menus are only checked for existence, not for their items.
    for (const std::string& name : {names::editMenu, names::trayMenu, names::skinMenu})
        EXPECT_TRUE(platform::PopupMenu::named(window_, name)) << name;
}

TEST_F(LoadedMainWindow, DestroyingTheWindowTakesItsControlsAlong)
{
    // The control object is taken before the window goes, to show that it then reads as gone and
    // yields empty text instead of its old contents.
    const platform::EditBox pattern = platform::EditBox::named(window_, names::patternEdit);
    platform::destroyWindow(window_);
    EXPECT_FALSE(pattern.exists());
    EXPECT_EQ(pattern.text(), "");
}

// Checks that the window's lifetime follows the MainWindow object without any explicit destroy
// call.
TEST(MainWindowLifetime, TheWindowGoesWithTheObjectsThatComposeIt)
{
    platform::WindowHandle window;
    {
        MainWindow mainWindow;
        window = mainWindow.load();
        ASSERT_TRUE(platform::isWindow(window));
    }
    // Leaving the scope destroys the MainWindow, and its native window goes with it.
    EXPECT_FALSE(platform::isWindow(window));
    // A message sent to the dead handle returns 0 rather than reaching any handler.
    EXPECT_EQ(platform::sendMessage(window, platform::WM_CLOSE), 0) << "a message for it is dropped";
}
