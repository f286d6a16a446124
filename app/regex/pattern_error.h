// Why an engine refused a pattern, as far as the engine says: its own message, where in the
// pattern it stopped, and whether the pattern was merely too large or complex for it (the
// pattern may be valid, and the other engine may take it).
#pragma once

#include <cstdint>
#include <string>

namespace regex {

struct PatternError {
    std::string message;      // the engine's own words (ASCII); empty when it gave none
    std::int64_t offset = -1; // in characters of the pattern as typed; -1 when unknown
    bool tooLarge = false;

    bool empty() const { return message.empty() && !tooLarge; }
};

// What a status line adds after "正则表达式错误!" to say why: the engine's reason and where
// it stopped, or that the pattern is too large for the engine. Empty without one.
std::string describePatternError(const PatternError& error);

} // namespace regex
