// The click handlers of "正则替换 ", "生成代码 " and "复制代码".
#include "app/shell/main_window.h"

#include "app/codegen/snippet_commands.h"
#include "app/shell/main_window_replace_view.h"
#include "app/shell/main_window_snippet_view.h"

namespace shell {

// Starts the replace run and generates or copies code snippets. The replace runner is made on the
// first click and then kept; each snippet command gets a fresh view for its one call.
void MainWindow::StartReplaceRun()
{
    // While a file is loading, the replace is queued and starts once the load has ended.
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
