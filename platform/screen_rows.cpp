// Positions, writing and searching in the big-text view's rows.
#include "platform/detail/screen_rows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

using Sci = QsciScintillaBase;

// `utf8` as it goes into the editor: itself, or its copy with row breaks in `rows`.
std::string_view inRows(std::string_view utf8, std::size_t& column, std::string& rows)
{
    return RowBreaks::cutIntoRows(utf8, column, rows) ? std::string_view(rows) : utf8;
}

} // namespace

std::size_t ScreenRows::columnAt(long bytes) const
{
    const long line = send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(bytes));
    return static_cast<std::size_t>(bytes - send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

void ScreenRows::append(std::string_view utf8, std::size_t& column)
{
    std::string rows;
    const std::string_view shown = inRows(utf8, column, rows);
    send(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(shown.size()), reinterpret_cast<long>(shown.data()));
}

long ScreenRows::insert(long at, std::string_view utf8, std::size_t& column)
{
    std::string rows;
    const std::string_view shown = inRows(utf8, column, rows);
    // By length, not as a C string: the text may hold a NUL.
    send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(at), at);
    send(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(shown.size()), reinterpret_cast<long>(shown.data()));
    return static_cast<long>(shown.size());
}

// The editor counts characters with each row break as one; the text's positions do not.
long ScreenRows::bytesAtScreenIndex(long index) const
{
    if (index <= 0)
        return 0;
    const long length = send(Sci::SCI_GETLENGTH);
    const long line = send(Sci::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(index),
                           Sci::SC_LINECHARACTERINDEX_UTF32);
    const long lineStart = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineStartIndex = send(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                     Sci::SC_LINECHARACTERINDEX_UTF32);
    const long within = index - lineStartIndex;
    if (within <= 0)
        return lineStart;
    const long bytes = send(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(lineStart), within);
    return bytes == 0 ? length : std::min(bytes, length); // 0: past the end of the text
}

long ScreenRows::screenIndexOf(long bytes) const
{
    bytes = std::clamp(bytes, 0L, send(Sci::SCI_GETLENGTH));
    const long line = send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(bytes));
    const long lineStart = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineStartIndex = send(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                     Sci::SC_LINECHARACTERINDEX_UTF32);
    return lineStartIndex + send(Sci::SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart), bytes);
}

const RowBreaks& ScreenRows::breaks() const
{
    if (breaks_.isStale()) {
        const long length = send(Sci::SCI_GETLENGTH);
        const auto* bytes = reinterpret_cast<const char*>(send(Sci::SCI_GETCHARACTERPOINTER));
        breaks_.rescan(length > 0 ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view());
    }
    return breaks_;
}

// A position where a row breaks is taken after the break, at the start of the next row, so
// that it names the character that follows.
long ScreenRows::bytesAt(int position) const
{
    if (position <= 0)
        return 0;
    const RowBreaks& rows = breaks();
    // The breaks before `position`: break j sits after (its screen index - j) characters.
    std::size_t low = 0;
    std::size_t high = rows.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const long charactersBefore = screenIndexOf(rows[middle]) - static_cast<long>(middle);
        if (charactersBefore <= position)
            low = middle + 1;
        else
            high = middle;
    }
    return bytesAtScreenIndex(position + static_cast<long>(low));
}

int ScreenRows::positionOf(long bytes) const
{
    bytes = std::clamp(bytes, 0L, send(Sci::SCI_GETLENGTH));
    return static_cast<int>(screenIndexOf(bytes) - static_cast<long>(breaks().countBefore(bytes)));
}

// The editor's search sees a row break as a character. Here each break is looked at with
// the needle's length of text on either side, other breaks left out; the first occurrence
// that starts before the break and ends after it wins. Breaks are visited in order, and the
// text an occurrence over a later break starts in never lies before an earlier one's.
long ScreenRows::findAcrossBreaks(std::string_view needle, long start, long before) const
{
    const RowBreaks& rows = breaks();
    const long reach = static_cast<long>(needle.size()) - 1;
    if (rows.empty() || reach <= 0)
        return -1;
    const long length = send(Sci::SCI_GETLENGTH);
    const auto* text = reinterpret_cast<const char*>(send(Sci::SCI_GETCHARACTERPOINTER));
    std::string window;
    std::vector<long> offsets; // of each byte of `window` in the editor's text
    for (std::size_t j = rows.firstFrom(start); j < rows.size(); ++j) {
        const long cut = rows[j];
        long low = cut;
        for (long taken = 0; low > start && taken < reach;)
            if (text[--low] != RowBreaks::kBreak)
                ++taken;
        if (before >= 0 && low >= before)
            break;
        long high = cut + 1;
        for (long taken = 0; high < length && taken < reach; ++high)
            if (text[high] != RowBreaks::kBreak)
                ++taken;
        window.clear();
        offsets.clear();
        for (long at = low; at < high; ++at) {
            if (text[at] == RowBreaks::kBreak)
                continue;
            window += text[at];
            offsets.push_back(at);
        }
        for (std::size_t hit = window.find(needle); hit != std::string::npos && offsets[hit] < cut;
             hit = window.find(needle, hit + 1))
            if (offsets[hit + needle.size() - 1] > cut)
                return offsets[hit];
    }
    return -1;
}

void ScreenRows::prepareKey(int key)
{
    const long caret = send(Sci::SCI_GETCURRENTPOS);
    if (caret != send(Sci::SCI_GETANCHOR))
        return;
    const bool breakBefore = caret > 0
        && send(Sci::SCI_GETCHARAT, static_cast<unsigned long>(caret - 1)) == RowBreaks::kBreak;
    const bool breakAfter = send(Sci::SCI_GETCHARAT, static_cast<unsigned long>(caret)) == RowBreaks::kBreak;
    switch (key) {
    case Qt::Key_Backspace:
        if (breakBefore)
            send(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret - 1));
        break;
    case Qt::Key_Delete:
        if (breakAfter)
            send(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret + 1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (breakBefore)
            send(Sci::SCI_SETSEL, static_cast<unsigned long>(caret - 1), caret);
        else if (breakAfter)
            send(Sci::SCI_SETSEL, static_cast<unsigned long>(caret), caret + 1);
        break;
    default: break;
    }
}

} // namespace platform
