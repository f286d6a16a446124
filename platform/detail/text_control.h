// Creating a multi-line text view as a control (the big-text view, behind both the rich
// edit and the multi-line edit boxes): the widget on its parent with its place, first
// text, read-only state and visibility, and the editing commands reachable as window
// messages.
#pragma once

#include "platform/detail/control_widgets.h"
#include "platform/window_system.h"

#include <QMouseEvent>
#include <QRect>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Lets the window messages WM_CUT, WM_COPY, WM_PASTE and WM_CLEAR reach the editing commands
// of a `View` control, as they do for the standard edit controls.
template <typename View>
void installEditingMessages(WindowHandle control)
{
    setWindowProc(control, [](WindowHandle window, uint32_t message, WParam wParam, LParam lParam) -> MessageResult {
        View* view = controlWidget<View>(window);
        if (!view)
            return defWindowProc(window, message, wParam, lParam);
        switch (message) {
        case WM_CUT: view->cut(); return 0;
        case WM_COPY: view->copy(); return 0;
        case WM_PASTE: view->paste(); return 0;
        case WM_CLEAR: view->deleteSelection(); return 0;
        default: return defWindowProc(window, message, wParam, lParam);
        }
    });
}

// The characters [from, to) a stored selection covers in a text of `end` characters: a length
// of -1 selects the whole text; otherwise the start and the end are clamped to the text.
inline std::pair<int, int> storedSelectionRange(int start, int length, int end)
{
    if (length == -1)
        return {0, end};
    const int from = std::min(start, end);
    return {from, static_cast<int>(std::min<long long>(static_cast<long long>(from) + length, end))};
}

// After a right-button release on a text view: tells `handler` (when there is one) the
// screen point. It is called through a copy, as it may pop a menu whose command replaces it.
template <typename Handler>
void reportRightButtonUp(const Handler& handler, const QMouseEvent& event)
{
    if (event.button() != Qt::RightButton || !handler)
        return;
    const Handler copy = handler;
    copy(event.globalPosition().toPoint());
}

// Creates a `View` on `parent`, registered as `name`, with its first text; a null handle
// when `parent` is gone.
template <typename View>
WindowHandle createTextControl(WindowHandle parent, std::string name, const QRect& geometry, std::string_view text,
                               bool readOnly, bool visible)
{
    return callOnUiThread([&] {
        QWidget* host = hostWidget(parent);
        if (!host)
            return WindowHandle{};
        auto* view = new View(host); // owned by its parent widget
        view->setGeometry(geometry);
        view->setProgramText(text);
        view->setReadOnly(readOnly);
        view->setVisible(visible);
        const WindowHandle control = registerControl(view, parent, std::move(name));
        installEditingMessages<View>(control);
        return control;
    });
}

} // namespace platform
