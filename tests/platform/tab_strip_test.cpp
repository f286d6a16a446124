// The tab strip: tabs from their texts, the current tab, the change event for user and
// program changes, and tabs that share a strip too narrow for their texts.
#include "platform/tab_strip.h"

#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QTabBar>
#include <QTest>

#include <thread>

using text::gbk;
using namespace platform;

namespace {

// The main window's work tabs.
TabStripOptions workTabs()
{
    return {.tabs = {gbk(u"语法提示"), gbk(u"欲测试文本"), gbk(u"匹配结果"), gbk(u"替换结果"), gbk(u"生成代码")}};
}

class TabStripTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        tabs = TabStrip::create(window, gbk(u"高级选择夹1"), {230, 204, 310, 21}, workTabs());
        tabs.setOnTabChanged([this](int index) { changes.push_back(index); });
    }

    TabStrip tabs;
    std::vector<int> changes;
};

TEST_F(TabStripTest, HasTheGivenTabsAndStartsOnTheFirst)
{
    ASSERT_EQ(tabs.tabCount(), 5);
    EXPECT_EQ(tabs.tabText(0), gbk(u"语法提示"));
    EXPECT_EQ(tabs.tabText(4), gbk(u"生成代码"));
    EXPECT_EQ(tabs.tabText(5), "");
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(widgetAs<QTabBar>(tabs.handle())->tabText(1), QString::fromUtf16(u"欲测试文本"));
}

TEST_F(TabStripTest, ProgramChangesRaiseTheEventOncePerChange)
{
    tabs.setCurrentIndex(1);
    tabs.setCurrentIndex(1);
    tabs.setCurrentIndex(2);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    tabs.setCurrentIndex(5);
    tabs.setCurrentIndex(-1);
    EXPECT_EQ(tabs.currentIndex(), 2) << "an index outside the tabs changes nothing";
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(TabStripTest, ClickingATabRaisesTheEvent)
{
    auto* bar = widgetAs<QTabBar>(tabs.handle());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    EXPECT_EQ(tabs.currentIndex(), 3);
    EXPECT_EQ(changes, std::vector<int>{3});
}

// The tabs share the strip's width in proportion to their own sizes, whichever tab is current,
// however it became current, and after a text changes. The reference is a plain QTabBar set
// up alike, which gives each tab's own size.
TEST_F(TabStripTest, TabsShareTheWidthInProportionToTheirOwnSizes)
{
    struct PlainTabBar : QTabBar {
        using QTabBar::tabSizeHint;
    };
    // Narrower than the fixture's strip, so that the tabs must share its width.
    const TabStrip narrow = TabStrip::create(window, "narrow", {0, 0, 200, 21}, workTabs());
    auto* bar = widgetAs<QTabBar>(narrow.handle());
    PlainTabBar plain;
    plain.setFont(bar->font());
    plain.setStyleSheet(bar->styleSheet());
    plain.setExpanding(false);
    plain.setDrawBase(false);
    plain.setUsesScrollButtons(false);
    plain.setElideMode(Qt::ElideNone);
    for (int i = 0; i < bar->count(); ++i)
        plain.addTab(bar->tabText(i));

    const auto expectShared = [&](int current) {
        plain.setCurrentIndex(current);
        int total = 0;
        for (int i = 0; i < plain.count(); ++i)
            total += plain.tabSizeHint(i).width();
        ASSERT_GT(total, bar->width()) << "the texts need more than the strip's width";
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_EQ(bar->tabRect(i).width(), plain.tabSizeHint(i).width() * bar->width() / total)
                << "tab " << i << " with tab " << current << " current";
    };
    for (int current : {0, 3, 1, 4, 2, 0}) {
        narrow.setCurrentIndex(current);
        expectShared(current);
    }
    const QString longer = QString::fromUtf16(u"欲测试的很长很长的文本");
    bar->setTabText(1, longer);
    plain.setTabText(1, longer);
    expectShared(0);
}

TEST_F(TabStripTest, WorkerSelectsATabAndTheHandlerRunsOnTheUiThread)
{
    std::vector<std::thread::id> threads;
    tabs.setOnTabChanged([&](int index) {
        changes.push_back(index);
        threads.push_back(std::this_thread::get_id());
    });
    int seen = -1;
    runOnWorker([&] {
        tabs.setCurrentIndex(2);
        seen = tabs.currentIndex();
    });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(TabStripTest, EmptyStripHasNoCurrentTab)
{
    const TabStrip empty = TabStrip::create(window, "empty", {0, 0, 100, 20});
    EXPECT_EQ(empty.tabCount(), 0);
    EXPECT_EQ(empty.currentIndex(), -1);
    EXPECT_EQ(TabStrip().currentIndex(), -1) << "a null control";
}

} // namespace
