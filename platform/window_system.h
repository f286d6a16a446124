// The window system as the toolkit and the application see it: windows named by handles,
// numbered messages handed to a replaceable window procedure, timers, input state, window
// states and presentation of a finished picture. Every function may be called from any
// thread; off the UI thread it runs there synchronously (see ui_thread.h).
#pragma once

#include "platform/messages.h"
#include "platform/window_handle.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

namespace platform {

using WindowProc = std::function<MessageResult(WindowHandle, uint32_t, WParam, LParam)>;

struct TopLevelWindowOptions {
    std::string title; // GBK
    QRect geometry{0, 0, 300, 200};
    uint32_t style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    uint32_t exStyle = 0;
    WindowHandle owner; // an owned window stays above its owner
};

// Creation and lifetime. A top-level window is created hidden and without a system frame;
// its procedure starts as defWindowProc. Destroying a window sends it WM_DESTROY first.
WindowHandle createTopLevelWindow(const TopLevelWindowOptions& options);
void destroyWindow(WindowHandle window);
bool isWindow(WindowHandle window);
WindowHandle parentWindow(WindowHandle window);

// Window procedures (subclassing): setWindowProc installs a procedure and returns the one it
// replaced, which the new one may call to pass a message on.
WindowProc windowProc(WindowHandle window);
WindowProc setWindowProc(WindowHandle window, WindowProc procedure);
MessageResult defWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
MessageResult sendMessage(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0);
void postMessage(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0);

// Named per-window values.
void setProperty(WindowHandle window, const std::string& name, intptr_t value);
intptr_t property(WindowHandle window, const std::string& name);
void removeProperty(WindowHandle window, const std::string& name);

// Timers arrive as WM_TIMER with the timer id in wParam. Setting an existing id restarts it.
bool setTimer(WindowHandle window, uint32_t id, int intervalMs);
bool killTimer(WindowHandle window, uint32_t id);
// The interval of a running timer; nothing when no timer with that id runs.
std::optional<int> timerInterval(WindowHandle window, uint32_t id);

// Pointer and keyboard.
void setCapture(WindowHandle window);
void releaseCapture();
WindowHandle captureWindow();
bool trackMouseLeave(WindowHandle window); // one WM_MOUSELEAVE when the pointer leaves
void setCursor(WindowHandle window, CursorShape shape);
CursorShape cursor(WindowHandle window);
QPoint cursorPosition(); // screen coordinates
// The busy cursor over every window of the program while it works on something the user
// waits for (the windows still answer). Calls nest; callable from any thread.
void beginBusyCursor();
void endBusyCursor();
bool busyCursorShown();
void setFocus(WindowHandle window);
WindowHandle focusWindow();
WindowHandle activeWindow();
void setActiveWindow(WindowHandle window);
bool isKeyDown(VirtualKey key); // Ctrl, Shift and Alt
// Declares a key held or released for isKeyDown, for headless tests that send key messages.
void setSimulatedKeyState(VirtualKey key, bool down);

// Text, icon, styles and states.
void setWindowText(WindowHandle window, std::string_view text); // sends WM_SETTEXT
std::string windowText(WindowHandle window);
void setWindowIcon(WindowHandle window, const QImage& icon);
QImage windowIcon(WindowHandle window);
uint32_t windowStyle(WindowHandle window);
void setWindowStyle(WindowHandle window, uint32_t style);
uint32_t windowExStyle(WindowHandle window);
void setWindowExStyle(WindowHandle window, uint32_t exStyle); // WS_EX_LAYERED, WS_EX_TOPMOST
void enableWindow(WindowHandle window, bool enabled);
bool isWindowEnabled(WindowHandle window);
void showWindow(WindowHandle window, ShowCommand command);
bool isWindowVisible(WindowHandle window);
bool isMinimized(WindowHandle window);
bool isMaximized(WindowHandle window);
void setShowInTaskbar(WindowHandle window, bool shown);
void setTopMost(WindowHandle window, bool topMost);
void setWindowRegion(WindowHandle window, const QRegion& region); // empty: the whole window

// Geometry, in screen pixels. A top-level window has no frame, so its window and client
// rectangles coincide. setWindowPos sends WM_WINDOWPOSCHANGING first, which may change it.
QRect windowRect(WindowHandle window);
void setWindowPos(WindowHandle window, int x, int y, int width, int height, uint32_t flags = 0);
QRect workArea();
QSize screenSize();
QSize maxTrackSize();

// Moving and resizing under the user's pointer, as after a press on a caption or a frame
// edge. Uses the window manager where there is one; otherwise follows the pointer itself
// until the left button is released. Returns when the move or resize has ended or was
// handed to the window manager; a move asked for while the left button is down starts only
// once the pointer goes the drag distance (a click or a double click stays a click), and
// never for a maximised window.
void beginSystemMove(WindowHandle window);
void beginSystemResize(WindowHandle window, ResizeZone zone);

void beep();

// Presentation. A top-level window shows its surface: a 32-bit premultiplied ARGB picture of
// its size. copyToWindow and blendToWindow draw into it and show the changed area;
// updateLayeredWindow replaces it whole (for a WS_EX_LAYERED window, where alpha shows).
void copyToWindow(WindowHandle window, const QImage& source, const QRect& area);
void blendToWindow(WindowHandle window, const QImage& source, int alpha);
void updateLayeredWindow(WindowHandle window, const QImage& picture);
QImage windowSurface(WindowHandle window); // a copy, for tests and screenshots

// Painting inside WM_PAINT: paints into the window's surface within the update area.
class PaintSession {
public:
    explicit PaintSession(WindowHandle window);
    ~PaintSession();
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;

    bool isValid() const;
    QPainter& painter();
    QRect updateRect() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
