// The compositing manager is found as the X11 convention has it: by the owner of the
// selection _NET_WM_CM_S<screen>. The question goes over Qt's own Xlib display, through
// libX11 as Qt has already loaded it, so the build needs no X11 headers.
#include "platform/detail/compositor_probe.h"

#include <QGuiApplication>

#include <dlfcn.h>
#include <string>

namespace platform {

namespace {

using Display = void;
using XAtom = unsigned long;
using XWindow = unsigned long;

struct Xlib {
    XAtom (*internAtom)(Display*, const char*, int) = nullptr;
    XWindow (*selectionOwner)(Display*, XAtom) = nullptr;
    int (*defaultScreen)(Display*) = nullptr;

    bool complete() const { return internAtom && selectionOwner && defaultScreen; }
};

const Xlib& xlib()
{
    static const Xlib functions = [] {
        Xlib found;
        // Only a library that is already there: without it Qt is not talking to X11.
        void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return found;
        found.internAtom = reinterpret_cast<decltype(found.internAtom)>(::dlsym(library, "XInternAtom"));
        found.selectionOwner = reinterpret_cast<decltype(found.selectionOwner)>(::dlsym(library, "XGetSelectionOwner"));
        found.defaultScreen = reinterpret_cast<decltype(found.defaultScreen)>(::dlsym(library, "XDefaultScreen"));
        return found;
    }();
    return functions;
}

} // namespace

bool compositorRunning()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    const Xlib& functions = xlib();
    if (!display || !functions.complete())
        return true; // cannot tell: draw as if translucency worked, as before
    const std::string selection = "_NET_WM_CM_S" + std::to_string(functions.defaultScreen(display));
    const XAtom atom = functions.internAtom(display, selection.c_str(), 0);
    return atom != 0 && functions.selectionOwner(display, atom) != 0;
}

} // namespace platform
