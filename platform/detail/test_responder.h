// A process-wide stand-in for a modal user answer (a menu choice, a file, a typed text),
// so that headless tests can drive code that asks the user. Empty means: ask for real.
#pragma once

#include <functional>
#include <mutex>

namespace platform {

template <typename Signature>
class TestResponder {
public:
    void set(std::function<Signature> responder)
    {
        std::lock_guard lock(mutex_);
        responder_ = std::move(responder);
    }

    // A copy, so that a responder may replace itself while it answers.
    std::function<Signature> get() const
    {
        std::lock_guard lock(mutex_);
        return responder_;
    }

private:
    mutable std::mutex mutex_;
    std::function<Signature> responder_;
};

} // namespace platform
