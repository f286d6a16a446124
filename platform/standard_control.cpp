// Visibility and placement of a standard control, on the UI thread.
#include "platform/standard_control.h"

#include "platform/detail/control_widgets.h"

#include <algorithm>

namespace platform {

bool StandardControl::exists() const
{
    // True only while the handle still leads to a widget.
    return callOnUiThread([&] { return controlWidget<QWidget>(handle_) != nullptr; });
}

void StandardControl::setVisible(bool visible) const
{
    runOnUiThread([&] {
        // When the widget is gone, the call does nothing.
        if (QWidget* widget = controlWidget<QWidget>(handle_))
            widget->setVisible(visible);
    });
}

bool StandardControl::isVisible() const
{
    return callOnUiThread([&] {
        const QWidget* widget = controlWidget<QWidget>(handle_);
        // This reads the control's own flag, so a control inside a hidden window still reports
        // true.
        return widget && !widget->isHidden();
    });
}

void StandardControl::setGeometry(const QRect& geometry) const
{
    runOnUiThread([&] {
        // A negative width or height becomes 0 before it reaches the widget.
        if (QWidget* widget = controlWidget<QWidget>(handle_))
            widget->setGeometry(geometry.x(), geometry.y(), std::max(geometry.width(), 0),
                                std::max(geometry.height(), 0));
    });
}

QRect StandardControl::geometry() const
{
    return callOnUiThread([&] {
        const QWidget* widget = controlWidget<QWidget>(handle_);
        // A control that is gone reports an empty rectangle.
        return widget ? widget->geometry() : QRect{};
    });
}

} // namespace platform
