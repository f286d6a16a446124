// The check box on a real skinned window: toggling by the window's click with the bound
// handler seeing the new state, repaints of `checked` and the glyph's place.
#include "toolkit/controls/skin_check_box.h"

#include "tests/toolkit/controls_fixture.h"

using namespace controls_test;

namespace {

class CheckBoxTest : public ControlsTest {
protected:
    // The glyph of the strip that the back buffer shows for a box of the default alignment
    // at `bounds`; nothing when it shows none of them.
    std::optional<CheckGlyph> shownGlyph(const RectF& bounds) const
    {
        const QRect box = SkinCheckBox::glyphBox(bounds, SkinCheckBoxOptions{}.alignment).toTruncatedRect();
        for (CheckGlyph glyph :
             {CheckGlyph::Unchecked, CheckGlyph::UncheckedHot, CheckGlyph::Checked, CheckGlyph::CheckedHot}) {
            QImage expected = skin.skinLayer().copy(box).convertToFormat(skin.backBuffer().format());
            QPainter painter(&expected);
            painter.drawImage(QPoint(0, 0), SkinCheckBox::glyphStrip().image(),
                              QRect(static_cast<int>(glyph), 0, box.width(), box.height()));
            painter.end();
            if (backArea(box) == expected)
                return glyph;
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(CheckBoxTest, TwoClicksReturnToTheFirstStateAndTheHandlerSeesEachNewState)
{
    SkinCheckBox box;
    ASSERT_NE(box.create(window.handle, "Case", RectF{20, 40, 120, 20}), 0);
    std::vector<bool> seen;
    box.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent&) { seen.push_back(box.checked()); });

    click(30, 50);
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(shownGlyph(box.bounds()), CheckGlyph::CheckedHot) << "shown hot after the click";
    click(30, 50);
    EXPECT_FALSE(box.checked());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // The keyboard clicks the focused box as well.
    sendMessage(window.handle, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(shownGlyph(box.bounds()), CheckGlyph::Checked) << "the window repaints it after a key click";
}

TEST_F(CheckBoxTest, CheckedRepaintsOnlyForANewValue)
{
    SkinCheckBox box;
    box.create(window.handle, "Case", RectF{20, 40, 120, 20});
    const QRect area(20, 40, 120, 20);
    mark(area);
    box.checked(false);
    EXPECT_TRUE(isMarked(area));
    box.checked(true);
    EXPECT_FALSE(isMarked(area));
    EXPECT_EQ(shownGlyph(box.bounds()), CheckGlyph::Checked);
}

TEST_F(CheckBoxTest, GlyphSitsAtTheTopOrIsCentredByAlignment)
{
    struct Case {
        int alignment;
        float height;
        float expectedY;
    } cases[] = {
        {4, 20, 41}, // centred: y + (20 - 18) / 2
        {3, 30, 46},
        {0, 30, 42}, // top: y + 2
        {2, 20, 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinCheckBox::glyphBox({20, 40, 120, c.height}, TextAlignment(c.alignment)),
                  (RectF{22, c.expectedY, 17, 17}));

    // Drawn: the back buffer holds the unchecked glyph over the skin at (x + 2, y + 1).
    SkinCheckBox box;
    SkinCheckBoxOptions options;
    options.alignment = TextAlignment::CenterMiddle;
    box.create(window.handle, "", RectF{20, 40, 120, 20}, options);
    const SkinImage& strip = SkinCheckBox::glyphStrip();
    ASSERT_EQ(strip.width(), 68);
    ASSERT_EQ(strip.height(), 17);
    QImage expected = skin.skinLayer().copy(20, 40, 24, 20).convertToFormat(skin.backBuffer().format());
    {
        QPainter painter(&expected);
        painter.drawImage(QPoint(2, 1), strip.image(), QRect(0, 0, 17, 17));
    }
    EXPECT_EQ(backArea(QRect(20, 40, 24, 20)), expected);
}

TEST_F(CheckBoxTest, BackgroundAndBorderCoverTheWholeControl)
{
    SkinCheckBox box;
    SkinCheckBoxOptions options;
    options.background = 0xFF0000FF;
    options.border = 0xFFFF0000;
    box.create(window.handle, "", RectF{20, 40, 120, 20}, options);
    EXPECT_EQ(skin.backBuffer().pixel(80, 40), 0xFFFF0000u) << "outline on the edges";
    EXPECT_EQ(skin.backBuffer().pixel(139, 50), 0xFFFF0000u);
    EXPECT_EQ(skin.backBuffer().pixel(100, 50), 0xFF0000FFu) << "background inside";
}
