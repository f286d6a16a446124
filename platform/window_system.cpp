// Windows, messages, states and presentation over Qt widgets. Every public function hops to
// the UI thread first; below that point the registry is used without locking.
#include "window_system.h"

#include "gbk_text.h"
#include "platform_window.h"
#include "ui_thread.h"
#include "window_registry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

#include <map>

namespace platform {

namespace {

// Puts Qt widgets behind integer window handles and drives them with a message-procedure model.
// WindowRegistry holds each handle's entry: the widget, the top-level PlatformWindow (none for a
// child control), the parent, the procedure, styles, properties and timers. entryOf and topLevelOf
// do the lookups, and most calls given an unknown handle do nothing or return an empty value.
// Public calls run on the UI thread through runOnUiThread or callOnUiThread. Changes are announced
// by messages that sendMessage delivers to the window's procedure, which falls back to
// defWindowProc.
WindowEntry* entryOf(WindowHandle window)
{
    return WindowRegistry::instance().find(window);
}

// Returns null for child controls as well as for unknown handles, so the surface, move and resize
// calls ignore child controls.
PlatformWindow* topLevelOf(WindowHandle window)
{
    WindowEntry* entry = entryOf(window);
    return entry ? entry->topLevel : nullptr;
}

QString toQString(std::string_view gbk)
{
    // The UTF-16 length is passed explicitly, so the QString holds exactly that many code units.
    const std::u16string wide = gbkToUtf16(gbk);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

// Arrow and any value not listed fall through to Qt's arrow cursor.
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

// Delivers size and move events at once to a hidden widget, as a hidden window gets WM_SIZE
// and WM_MOVE at once; Qt would hold them back until the widget is shown.
void deliverPendingGeometryEvents(QWidget* widget, const QRect& old)
{
    // A shown widget gets these events from Qt in the normal way.
    if (widget->isVisible())
        return;
    // Each event carries the old value. Resizing a hidden 100×50 widget to 200×50 sends one resize
    // event with old size 100×50, and no move event, because the position did not change.
    if (widget->size() != old.size()) {
        QResizeEvent resize(widget->size(), old.size());
        // The pending flag is cleared first so that Qt does not send the same event again when the
        // widget is later shown.
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QCoreApplication::sendEvent(widget, &resize);
    }
    if (widget->pos() != old.topLeft()) {
        QMoveEvent move(widget->pos(), old.topLeft());
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
        QCoreApplication::sendEvent(widget, &move);
    }
}

void applyGeometry(WindowEntry& entry, const QRect& target)
{
    QWidget* widget = entry.widget;
    // The old geometry is read before the change so the events sent afterwards can report it.
    const QRect old = widget->geometry();
    widget->setGeometry(target);
    deliverPendingGeometryEvents(widget, old);
}

void destroyOnUiThread(WindowHandle window)
{
    WindowRegistry& registry = WindowRegistry::instance();
    WindowEntry* entry = registry.find(window);
    if (!entry)
        return;
    // WM_DESTROY goes out while the window and its children still exist, so the procedure can
    // still query them; the children are then destroyed depth first.
    sendMessage(window, WM_DESTROY, 0, 0);
    // children returns a separate vector, so entries removed during the recursion do not disturb
    // the loop.
    for (WindowHandle child : registry.children(window))
        destroyOnUiThread(child);
    // Looked up again, because the procedure or a child's teardown may already have destroyed this
    // window and freed the earlier entry.
    entry = registry.find(window);
    if (!entry)
        return;
    // The QPointer turns null if the widget is already gone. Only top-level widgets are hidden and
    // scheduled for deletion; a child control's widget is just dropped from the registry.
    QPointer<QWidget> widget = entry->widget;
    const bool topLevel = entry->topLevel != nullptr;
    registry.remove(window);
    if (widget && topLevel) {
        widget->hide();
        widget->deleteLater(); // we may be inside one of its own event handlers
    }
}

void maximize(WindowEntry& entry, WindowHandle window)
{
    // Only the first maximise saves the normal geometry; maximising again keeps it, instead of
    // saving the maximised rectangle.
    if (!entry.maximized)
        entry.restoreGeometry = entry.widget->geometry();
    // The limits come through WM_GETMINMAXINFO, so the procedure may move or shrink the maximised
    // rectangle; by default that rectangle is the primary screen's work area.
    const MinMaxInfo limits = minMaxInfoOf(window);
    entry.maximized = true;
    applyGeometry(entry, QRect(limits.maxPositionX, limits.maxPositionY, limits.maxSizeWidth, limits.maxSizeHeight));
    entry.widget->show();
}

void restore(WindowEntry& entry)
{
    QWidget* widget = entry.widget;
    // Leaves the minimised state first; the saved geometry comes back only if the window was
    // maximised.
    if (widget->isMinimized())
        widget->showNormal();
    if (entry.maximized) {
        entry.maximized = false;
        applyGeometry(entry, entry.restoreGeometry);
    }
    widget->show();
}

} // namespace

MinMaxInfo minMaxInfoOf(WindowHandle window)
{
    // The defaults are the work area for the maximised rectangle, 1×1 as the smallest tracking
    // size and maxTrackSize as the largest. The procedure may overwrite any field through lParam
    // before info is returned.
    const QRect area = workArea();
    const QSize track = maxTrackSize();
    MinMaxInfo info;
    info.maxSizeWidth = area.width();
    info.maxSizeHeight = area.height();
    info.maxPositionX = area.x();
    info.maxPositionY = area.y();
    info.minTrackWidth = 1;
    info.minTrackHeight = 1;
    info.maxTrackWidth = track.width();
    info.maxTrackHeight = track.height();
    sendMessage(window, WM_GETMINMAXINFO, 0, lParamOf(info));
    return info;
}

void notifyMouseLeave(WindowHandle window)
{
    // Leave tracking is one-shot: the flag is cleared before WM_MOUSELEAVE goes out, so a second
    // notification without a new trackMouseLeave sends nothing.
    WindowEntry* entry = entryOf(window);
    if (!entry || !entry->trackingLeave)
        return;
    entry->trackingLeave = false;
    sendMessage(window, WM_MOUSELEAVE, 0, 0);
}

WindowHandle createTopLevelWindow(const TopLevelWindowOptions& options)
{
    return callOnUiThread([&] {
        QWidget* owner = nullptr;
        // An empty or unknown owner handle leaves the window without a Qt parent.
        if (WindowEntry* ownerEntry = entryOf(options.owner))
            owner = ownerEntry->widget;
        auto* widget = new PlatformWindow(owner); // owned by Qt's widget tree; freed by destroyWindow
        // The widget is registered as both the entry's widget and its top-level window, with no
        // parent handle and no name.
        const WindowHandle handle = WindowRegistry::instance().add(widget, widget, {}, {});
        widget->setHandle(handle);
        WindowEntry& entry = *entryOf(handle);
        entry.style = options.style;
        entry.exStyle = options.exStyle;
        entry.text = options.title;
        widget->setWindowTitle(toQString(options.title));
        widget->setLayered(options.exStyle & WS_EX_LAYERED);
        if (options.exStyle & WS_EX_TOPMOST)
            widget->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Geometry comes last; the new widget is still hidden, so applyGeometry sends its size and
        // move events at once.
        applyGeometry(entry, options.geometry);
        return handle;
    });
}

void destroyWindow(WindowHandle window)
{
    runOnUiThread([&] { destroyOnUiThread(window); });
}

bool isWindow(WindowHandle window)
{
    return callOnUiThread([&] { return entryOf(window) != nullptr; });
}

WindowHandle parentWindow(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->parent : WindowHandle{};
    });
}

