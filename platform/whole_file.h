// Reading a test-text file whole.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a file could not be read.
enum class FileReadError {
    None,
    NotFound,     // no such file (or it vanished)
    NoPermission, // the user may not read it
    IsDirectory,
    NotRegularFile, // a device, a pipe or a socket: never opened for reading, so never waited on
    TooLarge,       // more bytes than the limit
    Other,          // any other failure; `detail` says what the system reported
};

struct FileBytes {
    std::string bytes; // all of them, zero bytes included
    FileReadError error = FileReadError::None;
    std::string detail;   // GBK: the system's own words for an Other error
    std::size_t size = 0; // the file's size as the system gave it (also when too large)
};

// Reads the regular file named `gbkPath` (a name from the file dialog, see file_names.h)
// whole, or says why not. A file that grows past `maxBytes` while it is read counts as too
// large. Callable from any thread.
FileBytes readFileBytes(std::string_view gbkPath, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The bytes of the file named `gbkPath` up to its first zero byte (all of them when there
// is none), taken as they are. Empty when the file cannot be opened or read (also for a
// directory). Callable from any thread.
std::optional<std::string> readWholeFile(std::string_view gbkPath);

} // namespace platform
