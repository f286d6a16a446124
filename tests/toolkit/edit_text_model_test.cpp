// The edit's text model: character positions over GBK bytes, typing byte by byte, input
// modes, the maximum length and the pending lead byte.
#include "toolkit/controls/edit_text_model.h"

#include "text/gbk_literal.h"

#include <gtest/gtest.h>

using text::gbk;

namespace {

using toolkit::CaretMove;
using toolkit::EditInputMode;
using toolkit::EditOutcome;
using toolkit::EditTextModel;

// Reference characters for the tests. kQiao's second byte below 0x80 checks that a trail byte is
// never taken for an ASCII character.
const std::string kZhong = gbk(u"中"); // D6 D0
const std::string kQiao = gbk(u"丂");  // 81 40: trail byte in the ASCII range

// Builds a model holding `text` with the caret collapsed at `caret`. The default of −1 means the
// end of the text.
EditTextModel modelWith(std::string_view text, int caret = -1)
{
    EditTextModel model;
    model.setText(text);
    model.moveCaret(caret < 0 ? model.characterCount() : caret, CaretMove::Collapse);
    return model;
}

// Feeds each byte through typeByte, as keystrokes would arrive. The cast keeps bytes of 0x80 and
// above from going negative.
void typeAll(EditTextModel& model, std::string_view bytes)
{
    for (const char byte : bytes)
        model.typeByte(static_cast<unsigned char>(byte));
}

TEST(EditTextModel, CountsCharactersOverGbkBytes)
{
    ASSERT_EQ(kQiao, std::string("\x81\x40"));
    // Six bytes: a (1), 中 (2), b (1), 丂 (2). That gives four characters, two of them wide,
    // starting at bytes 0, 1, 3, 4 and 6 at the end.
    const std::string text = "a" + kZhong + "b" + kQiao;
    EditTextModel model = modelWith(text);
    EXPECT_EQ(model.characterCount(), 4);
    EXPECT_EQ(model.wideCharacterCount(), 2);
    EXPECT_EQ(model.byteOffset(0), 0u);
    EXPECT_EQ(model.byteOffset(2), 3u);
    EXPECT_EQ(model.byteOffset(3), 4u);
    EXPECT_EQ(model.byteOffset(4), 6u);
    EXPECT_EQ(model.byteOffset(99), 6u) << "clamped to the end";
    EXPECT_EQ(model.characterStarts(), (std::vector<std::size_t>{0, 1, 3, 4, 6}));
    // A lead byte with nothing after it is one character of one byte.
    EXPECT_EQ(EditTextModel::countCharacters("ab\xD6"), 3);
}

TEST(EditTextModel, CutAtCharacterBoundaryNeverSplitsATwoByteCharacter)
{
    struct Case {
        std::string text;
        std::size_t limit;
        std::size_t expected;
        const char* why;
    } cases[] = {
        {"abcdef", 4, 4, "single bytes cut at the limit"},
        {"ab" + kZhong, 3, 2, "the lead byte at the limit goes with its trail byte"},
        {"ab" + kZhong, 4, 4, "the whole character fits"},
        {kZhong + kZhong, 3, 2, "second character left out whole"},
        {kQiao + "x", 1, 0, "trail byte in the ASCII range is still part of the character"},
        {"abc", 0, 0, "limit 0 keeps nothing"},
        {"ab", 10, 2, "shorter than the limit"},
    };
    // Each case gives the largest byte count not above `limit` that ends on a character boundary.
    for (const Case& c : cases)
        EXPECT_EQ(EditTextModel::cutAtCharacterBoundary(c.text, c.limit), c.expected) << c.why;
}

TEST(EditTextModel, SetTextCutsToTheMaximumLengthAtACharacterBoundary)
{
    EditTextModel model;
    model.setMaximumLength(5);
    // Six bytes against a limit of 5: the lead byte of 中 would land on byte 5, so the whole
    // character goes and four bytes remain.
    model.setText("abcd" + kZhong);
    EXPECT_EQ(model.text(), "abcd") << "no half character at the end";
    EXPECT_EQ(model.caret(), 0);
    EXPECT_EQ(model.anchor(), 0);

    // Lowering the limit does not cut what is there.
    model.setMaximumLength(2);
    EXPECT_EQ(model.text(), "abcd");
}

TEST(EditTextModel, TypingAtTheMaximumLengthChangesNothing)
{
    EditTextModel model = modelWith("abc");
    model.setMaximumLength(3);
    EXPECT_EQ(model.typeByte('x'), EditOutcome::Refused);
    EXPECT_EQ(model.text(), "abc");
    EXPECT_EQ(model.caret(), 3);

    // In the middle too, and the end of the text is not lost for the new character.
    model.moveCaret(1, CaretMove::Collapse);
    EXPECT_EQ(model.typeByte('x'), EditOutcome::Refused);
    EXPECT_EQ(model.text(), "abc");
    EXPECT_EQ(model.caret(), 1);

    // One byte left is not enough for a two-byte character.
    EditTextModel almost = modelWith("ab");
    almost.setMaximumLength(3);
    // The lead byte only waits, so nothing is checked until the trail byte arrives and the pair
    // would make 4 bytes.
    almost.typeByte(0xD6);
    EXPECT_EQ(almost.typeByte(0xD0), EditOutcome::Refused);
    EXPECT_EQ(almost.text(), "ab");
    // 'c' (0x63) falls in the trail-byte range, yet it arrives as a character of its own. So the
    // refused pair also dropped the pending lead.
    EXPECT_EQ(almost.typeByte('c'), EditOutcome::Changed);
    EXPECT_EQ(almost.text(), "abc");
}

TEST(EditTextModel, ReplacingASelectionCountsTheFreedBytes)
{
    EditTextModel model = modelWith("abc", 1);
    model.setMaximumLength(3);
    // The selection frees two bytes: 3 − 2 + 1 = 2 fits the limit of 3.
    model.moveCaret(3, CaretMove::Extend); // "bc" selected
    EXPECT_EQ(model.typeByte('x'), EditOutcome::Changed);
    EXPECT_EQ(model.text(), "ax");

    // A selection that frees too little is kept when the insertion is refused.
    EditTextModel full = modelWith("abc", 2);
    full.setMaximumLength(3);
    full.moveCaret(3, CaretMove::Extend); // "c"
    // Freeing one byte leaves 2 + 2 = 4 bytes, over the limit of 3. The refusal leaves both the
    // text and the selection as they were.
    EXPECT_EQ(full.insert("xy"), EditOutcome::Refused);
    EXPECT_EQ(full.text(), "abc");
    EXPECT_EQ(full.selectedText(), "c");
}

TEST(EditTextModel, BackspaceRemovesTheCharacterBeforeTheCaret)
{
    struct Case {
        std::string text;
        int caret;
        std::string expected;
        int expectedCaret;
        const char* why;
    } cases[] = {
        {"abc", 0, "abc", 0, "at the start nothing is removed"},
        {"abc", 2, "ac", 1, "one byte"},
        {"a" + kZhong + "b", 2, "ab", 1, "a two-byte character goes whole"},
        {"a" + kQiao + "b", 2, "ab", 1, "also when its trail byte is below 0x80"},
        {"", 0, "", 0, "empty text"},
    };
    for (const Case& c : cases) {
        EditTextModel model = modelWith(c.text, c.caret);
        // Byte 8 is backspace. It goes through the same path as typed characters.
        model.typeByte(8);
        EXPECT_EQ(model.text(), c.expected) << c.why;
        EXPECT_EQ(model.caret(), c.expectedCaret) << c.why;
        EXPECT_EQ(model.anchor(), c.expectedCaret) << c.why;
    }
}

TEST(EditTextModel, DeleteBackRemovesTheSelectionWhicheverWayItRuns)
{
    // Both anchor-before-caret and caret-before-anchor selections over characters 1..3 must delete
    // the same bytes and leave the caret at 1.
    for (const bool backwards : {false, true}) {
        const std::string text = "a" + kZhong + "bc";
        EditTextModel model = modelWith(text, backwards ? 3 : 1);
        model.moveCaret(backwards ? 1 : 3, CaretMove::Extend);
        EXPECT_EQ(model.selectedText(), kZhong + "b");
        EXPECT_EQ(model.deleteBack(), EditOutcome::Changed);
        EXPECT_EQ(model.text(), "ac");
        EXPECT_EQ(model.caret(), 1);
        EXPECT_FALSE(model.hasSelection());
    }
}

TEST(EditTextModel, PasteDropsControlCharactersByteByByte)
{
    EditTextModel model = modelWith("<>", 1);
    // \r, \n and \t are dropped. The caret ends after <, a, b, c, d and 中, which is six
    // characters.
    EXPECT_EQ(model.typeBytes("ab\r\ncd\t" + kZhong), EditOutcome::Changed);
    EXPECT_EQ(model.text(), "<abcd" + kZhong + ">");
    EXPECT_EQ(model.caret(), 6);
    EXPECT_FALSE(model.hasPendingLeadByte());

    // A paste fills the field up to its limit and drops the rest.
    EditTextModel limited;
    limited.setMaximumLength(4);
    // With one byte left after abc, 中 is skipped, but the single-byte d still fits. The paste
    // skips what is too big and keeps going.
    limited.typeBytes("abc" + kZhong + "d");
    EXPECT_EQ(limited.text(), "abcd");
}

TEST(EditTextModel, PasteLeavesWhatTypingItsBytesOneByOneLeaves)
{
    struct Case {
        std::string text;
        int anchor, caret;
        int maximum;
        EditInputMode mode;
        std::string pasted;
        const char* why;
    } cases[] = {
        {"abcd", 3, 4, 4, EditInputMode::Normal, kZhong + "x",
         "a character too big for the room is skipped, a smaller one replaces the selection"},
        {"abcd", 0, 4, 3, EditInputMode::Normal, "wxyz", "the selection frees room, the rest of the paste is cut"},
        {"abcdef", 6, 6, 3, EditInputMode::Normal, "x", "a text already beyond a new limit takes nothing"},
        {"hello", 5, 5, 0, EditInputMode::Normal, "ab\b\bc", "backspaces inside the paste"},
        {"abc", 0, 3, 0, EditInputMode::Normal, "\bz", "a backspace first removes the selection"},
        {"ab", 1, 1, 0, EditInputMode::Normal,
         "\xD6"
         "A"
         "\xD6\n"
         "b",
         "lead bytes pair with trail bytes only"},
        {"", 0, 0, 0, EditInputMode::Digits, "1a2.3" + kZhong, "the mode filters"},
        {"x", 1, 1, 3, EditInputMode::Normal, "ab" + kZhong + "\xD6", "a lead byte at the end waits"},
    };
    for (const Case& c : cases) {
        // The limit and mode are set after the text and selection. This lets a case start with
        // text already longer than the limit.
        auto prepared = [&c] {
            EditTextModel model = modelWith(c.text, c.anchor);
            model.moveCaret(c.caret, CaretMove::Extend);
            model.setMaximumLength(c.maximum);
            model.setInputMode(c.mode);
            return model;
        };
        EditTextModel typed = prepared();
        typeAll(typed, c.pasted);
        EditTextModel pasted = prepared();
        // The whole paste must match feeding its bytes one at a time, including the caret, the
        // anchor and a lead byte left waiting.
        pasted.typeBytes(c.pasted);
        EXPECT_EQ(pasted.text(), typed.text()) << c.why;
        EXPECT_EQ(pasted.caret(), typed.caret()) << c.why;
        EXPECT_EQ(pasted.anchor(), typed.anchor()) << c.why;
        EXPECT_EQ(pasted.hasPendingLeadByte(), typed.hasPendingLeadByte()) << c.why;
    }
}

TEST(EditTextModel, PasteOfAWholeFileArrivesWhole)
{
    // Several megabytes from the clipboard (a whole test text, say) go in with the line
    // breaks dropped; the paste must not take time for every byte over the whole text.
    std::string clipboard;
    std::string expected;
    // Each pass adds 9 bytes, of which 7 are kept once \r\n is dropped.
    while (clipboard.size() < 4'000'000) {
        clipboard += "line " + kZhong + "\r\n";
        expected += "line " + kZhong;
    }
    EditTextModel model;
    EXPECT_EQ(model.typeBytes(clipboard), EditOutcome::Changed);
    EXPECT_EQ(model.text(), expected);
    EXPECT_EQ(model.caret(), model.characterCount());

    EditTextModel limited = modelWith("ab");
    limited.setMaximumLength(1000);
    // 998 bytes remain after ab. That fits 142 whole 7-byte lines (994) plus the single bytes of
    // the next word, so exactly 1000 bytes result. The following space and 中 no longer fit.
    limited.typeBytes(clipboard);
    EXPECT_EQ(limited.text().size(), 1000u);
    EXPECT_EQ(limited.text().substr(0, 9), "abline " + kZhong);
}

TEST(EditTextModel, InputModesFilterTypedCharacters)
{
    struct Case {
        EditInputMode mode;
        std::string typed;
        std::string expected;
        const char* why;
    } cases[] = {
        {EditInputMode::Digits, "1.5", "15", "digits drop the full stop"},
        {EditInputMode::Decimal, "1.5", "1.5", "decimal keeps it"},
        {EditInputMode::Digits, "a9" + kZhong, "9", "digits drop letters and two-byte characters"},
        {EditInputMode::Decimal, "-2,5", "25", "decimal takes no sign or comma"},
        {EditInputMode::Normal, "a " + kZhong + "~", "a " + kZhong + "~", "normal takes every printable character"},
        {EditInputMode::Password, kZhong + "x", kZhong + "x", "password takes everything too"},
        {EditInputMode::ReadOnly, "abc", "", "read-only takes nothing"},
        {EditInputMode::Normal,
         std::string("a\x7F\x1F\x01"
                     "b"),
         "ab", "DEL and control characters dropped"},
    };
    for (const Case& c : cases) {
        EditTextModel model;
        model.setInputMode(c.mode);
        // Typed byte by byte, so a two-byte character reaches the filter only once both bytes have
        // arrived.
        typeAll(model, c.typed);
        EXPECT_EQ(model.text(), c.expected) << c.why;
    }
}

TEST(EditTextModel, ReadOnlyIgnoresDeletingAndInserting)
{
    EditTextModel model = modelWith("abc");
    model.setInputMode(EditInputMode::ReadOnly);
    // Read-only answers Unchanged, not Refused, to edits.
    EXPECT_EQ(model.deleteBack(), EditOutcome::Unchanged);
    EXPECT_EQ(model.insert("x"), EditOutcome::Unchanged);
    EXPECT_EQ(model.typeBytes("xyz"), EditOutcome::Unchanged);
    EXPECT_EQ(model.text(), "abc");
    model.selectAll();
    EXPECT_EQ(model.selectedText(), "abc") << "selecting still works";
}

TEST(EditTextModel, PasswordShowsOneMaskPerByte)
{
    EditTextModel model = modelWith("a" + kZhong + "b");
    model.setInputMode(EditInputMode::Password);
    // a, 中 and b are four bytes, so four masks. displayIndex counts characters of the shown text:
    // position 2 follows three masks. With the two-character mask ab, position 3 follows four
    // masks, which is 8. In normal mode position 2 stays 2.
    EXPECT_EQ(model.displayText("*"), "****");
    EXPECT_EQ(model.displayIndex(2, "*"), 3) << "after the two-byte character come its two masks";
    EXPECT_EQ(model.displayText(kZhong), kZhong + kZhong + kZhong + kZhong);
    EXPECT_EQ(model.displayIndex(3, "ab"), 8);
    model.setInputMode(EditInputMode::Normal);
    EXPECT_EQ(model.displayText("*"), model.text());
    EXPECT_EQ(model.displayIndex(2, "*"), 2);
}

TEST(EditTextModel, TwoByteCharacterTypedAsTwoBytesIsOneCharacter)
{
    EditTextModel model = modelWith("ab", 1);
    // A lead byte alone returns Unchanged and leaves the text alone. It is kept pending for the
    // next byte.
    EXPECT_EQ(model.typeByte(0xD6), EditOutcome::Unchanged);
    EXPECT_TRUE(model.hasPendingLeadByte());
    EXPECT_EQ(model.text(), "ab") << "nothing inserted until the trail byte comes";
    EXPECT_EQ(model.typeByte(0xD0), EditOutcome::Changed);
    EXPECT_EQ(model.text(), "a" + kZhong + "b");
    EXPECT_EQ(model.caret(), 2) << "the caret advances by one position";
    EXPECT_FALSE(model.hasPendingLeadByte());

    // A trail byte in the ASCII range completes the character instead of being typed.
    typeAll(model, kQiao);
    EXPECT_EQ(model.text(), "a" + kZhong + kQiao + "b");
    EXPECT_EQ(model.caret(), 3);
}

// Code page 936's euro byte 0x80 is the one byte above 0x7F that is a character alone; it
// goes in as typed or pasted. After a lead byte it is that character's second byte. The euro
// sign typed as a character arrives as its GB18030 pair.
TEST(EditTextModel, TheEuroByteIsACharacterOfOneByte)
{
    const std::string euro = "\x80";
    ASSERT_EQ(gbk(u"€"), "\xA2\xE3");
    EditTextModel model = modelWith("ab", 1);
    EXPECT_EQ(model.typeBytes(euro + "x" + euro), EditOutcome::Changed);
    EXPECT_EQ(model.text(), "a" + euro + "x" + euro + "b");
    EXPECT_EQ(model.caret(), 4);
    EXPECT_FALSE(model.hasPendingLeadByte());

    // After 0xD6, the byte 0x80 pairs with it as a trail byte. The pair is one character, so the
    // caret moves from 4 to 5.
    model.typeByte(0xD6);
    model.typeByte(0x80);
    EXPECT_EQ(model.text(), "a" + euro + "x" + euro + "\xD6" + euro + "b");
    EXPECT_EQ(model.caret(), 5);

    EditTextModel digits;
    digits.setInputMode(EditInputMode::Digits);
    // In Digits mode the euro byte is dropped and only 1 is kept, yet the outcome is still
    // Changed.
    EXPECT_EQ(digits.typeBytes(euro + "1"), EditOutcome::Changed);
    EXPECT_EQ(digits.text(), "1");
}

// A four-byte character (emoji, Hangul, CJK extension B) is one position everywhere: count,
// caret, backspace, the maximum length, typing byte by byte and the password mask.
TEST(EditTextModel, FourByteCharacterIsOneCharacter)
{
    const std::string emoji = gbk(u"\U0001F600"); // 94 39 FC 36
    const std::string hangul = gbk(u"\uC548");    // 83 32 E0 37
    ASSERT_EQ(emoji.size(), 4u);
    EditTextModel model = modelWith("a" + emoji + kZhong + hangul);
    // a, the emoji, 中 and the Hangul syllable: 11 bytes, four characters.
    EXPECT_EQ(model.characterCount(), 4);
    model.moveCaret(1, CaretMove::Collapse);
    model.moveCaret(2, CaretMove::Extend);
    EXPECT_EQ(model.selectedText(), emoji);
    model.moveCaret(4, CaretMove::Collapse);
    EXPECT_EQ(model.deleteBack(), EditOutcome::Changed);
    EXPECT_EQ(model.text(), "a" + emoji + kZhong) << "backspace takes all four bytes";

    // a plus the emoji is 5 bytes. A limit of 4 would end inside the emoji, so only a is kept.
    EXPECT_EQ(EditTextModel::cutAtCharacterBoundary("a" + emoji, 4), 1u) << "never three bytes of four";
    EXPECT_EQ(EditTextModel::cutAtCharacterBoundary("a" + emoji, 5), 5u);

    EditTextModel typed = modelWith("ab", 1);
    for (size_t k = 0; k < emoji.size(); ++k) {
        EXPECT_EQ(typed.text(), "ab") << "nothing inserted before the fourth byte";
        typed.typeByte(static_cast<unsigned char>(emoji[k]));
    }
    EXPECT_EQ(typed.text(), "a" + emoji + "b");
    EXPECT_EQ(typed.caret(), 2);
    EXPECT_FALSE(typed.hasPendingLeadByte());
    EXPECT_EQ(typed.typeBytes(hangul + kZhong), EditOutcome::Changed) << "a paste";
    EXPECT_EQ(typed.text(), "a" + emoji + hangul + kZhong + "b");

    EditTextModel limited;
    limited.setMaximumLength(5);
    // ab plus the emoji would be 6 bytes over a limit of 5, so none of the emoji's bytes are kept.
    limited.typeBytes("ab" + emoji);
    EXPECT_EQ(limited.text(), "ab") << "the whole character or nothing";

    EditTextModel password = modelWith("a" + emoji);
    password.setInputMode(EditInputMode::Password);
    EXPECT_EQ(password.displayText("*"), "*****") << "one mask per byte, as for two-byte characters";
    // The emoji's four bytes show as four masks. Position 2 therefore follows 1 + 4 = 5 masks.
    EXPECT_EQ(password.displayIndex(2, "*"), 5);
}

TEST(EditTextModel, PendingLeadByteBelongsToOneEdit)
{
    EditTextModel first;
    EditTextModel second;
    first.typeByte(0xD6);
    // The bytes typed into `second` in between must not complete the lead byte waiting in `first`.
    second.typeByte(0xB0);
    second.typeByte(0xA1);
    first.typeByte(0xD0);
    EXPECT_EQ(first.text(), kZhong);
    EXPECT_EQ(second.text(), gbk(u"啊"));
}

TEST(EditTextModel, LeadByteWithoutTrailByteIsDropped)
{
    EditTextModel model = modelWith("ab");
    model.typeByte(0xD6);
    // Starting from ab, the pending lead is dropped, and the backspace then removes b.
    model.typeByte(8); // backspace is no trail byte: the lead goes, the backspace acts
    EXPECT_EQ(model.text(), "a");
    EXPECT_FALSE(model.hasPendingLeadByte());

    model.typeByte(0xD6);
    // setText clears the pending lead byte along with the old text.
    model.setText("xy");
    model.typeByte(0xD0); // the old lead must not pair with a byte typed after a new text
    EXPECT_EQ(model.text(), "xy");
}

TEST(EditTextModel, CaretMovesCollapseOrExtendTheSelection)
{
    const std::string text = "ab" + kZhong + "cd";
    EditTextModel model = modelWith(text, 2);
    model.moveCaret(5, CaretMove::Extend); // Shift+End
    EXPECT_EQ(model.anchor(), 2);
    EXPECT_EQ(model.selectedText(), kZhong + "cd");
    // Extending keeps anchor 2, so moving the caret to 0 selects the two characters before the
    // anchor.
    model.moveCaret(0, CaretMove::Extend); // Shift+Home from the same anchor
    EXPECT_EQ(model.selectedText(), "ab");
    EXPECT_EQ(model.selectionStart(), 0);
    EXPECT_EQ(model.selectionLength(), 2);
    // Out-of-range positions clamp: −3 to 0 and 99 to 5, the character count of a, b, 中, c and d.
    model.moveCaret(-3, CaretMove::Collapse);
    EXPECT_EQ(model.caret(), 0);
    EXPECT_FALSE(model.hasSelection());
    EXPECT_EQ(model.selectedText(), "");
    model.moveCaret(99, CaretMove::Collapse);
    EXPECT_EQ(model.caret(), 5);
    model.selectAll();
    EXPECT_EQ(model.selectedText(), text);
}

} // namespace
