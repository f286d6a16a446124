// Window timers: each delivers WM_TIMER with its id to the window's procedure.
// Every public function hops to the UI thread first; below that the registry is used without
// locking.
#include "platform/window_system.h"

#include "platform/detail/window_access.h"
#include "platform/ui_thread.h"

#include <QTimer>

#include <algorithm>

namespace platform {

bool setTimer(WindowHandle window, uint32_t id, int intervalMs)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return false;
        auto& timer = entry->timers[id];
        if (!timer) {
            timer.reset(new QTimer); // NOLINT: released through deleteLater by the entry
            QObject::connect(timer.get(), &QTimer::timeout, [window, id] { sendMessage(window, WM_TIMER, id, 0); });
        }
        timer->start(std::max(intervalMs, 1));
        return true;
    });
}

std::optional<int> timerInterval(WindowHandle window, uint32_t id)
{
    return callOnUiThread([&]() -> std::optional<int> {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return std::nullopt;
        const auto it = entry->timers.find(id);
        if (it == entry->timers.end() || !it->second || !it->second->isActive())
            return std::nullopt;
        return it->second->interval();
    });
}

bool killTimer(WindowHandle window, uint32_t id)
{
    return callOnUiThread([&] {
        WindowEntry* entry = entryOf(window);
        if (!entry)
            return false;
        auto it = entry->timers.find(id);
        if (it == entry->timers.end())
            return false;
        it->second->stop();
        entry->timers.erase(it);
        return true;
    });
}

} // namespace platform
