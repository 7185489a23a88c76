// Shear areas of wide sections whose principal axes are not x and y: sine
// sheets turned about their middle, whose shear flows balance the coupled
// bending-stress gradient, against the thin-wall figure of that flow worked
// out along their centrelines; the same sheets mirrored about their middle
// (product of inertia 0) beside them; wide sections drawn at a slant.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FoldedPlates.h"
#include "ReferenceSections.h"
#include "calc/PropsTestSupport.h"
#include "calc/SectionFrame.h"
#include "model/CalculationCancel.h"
#include "support/TestDataFolders.h"

namespace {

using folded_plates::Polyline;
using folded_plates::SineSheetCentreline;
using folded_plates::ThickenedOutline;
using folded_plates::ThinWallShearArea;

// The reference sheet's outline as published beside its values.
Polyline PublishedSheetOutline()
{
    std::ifstream file(TestsFolder() / "calc" / "data" / "corrugated-sheet-outline.txt");
    Polyline outline;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream values(line);
        double x = 0.0, y = 0.0;
        if (values >> x >> y)
            outline.push_back({x, y});
    }
    return outline;
}

// The sheet helper draws the reference sheet vertex for vertex, and the
// thin-wall figures of the coupled flow along its centreline lie within
// 0.3 % below the reference's exact values (the flow of the uncoupled
// gradient gives less than half of Asy).
TEST(CorrugatedSheetShapes, SineCentrelineAndCoupledThinWallFiguresMatchTheReferenceSheet)
{
    const reference_sections::ReferenceSection& sheet = reference_sections::CorrugatedSheetSections()[0];
    const Polyline published = PublishedSheetOutline();
    ASSERT_EQ(published.size(), 770u);
    ASSERT_EQ(sheet.outline.size(), published.size());
    for (std::size_t i = 0; i < published.size(); ++i) {
        EXPECT_NEAR(sheet.outline[i][0], published[i][0], 1e-9) << i;
        EXPECT_NEAR(sheet.outline[i][1], published[i][1], 1e-9) << i;
    }
    const Polyline centreline = SineSheetCentreline(800, 16, 20, 24, false);
    const double x = ThinWallShearArea(centreline, 0.6, 0), y = ThinWallShearArea(centreline, 0.6, 1);
    EXPECT_LT(x, sheet.shearAreaX);
    EXPECT_GT(x, 0.997 * sheet.shearAreaX);
    EXPECT_LT(y, sheet.shearAreaY);
    EXPECT_GT(y, 0.997 * sheet.shearAreaY);
}

struct SheetCase {
    int waves;
    bool cosinePhase;
    int level;
    double turnDegrees;  // the sheet drawn turned by this about the origin
};

void PrintTo(const SheetCase& c, std::ostream* os)
{
    *os << c.waves << (c.cosinePhase ? " cosine" : " sine") << " level " << c.level << " turned " << c.turnDegrees;
}

class SineSheet : public PropsTest, public ::testing::WithParamInterface<SheetCase> {};

// A sheet 762 wide, 20 high from crest to crest, wall 0.6, 24 straight
// steps a wave: both shear areas within 0.3 % of the thin-wall figures
// (which lie up to 0.2 % below the exact values), with no line saying they
// may be off. A turned sheet's figures are the thin-wall compliance turned
// with it, S = R·S'·Rᵀ. Before the cantilevers split the coupled flows,
// Asy of a sheet turned about its middle was 0.4 % high with 4 waves and
// 1.2 % with 16, and the more waves, the higher; the sheet turned by 30°
// was 1.2 % high at level 3. Drawn a little off the axes, a sheet still
// takes two passes as drawn, and with its flows split along x and y rather
// than along its own length Asy of 16 waves read 1.0 % high at 0.1° and
// 0.6 % at 0.5°. Level 3 takes minutes under the sanitizers, so it runs the
// widest sheet only; the benchmark runs the whole range.
TEST_P(SineSheet, ShearAreasFollowTheCoupledFlowWithinAFewTenthsOfAPercent)
{
    const SheetCase& c = GetParam();
    const Polyline centreline = SineSheetCentreline(762, c.waves, 20, 24, c.cosinePhase);
    const double angle = c.turnDegrees * std::numbers::pi / 180.0;
    const double cs = std::cos(angle), sn = std::sin(angle);
    Polyline outline = ThickenedOutline(centreline, 0.6);
    for (folded_plates::Point& p : outline)
        p = {cs * p[0] - sn * p[1], sn * p[0] + cs * p[1]};
    const folded_plates::Compliance own = folded_plates::ThinWallShearCompliance(centreline, 0.6);
    const double expectedX = 1.0 / (cs * cs * own[0][0] - 2.0 * cs * sn * own[0][1] + sn * sn * own[1][1]);
    const double expectedY = 1.0 / (sn * sn * own[0][0] + 2.0 * cs * sn * own[0][1] + cs * cs * own[1][1]);

    T_SECTION_D* section = nullptr;
    ASSERT_NO_FATAL_FAILURE(CalculateSteelOutline(outline, c.level, section));
    EXPECT_NEAR(section->results[RESULT_ASX] / expectedX, 1.0, 0.003);
    EXPECT_NEAR(section->results[RESULT_ASY] / expectedY, 1.0, 0.003);
}