WindowProc windowProc(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->procedure : WindowProc{};
    });
}

WindowProc setWindowProc(WindowHandle window, WindowProc procedure)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return WindowProc{};
        // Returning the previous procedure lets the caller keep it and pass unhandled messages on
        // to it.
        WindowProc previous = std::move(entry->procedure);
        entry->procedure = std::move(procedure);
        return previous;
    });
}

MessageResult sendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    return callOnUiThread([&]() -> MessageResult {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return 0;
        // A copy: the procedure may replace itself or destroy the window while it runs.
        const WindowProc procedure = entry->procedure;
        // An empty procedure falls back to defWindowProc.
        return procedure ? procedure(window, message, wParam, lParam) : defWindowProc(window, message, wParam, lParam);
    });
}

void postMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    // The arguments are copied into the task. If the window is gone when the task runs,
    // sendMessage finds no entry and returns 0.
    postToUiThread([=] { sendMessage(window, message, wParam, lParam); });
}

MessageResult defWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    return callOnUiThread([&]() -> MessageResult {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return 0;
        switch (message) {
        case WM_CLOSE:
            // By default, closing destroys the window along with its children.
            destroyOnUiThread(window);
            return 0;
        case WM_PAINT: {
            // Outside painting the session is invalid and nothing is drawn; inside painting, only
            // the update rectangle is filled.
            PaintSession paint(window);
            if (paint.isValid())
                paint.painter().fillRect(paint.updateRect(), QColor(0xF0, 0xF0, 0xF0));
            return 0;
        }
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // lParam points at a NUL-terminated string, and a null pointer stores empty text. The
            // stored bytes are converted for the Qt title.
            entry->text = text ? text : "";
            entry->widget->setWindowTitle(toQString(entry->text));
            return 1;
        }
        case WM_NCACTIVATE:
            return 1;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION)
                beginSystemMove(window);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are masked off to choose the command. SC_SIZE reads those bits
            // again as the frame zone.
            switch (wParam & 0xFFF0) {
            case SC_MINIMIZE: showWindow(window, SW_MINIMIZE); break;
            case SC_MAXIMIZE: showWindow(window, SW_SHOWMAXIMIZED); break;
            case SC_RESTORE: showWindow(window, SW_RESTORE); break;
            // The close goes through sendMessage, so a procedure that handles WM_CLOSE can refuse
            // it rather than the window being destroyed directly.
            case SC_CLOSE: sendMessage(window, WM_CLOSE); break;
            case SC_MOVE: beginSystemMove(window); break;
            case SC_SIZE: beginSystemResize(window, static_cast<ResizeZone>(wParam & 0xF)); break;
            default: break;
            }
            return 0;
        default:
            return 0;
        }
    });
}

