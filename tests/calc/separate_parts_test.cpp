// Sections of islands that share no node, drawn and calculated as a user
// does. Apart, the parts twist and shear each on its own: J is the sum of
// the parts', N equal parts have N times one part's shear areas, and unequal
// parts share a shear force as they share the bending, however far apart
// they lie and however they are drawn; parts too far apart for the
// section's points to tell their corners apart are refused. Each part alone
// is held to the closed forms of a rectangle at a Poisson's ratio of about
// 0: J from Saint-Venant's series and the shear area 5/6 of the area.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DrawingWays.h"

namespace {

using namespace drawing_ways;
using outline_sweep::SweepResult;

constexpr int kFine = 5;
// A rectangle's shear area at ν = 0, as a share of its area.
constexpr double kRectangleShearShare = 5.0 / 6.0;
// How far the finest mesh of a lone rectangle lies from its closed forms.
constexpr double kClosedFormGate = 0.005;
// How far N equal parts may lie from N times one part alone where each is
// meshed as the part alone: only rounding is left.
constexpr double kSumGate = 1e-6;
// The same where the section's parts are meshed otherwise than each alone
// (J moves by 0.1 %).
constexpr double kOtherMeshGate = 0.003;

Shape RectanglesApart(const std::string& name, double width, double height, const std::vector<Point>& corners)
{
    Shape shape{name, {}};
    for (const Point& at : corners)
        shape.loops.push_back(RectangleLoop(at[0], at[1], at[0] + width, at[1] + height));
    return shape;
}

void ExpectNear(double value, double expected, double share, const std::string& what)
{
    EXPECT_NEAR(value, expected, share * expected) << what;
}

// `count` rectangles width × height apart against the closed forms.
void ExpectRectangleClosedForms(const SweepResult& result, int count, double width, double height)
{
    ASSERT_EQ(result.outcome, SweepResult::Calculated) << result.why;
    const double area = count * width * height;
    EXPECT_NEAR(result.area, area, 1e-9 * area);
    ExpectNear(result.torsion, count * props_shapes::RectangleTorsion(width, height), kClosedFormGate, "J");
    ExpectNear(result.shearAreaX, kRectangleShearShare * area, kClosedFormGate, "Asx");
    ExpectNear(result.shearAreaY, kRectangleShearShare * area, kClosedFormGate, "Asy");
}

void ExpectTimesOnePart(const SweepResult& parts, const SweepResult& alone, int count)
{
    ASSERT_EQ(parts.outcome, SweepResult::Calculated) << parts.why;
    EXPECT_NEAR(parts.area, count * alone.area, 1e-9 * count * alone.area);
    ExpectNear(parts.torsion, count * alone.torsion, kSumGate, "J");
    ExpectNear(parts.shearAreaX, count * alone.shearAreaX, kSumGate, "Asx");
    ExpectNear(parts.shearAreaY, count * alone.shearAreaY, kSumGate, "Asy");
}

// Two islands 10 × 5 side by side, their left sides `apart` apart: the
// section grows with the distance while its parts do not. Drawn 1e6 apart
// the solid model of both at once found nothing; 1,000 apart its Asx read
// 4 % high at the finest level.
class FarIslands : public ::testing::TestWithParam<double> {};

TEST_P(FarIslands, CalculateAsEachAlone)
{
    const Shape two = RectanglesApart("two", 10.0, 5.0, {{0.0, 0.0}, {GetParam(), 0.0}});
    ExpectRectangleClosedForms(CalculateDrawing(two, Way::Lines, kFine), 2, 10.0, 5.0);
}

INSTANTIATE_TEST_SUITE_P(Distances, FarIslands, ::testing::Values(1e3, 1e6), [](const auto& info) {
    return "Apart1e" + std::to_string(std::lround(std::log10(info.param)));
});

// 1e9 apart the section's points cannot tell a part's corners apart: Generate
// said "Cannot construct a closed outer loop", blaming the curves'
// connections. It says that the parts lie too far apart for their size, and
// builds nothing.
TEST(FarIslandsBeyondTheSectionsPoints, AreRefusedAsTooFarApartForTheirSize)
{
    const Shape two = RectanglesApart("two", 10.0, 5.0, {{0.0, 0.0}, {1e9, 0.0}});
    const SweepResult result = CalculateDrawing(two, Way::Lines, kFine);
    EXPECT_NE(result.outcome, SweepResult::Calculated);
    EXPECT_NE(result.why.find("The parts lie too far apart for their size: the part of curve [1] is 10.000 wide and "
                              "5.000 high, in a selection 1000000010.000 wide and 5.000 high"),
              std::string::npos)
        << result.why;
    EXPECT_EQ(result.why.find("closed outer loop"), std::string::npos) << result.why;
}

// Four squares 2 × 2 on a grid 100 apart, drawn a line a side and as one
// curve a square: the solid model of all four at once read Asx 5 % and Asy
// 3 % high at the finest level.
class SeparateSquares : public ::testing::TestWithParam<Way> {};

TEST_P(SeparateSquares, HaveFourTimesTheShearAreasOfOne)
{
    const SweepResult alone = CalculateDrawing(SeparatePartsShape(1, false, 100.0), GetParam(), kFine);
    ExpectRectangleClosedForms(alone, 1, 2.0, 2.0);
    ExpectTimesOnePart(CalculateDrawing(SeparatePartsShape(4, false, 100.0), GetParam(), kFine), alone, 4);
}

INSTANTIATE_TEST_SUITE_P(Drawings, SeparateSquares, ::testing::Values(Way::Lines, Way::Merged),
                         [](const auto& info) {
                             return info.param == Way::Lines ? std::string("LineASide")
                                                             : std::string("OneCurveASquare");
                         });

// Three rectangles of other sizes apart: they bend alike, so a shear force
// along x or y is shared as their bending stiffness across it is (h·w³ and
// w·h³), and the strain energies of the shares add: 1/As = Σ share²/As_i,
// each As_i that rectangle's own, calculated alone.
TEST(UnequalParts, ShareAShearForceAsTheyShareTheBending)
{
    struct Part {
        double width, height;
        Point at;
    };
    const Part parts[] = {{2.0, 2.0, {0.0, 0.0}}, {4.0, 2.0, {100.0, 0.0}}, {1.0, 3.0, {0.0, 100.0}}};
    Shape section{"unequal", {}};
    double stiffness[2] = {0.0, 0.0}, torsion = 0.0;
    std::vector<SweepResult> alone;
    for (const Part& part : parts) {
        section.loops.push_back(
            RectangleLoop(part.at[0], part.at[1], part.at[0] + part.width, part.at[1] + part.height));
        const Shape lone = RectanglesApart("alone", part.width, part.height, {{0.0, 0.0}});
        alone.push_back(CalculateDrawing(lone, Way::Lines, kFine));
        ASSERT_EQ(alone.back().outcome, SweepResult::Calculated) << alone.back().why;
        torsion += alone.back().torsion;
        stiffness[0] += part.height * std::pow(part.width, 3);
        stiffness[1] += part.width * std::pow(part.height, 3);
    }
    double flexibility[2] = {0.0, 0.0};
    for (std::size_t i = 0; i < alone.size(); ++i) {
        const double shareX = parts[i].height * std::pow(parts[i].width, 3) / stiffness[0];
        const double shareY = parts[i].width * std::pow(parts[i].height, 3) / stiffness[1];
        flexibility[0] += shareX * shareX / alone[i].shearAreaX;
        flexibility[1] += shareY * shareY / alone[i].shearAreaY;
    }
    const SweepResult result = CalculateDrawing(section, Way::Lines, kFine);
    ASSERT_EQ(result.outcome, SweepResult::Calculated) << result.why;
    ExpectNear(result.torsion, torsion, kOtherMeshGate, "J");
    ExpectNear(result.shearAreaX, 1.0 / flexibility[0], kOtherMeshGate, "Asx");
    ExpectNear(result.shearAreaY, 1.0 / flexibility[1], kOtherMeshGate, "Asy");
}

}  // namespace
