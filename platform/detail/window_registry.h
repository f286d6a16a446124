// The handle table behind window_system.h: which widget a handle names, its procedure,
// properties, timers and style bits. Used on the UI thread only (the public functions
// marshal there first), so it needs no lock.
#pragma once

#include "platform/window_handle.h"
#include "platform/window_system.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class PlatformWindow;

struct WindowEntry {
    QPointer<QWidget> widget;
    PlatformWindow* topLevel = nullptr; // set for top-level windows
    WindowHandle parent;
    std::string name; // the name in the window description, for standard controls
    std::string text; // window text (GBK)
    QImage icon;
    bool maximized = false;
    QRect restoreGeometry;
    WindowProc procedure;
    std::map<std::string, intptr_t> properties;
    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    // Timers go with deleteLater: a timer's own timeout may be what destroys its window.
    std::map<uint32_t, std::unique_ptr<QTimer, DeleteLater>> timers;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    bool trackingLeave = false;
    CursorShape cursor = CursorShape::Arrow;
};

class WindowRegistry {
public:
    static WindowRegistry& instance();

    WindowHandle add(QWidget* widget, PlatformWindow* topLevel, WindowHandle parent, std::string name);
    void remove(WindowHandle handle);
    WindowEntry* find(WindowHandle handle);
    WindowHandle handleOf(const QWidget* widget) const;
    WindowHandle findChild(WindowHandle parent, const std::string& name) const;
    std::vector<WindowHandle> children(WindowHandle parent) const;

    WindowHandle capture;

private:
    uint32_t nextHandle_ = 1;
    std::unordered_map<WindowHandle, WindowEntry> entries_;
};

// Internal notifications and queries shared by the window implementation files.
void notifyMouseLeave(WindowHandle window);
MinMaxInfo minMaxInfoOf(WindowHandle window);

} // namespace platform
