// What a replace run reads and writes: the pattern and test text, the input dialog, the
// replace-result view with its tab, the status line and the message box. The shell
// implements it over the main window; tests over plain values.
#pragma once

#include "app/regex/search_progress.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace regex {

class ReplaceRunView {
public:
    virtual ~ReplaceRunView() = default;

    // Inputs, GBK.
    virtual std::string pattern() = 0;
    virtual bool hasTestText() = 0; // without reading a text of megabytes
    // A shared copy that stays as it is; null when the control is gone. Called on the
    // worker thread, outside a step, so that a big text is read without holding up the window.
    virtual std::shared_ptr<const std::string> testText() = 0;

    // The message box titled "替换信息:": one "确认", the information icon, no beep. Waits
    // until it is closed.
    virtual void showMessage(const std::string& text) = 0;

    // The input dialog: the text when the user confirms, nothing when the user cancels.
    virtual std::optional<std::string> askReplacement(const std::string& prompt, const std::string& title,
                                                      const std::string& initialText) = 0;

    // Brings the tab "替换结果" to the front with its view.
    virtual void showReplaceTab() = 0;
    // Makes `text` ready for the replace-result view on the calling (worker) thread, where
    // most of the cost of showing a text of megabytes is paid. The action it returns puts
    // the text in the view; it is called inside a step, or dropped when the run is outdated.
    // No action when the view cannot take the text (no room for it): the run then ends as
    // one that replaced nothing, and the view keeps what it showed.
    virtual std::function<void()> prepareResult(std::string text) = 0;
    virtual void setStatus(const std::string& text) = 0;
    // The replacement runs from this call until `progress` is finished; a view may show how
    // far it has come. Called on the worker thread.
    virtual void replaceStarted(std::shared_ptr<const SearchProgress> progress) { }

    // Runs `step` as one step of the user interface and waits for it: no other step and no
    // other update of these controls comes between its calls, except what a dialog or box
    // shown inside it serves while it waits. False when the step could not run (the user
    // interface has stopped serving, as at shutdown).
    virtual bool runStep(const std::function<void()>& step) = 0;
};

} // namespace regex
