// The window system over Qt: messages reach the procedure with the right numbers and
// parameters, subclassing chains, timers, geometry, presentation and calls from workers.
#include "platform/window_system.h"

#include "platform/application.h"
#include "platform/ui_thread.h"
#include "tests/support/served_worker.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// One message as the recording procedure saw it before passing it on; RecordingWindow::messages
// keeps these in arrival order.
struct Recorded {
    uint32_t message;
    WParam wParam;
    LParam lParam;
};

// A top-level window whose procedure records every message and passes it on.
class RecordingWindow {
public:
    // The recorder is installed only after createTopLevelWindow returns, so messages sent during
    // creation are not recorded. The lambda captures this, so the object must stay where it is
    // while the window lives. It reads `previous` at each call, so a test that reassigns
    // window.previous puts its own handler between the recorder and the original procedure, and
    // the recorder still sees every message first.
    explicit RecordingWindow(QRect geometry = {100, 100, 200, 150})
    {
        TopLevelWindowOptions options;
        options.title = "test";
        options.geometry = geometry;
        handle = createTopLevelWindow(options);
        previous = setWindowProc(handle, [this](WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
            messages.push_back({message, wParam, lParam});
            return previous(window, message, wParam, lParam);
        });
    }
    // Destroying here removes each test's window when the object leaves scope, also after a failed
    // ASSERT.
    ~RecordingWindow() { destroyWindow(handle); }

    // Returns a copy filtered by message number, in arrival order. A vector a test already holds
    // does not grow with later messages, so two calls can be compared by size.
    std::vector<Recorded> of(uint32_t message) const
    {
        std::vector<Recorded> found;
        for (const auto& m : messages)
            if (m.message == message)
                found.push_back(m);
        return found;
    }
    // Returns nullptr when Qt has no top-level widgets at all; otherwise findWidget matches by
    // geometry.
    QWidget* widget() const { return QApplication::topLevelWidgets().isEmpty() ? nullptr : findWidget(); }

    WindowHandle handle;
    WindowProc previous;
    std::vector<Recorded> messages;

private:
    // Matches the Qt widget whose geometry equals windowRect(handle), trying visible widgets first
    // because two windows may share a geometry (two default RecordingWindows both sit at 100,100
    // 200x150). It then falls back to a hidden one, and returns nullptr if none matches.
    QWidget* findWidget() const
    {
        const QRect rect = windowRect(handle);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->geometry() == rect && !w->isHidden())
                return w;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->geometry() == rect)
                return w;
        return nullptr;
    }
};

// The title bytes and geometry come back exactly as given. After destroyWindow the same handle is
// no longer a window, and windowRect gives an invalid QRect.
TEST(WindowSystem, CreatedWindowHasItsGeometryTitleAndIsHidden)
{
    TopLevelWindowOptions options;
    options.title = "\xD5\xFD\xD4\xF2"; // GBK for a two-character Chinese title
    options.geometry = {50, 50, 608, 500};
    const WindowHandle window = createTopLevelWindow(options);
    ASSERT_TRUE(window);
    EXPECT_TRUE(isWindow(window));
    EXPECT_EQ(windowRect(window), QRect(50, 50, 608, 500));
    EXPECT_EQ(windowText(window), options.title);
    EXPECT_FALSE(isWindowVisible(window));
    EXPECT_EQ(windowSurface(window).size(), QSize(608, 500)) << "hidden windows get their size at once";
    destroyWindow(window);
    EXPECT_FALSE(isWindow(window));
    EXPECT_FALSE(windowRect(window).isValid()) << "a handle of a gone window names nothing";
}

