// Shear areas of thin walls whose shear flow settles far from the solid
// model's held root: trapezoidal decks whichever way they lie, a square tube
// slit along one wall, slit tubes and the reference deck. Each is checked
// against an independent value (the reference's, or the thin-wall figure
// worked out along its centreline) and against the same model with
// cantilevers twice as long on the same mesh: the model's length must no
// longer show in them. A section past what the model can reach says so.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FoldedPlates.h"
#include "ReferenceSections.h"
#include "StructuredPlaneMeshes.h"
#include "calc/PropsTestSupport.h"
#include "calc/SectPropFem.h"

namespace {

using folded_plates::DeckCentreline;
using folded_plates::Point;
using folded_plates::Polyline;
using folded_plates::SlitSquareCentreline;
using folded_plates::ThickenedOutline;
using folded_plates::ThinWallShearArea;

const Polyline kReferenceDeckCentreline = {{0, 0},     {100, 0}, {120, 60}, {170, 60}, {190, 0},
                                           {350, 0},   {370, 60}, {420, 60}, {440, 0},  {600, 0},
                                           {620, 60},  {670, 60}, {690, 0},  {790, 0}};

// The reference deck's outline is its centreline thickened as the reference
// says, and the thin-wall figures along it are the ones it quotes.
TEST(FoldedPlateShapes, ThickenedCentrelineAndThinWallFiguresMatchTheReferenceDeck)
{
    const Polyline outline = ThickenedOutline(kReferenceDeckCentreline, 1.0);
    const reference_sections::Outline& reference = reference_sections::FoldedPlateSections()[0].outline;
    ASSERT_EQ(outline.size(), reference.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        EXPECT_NEAR(outline[i][0], reference[i][0], 1e-9) << i;
        EXPECT_NEAR(outline[i][1], reference[i][1], 1e-9) << i;
    }
    EXPECT_NEAR(ThinWallShearArea(kReferenceDeckCentreline, 1.0, 1), 216.02, 0.005);
    EXPECT_NEAR(ThinWallShearArea(kReferenceDeckCentreline, 1.0, 0), 474.09, 0.005);
}

// A deck 1000 wide and 50 deep of four ribs at a pitch of 250, wall 0.75.
const Polyline kDeckCentreline = DeckCentreline(4, 190, 15, 30, 50);
constexpr double kDeckWall = 0.75;
const Polyline kSlitSquareCentreline = SlitSquareCentreline(200, 1, 2);

Polyline Turned(Polyline outline)
{
    for (Point& p : outline)
        p = {-p[1], p[0]};
    return outline;
}

struct LengthCase {
    const char* name;
    Polyline outline;
    int level;
    double shearAreaX, shearAreaY;  // independent values
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name << " level " << c.level; }

std::vector<LengthCase> LengthCases()
{
    const double deckX = ThinWallShearArea(kDeckCentreline, kDeckWall, 0);
    const double deckY = ThinWallShearArea(kDeckCentreline, kDeckWall, 1);
    const double squareX = ThinWallShearArea(kSlitSquareCentreline, 1.0, 0);
    const double squareY = ThinWallShearArea(kSlitSquareCentreline, 1.0, 1);
    const Polyline deck = ThickenedOutline(kDeckCentreline, kDeckWall);
    const Polyline square = ThickenedOutline(kSlitSquareCentreline, 1.0);
    std::vector<LengthCase> cases = {
        {"Deck1000x50", deck, 1, deckX, deckY},
        {"Deck1000x50Turned", Turned(deck), 1, deckY, deckX},
        {"SlitSquare200", square, 1, squareX, squareY},
        {"SlitSquare200", square, 3, squareX, squareY},
    };
    const reference_sections::ReferenceSection& referenceDeck = reference_sections::FoldedPlateSections()[0];
    cases.push_back({referenceDeck.name, referenceDeck.outline, 1, referenceDeck.shearAreaX, referenceDeck.shearAreaY});
    const std::vector<reference_sections::ReferenceSection>& sections = reference_sections::Sections();
    for (std::size_t i = reference_sections::kFirstSlitTube; i < reference_sections::kFirstSlitTube + 2; ++i) {
        for (int level : {1, 3})
            cases.push_back({sections[i].name, sections[i].outline, level, sections[i].shearAreaX,
                             sections[i].shearAreaY});
    }
    return cases;
}

class ShearLengthTest : public PropsTest {
protected:
    // The shear areas of the section's mesh from cantilevers lengthFactor long.
    std::pair<double, double> ShearAreasAt(double lengthFactor, bool& mayBeHigh) const
    {
        double area = 0.0, sx = 0.0, sy = 0.0;
        for (const auto& [id, element] : model.m_feElements) {
            std::vector<std::pair<double, double>> corners;
            for (int node : element->nodeIds)
                corners.emplace_back(model.m_feNodes.at(node)->xy[0], model.m_feNodes.at(node)->xy[1]);
            const plane_meshes::PolygonMoments m = plane_meshes::MomentsOf(corners);
            area += m.area;
            sx += m.sx;
            sy += m.sy;
        }
        const double centroid[2] = {sx / area, sy / area};
        double torsion = 0.0, x = 0.0, y = 0.0;
        bool torsionMayBeHigh = false;
        EXPECT_TRUE(CSectPropFem(lengthFactor).Calculate(model.m_feNodes, model.m_feElements, model.m_materials, 1,
                                                         centroid, torsion, x, y, &torsionMayBeHigh, &mayBeHigh));
        return {x, y};
    }
};

class ShearAreaLength : public ShearLengthTest, public ::testing::WithParamInterface<LengthCase> {};

// Within 3 % at level 1 and 1 % at level 3 of the independent values (the
// thin-wall figures lie a few tenths of a percent below the exact ones, and
// the model's values above them), with no line saying they may be high;
// and within 0.1 % of a model twice as long. Before the shear cantilevers
// followed the section, the decks and the slit square moved by 0.3 to 0.6 %
// and the slit tubes by 0.3 % with the length.
TEST_P(ShearAreaLength, ShearAreasAreRightAndDoNotDependOnTheCantileverLength)
{
    const LengthCase& c = GetParam();
    T_SECTION_D* section = nullptr;
    ASSERT_NO_FATAL_FAILURE(CalculateSteelOutline(c.outline, c.level, section));
    const double bound = c.level == 1 ? 0.03 : 0.01;
    const double* r = section->results;
    EXPECT_GE(r[RESULT_ASX], c.shearAreaX * (1.0 - 1e-4));
    EXPECT_LE(r[RESULT_ASX], c.shearAreaX * (1.0 + bound));
    EXPECT_GE(r[RESULT_ASY], c.shearAreaY * (1.0 - 1e-4));
    EXPECT_LE(r[RESULT_ASY], c.shearAreaY * (1.0 + bound));

    bool mayBeHigh = true;
    const auto [x, y] = ShearAreasAt(2.0 * CSectPropFem::kDefaultLengthFactor, mayBeHigh);
    EXPECT_FALSE(mayBeHigh);
    EXPECT_NEAR(x / r[RESULT_ASX], 1.0, 1e-3);
    EXPECT_NEAR(y / r[RESULT_ASY], 1.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(ThinOpenWalls, ShearAreaLength, ::testing::ValuesIn(LengthCases()), [](const auto& info) {
    return std::string(info.param.name) + "Level" + std::to_string(info.param.level);
});

// A deck 500 wide of two ribs, wall 1.5, meshed at level 1.
class DeckOfTwoRibs : public ShearLengthTest {
protected:
    void SetUp() override
    {
        model.SetTolerance(0.1);
        const int id = props_shapes::GenerateSteelSection(
            model, props_shapes::DrawPolygon(model, ThickenedOutline(kCentreline, kWall)));
        ASSERT_NE(id, 0);
        model.BeginUndoAction();
        ASSERT_TRUE(model.MeshPlaneSection(model.FindSection(id), 1, 0.0)) << ::testing::PrintToString(user.BoxTexts());
    }

    const Polyline kCentreline = DeckCentreline(2, 190, 15, 30, 50);
    static constexpr double kWall = 1.5;
};

// Cantilevers a twentieth of the usual length leave the shear flow along a
// deck's depth far from settled: the first pair of lengths takes 5 % of the
// compliance away by extrapolation, and that extrapolation alone reads the
// area 20 % high. The lengths grow until the share taken away is small, and
// the area is then as right as at the usual lengths.
TEST_F(DeckOfTwoRibs, ShortCantileversGrowUntilTheExtrapolationTakesLittleAway)
{
    bool mayBeHigh = true;
    const double depthwise = ShearAreasAt(CSectPropFem::kDefaultLengthFactor / 20.0, mayBeHigh).second;
    EXPECT_FALSE(mayBeHigh);
    const double thinWall = ThinWallShearArea(kCentreline, kWall, 1);
    EXPECT_GE(depthwise, thinWall * (1.0 - 1e-4));
    EXPECT_LE(depthwise, thinWall * 1.02);
}

// Cantilevers sixteen times the usual length carry so much rounding that the
// next length it allows lies only 3 % further out. Extrapolated over so short
// a stretch, the pair's rounding is magnified some fifteenfold: the depthwise
// area read 0.14 % off the one of the usual lengths, and was said settled.
// Lengths closer than half again keep the last reading, said to be
// possibly high, within a hundredth of a percent of the usual one.
TEST_F(DeckOfTwoRibs, LengthsTooCloseToExtrapolateKeepTheLastReadingUnsettled)
{
    bool usualMayBeHigh = true;
    const double usual = ShearAreasAt(CSectPropFem::kDefaultLengthFactor, usualMayBeHigh).second;
    ASSERT_FALSE(usualMayBeHigh);
    bool mayBeHigh = false;
    const double far = ShearAreasAt(16.0 * CSectPropFem::kDefaultLengthFactor, mayBeHigh).second;
    EXPECT_TRUE(mayBeHigh);
    EXPECT_NEAR(far / usual, 1.0, 2e-4);
}

// The rounding of a reading grows with the cantilevers' length, so the
// longer they are, the closer the next length it allows: here about 330
// times the usual length over the present one's multiple. Lengths half again
// apart or more are extrapolated; closer ones are not, and keep the last
// reading, said to be possibly high. At ten and a half times the usual
// length the next lies 1.57 times further out, and the area is settled; at
// eleven and a half times it lies 1.44 times out and the last reading stays
// within two hundredths of a percent of the usual one. The settled area
// carries the pair's rounding, magnified by the extrapolation, and that
// rounding follows the order of the equations: between nine and eleven
// times the usual length it came to 2.5e-4, 6.8e-4 and 9.9e-4 of the area
// under the given, the reducing and the level-by-level order.
TEST_F(DeckOfTwoRibs, LengthsHalfAgainApartAreExtrapolatedAndCloserOnesAreNot)
{
    bool usualMayBeHigh = true;
    const double usual = ShearAreasAt(CSectPropFem::kDefaultLengthFactor, usualMayBeHigh).second;
    ASSERT_FALSE(usualMayBeHigh);
    const struct {
        double multiple;
        bool settled;
        double within;
    } cases[] = {{10.5, true, 1.5e-3}, {11.5, false, 2e-4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiple);
        bool mayBeHigh = c.settled;
        const double area = ShearAreasAt(c.multiple * CSectPropFem::kDefaultLengthFactor, mayBeHigh).second;
        EXPECT_EQ(mayBeHigh, !c.settled);
        EXPECT_NEAR(area / usual, 1.0, c.within);
    }
}

}  // namespace

