// Pop-up menus: made from item lists with "-" separators, found by name on their window,
// answered through the test responder or shown for real; item indexes count separators.
#include "platform/popup_menu.h"

#include "platform/window_system.h"
#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include <thread>
#include <vector>

using text::gbk;
using namespace platform;

namespace {

// The test responder is a static setting of PopupMenu, so TearDown clears it before the fixture's
// own teardown. Otherwise one test's answer would also answer menus in the next test.
class PopupMenuTest : public ControlFixture {
protected:
    void TearDown() override
    {
        PopupMenu::setTestResponder({});
        ControlFixture::TearDown();
    }

    PopupMenu makeListMenu()
    {
        // Five items, two of them "-" separators, so the items that can be chosen are at indexes
        // 0, 2 and 4.
        return PopupMenu::create(window, gbk(u"列表框菜单"),
                                 {gbk(u"复制单条 "), "-", gbk(u"复制整行 "), "-", gbk(u"复制全部")});
    }
};

TEST_F(PopupMenuTest, ShowsItemsAndSeparators)
{
    const PopupMenu menu = makeListMenu();
    // The handle is the QMenu itself, and each "-" became a separator action.
    auto* widget = widgetAs<QMenu>(menu.handle());
    ASSERT_NE(widget, nullptr);
    const QList<QAction*> actions = widget->actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf16(u"复制单条 "));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[4]->text(), QString::fromUtf16(u"复制全部"));
    // Creating a menu does not show it.
    EXPECT_FALSE(widget->isVisible());
}

TEST_F(PopupMenuTest, FoundByNameOnItsWindow)
{
    const PopupMenu menu = makeListMenu();
    // named looks up a menu by its name on the given window. An unknown name gives a menu that
    // tests false.
    EXPECT_EQ(PopupMenu::named(window, gbk(u"列表框菜单")).handle(), menu.handle());
    EXPECT_EQ(PopupMenu::named(window, gbk(u"列表框菜单")).items().size(), 5u);
    EXPECT_FALSE(PopupMenu::named(window, gbk(u"托盘菜单")));
}

TEST_F(PopupMenuTest, ResponderChoosesByIndexInTheItemList)
{
    const PopupMenu menu = makeListMenu();
    MenuRequest seen;
    struct Case {
        int answer, expected;
        const char* why;
    };
    const Case cases[] = {
        {4, 4, "the last item: separators count"}, {0, 0, "the first item"}, {-1, -1, "closed without a choice"},
        {1, -1, "a separator cannot be chosen"},   {5, -1, "past the end"},
    };
    for (const Case& c : cases) {
        // The responder sees the whole request and returns an index. popUp passes back a valid
        // item index, but turns -1, a separator and an out-of-range index into -1.
        PopupMenu::setTestResponder([&](const MenuRequest& request) {
            seen = request;
            return c.answer;
        });
        EXPECT_EQ(menu.popUp(), c.expected) << c.why;
    }
    EXPECT_EQ(seen.name, gbk(u"列表框菜单"));
    EXPECT_EQ(seen.items.size(), 5u);
}

// Without a test answer the real menu shows its items; keys choose as a user's would:
// three steps down reach "复制全部" (separators are skipped, yet counted in the index), and
// Esc closes it without a choice.
TEST_F(PopupMenuTest, TheRealMenuAnswersTheItemChosenWithTheKeyboard)
{
    const PopupMenu menu = makeListMenu();
    struct Case {
        std::vector<Qt::Key> keys;
        int expected;
    };
    const Case cases[] = {{{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 4},
                          {{Qt::Key_Down, Qt::Key_Return}, 0},
                          {{Qt::Key_Escape}, -1}};
    for (const Case& c : cases) {
        QStringList shown;
        // -2 is not a value popUp gives, so a result that was never set cannot pass.
        int chosen = -2;
        // answerShownWindow runs the first function and hands each window shown meanwhile to the
        // second. The second returns false for anything that is not a QMenu, so that window is not
        // taken as the answer.
        const bool answered = answerShownWindow([&] { chosen = menu.popUp(); },
                                                [&](QWidget& widget) {
                                                    auto* shownMenu = qobject_cast<QMenu*>(&widget);
                                                    if (!shownMenu)
                                                        return false;
                                                    for (const QAction* action : shownMenu->actions())
                                                        shown << action->text();
                                                    for (const Qt::Key key : c.keys) {
                                                        // Keys go straight to the shown menu through
                                                        // sendEvent. Down skips the separators, so three
                                                        // presses reach index 4 and one press reaches index
                                                        // 0.
                                                        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                                                        QCoreApplication::sendEvent(shownMenu, &press);
                                                    }
                                                    return true;
                                                });
        ASSERT_TRUE(answered) << "no menu showed";
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(shown.size(), 5);
        EXPECT_EQ(shown.value(4), QString::fromUtf16(u"复制全部"));
    }
}

TEST_F(PopupMenuTest, WorkerPopsUpOnTheUiThread)
{
    // "复制全部" runs on its own thread; a menu asked for from a worker is answered all the same.
    const PopupMenu menu = makeListMenu();
    std::thread::id answeredOn;
    // The responder records the thread it runs on. That must be the test's own thread, even though
    // popUp was called on a worker.
    PopupMenu::setTestResponder([&](const MenuRequest&) {
        answeredOn = std::this_thread::get_id();
        return 2;
    });
    int chosen = -1;
    runOnWorker([&] { chosen = menu.popUp(); });
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(PopupMenuTest, MenuOfAGoneWindowChoosesNothing)
{
    // A separate top-level window is made so it can be destroyed without touching the fixture's
    // window.
    TopLevelWindowOptions options;
    const WindowHandle other = createTopLevelWindow(options);
    const PopupMenu menu = PopupMenu::create(other, "m", {"a"});
    PopupMenu::setTestResponder([](const MenuRequest&) { return 0; });
    EXPECT_EQ(menu.popUp(), 0);
    destroyWindow(other);
    // Once its window is gone, the menu gives -1 even though the responder answers 0, and it has
    // no items left.
    EXPECT_EQ(menu.popUp(), -1);
    EXPECT_TRUE(menu.items().empty());
}

} // namespace
