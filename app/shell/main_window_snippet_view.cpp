// The generator's commands run in the click handlers, on the user-interface thread.
#include "app/shell/main_window_snippet_view.h"

#include "app/shell/check_box_options.h"
#include "app/shell/information_box.h"
#include "app/shell/main_window.h"
#include "platform/clipboard.h"

namespace shell {

// Each method hands one request of the snippet generator to a main-window control and keeps no
// state of its own. Pattern and options come from the pattern edit and the check boxes. The code
// is read from and written to the generated-code view on its tab. Messages go to the information
// box. Text goes to the clipboard or the status line.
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
    ShowInformation(window_.handle(), text, title);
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
    // Returns what the clipboard write reports, so the generator can tell when a copy did not
    // happen.
    return platform::Clipboard::setText(text);
}

void MainWindowSnippetView::setStatus(const std::string& text)
{
    window_.objects().statusLine().text(text);
}

} // namespace shell