void setProperty(WindowHandle window, const std::string& name, intptr_t value)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window))
            entry->properties[name] = value;
    });
}

intptr_t property(WindowHandle window, const std::string& name)
{
    return callOnUiThread([&]() -> intptr_t {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return 0;
        auto it = entry->properties.find(name);
        return it == entry->properties.end() ? 0 : it->second;
    });
}

void removeProperty(WindowHandle window, const std::string& name)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window))
            entry->properties.erase(name);
    });
}

bool setTimer(WindowHandle window, uint32_t id, int intervalMs)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return false;
        // operator[] makes an empty slot for a new id, and only then is a timer built and
        // connected. A second setTimer with the same id restarts that one timer with the new
        // interval and adds no second connection.
        auto& timer = entry->timers[id];
        if (!timer) {
            timer.reset(new QTimer); // NOLINT: released through deleteLater by the entry
            // The lambda holds the handle and id by value; once the window is gone, sendMessage
            // finds no entry and returns 0.
            QObject::connect(timer.get(), &QTimer::timeout, [window, id] { sendMessage(window, WM_TIMER, id, 0); });
        }
        // Intervals below 1 ms become 1: both 0 and -10 fire every millisecond.
        timer->start(std::max(intervalMs, 1));
        return true;
    });
}

std::optional<int> timerInterval(WindowHandle window, uint32_t id)
{
    return callOnUiThread([&]() -> std::optional<int> {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return std::nullopt;
        const auto it = entry->timers.find(id);
        // A stopped timer or an empty slot reads as no interval.
        if (it == entry->timers.end() || !it->second || !it->second->isActive())
            return std::nullopt;
        return it->second->interval();
    });
}

bool killTimer(WindowHandle window, uint32_t id)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return false;
        auto it = entry->timers.find(id);
        if (it == entry->timers.end())
            return false;
        // Erasing the slot drops the timer, so a later setTimer with the same id builds and
        // connects a new one.
        it->second->stop();
        entry->timers.erase(it);
        return true;
    });
}

// Capture is recorded only: while a button is held Qt already sends every pointer event to
// the window that took the press, which is what the toolkit relies on; a real pointer grab
// would be left behind if a caller forgot to release it.
void setCapture(WindowHandle window)
{
    runOnUiThread([&] {
        // An unknown handle leaves the recorded capture as it was.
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
        // If the pointer is already outside the visible widget and the left button is up, the
        // leave is reported right away. It is posted, so the caller returns before WM_MOUSELEAVE
        // arrives.
        if (entry->widget->isVisible() && !entry->widget->underMouse() && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
            postToUiThread([window] { notifyMouseLeave(window); });
        return true;
    });
}

void setCursor(WindowHandle window, CursorShape shape)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        // An unchanged shape returns early without touching the widget.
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

namespace {
int busyCursorDepth = 0; // UI thread only
}

void beginBusyCursor()
{
    runOnUiThread([] {
        // A nesting count: begin, begin, end keeps the busy cursor; the second end restores the
        // normal cursor, and an end at depth 0 is ignored.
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
        // A visible top-level window is activated first, so the focus lands in the active window.
        if (entry->topLevel && entry->widget->isVisible())
            entry->widget->activateWindow();
        entry->widget->setFocus(Qt::OtherFocusReason);
    });
}

WindowHandle focusWindow()
{
    // handleOf maps the widget back to its handle; a focused widget that is not registered gives
    // an empty handle.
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
        // A simulated key held down wins. A simulated release falls back to the real modifier
        // state, so it cannot hide a real press.
        if (auto it = simulatedKeys().find(key); it != simulatedKeys().end() && it->second)
            return true;
        // queryKeyboardModifiers asks the window system for the current state, rather than using
        // the last input event.
        const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
        switch (key) {
        case VK_CONTROL: return bool(modifiers & Qt::ControlModifier);
        case VK_SHIFT: return bool(modifiers & Qt::ShiftModifier);
        case VK_MENU: return bool(modifiers & Qt::AltModifier);
        // Other keys can be seen as down only through simulation.
        default: return false;
        }
    });
}

