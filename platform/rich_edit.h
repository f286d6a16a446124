// The rich edit: a multi-line text control whose text can carry character formats, with
// find, a selection set by start and length, and the editing commands.
//
// Positions count characters as the user sees them: a GBK double-byte character is one
// position, and so is a line break (CR LF in the program's text is one position, as in the
// rich edit this stands in for). Positions run from 0 to characterCount().
#pragma once

#include "platform/screen_document.h"
#include "platform/standard_control.h"

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RichEditOptions {
    std::string text; // GBK, CR LF line breaks
    bool readOnly = false;
    bool visible = true;
};

// A character format. Applying one replaces the whole format of the selected text.
struct CharFormat {
    std::string fontName; // GBK; empty: the control's font
    int pointSize = 0;    // 0: the control's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<uint32_t> colour; // 0x00BBGGRR (red in the low byte); empty: automatic

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// A run of positions; start -1 when there is none.
struct TextRange {
    int start = -1;
    int length = 0;

    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Ranges of positions to be marked in the text, in text order, none overlapping the next
// by more than a character; shared and never changed.
using TextMarks = std::vector<TextRange>;

// How a position shows in the match marks (for tests and the end-to-end checks).
enum class MarkLook { None, Even, Odd, EmptyMatch };

class RichEdit : public StandardControl {
public:
    using PointHandler = std::function<void(QPoint screenPoint)>;

    RichEdit() = default;

    static RichEdit named(WindowHandle parent, std::string_view name);
    static RichEdit create(WindowHandle parent, std::string_view name, const QRect& geometry,
                           const RichEditOptions& options = {});

    // The whole text. Setting it is one step without undo (fit for texts of megabytes) and
    // puts the caret at the start with nothing selected.
    void setText(std::string_view gbk) const;
    std::string text() const;
    // The whole text put in the way a text of tens of megabytes goes in without holding up
    // the window: a document made for this control (on any thread; null when the control is
    // gone), filled on the thread that has the text (ScreenDocument::fill), then shown in one
    // short step, as setText would show its text.
    ScreenDocument newDocument() const;
    void showDocument(ScreenDocument document) const;
    // The whole text as a shared copy that stays as it is; readers of an unchanged text
    // share one copy, read from the control once. Null when the control is gone.
    std::shared_ptr<const std::string> textSnapshot() const;
    // The same for the text in UTF-16 (decoded from its GBK form, so exactly gbkToUtf16 of
    // textSnapshot's text), read without making the GBK copy.
    std::shared_ptr<const std::u16string> wideTextSnapshot() const;
    // Whether the text is empty, without reading it.
    bool isEmpty() const;
    int characterCount() const;

    // The position of the first occurrence of `gbk` at or after `from`, case-sensitive, or
    // -1 when there is none (also for an empty text and a start past the end). A start
    // below 0 searches from the beginning. An occurrence does not span a line break.
    int find(std::string_view gbk, int from) const;
    // The same occurrence with the number of positions it covers, which is less than the
    // byte count of `gbk` when that holds double-byte characters. {-1, 0} when none.
    TextRange findRange(std::string_view gbk, int from) const;

    // The selection is set through a stored start and a stored length; setting either one
    // selects from the stored start over the stored length. A start below 0 becomes 0; a
    // length below -1 becomes -1, and a length of -1 selects the whole text. Values past
    // the end stop at the end. A selection the user makes becomes the stored one.
    void setSelectionStart(int start) const;
    void setSelectionLength(int length) const;
    int selectionStart() const;  // of the selection on screen
    int selectionLength() const; // of the selection on screen, 0 when there is none

    // Applies `format` to the selected text; with nothing selected, to what is typed next.
    void setSelectionFormat(const CharFormat& format) const;
    // The format of the character at `position` (0 .. characterCount() - 1).
    CharFormat formatAt(int position) const;
    // The control's own font: text without a font of its own shows in it, and a new text
    // starts in it. An empty family or a size of 0 keeps that part of the current font.
    void setFont(std::string_view familyGbk, int pointSize) const;

    // Match marks: light backgrounds under the text, alternating between neighbours, and a
    // small pointer below the text where a range is empty. They are looks only, apart from
    // the text, its formats, the undo history and what is copied, and only the part on
    // screen is drawn, so a million marks cost no more to scroll than a few. A change of
    // the text removes them (their positions no longer hold). Null removes them too.
    void setMatchMarks(std::shared_ptr<const TextMarks> marks) const;
    MarkLook markLookAt(int position) const;
    // Called on the user-interface thread before every change of the text (typing, paste,
    // setting or loading it); the handler must not read the text then.
    void setOnTextChanging(std::function<void()> handler) const;
    // Counts every change of the text; equal counts mean the same text.
    std::uint64_t changeCount() const;

    // The editing commands; also reachable as WM_CUT, WM_COPY, WM_PASTE and WM_CLEAR.
    void cut() const;
    void copy() const;
    void paste() const;
    void deleteSelection() const;

    // Called when the right mouse button is released over the text, with the pointer's
    // screen position. While a handler is set the built-in context menu is not offered.
    void setOnRightButtonUp(PointHandler handler) const;

    void setReadOnly(bool readOnly) const;
    bool isReadOnly() const;

private:
    explicit RichEdit(WindowHandle handle)
        : StandardControl(handle)
    { }
};

} // namespace platform
