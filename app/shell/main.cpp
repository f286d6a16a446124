// Program entry: starts the window system and the toolkit, loads the main window from its
// description and serves messages until the program ends.
#include "main_window.h"

#include "platform/application.h"
#include "toolkit/toolkit_runtime.h"

#include <cfenv>
#include <cstdio>
#include <cstdlib>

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
    int exitCode = 0;
    bool workersLeftBehind = false;
    {
        MainWindow mainWindow;
        mainWindow.load();
        exitCode = application.runMessageLoop();
        mainWindow.stopMatchRuns();
        mainWindow.stopReplaceRuns();
        workersLeftBehind = mainWindow.workersLeftBehind();
    }
    if (workersLeftBehind) {
        // A worker still inside one engine call must not meet the static destructors.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
