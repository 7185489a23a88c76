/*
 * Checks the grid's drawing plan. GridThinningStep picks how many grid spacings lie between drawn
 * nodes, and PlanGridNodes emits one point command with the nodes inside the shown area. A
 * parameterised test rebuilds the expected nodes by brute force over every grid index and compares
 * them in drawn order. The other tests cover a spacing or pixel size that cannot be measured, and
 * the largest grid fitted by a GlCamera.
 */
#include "view/GlCamera.h"
#include "view/GridPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

// Runs PlanGridNodes on a fresh plan and returns its vertices. It expects exactly one Points
// command even when no node is planned.
std::vector<PlanVertex> PlannedNodes(int countHorizontal, int countVertical, double size, const ShownDrawingArea& shown)
{
    DrawPlan plan;
    PlanGridNodes(plan, countHorizontal, countVertical, size, shown);
    EXPECT_EQ(plan.Commands().size(), 1u);
    EXPECT_EQ(plan.Commands().back().primitive, PrimitiveKind::Points);
    return plan.Commands().back().vertices;
}

TEST(GridPlan, ThinningStepIsTheLeastOfOneTwoFiveThatSpacesNodesFourPixels)
{
    const struct {
        double size;
        double unitsPerPixel;
        long long largestUseful;
        long long step;
    } cases[] = {
        {100.0, 1.0, 1000, 1},  // 100 pixels apart
        {4.0, 1.0, 1000, 1},  // exactly four
        {3.0, 1.0, 1000, 2},  // 3 -> 6 pixels
        {1.0, 0.5, 1000, 2},  // 2 -> 4
        {1.0, 1.0, 1000, 5},  // 1 -> 5
        {1.0, 1.1, 1000, 5},  // 0.91 -> 4.5
        {1.0, 2.0, 1000, 10},  // 0.5 -> 5
        {1.0, 30.0, 1000, 200},  // 1/30 -> 6.7
        {-1.0, 30.0, 1000, 200},  // a negative spacing spaces alike
        {1.0, 1e9, 20, 50},  // no step up to 20 will do: the first past it
    };
    for (const auto& c : cases) {
        // Labels a failure with the case's spacing and pixel size.
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.unitsPerPixel);
        EXPECT_EQ(GridThinningStep(c.size, c.unitsPerPixel, c.largestUseful), c.step);
    }
}

