// The QApplication behind the platform layer, and the message loops.
#include "platform/application.h"

#include "platform/ui_thread.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <cstdlib>

namespace platform {

namespace {

int applicationArgc = 1;
char applicationName[] = "quarvix";
char* applicationArgv[] = {applicationName, nullptr};

} // namespace

PlatformApplication::PlatformApplication()
{
    // Windows are drawn by the toolkit, pixel for pixel; no scaling of our own pictures.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    application_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    // Closing a window never ends the program by itself: the application decides.
    QApplication::setQuitOnLastWindowClosed(false);
    // The texts Qt draws itself (the file dialog, the edit fields' menus) in the program's
    // language, Chinese, whatever the desktop's; in English where the translations are not
    // installed.
    qtTexts_ = std::make_unique<QTranslator>();
    if (qtTexts_->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts_.get());
    setUiThreadServing(true);
}

PlatformApplication::~PlatformApplication()
{
    setUiThreadServing(false);
    QApplication::removeTranslator(qtTexts_.get());
}

int PlatformApplication::runMessageLoop()
{
    setUiThreadServing(true);
    const int code = QApplication::exec();
    // Workers that still wait for the UI thread are released rather than left hanging.
    setUiThreadServing(false);
    return code;
}

bool hasDisplay()
{
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    if (platformName && *platformName && std::string_view(platformName) != "xcb")
        return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

void quitMessageLoop(int exitCode)
{
    postToUiThread([exitCode] { QApplication::exit(exitCode); });
}

struct ModalLoop::State {
    QEventLoop* loop = nullptr; // lives on the UI thread's stack while run() runs
    bool ended = false;
    int result = 0;
};

ModalLoop::ModalLoop()
    : state_(std::make_unique<State>())
{ }

ModalLoop::~ModalLoop() = default;

int ModalLoop::run()
{
    return callOnUiThread([this] {
        state_->ended = false;
        QEventLoop loop;
        state_->loop = &loop;
        if (!state_->ended)
            loop.exec(QEventLoop::DialogExec);
        state_->loop = nullptr;
        return state_->result;
    });
}

void ModalLoop::end(int result)
{
    runOnUiThread([&] {
        state_->result = result;
        state_->ended = true;
        if (state_->loop)
            state_->loop->exit(0);
    });
}

bool ModalLoop::isRunning() const
{
    return callOnUiThread([this] { return state_->loop != nullptr; });
}

bool pumpMessagesUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!condition())
            QThread::msleep(1);
    }
    return true;
}

} // namespace platform
