// Which replace run may write: each confirmed dialog takes the next ticket, and only the
// holder of the latest one writes the view and the status line. A cancel (at shutdown)
// takes the view from every run.
#pragma once

#include <atomic>
#include <cstdint>

namespace regex {

class ReplaceTickets {
public:
    using Ticket = std::uint64_t;

    // The next ticket; every earlier one stops being current.
    Ticket take() { return ++latest_; }
    bool isCurrent(Ticket ticket) const { return !cancelled_ && ticket == latest_; }

    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    std::atomic<Ticket> latest_{0};
    std::atomic<bool> cancelled_{false};
};

} // namespace regex
