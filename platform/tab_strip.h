// The tab strip: a row of tabs, the current tab by index and an event when it changes.
#pragma once

#include "platform/standard_control.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TabStripOptions {
    std::vector<std::string> tabs; // GBK
    bool visible = true;
};

class TabStrip : public StandardControl {
public:
    using ChangeHandler = std::function<void(int newIndex)>;

    TabStrip() = default;

    static TabStrip named(WindowHandle parent, std::string_view name);
    static TabStrip create(WindowHandle parent, std::string_view name, const QRect& geometry,
                           const TabStripOptions& options = {});

    int tabCount() const;
    std::string tabText(int index) const; // empty for no such tab

    // -1 when there are no tabs.
    int currentIndex() const;
    // An index outside the tabs changes nothing.
    void setCurrentIndex(int index) const;

    // Called whenever the current tab changes: by the user (mouse or keyboard) and also
    // by setCurrentIndex, so a program change runs the same handler. Setting the tab that
    // is already current calls nothing.
    void setOnTabChanged(ChangeHandler handler) const;

private:
    explicit TabStrip(WindowHandle handle)
        : StandardControl(handle)
    { }
};

} // namespace platform
