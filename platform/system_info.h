// What the program asks of the operating system about itself: a version number in the
// packed form the program compares, and whether the process runs with administrator rights.
#pragma once

#include <cstdint>

namespace platform {

// The version as major in the low byte and minor in the next byte. This platform reports
// 6.1, the version on which the program asks for elevation: every Linux system has the
// notion of a privileged process, which the title then shows.
std::uint32_t osVersion();

// Whether the process has administrator rights: here, an effective user id of 0 (root).
// Returns false when the answer cannot be had.
bool isProcessElevated();

} // namespace platform
