// The open-file dialog of a window description: a title and a filter in the form
// "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*" (pairs of a name and its patterns, patterns
// separated by ";"). Shown on demand, modal; answers the chosen file's name.
#pragma once

#include "platform/window_handle.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileDialogRequest {
    std::string title;       // GBK
    QStringList nameFilters; // as given to the dialog
};

class OpenFileDialog {
public:
    // Answers the dialog instead of showing it: the chosen file's path, or empty for a
    // cancelled dialog. For tests.
    using Responder = std::function<std::optional<QString>(const FileDialogRequest&)>;

    OpenFileDialog() = default;

    static OpenFileDialog create(WindowHandle window, std::string_view name, std::string_view title,
                                 std::string_view filter);
    static OpenFileDialog named(WindowHandle window, std::string_view name);

    WindowHandle handle() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Shows the dialog over its window and waits. Returns the chosen file's name as GBK
    // (readable with readWholeFile even where GBK cannot spell it), or empty when the
    // user cancelled.
    std::optional<std::string> open() const;

    // The filter as Qt's name filters: "文本文件(*.txt) (*.txt)"; "*.*" becomes "*",
    // which matches every file here too.
    static QStringList nameFiltersOf(std::string_view filter);

    // Process-wide; an empty responder brings back the real dialog.
    static void setTestResponder(Responder responder);

private:
    explicit OpenFileDialog(WindowHandle handle)
        : handle_(handle)
    { }

    WindowHandle handle_;
};

} // namespace platform
