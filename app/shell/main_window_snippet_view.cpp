// The generator's commands run in the click handlers, on the user-interface thread.
#include "app/shell/main_window_snippet_view.h"

#include "app/shell/check_box_options.h"
#include "app/shell/control_names.h"
#include "app/shell/information_box.h"
#include "app/shell/main_window.h"
#include "platform/clipboard.h"
#include "platform/edit_box.h"
#include "platform/tab_strip.h"

namespace shell {

namespace {

constexpr int kCodeTab = 4;

} // namespace

std::string MainWindowSnippetView::pattern()
{
    return platform::EditBox::named(window_.handle(), names::patternEdit).text();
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
    platform::TabStrip::named(window_.handle(), names::workTabs).setCurrentIndex(kCodeTab);
    window_.ShowTabView();
}

std::string MainWindowSnippetView::code()
{
    return platform::EditBox::named(window_.handle(), names::generatedCodeView).text();
}

void MainWindowSnippetView::setCode(const std::string& text)
{
    platform::EditBox::named(window_.handle(), names::generatedCodeView).setText(text);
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
