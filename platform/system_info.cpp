// Version and privileges of the running process.
#include "platform/system_info.h"

#include <unistd.h>

namespace platform {

std::uint32_t osVersion()
{
    constexpr std::uint32_t major = 6;
    constexpr std::uint32_t minor = 1;
    return major | (minor << 8);
}

bool isProcessElevated()
{
    return geteuid() == 0;
}

} // namespace platform
