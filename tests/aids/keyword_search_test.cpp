// The keyword search on the composed main window: clicks of "搜 索" find, select and mark
// each occurrence in turn and count them in the status line; past the last one the search
// starts over and every mark goes; typing into the keyword field starts over too.
#include "app/aids/keyword_search.h"

#include "platform/gbk_qstring.h"
#include "tests/aids/main_window_fixture.h"
#include "text/gbk_literal.h"

#include <QFontDatabase>

using text::gbk;
using namespace shell;

namespace {

using platform::CharFormat;

// Extends the main-window fixture with readers for the test text's selection and per-character
// formats, and with the exact status strings the search writes, so each test can compare the whole
// state after every click.
class KeywordSearchTest : public MainWindowTest {
protected:
    void prepare(const std::string& text, const std::string& keyword)
    {
        // The keyword is set by program after the text, so no typed character reaches the keyword
        // field before the first click; only typeKeyword goes through WM_CHAR.
        testText().setText(text);
        objects().keywordEdit.text(keyword);
    }

    void search() { click(objects().searchButton); }

    struct Selection {
        int start, length;
        bool operator==(const Selection&) const = default;
    };
    // Start and length count characters of the test text, not bytes: the Chinese test expects two
    // positions for a four-byte keyword.
    Selection selection() const { return {testText().selectionStart(), testText().selectionLength()}; }

    // Which positions carry the mark: "x" for marked, "." for plain, "?" for anything else.
    std::string marks() const
    {
        std::string result;
        for (int i = 0; i < testText().characterCount(); ++i) {
            const CharFormat format = testText().formatAt(i);
            // A character counts as plain with either the explicit search font format or the empty
            // default format; any other format, such as bold without the hit colour, gives '?', so
            // a partial mark fails the comparison.
            result += format == hitFormat() ? 'x' : format == plainFormat() || format == untouched() ? '.' : '?';
        }
        return result;
    }

    // The mark is the plain format with bold and the colour 0x2222DD added, so it differs from
    // plainFormat only in those two fields.
    static CharFormat hitFormat()
    {
        CharFormat format = plainFormat();
        format.bold = true;
        format.colour = 0x2222DD;
        return format;
    }
    // Every character returns to this format after a missed search, as the test of a missing
    // keyword checks character by character.
    static CharFormat plainFormat()
    {
        CharFormat format;
        format.fontName = aids::searchFontFamily();
        format.pointSize = 9;
        return format;
    }
    static CharFormat untouched() { return {}; } // a new text carries no format of its own

    // Position is the 1-based character position of the occurrence, and hits counts the successful
    // clicks since the search last started over: "abc" in "abcabc" gives position 4 and hits 2 on
    // the second click.
    static std::string found(int position, int hits, const std::string& keyword)
    {
        return gbk(u"提示：搜索位置：") + std::to_string(position) + gbk(u" 次数：") + std::to_string(hits)
            + gbk(u" 文本： \"") + keyword + "\"";
    }
    // Unlike found, the keyword is not quoted here; with an empty keyword the text ends right
    // after the prefix.
    static std::string notFound(const std::string& keyword) { return gbk(u"提示：没有找到! 文本：") + keyword; }
};

} // namespace

TEST_F(KeywordSearchTest, EachClickMarksTheNextOccurrenceThenAllMarksGoAndItStartsOver)
{
    prepare("abcabc", "abc");
    struct Step {
        std::string status;
        Selection selection;
        std::string marks;
    };
    // The third click runs past the last occurrence: it reports the miss and clears the selection
    // and every mark, so the fourth click starts again at position 1 with count 1.
    const Step steps[] = {
        {found(1, 1, "abc"), {0, 3}, "xxx..."},
        {found(4, 2, "abc"), {3, 3}, "xxxxxx"},
        {notFound("abc"), {0, 0}, "......"},
        {found(1, 1, "abc"), {0, 3}, "xxx..."},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        search();
        // Each message carries the click number so a failing step can be told apart.
        EXPECT_EQ(status(), steps[i].status) << "click " << i + 1;
        EXPECT_EQ(selection(), steps[i].selection) << "click " << i + 1;
        EXPECT_EQ(marks(), steps[i].marks) << "click " << i + 1;
    }
}

// The next search begins one character after the previous hit, not after its end, so "aa" in "aaa"
// is found at positions 1 and 2 before the miss.
TEST_F(KeywordSearchTest, OverlappingOccurrencesAreAllFound)
{
    prepare("aaa", "aa");
    search();
    EXPECT_EQ(status(), found(1, 1, "aa"));
    search();
    EXPECT_EQ(status(), found(2, 2, "aa"));
    EXPECT_EQ(selection(), (Selection{1, 2}));
    search();
    EXPECT_EQ(status(), notFound("aa"));
}

TEST_F(KeywordSearchTest, TheSearchIsCaseSensitive)
{
    prepare("abc", "ABC");
    search();
    EXPECT_EQ(status(), notFound("ABC"));
    EXPECT_EQ(marks(), "...");
}

TEST_F(KeywordSearchTest, TypingIntoTheKeywordFieldRemovesTheMarksAndStartsOver)
{
    prepare("abcabca", "abc");
    search();
    search();
    ASSERT_EQ(marks(), "xxxxxx.");
    const std::string statusBefore = status();
    // The click does not clear the field, so "a" is appended to "abc", giving "abca"; the marks go
    // and the count restarts while the status line stays.
    typeKeyword("a");
    EXPECT_EQ(objects().keywordEdit.text(), "abca");
    EXPECT_EQ(marks(), ".......");
    EXPECT_EQ(status(), statusBefore) << "typing leaves the status line alone";
    EXPECT_EQ(selection().length, 0);
    search();
    EXPECT_EQ(status(), found(1, 1, "abca")) << "counting starts from 1 again";
}