struct PlanCase {
    const char* name;
    int countHorizontal;
    int countVertical;
    double size;
    ShownDrawingArea shown;
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class GridPlanAgainstAllNodes : public testing::TestWithParam<PlanCase> {};

// The plan holds, in the drawn order, those of all the grid's nodes that lie
// in the shown area and whose indices are multiples of the thinning step.
TEST_P(GridPlanAgainstAllNodes, HoldsTheShownNodesOfTheThinnedGrid)
{
    const PlanCase& c = GetParam();
    const long long step = GridThinningStep(c.size, c.shown.unitsPerPixel,
                                            2LL * std::max(c.countHorizontal, c.countVertical));
    std::vector<PlanVertex> expected;
    // The loops follow the plan's drawn order: the outer index i over plus or minus countVertical
    // gives x = i*size, and the inner j gives y. A negative count makes its loop run zero times.
    for (int i = -c.countVertical; i <= c.countVertical; ++i) {
        for (int j = -c.countHorizontal; j <= c.countHorizontal; ++j) {
            const double x = i * c.size;
            const double y = j * c.size;
            // The % test keeps negative multiples of the step too, since the remainder is 0 for
            // them. The bounds are inclusive, so nodes on the area's edges count.
            if (i % step == 0 && j % step == 0 && x >= c.shown.low[0] && x <= c.shown.high[0] && y >= c.shown.low[1]
                && y <= c.shown.high[1])
                expected.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
    }
    const std::vector<PlanVertex> planned = PlannedNodes(c.countHorizontal, c.countVertical, c.size, c.shown);
    // ASSERT stops at the first mismatch rather than listing every later one.
    ASSERT_EQ(planned.size(), expected.size());
    for (std::size_t n = 0; n < planned.size(); ++n) {
        ASSERT_EQ(planned[n].x, expected[n].x) << n;
        ASSERT_EQ(planned[n].y, expected[n].y) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GridPlanAgainstAllNodes,
    testing::Values(PlanCase{"WholeGridFarApart", 4, 2, 50.0, {{{-1000.0, -1000.0}, {1000.0, 1000.0}}, 1.0}},
                    PlanCase{"WindowInsideTheGrid", 30, 20, 10.0, {{{-55.0, 12.0}, {83.0, 140.0}}, 0.5}},
                    PlanCase{"WindowEdgesOnNodes", 10, 10, 10.0, {{{-30.0, -20.0}, {40.0, 50.0}}, 1.0}},
                    PlanCase{"WindowAcrossOneCorner", 10, 6, 5.0, {{{20.0, -100.0}, {300.0, -10.0}}, 0.25}},
                    PlanCase{"WindowBesideTheGrid", 10, 10, 10.0, {{{101.0, -50.0}, {500.0, 50.0}}, 1.0}},
                    PlanCase{"ThinnedByTwo", 30, 30, 3.0, {{{-100.0, -100.0}, {100.0, 100.0}}, 1.0}},
                    PlanCase{"ThinnedByFifty", 300, 200, 1.0, {{{-700.0, -450.0}, {700.0, 450.0}}, 10.0}},
                    PlanCase{"ThinnedPastTheGridLeavesTheOrigin", 5, 5, 1.0, {{{-50.0, -50.0}, {50.0, 50.0}}, 100.0}},
                    PlanCase{"NegativeSpacing", 4, 3, -10.0, {{{-25.0, -100.0}, {100.0, 25.0}}, 1.0}},
                    PlanCase{"NoGridCounts", 0, 0, 10.0, {{{-5.0, -5.0}, {5.0, 5.0}}, 1.0}},
                    PlanCase{"NegativeCountsNoNodes", -2, 4, 10.0, {{{-50.0, -50.0}, {50.0, 50.0}}, 1.0}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(GridPlan, NothingIsPlannedWithoutAMeasurableSpacingOrPixel)
{
    const ShownDrawingArea shown{{{-10.0, -10.0}, {10.0, 10.0}}, 1.0};
    // A zero, NaN or infinite spacing, zero units per pixel, or NaN in the shown area each give an
    // empty plan.
    EXPECT_TRUE(PlannedNodes(5, 5, 0.0, shown).empty());
    EXPECT_TRUE(PlannedNodes(5, 5, std::nan(""), shown).empty());
    EXPECT_TRUE(PlannedNodes(5, 5, INFINITY, shown).empty());
    EXPECT_TRUE(PlannedNodes(5, 5, 1.0, {{{-10.0, -10.0}, {10.0, 10.0}}, 0.0}).empty());
    EXPECT_TRUE(PlannedNodes(5, 5, 1.0, {{{std::nan(""), -10.0}, {10.0, 10.0}}, 1.0}).empty());
}

// The largest grid, whole in a window of 1280 x 1024 pixels: the plan holds
// no more nodes than fit the window four pixels apart, and they stand that
// far apart.
TEST(GridPlan, TheLargestGridPlansNoMoreNodesThanTheWindowHolds)
{
    constexpr int count = 10000;
    GlCamera camera;
    camera.SetWindowSize(1280, 1024);
    camera.FitToWindow(BoundingBox{{-count * 100.0, -count * 100.0}, {count * 100.0, count * 100.0}});
    const std::vector<PlanVertex> planned = PlannedNodes(count, count, 100.0, AreaShownBy(camera));
    ASSERT_GT(planned.size(), 1u);
    // 321 x 257 nodes is what a 1280 x 1024 window holds four pixels apart, counting both edges.
    EXPECT_LE(planned.size(), static_cast<std::size_t>((1280 / 4 + 1) * (1024 / 4 + 1)));
    // The first two vertices share x and step once in y, so their gap measures the thinned spacing
    // in pixels.
    const double gapPixels = (planned[1].y - planned[0].y) / camera.UnitsPerPixel();
    EXPECT_GE(gapPixels, kLeastGridNodeGapPixels);
}

}  // namespace
