// The edit's text model: character positions over the program's bytes (one-, two- and
// four-byte characters), editing, input modes, the
// maximum length and the pending lead byte.
#include "toolkit/controls/edit_text_model.h"

#include "text/character_count.h"
#include "text/gbk_characters.h"
#include "text/gbk_text.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr unsigned char kBackspace = 8;

// A byte that may follow a lead byte in a two-byte GBK character. The trail byte of many
// characters lies in the ASCII range (0x40 .. 0x7E), so it must not be taken for a typed
// ASCII character while a lead byte waits.
constexpr bool isGbkTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// The second and fourth byte of a four-byte character.
constexpr bool isFourByteDigit(unsigned char byte)
{
    return byte >= 0x30 && byte <= 0x39;
}

} // namespace

int EditTextModel::countCharacters(std::string_view text)
{
    return static_cast<int>(text::characterCount(text));
}

std::size_t EditTextModel::cutAtCharacterBoundary(std::string_view text, std::size_t limit)
{
    return text::wholeCharactersWithin(text, limit);
}

void EditTextModel::setText(std::string_view text)
{
    if (maximumLength_ > 0)
        text = text.substr(0, cutAtCharacterBoundary(text, static_cast<std::size_t>(maximumLength_)));
    text_.assign(text);
    recount();
    caret_ = anchor_ = 0;
    pending_.clear();
}

std::size_t EditTextModel::byteOffset(int index) const
{
    return text::characterOffset(text_, static_cast<std::size_t>(std::max(index, 0)));
}

std::vector<std::size_t> EditTextModel::characterStarts() const
{
    std::vector<std::size_t> starts;
    starts.reserve(static_cast<std::size_t>(characterCount_) + 1);
    starts.push_back(0);
    for (const text::GbkCharacters::Character character : text::GbkCharacters(text_))
        starts.push_back(character.end());
    return starts;
}

std::string EditTextModel::selectedText() const
{
    const std::size_t begin = byteOffset(selectionStart());
    const std::size_t end = byteOffset(selectionStart() + selectionLength());
    return text_.substr(begin, end - begin);
}

void EditTextModel::moveCaret(int index, CaretMove move)
{
    caret_ = std::clamp(index, 0, characterCount_);
    if (move == CaretMove::Collapse)
        anchor_ = caret_;
}

void EditTextModel::selectAll()
{
    anchor_ = 0;
    caret_ = characterCount_;
}

bool EditTextModel::fits(std::size_t removedBytes, std::size_t addedBytes) const
{
    if (maximumLength_ == 0)
        return true;
    return text_.size() - removedBytes + addedBytes <= static_cast<std::size_t>(maximumLength_);
}

EditOutcome EditTextModel::deleteBack()
{
    if (mode_ == EditInputMode::ReadOnly || text_.empty())
        return EditOutcome::Unchanged;
    int first = selectionStart();
    int last = first + selectionLength();
    if (first == last) {
        if (caret_ == 0)
            return EditOutcome::Unchanged;
        first = caret_ - 1;
        last = caret_;
    }
    const std::size_t begin = byteOffset(first);
    text_.erase(begin, byteOffset(last) - begin);
    recount();
    caret_ = anchor_ = first;
    return EditOutcome::Changed;
}

EditOutcome EditTextModel::insert(std::string_view characters)
{
    if (mode_ == EditInputMode::ReadOnly || characters.empty())
        return EditOutcome::Unchanged;
    const int start = selectionStart();
    const std::size_t begin = byteOffset(start);
    const std::size_t removed = byteOffset(start + selectionLength()) - begin;
    // A text at its limit takes nothing more, and nothing already there is lost for it.
    if (!fits(removed, characters.size()))
        return EditOutcome::Refused;
    text_.replace(begin, removed, characters);
    recount();
    caret_ = anchor_ = std::min(start + countCharacters(characters), characterCount_);
    return EditOutcome::Changed;
}

bool EditTextModel::accepts(unsigned char byte) const
{
    switch (mode_) {
    case EditInputMode::Digits: return byte >= '0' && byte <= '9';
    case EditInputMode::Decimal: return (byte >= '0' && byte <= '9') || byte == '.';
    case EditInputMode::ReadOnly: return false;
    default: return true;
    }
}

