// The words a status line adds for a refused pattern.
#include "app/regex/pattern_error.h"

#include "text/gbk_literal.h"

using text::gbk;

namespace regex {

std::string describePatternError(const PatternError& error)
{
    if (error.tooLarge)
        return gbk(u" (表达式过大") + (error.message.empty() ? std::string() : ": " + error.message) + ")";
    if (error.message.empty())
        return {};
    if (error.offset >= 0)
        return gbk(u" (位置 ") + std::to_string(error.offset) + ": " + error.message + ")";
    return " (" + error.message + ")";
}

} // namespace regex
