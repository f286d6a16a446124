// RectF: truncating getters and the helpers that make and move rectangles.
#include "toolkit/rect_f.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(RectF, IntegerGettersTruncateTowardZero)
{
    const RectF rect = makeRectF(-1.7f, 2.9f, 10.99f, -0.5f);
    EXPECT_EQ(rect.intX(), -1);
    EXPECT_EQ(rect.intY(), 2);
    EXPECT_EQ(rect.intWidth(), 10);
    EXPECT_EQ(rect.intHeight(), 0);
    EXPECT_EQ(rect.toTruncatedRect(), QRect(-1, 2, 10, 0));
    EXPECT_TRUE(rect.isEmpty());
}

TEST(RectF, OffsetRectAddsAllFourValues)
{
    RectF rect = makeRectF(5, 6, 40, 30);
    offsetRect(-1, 2, 3.5f, -4, rect);
    EXPECT_EQ(rect, makeRectF(4, 8, 43.5f, 26));
}

TEST(RectF, PixelsCoveredFollowTheCentreRule)
{
    // Pixel i is covered when x <= i < x + width.
    EXPECT_EQ(pixelsCovered(makeRectF(2, 3, 4, 5)), QRect(2, 3, 4, 5));
    EXPECT_EQ(pixelsCovered(makeRectF(1.5f, 0.2f, 2, 1)), QRect(2, 1, 2, 1));
    EXPECT_EQ(pixelsCovered(makeRectF(0, 0, 0.3f, -2)).isEmpty(), true);
}

} // namespace
} // namespace toolkit
