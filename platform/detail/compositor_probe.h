// Whether a compositing manager blends the translucent pixels of windows with what lies
// beneath them. Without one, the X server shows a translucent window's pixels as they are,
// so a shadow of black at low opacity comes out as a solid black band.
#pragma once

namespace platform {

// True where translucency works: a compositing manager owns the _NET_WM_CM_S<screen>
// selection of the X display, or the window system is not X11 (Wayland always composites;
// the headless plugin has no screen to show through). UI thread only.
bool compositorRunning();

} // namespace platform
