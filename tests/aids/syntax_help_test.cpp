// The syntax-help tree on the composed main window: its items as the window shows them, and
// the hint view after selecting each entry by program, keyboard and mouse.
#include "app/aids/syntax_tree_items.h"
#include "tests/aids/expected_hints.h"
#include "tests/aids/main_window_fixture.h"
#include "text/gbk_literal.h"

#include <QTest>

using namespace aids_test;
using namespace shell;

namespace {

class SyntaxTreeTest : public MainWindowTest {
protected:
    // Selects `index` as the program does and returns what the hint view then shows.
    std::string hintAfterSelecting(int index)
    {
        tree().setCurrent(index);
        return hintView().text();
    }
};

} // namespace

TEST_F(SyntaxTreeTest, TheTreeHoldsTheItemsInPreOrderWithTheirImages)
{
    const platform::TreeView t = tree();
    ASSERT_EQ(t.itemCount(), 59);
    const std::vector<aids::SyntaxTreeItem>& items = aids::syntaxTreeItems();
    for (int i = 0; i < 59; ++i) {
        EXPECT_EQ(t.itemText(i), items[i].text) << i;
        EXPECT_EQ(t.itemImage(i), items[i].image) << i;
    }
    // The widget's own tree: three levels, the entries under the first root, the groups
    // under the second.
    QTreeWidget* widget = treeWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->topLevelItemCount(), 2);
    EXPECT_EQ(widget->topLevelItem(0)->childCount(), 32);
    QTreeWidgetItem* examples = widget->topLevelItem(1);
    ASSERT_EQ(examples->childCount(), 3);
    EXPECT_EQ(examples->child(0)->childCount(), 10);
    EXPECT_EQ(examples->child(1)->childCount(), 6);
    EXPECT_EQ(examples->child(2)->childCount(), 6);
    EXPECT_EQ(examples->child(2)->child(5)->text(0), QString::fromUtf16(u"匹配多行文本"));
    EXPECT_FALSE(widget->topLevelItem(0)->icon(0).isNull());
    EXPECT_FALSE(examples->child(0)->child(0)->icon(0).isNull());
}

TEST_F(SyntaxTreeTest, OnlyTheExamplesRootStartsOpen)
{
    const platform::TreeView t = tree();
    EXPECT_FALSE(t.isExpanded(0));
    EXPECT_TRUE(t.isExpanded(33));
    for (const int group : {34, 45, 52})
        EXPECT_FALSE(t.isExpanded(group)) << group;
    EXPECT_EQ(t.currentIndex(), -1) << "nothing is selected at start";
}

TEST_F(SyntaxTreeTest, EverySyntaxEntryShowsItsTokenAndExplanation)
{
    for (int i = 1; i <= 32; ++i)
        EXPECT_EQ(hintAfterSelecting(i), entryHintText(kEntryHints[i - 1])) << i;
    // The first entry: the backslash alone, not the nine blanks after it.
    EXPECT_TRUE(hintAfterSelecting(1).starts_with("\\\r\n----"));
}

TEST_F(SyntaxTreeTest, EveryExampleShowsItsWholeText)
{
    for (const ExampleHint& example : kExampleHints)
        EXPECT_EQ(hintAfterSelecting(example.index), exampleHintText(example)) << example.index;
}

TEST_F(SyntaxTreeTest, RootsAndGroupsChangeNeitherTabNorHint)
{
    hintView().setText("before");
    for (const int index : {0, 33, 34, 45, 52}) {
        tree().setCurrent(index);
        EXPECT_EQ(tabs().currentIndex(), 1) << index;
        EXPECT_EQ(hintView().text(), "before") << index;
        EXPECT_TRUE(testText().isVisible()) << index;
    }
    tree().setCurrent(-1);
    EXPECT_EQ(hintView().text(), "before") << "nothing selected any more";
}

TEST_F(SyntaxTreeTest, AnEntrySwitchesToTheHintTabBeforeWritingTheHint)
{
    // The tab is selected by the program here, which raises the tab-changed event: what the
    // hint view shows at that moment tells whether the text came before or after the tab.
    std::vector<std::string> seenAtTabChange;
    tabs().setOnTabChanged([&](int) {
        seenAtTabChange.push_back(hintView().text());
        mainWindow_.ShowTabView();
    });
    for (const int index : {2, 40}) {
        tabs().setCurrentIndex(2);
        hintView().setText("before");
        seenAtTabChange.clear();
        tree().setCurrent(index);
        EXPECT_EQ(tabs().currentIndex(), 0) << index;
        EXPECT_EQ(seenAtTabChange, std::vector<std::string>{"before"}) << index;
        EXPECT_TRUE(hintView().isVisible()) << index;
        EXPECT_FALSE(platform::ListView::named(window_, names::resultTable).isVisible()) << index;
        EXPECT_NE(hintView().text(), "before") << index;
        tree().setCurrent(-1);
    }
    tabs().setOnTabChanged([this](int) { mainWindow_.ShowTabView(); });
}

TEST_F(SyntaxTreeTest, ArrowKeysUpdateTheHintAtEveryStep)
{
    QTreeWidget* widget = treeWidget();
    ASSERT_NE(widget, nullptr);
    tree().setCurrent(1);
    widget->setFocus();
    for (int i = 2; i <= 5; ++i) {
        QTest::keyClick(widget, Qt::Key_Down);
        ASSERT_EQ(tree().currentIndex(), i);
        EXPECT_EQ(hintView().text(), entryHintText(kEntryHints[i - 1])) << i;
    }
    QTest::keyClick(widget, Qt::Key_Up);
    EXPECT_EQ(hintView().text(), entryHintText(kEntryHints[3]));

    // Into the examples: the number group opened by the keyboard, then its first example.
    tree().setCurrent(45);
    QTest::keyClick(widget, Qt::Key_Right);
    EXPECT_TRUE(tree().isExpanded(45));
    QTest::keyClick(widget, Qt::Key_Down);
    ASSERT_EQ(tree().currentIndex(), 46);
    EXPECT_EQ(hintView().text(), exampleHintText(kExampleHints[10]));
    QTest::keyClick(widget, Qt::Key_Up);
    EXPECT_EQ(tree().currentIndex(), 45);
    EXPECT_EQ(hintView().text(), exampleHintText(kExampleHints[10])) << "a group leaves the hint";
}

TEST_F(SyntaxTreeTest, AClickOnAnExampleShowsIt)
{
    QTreeWidget* widget = treeWidget();
    ASSERT_NE(widget, nullptr);
    widget->topLevelItem(1)->child(2)->setExpanded(true); // "匹配字符串"
    QTreeWidgetItem* multiLine = widget->topLevelItem(1)->child(2)->child(5);
    const QRect rect = widget->visualItemRect(multiLine);
    ASSERT_TRUE(rect.isValid());
    EXPECT_EQ(rect.height(), 18) << "rows of a fixed height";
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(tree().currentIndex(), 58);
    EXPECT_EQ(tabs().currentIndex(), 0);
    EXPECT_EQ(hintView().text(), exampleHintText(kExampleHints.back()));
}