INSTANTIATE_TEST_SUITE_P(WavesAndPhases, SineSheet,
                         ::testing::Values(SheetCase{4, false, 1, 0.0}, SheetCase{10, true, 1, 0.0},
                                           SheetCase{16, false, 1, 0.5}, SheetCase{12, false, 1, 3.0},
                                           SheetCase{16, false, 1, 10.0}, SheetCase{16, false, 1, 30.0},
                                           SheetCase{18, false, 3, 0.0}),
                         [](const auto& info) {
                             return std::to_string(info.param.waves) + (info.param.cosinePhase ? "Cosine" : "Sine") +
                                    "Level" + std::to_string(info.param.level) + "TurnedTenthsOfADegree" +
                                    std::to_string(std::lround(10.0 * info.param.turnDegrees));
                         });

// The narrowest rectangle around a strip drawn at a slant has the strip's
// sides and lies along it (a half turn either way is the same rectangle);
// nodes inside the strip change nothing.
TEST(NarrowestRectangle, OfASlantedStripIsTheStrip)
{
    for (double degrees : {0.0, 3.0, 30.0, 120.0, -75.0}) {
        const double angle = degrees * std::numbers::pi / 180.0, cs = std::cos(angle), sn = std::sin(angle);
        std::vector<T_NODE_D> nodes;
        for (const auto& [x, y] : std::vector<std::array<double, 2>>{{0, 0}, {200, 0}, {200, 2}, {0, 2}, {50, 1}, {120, 0}})
            nodes.push_back({10.0 + cs * x - sn * y, -5.0 + sn * x + cs * y, 0.0});
        const NarrowestFrame frame = NarrowestRectangle(nodes);
        EXPECT_NEAR(frame.length, 200.0, 1e-9) << degrees;
        EXPECT_NEAR(frame.width, 2.0, 1e-9) << degrees;
        EXPECT_NEAR(std::remainder(frame.angle - angle, std::numbers::pi), 0.0, 1e-12) << degrees;
    }
}

// A wall along a centreline given as y(x), `cells` quadrilaterals long and
// one through, turned by `degrees` about the origin, for the frame finders.
struct WallMesh {
    std::vector<T_NODE_D> nodes;
    std::vector<T_ELEM_D> elements;
    std::vector<double> moduli;
};

template <typename Centreline>
WallMesh TurnedWall(double length, double thickness, int cells, double degrees, Centreline centreline)
{
    const double angle = degrees * std::numbers::pi / 180.0, cs = std::cos(angle), sn = std::sin(angle);
    WallMesh mesh;
    for (int i = 0; i <= cells; ++i) {
        const double x = length * i / cells;
        for (double side : {-0.5, 0.5}) {
            const double y = centreline(x) + side * thickness;
            mesh.nodes.push_back({cs * x - sn * y, sn * x + cs * y, 0.0});
        }
    }
    for (int i = 0; i < cells; ++i) {
        mesh.elements.push_back({1, {2 * i + 1, 2 * i + 3, 2 * i + 4, 2 * i + 2}});
        mesh.moduli.push_back(1.0);
    }
    return mesh;
}

// The frame of the local flow follows a strip or a sine sheet drawn at a
// slant, whichever axis it lies nearer; a sheet drawn along x, whose fit
// leans by some 1e-5 on the ends of its waves, is split along x itself.
TEST(LocalFlowTurn, FollowsTheSlantOfAStripOrASheet)
{
    const auto flat = [](double) { return 0.0; };
    const auto sine = [](double x) { return 10.0 * std::sin(2.0 * std::numbers::pi * 16.0 * x / 800.0); };
    for (double degrees : {0.1, 3.0, -20.0}) {
        const double expected = degrees * std::numbers::pi / 180.0;
        const WallMesh strip = TurnedWall(200.0, 2.0, 100, degrees, flat);
        EXPECT_NEAR(*LocalFlowTurn(strip.nodes, strip.elements, strip.moduli, 0), expected, 1e-9) << degrees;
        const WallMesh upright = TurnedWall(200.0, 2.0, 100, 90.0 + degrees, flat);
        EXPECT_NEAR(*LocalFlowTurn(upright.nodes, upright.elements, upright.moduli, 1), expected, 1e-9) << degrees;
        const WallMesh sheet = TurnedWall(800.0, 0.6, 16 * 24, degrees, sine);
        EXPECT_NEAR(*LocalFlowTurn(sheet.nodes, sheet.elements, sheet.moduli, 0), expected, 2e-5) << degrees;
    }
    const WallMesh sheet = TurnedWall(800.0, 0.6, 16 * 24, 0.0, sine);
    EXPECT_EQ(LocalFlowTurn(sheet.nodes, sheet.elements, sheet.moduli, 0), 0.0);
}

