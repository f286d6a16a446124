// The toolkit runtime: start-up, window classes, the caption-glyph strip, timers, fonts and
// text conversion.
#include "toolkit/toolkit_runtime.h"

#include "platform/window_system.h"
#include "text/gbk_literal.h"
#include "toolkit/text_conversion.h"
#include "toolkit/toolkit_fonts.h"

#include <QFontDatabase>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using text::gbk;

namespace toolkit {
namespace {

TEST(StartToolkit, IsIdempotentAndRegistersTheToolkitClass)
{
    // The second call in a row must neither fail nor register the class again.
    startToolkit();
    startToolkit();
    // findWindowClass returns the stored record, so its fields are the ones startToolkit
    // registered.
    const std::optional<WindowClass> record = findWindowClass("Ze_ZazareDU");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->style, CS_DBLCLKS);
    EXPECT_EQ(record->iconResource, 129);
    EXPECT_EQ(record->cursor, platform::CursorShape::Arrow);
    // With no argument, registerWindowClass registers the toolkit class. It reports false here
    // because startToolkit already did.
    EXPECT_FALSE(registerWindowClass()) << "the class exists already";
    EXPECT_EQ(findWindowClass("Ze_ZazareDU"), record) << "and keeps its first record";
}

TEST(RegisterWindowClass, RecordsNewClassesAndRejectsBadOnes)
{
    // The style, icon resource and cursor all differ from the toolkit class's, so equality shows
    // that every field was stored.
    const WindowClass custom{"QuarvixTestClass", 0x23, 7, platform::CursorShape::Hand};
    EXPECT_TRUE(registerWindowClass(custom));
    EXPECT_EQ(findWindowClass("QuarvixTestClass"), custom);
    // A record with an empty name is refused.
    EXPECT_FALSE(registerWindowClass(WindowClass{"", 8, 129, platform::CursorShape::Arrow}));
    EXPECT_FALSE(findWindowClass("NoSuchClass").has_value());
}

TEST(CaptionGlyphStrip, IsTheEmbeddedStrip)
{
    startToolkit();
    // The strip is taken by reference, so the address check below shows that a second call returns
    // the same object.
    const SkinImage& strip = captionGlyphStrip();
    EXPECT_EQ(strip.width(), 729);
    EXPECT_EQ(strip.height(), 20);
    EXPECT_EQ(&strip, &captionGlyphStrip()) << "one strip for the whole process";
}

TEST(StartTimer, DefaultIntervalLiesBetweenShortAndLongTimers)
{
    // 80 ms is the interval that startTimer uses when no interval is given.
    EXPECT_EQ(animationInterval(), 80);
    platform::WindowHandle window = platform::createTopLevelWindow({});
    std::vector<platform::WParam> arrivals;
    // Each timer id is recorded once, at its first WM_TIMER. Repeated ticks are ignored, so the
    // list shows the order of first arrival.
    platform::setWindowProc(window,
                            [&](platform::WindowHandle handle, uint32_t message, platform::WParam wParam,
                                platform::LParam lParam) -> platform::MessageResult {
                                if (message == platform::WM_TIMER) {
                                    if (std::find(arrivals.begin(), arrivals.end(), wParam) == arrivals.end())
                                        arrivals.push_back(wParam);
                                    return 0;
                                }
                                return platform::defWindowProc(handle, message, wParam, lParam);
                            });
    // The 10-second timer starts first but must not fire within the wait. Timer 3 at 1 ms should
    // arrive before timer 1 at the 80 ms default.
    ASSERT_TRUE(startTimer(window, 2, 10000));
    ASSERT_TRUE(startTimer(window, 1));
    ASSERT_TRUE(startTimer(window, 3, 1));
    // The test waits up to 5 s for two different ids, long enough for the 1 ms and 80 ms timers
    // but short of 10 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrivals.size() >= 2; }, 5000));
    EXPECT_EQ(arrivals, (std::vector<platform::WParam>{3, 1})) << "1 ms, then the default, not yet 10 s";
    platform::destroyWindow(window);
    EXPECT_FALSE(startTimer(window, 4)) << "no timer on a destroyed window";
}

TEST(DefaultFont, IsTwelvePixelsRegularInAFamilyThatExists)
{
    // defaultFont returns a reference to an optional, which is empty when no usable font was
    // found.
    const std::optional<QFont>& font = defaultFont();
    ASSERT_TRUE(font.has_value()) << "this machine has a Chinese font";
    EXPECT_EQ(font->pixelSize(), 12);
    EXPECT_FALSE(font->bold());
    EXPECT_FALSE(font->italic());
    EXPECT_TRUE(fontFamilyExists(fontFamilyName(*font)));
    // Without 宋体 and with a caption font that may not exist, the chain ends at a family
    // that writes Chinese.
    if (!fontFamilyExists(gbk(u"宋体")) && !fontFamilyExists("SimSun") && systemFontName() == gbk(u"宋体")) {
        EXPECT_TRUE(QFontDatabase::writingSystems(font->family()).contains(QFontDatabase::SimplifiedChinese));
    }
}

TEST(CreateFontByName, KnownAndUnknownFamilies)
{
    // A size of 20.4 pixels becomes a pixel size of 20. Bold and Underline are set, and Italic is
    // not.
    const std::optional<QFont> known = createFontByName("WenQuanYi Micro Hei", 20.4f,
                                                        FontStyle::Bold | FontStyle::Underline);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(fontFamilyName(*known), "WenQuanYi Micro Hei");
    EXPECT_EQ(known->pixelSize(), 20);
    EXPECT_TRUE(known->bold());
    EXPECT_TRUE(known->underline());
    EXPECT_FALSE(known->italic());

    const std::optional<QFont> unknown = createFontByName("No Such Family", 16,
                                                          FontStyle::Italic | FontStyle::Strikeout);
    ASSERT_TRUE(unknown.has_value());
    // An unknown family falls back to the default font's family but keeps the requested size and
    // styles.
    EXPECT_EQ(fontFamilyName(*unknown), fontFamilyName(*defaultFont())) << "the default font's family";
    EXPECT_EQ(unknown->pixelSize(), 16);
    EXPECT_TRUE(unknown->italic());
    EXPECT_TRUE(unknown->strikeOut());

    EXPECT_TRUE(createFontByName("", 12).has_value()) << "no name: the default family";
    EXPECT_TRUE(createFontByName("\xFF\xFE\x81", 12).has_value()) << "a name that is not GBK";
}

TEST(CreateFontByName, RejectsSizesThatAreNotAFontSize)
{
    // Zero, a fraction under one, negative, NaN, infinite and a billion are all refused. 0.4 would
    // come to zero pixels, as 20.4 came to 20.
    for (float size : {0.0f, 0.4f, -3.0f, NAN, INFINITY, 1e9f})
        EXPECT_FALSE(createFontByName("WenQuanYi Micro Hei", size).has_value()) << size;
}

TEST(SystemFontName, NamesAnExistingFamilyOrSimSun)
{
    // Values 1 to 3 must each name an existing family or the fallback name. Each must also avoid
    // the family named in the check below.
    for (int which : {1, 2, 3}) {
        const std::string name = systemFontName(static_cast<SystemFont>(which));
        EXPECT_TRUE(name == gbk(u"宋体") || fontFamilyExists(name)) << which << ": " << name;
        EXPECT_NE(name, "Tahoma");
    }
    // 0 and 42, outside the values above, both fall back to the same name.
    EXPECT_EQ(systemFontName(static_cast<SystemFont>(0)), gbk(u"宋体"));
    EXPECT_EQ(systemFontName(static_cast<SystemFont>(42)), gbk(u"宋体"));
}

TEST(TextConversion, WideTextOfEmptyAndDoubleByteText)
{
    // An empty conversion gives an empty string whose c_str still ends in a NUL.
    const std::u16string empty = toWideText("");
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.c_str()[0], u'\0') << "a single NUL character";

