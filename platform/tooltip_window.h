// A tooltip for a top-level window: tools are rectangles of the window, each with a text,
// shown near the pointer once it has rested in a tool for the initial delay, and hidden
// when the pointer leaves the tool, presses a button or leaves the window.
#pragma once

#include "platform/window_handle.h"

#include <QRect>

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TooltipWindow {
public:
    explicit TooltipWindow(WindowHandle host);
    ~TooltipWindow();
    TooltipWindow(const TooltipWindow&) = delete;
    TooltipWindow& operator=(const TooltipWindow&) = delete;

    WindowHandle host() const;

    // Tools are named by an id of the caller's; adding an existing id replaces its rectangle.
    void addTool(int toolId, const QRect& rect);
    void removeTool(int toolId);
    bool hasTool(int toolId) const;
    // The text is program text (GBK). A tool with an empty text shows no tip.
    void setToolText(int toolId, std::string_view text);
    std::string toolText(int toolId) const;

    void setInitialDelay(int milliseconds); // default 500
    int initialDelay() const;
    void setMaxTipWidth(int pixels); // longer lines wrap; default 1024

    void pop(); // hides a visible tip
    bool isTipVisible() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