// Escape pressed as the turn's walk over the elements begins is answered by
// that walk's own look. The port answers Escape from its first poll: the
// key was down before the walk began, which does not count through the
// walk. The elements here weigh nothing, so that no fit follows the walk,
// and no look after it could answer in its place.
TEST(LocalFlowTurn, EscapePressedAsTheWalkOverTheElementsBeginsIsAnsweredThere)
{
    WallMesh wall = TurnedWall(200.0, 2.0, 1000, 3.0, [](double) { return 0.0; });
    std::fill(wall.moduli.begin(), wall.moduli.end(), 0.0);
    ASSERT_EQ(LocalFlowTurn(wall.nodes, wall.elements, wall.moduli, 0), 0.0) << "no fit without weight";
    const CancelWatch escape([] { return true; }, std::chrono::milliseconds(0), 64);
    EXPECT_EQ(LocalFlowTurn(wall.nodes, wall.elements, wall.moduli, 0), std::nullopt);
}

// A section drawn at a slant has the shear compliance of its own frame
// turned with it, S = R·S'·Rᵀ: a strip 200 × 2 has 5/6 A whichever way
// the force acts, the reference wedge its reference areas about its own
// axes. Within 3 % at the level (the strip lying flat reads its thickness's
// 2.4 % high at level 2, the wedge its Asx 2.2 % high at level 1). Turned
// by 30° the strip fills its x/y box like a compact section, and read with
// cantilevers sized to its diagonal it gave 4 % and 14 % high (a strip
// 500 × 1, 1 and 3 instead of 417); the wedge, narrowest along a side, read
// 12 % and 9 % low where its flows were split along that side.
struct SlantedCase {
    const char* name;
    Polyline outline;
    double shearAreaX, shearAreaY;  // in its own frame
    int level;
    double degrees;
};

void PrintTo(const SlantedCase& c, std::ostream* os) { *os << c.name << " turned " << c.degrees; }

class SlantedSection : public PropsTest, public ::testing::WithParamInterface<SlantedCase> {};

TEST_P(SlantedSection, HasTheShearComplianceOfItsOwnFrameTurned)
{
    const SlantedCase& c = GetParam();
    const double angle = c.degrees * std::numbers::pi / 180.0, cs = std::cos(angle), sn = std::sin(angle);
    Polyline outline;
    for (const auto& [x, y] : c.outline)
        outline.push_back({cs * x - sn * y, sn * x + cs * y});
    T_SECTION_D* section = nullptr;
    ASSERT_NO_FATAL_FAILURE(CalculateSteelOutline(outline, c.level, section));
    const double expected[2] = {1.0 / (cs * cs / c.shearAreaX + sn * sn / c.shearAreaY),
                                1.0 / (sn * sn / c.shearAreaX + cs * cs / c.shearAreaY)};
    for (int d = 0; d < 2; ++d) {
        const double area = section->results[d == 0 ? RESULT_ASX : RESULT_ASY];
        EXPECT_GE(area, expected[d] * (1.0 - 1e-4)) << d;
        EXPECT_LE(area, expected[d] * 1.03) << d;
    }
}

std::vector<SlantedCase> SlantedCases()
{
    const Polyline strip = {{0, 0}, {200, 0}, {200, 2}, {0, 2}};
    const double fiveSixths = 5.0 / 6.0 * 400.0;
    const reference_sections::ReferenceSection& wedge = reference_sections::TaperedSections()[0];
    const Polyline wedgeOutline(wedge.outline.begin(), wedge.outline.end());
    return {{"Strip", strip, fiveSixths, fiveSixths, 2, 30.0},
            {"Strip", strip, fiveSixths, fiveSixths, 2, 120.0},
            {"Wedge", wedgeOutline, wedge.shearAreaX, wedge.shearAreaY, 1, 3.0},
            {"Wedge", wedgeOutline, wedge.shearAreaX, wedge.shearAreaY, 1, 30.0}};
}

INSTANTIATE_TEST_SUITE_P(TurnedBy, SlantedSection, ::testing::ValuesIn(SlantedCases()), [](const auto& info) {
    return std::string(info.param.name) + std::to_string(static_cast<int>(info.param.degrees)) + "Degrees";
});

}  // namespace
