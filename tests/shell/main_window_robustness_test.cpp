// The main window under strain, headless: destroyed while a run fills the table, asked to
// close twice, repainted many times, busy with a long search.
#include "app/regex/worker_threads.h"
#include "platform/detail/control_widgets.h"
#include "tests/shell/composed_main_window.h"
#include "tests/support/watchdog.h"
#include "text/gbk_literal.h"
#include "toolkit/message_box.h"

#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <chrono>
#include <memory>

using text::gbk;
using namespace platform;
using shell_test::ComposedMainWindow;
using namespace shell;

namespace {

using namespace std::chrono_literals;

// Serves the UI thread for `ms` milliseconds.
void serveFor(int ms)
{
    pumpMessagesUntil([] { return false; }, ms);
}

// A close request as the window manager delivers it, through Qt's window-system events.
void requestClose(WindowHandle window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        hostWidget(window)->windowHandle());
}

bool nativeWindowExists(WindowHandle window)
{
    QWidget* widget = hostWidget(window);
    return widget && widget->windowHandle() && widget->windowHandle()->handle() != nullptr;
}

} // namespace

// The window, and with it the runner, goes away while a run is filling the table and the UI
// thread still serves: neither may wait for the other.
TEST(MainWindowShutdown, DestroyingTheWindowDuringARunNeverHangs)
{
    Watchdog watchdog("destroying the main window during match runs", 120s);
    for (int round = 0; round < 12; ++round) {
        auto mainWindow = std::make_unique<MainWindow>();
        const WindowHandle window = mainWindow->load();
        EditBox::named(window, names::patternEdit).setText("(\\d)");
        RichEdit::named(window, names::testTextView).setText(std::string(1000, '1'));
        mainWindow->objects().newEngineCheckBox.checked(round % 2 == 0);
        mainWindow->StartMatchRun();
        mainWindow->StartMatchRun(); // one superseded run in flight as well
        serveFor(20 + 25 * round);
        EXPECT_TRUE(mainWindow->matchRunning()) << "round " << round << ": the run should still be filling";
        mainWindow.reset();
        EXPECT_FALSE(isWindow(window));
    }
    EXPECT_EQ(regex::WorkerThreads::leftBehind(), 0) << "every run ended and was joined";
}

// A second close request while "是否退出程序 ？" is open must neither destroy the window nor
// open a second question; the window stays, and a later request asks again.
TEST_F(ComposedMainWindow, ASecondCloseRequestWhileTheQuestionIsOpenKeepsTheWindow)
{
    int questions = 0;
    bool keptDuringQuestion = false;
    toolkit::setMessageBoxTestResponder([&](const toolkit::MessageBoxRequest& request) {
        ++questions;
        EXPECT_EQ(request.text, gbk(u"是否退出程序 ？"));
        requestClose(window_); // arrives while the question is open
        serveFor(50);
        keptDuringQuestion = nativeWindowExists(window_) && isWindowVisible(window_);
        return toolkit::MessageBoxResult::No;
    });
    requestClose(window_);
    const bool asked = pumpMessagesUntil([&] { return questions > 0; }, 5000);
    serveFor(50);
    toolkit::setMessageBoxTestResponder({});

    ASSERT_TRUE(asked) << "a close request asks";
    EXPECT_EQ(questions, 1) << "the second request brings the open question forward";
    EXPECT_TRUE(keptDuringQuestion) << "Qt must not destroy the window behind the program's back";
    EXPECT_TRUE(isWindow(window_));
    EXPECT_TRUE(nativeWindowExists(window_));

    toolkit::setMessageBoxTestResponder([&](const toolkit::MessageBoxRequest&) {
        ++questions;
        return toolkit::MessageBoxResult::No;
    });
    requestClose(window_);
    EXPECT_TRUE(pumpMessagesUntil([&] { return questions == 2; }, 5000)) << "once closed, the question comes again";
    toolkit::setMessageBoxTestResponder({});
    EXPECT_TRUE(nativeWindowExists(window_));
}

// Every way the program repaints its controls starts from the skin under them: fifty
// repaints leave exactly the picture of the first, where translucent glows would otherwise
// blend over themselves and darken.
TEST_F(ComposedMainWindow, RepeatedRepaintsLeaveThePictureExactlyAsItWas)
{
    ASSERT_TRUE(pumpMessagesUntil([&] { return !objects().mainSkin.paintingSuspended(); }, 5000))
        << "the fade-in of the skin ends";
    const QImage first = objects().mainSkin.backBuffer().copy();
    struct Path {
        const char* name;
        std::function<void()> repaint;
    };
    const Path paths[] = {
        {"repaint", [&] { objects().mainSkin.repaint(); }},
        {"repaint with presentation", [&] { objects().mainSkin.repaint(std::nullopt, true); }},
        {"one control", [&] { objects().mainSkin.repaint(objects().titleLabel.id()); }},
        {"ShowTabView", [&] { mainWindow_.ShowTabView(); }},
        {"activation", [&] { sendMessage(window_, WM_ACTIVATE, WA_ACTIVE, 0); }},
    };
    for (const Path& path : paths) {
        for (int i = 0; i < 50; ++i)
            path.repaint();
        const QImage now = objects().mainSkin.backBuffer();
        ASSERT_EQ(now.size(), first.size());
        int changed = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                changed += now.pixel(x, y) != first.pixel(x, y);
        EXPECT_EQ(changed, 0) << path.name << ": pixels that differ from the first paint";
    }
}

// A search that takes a while shows the busy cursor; it goes when the search ends.
TEST_F(ComposedMainWindow, ALongSearchShowsTheBusyCursorUntilItEnds)
{
    // Lines the pattern backtracks over for millions of steps each before it meets "y".
    std::string text;
    const std::string line = std::string(3000, 'x') + "y\r\n";
    for (int i = 0; i < 400; ++i)
        text += line;
    EditBox::named(window_, names::patternEdit).setText("x*z|y");
    RichEdit::named(window_, names::testTextView).setText(text);
    objects().newEngineCheckBox.checked(false);
    EXPECT_FALSE(busyCursorShown());
    click(objects().matchButton);
    EXPECT_TRUE(pumpMessagesUntil([] { return busyCursorShown(); }, 10000)) << "no busy cursor during a long search";

    runMatch("b", "abc", false); // supersedes the long run
    EXPECT_TRUE(pumpMessagesUntil([] { return !busyCursorShown(); }, 5000));
    EXPECT_EQ(status(), gbk(u"提示： 匹配数量: 1    子表达式数量: 0"));
}
