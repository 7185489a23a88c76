// Thin boxes and tubes, and holes touching the outline where its curves
// end, as drawn, scaled and moved far out: calculated at level 1, their area
// and second moments are the drawn polygons' own. A hole touching the
// outline between two points of the outline's curve meshes as the outline
// drawn with its curve split there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calc/PropsTestSupport.h"
#include "sections/DrawnRegions.h"
#include "workflow/CalculationDriver.h"

namespace {

using namespace drawn_regions;

// Every placement of the thicker walls and the touching holes; the thin
// boxes and tube as drawn only, since a thin box takes a minute or two at
// level 1 under the sanitizers.
std::vector<PlacedRegion> CalculatedCases()
{
    const std::vector<std::string> everyPlacement = {"BoxWithHoleInset100Hundredths", "Tube36GonWall1",
                                                     "HoleTouchingAtACorner", "HoleTouchingWhereLinesMeet",
                                                     "HoleTouchingInANotchOfLines"};
    const std::vector<std::string> asDrawnOnly = {"BoxWithHoleInset5Hundredths", "BoxWithHoleInset7Hundredths",
                                                  "BoxWithHoleInset10Hundredths", "Tube360GonWallHalf"};
    return PlacedRegions([&](const DrawnRegion& region, const Placement& placement) {
        const auto listed = [&region](const std::vector<std::string>& names) {
            return std::find(names.begin(), names.end(), region.name) != names.end();
        };
        return listed(everyPlacement) || (listed(asDrawnOnly) && placement.scale == 1.0 && placement.shift == 0.0);
    });
}

class PlacedRegionPropsTest : public PropsTest, public ::testing::WithParamInterface<PlacedRegion> {
protected:
    // Draws the placed region with its tolerance, generates it, and
    // calculates it at level 1 with the records cleared before; the section
    // id, 0 when it was not generated. The drawn curve ids go to curveIds.
    int GenerateAndCalculate(std::vector<int>& curveIds)
    {
        model.SetTolerance(GetParam().region.tolerance * GetParam().placement.scale);
        AddSteel();
        curveIds = DrawRegion(GetParam(), [this](const Polyline& polyline) { return Draw(polyline); });
        const int id = GeneratePlane(curveIds);
        if (id == 0)
            return 0;
        SetDomainMaterials(id, 1);
        user.ClearRecords();
        CalculateProperties(document, {id}, 1, 0.0, false, false);
        return id;
    }
};

using ThinWallPropsTest = PlacedRegionPropsTest;

TEST_P(ThinWallPropsTest, CalculatesTheDrawnPolygonsAreaAndMoments)
{
    const DrawnRegion& region = GetParam().region;
    const Placement& at = GetParam().placement;
    std::vector<int> curveIds;
    const int id = GenerateAndCalculate(curveIds);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());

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

INSTANTIATE_TEST_SUITE_P(Regions, ThinWallPropsTest, ::testing::ValuesIn(CalculatedCases()),
                         [](const auto& info) { return info.param.region.name + info.param.placement.name; });

// A hole touching the outline between two points of the outline's one
// curve, on a side or in a notch, meshes as the same outline drawn with its
// curve split there: the drawing with lines meeting at the touch.
struct TouchingHole {
    const char* region;         // the outline one closed curve
    const char* splitThere;     // the outline drawn as lines, meeting at the touch
};
constexpr TouchingHole kTouchingHoles[] = {{"HoleTouchingAtAPoint", "HoleTouchingWhereLinesMeet"},
                                           {"HoleTouchingInANotch", "HoleTouchingInANotchOfLines"}};

const TouchingHole* TouchOf(const DrawnRegion& region)
{
    const auto found = std::find_if(std::begin(kTouchingHoles), std::end(kTouchingHoles),
                                    [&region](const TouchingHole& touch) { return region.name == touch.region; });
    return found == std::end(kTouchingHoles) ? nullptr : found;
}

std::vector<PlacedRegion> TouchingCases()
{
    return PlacedRegions([](const DrawnRegion& region, const Placement&) { return TouchOf(region) != nullptr; });
}

using TouchingHoleTest = PlacedRegionPropsTest;

// The same sides, taken by the mesher from another start along the loop:
// the meshes differ a little, far less than the level's gate.
constexpr double kSameSidesShare = 0.005;

TEST_P(TouchingHoleTest, MeshesAsTheOutlineSplitWhereItTouches)
{
    const DrawnRegion& region = GetParam().region;
    const Placement& at = GetParam().placement;
    std::vector<int> curveIds;
    const int id = GenerateAndCalculate(curveIds);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(user.BoxTexts().empty()) << ::testing::PrintToString(user.BoxTexts());
    ASSERT_TRUE(Section(id).propertiesCalculated);
    const PolygonIntegrals drawn = RegionIntegrals(region, at.scale, at.shift);
    const double* results = Results(id);
    EXPECT_NEAR(results[RESULT_A], drawn.area, 1e-9 * drawn.area);

    if (at.shift != 0.0)
        return;  // far out, a second section in the model gets a less exact J than alone
    // The split drawing beside it, clear of it.
    const std::vector<DrawnRegion> regions = ThinWallsAndTouchingHoles();
    const auto split = std::find_if(regions.begin(), regions.end(), [&region](const DrawnRegion& r) {
        return r.name == TouchOf(region)->splitThere;
    });
    ASSERT_NE(split, regions.end());
    const Placement beside{at.name, at.scale, 20 * at.scale};
    const int splitId =
        GeneratePlane(DrawRegion({*split, beside}, [this](const Polyline& polyline) { return Draw(polyline); }));
    ASSERT_NE(splitId, 0);
    SetDomainMaterials(splitId, 1);
    CalculateProperties(document, {splitId}, 1, 0.0, false, false);
    ASSERT_TRUE(Section(splitId).propertiesCalculated);
    const double* splitResults = Results(splitId);
    for (const int result : {RESULT_A, RESULT_IXX, RESULT_IYY})
        EXPECT_NEAR(results[result], splitResults[result], 1e-9 * std::fabs(splitResults[result])) << result;
    for (const int result : {RESULT_J, RESULT_ASX, RESULT_ASY})
        EXPECT_NEAR(results[result], splitResults[result], kSameSidesShare * splitResults[result]) << result;
}

INSTANTIATE_TEST_SUITE_P(Regions, TouchingHoleTest, ::testing::ValuesIn(TouchingCases()),
                         [](const auto& info) { return info.param.region.name + info.param.placement.name; });

} // namespace
