// The click handlers of "正则替换 ", "生成代码 " and "复制代码", and stopping the replace runs
// when the window goes.
#include "main_window.h"

#include "main_window_replace_view.h"
#include "main_window_snippet_view.h"

#include "app/codegen/snippet_commands.h"
#include "platform/application.h"

void MainWindow::StartReplaceRun()
{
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
    // message loop has ended) and ends; a replacement under way stops at its next check.
    // Joining first would leave a waiting run waiting for ever.
    while (!platform::pumpMessagesUntil([this] { return !replaceRunner_->isRunning(); }, 1000)) {
    }
    replaceRunner_.reset();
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