TEST_F(KeywordSearchTest, AMissingKeywordLeavesEveryCharacterPlainAlsoEarlierMarks)
{
    // The CR LF pair is a single position: a b c, blank, two Chinese characters, blank, a b c,
    // line break, a b c make fourteen, with the break at index 10.
    prepare(gbk(u"abc 中文 abc\r\nabc"), "abc");
    search();
    search();
    search();
    ASSERT_EQ(marks(), "xxx....xxx.xxx");
    objects().keywordEdit.text("zzz"); // set by the program: no character typed
    search();
    EXPECT_EQ(status(), notFound("zzz"));
    EXPECT_EQ(marks(), std::string(testText().characterCount(), '.'));
    for (int i = 0; i < testText().characterCount(); ++i) {
        // The line break is left out of this check; marks() above still requires it to be plain or
        // default.
        if (i != 10) { // the line break
            EXPECT_EQ(testText().formatAt(i), plainFormat()) << i;
        }
    }
    EXPECT_EQ(selection(), (Selection{0, 0}));
}

TEST_F(KeywordSearchTest, AChineseKeywordSelectsExactlyItsCharacters)
{
    prepare(gbk(u"中文abc中文"), gbk(u"中文"));
    search();
    EXPECT_EQ(selection(), (Selection{0, 2})) << "two positions, not its four bytes";
    EXPECT_EQ(marks(), "xx.....");
    EXPECT_EQ(status(), found(1, 1, gbk(u"中文")));
    search();
    EXPECT_EQ(selection(), (Selection{5, 2}));
    EXPECT_EQ(marks(), "xx...xx");
    // The second occurrence starts at character 5 and is reported as position 6.
    EXPECT_EQ(status(), found(6, 2, gbk(u"中文")));
    search();
    EXPECT_EQ(status(), notFound(gbk(u"中文")));
}

// Characters beyond GBK (an emoji, Hangul, CJK extension B) are whole characters in the
// keyword field and in the test text: a search selects and marks exactly them.
TEST_F(KeywordSearchTest, KeywordsBeyondGbkSelectExactlyTheirCharacters)
{
    const std::string keyword = gbk(u"\U0001F600\uC548");
    // Each character outside the BMP is one position, so the CJK extension B character at index 4
    // puts the second occurrence at 5.
    prepare(gbk(u"a\U0001F600\uC548b\U00020000\U0001F600\uC548"), keyword);
    ASSERT_EQ(text::gbkToUtf16(objects().keywordEdit.text()), u"\U0001F600\uC548") << "the field keeps them";
    search();
    EXPECT_EQ(selection(), (Selection{1, 2}));
    EXPECT_EQ(marks(), ".xx....");
    EXPECT_EQ(status(), found(2, 1, keyword));
    search();
    EXPECT_EQ(selection(), (Selection{5, 2}));
    EXPECT_EQ(marks(), ".xx..xx");
}

TEST_F(KeywordSearchTest, AnEmptyKeywordFindsNothing)
{
    prepare("abcabc", "abc");
    search();
    objects().keywordEdit.text("");
    // After a click that marked "abc", blanking the field makes every later click clear marks and
    // selection and report the miss with nothing after the prefix.
    for (int click = 0; click < 3; ++click) {
        search();
        EXPECT_EQ(status(), gbk(u"提示：没有找到! 文本：")) << click;
        EXPECT_EQ(marks(), "......") << click;
        EXPECT_EQ(selection(), (Selection{0, 0})) << click;
    }
}

TEST_F(KeywordSearchTest, MarksKeepTheFontOfTheText)
{
    // "宋体" is missing here; the marks name the family the program's font chain gives, which
    // is the family the test text itself shows, at 9 points.
    const std::string family = aids::searchFontFamily();
    EXPECT_TRUE(QFontDatabase::hasFamily(platform::toQString(family))) << family;
    prepare("abc", "b");
    search();
    EXPECT_EQ(testText().formatAt(1), hitFormat());
    EXPECT_EQ(testText().formatAt(1).fontName, family);

    // The Qt widget behind the test text is looked up in the registry, so the font the view itself
    // shows is checked, not only the per-character format.
    platform::WindowEntry* entry = platform::WindowRegistry::instance().find(testText().handle());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->widget->font().family(), platform::toQString(family));
    EXPECT_EQ(entry->widget->font().pointSize(), 9);
}

TEST_F(KeywordSearchTest, ANewTextAfterASearchCarriesNoMark)
{
    prepare("abc", "abc");
    search();
    ASSERT_EQ(marks(), "xxx");
    // Replacing the text drops the earlier marks: every character is back to plain or default,
    // with bold off.
    testText().setText("xyz");
    EXPECT_EQ(marks(), "...");
    EXPECT_FALSE(testText().formatAt(0).bold);
}

TEST_F(KeywordSearchTest, TheStatusPositionCountsCharactersAndTheOldPositionSurvivesANewText)
{
    // "中" is position 1, CR LF position 2, "a" 3 and "b" 4; after the new text the search goes on
    // from there, so the next hit is position 5 with count 2.
    prepare(gbk(u"中\r\nab"), "b");
    search();
    EXPECT_EQ(status(), found(4, 1, "b")) << "a double-byte character and CR LF are one position each";
    testText().setText("bbbbbb");
    search();
    EXPECT_EQ(status(), found(5, 2, "b")) << "editing the text keeps the search position";
}
