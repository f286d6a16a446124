// The straight conversion of program text into the big-text view's UTF-8 against the plain
// way round through Qt (decode into a QString, one LF per line break, encode as UTF-8), for
// chosen texts and random bytes, converted whole and in the pieces the views take.
#include "platform/detail/screen_text.h"

#include "platform/detail/text_conversion.h"
#include "text/gbk_literal.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <random>
#include <string>

using text::gbk;

namespace platform {
namespace {

std::string throughQt(std::string_view gbkText)
{
    const QByteArray utf8 = toScreenLines(gbkText).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Converted whole, in one call.
std::string converted(std::string_view gbkText)
{
    std::string utf8;
    appendScreenTextOf(gbkText, utf8);
    return utf8;
}

std::string inPieces(std::string_view gbkText)
{
    std::string utf8;
    for (std::size_t from = 0; from < gbkText.size();) {
        const std::size_t end = pieceEnd(gbkText, from, PieceEncoding::ProgramText);
        appendScreenTextOf(gbkText.substr(from, end - from), utf8);
        from = end;
    }
    return utf8;
}

TEST(ScreenText, ChosenTextsConvertAsThroughQt)
{
    const std::string cases[] = {
        "",
        "plain ASCII",
        "a\r\nb\rc\nd\r",
        "\r\r\n\n",
        gbk(u"正则表达式\r\n第二行"),
        gbk(u"表情😀 한국어 مرحبا 𠀀 Ελληνικά ü"),
        std::string("nul\0inside", 10),
        "\x80",                 // the euro sign of code page 936
        "a\x81",                // a lead byte at the end
        "\x81\n\x81\r\n",       // a lead byte before a line break
        "\xFF\xFE\x81\x7F",     // bytes that define no character
        "\x81\x30\x81",         // the start of a four-byte form, cut off
        "\x81\x30\x81\x30x",    // a four-byte form
        "\x95\x32\x82\x36\r\n", // one beyond the BMP
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(converted(text), throughQt(text)) << text;
        std::string appended = "before";
        appendScreenTextOf(text, appended);
        EXPECT_EQ(appended, "before" + throughQt(text)) << text;
    }
}

// Random bytes, weighted towards what matters here: lead bytes, digits, CR and LF, and
// long runs of ASCII; big enough that the pieces have edges inside.
TEST(ScreenText, RandomBytesConvertAsThroughQtWholeAndInPieces)
{
    std::mt19937 random(20261213);
    const std::string alphabet = std::string("\r\n0123456789az\x80\x81\x82\x95\xA1\xB0\xD5\xFE\xFF\x40\x7F", 25);
    for (int round = 0; round < 6; ++round) {
        std::string text;
        const std::size_t size = round < 3 ? 4096 : (std::size_t{3} << 20) + 12345;
        text.reserve(size);
        while (text.size() < size) {
            if (random() % 8 == 0)
                text.append(random() % 300, 'x');
            else
                text += alphabet[random() % alphabet.size()];
        }
        const std::string expected = throughQt(text);
        const std::string whole = converted(text);
        ASSERT_EQ(whole.size(), expected.size()) << "round " << round;
        EXPECT_TRUE(whole == expected) << "round " << round;
        const std::string pieces = inPieces(text);
        ASSERT_EQ(pieces.size(), expected.size()) << "round " << round;
        EXPECT_TRUE(pieces == expected) << "round " << round;
    }
}

} // namespace
} // namespace platform
