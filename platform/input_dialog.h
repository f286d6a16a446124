// The modal input dialog: one line of text with a title, a prompt and a first text.
#pragma once

#include "platform/window_handle.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct InputRequest {
    std::string title;       // GBK
    std::string prompt;      // GBK
    std::string initialText; // GBK
};

class InputDialog {
public:
    // Answers the dialog instead of showing it: the confirmed text, or empty for a
    // cancelled dialog. For tests.
    using Responder = std::function<std::optional<std::string>(const InputRequest&)>;

    // Shows the dialog over `owner` and waits; callable from any thread (the dialog runs
    // on the UI thread on the caller's behalf). Returns the text when the user confirms,
    // empty when the user cancels or closes the dialog.
    static std::optional<std::string> ask(WindowHandle owner, const InputRequest& request);

    // Process-wide; an empty responder brings back the real dialog.
    static void setTestResponder(Responder responder);
};

} // namespace platform
