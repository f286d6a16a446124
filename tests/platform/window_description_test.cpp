// Loading a window description creates every described control with its place, text,
// tabs, columns, items, visibility and read-only state, plus its menus and file dialog,
// before the created event runs.
#include "platform/window_description.h"

#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/open_file_dialog.h"
#include "platform/popup_menu.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using text::gbk;
using namespace platform;

namespace {

// Fills only the name, kind and geometry; every other field keeps the default of
// ControlDescription, so each control below sets just what its tests read back.
ControlDescription describe(std::string name, ControlKind kind, QRect geometry)
{
    ControlDescription control;
    control.name = std::move(name);
    control.kind = kind;
    control.geometry = geometry;
    return control;
}

// One window with a control of each kind the tests look at, some hidden, one read-only and one
// single-line, plus a popup menu and an open-file dialog that has no place.
WindowDescription smallDescription()
{
    WindowDescription window;
    window.title = "Quarvix";
    window.geometry = {50, 50, 608, 500};

    ControlDescription tree = describe(gbk(u"树型框1"), ControlKind::TreeView, {18, 116, 205, 346});
    // The 2 makes "^ x" a child of the root before it, its 1 is the image index that itemImage(1)
    // reads back, and the true flag makes the third item start expanded.
    tree.treeItems = {{1, gbk(u"正则语法说明"), 0, false}, {2, "^ x", 1, false}, {1, gbk(u"正则常用例程"), 0, true}};

    ControlDescription pattern = describe(gbk(u"编辑框_正则表达式"), ControlKind::EditBox, {231, 116, 359, 85});
    // A CR LF pair, which the created event and the edit box test both expect to read back
    // unchanged.
    pattern.text = "a\r\nb";

    ControlDescription line = describe("line", ControlKind::EditBox, {1, 2, 100, 20});
    line.multiLine = false;
    line.text = "one line";

    ControlDescription tabs = describe(gbk(u"高级选择夹1"), ControlKind::TabStrip, {230, 204, 310, 21});
    tabs.items = {gbk(u"语法提示"), gbk(u"欲测试文本")};

    ControlDescription hint = describe(gbk(u"编辑框_语法提示"), ControlKind::EditBox, {231, 230, 359, 230});
    hint.readOnly = true;

    ControlDescription results = describe(gbk(u"超级列表框1"), ControlKind::ListView, {231, 232, 359, 228});
    results.columns = {{gbk(u"序号"), 50}, {gbk(u"匹配文本"), 110}};
    // Hidden controls are still created and found by name; isVisible reports false for them.
    results.visible = false;

    ControlDescription testText = describe(gbk(u"超级编辑框_测试文本"), ControlKind::RichEdit, {231, 260, 359, 200});
    testText.visible = false;

    // An empty rectangle, since the dialog has no place in the window. Its text becomes the dialog
    // title. Its one item holds label and pattern pairs split by '|', which the dialog test sees
    // as two name filters.
    ControlDescription dialog = describe(gbk(u"通用对话框1"), ControlKind::OpenFileDialog, {});
    dialog.text = gbk(u"请选择要打开的文件");
    dialog.items = {gbk(u"文件(txt htm html)|*.txt;*.htm;*.html|所有文件(*.*)|*.*")};
    dialog.visible = false;

    window.controls = {tree, pattern, line, tabs, hint, results, testText, dialog};
    // The "-" item stays in the menu's item list just as written, as the menu test checks.
    window.menus = {{gbk(u"右键菜单"), {gbk(u"剪贴"), "-", gbk(u"复制")}}};
    return window;
}

class LoadWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The created event reads the pattern box's text, so the test can tell that the controls
        // already exist and hold their text when the event runs.
        window = loadWindow(smallDescription(), [this](WindowHandle created) {
            createdWith = created;
            patternInCreatedEvent = EditBox::named(created, gbk(u"编辑框_正则表达式")).text();
        });
    }
    void TearDown() override
    {
        // The responder is set on the class, so it is cleared here to keep one test's answer from
        // reaching the next. The posted deferred deletes then run, so the destroyed window's
        // widgets are gone before the next test builds its own.
        OpenFileDialog::setTestResponder({});
        destroyWindow(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    WindowHandle window;
    WindowHandle createdWith;
    std::string patternInCreatedEvent;
};

TEST_F(LoadWindow, CreatedEventSeesTheWindowWithItsControls)
{
    ASSERT_TRUE(window);
    EXPECT_EQ(createdWith, window);
    EXPECT_EQ(patternInCreatedEvent, "a\r\nb");
    EXPECT_EQ(windowRect(window), QRect(50, 50, 608, 500));
    EXPECT_EQ(windowText(window), "Quarvix");
    EXPECT_FALSE(isWindowVisible(window)) << "the created event decides how it shows";
}

TEST_F(LoadWindow, EditBoxesHaveTheirPlaceTextAndState)
{
    const EditBox pattern = EditBox::named(window, gbk(u"编辑框_正则表达式"));
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern.geometry(), QRect(231, 116, 359, 85));
    EXPECT_EQ(pattern.text(), "a\r\nb");
    EXPECT_FALSE(pattern.isReadOnly());
    EXPECT_TRUE(pattern.isVisible());

    EXPECT_TRUE(EditBox::named(window, gbk(u"编辑框_语法提示")).isReadOnly());
    EXPECT_EQ(EditBox::named(window, "line").text(), "one line");
}

