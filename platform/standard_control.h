// The part every standard control shares: it is a child window named by a handle, with a
// visibility flag and a place on its parent. The control classes are small values around
// the handle; copying one copies the name, not the control.
#pragma once

#include "platform/window_handle.h"

#include <QRect>

namespace platform {

class StandardControl {
public:
    WindowHandle handle() const { return handle_; }
    // Whether this names a control at all; a control destroyed with its window still has
    // a handle, and every operation on it then does nothing and returns a default value.
    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool exists() const;

    // The control's own visibility flag: it is on screen when this is set and its window
    // is shown.
    void setVisible(bool visible) const;
    bool isVisible() const;

    // The place in the parent window's client coordinates.
    void setGeometry(const QRect& geometry) const;
    QRect geometry() const;

protected:
    StandardControl() = default;
    explicit StandardControl(WindowHandle handle)
        : handle_(handle)
    { }

    WindowHandle handle_;
};

} // namespace platform
