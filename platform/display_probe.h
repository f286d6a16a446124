// Whether the display the window system would open is really there: DISPLAY can name an X
// server that has gone (a closed session, a stopped Xvfb), and Qt then aborts with its own
// long text. The program entry asks first and says so in one line instead.
#pragma once

#include <string>

namespace platform {

// False when Qt would use X11 and no X server answers at DISPLAY. True otherwise, also when
// the question cannot be asked here (then Qt reports any failure itself).
bool displayAnswers();

// The display the window system would open, for messages: DISPLAY, else WAYLAND_DISPLAY.
std::string displayName();

} // namespace platform
