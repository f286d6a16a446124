// The system menu of a top-level window (restore, move, size, minimise, maximise, close),
// shown at a screen position. The chosen command reaches the window as WM_COMMAND with the
// SC_ command in wParam, as a menu of the window's own does.
#pragma once

#include "platform/window_handle.h"

#include <QPoint>

#include <cstdint>
#include <functional>

namespace platform {

// Shows the menu and returns once it is closed (the choice is posted to the window).
// Items that do not apply to the window's state and style are disabled.
void trackSystemMenu(WindowHandle window, QPoint screenPosition);

// Answers the menu instead of showing it, for tests that run without a real pointer: gets
// the window and the position the menu would open at, returns the chosen command (an SC_
// value) or 0 for none. Process-wide; an empty responder brings back the real menu.
using SystemMenuResponder = std::function<uintptr_t(WindowHandle window, QPoint screenPosition)>;
void setSystemMenuTestResponder(SystemMenuResponder responder);

// Closes a system menu that is open, e.g. when its window goes away. True when one was open.
bool closeSystemMenu();

} // namespace platform
