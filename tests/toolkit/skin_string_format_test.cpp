// SkinStringFormat: the generic formats, the setters' range checks and release.
#include "toolkit/skin_string_format.h"

#include <gtest/gtest.h>

#include <functional>

namespace toolkit {
namespace {

// A default-constructed format stays empty until create is called.
TEST(SkinStringFormat, CreateMakesTheGenericTypographicFormat)
{
    SkinStringFormat format;
    EXPECT_FALSE(format.isCreated());
    format.create();
    EXPECT_TRUE(format.isCreated());
    EXPECT_EQ(format.alignment(), StringAlignment::Near);
    EXPECT_EQ(format.trimming(), StringTrimming::None);
    EXPECT_EQ(format.hotkeyPrefix(), HotkeyPrefix::None);
    // The three flags together, with near alignment and no trimming or hotkey prefix, make up the
    // generic typographic format.
    EXPECT_EQ(format.flags(), StringFormatFlag::NoFitBlackBox | StringFormatFlag::LineLimit | StringFormatFlag::NoClip);
    // create gives a format equal to the one genericTypographic returns.
    EXPECT_EQ(format, SkinStringFormat::genericTypographic());
}

TEST(SkinStringFormat, SettersAcceptTheirRangeAndRejectTheRest)
{
    // The setters take enumerations; a value cast from an out-of-range number is rejected.
    struct Case {
        // Lets one loop probe each setter at the edges of its range.
        std::function<bool(SkinStringFormat&, int)> setter;
        int lowest, highest;
        const char* name;
    };
    // Valid ranges: 0..2 for both alignments and the hotkey prefix, 0..5 for trimming.
    const Case cases[] = {
        {[](SkinStringFormat& f, int v) { return f.setAlignment(StringAlignment(v)); }, 0, 2, "alignment"},
        {[](SkinStringFormat& f, int v) { return f.setLineAlignment(StringAlignment(v)); }, 0, 2, "line alignment"},
        {[](SkinStringFormat& f, int v) { return f.setTrimming(StringTrimming(v)); }, 0, 5, "trimming"},
        {[](SkinStringFormat& f, int v) { return f.setHotkeyPrefix(HotkeyPrefix(v)); }, 0, 2, "hotkey prefix"},
    };
    for (const Case& c : cases) {
        SkinStringFormat format = SkinStringFormat::genericTypographic();
        EXPECT_TRUE(c.setter(format, c.highest)) << c.name;
        const SkinStringFormat before = format;
        // One past either end is refused; before is the format right after the accepted highest
        // value.
        EXPECT_FALSE(c.setter(format, c.highest + 1)) << c.name;
        EXPECT_FALSE(c.setter(format, c.lowest - 1)) << c.name;
        EXPECT_EQ(format, before) << c.name << ": a rejected value changes nothing";
        SkinStringFormat empty;
        EXPECT_FALSE(c.setter(empty, c.lowest)) << c.name << " on an empty format";
    }
    SkinStringFormat format = SkinStringFormat::genericTypographic();
    EXPECT_TRUE(format.setAlignment(StringAlignment::Center));
    EXPECT_EQ(format.alignment(), StringAlignment::Center);
    // 3 is one past the alignment range 0..2; the Center set just before must stay.
    EXPECT_FALSE(format.setAlignment(StringAlignment(3)));
    EXPECT_EQ(format.alignment(), StringAlignment::Center);
    // Flags are taken as a raw number and read back unchanged.
    EXPECT_TRUE(format.setFlags(0x1800));
    EXPECT_EQ(format.flags(), 0x1800u);
}

TEST(SkinStringFormat, ReleaseEmptiesAndIsHarmlessTwice)
{
    SkinStringFormat format;
    // Release on a format never created must leave it empty without failing.
    format.release();
    EXPECT_FALSE(format.isCreated());
    format.create();
    format.setTrimming(StringTrimming::EllipsisCharacter);
    format.release();
    EXPECT_FALSE(format.isCreated());
    // After release the format equals a default-constructed one, so the trimming set before is not
    // kept.
    EXPECT_EQ(format, SkinStringFormat());
}

} // namespace
} // namespace toolkit
