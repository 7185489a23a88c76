// J and the shear areas of thin-walled sections drawn as lines, calculated at
// the density levels, against independently computed values: each level puts
// its elements through every wall, however long and thin.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ReferenceSections.h"
#include "calc/PropsTestSupport.h"

namespace {

using reference_sections::ReferenceSection;

struct LevelBounds {
    int level;
    double torsion;  // relative
    double shear;    // relative; 0 = only below the area
};

struct ThinWallCase {
    const ReferenceSection* section;
    LevelBounds bounds;
    bool slender = false;
    // A tighter bound on Asy, where the solid model's length alone once put
    // it past; 0 = none.
    double shearAreaYBound = 0.0;
};

void PrintTo(const ThinWallCase& c, std::ostream* os) { *os << c.section->name << " level " << c.bounds.level; }

class ThinWallAccuracy : public PropsTest, public ::testing::WithParamInterface<ThinWallCase> {};

// J below its reference would be an extrapolation of the cantilever that
// overshoots, so only rounding is allowed. The shear areas come from two
// cantilevers' tips, whose difference may leave an exact one (a strip's
// along its length) a hundred-thousandth low.
constexpr double kTorsionBelow = 1e-9;
constexpr double kShearAreaBelow = 1e-4;

// Displacement-based elements give values from above, so each value lies
// between the reference and the reference raised by its bound, less the
// rounding `below` allows.
void ExpectFromAbove(double value, double reference, double bound, double below, const char* what)
{
    EXPECT_GE(value, reference * (1.0 - below)) << what;
    EXPECT_LE(value, reference * (1.0 + bound)) << what;
}

TEST_P(ThinWallAccuracy, TorsionAndShearAreasAreWithinTheLevelsBounds)
{
    const ReferenceSection& reference = *GetParam().section;
    const LevelBounds& bounds = GetParam().bounds;
    const int id = props_shapes::GenerateSteelSection(model, reference_sections::DrawReferenceSection(model, reference));
    ASSERT_NE(id, 0);
    T_SECTION_D* section = model.FindSection(id);
    model.BeginUndoAction();
    ASSERT_TRUE(model.MeshPlaneSection(section, bounds.level, 0.0)) << ::testing::PrintToString(user.BoxTexts());
    ASSERT_TRUE(model.CalcPlaneSectionProperties(section)) << ::testing::PrintToString(user.BoxTexts());
    const double* r = section->results;
    ASSERT_NEAR(r[RESULT_A], reference.area, 1e-9 * reference.area);
    ExpectFromAbove(r[RESULT_J], reference.torsion, bounds.torsion, kTorsionBelow, "J");
    // Every one of these is within the solid model's reach: no line says J
    // or the shear areas may be high.
    for (const std::string& line : user.lines) {
        EXPECT_EQ(line.find("* J of plane section"), std::string::npos) << line;
        EXPECT_EQ(line.find("* Shear areas of plane section"), std::string::npos) << line;
    }
    if (bounds.shear > 0.0) {
        ExpectFromAbove(r[RESULT_ASX], reference.shearAreaX, bounds.shear, kShearAreaBelow, "Asx");
        ExpectFromAbove(r[RESULT_ASY], reference.shearAreaY, bounds.shear, kShearAreaBelow, "Asy");
    }
    if (GetParam().shearAreaYBound > 0.0)
        ExpectFromAbove(r[RESULT_ASY], reference.shearAreaY, GetParam().shearAreaYBound, kShearAreaBelow, "Asy");
    // One element through a wall makes its shear stress even across it and
    // the shear area the whole area. Level 1's two elements through a
    // slender wall are meant for J only.
    if (bounds.shear > 0.0 || !GetParam().slender) {
        EXPECT_LT(r[RESULT_ASX], 0.98 * reference.area);
        EXPECT_LT(r[RESULT_ASY], 0.98 * reference.area);
    }
}

// Levels 1 and 3 on every section; level 5, whose slender walls take tens of
// thousands of elements, on the first six, on the Z, whose thin open walls
// resist warping hard against their J, and on the slit tubes, whose warping
// reaches furthest along the solid model. The deck sheet at levels 1 and 3,
// with its shear areas checked at level 1 too (its level 5 takes some
// 220,000 elements: the benchmark runs it), and so the corrugated sheet
// (its level 5 takes minutes). The wedge and the tapered fin at
// every level: their walls thin to a point or an edge along their length.
std::vector<ThinWallCase> AllCases()
{
    const LevelBounds levels[] = {{1, 0.06, 0.0}, {3, 0.02, 0.02}, {5, 0.005, 0.01}};
    const std::vector<ReferenceSection>& sections = reference_sections::Sections();
    std::vector<ThinWallCase> cases;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const bool slender = i >= reference_sections::kFirstSlenderSection;
        const bool fineToo = !slender || std::string(sections[i].name) == "Z200x70x2" ||
                             i >= reference_sections::kFirstSlitTube;
        for (const LevelBounds& bounds : levels) {
            if (bounds.level < 5 || fineToo)
                cases.push_back({&sections[i], bounds, slender});
        }
    }
    // A deck sheet, twelve times wider than high: its shear across the width
    // settles from the model's root over a length that follows the width.
    const ReferenceSection& deck = reference_sections::FoldedPlateSections()[0];
    cases.push_back({&deck, {1, 0.06, 0.03}, true});
    cases.push_back({&deck, {3, 0.02, 0.01}, true, 0.002});
    // A corrugated sheet forty times wider than high and turned about its
    // middle: its shear flows follow the coupled bending-stress gradient.
    const ReferenceSection& sheet = reference_sections::CorrugatedSheetSections()[0];
    cases.push_back({&sheet, {1, 0.06, 0.01}, true});
    cases.push_back({&sheet, {3, 0.02, 0.01}, true, 0.002});
    for (const ReferenceSection& tapered : reference_sections::TaperedSections()) {
        for (const LevelBounds& bounds : levels)
            cases.push_back({&tapered, bounds});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ReferenceSections, ThinWallAccuracy, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(info.param.section->name) + "Level" +
                                    std::to_string(info.param.bounds.level);
                         });

