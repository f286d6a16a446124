// A window's icon in the notification area (tray): a picture, a tip and mouse events.
// Where no tray is available (a bare X server, the offscreen platform) the icon keeps its
// state and shows nothing; every operation still works and nothing fails.
#pragma once

#include "platform/window_handle.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How the user acted on the icon, as the system reports it.
enum class TrayActivation { Click, DoubleClick, ContextMenu, MiddleClick };

// The event types the program receives.
enum class TrayEventType : int {
    LeftButtonUp = 1,    // left button released
    LeftDoubleClick = 2, // left button double-clicked
    ContextMenu = 3,     // right button released, or the context-menu key
};

class TrayIcon {
public:
    using EventHandler = std::function<void(TrayEventType type)>;

    TrayIcon() = default;

    // The tray icon of `window` (every window has at most one).
    static TrayIcon of(WindowHandle window);

    // Shows `image` with `tip` (GBK; CR LF breaks the tip into lines). A null image
    // removes the icon.
    void set(const QImage& image, std::string_view tip) const;
    void remove() const;

    bool isSet() const;
    QImage image() const;
    std::string tip() const;
    // Whether the system shows the icon (false where there is no tray).
    bool isShownBySystem() const;

    void setOnEvent(EventHandler handler) const;

    // Hands an activation to the event handler as the system's would be; for tests.
    void deliver(TrayActivation activation) const;

    // The event type of an activation; nothing for one the program does not receive.
    static std::optional<TrayEventType> eventTypeOf(TrayActivation activation);

private:
    explicit TrayIcon(WindowHandle window)
        : window_(window)
    { }

    WindowHandle window_;
};

} // namespace platform
