// One forward pass from engine offsets to view positions.
#include "app/regex/view_positions.h"

#include "text/gbk_text.h"

#include <algorithm>

namespace regex {

ViewPositions::ViewPositions(std::string_view gbk)
    : gbk_(gbk)
    , size_(static_cast<std::int64_t>(gbk.size()))
{ }

ViewPositions::ViewPositions(std::u16string_view utf16)
    : utf16_(utf16)
    , wide_(true)
    , size_(static_cast<std::int64_t>(utf16.size()))
{ }

// The last unit of the text always counts as one. Otherwise, in UTF-16, a CR LF or a high
// surrogate followed by a low one is two units and anything else is one. In GBK, a CR LF is two
// units and any other character takes the length text::characterLength gives.
std::int64_t ViewPositions::characterUnits(std::int64_t offset) const
{
    const auto at = static_cast<std::size_t>(offset);
    const bool hasNext = offset + 1 < size_;
    if (wide_) {
        const char16_t unit = utf16_[at];
        if (!hasNext)
            return 1;
        const char16_t next = utf16_[at + 1];
        const bool crLf = unit == u'\r' && next == u'\n';
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF;
        return crLf || pair ? 2 : 1;
    }
    const auto byte = static_cast<unsigned char>(gbk_[at]);
    if (!hasNext)
        return 1;
    if (byte == '\r')
        return gbk_[at + 1] == '\n' ? 2 : 1;
    return static_cast<std::int64_t>(text::characterLength(gbk_, at));
}

void ViewPositions::advanceTo(std::int64_t offset)
{
    // The cursor only moves forward, so an offset below it restarts the walk from the start of the
    // text.
    if (offset < offset_) {
        offset_ = 0;
        position_ = 0;
    }
    while (offset_ < size_) {
        const std::int64_t units = characterUnits(offset_);
        // This stops before a character that would step past `offset`, so offset_ stays on a
        // boundary. For example, with a two-byte character at byte 4 and offset 5, 4+2 > 5 stops
        // the cursor at 4.
        if (offset_ + units > offset)
            return;
        offset_ += units;
        ++position_;
    }
}

std::int64_t ViewPositions::startAt(std::int64_t offset)
{
    if (offset <= 0)
        return 0;
    advanceTo(offset);
    return position_;
}

std::int64_t ViewPositions::endAt(std::int64_t offset)
{
    if (offset <= 0)
        return 0;
    advanceTo(offset);
    // If the cursor stopped short of `offset` inside the text, `offset` splits a character and the
    // end widens past it. For example, with a two-byte character at position 3, endAt(5) leaves
    // offset_ at 4 and returns 4.
    return offset_ < offset && offset_ < size_ ? position_ + 1 : position_;
}

MatchSpan ViewPositions::spanOf(const MatchSpan& span)
{
    if (!span.matched())
        return span;
    const std::int64_t begin = startAt(span.begin);
    if (span.end <= span.begin)
        return MatchSpan{begin, begin}; // an empty match stays empty, at its character
    // std::max keeps the end from falling below the widened begin.
    return MatchSpan{begin, std::max(begin, endAt(span.end))};
}

} // namespace regex
