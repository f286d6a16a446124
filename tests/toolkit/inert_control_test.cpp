// An inert control of every kind that fades: a button shows a look of its own,
// and the mouse neither reaches its handler, changes its state nor repaints it; a click delivered
// straight to it changes nothing either.
#include "toolkit/controls/skin_button.h"
#include "toolkit/controls/skin_check_box.h"
#include "toolkit/controls/skin_text_button.h"

#include "tests/toolkit/controls_fixture.h"

using namespace controls_test;

namespace {

const RectF kBounds{20, 40, 120, 24};
const QRect kArea(20, 40, 120, 24);

// How each kind is made, whether its idle look leaves the skin as it is, whether being
// inert changes its look (a check box keeps its glyph), and what state a click would change.
template <class Control>
struct InertCase;

template <>
struct InertCase<SkinButton> {
    static constexpr bool idleIsTransparent = true; // a flat button draws only its caption
    static constexpr bool inertLooksOwn = true;
    static void create(SkinButton& control, WindowHandle window) { control.create(window, "", kBounds); }
    static bool state(SkinButton&) { return false; }
};

template <>
struct InertCase<SkinTextButton> {
    static constexpr bool idleIsTransparent = false;
    static constexpr bool inertLooksOwn = true;
    static void create(SkinTextButton& control, WindowHandle window) { control.create(window, "OK", kBounds); }
    static bool state(SkinTextButton&) { return false; }
};

template <>
struct InertCase<SkinCheckBox> {
    static constexpr bool idleIsTransparent = false;
    static constexpr bool inertLooksOwn = false;
    static void create(SkinCheckBox& control, WindowHandle window)
    {
        control.create(window, "Case", kBounds, {.checked = true});
    }
    static bool state(SkinCheckBox& control) { return control.checked(); }
};

template <class Control>
class InertControlTest : public ControlsTest { };

using FadingControls = ::testing::Types<SkinButton, SkinTextButton, SkinCheckBox>;
TYPED_TEST_SUITE(InertControlTest, FadingControls);

TYPED_TEST(InertControlTest, ShowsItsOwnLookAndIgnoresTheMouse)
{
    using Case = InertCase<TypeParam>;
    TypeParam control;
    Case::create(control, this->window.handle);
    const QImage idle = this->backArea(kArea);
    if constexpr (Case::idleIsTransparent) {
        EXPECT_TRUE(this->changedArea(kArea).isEmpty());
    }
    control.inert(true);
    const QImage inert = this->backArea(kArea);
    if constexpr (Case::inertLooksOwn) {
        EXPECT_NE(inert, idle) << "the inert look is its own";
    }

    int handled = 0;
    control.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent&) { ++handled; });
    const bool before = Case::state(control);

    this->mark(kArea);
    this->click(50, 50);
    EXPECT_TRUE(this->isMarked(kArea)) << "hover and press repaint nothing";
    EXPECT_EQ(handled, 0) << "the click reaches no handler";
    EXPECT_EQ(Case::state(control), before);

    const int index = WindowTable::instance().controlIndexOf(this->skin.slot(), control.id());
    SkinControl::deliver(this->skin.slot(), index, TOOLKIT_CLICK, 0, 0, PaintRequest::Direct, Reach::ShownAndEnabled);
    EXPECT_EQ(Case::state(control), before) << "nor does a click delivered straight to it";

    control.redraw();
    EXPECT_EQ(this->backArea(kArea), inert);
}

} // namespace
