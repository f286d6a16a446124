// A pointer into a text that keeps a search within its budget. Boost.Regex cannot be
// interrupted from outside and has no time limit of its own (its state limit grows with the
// text), but it walks the text only through its iterators. Each step of this iterator counts
// down a per-thread counter; every few thousand steps the deadline of the search running on
// the thread is checked, and past it the step throws BudgetExhausted, which Boost passes on
// after releasing its backtracking stack.
#pragma once

#include "app/regex/search_budget.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>

namespace regex {

struct BudgetExhausted : std::runtime_error {
    BudgetExhausted()
        : std::runtime_error("search budget exhausted")
    { }
};

class BudgetedCharIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Installs `deadline` for the searches on this thread while it lives.
    class Watch {
    public:
        explicit Watch(const SearchDeadline& deadline);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        const SearchDeadline* previous_;
    };

    BudgetedCharIterator() = default;
    explicit BudgetedCharIterator(const char* position)
        : position_(position)
    { }

    const char* get() const { return position_; }

    reference operator*() const { return *position_; }
    pointer operator->() const { return position_; }
    reference operator[](difference_type n) const { return position_[n]; }

    BudgetedCharIterator& operator++()
    {
        step();
        ++position_;
        return *this;
    }
    BudgetedCharIterator operator++(int)
    {
        BudgetedCharIterator before = *this;
        ++*this;
        return before;
    }
    BudgetedCharIterator& operator--()
    {
        step();
        --position_;
        return *this;
    }
    BudgetedCharIterator operator--(int)
    {
        BudgetedCharIterator before = *this;
        --*this;
        return before;
    }
    BudgetedCharIterator& operator+=(difference_type n)
    {
        step();
        position_ += n;
        return *this;
    }
    BudgetedCharIterator& operator-=(difference_type n)
    {
        step();
        position_ -= n;
        return *this;
    }
    friend BudgetedCharIterator operator+(BudgetedCharIterator it, difference_type n) { return it += n; }
    friend BudgetedCharIterator operator+(difference_type n, BudgetedCharIterator it) { return it += n; }
    friend BudgetedCharIterator operator-(BudgetedCharIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(BudgetedCharIterator a, BudgetedCharIterator b)
    {
        return a.position_ - b.position_;
    }
    friend bool operator==(BudgetedCharIterator a, BudgetedCharIterator b) { return a.position_ == b.position_; }
    friend auto operator<=>(BudgetedCharIterator a, BudgetedCharIterator b) { return a.position_ <=> b.position_; }

private:
    // Steps between two looks at the clock: a look costs about as much as a thousand steps.
    static constexpr int kStepsPerCheck = 1 << 14;

    static void step()
    {
        if (--countdown_ <= 0) [[unlikely]]
            checkDeadline();
    }
    static void checkDeadline();

    static thread_local int countdown_;
    static thread_local const SearchDeadline* deadline_;
    friend class Watch;

    const char* position_ = nullptr;
};

} // namespace regex
