// The box round points: empty until it takes in a point, deaf to a
// coordinate that is not a number, holding the points on its edge, and
// meeting a box it touches.

#include "model/BoundingBox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A single point gives a box of no size. The second point widens each coordinate on its own, so
// the low corner takes -2 from the first point and -1 from the second. Side(0) is 4 - (-2) = 6,
// LargerSide picks 6 over the height of 4, and Middle(1) is (-1 + 3) / 2 = 1.
TEST(BoundingBoxTest, IsEmptyUntilItTakesInAPointAndThenSpansThePoints)
{
    BoundingBox box;
    EXPECT_TRUE(box.Empty());
    const double first[2] = {-2.0, 3.0};
    box.Add(first);
    EXPECT_FALSE(box.Empty());
    EXPECT_EQ(box, (BoundingBox{{-2.0, 3.0}, {-2.0, 3.0}}));
    const double second[2] = {4.0, -1.0};
    box.Add(second);
    EXPECT_EQ(box, (BoundingBox{{-2.0, -1.0}, {4.0, 3.0}}));
    EXPECT_EQ(box.Side(0), 6.0);
    EXPECT_EQ(box.LargerSide(), 6.0);
    EXPECT_EQ(box.Middle(1), 1.0);
}

// A NaN point is expected to leave an empty box empty and a filled box exactly as it was, so no
// NaN ever reaches the bounds.
TEST(BoundingBoxTest, ACoordinateThatIsNotANumberLeavesTheBoxAsItWas)
{
    BoundingBox box;
    const double notANumber[2] = {NAN, NAN};
    box.Add(notANumber);
    EXPECT_TRUE(box.Empty());
    const double point[2] = {1.0, 2.0};
    box.Add(point);
    box.Add(notANumber);
    EXPECT_EQ(box, (BoundingBox{{1.0, 2.0}, {1.0, 2.0}}));
}

TEST(BoundingBoxTest, APointOnTheEdgeLiesInside)
{
    const BoundingBox box{{0.0, 0.0}, {10.0, 5.0}};
    const double cases[][2] = {{0.0, 0.0}, {10.0, 5.0}, {10.0, 2.0}, {5.0, 0.0}};
    for (const auto& inside : cases)
        EXPECT_FALSE(box.Outside(inside)) << inside[0] << ", " << inside[1];
    const double outside[][2] = {{-1e-12, 0.0}, {10.0, 5.0 + 1e-12}, {11.0, 2.0}};
    for (const auto& point : outside)
        EXPECT_TRUE(box.Outside(point)) << point[0] << ", " << point[1];
    // An empty box counts every point as outside, even the origin, which lies on the edge of the
    // filled box.
    EXPECT_TRUE(BoundingBox().Outside(cases[0]));
}

TEST(BoundingBoxTest, BoxesThatTouchOverlapAndAnEmptyBoxMeetsNone)
{
    const BoundingBox box{{0.0, 0.0}, {10.0, 5.0}};
    const struct {
        BoundingBox other;
        bool overlaps;
    } cases[] = {
        {{{2.0, 1.0}, {3.0, 2.0}}, true},      // inside
        {{{10.0, 5.0}, {12.0, 6.0}}, true},    // corner to corner
        {{{-3.0, 2.0}, {0.0, 3.0}}, true},     // side to side
        {{{10.5, 0.0}, {12.0, 5.0}}, false},   // beside
        {{{0.0, 5.5}, {10.0, 6.0}}, false},    // above
        {BoundingBox(), false},
    };
    // Each pair is checked both ways round, so Overlaps is expected to be symmetric. Touching at a
    // corner or along a side counts as overlapping, and a gap of 0.5 does not.
    for (const auto& c : cases) {
        EXPECT_EQ(box.Overlaps(c.other), c.overlaps) << c.other.low[0] << ", " << c.other.low[1];
        EXPECT_EQ(c.other.Overlaps(box), c.overlaps) << c.other.low[0] << ", " << c.other.low[1];
    }
    BoundingBox widened = box;
    // Widening by 0.5 moves every edge out by 0.5. That closes the 0.5 gap to the box beside it,
    // so the two boxes then touch, and touching counts.
    widened.Widen(0.5);
    EXPECT_EQ(widened, (BoundingBox{{-0.5, -0.5}, {10.5, 5.5}}));
    EXPECT_TRUE(widened.Overlaps(cases[3].other));
}

}  // namespace
