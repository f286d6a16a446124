// The main window's description against the form as designed: every named control with its
// kind, place and size, the tabs, the result table's columns and the pop-up menus.
#include "app/shell/main_window_description.h"

#include "app/shell/control_names.h"

#include <gtest/gtest.h>

using platform::ControlKind;
using text::gbk;
using namespace shell;

namespace {

struct ExpectedControl {
    std::string name;
    ControlKind kind;
    QRect geometry;
    bool visible;
};

std::vector<std::string> withoutSeparators(const std::vector<std::string>& items)
{
    std::vector<std::string> kept;
    for (const std::string& item : items)
        if (item != "-")
            kept.push_back(item);
    return kept;
}

} // namespace

TEST(MainWindowDescription, WindowPlaceSizeAndTitle)
{
    const platform::WindowDescription& window = mainWindowDescription();
    EXPECT_EQ(window.title, "Quarvix");
    EXPECT_EQ(window.geometry, QRect(50, 50, 608, 500));
}

TEST(MainWindowDescription, EveryNamedControlWithKindPlaceSizeAndStartVisibility)
{
    // Of the five overlapping work-area views only the syntax hint starts visible.
    const std::vector<ExpectedControl> expected = {
        {gbk(u"树型框1"), ControlKind::TreeView, {18, 116, 205, 346}, true},
        {gbk(u"编辑框_正则表达式"), ControlKind::EditBox, {231, 116, 359, 85}, true},
        {gbk(u"高级选择夹1"), ControlKind::TabStrip, {230, 204, 310, 21}, true},
        {gbk(u"编辑框_语法提示"), ControlKind::EditBox, {231, 230, 359, 230}, true},
        // A rich edit, like the test text: a replace result can be as big as the text it came from.
        {gbk(u"编辑框_替换结果"), ControlKind::RichEdit, {231, 230, 359, 230}, false},
        {gbk(u"超级列表框1"), ControlKind::ListView, {231, 232, 359, 228}, false},
        {gbk(u"编辑框_生成代码"), ControlKind::EditBox, {231, 254, 359, 206}, false},
        {gbk(u"超级编辑框_测试文本"), ControlKind::RichEdit, {231, 260, 359, 200}, false},
        {gbk(u"通用对话框1"), ControlKind::OpenFileDialog, {}, false},
    };
    const platform::WindowDescription& window = mainWindowDescription();
    ASSERT_EQ(window.controls.size(), expected.size());
    for (const ExpectedControl& e : expected) {
        const platform::ControlDescription* control = window.control(e.name);
        ASSERT_NE(control, nullptr) << e.name;
        EXPECT_EQ(control->kind, e.kind) << e.name;
        EXPECT_EQ(control->geometry, e.geometry) << e.name;
        EXPECT_EQ(control->visible, e.visible) << e.name;
    }
}

TEST(MainWindowDescription, TabsColumnsAndFileDialog)
{
    const platform::WindowDescription& window = mainWindowDescription();
    EXPECT_EQ(window.control(names::workTabs)->items,
              (std::vector<std::string>{gbk(u"语法提示"), gbk(u"欲测试文本"), gbk(u"匹配结果"), gbk(u"替换结果"),
                                        gbk(u"生成代码")}));

    const auto& columns = window.control(names::resultTable)->columns;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].title, gbk(u"序号"));
    EXPECT_EQ(columns[0].width, 50);
    EXPECT_EQ(columns[1].title, gbk(u"匹配文本"));
    EXPECT_EQ(columns[1].width, 110);

    const platform::ControlDescription* dialog = window.control(names::openFileDialog);
    EXPECT_EQ(dialog->text, gbk(u"请选择要打开的文件"));
    EXPECT_EQ(dialog->items, std::vector<std::string>{gbk(u"文件(txt htm html)|*.txt;*.htm;*.html|所有文件(*.*)|*.*")});
}

TEST(MainWindowDescription, PopupMenusWithTheirItems)
{
    // The first two result-table items end in a blank, which belongs to their text; the
    // shell's handlers go by an item's position, not its text.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {gbk(u"右键菜单"), {gbk(u"剪贴"), gbk(u"复制"), gbk(u"粘贴"), gbk(u"删除"), gbk(u"全选")}},
        {gbk(u"托盘菜单"), {gbk(u"显示主界面"), gbk(u"主窗口置顶"), gbk(u"关于"), gbk(u"退出")}},
        {gbk(u"列表框菜单"), {gbk(u"复制单条 "), gbk(u"复制整行 "), gbk(u"复制全部")}},
        {gbk(u"皮肤菜单"),
         {gbk(u"默认皮肤"), gbk(u"木板纹理"), gbk(u"旋转流星"), gbk(u"炫彩色"), gbk(u"玻璃格"), gbk(u"自然纯色2")}},
    };
    const platform::WindowDescription& window = mainWindowDescription();
    ASSERT_EQ(window.menus.size(), expected.size());
    for (const auto& [name, items] : expected) {
        const platform::MenuDescription* menu = window.menu(name);
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_EQ(withoutSeparators(menu->items), items) << name;
    }
}
