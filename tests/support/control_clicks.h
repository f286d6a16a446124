// Clicks on a skinned control as the mouse makes them: the window gets a move to the middle of
// the control, then the button's down and up there.
#pragma once

#include "platform/window_system.h"
#include "toolkit/controls/skin_control.h"

enum class MouseButton { Left, Right };

inline void clickControl(platform::WindowHandle window, const toolkit::SkinControl& control,
                         MouseButton button = MouseButton::Left)
{
    using namespace platform;
    const toolkit::RectF bounds = control.bounds();
    const LParam at = makeLParam(bounds.intX() + bounds.intWidth() / 2, bounds.intY() + bounds.intHeight() / 2);
    const bool left = button == MouseButton::Left;
    sendMessage(window, WM_MOUSEMOVE, 0, at);
    sendMessage(window, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON, at);
    sendMessage(window, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
}
