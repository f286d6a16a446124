// The program's main window, loaded, composed and shown on Qt's offscreen platform, for the
// benchmarks that drive the real window.
#pragma once

#include "app/shell/main_window.h"
#include "platform/application.h"
#include "platform/window_system.h"

#include <QCoreApplication>

#include <cstdlib>

class ShownMainWindow {
public:
    ShownMainWindow()
    {
        window_.load();
        platform::showWindow(window_.handle(), platform::SW_SHOW);
        QCoreApplication::processEvents();
    }

    shell::MainWindow& window() { return window_; }

private:
    // Chooses the platform before the application object starts Qt; an explicit choice in
    // the environment stays.
    struct OffscreenPlatform {
        OffscreenPlatform() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    };

    OffscreenPlatform platform_;
    platform::PlatformApplication application_;
    shell::MainWindow window_;
};
