// Cutting long lines into rows, and the rows' breaks through the editor's changes.
#include "platform/detail/row_breaks.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

// Copies `utf8` into `out` with kBreak put in wherever a line would run past kRowBytes bytes, and
// carries the current line's byte count in `column` from one call to the next. It returns false
// and leaves `out` untouched when no break was needed, so the caller can use `utf8` as it is.
bool RowBreaks::cutIntoRows(std::string_view utf8, std::size_t& column, std::string& out)
{
    std::size_t copied = 0; // bytes of `utf8` already in `out`, once a break was needed
    bool cut = false;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t lineBreak = utf8.find('\n', at);
        const std::size_t lineEnd = lineBreak == std::string_view::npos ? utf8.size() : lineBreak;
        // Each pass cuts one row from the line. For example, with a kRowBytes of 10 and a `column`
        // of 7, the cut comes 3 bytes on.
        while (column + (lineEnd - at) > kRowBytes) {
            // The min keeps the subtraction from wrapping when `column` is already past kRowBytes;
            // the cut then falls at `at`.
            std::size_t next = at + (kRowBytes - std::min(column, kRowBytes));
            while (next < lineEnd && isContinuationByte(utf8[next]))
                ++next;
            // When the cut would reach the line's end, the rest of the line stays in one row.
            if (next >= lineEnd)
                break;
            if (!cut) {
                // Room is taken once, with one break for every kRowBytes bytes.
                out.reserve(out.size() + utf8.size() + utf8.size() / kRowBytes + 1);
                cut = true;
            }
            out.append(utf8.substr(copied, next - copied));
            out += kBreak;
            copied = next;
            at = next;
            column = 0;
        }
        // A last line with no LF carries its length into the next call.
        if (lineBreak == std::string_view::npos) {
            column += lineEnd - at;
            break;
        }
        column = 0;
        at = lineBreak + 1;
    }
    if (cut)
        out.append(utf8.substr(copied));
    return cut;
}

// Breaks at or after `at` shift by `length`. With no bytes, the breaks in the new text are
// unknown, so the list is marked stale.
void RowBreaks::inserting(long at, const char* bytes, long length)
{
    const auto from = std::lower_bound(offsets_.begin(), offsets_.end(), at);
    for (auto it = from; it != offsets_.end(); ++it)
        *it += length;
    if (!bytes) {
        stale_ = true;
        return;
    }
    std::vector<long> added;
    for (const char* found = static_cast<const char*>(std::memchr(bytes, kBreak, static_cast<std::size_t>(length)));
         found; found = static_cast<const char*>(
                    std::memchr(found + 1, kBreak, static_cast<std::size_t>(bytes + length - found - 1))))
        added.push_back(at + (found - bytes));
    // The new breaks lie between `at` and `at + length`, so inserting them at `from` keeps the
    // offsets sorted.
    offsets_.insert(from, added.begin(), added.end());
}

void RowBreaks::deleting(long at, long length)
{
    // Breaks inside the deleted range are dropped, and later ones move down by `length`.
    const auto from = std::lower_bound(offsets_.begin(), offsets_.end(), at);
    const auto to = std::lower_bound(from, offsets_.end(), at + length);
    for (auto it = to; it != offsets_.end(); ++it)
        *it -= length;
    offsets_.erase(from, to);
}

void RowBreaks::rescan(std::string_view text)
{
    offsets_.clear();
    for (std::size_t found = text.find(kBreak); found != std::string_view::npos; found = text.find(kBreak, found + 1))
        offsets_.push_back(static_cast<long>(found));
    stale_ = false;
}

std::size_t RowBreaks::countBefore(long bytes) const
{
    // Counts the breaks strictly before `bytes`.
    return static_cast<std::size_t>(std::lower_bound(offsets_.begin(), offsets_.end(), bytes) - offsets_.begin());
}

} // namespace platform
