// The Qt widgets behind standard controls: placing a new control on its parent window,
// registering it under its name, and finding its widget again from a handle. Used by the
// control classes on the UI thread only.
#pragma once

#include "platform/detail/window_registry.h"
#include "platform/ui_thread.h"
#include "platform/window_handle.h"

#include <QWidget>

#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// The widget that a control created on `parent` is placed in; null when `parent` is gone.
QWidget* hostWidget(WindowHandle parent);

// Registers `widget` (already a Qt child of the parent's widget) as a control named `name`
// of `parent`, so the program finds it by name and it goes away with its parent.
WindowHandle registerControl(QWidget* widget, WindowHandle parent, std::string name);

// The widget of `control` when it is a live control of that widget type, else null.
template <typename Widget>
Widget* controlWidget(WindowHandle control)
{
    WindowEntry* entry = WindowRegistry::instance().find(control);
    return entry ? dynamic_cast<Widget*>(entry->widget.data()) : nullptr;
}

// Runs `work(widget)` on the UI thread with the control's widget and returns its result;
// when the control is gone (or of another kind) returns a value-initialised result.
template <typename Widget, typename Work>
auto withControl(WindowHandle control, Work&& work) -> std::invoke_result_t<Work, Widget&>
{
    using Result = std::invoke_result_t<Work, Widget&>;
    return callOnUiThread([&]() -> Result {
        Widget* widget = controlWidget<Widget>(control);
        if (!widget)
            return Result();
        return work(*widget);
    });
}

// The same with the result to give when the control is gone or the UI thread no longer
// serves calls (at shutdown): for results where 0 would mean something, such as an index.
template <typename Widget, typename Result, typename Work>
Result withControlOr(WindowHandle control, Result fallback, Work&& work)
{
    Result result = fallback;
    runOnUiThread([&] {
        if (Widget* widget = controlWidget<Widget>(control))
            result = work(*widget);
    });
    return result;
}

// The control named `name` on `parent` if its widget is of that type; a null handle
// otherwise. Callable from any thread.
template <typename Widget>
WindowHandle findControl(WindowHandle parent, std::string_view name)
{
    return callOnUiThread([&] {
        const WindowHandle control = WindowRegistry::instance().findChild(parent, std::string(name));
        return controlWidget<Widget>(control) ? control : WindowHandle{};
    });
}

} // namespace platform
