// Whether the display the window system would open is really there: DISPLAY can name an X
// server that has gone (a closed session, a stopped Xvfb), and Qt then aborts with its own
// long text. The program entry asks first and says so in one line instead.
#pragma once

#include <string>

namespace platform {

// Connects to the X display as Qt would, when Qt would use X11. The connection is held until
// release() (or the end), so that the server has a client while the window system connects:
// an X server left without clients resets, and may refuse connections meanwhile.
class DisplayProbe {
public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // False when Qt would use X11 and no X server answers at DISPLAY (or it refused the
    // connection). True otherwise, also when the question cannot be asked here: then Qt
    // reports any failure itself.
    bool answers() const { return answers_; }
    void release();

private:
    void* library_ = nullptr;
    void* connection_ = nullptr;
    void (*disconnect_)(void*) = nullptr;
    bool answers_ = true;
};

// The display the window system would open, for messages: DISPLAY, else WAYLAND_DISPLAY.
std::string displayName();

} // namespace platform
