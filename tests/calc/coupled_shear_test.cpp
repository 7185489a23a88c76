// Shear areas of wide sections whose principal axes are not x and y: sine
// sheets turned about their middle, whose shear flows balance the coupled
// bending-stress gradient, against the thin-wall figure of that flow worked
// out along their centrelines; the same sheets mirrored about their middle
// (product of inertia 0) beside them; wide sections drawn at a slant.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "FoldedPlates.h"
#include "ReferenceSections.h"
#include "calc/PropsTestSupport.h"
#include "calc/SectionFrame.h"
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
// was 1.2 % high at level 3. Level 3 takes minutes under the sanitizers, so
// it runs the widest sheet only; the benchmark runs the whole range.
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

    model.SetTolerance(0.1);
    const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawPolygon(model, outline));
    ASSERT_NE(id, 0);
    T_SECTION_D* section = &FoundRecord(model.FindSection(id), "section", id);
    model.BeginUndoAction();
    ASSERT_TRUE(model.MeshPlaneSection(section, c.level, 0.0)) << ::testing::PrintToString(user.BoxTexts());
    ASSERT_TRUE(model.CalcPlaneSectionProperties(section)) << ::testing::PrintToString(user.BoxTexts());
    for (const std::string& line : user.lines)
        EXPECT_EQ(line.find("* Shear areas of plane section"), std::string::npos) << line;
    EXPECT_NEAR(section->results[RESULT_ASX] / expectedX, 1.0, 0.003);
    EXPECT_NEAR(section->results[RESULT_ASY] / expectedY, 1.0, 0.003);
}

INSTANTIATE_TEST_SUITE_P(WavesAndPhases, SineSheet,
                         ::testing::Values(SheetCase{4, false, 1, 0.0}, SheetCase{10, true, 1, 0.0},
                                           SheetCase{16, false, 1, 30.0}, SheetCase{18, false, 3, 0.0}),
                         [](const auto& info) {
                             return std::to_string(info.param.waves) + (info.param.cosinePhase ? "Cosine" : "Sine") +
                                    "Level" + std::to_string(info.param.level) + "Turned" +
                                    std::to_string(static_cast<int>(info.param.turnDegrees));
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

// A strip 200 × 2 drawn at a slant is still a strip: its shear areas are
// 5/6 A whichever way the force acts. At level 2 they are within 3 % (the
// strip lying flat reads its thickness's 2.4 % high there). Turned by 30°
// it fills its x/y box like a compact section, and read with cantilevers
// sized to its diagonal it gave 4 % and 14 % high (a strip 500 × 1, 1 and
// 3 instead of 417).
class SlantedStrip : public PropsTest, public ::testing::WithParamInterface<double> {};

TEST_P(SlantedStrip, HasTheShearAreasOfTheStrip)
{
    const double angle = GetParam() * std::numbers::pi / 180.0, cs = std::cos(angle), sn = std::sin(angle);
    std::vector<std::array<double, 2>> corners;
    for (const auto& [x, y] : std::vector<std::array<double, 2>>{{0, 0}, {200, 0}, {200, 2}, {0, 2}})
        corners.push_back({cs * x - sn * y, sn * x + cs * y});
    model.SetTolerance(0.1);
    const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawPolygon(model, corners));
    ASSERT_NE(id, 0);
    T_SECTION_D* section = &FoundRecord(model.FindSection(id), "section", id);
    model.BeginUndoAction();
    ASSERT_TRUE(model.MeshPlaneSection(section, 2, 0.0)) << ::testing::PrintToString(user.BoxTexts());
    ASSERT_TRUE(model.CalcPlaneSectionProperties(section)) << ::testing::PrintToString(user.BoxTexts());
    const double fiveSixths = 5.0 / 6.0 * 400.0;
    for (int result : {RESULT_ASX, RESULT_ASY}) {
        EXPECT_GE(section->results[result], fiveSixths * (1.0 - 1e-4)) << result;
        EXPECT_LE(section->results[result], fiveSixths * 1.03) << result;
    }
}

INSTANTIATE_TEST_SUITE_P(TurnedBy, SlantedStrip, ::testing::Values(30.0, 120.0), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param)) + "Degrees";
});

}  // namespace
