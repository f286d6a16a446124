// The edit's text model: character positions over GBK bytes, editing, input modes, the
// maximum length and the pending lead byte.
#include "toolkit/controls/edit_text_model.h"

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

} // namespace

int EditTextModel::countCharacters(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        i += (isGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    return count;
}

std::size_t EditTextModel::cutAtCharacterBoundary(std::string_view text, std::size_t limit)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = (isGbkLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size()) ? 2 : 1;
        if (end + width > limit)
            break;
        end += width;
    }
    return end;
}

void EditTextModel::setText(std::string_view text)
{
    if (maximumLength_ > 0)
        text = text.substr(0, cutAtCharacterBoundary(text, static_cast<std::size_t>(maximumLength_)));
    text_.assign(text);
    recount();
    caret_ = anchor_ = 0;
    pendingLead_ = 0;
}

std::size_t EditTextModel::byteOffset(int index) const
{
    std::size_t offset = 0;
    for (int character = 0; character < index && offset < text_.size(); ++character)
        offset += (isGbkLeadByte(static_cast<unsigned char>(text_[offset])) && offset + 1 < text_.size()) ? 2 : 1;
    return offset;
}

std::vector<std::size_t> EditTextModel::characterStarts() const
{
    std::vector<std::size_t> starts;
    starts.reserve(static_cast<std::size_t>(characterCount_) + 1);
    std::size_t offset = 0;
    starts.push_back(0);
    while (offset < text_.size()) {
        offset += (isGbkLeadByte(static_cast<unsigned char>(text_[offset])) && offset + 1 < text_.size()) ? 2 : 1;
        starts.push_back(offset);
    }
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

EditOutcome EditTextModel::typeByte(unsigned char byte)
{
    if (mode_ == EditInputMode::ReadOnly) {
        pendingLead_ = 0;
        return EditOutcome::Unchanged;
    }
    if (pendingLead_ != 0) {
        const char pair[2] = {static_cast<char>(pendingLead_), static_cast<char>(byte)};
        pendingLead_ = 0;
        if (isGbkTrailByte(byte))
            return insert(std::string_view(pair, 2));
        // No trail byte: the lone lead byte is dropped and this byte stands for itself.
    }
    if (byte == kBackspace)
        return deleteBack();
    if (byte >= 0x20 && byte <= 0x7E) {
        if (!accepts(byte))
            return EditOutcome::Unchanged;
        const char single = static_cast<char>(byte);
        return insert(std::string_view(&single, 1));
    }
    if (isGbkLeadByte(byte) && (mode_ == EditInputMode::Normal || mode_ == EditInputMode::Password))
        pendingLead_ = byte;
    return EditOutcome::Unchanged;
}

EditOutcome EditTextModel::typeBytes(std::string_view text)
{
    EditOutcome outcome = EditOutcome::Unchanged;
    for (const char byte : text) {
        const EditOutcome step = typeByte(static_cast<unsigned char>(byte));
        if (step == EditOutcome::Changed)
            outcome = EditOutcome::Changed;
        else if (step == EditOutcome::Refused && outcome == EditOutcome::Unchanged)
            outcome = EditOutcome::Refused;
    }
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
