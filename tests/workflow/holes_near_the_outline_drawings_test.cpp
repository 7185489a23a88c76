// Two holes three tolerances from a block's outline, drawn a line a side,
// each loop as one curve, split, and read from a DXF file: each gets one
// verdict however drawn. The slot whose side runs along the outline leaves
// a wall too thin to solve, and is refused so; the 48-gon whose lowest
// corner comes near the bottom side is calculated, alike every way.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "calc/DrawingWays.h"

namespace {

using namespace drawing_ways;

constexpr double kTolerance = 0.001;
constexpr double kGap = 3.0 * kTolerance;
constexpr Way kWays[] = {Way::Lines, Way::Merged, Way::SplitMerged, Way::Dxf};

// A block 100 x 60 with a hole whose top side runs kGap below the top.
Shape SlotUnderTheTop()
{
    return {"slot under the top",
            {RectangleLoop(0, 0, 100, 60), PolygonLoop({{20, 60 - kGap}, {20, 20}, {80, 20}, {80, 60 - kGap}})},
            kTolerance};
}

// A block 100 x 60 with a 48-gon hole of radius 10 whose lowest corner
// lies kGap above the middle of the bottom side.
Shape PolygonOverTheBottom()
{
    std::vector<Point> corners;
    for (int k = 0; k < 48; ++k) {
        const double angle = -std::numbers::pi / 2.0 - 2.0 * std::numbers::pi * k / 48.0;
        corners.push_back({50.0 + 10.0 * std::cos(angle), 10.0 + kGap + 10.0 * std::sin(angle)});
    }
    return {"48-gon over the bottom", {RectangleLoop(0, 0, 100, 60), PolygonLoop(corners)}, kTolerance};
}

TEST(HolesNearTheOutlineDrawings, ASlotAlongTheOutlineIsRefusedAsAThinWallEveryWay)
{
    for (const Way way : kWays) {
        SCOPED_TRACE(NameOf(way));
        const outline_sweep::SweepResult result = CalculateDrawing(SlotUnderTheTop(), way, 1);
        EXPECT_EQ(result.outcome, outline_sweep::SweepResult::Refused) << result.why;
        EXPECT_NE(result.why.find("has a wall 0.003 thick, too thin beside its extent"), std::string::npos)
            << result.why;
    }
}

TEST(HolesNearTheOutlineDrawings, APolygonNearTheOutlineIsCalculatedAlikeEveryWay)
{
    const Shape shape = PolygonOverTheBottom();
    const outline_sweep::SweepResult lines = CalculateDrawing(shape, Way::Lines, 1);
    ASSERT_EQ(lines.outcome, outline_sweep::SweepResult::Calculated) << lines.why;
    const double area = DrawnArea(shape, 10.0);
    EXPECT_NEAR(lines.area, area, 1e-9 * area);
    for (const Way way : kWays) {
        SCOPED_TRACE(NameOf(way));
        const outline_sweep::SweepResult result = CalculateDrawing(shape, way, 1);
        ASSERT_EQ(result.outcome, outline_sweep::SweepResult::Calculated) << result.why;
        EXPECT_NEAR(result.area, area, 1e-9 * area);
        EXPECT_NEAR(result.torsion, lines.torsion, outline_sweep::TorsionBound(1) * lines.torsion);
    }
}

} // namespace
