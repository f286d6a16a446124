// The click handlers of "正则替换 ", "生成代码 " and "复制代码", and stopping the replace runs
// when the window goes.
#include "app/shell/main_window.h"

#include "app/codegen/snippet_commands.h"
#include "app/shell/main_window_replace_view.h"
#include "app/shell/main_window_snippet_view.h"
#include "platform/application.h"

namespace shell {

namespace {

// How long shutdown serves replace runs that were told to stop. A run checks at every
// match; one still inside an engine call or preparing a big result after this is left to
// end on its own, so the program ends within about a second of the user's "是".
constexpr int kReplaceStopGraceMs = 1000;

} // namespace

void MainWindow::StartReplaceRun()
{
    if (waitsForLoad(TextCommand::Replace))
        return;
    if (!replaceRunner_)
        replaceRunner_ = std::make_unique<regex::ReplaceRunner>(std::make_shared<MainWindowReplaceView>(*this));
    replaceRunner_->start();
}

bool MainWindow::replaceRunning()
{
    return replaceRunner_ && replaceRunner_->isRunning();
}

void MainWindow::stopReplaceRuns()
{
    if (!replaceRunner_)
        return;
    replaceRunner_->cancel();
    // A run waiting for this thread finds the cancel once served (or is released when the
    // message loop has ended) and ends; a replacement under way stops at its next match.
    // Joining before they have ended could wait for ever on a run that waits for us.
    if (platform::pumpMessagesUntil([this] { return !replaceRunner_->isRunning(); }, kReplaceStopGraceMs)) {
        replaceRunner_.reset();
        return;
    }
    // Still inside one engine search or one text preparation, or waiting for a dialog
    // further down this thread's stack. Cancelled runs touch nothing of this window any
    // more, so they are left to end on their own, with the runner they use.
    static_cast<void>(replaceRunner_.release());
    workersLeftBehind_ = true;
}

void MainWindow::GenerateSnippet()
{
    MainWindowSnippetView view(*this);
    codegen::GenerateSnippet(view);
}

void MainWindow::CopyGeneratedCode()
{
    MainWindowSnippetView view(*this);
    codegen::CopyGeneratedCode(view);
}

} // namespace shell
