// Loading the main window and tying the end of the message loop to the window's end.
#include "main_window.h"

#include "main_window_description.h"

#include "platform/application.h"
#include "platform/window_description.h"
#include "platform/window_system.h"

MainWindow::MainWindow(CreatedHandler onCreated)
    : onCreated_(std::move(onCreated))
{
}

platform::WindowHandle MainWindow::load()
{
    window_ = platform::loadWindow(mainWindowDescription(), [this](platform::WindowHandle window) {
        // The message loop serves this one window: once it is gone the program has ended.
        platform::WindowProc previous = platform::windowProc(window);
        platform::setWindowProc(window, [previous](platform::WindowHandle w, uint32_t message,
                                                   platform::WParam wParam, platform::LParam lParam) {
            const platform::MessageResult result = previous(w, message, wParam, lParam);
            if (message == platform::WM_DESTROY)
                platform::quitMessageLoop(0);
            return result;
        });
        if (onCreated_)
            onCreated_(window);
        else
            platform::showWindow(window, platform::SW_SHOWNORMAL);
    });
    return window_;
}