    EXPECT_EQ(toWideText(gbk(u"正则a表达式")), u"正则a表达式");
    // Two characters of two bytes each give two UTF-16 units, not four.
    EXPECT_EQ(toWideText(gbk(u"正则")).size(), 2u) << "two bytes each, one character each";
    EXPECT_EQ(toWideText(std::string("ab\0cd", 5)), u"ab") << "ends at the first NUL";
}

TEST(TextConversion, BytesThatAreNotGbkBecomeQuestionMarks)
{
    EXPECT_EQ(toWideText("\x81"), u"?") << "a lead byte at the end";
    EXPECT_EQ(toWideText("a\xFF"), u"a?");
    EXPECT_EQ(toWideText("\x81\x20z"), u"? z") << "a lead byte before a byte that cannot follow it";
}

TEST(TextConversion, AnsiTextOfWideText)
{
    EXPECT_EQ(toAnsiText(u"正则a"), gbk(u"正则a"));
    EXPECT_EQ(toAnsiText(u""), "");
    EXPECT_EQ(toAnsiText(std::u16string(u"ab\0cd", 5)), "ab");
    EXPECT_EQ(toAnsiText(u"\U0001F600x"), "\x94\x39\xFC\x36x") << "beyond GBK: four bytes";
    // Characters outside GBK must come back unchanged after toAnsiText and toWideText.
    EXPECT_EQ(toWideText(toAnsiText(u"\uC548\U00020000")), u"\uC548\U00020000");
    EXPECT_EQ(toWideText(toAnsiText(u"表达式")), u"表达式");
}

} // namespace
} // namespace toolkit
