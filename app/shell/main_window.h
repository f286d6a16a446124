// The main window: loads it from its description, and ends the message loop when the window
// is destroyed. What the window shows once it exists is composed by its created event.
#pragma once

#include "platform/window_handle.h"

#include <functional>

class MainWindow {
public:
    using CreatedHandler = std::function<void(platform::WindowHandle)>;

    // `onCreated` runs once the window and its standard controls exist, before the window
    // is shown; without one the window is simply shown.
    explicit MainWindow(CreatedHandler onCreated = {});

    // Creates the window from the main window description and runs the created event.
    platform::WindowHandle load();

    platform::WindowHandle handle() const { return window_; }

private:
    CreatedHandler onCreated_;
    platform::WindowHandle window_;
};
