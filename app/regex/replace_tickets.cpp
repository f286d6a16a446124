/*
 * Hands out stop tokens under one mutex. Each take stops the previous source before replacing it,
 * and cancel stops every ticket taken later.
 */
#include "app/regex/replace_tickets.h"

namespace regex {

std::stop_token ReplaceTickets::take()
{
    std::lock_guard lock(mutex_);
    // False only for the initial nostopstate source, before any take.
    if (latest_.stop_possible())
        latest_.request_stop();
    latest_ = std::stop_source();
    if (cancelled_)
        latest_.request_stop();
    return latest_.get_token();
}

void ReplaceTickets::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (latest_.stop_possible())
        latest_.request_stop();
}

bool ReplaceTickets::cancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

} // namespace regex