void setWindowText(WindowHandle window, std::string_view text)
{
    const std::string copy(text); // NUL-terminated for the message
    sendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LParam>(copy.c_str()));
}

std::string windowText(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->text : std::string{};
    });
}

void setWindowIcon(WindowHandle window, const QImage& icon)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window)) {
            entry->icon = icon;
            entry->widget->setWindowIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
        }
    });
}

QImage windowIcon(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->icon : QImage{};
    });
}

uint32_t windowStyle(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        // WS_VISIBLE is not stored; it is read from the widget on each call.
        uint32_t style = entry ? entry->style : 0;
        if (entry && entry->widget->isVisible())
            style |= WS_VISIBLE;
        return style;
    });
}

void setWindowStyle(WindowHandle window, uint32_t style)
{
    runOnUiThread([&] {
        // WS_VISIBLE is stripped on the way in: setting WS_VISIBLE | x stores x and leaves
        // visibility unchanged.
        if (WindowEntry* entry = entryOf(window))
            entry->style = style & ~static_cast<uint32_t>(WS_VISIBLE);
    });
}

uint32_t windowExStyle(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->exStyle : 0u;
    });
}

void setWindowExStyle(WindowHandle window, uint32_t exStyle)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return;
        // changed holds the bits that differ: going from LAYERED|TOPMOST to LAYERED gives TOPMOST,
        // so only setTopMost(false) runs.
        const uint32_t changed = entry->exStyle ^ exStyle;
        entry->exStyle = exStyle;
        // Layering applies only to top-level windows, and the widget is redrawn after it changes.
        if (entry->topLevel && (changed & WS_EX_LAYERED)) {
            entry->topLevel->setLayered(exStyle & WS_EX_LAYERED);
            entry->widget->update();
        }
        if (changed & WS_EX_TOPMOST)
            setTopMost(window, exStyle & WS_EX_TOPMOST);
    });
}

void enableWindow(WindowHandle window, bool enabled)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        // Asking for the state the widget already has sends no WM_ENABLE.
        if (!entry || entry->widget->isEnabled() == enabled)
            return;
        entry->widget->setEnabled(enabled);
        if (!enabled) {
            // Owned windows are Qt children of their owner, and Qt disables children along
            // with their parent. A disabled owner must leave its owned windows (a box it
            // waits for) usable: enable again those that were not disabled themselves.
            for (QWidget* owned : entry->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (owned->isWindow() && !owned->testAttribute(Qt::WA_ForceDisabled))
                    owned->setEnabled(true);
        }
        // WM_ENABLE follows the change, so the procedure sees the new state.
        sendMessage(window, WM_ENABLE, enabled ? 1 : 0, 0);
    });
}

bool isWindowEnabled(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry && entry->widget->isEnabled();
    });
}

void showWindow(WindowHandle window, ShowCommand command)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return;
        QWidget* widget = entry->widget;
        // Child controls only change visibility, with no messages and no activation.
        if (!entry->topLevel) {
            widget->setVisible(command != SW_HIDE);
            return;
        }
        // Only a change from hidden to shown is announced: first WM_WINDOWPOSCHANGING with no move
        // and no size, then WM_SHOWWINDOW with 1. Both are sent before the widget is shown.
        if (command != SW_HIDE && !widget->isVisible()) {
            WindowPos pos{widget->x(), widget->y(), widget->width(), widget->height(),
                          SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE};
            sendMessage(window, WM_WINDOWPOSCHANGING, 0, lParamOf(pos));
            sendMessage(window, WM_SHOWWINDOW, 1, 0);
        }
        switch (command) {
        case SW_HIDE:
            // WM_SHOWWINDOW with 0 is sent only when the window was visible.
            if (widget->isVisible())
                sendMessage(window, WM_SHOWWINDOW, 0, 0);
            widget->hide();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE: widget->showMinimized(); break;
        case SW_SHOWMAXIMIZED: maximize(*entry, window); break;
        case SW_SHOWNORMAL:
        case SW_RESTORE: restore(*entry); break;
        case SW_SHOWNOACTIVATE:
        case SW_SHOW: widget->show(); break;
        }
    });
}

