// The tree view: pre-order indexes over collapsed and expanded items, the current item,
// and the selection event for program, keyboard and mouse changes.
#include "platform/tree_view.h"

#include "platform/window_system.h"
#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <thread>

using text::gbk;
using namespace platform;

namespace {

// Shaped like the syntax tree: a collapsed root with entries, an expanded root with groups.
std::vector<TreeItem> sampleItems()
{
    return {
        {1, gbk(u"正则语法说明"), 0, false}, // 0
        {2, "^         start", 1, false},    // 1
        {2, "$         end", 1, false},      // 2
        {1, gbk(u"正则常用例程"), 0, true},  // 3
        {2, gbk(u"网页相关"), 0, false},     // 4
        {3, gbk(u"匹配HTML标记"), 1, false}, // 5
        {3, gbk(u"匹配链接地址"), 1, false}, // 6
        {2, gbk(u"号码相关"), 0, false},     // 7
        {3, gbk(u"匹配手机号码"), 1, false}, // 8
    };
}

QImage filled(QColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class TreeViewTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        tree = TreeView::create(window, gbk(u"树型框1"), {18, 116, 205, 346},
                                {.images = {filled(Qt::blue), filled(Qt::magenta)}, .items = sampleItems()});
        tree.setOnSelectionChanged([this](int index) { events.push_back(index); });
        widget = widgetAs<QTreeWidget>(tree.handle());
    }

    QTreeWidgetItem* node(int index) const
    {
        QTreeWidgetItemIterator it(widget);
        for (int i = 0; i < index && *it; ++i)
            ++it;
        return *it;
    }

    TreeView tree;
    QTreeWidget* widget = nullptr;
    std::vector<int> events;
};

TEST_F(TreeViewTest, ItemsKeepTheirPreOrderIndexTextAndImage)
{
    ASSERT_EQ(tree.itemCount(), 9);
    const std::vector<TreeItem> items = sampleItems();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(tree.itemText(i), items[i].text) << i;
        EXPECT_EQ(tree.itemImage(i), items[i].imageIndex) << i;
    }
    EXPECT_EQ(tree.itemText(9), "");
    EXPECT_EQ(tree.itemImage(-1), -1);

    // The widget's own pre-order walk meets the same items in the same order.
    EXPECT_EQ(node(5)->text(0), QString::fromUtf16(u"匹配HTML标记"));
    EXPECT_EQ(node(5)->parent(), node(4));
    EXPECT_EQ(node(7)->parent(), node(3));
    EXPECT_EQ(node(3)->parent(), nullptr);
    EXPECT_FALSE(node(8)->icon(0).isNull());
}

TEST_F(TreeViewTest, ExpandedAtCreationShowsTheChildrenOnly)
{
    EXPECT_FALSE(tree.isExpanded(0));
    EXPECT_TRUE(tree.isExpanded(3)) << "expanded before its children were added";
    EXPECT_FALSE(widget->visualItemRect(node(1)).isValid()) << "under a collapsed root";
    EXPECT_TRUE(widget->visualItemRect(node(4)).isValid()) << "a group of the expanded root shows";
    EXPECT_FALSE(widget->visualItemRect(node(5)).isValid()) << "its groups start collapsed";
}

TEST_F(TreeViewTest, LevelsDeeperThanOneStepAttachToTheLastItem)
{
    const TreeView loose = TreeView::create(window, "loose", {0, 0, 100, 100});
    loose.appendItem({3, "a", 0, false}); // nothing before: a root
    loose.appendItem({5, "b", 0, false}); // one below a
    loose.appendItem({0, "c", 0, false}); // a root
    auto* w = widgetAs<QTreeWidget>(loose.handle());
    ASSERT_EQ(w->topLevelItemCount(), 2);
    EXPECT_EQ(w->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(w->topLevelItem(1)->text(0), "c");
}

TEST_F(TreeViewTest, ProgramSelectionRaisesTheEventAndShowsTheItem)
{
    EXPECT_EQ(tree.currentIndex(), -1);
    tree.setCurrent(2);
    EXPECT_EQ(tree.currentIndex(), 2);
    EXPECT_EQ(events, std::vector<int>{2});
    EXPECT_TRUE(tree.isExpanded(0)) << "the parent opens to show the current item";

    tree.setCurrent(2);
    EXPECT_EQ(events.size(), 1u) << "no change, no event";

    tree.setCurrent(-1);
    EXPECT_EQ(tree.currentIndex(), -1);
    EXPECT_EQ(events.back(), -1);
    tree.setCurrent(99);
    EXPECT_EQ(tree.currentIndex(), -1);
}

TEST_F(TreeViewTest, KeyboardMovesCountCollapsedChildren)
{
    tree.setCurrent(0);
    events.clear();
    tree.setCurrent(0);
    widget->setFocus();
    // Root 0 is collapsed: Down passes over its two hidden entries to root 3.
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(tree.currentIndex(), 3);
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(tree.currentIndex(), 4);
    EXPECT_EQ(events, (std::vector<int>{3, 4}));
}

TEST_F(TreeViewTest, MouseClickSelects)
{
    const QRect rect = widget->visualItemRect(node(7));
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(tree.currentIndex(), 7);
    EXPECT_EQ(events, std::vector<int>{7});
}

TEST_F(TreeViewTest, RowsAreEighteenPixelsHigh)
{
    for (const int index : {0, 3, 4})
        EXPECT_EQ(widget->visualItemRect(node(index)).height(), 18) << index;
    EXPECT_EQ(widget->visualItemRect(node(4)).top(), 2 * 18) << "the third visible row";
}

TEST_F(TreeViewTest, NoEventAfterTheControlIsDestroyed)
{
    // The window's widget is deleted only later, and until then a focus change can still
    // make an item current; the handler may belong to an owner that is gone.
    const QPointer<QTreeWidget> alive = widget;
    destroyWindow(window);
    ASSERT_TRUE(alive);
    alive->setCurrentItem(alive->topLevelItem(1));
    EXPECT_TRUE(events.empty());
}

TEST_F(TreeViewTest, HandlerMaySelectAnotherItem)
{
    // A handler that moves the selection on runs again for the new item and ends.
    tree.setOnSelectionChanged([this](int index) {
        events.push_back(index);
        if (index == 4)
            tree.setCurrent(5);
    });
    tree.setCurrent(4);
    EXPECT_EQ(tree.currentIndex(), 5);
    EXPECT_EQ(events, (std::vector<int>{4, 5}));
}

TEST_F(TreeViewTest, WorkerReadsAndSelects)
{
    std::vector<std::thread::id> handlerThreads;
    tree.setOnSelectionChanged([&](int index) {
        events.push_back(index);
        handlerThreads.push_back(std::this_thread::get_id());
    });
    int current = -2;
    std::string text;
    runOnWorker([&] {
        tree.setCurrent(6);
        current = tree.currentIndex();
        text = tree.itemText(current);
    });
    EXPECT_EQ(current, 6);
    EXPECT_EQ(text, gbk(u"匹配链接地址"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), 6);
    for (std::thread::id id : handlerThreads)
        EXPECT_EQ(id, std::this_thread::get_id()) << "the handler runs on the UI thread";
}

} // namespace
