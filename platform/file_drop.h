// Files dropped from a file manager onto a window or a control.
#pragma once

#include "platform/window_handle.h"

#include <functional>
#include <string>

namespace platform {

// Receives the GBK name (see file_names.h) of the file that was dropped.
using FileDropHandler = std::function<void(const std::string& gbkPath)>;

// Lets the user drop a file onto `target` (a top-level window or a control, such as a text
// view, whose own drop of text is then replaced): a drag that carries at least one local
// file is accepted, and its drop hands the first such file to `handler` on the UI thread.
// Drags of anything else are left to the widget's own handling. The arrangement lasts as
// long as `target`. Callable from any thread.
void acceptFileDrops(WindowHandle target, FileDropHandler handler);

} // namespace platform
