// The mesh follows the material, not the drawing: a fork costs about the
// same whatever the empty gap between its teeth, fillets drawn finely
// are sized as the same fillets drawn coarsely, level by level, and a
// plate's small holes drawn in a few lines each do not make it fine all
// through.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DrawingWays.h"

namespace {

using namespace drawing_ways;
using outline_sweep::SweepResult;
using outline_sweep::TorsionBound;

// Arcs drawn as many short lines take this many to each step of the angle.
constexpr double kShortLinesToAStep = 8.0;

SweepResult Calculated(const Shape& shape, int level, double angleStep = 10.0, Way way = Way::Lines)
{
    const SweepResult result = CalculateDrawing(shape, way, level, angleStep);
    EXPECT_EQ(result.outcome, SweepResult::Calculated) << result.why;
    const double area = DrawnArea(shape, way == Way::ManyShortLines ? angleStep / kShortLinesToAStep : angleStep);
    EXPECT_NEAR(result.area, area, 1e-9 * area);
    return result;
}

TEST(MaterialSizing, AForkCostsAboutTheSameWhateverTheGapBetweenItsTeeth)
{
    for (const int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        int fewest = 0, most = 0;
        for (const double gap : {0.05, 0.5, 5.0}) {
            SCOPED_TRACE("gap " + std::to_string(gap));
            const int elements = Calculated(ForkShape(gap), level).elements;
            fewest = fewest == 0 ? elements : std::min(fewest, elements);
            most = std::max(most, elements);
        }
        EXPECT_LE(most, 2 * fewest);
    }
}

// Every drawn facet stays a node, so a fine drawing costs more beside its
// fillets: the mesh's edges along them can each span two facets at most, as
// its split into quadrilaterals puts back only one point an edge, and each
// edge brings its triangles; the mesh grows away from them within a row or
// two. The 64-segment drawing stays within twice the 4-segment one's
// elements at level 5, and at level 3 within 2.05 times (1,349 against 672:
// every facet of the coarse drawing lets the mesh grow away from it there).
// At level 1 the 4-segment drawing's 16 edges become 128, whose first row of
// triangles alone, three quadrilaterals each, is about the coarse drawing's
// whole count; it is held to three times.
struct CostBound {
    int level;
    double multiple;
};
constexpr CostBound kFineFilletCostBounds[] = {{1, 3.0}, {3, 2.05}, {5, 2.0}};

TEST(MaterialSizing, FilletsDrawnFinelyAreSizedAsTheCoarseDrawing)
{
    // A rectangle's J less the four corners' share: the fillets take 3.4 of
    // its 6,000 of area, far less than the gate.
    const double torsion = props_shapes::RectangleTorsion(100, 60);
    for (const auto& [level, bound] : kFineFilletCostBounds) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SweepResult coarse = Calculated(FilletedRectangleShape(), level, 90.0 / 4);
        for (const int segments : {16, 64}) {
            SCOPED_TRACE(std::to_string(segments) + " segments a fillet");
            const SweepResult fine = Calculated(FilletedRectangleShape(), level, 90.0 / segments);
            EXPECT_LE(fine.elements, bound * coarse.elements);
            EXPECT_NEAR(fine.torsion / torsion, 1.0, TorsionBound(level));
        }
        EXPECT_NEAR(coarse.torsion / torsion, 1.0, TorsionBound(level));
    }
}

// A plate of twenty round holes drawn as 12-gons: each hole costs a few
// dozen elements at the coarse level (its twelve drawn points stay nodes,
// the quadrilateral split doubles them, and the mesh grows to the level's
// size within a row or two), where the hole domains' outlines, counted as
// the plate's own, sized the whole plate by their facets and gave it near a
// thousand a hole, and five rows growing away from each hole a hundred. Its
// J and shear areas are checked against the same 12-gon plate meshed at
// given sizes of 0.15 and 0.1 (103,000 and 231,000 elements), whose values
// are carried on to no size at all as the inverse of their element counts
// (from 0.2, 88,600 elements, instead of 0.15, J comes within 1 of this).
constexpr int kPlateElementsPerHoleCoarse = 75;
constexpr double kTwentyHolePlateTorsion = 91'357.0;
constexpr double kTwentyHolePlateShearAreaX = 744.67;
constexpr double kTwentyHolePlateShearAreaY = 735.86;

TEST(MaterialSizing, APlateOfSmallTwelveGonHolesIsMeshedForItsMaterial)
{
    const Shape plate = PlateOfHolesShape(10, 2);
    const int holes = static_cast<int>(plate.loops.size()) - 1;
    int before = 0;
    for (const int level : {1, 3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SweepResult result = Calculated(plate, level, kTwelveGonStep);
        if (level == 1) {
            EXPECT_LE(result.elements, kPlateElementsPerHoleCoarse * holes);
        }
        EXPECT_GE(result.elements, before);
        before = result.elements;
        EXPECT_NEAR(result.torsion / kTwentyHolePlateTorsion, 1.0, TorsionBound(level));
        if (level == 5) {
            EXPECT_NEAR(result.shearAreaX / kTwentyHolePlateShearAreaX, 1.0, 0.01);
            EXPECT_NEAR(result.shearAreaY / kTwentyHolePlateShearAreaY, 1.0, 0.01);
        }
    }
}

// A plate's round holes drawn as many short lines keep every drawn point a
// node, two facets to an edge of the mesh; the holes' curves, which the
// holes' own domains share, pair alike on both sides. They cost within these
// multiples of the same holes drawn as arcs; a facet an edge gave 5.2 and
// 2.6 times.
constexpr CostBound kShortLinesCostBounds[] = {{1, 4.0}, {3, 2.0}};

TEST(MaterialSizing, RoundHolesDrawnAsManyShortLinesAreSizedAsTheArcs)
{
    const Shape plate = PlateWithHolesShape(200, 80, 3, 15);
    for (const auto& [level, bound] : kShortLinesCostBounds) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SweepResult arcs = Calculated(plate, level, 10.0, Way::Arcs);
        const SweepResult shortLines = Calculated(plate, level, 10.0, Way::ManyShortLines);
        EXPECT_LE(shortLines.elements, bound * arcs.elements);
        EXPECT_NEAR(shortLines.torsion / arcs.torsion, 1.0, TorsionBound(level));
    }
}

}  // namespace
