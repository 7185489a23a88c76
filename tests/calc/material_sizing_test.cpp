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

SweepResult Calculated(const Shape& shape, int level, double angleStep = 10.0)
{
    const SweepResult result = CalculateDrawing(shape, Way::Lines, level, angleStep);
    EXPECT_EQ(result.outcome, SweepResult::Calculated) << result.why;
    const double area = DrawnArea(shape, angleStep);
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
// fillets; but its facets take their share of the arc's divisions, not each
// a side's: the 64-segment drawing costs under eight times the 4-segment
// one, where a division count per facet gave it tens of times more.
constexpr int kFineFilletCostBound = 8;

TEST(MaterialSizing, FilletsDrawnFinelyAreSizedAsTheCoarseDrawing)
{
    // A rectangle's J less the four corners' share: the fillets take 3.4 of
    // its 6,000 of area, far less than the gate.
    const double torsion = props_shapes::RectangleTorsion(100, 60);
    for (const int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SweepResult coarse = Calculated(FilletedRectangleShape(), level, 90.0 / 4);
        for (const int segments : {16, 64}) {
            SCOPED_TRACE(std::to_string(segments) + " segments a fillet");
            const SweepResult fine = Calculated(FilletedRectangleShape(), level, 90.0 / segments);
            EXPECT_LE(fine.elements, kFineFilletCostBound * coarse.elements);
            EXPECT_NEAR(fine.torsion / torsion, 1.0, TorsionBound(level));
        }
        EXPECT_NEAR(coarse.torsion / torsion, 1.0, TorsionBound(level));
    }
}

// A plate of twenty round holes drawn as 12-gons: each hole costs about a
// hundred elements at the coarse level (its twelve drawn points stay
// nodes, and the quadrilateral split doubles them), where the hole
// domains' outlines, counted as the plate's own, sized the whole plate by
// their facets and gave it near a thousand a hole. Its J and shear areas
// are checked against the same 12-gon plate meshed at given sizes of 0.15
// and 0.1 (103,000 and 231,000 elements), whose values are carried on to
// no size at all as the inverse of their element counts (from 0.2, 88,600
// elements, instead of 0.15, J comes within 1 of this).
constexpr int kPlateElementsPerHoleCoarse = 150;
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

}  // namespace
