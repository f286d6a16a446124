// The system menu of a top-level window (restore, move, size, minimise, maximise, close),
// shown at a screen position. The chosen command reaches the window as WM_COMMAND with the
// SC_ command in wParam, as a menu of the window's own does.
#pragma once

#include "window_handle.h"

#include <QPoint>

namespace platform {

// Shows the menu and returns once it is closed (the choice is posted to the window).
// Items that do not apply to the window's state and style are disabled.
void trackSystemMenu(WindowHandle window, QPoint screenPosition);

// Closes a system menu that is open, e.g. when its window goes away. True when one was open.
bool closeSystemMenu();

} // namespace platform
