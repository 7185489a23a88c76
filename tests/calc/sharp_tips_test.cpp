// Sharp and blunted tips, as drawn and imported outlines bring them: a tip
// is a corner, not a sliver. Each section calculates at level 3, within its
// 2 % where an independent J is known; none is refused as a sliver or as a
// poor mesh, none is taken for a section without area, none runs for
// minutes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PropsShapes.h"
#include "ReferenceSections.h"
#include "calc/PropsTestSupport.h"
#include "sections/SharpTipOutlines.h"
#include "support/ProcessorTime.h"

namespace {

using Corners = std::vector<std::array<double, 2>>;

Corners CornersOf(const Outline& outline)
{
    Corners corners;
    for (const std::vector<double>& point : outline)
        corners.push_back({point[0], point[1]});
    return corners;
}

// J of a thin isosceles wedge of base b and length L: the thin-wall
// integral of t³/3 along it, b³L/12, less what the free end of a narrow
// rectangle t thick loses, 0.105 t⁴, at its base. It gives 0.7 % less than
// the reference value of a wedge 12 × 150; the error falls with the square
// of b / L.
double ThinWedgeTorsion(double base, double length)
{
    return std::pow(base, 3) * length / 12.0 - 0.105 * std::pow(base, 4);
}

struct TipCase {
    const char* name;
    Outline outline;
    double expectedTorsion = 0.0;  // 0 where no independent value is known
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class SharpTips : public PropsTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(SharpTips, CalculateWithinTheLevelsBound)
{
    const Outline& outline = GetParam().outline;
    model.SetTolerance(0.0001);
    const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawPolygon(model, CornersOf(outline)));
    ASSERT_NE(id, 0);
    T_SECTION_D* section = &FoundRecord(model.FindSection(id), "section", id);
    user.ClearRecords();
    model.BeginUndoAction();
    const double start = ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const bool calculated = model.MeshPlaneSection(section, 3, 0.0) && model.CalcPlaneSectionProperties(section);
    // Not a timing: a bound far above the processor seconds these take, far
    // below the minutes a looping mesher took. Processor time, so that a busy
    // machine does not reach it.
    EXPECT_LT(ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID) - start, 300.0);
    ASSERT_TRUE(calculated) << ::testing::PrintToString(user.BoxTexts()) << ::testing::PrintToString(user.lines);
    const double area = std::fabs(ShoelaceArea(outline));
    const double* r = section->results;
    EXPECT_NEAR(r[RESULT_A], area, 1e-9 * area);
    // J lies between 0 and the polar moment for every section; within the
    // level's 2 % of an independent value where one is known.
    EXPECT_GT(r[RESULT_J], 0.0);
    EXPECT_LT(r[RESULT_J], r[RESULT_IXX] + r[RESULT_IYY]);
    if (const double expected = GetParam().expectedTorsion; expected > 0.0) {
        EXPECT_NEAR(r[RESULT_J], expected, 0.02 * expected);
    }
}

const double kHalfDegree = std::numbers::pi / 360.0;

INSTANTIATE_TEST_SUITE_P(
    DrawnAndImported, SharpTips,
    ::testing::Values(
        // A 10-degree wedge 100 long, its tip cut by a flat 0.001 wide.
        TipCase{"WedgeWithAFlat", {{0, 0}, {17.5, 0}, {8.7505, 100}, {8.7495, 100}}},
        // The reference wedge 12 × 150 cut where it is 0.001 wide: the
        // material cut off changes its J by far less than the level's 2 %.
        TipCase{"ReferenceWedgeWithAFlat",
                {{0, 0}, {12, 0}, {6.0005, 150.0 * (1.0 - 0.001 / 12.0)}, {5.9995, 150.0 * (1.0 - 0.001 / 12.0)}},
                reference_sections::TaperedSections()[0].torsion},
        TipCase{"Airfoil40PointsASide", Naca0012(100.0, 40)},
        TipCase{"Airfoil40PointsASideClockwise", Reversed(Naca0012(100.0, 40))},
        TipCase{"Airfoil200PointsASide", Naca0012(100.0, 200)},
        TipCase{"Airfoil200PointsASideClockwise", Reversed(Naca0012(100.0, 200))},
        TipCase{"SplitOneDegreeTriangle", SplitTipTriangle(100.0, 1.0, 1.0),
                ThinWedgeTorsion(200.0 * std::sin(kHalfDegree), 100.0 * std::cos(kHalfDegree))},
        // A fin 2 wide at its foot, 100 high, on a block 100 × 100: J of the
        // block, to which the fin adds about 2³ × 100 / 12, 5e-6 of it.
        TipCase{"BlockWithASharpFin",
                {{0, 0}, {100, 0}, {100, 100}, {51, 100}, {50, 200}, {49, 100}, {0, 100}},
                props_shapes::RectangleTorsion(100.0, 100.0)}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain 1-degree wedge 100 long meshes at every level. Its short base took
// a few divisions beside sides divided at the wall's size, and at levels 4
// and 5 the refinement left a node a hair's breadth from it: the finer
// levels were refused as poor where the coarser ones calculated.
TEST_F(PropsTest, PlainOneDegreeWedgeMeshesAtEveryLevel)
{
    const double half = std::numbers::pi / 360.0;
    const Outline wedge = {{0.0, 0.0}, {100.0 * std::cos(half), -100.0 * std::sin(half)},
                           {100.0 * std::cos(half), 100.0 * std::sin(half)}};
    model.SetTolerance(0.0001);
    const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawPolygon(model, CornersOf(wedge)));
    ASSERT_NE(id, 0);
    T_SECTION_D* section = &FoundRecord(model.FindSection(id), "section", id);
    for (int level = 1; level <= 5; ++level) {
        user.ClearRecords();
        EXPECT_TRUE(model.MeshPlaneSection(section, level, 0.0))
            << "level " << level << ": " << ::testing::PrintToString(user.BoxTexts());
    }
}

}  // namespace
