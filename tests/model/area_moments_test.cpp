// Area moments summed over triangles: a band far wider than its length keeps
// its area, a shape whose moments a double holds sums to them at any size,
// and the scaling that makes that so leaves a shape of ordinary size alone.

#include <gtest/gtest.h>

#include <cmath>

#include "model/AreaMoments.h"

namespace {

// The rectangle [x0, x0 + w] × [y0, y0 + h] as one quadrilateral, counter-clockwise.
SectionMomentSums Rectangle(double x0, double y0, double w, double h, double scaleTo)
{
    const double p1[2] = {x0, y0}, p2[2] = {x0 + w, y0}, p3[2] = {x0 + w, y0 + h}, p4[2] = {x0, y0 + h};
    SectionMomentSums sums;
    if (scaleTo > 0.0)
        sums.ScaleTo(scaleTo);
    sums.AddQuadrilateral(p1, p2, p3, p4, 1.0);
    return sums;
}

struct RectangleCase {
    const char* name;
    double x0, y0, w, h;
};

// Closed forms about the centroid: A = w h, Ixx = w h³ / 12, Iyy = h w³ / 12.
TEST(AreaMoments, ARectangleOfAnyShapeAndSizeADoubleHoldsSumsToItsClosedForms)
{
    const RectangleCase cases[] = {
        {"ordinary", 3.0, -7.0, 100.0, 50.0},
        // Each triangle of a band 10 long is a needle: its sides differ by
        // less than the rounding of their lengths.
        {"band 1e6 wide", 0.0, -5e5, 10.0, 1e6},
        {"band 1e100 wide", 0.0, -5e99, 10.0, 1e100},
        // A side of 1e77: Ixx = 8.3e306, while ∫ y² dA about a corner passes 1.8e308.
        {"square 1e77", 0.0, 0.0, 1e77, 1e77},
        {"square 1e-80", 0.0, 0.0, 1e-80, 1e-80},
    };
    for (const RectangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SectionMomentSums sums = Rectangle(c.x0, c.y0, c.w, c.h, std::fmax(c.w, c.h));
        ASSERT_TRUE(sums.HasCentroid());
        double centroid[2];
        sums.MoveToCentroid(centroid);
        constexpr double kRounding = 1e-13;
        EXPECT_NEAR(sums.area / (c.w * c.h), 1.0, kRounding);
        EXPECT_NEAR(sums.ixx / (c.w * c.h * c.h * c.h / 12.0), 1.0, kRounding);
        EXPECT_NEAR(sums.iyy / (c.h * c.w * c.w * c.w / 12.0), 1.0, kRounding);
        EXPECT_NEAR(centroid[0] / (c.x0 + c.w / 2.0), 1.0, kRounding);
    }
}

// A side of 1e78 has an area of 1e156, but its Ixx of 8.3e310 is no double:
// it comes out infinite for the caller to refuse, never as a wrong number.
TEST(AreaMoments, AMomentADoubleCannotHoldComesOutInfinite)
{
    const double a = 1e78;
    SectionMomentSums sums = Rectangle(0.0, 0.0, a, a, a);
    ASSERT_TRUE(sums.HasCentroid());
    double centroid[2];
    sums.MoveToCentroid(centroid);
    EXPECT_NEAR(sums.area / (a * a), 1.0, 1e-13);
    EXPECT_NEAR(centroid[1] / (a / 2.0), 1.0, 1e-13);
    EXPECT_TRUE(std::isinf(sums.ixx));
    EXPECT_TRUE(std::isinf(sums.iyy));
}

// The sums are taken in coordinates divided by a power of two: every digit
// of an ordinary shape's values stays as it was without the scaling.
TEST(AreaMoments, ScalingToTheExtentChangesNoDigit)
{
    const double pentagon[5][2] = {{1.25, -3.5}, {97.0, 0.3}, {120.5, 44.0}, {33.3, 71.9}, {-8.0, 20.0}};
    SectionMomentSums plain, scaled;
    scaled.ScaleTo(128.5);
    for (int i = 0; i < 5; ++i) {
        plain.AddEdge(pentagon[i], pentagon[(i + 1) % 5], 1.0);
        scaled.AddEdge(pentagon[i], pentagon[(i + 1) % 5], 1.0);
    }
    plain.AddTriangle(pentagon[0], pentagon[2], pentagon[3], 0.5);
    scaled.AddTriangle(pentagon[0], pentagon[2], pentagon[3], 0.5);
    double plainCentroid[2], scaledCentroid[2];
    plain.MoveToCentroid(plainCentroid);
    scaled.MoveToCentroid(scaledCentroid);
    EXPECT_EQ(scaled.area, plain.area);
    EXPECT_EQ(scaled.ixx, plain.ixx);
    EXPECT_EQ(scaled.iyy, plain.iyy);
    EXPECT_EQ(scaled.ixy, plain.ixy);
    EXPECT_EQ(scaledCentroid[0], plainCentroid[0]);
    EXPECT_EQ(scaledCentroid[1], plainCentroid[1]);
}

}  // namespace
