// The shape on a real skinned window: lines ignore the fill, setShape keeps what it is not
// given, an unfilled rounded rectangle lets the skin show through.
#include "toolkit/controls/skin_shape.h"

#include "tests/toolkit/controls_fixture.h"

using namespace controls_test;

namespace {

class ShapeTest : public ControlsTest { };

} // namespace

TEST_F(ShapeTest, LinesIgnoreTheFill)
{
    // Both kinds get bounds 20,40,100,30; a horizontal line is expected along the top row of the
    // bounds and a vertical one down its left column.
    struct Case {
        ShapeKind shape;
        QRect line;
    } cases[] = {
        {ShapeKind::HorizontalLine, QRect(20, 40, 100, 1)},
        {ShapeKind::VerticalLine, QRect(20, 40, 1, 30)},
    };
    for (const Case& c : cases) {
        SkinShape shape;
        SkinShapeOptions options;
        options.fill = 0xFFFF0000;
        options.lineColor = 0xFF0000FF;
        shape.create(window.handle, RectF{20, 40, 100, 30}, c.shape, options);
        // Checked over a 10-pixel margin around the bounds, 10..140 by 30..90; the changed area
        // must be exactly the one-pixel line, so the red fill is never drawn.
        EXPECT_EQ(changedArea(QRect(10, 30, 130, 60)), c.line);
        // QRect::center of (20,40,100,1) is (69,40) and of (20,40,1,30) is (20,54), both on the
        // line.
        EXPECT_EQ(skin.backBuffer().pixel(c.line.center()), 0xFF0000FFu);
        // Destroyed before the next case, which expects only its own line in the changed area.
        shape.destroy();
    }
}

TEST_F(ShapeTest, SetShapeWithOnlyAFillKeepsTheRestAndRepaints)
{
    SkinShape shape;
    SkinShapeOptions options;
    options.lineColor = 0xFF00FF00;
    options.lineWidth = 1;
    shape.create(window.handle, RectF{20, 40, 100, 30}, ShapeKind::Rectangle, options);
    // (60, 55) lies inside the rectangle, away from its outline.
    EXPECT_EQ(skin.backBuffer().pixel(60, 55), skin.skinLayer().pixel(60, 55)) << "no fill yet";

    // Only the fill is given; shape, line colour and width keep their values, and without the
    // second argument the call repaints.
    shape.setShape(ShapeChange{.fill = 0xFFFF0000});
    EXPECT_EQ(shape.shape(), ShapeKind::Rectangle);
    EXPECT_EQ(shape.lineColor(), 0xFF00FF00u);
    EXPECT_EQ(shape.lineWidth(), 1);
    EXPECT_EQ(skin.backBuffer().pixel(60, 55), 0xFFFF0000u);
    // (20, 55) is on the rectangle's left edge, x = 20.
    EXPECT_EQ(skin.backBuffer().pixel(20, 55), 0xFF00FF00u) << "the outline drawn over the fill";

    // Without repaint only the values change.
    shape.setShape(ShapeChange{.fill = 0xFF0000FF}, false);
    EXPECT_EQ(skin.backBuffer().pixel(60, 55), 0xFFFF0000u);
}

TEST_F(ShapeTest, RoundedRectangleWithoutFillDrawsOnlyItsOutline)
{
    SkinShape shape;
    SkinShapeOptions options;
    options.lineColor = 0xFF0000FF;
    shape.create(window.handle, RectF{20, 40, 100, 60}, ShapeKind::RoundedRectangle, options);
    // The bounds shrunk by 4 pixels on every side.
    EXPECT_TRUE(changedArea(QRect(24, 44, 92, 52)).isEmpty()) << "the skin shows through inside";
    EXPECT_FALSE(changedArea(QRect(20, 40, 100, 60)).isEmpty());
    // The column x = 20 from y 50 to 89, clear of the top and bottom corners.
    EXPECT_FALSE(changedArea(QRect(20, 50, 1, 40)).isEmpty()) << "the left side of the outline";

    shape.setShape(ShapeChange{.fill = 0xFEFFFFFF});
    EXPECT_FALSE(changedArea(QRect(24, 44, 92, 52)).isEmpty());
    // An unknown shape draws nothing.
    shape.setShape(ShapeChange{.shape = ShapeKind(9)});
    // The fill set just before is still in place, yet no pixel of the bounds counts as changed.
    EXPECT_TRUE(changedArea(QRect(20, 40, 100, 60)).isEmpty());
}
