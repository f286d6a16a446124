// The generator's commands run in the click handlers, on the user-interface thread.
#include "app/shell/main_window_snippet_view.h"

#include "app/shell/check_box_options.h"
#include "app/shell/main_window.h"
#include "platform/clipboard.h"
#include "toolkit/message_box.h"

namespace shell {

std::string MainWindowSnippetView::pattern()
{
    return window_.controls().patternEdit.text();
}

regex::RegexOptions MainWindowSnippetView::options()
{
    return checkBoxOptions(window_.objects());
}

void MainWindowSnippetView::showMessage(const std::string& text, const std::string& title)
{
    toolkit::MessageBoxOptions message;
    message.title = title;
    message.buttons = toolkit::MessageBoxButtons::Ok;
    message.icon = toolkit::MessageBoxIcon::Information;
    message.beep = false;
    toolkit::ShowMessageBox(window_.handle(), text, message);
}

void MainWindowSnippetView::showCodeTab()
{
    window_.showWorkTab(WorkTab::GeneratedCode);
}

std::string MainWindowSnippetView::code()
{
    return window_.controls().generatedCodeView.text();
}

void MainWindowSnippetView::setCode(const std::string& text)
{
    window_.controls().generatedCodeView.setText(text);
}

bool MainWindowSnippetView::copyToClipboard(const std::string& text)
{
    return platform::Clipboard::setText(text);
}

void MainWindowSnippetView::setStatus(const std::string& text)
{
    window_.objects().statusLine().text(text);
}

} // namespace shell
