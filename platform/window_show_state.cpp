// Showing, hiding, minimising, maximising and restoring a window.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

namespace platform {

namespace {

void maximize(WindowEntry& entry, WindowHandle window)
{
    if (!entry.maximized)
        entry.restoreGeometry = entry.widget->geometry();
    const MinMaxInfo limits = minMaxInfoOf(window);
    entry.maximized = true;
    applyGeometry(entry, QRect(limits.maxPositionX, limits.maxPositionY, limits.maxSizeWidth, limits.maxSizeHeight));
    entry.widget->show();
}

void restore(WindowEntry& entry)
{
    QWidget* widget = entry.widget;
    if (widget->isMinimized())
        widget->showNormal();
    if (entry.maximized) {
        entry.maximized = false;
        applyGeometry(entry, entry.restoreGeometry);
    }
    widget->show();
}

} // namespace

void showWindow(WindowHandle window, ShowCommand command)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return;
        QWidget* widget = entry->widget;
        if (!entry->topLevel) {
            widget->setVisible(command != SW_HIDE);
            return;
        }
        if (command != SW_HIDE && !widget->isVisible()) {
            WindowPos pos{widget->x(), widget->y(), widget->width(), widget->height(),
                          SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE};
            sendMessage(window, WM_WINDOWPOSCHANGING, 0, lParamOf(pos));
            sendMessage(window, WM_SHOWWINDOW, 1, 0);
        }
        switch (command) {
        case SW_HIDE:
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
        // These commands also make the window the active one, with the keyboard, as the
        // platform's own show commands do: a message box shown normally takes Enter and Esc
        // without a click, also where no window manager hands out the focus.
        if (command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWMAXIMIZED) {
            widget->raise();
            widget->activateWindow();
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

} // namespace platform