// A wall a thousandth of the section's extent still gets the level's
// elements through it: a strip 1000 × 1 at level 1 against Saint-Venant's
// series (the finer levels take tens of thousands of elements here).
TEST_F(PropsTest, StripOfAThousandthOfItsLengthHasItsTorsionWithinLevelOnesBound)
{
    const reference_sections::ReferenceSection strip{"Strip1000x1", {{0, 0}, {1000, 0}, {1000, 1}, {0, 1}}, {},
                                                     1000, props_shapes::RectangleTorsion(1000, 1), 0, 0, 0.1};
    const int id = props_shapes::GenerateSteelSection(model, reference_sections::DrawReferenceSection(model, strip));
    ASSERT_NE(id, 0);
    T_SECTION_D* section = model.FindSection(id);
    model.BeginUndoAction();
    ASSERT_TRUE(model.MeshPlaneSection(section, 1, 0.0)) << ::testing::PrintToString(user.BoxTexts());
    ASSERT_TRUE(model.CalcPlaneSectionProperties(section)) << ::testing::PrintToString(user.BoxTexts());
    ExpectFromAbove(section->results[RESULT_J], strip.torsion, 0.06, kTorsionBelow, "J");
}

// A disc drawn as a polygon of 360 lines, as a drawing brings a circle, costs
// what the disc drawn finely costs: at most twice the elements of the same
// disc drawn in 5-degree steps, which the sizing counts as 10-degree ones,
// and J no further from its own value. Sizing the mesh by the short lines
// once gave 82,000 elements at every level. (A disc in 10-degree steps is
// sized by its diameter, its few points all nodes; 360 points cost more.)
class FacetedDisc : public PropsTest, public ::testing::WithParamInterface<int> {
protected:
    struct Meshed {
        std::size_t elements = 0;
        double torsionOff = 0.0;  // relative to the polygon's own J
    };

    // Each polygon apart from the other, centred at (centreX, 0).
    Meshed Calculate(int sides, double centreX)
    {
        model.SetTolerance(0.01);
        std::vector<std::array<double, 2>> corners;
        for (int k = 0; k < sides; ++k)
            corners.push_back({centreX + kRadius * std::cos(2.0 * std::numbers::pi * k / sides),
                               kRadius * std::sin(2.0 * std::numbers::pi * k / sides)});
        const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawPolygon(model, corners));
        EXPECT_NE(id, 0);
        T_SECTION_D* section = model.FindSection(id);
        if (section == nullptr)
            return {};
        model.BeginUndoAction();
        EXPECT_TRUE(model.MeshPlaneSection(section, GetParam(), 0.0)) << ::testing::PrintToString(user.BoxTexts());
        const std::size_t elements = model.m_feElements.size();
        EXPECT_TRUE(model.CalcPlaneSectionProperties(section)) << ::testing::PrintToString(user.BoxTexts());
        const double torsion = props_shapes::InscribedPolygonTorsion(2.0 * kRadius, sides);
        return {elements, section->results[RESULT_J] / torsion - 1.0};
    }

    static constexpr double kRadius = 50.0;
    // How far the area-ratio value may lie from a polygon's true J.
    static constexpr double kPolygonTorsionSpread = 2e-4;
};

TEST_P(FacetedDisc, CostsAtMostTwiceTheFiveDegreePolygonWithItsAccuracy)
{
    const Meshed coarse = Calculate(72, 0.0);
    const Meshed fine = Calculate(360, 4.0 * kRadius);
    ASSERT_GT(coarse.elements, 0u);
    EXPECT_LE(fine.elements, 2 * coarse.elements) << coarse.elements;
    EXPECT_LE(std::fabs(fine.torsionOff), std::fabs(coarse.torsionOff) + kPolygonTorsionSpread) << coarse.torsionOff;
}

INSTANTIATE_TEST_SUITE_P(Levels, FacetedDisc, ::testing::Values(1, 3, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
