// How far the new engine may go on one search before it gives up, and whether it may use
// PCRE2's JIT. A search that hits a limit ends the search-all with the matches found so far.
#pragma once

#include "app/regex/search_budget.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace regex {

struct NewRegexLimits {
    // Backtracking steps per search (PCRE2's match limit, honoured by JIT and interpreter).
    // None by default: the search budget ends a runaway pattern, and one long attempt of
    // ordinary work on a big text is not cut by a count that knows nothing of the text.
    std::uint32_t matchLimit = std::numeric_limits<std::uint32_t>::max();
    // Nesting of backtracking frames per search (interpreter only).
    std::uint32_t depthLimit = 10'000'000;
    // Heap the interpreter may use for its backtracking frames, in KiB: 256 MiB.
    std::uint32_t heapLimitKiB = 256 * 1024;
    // The JIT's stack grows from 32 KiB up to this (address space is reserved, memory is
    // used as the stack grows); "(a|b)*" needs over 16 bytes per repetition. A search
    // that needs more is run again by the interpreter, which has the heap limit instead.
    std::size_t jitStackMaxBytes = std::size_t{64} << 20;
    // The time one whole search-all may take (every attempt of it), growing with the text:
    // the deadline is looked at between PCRE2's calls, each of which may start a match within
    // a window of positions under a step limit that keeps the window's attempts short (see
    // new_regex.cpp).
    SearchBudget searchBudget = kSearchBudget;
    // Off: always the interpreter (tests compare the two paths).
    bool useJit = true;
};

} // namespace regex