bool isWindowVisible(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry && entry->widget->isVisible();
    });
}

bool isMinimized(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry && entry->widget->isMinimized();
    });
}

bool isMaximized(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry && entry->maximized;
    });
}

void setShowInTaskbar(WindowHandle window, bool shown)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry || !entry->topLevel)
            return;
        // Absence from the taskbar is kept as WS_EX_TOOLWINDOW. With shown true and the bit clear,
        // hidden equals !shown and nothing changes.
        const bool hidden = entry->exStyle & WS_EX_TOOLWINDOW;
        if (hidden == !shown)
            return;
        entry->exStyle ^= WS_EX_TOOLWINDOW;
        // Visibility is read before the flag change, so the window can be shown again afterwards.
        const bool visible = entry->widget->isVisible();
        entry->widget->setWindowFlag(Qt::Tool, !shown);
        if (visible)
            entry->widget->show();
    });
}

void setTopMost(WindowHandle window, bool topMost)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry || !entry->topLevel)
            return;
        // The style bit is updated even when the Qt flag already matches.
        entry->exStyle = topMost ? (entry->exStyle | WS_EX_TOPMOST) : (entry->exStyle & ~WS_EX_TOPMOST);
        if (entry->widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost)
            return;
        const bool visible = entry->widget->isVisible();
        entry->widget->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
        if (visible)
            entry->widget->show(); // changing window flags hides a window
    });
}

void setWindowRegion(WindowHandle window, const QRegion& region)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window)) {
            // An empty region removes the mask, rather than masking out the whole window.
            if (region.isEmpty())
                entry->widget->clearMask();
            else
                entry->widget->setMask(region);
        }
    });
}

QRect windowRect(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return QRect{};
        // A top-level geometry is already in screen coordinates; a child's origin is mapped to
        // global coordinates.
        if (entry->topLevel)
            return entry->widget->geometry();
        return QRect(entry->widget->mapToGlobal(QPoint(0, 0)), entry->widget->size());
    });
}

void setWindowPos(WindowHandle window, int x, int y, int width, int height, uint32_t flags)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return;
        // For a top-level window, the procedure may edit pos through lParam before it is applied.
        WindowPos pos{x, y, width, height, flags};
        if (entry->topLevel) {
            sendMessage(window, WM_WINDOWPOSCHANGING, 0, lParamOf(pos));
            // Looked up again in case the procedure destroyed the window.
            entry = entryOf(window);
            if (!entry)
                return;
        }
        QRect target = entry->widget->geometry();
        // Each part is applied unless its flag says otherwise. With SWP_NOMOVE and a cx of -5, the
        // window keeps its place and gets width 0.
        if (!(pos.flags & SWP_NOMOVE))
            target.moveTo(pos.x, pos.y);
        if (!(pos.flags & SWP_NOSIZE))
            target.setSize(QSize(std::max(pos.cx, 0), std::max(pos.cy, 0)));
        // An unchanged rectangle sends no geometry events.
        if (target != entry->widget->geometry())
            applyGeometry(*entry, target);
        // SWP_SHOWWINDOW wins when both the show and the hide flags are set.
        if (pos.flags & SWP_SHOWWINDOW)
            showWindow(window, SW_SHOW);
        else if (pos.flags & SWP_HIDEWINDOW)
            showWindow(window, SW_HIDE);
    });
}

QRect workArea()
{
    return callOnUiThread([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen, a fixed area at the origin is used.
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    });
}

QSize screenSize()
{
    return callOnUiThread([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize(1024, 768);
    });
}

QSize maxTrackSize()
{
    // As large as the whole desktop plus a frame's width on each side.
    return callOnUiThread([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize desktop = screen ? screen->virtualSize() : QSize(1024, 768);
        // For example, a single 1920×1080 desktop gives 1932×1092.
        return desktop + QSize(12, 12);
    });
}

