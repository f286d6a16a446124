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

using assets::embeddedImage;
using text::gbk;

namespace shell {

MainWindow::MainWindow() = default;

MainWindow::~MainWindow()
{
    stopWorkers();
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
    requestWorkersStop();
    platform::quitMessageLoop(0);
}

void MainWindow::requestWorkersStop()
{
    if (matchRunner_)
        matchRunner_->cancel();
    if (liveMarks_)
        liveMarks_->stop();
    if (replaceRunner_)
        replaceRunner_->cancel();
    jobs_.requestStop();
}

void MainWindow::stopWorkers()
{
    // All are told first, so that they end together within one grace period. Serving lets
    // a worker waiting for the UI thread (a live mark reading the controls, a replace run's
    // dialog) go on to see the stop; once the message loop has ended, such waits are
    // released instead. Joining before they have ended could wait for ever on one that waits
    // for this thread.
    requestWorkersStop();
    if (liveMarks_) {
        liveMarks_->stopAll();
        liveMarks_.reset();
    }
    if (replaceRunner_) {
        replaceRunner_->stopAll(platform::pumpMessagesUntil);
        replaceRunner_.reset();
    }
    if (matchRunner_) {
        matchRunner_->stopAll(platform::pumpMessagesUntil);
        matchRunner_.reset();
    }
    alive_.reset();
    jobs_.stopAll();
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
