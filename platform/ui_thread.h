// Runs work on the user-interface thread. Every platform operation may be called from any
// thread: off the UI thread it is carried out there synchronously, so the caller sees its
// result and updates keep their order. The UI thread itself never waits for a worker.
#pragma once

#include <functional>
#include <type_traits>

namespace platform {

bool isUiThread();

// Runs `work` on the UI thread and waits for it. Runs it at once when called on the UI
// thread. Returns false (without running it) when the UI thread has stopped serving, e.g.
// while the program shuts down, so that a worker never waits forever.
bool runOnUiThread(const std::function<void()>& work);

// Called by the application object: false once the message loop has ended, which releases
// every worker still waiting for the UI thread; true again when a new loop starts.
void setUiThreadServing(bool serving);

// Queues `work` for the UI thread and returns at once.
void postToUiThread(std::function<void()> work);
// The same, run no sooner than `delayMs` milliseconds from now.
void postToUiThreadAfter(int delayMs, std::function<void()> work);

// The same as runOnUiThread for work with a result; a default value when it could not run.
template <typename Work>
auto callOnUiThread(Work&& work) -> std::invoke_result_t<Work>
{
    using Result = std::invoke_result_t<Work>;
    if constexpr (std::is_void_v<Result>) {
        runOnUiThread(std::forward<Work>(work));
    } else {
        Result result{};
        runOnUiThread([&] { result = work(); });
        return result;
    }
}

} // namespace platform
