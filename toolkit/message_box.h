// ShowMessageBox: the toolkit's modal message box. A small translucent skinned window (or
// one wearing its owner's skin) with a title, a close button, an optional icon, the wrapped
// text and up to three text buttons; it disables its owner while it is up and returns the
// result code of the button that ended it, or 1 when it was closed without one.
#pragma once

#include "platform/window_handle.h"
#include "toolkit/rect_f.h"

#include <QPoint>
#include <QSizeF>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Result codes of the buttons.
enum class MessageBoxResult : int {
    Ok = 0,     // "确认"
    Cancel = 1, // "取消", and a box closed without a button
    Abort = 2,  // "放弃"
    Retry = 3,  // "重试"
    Ignore = 4, // "忽略"
    Yes = 5,    // "是"
    No = 6,     // "否"
};

// The icon beside the text; a value cast from another non-zero number shows the first icon.
enum class MessageBoxIcon : int { None = 0, Error = 16, Question = 32, Warning = 48, Information = 64, Success = 128 };

// The button sets. A value cast from another number has no buttons.
enum class MessageBoxButtons : int {
    Ok = 0,               // "确认"
    OkCancel = 1,         // "取消" "确认"
    AbortRetryIgnore = 2, // "放弃" "重试" "忽略"
    YesNoCancel = 3,      // "取消" "否" "是"
    YesNo = 4,            // "否" "是"
    RetryCancel = 5,      // "取消" "重试"
};

struct MessageBoxButton {
    std::string caption; // GBK
    MessageBoxResult result = MessageBoxResult::Ok;
};
// The buttons of a button set, right-most first (as listed by MessageBoxButtons).
std::vector<MessageBoxButton> messageBoxButtons(MessageBoxButtons buttonSet);

// The box's size and its text rectangle for a text of the measured size (nothing measured:
// the plain 320 x 150 box). A text wider or taller than the room left by the margins makes
// the box grow, without limit; a short text moves 4 pixels down.
struct MessageBoxGeometry {
    int width = 320;
    int height = 150;
    RectF text;
};
MessageBoxGeometry messageBoxGeometry(bool withIcon, std::optional<QSizeF> textSize);

// Top-left corner of the button at `position` (0 right, 1 middle, 2 left) in a box of that
// size as the buttons are created, and as they are placed again when the box is resized.
QPoint messageBoxButtonPosition(int position, int boxWidth, int boxHeight);
QPoint messageBoxButtonRelayout(int position, int boxWidth, int boxHeight);

// The x of the icon's 40-pixel column in the message-icon strip.
int messageIconColumn(MessageBoxIcon icon);

struct MessageBoxOptions {
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    std::optional<std::string> title; // default "提示："
    MessageBoxIcon icon = MessageBoxIcon::None;
    // Called once with the box, its width and height when text and buttons exist and
    // before the box is shown.
    std::function<void(platform::WindowHandle box, int width, int height)> onCreated;
    bool beep = true; // with a non-zero icon
};

// Shows the box and waits until it is closed. May be called from any thread: a worker's
// box is shown by the UI thread on its behalf while the worker waits for the result. Every
// call has a box of its own, so a box requested while another is up is shown as well and
// neither disturbs the other; the owner stays disabled until the last of its boxes closes.
MessageBoxResult ShowMessageBox(platform::WindowHandle owner, std::string_view text,
                                const MessageBoxOptions& options = {});

// What a box was asked to show, for a test responder.
struct MessageBoxRequest {
    platform::WindowHandle owner;
    std::string text;  // GBK
    std::string title; // GBK, after the default
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    bool beep = true;
};
// Answers boxes instead of showing them, for tests that drive the program headless: every
// ShowMessageBox returns the responder's result. Process-wide; an empty responder brings
// the real box back.
using MessageBoxResponder = std::function<MessageBoxResult(const MessageBoxRequest&)>;
void setMessageBoxTestResponder(MessageBoxResponder responder);

} // namespace toolkit
