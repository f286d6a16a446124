// Which replace run may write: each confirmed dialog takes a ticket, a stop token that is
// requested as soon as a later run takes its own or the tickets are cancelled (shutdown).
// So only the last confirmed run writes the view and the status line, and the engine of an
// outdated run stops at its next match.
#pragma once

#include <mutex>
#include <stop_token>

namespace regex {

class ReplaceTickets {
public:
    // A new ticket; every earlier one is stopped. Stopped from the start once cancelled.
    std::stop_token take();

    void cancel();
    bool cancelled() const;

private:
    mutable std::mutex mutex_; // held only while a ticket is handed out or stopped
    std::stop_source latest_{std::nostopstate};
    bool cancelled_ = false;
};

} // namespace regex
