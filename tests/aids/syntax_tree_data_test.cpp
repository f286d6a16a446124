// The syntax tree's data without a window: the 59 items with their levels, images and
// expanded flags, the entry texts and the hint built from them, and the example texts.
#include "app/aids/syntax_entry_hint.h"
#include "app/aids/syntax_tree_items.h"
#include "tests/aids/expected_hints.h"
#include "text/gbk_literal.h"

#include <gtest/gtest.h>

#include <set>

using text::gbk;
using namespace aids;
using namespace aids_test;

namespace {

// The tests here all read the one table returned by syntaxTreeItems, the same one the tree test
// compares the window's items against.
const std::vector<SyntaxTreeItem>& items()
{
    return syntaxTreeItems();
}

} // namespace

TEST(SyntaxTreeData, RootsAndGroupsAtTheirPlaces)
{
    ASSERT_EQ(items().size(), 59u);
    struct Node {
        int index;
        int level;
        std::u16string text;
        bool expanded;
    };
    // The five book items: two roots at level 1 and three groups at level 2 under the examples
    // root; only that root starts expanded, and none carries example text.
    const Node nodes[] = {
        {0, 1, u"正则语法说明", false}, {33, 1, u"正则常用例程", true}, {34, 2, u"网页相关", false},
        {45, 2, u"号码相关", false},    {52, 2, u"匹配字符串", false},
    };
    for (const Node& node : nodes) {
        const SyntaxTreeItem& item = items()[node.index];
        EXPECT_EQ(item.level, node.level) << node.index;
        EXPECT_EQ(item.image, kBookImage) << node.index;
        EXPECT_EQ(item.text, gbk(node.text)) << node.index;
        EXPECT_EQ(item.expanded, node.expanded) << node.index;
        EXPECT_EQ(item.example, "") << node.index;
    }
}

TEST(SyntaxTreeData, EveryOtherItemIsANoteEntryOneLevelBelowItsGroup)
{
    const std::set<int> nodes = {0, 33, 34, 45, 52};
    for (int i = 0; i < 59; ++i) {
        if (nodes.contains(i))
            continue;
        const SyntaxTreeItem& item = items()[i];
        EXPECT_EQ(item.image, kNoteImage) << i;
        // Items 1 to 32 hang under the syntax root at level 2; the rest sit inside the groups at
        // level 3, and only those carry example text.
        EXPECT_EQ(item.level, i <= 32 ? 2 : 3) << i;
        // Only the backslash entry carries the expanded flag (it has no children to show).
        EXPECT_EQ(item.expanded, i == 1) << i;
        EXPECT_EQ(item.example.empty(), i <= 32) << i;
    }
}

TEST(SyntaxTreeData, SyntaxEntriesAreTheTokenPaddedToTenAndTheExplanation)
{
    ASSERT_EQ(kEntryHints.size(), 32u);
    for (int i = 1; i <= 32; ++i) {
        const EntryHint& expected = kEntryHints[i - 1];
        // The item text is the token padded with blanks to ten UTF-16 units, then the explanation
        // with no separator, all in GBK: "^" is followed by nine blanks.
        std::u16string padded = expected.token;
        padded.resize(10, u' ');
        EXPECT_EQ(items()[i].text, gbk(padded + expected.explanation)) << i;
    }
}

TEST(SyntaxTreeData, EntryHintIsTokenSeparatorAndExplanation)
{
    for (int i = 1; i <= 32; ++i)
        EXPECT_EQ(syntaxEntryHint(items()[i].text), entryHintText(kEntryHints[i - 1])) << i;
}

TEST(SyntaxTreeData, ExamplesAreTheirLinesWithCrLf)
{
    ASSERT_EQ(kExampleHints.size(), 22u);
    for (const ExampleHint& example : kExampleHints) {
        EXPECT_EQ(items()[example.index].text, gbk(example.title)) << example.index;
        // An index listed in kExampleHints must give a value, checked before it is dereferenced.
        const std::optional<std::string> text = exampleText(example.index);
        ASSERT_TRUE(text) << example.index;
        EXPECT_EQ(*text, exampleHintText(example)) << example.index;
    }
}

TEST(SyntaxTreeData, ExampleBytesThatAreEasyToLose)
{
    const std::string ideographicSpace = "\xA1\xA1"; // U+3000 in GBK
    const std::string numbers = *exampleText(51);
    EXPECT_TRUE(numbers.ends_with(gbk(u"注意修正") + "\r\n"));
    EXPECT_NE(numbers.find("$" + ideographicSpace + " " + ideographicSpace + " //"), std::string::npos);
    EXPECT_NE(numbers.find("0$" + ideographicSpace + ideographicSpace + "  //"), std::string::npos);
    EXPECT_NE(exampleText(57)->find("+$" + ideographicSpace + ideographicSpace + "//"), std::string::npos);
    EXPECT_TRUE(exampleText(58)->ends_with(gbk(u"</tr>”)") + "\r\n"));
    EXPECT_NE(exampleText(58)->find("\r\n <table>\r\n  <tr>\r\n   <td>"), std::string::npos);
    // The remark of the link example follows the pattern on the same line.
    EXPECT_TRUE(exampleText(36)->ends_with("[\"']" + gbk(u"评注：匹配网页上的链接地址")));
    // These three examples end on their last character with no CR LF.
    for (const int index : {35, 50, 57})
        EXPECT_FALSE(exampleText(index)->ends_with("\r\n")) << index;
    // Only CR LF line breaks, never a lone LF or CR.
    for (const ExampleHint& example : kExampleHints) {
        const std::string text = *exampleText(example.index);
        // Each search resumes two bytes past the hit, so every CR must be followed by LF and an LF
        // can only come right after a CR; a lone one fails the compare.
        for (std::size_t at = text.find_first_of("\r\n"); at != std::string::npos;
             at = text.find_first_of("\r\n", at + 2)) {
            ASSERT_EQ(text.compare(at, 2, "\r\n"), 0) << example.index << " at " << at;
        }
    }
}

TEST(SyntaxTreeData, NoExampleTextOutsideTheExamples)
{
    // Roots, groups, syntax entries, negative indexes and anything from 59 on give an empty
    // optional instead of text.
    for (const int index : {-1, 0, 1, 32, 33, 34, 45, 52, 59, 1000})
        EXPECT_FALSE(exampleText(index)) << index;
}

TEST(SyntaxEntryHint, SplitsAtEveryBlank)
{
    const std::string separator = "\r\n" + std::string(48, '-') + "\r\n";
    struct Case {
        std::string text, hint;
        const char* why;
    };
    // The text splits at each blank: the first piece is the token, the others are concatenated as
    // the explanation, with CR LF, 48 hyphens and CR LF between them; only empty input gives no
    // separator.
    const Case cases[] = {
        {"", "", "an empty text gives an empty hint"},
        {"token", "token" + separator, "no blank: the text and the separator"},
        {"^         x", "^" + separator + "x", "the padding disappears"},
        {"a b  c d", "a" + separator + "bcd", "later pieces are joined with nothing, empty ones too"},
        {" x", separator + "x", "a leading blank gives an empty token"},
        {"a ", "a" + separator, "a trailing blank gives an empty explanation"},
        {gbk(u"中 文字"), gbk(u"中") + separator + gbk(u"文字"), "double-byte characters stay whole"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(syntaxEntryHint(c.text), c.hint) << c.why;
}
