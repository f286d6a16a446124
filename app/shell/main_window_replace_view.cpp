// Reading the replace run's input from the main window and writing its outcome there.
#include "app/shell/main_window_replace_view.h"

#include "app/shell/information_box.h"
#include "app/shell/main_window.h"
#include "app/shell/searching_status.h"
#include "platform/input_dialog.h"
#include "platform/ui_thread.h"
#include "text/gbk_literal.h"

using text::gbk;

namespace shell {

MainWindowReplaceView::MainWindowReplaceView(MainWindow& window)
    : window_(window)
    , resultView_(window.controls().replaceResultView)
{ }

std::string MainWindowReplaceView::pattern()
{
    return window_.controls().patternEdit.text();
}

bool MainWindowReplaceView::hasTestText()
{
    return !window_.controls().testTextView.isEmpty();
}

std::shared_ptr<const std::string> MainWindowReplaceView::testText()
{
    return window_.controls().testTextView.textSnapshot();
}

void MainWindowReplaceView::showMessage(const std::string& text)
{
    ShowInformation(window_.handle(), text, gbk(u"替换信息:"));
}

std::optional<std::string> MainWindowReplaceView::askReplacement(const std::string& prompt, const std::string& title,
                                                                 const std::string& initialText)
{
    return platform::InputDialog::ask(window_.handle(), {title, prompt, initialText});
}

void MainWindowReplaceView::showReplaceTab()
{
    window_.showWorkTab(WorkTab::ReplaceResult);
}

std::function<void()> MainWindowReplaceView::prepareResult(std::string text)
{
    // The result can be as big as the test text: it goes into a document of the view's here,
    // off the user-interface thread, and the step only shows that document.
    const platform::RichEdit view = resultView_;
    auto document = std::make_shared<platform::ScreenDocument>(view.newDocument());
    if (!document->fill(std::move(text)))
        return {}; // no room for it: the run says that nothing was replaced
    return [view, document] { view.showDocument(std::move(*document)); };
}

void MainWindowReplaceView::setStatus(const std::string& text)
{
    window_.objects().statusLine().text(text);
}

void MainWindowReplaceView::replaceStarted(std::shared_ptr<const regex::SearchProgress> progress)
{
    showSearchingWhileRunning(window_.lifetime(), window_.objects().statusLine(), std::move(progress));
}

bool MainWindowReplaceView::runStep(const std::function<void()>& step)
{
    return platform::runOnUiThread(step);
}

} // namespace shell
