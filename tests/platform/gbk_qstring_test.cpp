// The one GBK <-> QString conversion the layers above the text library share: it keeps the
// whole text (NUL bytes too), marks what GBK cannot carry with "?", and gives back the room
// a double-byte text did not need without losing characters.
#include "platform/gbk_qstring.h"

#include "text/gbk_literal.h"

#include <gtest/gtest.h>

#include <string>

using text::gbk;

namespace platform {
namespace {

TEST(GbkQString, DecodesTheWholeText)
{
    struct Case {
        std::string gbk;
        QString expected;
        const char* why;
    };
    const Case cases[] = {
        {"", QString(), "empty"},
        {"abc", QStringLiteral("abc"), "ASCII"},
        {gbk(u"正则a表达式"), QString::fromUtf16(u"正则a表达式"), "two bytes a character"},
        {std::string("ab\0cd", 5), QString::fromUtf16(u"ab\0cd", 5), "a NUL byte stays"},
        {"a\xFF", QStringLiteral("a?"), "an undefined byte"},
        {"\x81", QStringLiteral("?"), "a lead byte at the end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toQString(c.gbk), c.expected) << c.why;
}

TEST(GbkQString, LongDoubleByteTextKeepsEveryCharacter)
{
    // The decoder writes into a string as long as the bytes and shrinks it afterwards.
    std::u16string wide;
    for (int i = 0; i < 5000; ++i)
        wide += u"中文";
    const QString text = toQString(gbk(wide));
    EXPECT_EQ(text.size(), 10000);
    EXPECT_EQ(text, QString::fromStdU16String(wide));
}

TEST(GbkQString, EncodesBackToGbk)
{
    EXPECT_EQ(toGbk(QString::fromUtf16(u"正则a")), gbk(u"正则a"));
    EXPECT_EQ(toGbk(QString()), "");
    EXPECT_EQ(toGbk(QString::fromUtf16(u"\U0001F600x")), "\x94\x39\xFC\x36x") << "beyond GBK: four bytes";
    EXPECT_EQ(toQString(toGbk(QString::fromUtf16(u"\uC548\U00020000"))), QString::fromUtf16(u"\uC548\U00020000"));
    EXPECT_EQ(toGbk(QString(QChar(0xD800)) + "x"), "?x") << "a lone surrogate is no character";
    EXPECT_EQ(toGbk(toQString(gbk(u"表达式"))), gbk(u"表达式"));
}

} // namespace
} // namespace platform
