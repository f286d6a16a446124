// Message numbers, key codes and flag values of the window system, as the toolkit and the
// application use them. The numbers are those the program was written against, so that
// message routing code reads the same on every platform.
#pragma once

#include <cstdint>

namespace platform {

using WParam = uintptr_t;
using LParam = intptr_t;
using MessageResult = intptr_t;

enum Message : uint32_t {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_SHOWWINDOW = 0x0018,
    WM_SETCURSOR = 0x0020,
    WM_GETMINMAXINFO = 0x0024,
    WM_WINDOWPOSCHANGING = 0x0046,
    WM_WINDOWPOSCHANGED = 0x0047,
    WM_NCCALCSIZE = 0x0083,
    WM_NCHITTEST = 0x0084,
    WM_NCACTIVATE = 0x0086,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MOUSEWHEEL = 0x020A,
    WM_ENTERSIZEMOVE = 0x0231,
    WM_EXITSIZEMOVE = 0x0232,
    WM_MOUSELEAVE = 0x02A3,
    WM_CUT = 0x0300,
    WM_COPY = 0x0301,
    WM_PASTE = 0x0302,
    WM_CLEAR = 0x0303,
    WM_USER = 0x0400,
};

// wParam of mouse messages: which buttons and modifier keys are down.
enum MouseKeyState : WParam { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8 };

// wParam of WM_ACTIVATE (low word).
enum ActivateState : WParam { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// wParam of WM_SIZE.
enum SizeKind : WParam { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// wParam of WM_NCLBUTTONDOWN: where on the frame the button went down.
enum HitTestCode : WParam { HTCLIENT = 1, HTCAPTION = 2 };

// wParam of WM_SYSCOMMAND. SC_SIZE is combined with a resize zone (ResizeZone).
enum SystemCommand : WParam {
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120,
};

// Resize zones of a window frame (the codes added to SC_SIZE).
enum ResizeZone : int {
    WMSZ_NONE = 0,
    WMSZ_LEFT = 1,
    WMSZ_RIGHT = 2,
    WMSZ_TOP = 3,
    WMSZ_TOPLEFT = 4,
    WMSZ_TOPRIGHT = 5,
    WMSZ_BOTTOM = 6,
    WMSZ_BOTTOMLEFT = 7,
    WMSZ_BOTTOMRIGHT = 8,
};

// Show commands of showWindow.
enum ShowCommand : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_RESTORE = 9,
};

// Window style bits. On this platform every top-level window is drawn without a system
// frame; the bits are kept because the toolkit reads them to decide which caption buttons
// to show and whether the frame can be resized.
enum WindowStyle : uint32_t {
    WS_MAXIMIZEBOX = 0x00010000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_CAPTION = 0x00C00000,
    WS_VISIBLE = 0x10000000,
    WS_POPUP = 0x80000000,
};

enum WindowExStyle : uint32_t {
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_LAYERED = 0x00080000,
};

// Virtual key codes.
enum VirtualKey : WParam {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
};

// System cursors, by their numbers.
enum class CursorShape : int {
    Arrow = 0x7F00,
    IBeam = 0x7F01,
    Wait = 0x7F02,
    Cross = 0x7F03,
    SizeNWSE = 0x7F82,
    SizeNESW = 0x7F83,
    SizeWE = 0x7F84,
    SizeNS = 0x7F85,
    SizeAll = 0x7F86,
    Hand = 0x7F89,
};

constexpr uint16_t loWord(uintptr_t value)
{
    return static_cast<uint16_t>(value & 0xFFFF);
}
constexpr uint16_t hiWord(uintptr_t value)
{
    return static_cast<uint16_t>((value >> 16) & 0xFFFF);
}
constexpr LParam makeLParam(int low, int high)
{
    return static_cast<LParam>((static_cast<uint32_t>(static_cast<uint16_t>(low)))
                               | (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
// x and y of a mouse message; both halves are signed, since a captured pointer can be left
// of or above the window.
constexpr int mouseX(LParam lParam)
{
    return static_cast<int16_t>(lParam & 0xFFFF);
}
constexpr int mouseY(LParam lParam)
{
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}

// The record of WM_GETMINMAXINFO; lParam points to it for the duration of the call.
struct MinMaxInfo {
    int maxSizeWidth = 0, maxSizeHeight = 0;
    int maxPositionX = 0, maxPositionY = 0;
    int minTrackWidth = 0, minTrackHeight = 0;
    int maxTrackWidth = 0, maxTrackHeight = 0;
};

// The record of WM_WINDOWPOSCHANGING; lParam points to it, and the handler may change it.
struct WindowPos {
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t flags = 0;
};

enum WindowPosFlag : uint32_t {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOACTIVATE = 0x0010,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
};

template <typename Record>
Record* recordOf(LParam lParam)
{
    return reinterpret_cast<Record*>(lParam);
}
template <typename Record>
LParam lParamOf(Record& record)
{
    return reinterpret_cast<LParam>(&record);
}

} // namespace platform
