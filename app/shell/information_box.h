// The notices the match, replace and snippet views give the user: an OK box with the
// information icon and no beep.
#pragma once

#include "platform/window_handle.h"

#include <string>

namespace shell {

// Shows `text` (GBK) under `title` over `owner` and returns once it is closed.
void ShowInformation(platform::WindowHandle owner, const std::string& text, const std::string& title);

} // namespace shell
