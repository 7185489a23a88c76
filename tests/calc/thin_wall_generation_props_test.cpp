// Thin boxes and tubes, and a hole touching the outline at a corner, as
// drawn, scaled and moved far out: calculated at level 1, their area and
// second moments are the drawn polygons' own.

#include <gtest/gtest.h>

#include <algorithm>

#include "calc/CalculationDriver.h"
#include "calc/PropsTestSupport.h"
#include "sections/DrawnRegions.h"

namespace {

using namespace drawn_regions;

// The regions the mesher calculates at level 1 in a few seconds under the
// sanitizers: every placement of the thicker walls and the corner, the thin
// box and tube as drawn. A hole meeting the outline at a point of its own
// loop, or in a notch, is not meshed yet; their generation is checked with
// the sections.
std::vector<PlacedRegion> AllCases()
{
    const std::vector<std::string> everyPlacement = {"BoxWithHoleInset100Hundredths", "Tube36GonWall1",
                                                     "HoleTouchingAtACorner"};
    const std::vector<std::string> asDrawnOnly = {"BoxWithHoleInset10Hundredths", "Tube360GonWallHalf"};
    std::vector<PlacedRegion> cases;
    for (const DrawnRegion& region : ThinWallsAndTouchingHoles()) {
        const bool every = std::find(everyPlacement.begin(), everyPlacement.end(), region.name) != everyPlacement.end();
        const bool once = std::find(asDrawnOnly.begin(), asDrawnOnly.end(), region.name) != asDrawnOnly.end();
        for (const Placement& placement : kPlacements) {
            if (every || (once && placement.scale == 1.0 && placement.shift == 0.0))
                cases.push_back({region, placement});
        }
    }
    return cases;
}

class ThinWallPropsTest : public PropsTest, public ::testing::WithParamInterface<PlacedRegion> {};

TEST_P(ThinWallPropsTest, CalculatesTheDrawnPolygonsAreaAndMoments)
{
    const DrawnRegion& region = GetParam().region;
    const Placement& at = GetParam().placement;
    model.SetTolerance(region.tolerance * at.scale);
    AddSteel();
    const int id = GeneratePlane(DrawRegion(GetParam(), [this](const Polyline& polyline) { return Draw(polyline); }));
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    SetDomainMaterials(id, 1);
    user.ClearRecords();

    CalculateProperties(document, {id}, 1, 0.0, false, false);

    EXPECT_TRUE(user.BoxTexts().empty()) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_EQ(user.LastLine(), "The properties of 1 section are calculated.");
    ASSERT_TRUE(Section(id).propertiesCalculated);
    const PolygonIntegrals drawn = RegionIntegrals(region, at.scale, at.shift);
    const std::array<double, 3> moments = drawn.CentroidalMoments();
    const double* results = Results(id);
    EXPECT_NEAR(results[RESULT_A], drawn.area, 1e-9 * drawn.area);
    EXPECT_NEAR(results[RESULT_IXX], moments[0], 1e-9 * moments[0]);
    EXPECT_NEAR(results[RESULT_IYY], moments[1], 1e-9 * moments[1]);
    EXPECT_NEAR(results[RESULT_IXY], moments[2], 1e-9 * std::sqrt(moments[0] * moments[1]));
}

INSTANTIATE_TEST_SUITE_P(Regions, ThinWallPropsTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.region.name + info.param.placement.name; });

} // namespace
