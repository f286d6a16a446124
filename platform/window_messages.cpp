// Window procedures and message delivery, and what a window does with a message its own
// procedure leaves to the default.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/text_conversion.h"
#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

#include <QColor>
#include <QPainter>

namespace platform {

namespace {

// The frame zone an SC_SIZE command names in its low bits; a value beyond the zones resizes
// nothing.
ResizeZone resizeZoneOf(WParam command)
{
    const WParam zone = command & 0xF;
    return zone <= WMSZ_BOTTOMRIGHT ? static_cast<ResizeZone>(zone) : WMSZ_NONE;
}

} // namespace

WindowProc windowProc(WindowHandle window)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        return entry ? entry->procedure : WindowProc{};
    });
}

WindowProc setWindowProc(WindowHandle window, WindowProc procedure)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return WindowProc{};
        WindowProc previous = std::move(entry->procedure);
        entry->procedure = std::move(procedure);
        return previous;
    });
}

MessageResult sendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    return callOnUiThread([&]() -> MessageResult {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return 0;
        // A copy: the procedure may replace itself or destroy the window while it runs.
        const WindowProc procedure = entry->procedure;
        return procedure ? procedure(window, message, wParam, lParam) : defWindowProc(window, message, wParam, lParam);
    });
}

void postMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    postToUiThread([=] { sendMessage(window, message, wParam, lParam); });
}

MessageResult defWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    return callOnUiThread([&]() -> MessageResult {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return 0;
        switch (message) {
        case WM_CLOSE: destroyOnUiThread(window); return 0;
        case WM_PAINT: {
            PaintSession paint(window);
            if (paint.isValid())
                paint.painter().fillRect(paint.updateRect(), QColor(0xF0, 0xF0, 0xF0));
            return 0;
        }
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            entry->text = text ? text : "";
            entry->widget->setWindowTitle(toQString(entry->text));
            return 1;
        }
        case WM_NCACTIVATE: return 1;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION)
                beginSystemMove(window);
            return 0;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
            case SC_MINIMIZE: showWindow(window, SW_MINIMIZE); break;
            case SC_MAXIMIZE: showWindow(window, SW_SHOWMAXIMIZED); break;
            case SC_RESTORE: showWindow(window, SW_RESTORE); break;
            case SC_CLOSE: sendMessage(window, WM_CLOSE); break;
            case SC_MOVE: beginSystemMove(window); break;
            case SC_SIZE: beginSystemResize(window, resizeZoneOf(wParam)); break;
            default: break;
            }
            return 0;
        default: return 0;
        }
    });
}

} // namespace platform
