// Window rectangles and sizes, the screen's work area, and the interactive move and resize.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/platform_window.h"
#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace platform {

MinMaxInfo minMaxInfoOf(WindowHandle window)
{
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

void setWindowRegion(WindowHandle window, const QRegion& region)
{
    runOnUiThread([&] {
        if (WindowEntry* entry = entryOf(window)) {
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
        WindowPos pos{x, y, width, height, flags};
        if (entry->topLevel) {
            sendMessage(window, WM_WINDOWPOSCHANGING, 0, lParamOf(pos));
            entry = entryOf(window);
            if (!entry)
                return;
        }
        QRect target = entry->widget->geometry();
        if (!(pos.flags & SWP_NOMOVE))
            target.moveTo(pos.x, pos.y);
        if (!(pos.flags & SWP_NOSIZE))
            target.setSize(QSize(std::max(pos.cx, 0), std::max(pos.cy, 0)));
        if (target != entry->widget->geometry())
            applyGeometry(*entry, target);
        if (pos.flags & SWP_SHOWWINDOW)
            showWindow(window, (pos.flags & SWP_NOACTIVATE) ? SW_SHOWNOACTIVATE : SW_SHOW);
        else if (pos.flags & SWP_HIDEWINDOW)
            showWindow(window, SW_HIDE);
    });
}

QRect workArea()
{
    return callOnUiThread([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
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
        return desktop + QSize(12, 12);
    });
}

void beginSystemMove(WindowHandle window)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        if (!widget || !widget->isVisible())
            return;
        // A maximised window stays where it is: moved, it would keep its full size and push
        // its caption buttons off the screen. Restoring it (a double click on the caption)
        // does not need the move.
        if (const WindowEntry* entry = entryOf(window); entry && entry->maximized)
            return;
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            widget->armMove(); // a press: the move starts when the pointer goes with it
        else
            widget->startMove();
    });
}

void beginSystemResize(WindowHandle window, ResizeZone zone)
{
    runOnUiThread([&] {
        PlatformWindow* widget = topLevelOf(window);
        if (!widget || !widget->isVisible() || zone == WMSZ_NONE)
            return;
        Qt::Edges edges;
        if (zone == WMSZ_LEFT || zone == WMSZ_TOPLEFT || zone == WMSZ_BOTTOMLEFT)
            edges |= Qt::LeftEdge;
        if (zone == WMSZ_RIGHT || zone == WMSZ_TOPRIGHT || zone == WMSZ_BOTTOMRIGHT)
            edges |= Qt::RightEdge;
        if (zone == WMSZ_TOP || zone == WMSZ_TOPLEFT || zone == WMSZ_TOPRIGHT)
            edges |= Qt::TopEdge;
        if (zone == WMSZ_BOTTOM || zone == WMSZ_BOTTOMLEFT || zone == WMSZ_BOTTOMRIGHT)
            edges |= Qt::BottomEdge;
        // A window that blends itself over what lies beneath sizes itself, so that it can
        // see what it is about to cover before each step.
        if (QWindow* native = widget->windowHandle();
            native && !widget->blendsOverBackdrop() && native->startSystemResize(edges))
            return;
        widget->followPointer(zone);
    });
}

} // namespace platform
