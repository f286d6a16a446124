// Program entry: reads the command line, starts the window system and the toolkit, loads the
// main window from its description (and the file named on the command line into it) and
// serves messages until the program ends.
#include "app/regex/worker_threads.h"
#include "app/shell/command_line.h"
#include "app/shell/main_window.h"
#include "platform/application.h"
#include "platform/display_probe.h"
#include "platform/window_system_choice.h"
#include "toolkit/toolkit_runtime.h"

#include <cstdio>
#include <cstdlib>
#include <span>

int main(int argc, char** argv)
{
    const char* const* arguments = argv;
    const shell::CommandLine commandLine = shell::parseCommandLine(
        std::span(arguments, static_cast<std::size_t>(argc > 0 ? argc : 1)).subspan(1));
    switch (commandLine.action) {
    case shell::CommandLine::Action::ShowHelp: std::fputs(shell::usageText().c_str(), stdout); return 0;
    case shell::CommandLine::Action::ShowVersion: std::fputs(shell::versionText().c_str(), stdout); return 0;
    case shell::CommandLine::Action::Fail: std::fputs(commandLine.error.c_str(), stderr); return shell::kUsageExitCode;
    case shell::CommandLine::Action::Run: break;
    }
    platform::chooseWindowSystem();
    if (!platform::hasDisplay()) {
        std::fputs("Quarvix needs a graphical display, and none is set (DISPLAY is empty).\n"
                   "Start it inside a desktop session, or under a virtual X server:\n"
                   "  xvfb-run -a -s '-screen 0 1280x1024x24' quarvix\n",
                   stderr);
        return 1;
    }
    platform::DisplayProbe display;
    if (!display.answers()) {
        std::fprintf(stderr,
                     "Quarvix cannot open the display '%s': no X server answers there, or it refused the "
                     "connection.\n",
                     platform::displayName().c_str());
        return 1;
    }
    platform::PlatformApplication application;
    display.release(); // the window system holds its own connection now
    toolkit::startToolkit();
    int exitCode = 0;
    {
        shell::MainWindow mainWindow;
        mainWindow.load();
        if (!commandLine.file.empty())
            mainWindow.loadTestText(shell::commandLineFileName(commandLine.file));
        exitCode = application.runMessageLoop();
    }
    if (regex::WorkerThreads::leftBehind() > 0) {
        // A worker still inside one engine call must not meet the static destructors.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
