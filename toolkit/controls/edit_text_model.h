// EditTextModel: the content of a single-line edit as the program's bytes, with the caret and
// the selection counted in characters (a two- or four-byte character is one position), the input modes,
// the maximum length and the first bytes of a character typed byte by byte.
// It knows nothing of drawing; SkinEdit lays it out and paints it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

enum class EditInputMode : int {
    Normal = 0,
    ReadOnly = 1,
    Password = 2, // shown masked; the text cannot be copied or cut
    Digits = 3,   // only 0 to 9 can be typed
    Decimal = 4,  // digits and the full stop
};

// How a caret move treats the selection.
enum class CaretMove {
    Collapse, // anchor and caret move together: no selection afterwards
    Extend,   // the anchor stays: the selection runs from it to the new caret
};

// What a typed byte or an editing call did to the text.
enum class EditOutcome {
    Unchanged, // nothing happened (filtered, read-only, nothing to delete, lead byte kept)
    Changed,   // the text changed
    Refused,   // the insertion would have gone beyond the maximum length; nothing changed
};

class EditTextModel {
public:
    EditTextModel() = default;

    // Text. The setter cuts the text to the maximum length without splitting a character,
    // collapses caret and anchor at 0 and forgets a pending lead byte.
    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    int characterCount() const { return characterCount_; }
    int wideCharacterCount() const { return static_cast<int>(text_.size()) - characterCount_; }
    // Byte position where character `index` starts (clamped to 0 .. character count).
    std::size_t byteOffset(int index) const;
    // The byte position of every character boundary: character count + 1 entries, the first
    // 0 and the last the text's length.
    std::vector<std::size_t> characterStarts() const;

    // Caret and selection, in characters. The selection is the text between anchor and caret.
    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    int selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int selectionLength() const { return caret_ < anchor_ ? anchor_ - caret_ : caret_ - anchor_; }
    std::string selectedText() const;
    // Moves the caret to `index` (clamped to 0 .. character count).
    void moveCaret(int index, CaretMove move);
    void selectAll();

    // Editing as the user does it; each respects the input mode's read-only rule.
    // Removes the selection, or else the character before the caret.
    EditOutcome deleteBack();
    // Puts whole characters in place of the selection at the caret; the caret ends after
    // them. Refused as a whole when the result would exceed the maximum length.
    EditOutcome insert(std::string_view characters);
    // One byte as the keyboard delivers it (WM_CHAR): backspace, a printable ASCII character
    // the mode accepts, or one byte of a two- or four-byte character. Control characters are dropped.
    EditOutcome typeByte(unsigned char byte);
    // Every byte of `text` typed in turn (a paste). Changed when any byte changed the text.
    EditOutcome typeBytes(std::string_view text);
    bool hasPendingLeadByte() const { return !pending_.empty(); }

    EditInputMode inputMode() const { return mode_; }
    void setInputMode(EditInputMode mode) { mode_ = mode; }
    // 0 means no limit. Setting it does not cut the current text.
    int maximumLength() const { return maximumLength_; }
    void setMaximumLength(int bytes) { maximumLength_ = bytes < 0 ? 0 : bytes; }

    // What the edit shows: the text, or in password mode the mask once per byte of the text.
    std::string displayText(std::string_view mask) const;
    // The character index in displayText(mask) where text character `index` is shown.
    int displayIndex(int index, std::string_view mask) const;

    // The longest prefix of `text` no longer than `limit` bytes that ends on a character
    // boundary (a lead byte at the limit is left out with its trail byte).
    static std::size_t cutAtCharacterBoundary(std::string_view text, std::size_t limit);
    // Characters of the program's text: a lead byte opens a two- or four-byte character.
    static int countCharacters(std::string_view text);

private:
    bool fits(std::size_t removedBytes, std::size_t addedBytes) const;
    bool accepts(unsigned char byte) const;
    // What one typed byte asks for: -1 a backspace, 0 nothing, 1, 2 or 4 the bytes of a whole
    // character to put in, left in `character`. Keeps and consumes the pending first bytes.
    int takeTypedByte(unsigned char byte, char (&character)[4]);
    // Whole characters put in one after the other, each only when it still fits: the same
    // text as inserting them one by one, with a single change of the text.
    EditOutcome insertFitting(std::string_view characters);
    void recount() { characterCount_ = countCharacters(text_); }

    std::string text_;
    int characterCount_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    EditInputMode mode_ = EditInputMode::Normal;
    int maximumLength_ = 0;
    std::string pending_; // the first bytes of a typed character, up to three
};

} // namespace toolkit