void beginSystemMove(WindowHandle window)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        if (!widget || !widget->isVisible())
            return;
        // The native system move is tried first; followPointer is the fallback when there is no
        // native window or it refuses.
        if (QWindow* native = widget->windowHandle(); native && native->startSystemMove())
            return;
        widget->followPointer(WMSZ_NONE);
    });
}

void beginSystemResize(WindowHandle window, ResizeZone zone)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        // WMSZ_NONE starts nothing.
        if (!widget || !widget->isVisible() || zone == WMSZ_NONE)
            return;
        Qt::Edges edges;
        // A corner sets two edges: WMSZ_TOPLEFT gives Left | Top.
        if (zone == WMSZ_LEFT || zone == WMSZ_TOPLEFT || zone == WMSZ_BOTTOMLEFT)
            edges |= Qt::LeftEdge;
        if (zone == WMSZ_RIGHT || zone == WMSZ_TOPRIGHT || zone == WMSZ_BOTTOMRIGHT)
            edges |= Qt::RightEdge;
        if (zone == WMSZ_TOP || zone == WMSZ_TOPLEFT || zone == WMSZ_TOPRIGHT)
            edges |= Qt::TopEdge;
        if (zone == WMSZ_BOTTOM || zone == WMSZ_BOTTOMLEFT || zone == WMSZ_BOTTOMRIGHT)
            edges |= Qt::BottomEdge;
        if (QWindow* native = widget->windowHandle(); native && native->startSystemResize(edges))
            return;
        widget->followPointer(zone);
    });
}

void beep()
{
    runOnUiThread([] { QApplication::beep(); });
}

void copyToWindow(WindowHandle window, const QImage& source, const QRect& area)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        if (!widget)
            return;
        // The area is clipped to both images: (-10,0,50,50) on 100×100 images becomes (0,0,40,50).
        const QRect clipped = area.intersected(widget->surface().rect()).intersected(source.rect());
        if (clipped.isEmpty())
            return;
        {
            QPainter painter(&widget->surface());
            // Source mode copies the pixels, alpha included, instead of blending them over the old
            // ones.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // The same rectangle is read from the source and written to the surface, so pixels
            // keep their coordinates.
            painter.drawImage(clipped.topLeft(), source, clipped);
        }
        // While painting, no update is queued; otherwise only the copied area is scheduled for
        // repaint.
        if (!widget->isPainting())
            widget->update(clipped);
    });
}

void blendToWindow(WindowHandle window, const QImage& source, int alpha)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        if (!widget)
            return;
        {
            QPainter painter(&widget->surface());
            // Alpha is clamped and then scaled: 128 gives about 0.50 opacity, 300 gives 1.0.
            painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
            painter.drawImage(0, 0, source);
        }
        widget->update();
    });
}

void updateLayeredWindow(WindowHandle window, const QImage& picture)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        if (!widget)
            return;
        QImage& surface = widget->surface();
        // Clearing first makes every pixel the picture does not cover transparent.
        surface.fill(Qt::transparent);
        {
            QPainter painter(&surface);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, picture);
        }
        // repaint paints at once, before the call returns.
        widget->repaint();
    });
}

QImage windowSurface(WindowHandle window)
{
    return callOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        // copy makes a deep copy, so later drawing on the surface does not change the returned
        // image.
        return widget ? widget->surface().copy() : QImage{};
    });
}

struct PaintSession::State {
    PlatformWindow* widget = nullptr;
    QRect updateRect;
    std::optional<QPainter> painter;
};

PaintSession::PaintSession(WindowHandle window)
    : state_(std::make_unique<State>())
{
    // Only valid on the UI thread, inside WM_PAINT, where the surface is ours to draw on.
    PlatformWindow* widget = isUiThread() ? topLevelOf(window) : nullptr;
    // Off the UI thread, for child controls or outside painting, the session stays invalid and
    // holds no painter.
    if (!widget || !widget->isPainting())
        return;
    state_->widget = widget;
    state_->updateRect = widget->paintUpdateRect();
    state_->painter.emplace(&widget->surface());
    // The clip keeps all drawing inside the update rectangle.
    state_->painter->setClipRect(state_->updateRect);
}

PaintSession::~PaintSession() = default;

bool PaintSession::isValid() const { return state_->painter.has_value(); }
// Call only when isValid is true; an invalid session holds no painter.
QPainter& PaintSession::painter() { return *state_->painter; }
QRect PaintSession::updateRect() const { return state_->updateRect; }

} // namespace platform
