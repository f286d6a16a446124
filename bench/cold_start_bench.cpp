// Cold start of the real program against a bare Qt 6 widget program (bare_qt_window, built
// beside this benchmark): the wall time from starting each to the X server mapping its first
// ordinary top-level window, measured interleaved round by round on the display in DISPLAY
// (an Xvfb gives steady figures). Each program is killed once its window is mapped.
//
//   cold_start_bench QUARVIX_BINARY [ROUNDS]
#include "bench/paired_ratio.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Starts `program` and returns the milliseconds until a window that is not override-redirect
// is mapped on the root window; a negative value when the program ended or nothing was
// mapped within 30 s.
double millisecondsToMap(Display* display, const std::string& program)
{
    while (XPending(display) > 0) { // events of the previous program
        XEvent stale;
        XNextEvent(display, &stale);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return -1;
    double elapsed = -1;
    const int connection = ConnectionNumber(display);
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        if (XPending(display) == 0) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(connection, &readable);
            timeval wait{0, 100'000};
            select(connection + 1, &readable, nullptr, nullptr, &wait);
            if (waitpid(child, nullptr, WNOHANG) == child)
                return -1;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s QUARVIX_BINARY [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::string quarvix = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    const std::string bare = (std::filesystem::path(argv[0]).parent_path() / "bare_qt_window").string();
    unsetenv("QT_QPA_PLATFORM"); // both on the X server, as a user starts them
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display (DISPLAY=%s)\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    // One start of each first: the page cache, fonts and Qt's plugins are warm afterwards.
    if (millisecondsToMap(display, bare) < 0 || millisecondsToMap(display, quarvix) < 0) {
        std::fprintf(stderr, "a program did not map its window\n");
        return 1;
    }
    std::vector<double> ratios, quarvixMs, bareMs;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which one goes first, so that neither always follows the other's exit.
        const bool bareFirst = round % 2 == 0;
        const double first = millisecondsToMap(display, bareFirst ? bare : quarvix);
        const double second = millisecondsToMap(display, bareFirst ? quarvix : bare);
        const double b = bareFirst ? first : second;
        const double q = bareFirst ? second : first;
        if (b <= 0 || q <= 0) {
            std::fprintf(stderr, "a program did not map its window\n");
            return 1;
        }
        bareMs.push_back(b);
        quarvixMs.push_back(q);
        ratios.push_back(q / b);
    }
    PairedRatio ratio;
    ratio.lowest = *std::min_element(ratios.begin(), ratios.end());
    ratio.highest = *std::max_element(ratios.begin(), ratios.end());
    ratio.median = medianOf(ratios);
    std::printf("Cold start to the mapped window, %d rounds interleaved (wall time, median)\n", rounds);
    std::printf("  Quarvix %.1f ms, bare Qt 6 widget program %.1f ms\n", medianOf(quarvixMs), medianOf(bareMs));
    printPaired("Quarvix / bare Qt 6 widget program", ratio, 1.5);
    XCloseDisplay(display);
    return 0;
}