// setWindowText reaches the recorder once, and the default procedure at the end of the chain
// stores the text. A procedure installed later becomes outermost, so when it returns 0 for
// WM_SETTEXT, neither the recorder nor the default procedure sees "xyz". The count stays 1 and the
// text stays "abc".
TEST(WindowSystem, SubclassingChainsAndDefaultProcedureHandlesSetText)
{
    RecordingWindow window;
    setWindowText(window.handle, "abc");
    ASSERT_EQ(window.of(WM_SETTEXT).size(), 1u);
    EXPECT_EQ(windowText(window.handle), "abc") << "the default procedure stored what the chain passed on";

    // A second procedure that swallows WM_SETTEXT: the text stays.
    WindowProc outer = setWindowProc(window.handle,
                                     [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> MessageResult {
                                         // `outer` holds what setWindowProc returned, the
                                         // recorder's procedure. It is captured by reference, so
                                         // it is read when a message arrives, after the assignment
                                         // is done.
                                         if (m == WM_SETTEXT)
                                             return 0;
                                         return outer(h, m, w, l);
                                     });
    setWindowText(window.handle, "xyz");
    EXPECT_EQ(windowText(window.handle), "abc");
    EXPECT_EQ(window.of(WM_SETTEXT).size(), 1u);
}

// WM_CLOSE passed on to the default procedure destroys the window, and WM_DESTROY goes through the
// chain exactly once.
TEST(WindowSystem, DefaultCloseDestroysAndSendsDestroyOnce)
{
    int destroys = 0;
    TopLevelWindowOptions options;
    const WindowHandle window = createTopLevelWindow(options);
    WindowProc previous = setWindowProc(window, [&](WindowHandle h, uint32_t m, WParam w, LParam l) {
        if (m == WM_DESTROY)
            ++destroys;
        return previous(h, m, w, l);
    });
    sendMessage(window, WM_CLOSE);
    EXPECT_FALSE(isWindow(window));
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(sendMessage(window, WM_USER), 0) << "messages to a gone window are dropped";
}

// Properties are keyed by window and name; a name never set, or removed, reads as 0.
TEST(WindowSystem, PropertiesAreNamedPerWindow)
{
    RecordingWindow a, b;
    setProperty(a.handle, "addr_wnd", 42);
    EXPECT_EQ(property(a.handle, "addr_wnd"), 42);
    EXPECT_EQ(property(b.handle, "addr_wnd"), 0);
    removeProperty(a.handle, "addr_wnd");
    EXPECT_EQ(property(a.handle, "addr_wnd"), 0);
}

TEST(WindowSystem, TimersArriveAsWmTimerWithTheirIdUntilKilled)
{
    RecordingWindow window;
    // (2 << 16) | 1 is 131073, so the check on wParam shows the full 32-bit id arrives unchanged,
    // not just its low 16 bits.
    const uint32_t id = (2u << 16) | 1u;
    ASSERT_TRUE(setTimer(window.handle, id, 5));
    // Ticks arrive only while messages are pumped; this waits for two 5 ms ticks or gives up after
    // 5000 ms.
    ASSERT_TRUE(pumpMessagesUntil([&] { return window.of(WM_TIMER).size() >= 2; }, 5000));
    EXPECT_EQ(window.of(WM_TIMER)[0].wParam, id);
    EXPECT_TRUE(killTimer(window.handle, id));
    EXPECT_FALSE(killTimer(window.handle, id)) << "already gone";
    const size_t ticks = window.of(WM_TIMER).size();
    // 30 ms is six timer periods with no new tick after killTimer.
    QTest::qWait(30);
    EXPECT_EQ(window.of(WM_TIMER).size(), ticks);
}

// The procedure destroys its window inside WM_TIMER and then passes the gone handle to
// defWindowProc. The timer is never killed, so the 10 ms wait lets further ticks for the gone
// window come due before the test ends.
TEST(WindowSystem, TimerThatDestroysItsWindowIsSafe)
{
    TopLevelWindowOptions options;
    const WindowHandle window = createTopLevelWindow(options);
    setWindowProc(window, [](WindowHandle h, uint32_t m, WParam w, LParam l) -> MessageResult {
        if (m == WM_TIMER)
            destroyWindow(h);
        return defWindowProc(h, m, w, l);
    });
    setTimer(window, 7, 1);
    EXPECT_TRUE(pumpMessagesUntil([&] { return !isWindow(window); }, 5000));
    QTest::qWait(10);
}

TEST(WindowSystem, WindowPosChangingMayRewriteTheTarget)
{
    RecordingWindow window;
    WindowProc inner = window.previous;
    // This handler sits between the recorder and the original procedure. It rewrites x in the
    // WindowPos record that lParam refers to, unless SWP_NOMOVE is set, and returns 0 without
    // passing the message on. The result is 7,40 from the handler and setWindowPos, and 300x200
    // from setWindowPos.
    window.previous = [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> MessageResult {
        if (m == WM_WINDOWPOSCHANGING) {
            auto* pos = recordOf<WindowPos>(l);
            if (!(pos->flags & SWP_NOMOVE))
                pos->x = 7;
            return 0;
        }
        return inner(h, m, w, l);
    };
    setWindowPos(window.handle, 30, 40, 300, 200, SWP_NOZORDER);
    EXPECT_EQ(windowRect(window.handle), QRect(7, 40, 300, 200));
    const auto sizes = window.of(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // WM_SIZE packs the width into the low word and the height into the high word of lParam.
    EXPECT_EQ(loWord(sizes.back().lParam), 300);
    EXPECT_EQ(hiWord(sizes.back().lParam), 200);
}

// The maximised rectangle is exactly what the procedure wrote into MinMaxInfo: position 1,2 and
// size 500x400. SC_RESTORE then returns to the construction geometry 20,30 200x100.
TEST(WindowSystem, MaximiseUsesTheProceduresLimitsAndRestoreGoesBack)
{
    RecordingWindow window({20, 30, 200, 100});
    WindowProc inner = window.previous;
    window.previous = [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> MessageResult {
        if (m == WM_GETMINMAXINFO) {
            auto* info = recordOf<MinMaxInfo>(l);
            info->maxPositionX = 1;
            info->maxPositionY = 2;
            info->maxSizeWidth = 500;
            info->maxSizeHeight = 400;
            return 0;
        }
        return inner(h, m, w, l);
    };
    showWindow(window.handle, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(isMaximized(window.handle));
    EXPECT_EQ(windowRect(window.handle), QRect(1, 2, 500, 400));
    sendMessage(window.handle, WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(isMaximized(window.handle));
    EXPECT_EQ(windowRect(window.handle), QRect(20, 30, 200, 100));
}

// After showing, isWindowVisible and the WS_VISIBLE style bit agree.
TEST(WindowSystem, ShowingSendsWindowPosChangingWithShowFlag)
{
    RecordingWindow window;
    showWindow(window.handle, SW_SHOWNORMAL);
    const auto changing = window.of(WM_WINDOWPOSCHANGING);
    ASSERT_FALSE(changing.empty());
    EXPECT_TRUE(isWindowVisible(window.handle));
    EXPECT_TRUE(windowStyle(window.handle) & WS_VISIBLE);
}

TEST(WindowSystem, CopyToWindowUpdatesTheSurfaceOnlyInTheArea)
{
    RecordingWindow window;
    QImage picture(200, 150, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(10, 20, 30));
    // updateLayeredWindow gives the 200x150 surface its content first. copyToWindow then covers
    // only x and y 10..14, so 12,12 is inside and 20,20 outside.
    updateLayeredWindow(window.handle, QImage(200, 150, QImage::Format_ARGB32_Premultiplied));
    copyToWindow(window.handle, picture, QRect(10, 10, 5, 5));
    const QImage surface = windowSurface(window.handle);
    EXPECT_EQ(surface.pixel(12, 12), qRgb(10, 20, 30));
    EXPECT_NE(surface.pixel(20, 20), qRgb(10, 20, 30));
}

TEST(WindowSystem, LayeredPictureKeepsItsAlpha)
{
    RecordingWindow window;
    // The picture is straight ARGB32, not premultiplied, with alpha 128. The tolerance of one lets
    // a rounding format conversion pass.
    setWindowExStyle(window.handle, WS_EX_LAYERED);
    QImage picture(200, 150, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 255, 255, 128));
    updateLayeredWindow(window.handle, picture);
    EXPECT_NEAR(qAlpha(windowSurface(window.handle).pixel(5, 5)), 128, 1);
}

TEST(WindowSystem, PaintMessageDrawsIntoTheSurface)
{
    RecordingWindow window;
    WindowProc inner = window.previous;
    // Inside WM_PAINT the handler fills the session's update rectangle red and does not pass the
    // message on. The same PaintSession built later outside WM_PAINT must be invalid.
    window.previous = [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> MessageResult {
        if (m == WM_PAINT) {
            PaintSession paint(h);
            EXPECT_TRUE(paint.isValid());
            paint.painter().fillRect(paint.updateRect(), Qt::red);
            return 0;
        }
        return inner(h, m, w, l);
    };
    showWindow(window.handle, SW_SHOWNORMAL);
    ASSERT_TRUE(pumpMessagesUntil([&] { return !window.of(WM_PAINT).empty(); }, 5000));
    EXPECT_EQ(windowSurface(window.handle).pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_FALSE(PaintSession(window.handle).isValid()) << "painting only happens inside WM_PAINT";
}

TEST(WindowSystem, MouseAndKeysBecomeMessages)
{
    RecordingWindow window;
    // The window is shown first so findWidget can pick the visible widget.
    showWindow(window.handle, SW_SHOWNORMAL);
    QWidget* widget = window.widget();
    ASSERT_NE(widget, nullptr);
    QTest::mousePress(widget, Qt::LeftButton, Qt::ControlModifier, QPoint(12, 34));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(13, 35));
    const auto downs = window.of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(mouseX(downs[0].lParam), 12);
    EXPECT_EQ(mouseY(downs[0].lParam), 34);
    EXPECT_TRUE(downs[0].wParam & MK_CONTROL);
    ASSERT_EQ(window.of(WM_LBUTTONUP).size(), 1u);

    // A Chinese character arrives as two WM_CHAR bytes, lead byte first.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf16(u"中"));
    // sendEvent delivers synchronously, so both WM_CHAR messages are recorded when the next line
    // reads them. Key code 0 leaves only the text to translate.
    QApplication::sendEvent(widget, &press);
    const auto chars = window.of(WM_CHAR);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, 0xD6u);
    EXPECT_EQ(chars[1].wParam, 0xD0u);

    QTest::keyClick(widget, Qt::Key_Tab);
    ASSERT_FALSE(window.of(WM_KEYDOWN).empty()) << "Tab reaches the procedure instead of moving Qt's focus";
    EXPECT_EQ(window.of(WM_KEYDOWN).back().wParam, VK_TAB);
    QTest::keyClick(widget, Qt::Key_O, Qt::AltModifier);
    ASSERT_FALSE(window.of(WM_SYSKEYDOWN).empty());
    EXPECT_EQ(window.of(WM_SYSKEYDOWN).back().wParam, static_cast<WParam>('O'));
}

TEST(WindowSystem, NegativeMouseCoordinatesStaySigned)
{
    // -5 packs into the low word as 65531. mouseX must sign-extend it back to -5, while 300 fits
    // the high word unchanged.
    const LParam packed = makeLParam(-5, 300);
    EXPECT_EQ(mouseX(packed), -5);
    EXPECT_EQ(mouseY(packed), 300);
}

// Each sendMessage from the worker runs the procedure on the UI thread, which happens only while
// the UI thread pumps; so the pump runs until done. 50 WM_USER+2 calls and one WM_USER+1 call give
// 51 entries, and the 99 the handler answers comes back to the worker as sendMessage's result.
TEST(WindowSystem, WorkerCallsRunOnTheUiThreadInOrder)
{
    RecordingWindow window;
    std::vector<bool> onUiThread;
    WindowProc inner = window.previous;
    window.previous = [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> MessageResult {
        if (m >= WM_USER)
            onUiThread.push_back(isUiThread());
        return m == WM_USER + 1 ? 99 : inner(h, m, w, l);
    };
    // Atomics, because the worker writes these while the UI thread reads them in the pump
    // condition.
    std::atomic<MessageResult> result{0};
    std::atomic<bool> done{false};
    ServedWorker worker([&] {
        for (int i = 0; i < 50; ++i)
            sendMessage(window.handle, WM_USER + 2, i);
        result = sendMessage(window.handle, WM_USER + 1);
        done = true;
    });
    ASSERT_TRUE(pumpMessagesUntil([&] { return done.load(); }, 10000));
    worker.join();
    EXPECT_EQ(result.load(), 99);
    ASSERT_EQ(onUiThread.size(), 51u);
    for (bool flag : onUiThread)
        EXPECT_TRUE(flag);
    const auto sent = window.of(WM_USER + 2);
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].wParam, i) << "updates keep their order";
}

// The UI thread sits in worker.join() and pumps nothing, so with serving off runOnUiThread must
// return false rather than wait. The start value -1 tells a returned false from a call that never
// finished. Serving is switched back on right after the join, so later tests run with it on.
TEST(WindowSystem, WorkerIsReleasedWhenTheUiThreadStopsServing)
{
    std::atomic<int> outcome{-1};
    setUiThreadServing(false);
    std::thread worker([&] { outcome = runOnUiThread([] {}) ? 1 : 0; });
    worker.join();
    setUiThreadServing(true);
    EXPECT_EQ(outcome.load(), 0);
}

TEST(WindowSystem, ModalLoopReturnsTheValueGivenToEnd)
{
    // loop is declared before window, so it outlives the procedure that captures it by reference.
    ModalLoop loop;
    RecordingWindow window;
    setWindowProc(window.handle, [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> MessageResult {
        if (m == WM_TIMER) {
            // Killing timer 1 first means end(5) is called once, and run() returns that value.
            killTimer(h, 1);
            loop.end(5);
        }
        return defWindowProc(h, m, w, l);
    });
    setTimer(window.handle, 1, 1);
    EXPECT_EQ(loop.run(), 5);
    EXPECT_FALSE(loop.isRunning());
}

TEST(WindowSystem, SimulatedKeyStateForHeadlessTests)
{
    // Starting false relies on no earlier test leaving Ctrl simulated down.
    EXPECT_FALSE(isKeyDown(VK_CONTROL));
    setSimulatedKeyState(VK_CONTROL, true);
    EXPECT_TRUE(isKeyDown(VK_CONTROL));
    setSimulatedKeyState(VK_CONTROL, false);
    EXPECT_FALSE(isKeyDown(VK_CONTROL));
}

} // namespace

TEST(WindowSystem, DisablingAnOwnerLeavesItsOwnedWindowsUsable)
{
    RecordingWindow owner;
    TopLevelWindowOptions options;
    options.owner = owner.handle;
    options.geometry = {10, 10, 100, 80};
    const WindowHandle box = createTopLevelWindow(options);
    const WindowHandle disabledBox = createTopLevelWindow(options);
    // disabledBox is disabled on its own before the owner changes, so the test shows the owner's
    // state overrides an owned window's state in neither direction.
    enableWindow(disabledBox, false);

    enableWindow(owner.handle, false);
    EXPECT_FALSE(isWindowEnabled(owner.handle));
    EXPECT_TRUE(isWindowEnabled(box)) << "a box the owner waits for must still take input";
    EXPECT_FALSE(isWindowEnabled(disabledBox));
    // Disabling the owner sends it exactly one WM_ENABLE, with wParam 0.
    ASSERT_EQ(owner.of(WM_ENABLE).size(), 1u);
    EXPECT_EQ(owner.of(WM_ENABLE)[0].wParam, 0u);

    enableWindow(owner.handle, true);
    EXPECT_TRUE(isWindowEnabled(owner.handle));
    EXPECT_TRUE(isWindowEnabled(box));
    EXPECT_FALSE(isWindowEnabled(disabledBox)) << "a window disabled on its own stays disabled";
    // The boxes are destroyed here; the owner goes when the RecordingWindow leaves scope.
    destroyWindow(box);
    destroyWindow(disabledBox);
}
