// The tab strip: tabs from their texts, the current tab, and the change event for user
// and program changes.
#include "platform/tab_strip.h"

#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QTabBar>
#include <QTest>

#include <thread>

using text::gbk;
using namespace platform;

namespace {

class TabStripTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        tabs = TabStrip::create(
            window, gbk(u"高级选择夹1"), {230, 204, 310, 21},
            {.tabs = {gbk(u"语法提示"), gbk(u"欲测试文本"), gbk(u"匹配结果"), gbk(u"替换结果"), gbk(u"生成代码")}});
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
