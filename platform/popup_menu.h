// A pop-up menu of a window: a list of item texts ("-" is a separator line), shown at the
// pointer's position, modal, answering which item was chosen. Menus belong to their window
// and are found by name, like the standard controls.
#pragma once

#include "platform/window_handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MenuRequest {
    std::string name;               // GBK
    std::vector<std::string> items; // GBK, separators included
};

class PopupMenu {
public:
    // Answers a menu instead of showing it: returns the index of the chosen item, or -1
    // for a menu closed without a choice. For tests, which run without a real pointer.
    using Responder = std::function<int(const MenuRequest&)>;

    PopupMenu() = default;

    static PopupMenu create(WindowHandle window, std::string_view name, const std::vector<std::string>& items);
    static PopupMenu named(WindowHandle window, std::string_view name);

    WindowHandle handle() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    std::vector<std::string> items() const;

    // Shows the menu at the pointer and waits for the user. Returns the chosen item's
    // index in items() (separators count, so the index names the same entry as the list
    // the menu was made from), or -1 when the menu closed without a choice.
    int popUp() const;

    // Process-wide; an empty responder brings back the real menu.
    static void setTestResponder(Responder responder);

private:
    explicit PopupMenu(WindowHandle handle)
        : handle_(handle)
    { }

    WindowHandle handle_;
};

} // namespace platform
