// The replace run's view of the main window: the pattern edit and the test text, the input
// dialog, the replace-result view on the tab "替换结果", the status line and the box. Called
// on the runs' worker threads; each control operation, and each step, is carried out on the
// user-interface thread.
#pragma once

#include "app/regex/replace_run_view.h"
#include "platform/rich_edit.h"

namespace shell {

class MainWindow;

class MainWindowReplaceView : public regex::ReplaceRunView {
public:
    explicit MainWindowReplaceView(MainWindow& window);

    std::string pattern() override;
    bool hasTestText() override;
    std::shared_ptr<const std::string> testText() override;
    void showMessage(const std::string& text) override;
    std::optional<std::string> askReplacement(const std::string& prompt, const std::string& title,
                                              const std::string& initialText) override;
    void showReplaceTab() override;
    std::function<void()> prepareResult(std::string text) override;
    void setStatus(const std::string& text) override;
    void replaceStarted(std::shared_ptr<const regex::SearchProgress> progress) override;
    bool runStep(const std::function<void()>& step) override;

private:
    MainWindow& window_;
    // Kept apart for prepareResult, the one call a run makes outside a step: it must not
    // reach into a window object that a shutdown may have destroyed by then.
    platform::RichEdit resultView_;
};

} // namespace shell
