// Input state: mouse capture and leave tracking, cursors, keyboard focus, the active window
// and the state of the modifier keys.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include <map>

namespace platform {

namespace {

Qt::CursorShape qtCursorOf(CursorShape shape)
{
    switch (shape) {
    case CursorShape::IBeam: return Qt::IBeamCursor;
    case CursorShape::Wait: return Qt::WaitCursor;
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::SizeNWSE: return Qt::SizeFDiagCursor;
    case CursorShape::SizeNESW: return Qt::SizeBDiagCursor;
    case CursorShape::SizeWE: return Qt::SizeHorCursor;
    case CursorShape::SizeNS: return Qt::SizeVerCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::Hand: return Qt::PointingHandCursor;
    case CursorShape::Arrow: break;
    }
    return Qt::ArrowCursor;
}

// Keys a test has declared held, for key-state queries in headless runs.
std::map<VirtualKey, bool>& simulatedKeys()
{
    static std::map<VirtualKey, bool> keys;
    return keys;
}

int busyCursorDepth = 0; // UI thread only

} // namespace

void notifyMouseLeave(WindowHandle window)
{
    WindowEntry* entry = entryOf(window);
    if (!entry || !entry->trackingLeave)
        return;
    entry->trackingLeave = false;
    sendMessage(window, WM_MOUSELEAVE, 0, 0);
}

// Capture is recorded only: while a button is held Qt already sends every pointer event to
// the window that took the press, which is what the toolkit relies on; a real pointer grab
// would be left behind if a caller forgot to release it.
void setCapture(WindowHandle window)
{
    runOnUiThread([&] {
        if (entryOf(window))
            WindowRegistry::instance().capture = window;
    });
}

void releaseCapture()
{
    runOnUiThread([&] { WindowRegistry::instance().capture = {}; });
}

WindowHandle captureWindow()
{
    return callOnUiThread([&] { return WindowRegistry::instance().capture; });
}

bool trackMouseLeave(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return false;
        entry->trackingLeave = true;
        if (entry->widget->isVisible() && !entry->widget->underMouse()
            && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
            postToUiThread([window] { notifyMouseLeave(window); });
        return true;
    });
}

void setCursor(WindowHandle window, CursorShape shape)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry || entry->cursor == shape)
            return;
        entry->cursor = shape;
        entry->widget->setCursor(qtCursorOf(shape));
    });
}

CursorShape cursor(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->cursor : CursorShape::Arrow;
    });
}

void beginBusyCursor()
{
    runOnUiThread([] {
        if (busyCursorDepth++ == 0)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    });
}

void endBusyCursor()
{
    runOnUiThread([] {
        if (busyCursorDepth > 0 && --busyCursorDepth == 0)
            QGuiApplication::restoreOverrideCursor();
    });
}

bool busyCursorShown()
{
    return callOnUiThread([] { return busyCursorDepth > 0; });
}

QPoint cursorPosition()
{
    return callOnUiThread([] { return QCursor::pos(); });
}

void setFocus(WindowHandle window)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return;
        if (entry->topLevel && entry->widget->isVisible())
            entry->widget->activateWindow();
        entry->widget->setFocus(Qt::OtherFocusReason);
    });
}

WindowHandle focusWindow()
{
    return callOnUiThread([] { return WindowRegistry::instance().handleOf(QApplication::focusWidget()); });
}

WindowHandle activeWindow()
{
    return callOnUiThread([] { return WindowRegistry::instance().handleOf(QApplication::activeWindow()); });
}

void setActiveWindow(WindowHandle window)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window); entry && entry->widget->isVisible()) {
            entry->widget->raise();
            entry->widget->activateWindow();
        }
    });
}

void setSimulatedKeyState(VirtualKey key, bool down)
{
    runOnUiThread([&] { simulatedKeys()[key] = down; });
}

bool isKeyDown(VirtualKey key)
{
    return callOnUiThread([&] {
        if (auto it = simulatedKeys().find(key); it != simulatedKeys().end() && it->second)
            return true;
        const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
        switch (key) {
        case VK_CONTROL: return bool(modifiers & Qt::ControlModifier);
        case VK_SHIFT: return bool(modifiers & Qt::ShiftModifier);
        case VK_MENU: return bool(modifiers & Qt::AltModifier);
        default: return false;
        }
    });
}

} // namespace platform
