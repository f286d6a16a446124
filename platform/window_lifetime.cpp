// Creating and destroying windows, and the questions about a handle's existence and parent.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/platform_window.h"
#include "platform/detail/text_conversion.h"
#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

#include <QPointer>

namespace platform {

void destroyOnUiThread(WindowHandle window)
{
    WindowRegistry& registry = WindowRegistry::instance();
    WindowEntry* entry = registry.find(window);
    if (!entry)
        return;
    sendMessage(window, WM_DESTROY, 0, 0);
    for (WindowHandle child : registry.children(window))
        destroyOnUiThread(child);
    entry = registry.find(window);
    if (!entry)
        return;
    QPointer<QWidget> widget = entry->widget;
    const bool topLevel = entry->topLevel != nullptr;
    registry.remove(window);
    if (widget && topLevel) {
        widget->hide();
        widget->deleteLater(); // we may be inside one of its own event handlers
    }
}

WindowHandle createTopLevelWindow(const TopLevelWindowOptions& options)
{
    return callOnUiThread([&] {
        QWidget* owner = nullptr;
        if (WindowEntry* ownerEntry = entryOf(options.owner))
            owner = ownerEntry->widget;
        auto* widget = new PlatformWindow(owner); // owned by Qt's widget tree; freed by destroyWindow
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

} // namespace platform
