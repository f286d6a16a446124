// The process's connection to the window system: created once by the program entry before
// any window, it runs the message loop and nested modal loops.
#pragma once

#include <functional>
#include <memory>

class QApplication;
class QTranslator;

namespace platform {

class PlatformApplication {
public:
    PlatformApplication();
    ~PlatformApplication();
    PlatformApplication(const PlatformApplication&) = delete;
    PlatformApplication& operator=(const PlatformApplication&) = delete;

    // Runs the message loop until quitMessageLoop; returns its exit code.
    int runMessageLoop();

private:
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QTranslator> qtTexts_; // Qt's own texts in the program's language
};

// True when a window system is reachable (a display, or Qt's offscreen platform).
bool hasDisplay();

// Ends the outermost message loop with this exit code.
void quitMessageLoop(int exitCode);

// A nested message loop for modal windows: run() serves messages until end() is called,
// then returns the value given to end(). May be used from any thread; the loop itself runs
// on the UI thread.
class ModalLoop {
public:
    ModalLoop();
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    int run();
    void end(int result);
    bool isRunning() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Serves pending messages until `condition` holds or `timeoutMs` passes; for tests and for
// waits that must keep the window alive. Returns whether the condition held.
bool pumpMessagesUntil(const std::function<bool()>& condition, int timeoutMs);

} // namespace platform
