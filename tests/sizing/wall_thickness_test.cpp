// The thickness of a section's walls: faces of one domain looking at each
// other across material, whichever curves draw them, and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "sizing/WallThickness.h"
#include "sections/SectionTestSupport.h"
#include "support/StarOutline.h"

namespace {

using Outline = std::vector<std::array<double, 2>>;  // corners, counter-clockwise

// An I of `width` x `height`, flanges `flange` thick, its web `web` thick on the centre line.
Outline ISection(double width, double height, double flange, double web)
{
    const double left = (width - web) / 2.0, right = (width + web) / 2.0, top = height - flange;
    return {{0, 0},       {width, 0},   {width, flange}, {right, flange}, {right, top}, {width, top},
            {width, height}, {0, height}, {0, top},        {left, top},      {left, flange}, {0, flange}};
}

// A channel opening to +x: its web `web` thick on the y axis, flanges `flange` thick.
Outline Channel(double width, double height, double flange, double web)
{
    return {{0, 0}, {width, 0}, {width, flange}, {web, flange}, {web, height - flange}, {width, height - flange},
            {width, height}, {0, height}};
}

// A rectangular tube's outside and its hole (the hole clockwise).
std::vector<Outline> HollowRectangle(double width, double height, double wall)
{
    return {{{0, 0}, {width, 0}, {width, height}, {0, height}},
            {{wall, wall}, {wall, height - wall}, {width - wall, height - wall}, {width - wall, wall}}};
}

const Outline kWedge = {{0, 0}, {12, 0}, {6, 150}};

class WallThicknessTest : public SectionTest {
protected:
    int DrawOutline(const Outline& corners, std::vector<int>& curves)
    {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto& a = corners[i];
            const auto& b = corners[(i + 1) % corners.size()];
            curves.push_back(Draw({{a[0], a[1]}, {b[0], b[1]}}));
        }
        return curves.back();
    }

    // The thinnest wall of the section, 1e9 when none is found.
    static double Narrowest(const std::map<int, double>& walls)
    {
        double narrowest = 1e9;
        for (const auto& [curveId, thickness] : walls)
            narrowest = std::min(narrowest, thickness);
        return narrowest;
    }
};

struct OutlineCase {
    const char* name;
    std::vector<Outline> outlines;  // each drawn as lines
    double thickness;                                   // worked out by hand
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class WallThicknessOfOutlines : public WallThicknessTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(WallThicknessOfOutlines, IsTheThinnestWallAcrossMaterial)
{
    model.SetTolerance(0.001);  // below the notch's width
    std::vector<int> curves;
    for (const auto& outline : GetParam().outlines)
        DrawOutline(outline, curves);
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0);
    EXPECT_NEAR(Narrowest(WallsOfCurves(Section(id), 1e6)), GetParam().thickness, 1e-9);
}

const Outline kBlock = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

