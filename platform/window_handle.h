// An opaque name for a window or a standard control. Handles are never reused within a
// process, so a handle kept after its window is gone simply names nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

struct WindowHandle {
    uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(WindowHandle, WindowHandle) = default;
};

} // namespace platform

template <>
struct std::hash<platform::WindowHandle> {
    size_t operator()(platform::WindowHandle handle) const noexcept { return handle.value; }
};
