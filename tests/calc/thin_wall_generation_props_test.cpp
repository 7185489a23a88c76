// Thin boxes and tubes, and holes touching the outline where its curves
// end, as drawn, scaled and moved far out: calculated at level 1, their area
// and second moments are the drawn polygons' own. A hole touching the
// outline between two points of the outline's curve, where the mesh cannot
// pass, is refused with where it touches and what to do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "calc/CalculationDriver.h"
#include "calc/PropsTestSupport.h"
#include "sections/DrawnRegions.h"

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

// Where the hole of each region the mesher cannot pass touches the outline,
// as drawn: a point of the outline's one curve, on a side or in a notch.
struct TouchingHole {
    const char* region;
    double x, y;
};
constexpr TouchingHole kTouchingHoles[] = {{"HoleTouchingAtAPoint", 0, 5}, {"HoleTouchingInANotch", 5, 7}};

std::vector<PlacedRegion> RefusedCases()
{
    return PlacedRegions([](const DrawnRegion& region, const Placement&) {
        return std::any_of(std::begin(kTouchingHoles), std::end(kTouchingHoles),
                           [&region](const TouchingHole& touch) { return region.name == touch.region; });
    });
}

using TouchingHoleTest = PlacedRegionPropsTest;

TEST_P(TouchingHoleTest, IsRefusedWithWhereItTouches)
{
    const DrawnRegion& region = GetParam().region;
    const Placement& at = GetParam().placement;
    std::vector<int> curveIds;
    const int id = GenerateAndCalculate(curveIds);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    const int outlineCurve = curveIds.front();  // the outline is one closed curve

    const TouchingHole& touch = *std::find_if(std::begin(kTouchingHoles), std::end(kTouchingHoles),
                                              [&region](const TouchingHole& t) { return region.name == t.region; });
    const double x = touch.x * at.scale + at.shift, y = touch.y * at.scale + at.shift;
    int pointId = 0;
    for (const auto& [pid, point] : model.m_points) {
        if (point->xy[0] == x && point->xy[1] == y)
            pointId = pid;
    }
    ASSERT_NE(pointId, 0);
    char where[200];
    std::snprintf(where, sizeof where, "at point [%d] (%.10g, %.10g), between two points of curve [%d]", pointId, x,
                  y, outlineCurve);
    const std::vector<std::string> expected = {
        "A hole touches the outline of plane section [" + Section(id).name + "] " + where +
        ": the mesh cannot pass there.\n\nSplit curve [" + std::to_string(outlineCurve) +
        "] at that point, or draw them apart.\n\nThis section cannot be calculated."};
    EXPECT_EQ(user.BoxTexts(), expected);
    EXPECT_FALSE(Section(id).propertiesCalculated);
}

INSTANTIATE_TEST_SUITE_P(Regions, TouchingHoleTest, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return info.param.region.name + info.param.placement.name; });

} // namespace
