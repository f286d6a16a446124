// The big-text view's text as the editor holds it, long lines cut into rows (see
// row_breaks.h): writing text in rows, character positions that do not count the breaks,
// searching across a break, and the editing keys next to one. The editor's text, its
// search and its keys know the breaks as characters; everything here hides them.
#pragma once

#include "platform/detail/row_breaks.h"

#include <Qsci/qsciscintillabase.h>

#include <cstddef>
#include <string_view>

namespace platform {

class ScreenRows {
public:
    explicit ScreenRows(QsciScintillaBase& editor)
        : editor_(editor)
    { }
    ScreenRows(const ScreenRows&) = delete;
    ScreenRows& operator=(const ScreenRows&) = delete;

    // The editor reports each change before it happens.
    void inserting(long at, const char* bytes, long length) { breaks_.inserting(at, bytes, length); }
    void deleting(long at, long length) { breaks_.deleting(at, length); }
    // The editor shows another document.
    void documentReplaced() { breaks_.forget(); }

    bool hasBreaks() const { return !breaks().empty(); }

    // The bytes of the row (a line, or one row of a long line) before byte offset `bytes`.
    std::size_t columnAt(long bytes) const;
    // Appends, or inserts at byte offset `at`, the editor's UTF-8 cut into rows. `column` is
    // the length in bytes of the row the text goes on, before it and after. Insertion returns
    // the bytes inserted.
    void append(std::string_view utf8, std::size_t& column);
    long insert(long at, std::string_view utf8, std::size_t& column);

    // Byte offset in the editor's text of character position `position` (clamped to the
    // text), and the other way round.
    long bytesAt(int position) const;
    int positionOf(long bytes) const;

    // The first occurrence of `needle` (the editor's UTF-8) from byte offset `start` that
    // spans a row break, if it starts before `before` (-1: anywhere); -1 when there is none.
    long findAcrossBreaks(std::string_view needle, long start, long before) const;

    // Before the editor handles `key` (a Qt key code): Backspace and Delete next to a break
    // take the character beyond it, and a new line typed at one takes its place.
    void prepareKey(int key);

private:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return editor_.SendScintilla(message, wParam, lParam);
    }
    // The breaks, found again from the text when they lost track.
    const RowBreaks& breaks() const;
    // The editor's character index, where each row break counts as a character.
    long bytesAtScreenIndex(long index) const;
    long screenIndexOf(long bytes) const;

    QsciScintillaBase& editor_;
    mutable RowBreaks breaks_;
};

} // namespace platform
