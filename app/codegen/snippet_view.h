// What the generator's two commands read and write: the pattern, the options, the
// generated-code view and its tab, the clipboard, the status line and the message box. The
// shell implements it over the main window; tests over plain values.
#pragma once

#include "app/regex/regex_options.h"

#include <string>

namespace codegen {

class SnippetView {
public:
    virtual ~SnippetView() = default;

    virtual std::string pattern() = 0; // GBK
    virtual regex::RegexOptions options() = 0;

    // The message box with a single "确认", the information icon and no beep.
    virtual void showMessage(const std::string& text, const std::string& title) = 0;

    // Brings the tab "生成代码" to the front with its view and row.
    virtual void showCodeTab() = 0;
    // The generated-code view's whole text, whatever it holds.
    virtual std::string code() = 0;
    // Replaces the view's whole text.
    virtual void setCode(const std::string& text) = 0;

    // Puts `text` on the clipboard; false when the clipboard did not take it.
    virtual bool copyToClipboard(const std::string& text) = 0;
    virtual void setStatus(const std::string& text) = 0;
};

} // namespace codegen
