// Program entry: starts the window system and the toolkit, loads the main window from its
// description and serves messages until the program ends.
#include "main_window.h"

#include "platform/application.h"
#include "toolkit/toolkit_runtime.h"

#include <cfenv>
#include <cstdio>

int main()
{
    if (!platform::hasDisplay()) {
        std::fputs("Quarvix needs a graphical display, and none is set (DISPLAY is empty).\n"
                    "Start it inside a desktop session, or under a virtual X server:\n"
                    "  xvfb-run -a -s '-screen 0 1280x1024x24' quarvix\n",
                    stderr);
        return 1;
    }
    std::fesetenv(FE_DFL_ENV);
    platform::PlatformApplication application;
    toolkit::startToolkit();
    MainWindow mainWindow;
    mainWindow.load();
    return application.runMessageLoop();
}
