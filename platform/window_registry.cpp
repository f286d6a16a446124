// The handle table. Handles count up and are never reused.
#include "platform/detail/window_registry.h"

namespace platform {

// Holds the process-wide table from handle to WindowEntry, as a function-local static, together
// with the handle recorded as mouse capture. add hands out the next counter value and gives the
// new entry a procedure that forwards to defWindowProc. Lookups by handle treat an entry with no
// widget as absent, while children lists such entries too.
WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

WindowHandle WindowRegistry::add(QWidget* widget, PlatformWindow* topLevel, WindowHandle parent, std::string name)
{
    const WindowHandle handle{nextHandle_++};
    WindowEntry& entry = entries_[handle];
    entry.widget = widget;
    entry.topLevel = topLevel;
    entry.parent = parent;
    entry.name = std::move(name);
    entry.procedure = [](WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
        return defWindowProc(window, message, wParam, lParam);
    };
    return handle;
}

void WindowRegistry::remove(WindowHandle handle)
{
    // Clearing capture here keeps captureWindow from naming a removed window.
    if (capture == handle)
        capture = {};
    entries_.erase(handle);
}

WindowEntry* WindowRegistry::find(WindowHandle handle)
{
    auto it = entries_.find(handle);
    if (it == entries_.end() || !it->second.widget)
        return nullptr;
    return &it->second;
}

WindowHandle WindowRegistry::handleOf(const QWidget* widget) const
{
    // A linear scan over every entry; the first entry whose widget matches wins.
    for (const auto& [handle, entry] : entries_) {
        if (entry.widget == widget)
            return handle;
    }
    return {};
}

WindowHandle WindowRegistry::findChild(WindowHandle parent, const std::string& name) const
{
    for (const auto& [handle, entry] : entries_) {
        if (entry.parent == parent && entry.name == name && entry.widget)
            return handle;
    }
    return {};
}

std::vector<WindowHandle> WindowRegistry::children(WindowHandle parent) const
{
    std::vector<WindowHandle> result;
    for (const auto& [handle, entry] : entries_) {
        if (entry.parent == parent)
            result.push_back(handle);
    }
    return result;
}

} // namespace platform
