/* A minimal system tray for a bare X server, where no desktop panel runs: it owns the tray
 * selection of screen 0, takes in each icon that asks to dock, shows it 32 x 32 in a row at
 * the top right of the screen, and prints "ready" once it owns the selection and
 * "docked WINDOW-ID" for each icon (one line each, flushed). It runs until it is killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

enum { kRequestDock = 0, kEmbeddedNotify = 0, kIconSize = 32, kGap = 4 };

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const int width = 8 * (kIconSize + kGap);
    const Window tray = XCreateSimpleWindow(display, root, DisplayWidth(display, screen) - width, 0, width,
                                            kIconSize + 2 * kGap, 0, 0, 0x808080);
    XMapWindow(display, tray);

    const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    const Atom opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom xembed = XInternAtom(display, "_XEMBED", False);
    const long horizontal = 0;
    XChangeProperty(display, tray, XInternAtom(display, "_NET_SYSTEM_TRAY_ORIENTATION", False), XA_CARDINAL, 32,
                    PropModeReplace, (const unsigned char*)&horizontal, 1);
    XSetSelectionOwner(display, selection, tray, CurrentTime);
    if (XGetSelectionOwner(display, selection) != tray) {
        fprintf(stderr, "another tray owns the selection\n");
        return 1;
    }

    /* Clients wait for this announcement to learn that a tray has come. */
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = root;
    event.xclient.message_type = XInternAtom(display, "MANAGER", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = (long)selection;
    event.xclient.data.l[2] = (long)tray;
    XSendEvent(display, root, False, StructureNotifyMask, &event);
    XFlush(display);
    printf("ready\n");
    fflush(stdout);

    int x = kGap;
    for (;;) {
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.message_type != opcode
            || event.xclient.data.l[1] != kRequestDock)
            continue;
        const Window icon = (Window)event.xclient.data.l[2];
        XReparentWindow(display, icon, tray, x, kGap);
        XResizeWindow(display, icon, kIconSize, kIconSize);
        XMapRaised(display, icon);
        XEvent notify;
        memset(&notify, 0, sizeof notify);
        notify.xclient.type = ClientMessage;
        notify.xclient.window = icon;
        notify.xclient.message_type = xembed;
        notify.xclient.format = 32;
        notify.xclient.data.l[0] = CurrentTime;
        notify.xclient.data.l[1] = kEmbeddedNotify;
        notify.xclient.data.l[3] = (long)tray;
        XSendEvent(display, icon, False, NoEventMask, &notify);
        XFlush(display);
        printf("docked %lu\n", (unsigned long)icon);
        fflush(stdout);
        x += kIconSize + kGap;
    }
}
