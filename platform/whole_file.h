// Reading a test-text file whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes of the file named `gbkPath` up to its first zero byte (all of them when there
// is none), taken as they are. Empty when the file cannot be opened or read (also for a
// directory). Callable from any thread.
std::optional<std::string> readWholeFile(std::string_view gbkPath);

} // namespace platform
