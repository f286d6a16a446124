// Which of Qt's window-system plugins the program runs on. The skinned window is built on X
// semantics: it places itself on the screen, follows the pointer's global position, and
// opens its menus where the pointer is. A native Wayland client may do none of these (the
// compositor places its windows and keeps the pointer's position to itself), so where an X
// display is there, also XWayland's on a Wayland desktop, the program takes X11.
#pragma once

namespace platform {

// Chooses X11 (Qt's "xcb") when DISPLAY names a display and QT_QPA_PLATFORM is not set; an
// explicit QT_QPA_PLATFORM always wins. To be called before the application object exists
// and before anything asks which window system Qt would use.
void chooseWindowSystem();

} // namespace platform
