// The snippet generator's view of the main window: the pattern edit, the check boxes, the
// generated-code view on the tab "生成代码", the clipboard, the status line and the box.
#pragma once

#include "app/codegen/snippet_view.h"

namespace shell {

class MainWindow;

class MainWindowSnippetView : public codegen::SnippetView {
public:
    explicit MainWindowSnippetView(MainWindow& window)
        : window_(window)
    { }

    std::string pattern() override;
    regex::RegexOptions options() override;
    void showMessage(const std::string& text, const std::string& title) override;
    void showCodeTab() override;
    std::string code() override;
    void setCode(const std::string& text) override;
    bool copyToClipboard(const std::string& text) override;
    void setStatus(const std::string& text) override;

private:
    MainWindow& window_;
};

} // namespace shell