int EditTextModel::takeTypedByte(unsigned char byte, char (&character)[4])
{
    if (mode_ == EditInputMode::ReadOnly) {
        pending_.clear();
        return 0;
    }
    if (!pending_.empty()) {
        // A two-byte character ends with a trail byte; a four-byte one goes on with a digit,
        // a lead byte and a digit.
        const std::size_t have = pending_.size();
        const bool continues = (have == 1 && (isGbkTrailByte(byte) || isFourByteDigit(byte)))
            || (have == 2 && text::isGbkLeadByte(byte)) || (have == 3 && isFourByteDigit(byte));
        if (continues) {
            pending_.push_back(static_cast<char>(byte));
            const bool whole = (have == 1 && isGbkTrailByte(byte)) || pending_.size() == 4;
            if (!whole)
                return 0;
            const auto taken = static_cast<int>(pending_.size());
            std::copy(pending_.begin(), pending_.end(), character);
            pending_.clear();
            return taken;
        }
        // The character broke off: its bytes so far are dropped and this byte stands for itself.
        pending_.clear();
    }
    if (byte == kBackspace)
        return -1;
    if (byte >= 0x20 && byte <= 0x7E) {
        if (!accepts(byte))
            return 0;
        character[0] = static_cast<char>(byte);
        return 1;
    }
    const bool takesText = mode_ == EditInputMode::Normal || mode_ == EditInputMode::Password;
    // 0x80 is a character of its own in the program's code page (the euro sign), never the
    // first half of one; kept waiting for a second byte it would be lost.
    if (byte == 0x80 && takesText) {
        character[0] = static_cast<char>(byte);
        return 1;
    }
    if (text::isGbkLeadByte(byte) && takesText)
        pending_.push_back(static_cast<char>(byte));
    return 0;
}

EditOutcome EditTextModel::typeByte(unsigned char byte)
{
    char character[4];
    const int taken = takeTypedByte(byte, character);
    if (taken < 0)
        return deleteBack();
    if (taken == 0)
        return EditOutcome::Unchanged;
    return insert(std::string_view(character, static_cast<std::size_t>(taken)));
}

EditOutcome EditTextModel::insertFitting(std::string_view characters)
{
    if (characters.empty())
        return EditOutcome::Unchanged;
    if (maximumLength_ == 0)
        return insert(characters);
    const int start = selectionStart();
    const std::size_t begin = byteOffset(start);
    const std::size_t removed = byteOffset(start + selectionLength()) - begin;
    const std::size_t kept = text_.size() - removed;
    const std::size_t limit = static_cast<std::size_t>(maximumLength_);
    std::size_t room = limit > kept ? limit - kept : 0;
    std::string fitting;
    for (const text::GbkCharacters::Character character : text::GbkCharacters(characters)) {
        if (character.length <= room) {
            fitting.append(characters.substr(character.offset, character.length));
            room -= character.length;
        }
    }
    return fitting.empty() ? EditOutcome::Refused : insert(fitting);
}

EditOutcome EditTextModel::typeBytes(std::string_view text)
{
    // The characters between two backspaces go in with one insertion: a long paste then
    // costs its length a few times, not once for every byte.
    EditOutcome outcome = EditOutcome::Unchanged;
    const auto merge = [&outcome](EditOutcome step) {
        if (step == EditOutcome::Changed)
            outcome = EditOutcome::Changed;
        else if (step == EditOutcome::Refused && outcome == EditOutcome::Unchanged)
            outcome = EditOutcome::Refused;
    };
    std::string run;
    for (const char byte : text) {
        char character[4];
        const int taken = takeTypedByte(static_cast<unsigned char>(byte), character);
        if (taken > 0) {
            run.append(character, static_cast<std::size_t>(taken));
        } else if (taken < 0) {
            merge(insertFitting(run));
            run.clear();
            merge(deleteBack());
        }
    }
    merge(insertFitting(run));
    return outcome;
}

std::string EditTextModel::displayText(std::string_view mask) const
{
    if (mode_ != EditInputMode::Password)
        return text_;
    std::string shown;
    shown.reserve(text_.size() * mask.size());
    for (std::size_t i = 0; i < text_.size(); ++i)
        shown.append(mask);
    return shown;
}

int EditTextModel::displayIndex(int index, std::string_view mask) const
{
    index = std::clamp(index, 0, characterCount_);
    if (mode_ != EditInputMode::Password)
        return index;
    return static_cast<int>(byteOffset(index)) * countCharacters(mask);
}

} // namespace toolkit