INSTANTIATE_TEST_SUITE_P(
    ByHand, WallThicknessOfOutlines,
    ::testing::Values(
        // The web of 78.75 - 71.25; the flanges are 10.
        OutlineCase{"ISection", {ISection(150, 300, 10, 7.5)}, 7.5},
        OutlineCase{"Channel", {Channel(80, 200, 11, 7.5)}, 7.5},
        OutlineCase{"HollowRectangle",
                    HollowRectangle(150, 100, 6),
                    6.0},
        // A notch 1 wide and 1 deep: its faces look at each other across air
        // and meet its floor at corners, so none of them makes a wall of 1.
        // The thinnest is between a notch face and the block's side.
        OutlineCase{"NotchedBlock",
                    {{{0, 0}, {49.5, 0}, {49.5, 1}, {50.5, 1}, {50.5, 0}, {100, 0}, {100, 100}, {0, 100}}},
                    49.5},
        OutlineCase{"Block", {kBlock}, 100.0},
        // Two plates 6 thick, 2 apart: the gap is air, each plate a wall.
        OutlineCase{"TwoPlates", {{{0, 0}, {150, 0}, {150, 6}, {0, 6}}, {{0, 8}, {150, 8}, {150, 14}, {0, 14}}}, 6.0},
        // An equilateral triangle's sides all meet: no two of them face.
        OutlineCase{"Triangle", {{{0, 0}, {100, 0}, {50, 50 * std::sqrt(3.0)}}}, 1e9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallThicknessTest, WallBetweenCurvesOfManyPointsIsFoundAcrossThem)
{
    // A tube of two 36-gons: the chords of the outer lie 50 cos 5° from the
    // centre, those of the inner 45 cos 5°, so the wall is 5 cos 5°. Across
    // a disc every chord looks at the one opposite, 100 cos 5° away.
    const int id = GeneratePlane({DrawCircle(0, 0, 50, 36), DrawCircle(0, 0, 45, 36)});
    ASSERT_NE(id, 0);
    EXPECT_NEAR(Narrowest(WallsOfCurves(Section(id), 1e6)), 5.0 * std::cos(DegToRad(5.0)), 1e-9);
    const int disc = GeneratePlane({DrawCircle(200, 0, 50, 36)});
    EXPECT_NEAR(Narrowest(WallsOfCurves(Section(disc), 1e6)), 100.0 * std::cos(DegToRad(5.0)), 1e-9);
}

TEST_F(WallThicknessTest, EachCurveKnowsItsOwnWallAndFlangeEndsCloseTheirs)
{
    std::vector<int> curves;
    DrawOutline(ISection(150, 300, 10, 7.5), curves);  // the I, from its lower left corner
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0);
    const std::map<int, double> walls = WallsOfCurves(Section(id), 1e6);
    // The wall of the section's line between two corners; -1 for none.
    const auto wallOfLine = [&](std::array<double, 2> a, std::array<double, 2> b) {
        for (const int curveId : CurvesBetween(Section(id), a, b)) {
            if (walls.count(curveId) != 0)
                return walls.at(curveId);
        }
        return -1.0;
    };
    EXPECT_EQ(wallOfLine({0, 0}, {150, 0}), 10.0);           // bottom of the lower flange
    EXPECT_EQ(wallOfLine({150, 10}, {78.75, 10}), 10.0);     // its top, out to the web
    EXPECT_EQ(wallOfLine({78.75, 10}, {78.75, 290}), 7.5);   // a face of the web
    EXPECT_EQ(wallOfLine({150, 0}, {150, 10}), 10.0);        // the flange's end closes it
    // Searched only below the limit: walls of 10 are then left out.
    const std::map<int, double> thinOnly = WallsOfCurves(Section(id), 9.0);
    ASSERT_EQ(thinOnly.size(), 2u);
    for (const auto& [curveId, thickness] : thinOnly)
        EXPECT_EQ(thickness, 7.5);
}

// The share of the torsion a section's walls carry, as open thin walls
// beside a compact shape of the section's area and polar moment: much of it
// in a section of walls, open or closed, whatever their taper (a closed
// tube's own torsion is about three times the compact shape's); little in
// the points of a star or a fin on a block, whose meshes may then be coarser.
struct TorsionShareCase {
    const char* name;
    std::vector<Outline> outlines;
    double least;  // bounds on the share
    double most;
};

void PrintTo(const TorsionShareCase& c, std::ostream* os) { *os << c.name; }

class TorsionShareOfWalls : public WallThicknessTest, public ::testing::WithParamInterface<TorsionShareCase> {};

TEST_P(TorsionShareOfWalls, IsMuchOfItInASectionOfWallsAndLittleInPointsAndFins)
{
    model.SetTolerance(0.001);
    std::vector<int> curves;
    double extent = 0.0;
    for (const auto& outline : GetParam().outlines) {
        DrawOutline(outline, curves);
        for (const auto& p : outline)
            extent = std::max({extent, std::fabs(p[0]), std::fabs(p[1])});
    }
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0);
    const double share = SurveyWalls(Section(id), extent / 4.0, 0.0)->torsionShare;
    EXPECT_GE(share, GetParam().least);
    EXPECT_LE(share, GetParam().most);
}

INSTANTIATE_TEST_SUITE_P(
    ThinAndCompact, TorsionShareOfWalls,
    ::testing::Values(
        TorsionShareCase{"ISection", {ISection(150, 300, 10, 7.5)}, 0.5, 1.0},
        TorsionShareCase{"HollowRectangle",
                         HollowRectangle(150, 100, 6),
                         0.2, 1.0},
        TorsionShareCase{"Wedge", {kWedge}, 1.0, 1.0},
        TorsionShareCase{"Strip", {{{0, 0}, {100, 0}, {100, 1}, {0, 1}}}, 1.0, 1.0},
        // The fifty points carry about 0.15 % of the star's torsion as thin
        // walls.
        TorsionShareCase{"StarOfFiftyPoints", {StarOutline(50, 7.0)}, 5e-4, 5e-3},
        // The fin's 10 × 0.1³ / 3 over A⁴ / (4 π² Ip) with A = 10001 and
        // Ip = 100⁴ / 6 and a little for the fin: 2.19e-10.
        TorsionShareCase{"BlockWithAFin",
                         {{{0, 0}, {100, 0}, {100, 100}, {50.05, 100}, {50.05, 110}, {49.95, 110}, {49.95, 100},
                           {0, 100}}},
                         2.18e-10, 2.20e-10},
        TorsionShareCase{"Block", {kBlock}, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallThicknessTest, UnusedDomainsHaveNoWalls)
{
    const int id = GeneratePlane(DrawRectangle(0, 0, 150, 6));
    ASSERT_NE(id, 0);
    for (auto& [domainId, domain] : model.FindSection(id)->domains)
        domain->used = false;
    EXPECT_TRUE(WallsOfCurves(Section(id), 1e6).empty());
}

}  // namespace
