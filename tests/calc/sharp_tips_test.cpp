// Sharp and blunted tips, as drawn and imported outlines bring them: a tip
// is a corner, not a sliver. Each section calculates, or the calculation
// says at once that the mesh the tip makes is too poor; none is refused as a
// sliver, none is taken for a section without area, none runs for minutes.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PropsShapes.h"
#include "calc/PropsTestSupport.h"

namespace {

using Outline = std::vector<std::array<double, 2>>;

// NACA 0012 of chord 100 with its trailing edge closed to a point, `points`
// a side in cosine spacing, counter-clockwise from the leading edge. (Drawn
// from the trailing edge, the 200-point one is taken for a hole: the probe
// beside its first line, a thousandth off, falls outside the thin tail.)
Outline Naca0012(int points)
{
    const auto halfThickness = [](double x) {
        const double c = x / 100.0;
        return 0.6 * 100.0 *
               (0.2969 * std::sqrt(c) - 0.1260 * c - 0.3516 * c * c + 0.2843 * c * c * c - 0.1036 * c * c * c * c);
    };
    const auto station = [points](int i) { return 50.0 * (1.0 - std::cos(std::numbers::pi * i / points)); };
    Outline outline;
    for (int i = 0; i <= points; ++i)
        outline.push_back({station(i), i == points ? 0.0 : -halfThickness(station(i))});
    for (int i = points - 1; i > 0; --i)
        outline.push_back({station(i), halfThickness(station(i))});
    return outline;
}

// A triangle 100 long with a 1-degree tip, each side split 1 from the tip.
Outline SplitOneDegreeTriangle()
{
    const double half = 100.0 * std::tan(std::numbers::pi / 360.0);
    return {{0, -half}, {99, -half / 100.0}, {100, 0}, {99, half / 100.0}, {0, half}};
}

struct TipCase {
    const char* name;
    Outline outline;
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

// Area of a simple polygon, counter-clockwise.
double AreaOf(const Outline& p)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += p[i][0] * p[(i + 1) % p.size()][1] - p[(i + 1) % p.size()][0] * p[i][1];
    return twice / 2.0;
}

class SharpTips : public PropsTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(SharpTips, CalculateOrSayAtOnceThatTheTipsMeshIsPoor)
{
    const Outline& outline = GetParam().outline;
    model.SetTolerance(0.0001);
    const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawPolygon(model, outline));
    ASSERT_NE(id, 0);
    T_SECTION_D* section = &FoundRecord(model.FindSection(id), "section", id);
    user.ClearRecords();
    model.BeginUndoAction();
    const auto start = std::chrono::steady_clock::now();
    const bool calculated = model.MeshPlaneSection(section, 3, 0.0) && model.CalcPlaneSectionProperties(section);
    // Not a timing: a bound far above the seconds these take, far below the
    // minutes a looping mesher took.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 120.0);
    if (!calculated) {
        EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Very poor mesh is generated and the mesh level seems "
                                                            "unsuitable.\n\nChange the mesh density level (up) or "
                                                            "mesh size (down)."})
            << ::testing::PrintToString(user.lines);
        return;
    }
    // No independent J is known for these: it lies between 0 and the polar
    // moment (exact on any mesh, as the area is), which bounds it for every
    // section.
    const double area = AreaOf(outline);
    const double* r = section->results;
    EXPECT_NEAR(r[RESULT_A], area, 1e-9 * area);
    EXPECT_GT(r[RESULT_J], 0.0);
    EXPECT_LT(r[RESULT_J], r[RESULT_IXX] + r[RESULT_IYY]);
}

INSTANTIATE_TEST_SUITE_P(
    DrawnAndImported, SharpTips,
    ::testing::Values(
        // A 10-degree wedge 100 long, its tip cut by a flat 0.001 wide.
        TipCase{"WedgeWithAFlat", {{0, 0}, {17.5, 0}, {8.7505, 100}, {8.7495, 100}}},
        TipCase{"Airfoil40PointsASide", Naca0012(40)}, TipCase{"Airfoil200PointsASide", Naca0012(200)},
        TipCase{"SplitOneDegreeTriangle", SplitOneDegreeTriangle()},
        // A fin 2 wide at its foot, 100 high, on a block 100 × 100.
        TipCase{"BlockWithASharpFin", {{0, 0}, {100, 0}, {100, 100}, {51, 100}, {50, 200}, {49, 100}, {0, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
