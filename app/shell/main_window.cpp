// Loading the main window, its created event, the close confirmation and the exit.
#include "app/shell/main_window.h"

#include "app/shell/elevation.h"
#include "app/shell/live_marks.h"
#include "app/shell/main_window_description.h"
#include "app/shell/main_window_match_view.h"
#include "assets/embedded_assets.h"
#include "platform/application.h"
#include "platform/tray_icon.h"
#include "platform/window_description.h"
#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "toolkit/message_box.h"

#include <QImage>

using text::gbk;

namespace shell {

namespace {

QImage embeddedImage(std::string_view fileName)
{
    const std::span<const unsigned char> bytes = assets::imageBytes(fileName);
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

MainWindow::MainWindow() = default;

namespace {

// How long shutdown serves match runs that were told to stop; a search checks for that at
// every match, so only one engine attempt can outlast it.
constexpr int kRunStopGraceMs = 1000;

} // namespace

MainWindow::~MainWindow()
{
    if (liveMarks_) {
        // A computation reads the window's controls before it searches: serve it until it
        // has seen the stop, so that none outlives the window.
        liveMarks_->stop();
        platform::pumpMessagesUntil([&] { return !liveMarks_->computing(); }, kRunStopGraceMs);
        liveMarks_.reset();
    }
    stopReplaceRuns();
    stopMatchRuns();
    alive_.reset();
    jobs_.stopAll();
    if (loadNoticeShown_)
        platform::endBusyCursor();
    // The window goes with the objects that compose it: its procedure calls into them.
    if (platform::isWindow(window_))
        platform::destroyWindow(window_);
}

platform::WindowHandle MainWindow::load()
{
    window_ = platform::loadWindow(mainWindowDescription(),
                                   [this](platform::WindowHandle window) { OnMainWindowCreated(window); });
    return window_;
}

void MainWindow::OnMainWindowCreated(platform::WindowHandle window)
{
    window_ = window;
    controls_ = MainWindowControls::of(window);
    platform::TrayIcon::of(window).set(embeddedImage("tray.ico"), gbk(u"Quarvix\r\n   v" QUARVIX_VERSION));
    ComposeMainWindow();
    acceptDroppedFiles();
    // Every message passes the close confirmation first, then the skin.
    objects_.savedWindowProc = platform::setWindowProc(
        window, [this](platform::WindowHandle w, uint32_t message, platform::WParam wParam, platform::LParam lParam) {
            return MainWindowProc(w, message, wParam, lParam);
        });
    selectWorkTab(controls_.workTabs, WorkTab::TestText);
    const std::string suffix = IsElevated() ? gbk(u"(管理员模式)") : gbk(u"(用户模式)");
    objects_.titleLabel.text(objects_.titleLabel.text() + suffix);
}

platform::MessageResult MainWindow::MainWindowProc(platform::WindowHandle window, uint32_t message,
                                                   platform::WParam wParam, platform::LParam lParam)
{
    if (message != platform::WM_CLOSE) {
        const platform::MessageResult result = objects_.savedWindowProc
            ? objects_.savedWindowProc(window, message, wParam, lParam)
            : platform::defWindowProc(window, message, wParam, lParam);
        if (message == platform::WM_ACTIVATE && platform::loWord(wParam) != platform::WA_INACTIVE)
            OnMainWindowActivated();
        else if (message == platform::WM_SHOWWINDOW && wParam != 0)
            OnMainWindowShown();
        return result;
    }
    AskToExit();
    return 0;
}

void MainWindow::AskToExit()
{
    if (exitQuestionOpen_) {
        platform::setActiveWindow(exitQuestion_);
        return;
    }
    exitQuestionOpen_ = true;
    toolkit::MessageBoxOptions question;
    question.title = gbk(u"温馨提示");
    question.buttons = toolkit::MessageBoxButtons::YesNo;
    question.icon = toolkit::MessageBoxIcon::Information;
    question.onCreated = [this](platform::WindowHandle box, int, int) { exitQuestion_ = box; };
    const toolkit::MessageBoxResult answer = toolkit::ShowMessageBox(window_, gbk(u"是否退出程序 ？"), question);
    exitQuestionOpen_ = false;
    exitQuestion_ = {};
    if (answer == toolkit::MessageBoxResult::Yes)
        ExitProgram();
    else
        platform::showWindow(window_, platform::SW_MINIMIZE);
}

void MainWindow::OnMainWindowActivated()
{
    objects_.mainSkin.repaint();
}

void MainWindow::OnMainWindowShown()
{
    platform::setShowInTaskbar(window_, true);
    objects_.mainSkin.repaint();
}

void MainWindow::ExitProgram()
{
    platform::TrayIcon::of(window_).remove();
    if (objects_.savedWindowProc)
        platform::setWindowProc(window_, objects_.savedWindowProc);
    // Searches and replacements stop now, not when the loop has ended.
    if (matchRunner_)
        matchRunner_->cancel();
    if (liveMarks_)
        liveMarks_->stop();
    if (replaceRunner_)
        replaceRunner_->cancel();
    jobs_.requestStop();
    platform::quitMessageLoop(0);
}

void MainWindow::stopMatchRuns()
{
    if (!matchRunner_)
        return;
    matchRunner_->cancel();
    // Serving lets runs that wait for the UI thread go on to see the stop; once the message
    // loop has ended, such waits are released instead.
    platform::pumpMessagesUntil([&] { return !matchRunner_->isRunning(); }, kRunStopGraceMs);
    const int abandonedBefore = regex::MatchRunner::abandonedRuns();
    matchRunner_.reset();
    if (regex::MatchRunner::abandonedRuns() != abandonedBefore)
        workersLeftBehind_ = true;
}

void MainWindow::ShowTabView()
{
    shell::ShowTabView(objects_.workArea(controls_));
}

void MainWindow::showWorkTab(WorkTab tab)
{
    selectWorkTab(controls_.workTabs, tab);
    ShowTabView();
}

void MainWindow::StartMatchRun()
{
    if (waitsForLoad(TextCommand::Match))
        return;
    if (!matchRunner_)
        matchRunner_ = std::make_unique<regex::MatchRunner>(matchView());
    matchRunner_->start();
}

bool MainWindow::matchRunning()
{
    return matchRunner_ && matchRunner_->isRunning();
}

} // namespace shell
