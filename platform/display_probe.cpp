// The X server is asked through libxcb, the library Qt's own X11 support connects with, so
// the answer matches what Qt would meet; it is loaded at run time, so the build needs no
// X11 headers and a system without libxcb simply skips the question.
#include "platform/display_probe.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string_view>

namespace platform {

namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt takes X11 unless told otherwise or, with a Wayland display, the session is Wayland.
bool qtWouldUseX11()
{
    const std::string_view platformName = environment("QT_QPA_PLATFORM");
    if (!platformName.empty())
        return platformName == "xcb";
    return environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") != "wayland";
}

} // namespace

DisplayProbe::DisplayProbe()
{
    if (!qtWouldUseX11() || environment("DISPLAY").empty())
        return;
    library_ = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        return;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(library_, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(library_, "xcb_connection_has_error"));
    disconnect_ = reinterpret_cast<void (*)(void*)>(::dlsym(library_, "xcb_disconnect"));
    if (!connect || !hasError || !disconnect_)
        return;
    // xcb_connect always returns a connection object; a failed one reports its error.
    connection_ = connect(nullptr, nullptr);
    answers_ = connection_ && hasError(connection_) == 0;
}

DisplayProbe::~DisplayProbe()
{
    release();
}

void DisplayProbe::release()
{
    if (connection_ && disconnect_)
        disconnect_(connection_);
    connection_ = nullptr;
    if (library_)
        ::dlclose(library_);
    library_ = nullptr;
}

std::string displayName()
{
    const std::string_view display = environment("DISPLAY");
    return std::string(display.empty() ? environment("WAYLAND_DISPLAY") : display);
}

} // namespace platform
