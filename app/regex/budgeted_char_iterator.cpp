// The per-thread deadline behind BudgetedCharIterator.
#include "app/regex/budgeted_char_iterator.h"

namespace regex {

thread_local int BudgetedCharIterator::countdown_ = BudgetedCharIterator::kStepsPerCheck;
thread_local const SearchDeadline* BudgetedCharIterator::deadline_ = nullptr;

BudgetedCharIterator::Watch::Watch(const SearchDeadline& deadline)
    : previous_(deadline_)
{
    deadline_ = &deadline;
    // Starts a full stride, so a count left low by an earlier search does not bring an early look
    // at the clock.
    countdown_ = kStepsPerCheck;
}

BudgetedCharIterator::Watch::~Watch()
{
    // Restores the enclosing watch's deadline, or none, so nested watches unwind in order.
    deadline_ = previous_;
}

void BudgetedCharIterator::checkDeadline()
{
    // Reset before the check, so without a passed deadline the next look comes kStepsPerCheck
    // steps later.
    countdown_ = kStepsPerCheck;
    if (deadline_ && deadline_->passed())
        throw BudgetExhausted();
}

} // namespace regex
