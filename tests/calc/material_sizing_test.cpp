// The mesh follows the material, not the drawing: a fork costs about the
// same whatever the empty gap between its teeth, and fillets drawn finely
// are sized as the same fillets drawn coarsely, level by level.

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
// fillets: the mesh's edges along them can each span two facets at most, as
// its split into quadrilaterals puts back only one point an edge, and each
// edge brings its triangles. Two facets an edge and their share of the arc's
// divisions keep the 64-segment drawing within these multiples of the
// 4-segment one's elements, level by level; at level 1 the 4-segment
// drawing's 16 edges become 128, beyond twice its few hundred elements.
struct FilletCostRow {
    int level;
    double bound;
};
constexpr FilletCostRow kFineFilletCostBounds[] = {{1, 4.5}, {3, 3.0}, {5, 2.0}};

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

}  // namespace