TEST_F(LoadWindow, RichEditListTreeAndTabsAreThere)
{
    const RichEdit testText = RichEdit::named(window, gbk(u"超级编辑框_测试文本"));
    ASSERT_TRUE(testText);
    EXPECT_FALSE(testText.isVisible());
    EXPECT_EQ(testText.geometry(), QRect(231, 260, 359, 200));

    const ListView results = ListView::named(window, gbk(u"超级列表框1"));
    ASSERT_TRUE(results);
    EXPECT_FALSE(results.isVisible());
    ASSERT_EQ(results.columnCount(), 2);
    EXPECT_EQ(results.columnTitle(1), gbk(u"匹配文本"));
    EXPECT_EQ(results.columnWidth(0), 50);

    const TreeView tree = TreeView::named(window, gbk(u"树型框1"));
    ASSERT_EQ(tree.itemCount(), 3);
    EXPECT_EQ(tree.itemText(2), gbk(u"正则常用例程"));
    EXPECT_EQ(tree.itemImage(1), 1);
    EXPECT_TRUE(tree.isExpanded(2));

    const TabStrip tabs = TabStrip::named(window, gbk(u"高级选择夹1"));
    ASSERT_EQ(tabs.tabCount(), 2);
    EXPECT_EQ(tabs.tabText(1), gbk(u"欲测试文本"));
    EXPECT_EQ(tabs.geometry(), QRect(230, 204, 310, 21));
}

TEST_F(LoadWindow, KindsDoNotMix)
{
    // Looking up a name under the wrong kind gives a null control, so each lookup by name also
    // checks the kind.
    EXPECT_FALSE(ListView::named(window, gbk(u"树型框1")));
    EXPECT_FALSE(TreeView::named(window, gbk(u"超级列表框1")));
    EXPECT_FALSE(TabStrip::named(window, gbk(u"编辑框_正则表达式")));
}

TEST_F(LoadWindow, MenusAndTheFileDialogComeFromTheDescription)
{
    const PopupMenu menu = PopupMenu::named(window, gbk(u"右键菜单"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu.items(), (std::vector<std::string>{gbk(u"剪贴"), "-", gbk(u"复制")}));

    const OpenFileDialog dialog = OpenFileDialog::named(window, gbk(u"通用对话框1"));
    ASSERT_TRUE(dialog);
    FileDialogRequest seen;
    // open passes its request to the responder and returns the responder's answer, so the empty
    // optional comes back as nullopt.
    OpenFileDialog::setTestResponder([&](const FileDialogRequest& request) {
        seen = request;
        return std::optional<QString>();
    });
    EXPECT_EQ(dialog.open(), std::nullopt);
    EXPECT_EQ(seen.title, gbk(u"请选择要打开的文件"));
    EXPECT_EQ(seen.nameFilters.size(), 2);
}

TEST_F(LoadWindow, ControlsGoAwayWithTheWindow)
{
    const RichEdit testText = RichEdit::named(window, gbk(u"超级编辑框_测试文本"));
    // After destroyWindow, the control value taken earlier reports that it no longer exists, a
    // lookup by name under the old handle gives null, and find answers -1.
    destroyWindow(window);
    EXPECT_FALSE(testText.exists());
    EXPECT_FALSE(PopupMenu::named(window, gbk(u"右键菜单")));
    EXPECT_EQ(testText.find("a", 0), -1);
}

} // namespace
