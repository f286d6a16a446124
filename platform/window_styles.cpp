// Style bits, enabling, taskbar presence and top-most placement of a window.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/platform_window.h"
#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

#include <QWindow>

namespace platform {

uint32_t windowStyle(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        uint32_t style = entry ? entry->style : 0;
        if (entry && entry->widget->isVisible())
            style |= WS_VISIBLE;
        return style;
    });
}

void setWindowStyle(WindowHandle window, uint32_t style)
{
    runOnUiThread([&] {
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
        const uint32_t changed = entry->exStyle ^ exStyle;
        entry->exStyle = exStyle;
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

void setShowInTaskbar(WindowHandle window, bool shown)
{
    runOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry || !entry->topLevel)
            return;
        const bool hidden = entry->exStyle & WS_EX_TOOLWINDOW;
        if (hidden == !shown)
            return;
        entry->exStyle ^= WS_EX_TOOLWINDOW;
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
        entry->exStyle = topMost ? (entry->exStyle | WS_EX_TOPMOST) : (entry->exStyle & ~WS_EX_TOPMOST);
        QWidget* widget = entry->widget;
        const Qt::WindowFlags flags = widget->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topMost);
        if (flags == widget->windowFlags())
            return;
        // QWidget::setWindowFlags would destroy the native window and make a new one: the
        // window manager would see the window close and open again. The widget is told of
        // the flag without that, and the native window that exists changes its state in
        // place (on X11 through a _NET_WM_STATE_ABOVE request to the window manager).
        widget->overrideWindowFlags(flags);
        if (QWindow* native = widget->windowHandle())
            native->setFlags(flags);
    });
}

} // namespace platform
