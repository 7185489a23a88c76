// A straight side split by a drawn point, on the line or a hair off it as a
// point typed to three decimals on a slanted face lies, is meshed and
// calculated as the side drawn whole at every level: about as many
// elements, and J within the level's gate of an independent value. Where
// the side is split decides nothing, also where a hole comes near it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MaterialFamilies.h"
#include "OutlineSweep.h"

namespace {

using outline_sweep::Loop;
using outline_sweep::SweepOutline;
using outline_sweep::SweepResult;

// How far the independent values may lie from the exact ones.
constexpr double kReferenceSpread = 1e-3;
// How far a split drawing's elements may lie from the whole side's: the
// sizing gives every drawing the same divisions, and the mesher's ties,
// settled otherwise about a node a hair off the line, move up to 2.7 %.
// Measuring a curve's wall along its own segments, a side split beside the
// hole took 6 % more.
constexpr double kElementsShare = 0.03;

struct SplitDrawing {
    std::string name;
    Loop outline;
};

struct SplitCase {
    std::string name;
    material_families::FamilyCase whole;  // the outline drawn one line a side, and its reference region
    std::vector<SplitDrawing> splits;     // the same outline with a side split
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// The loops of the case with the outline replaced.
std::vector<Loop> WithOutline(const material_families::FamilyCase& c, const Loop& outline)
{
    std::vector<Loop> loops = {outline};
    if (!c.region.hole.empty())
        loops.push_back(c.region.hole);
    return loops;
}

// An I 167.5 deep, flanges 43.2 x 13.9, web 15.6, the right face of its web
// split at its middle on the line, and a hair out of it or into it there:
// its halves turn by 2e-6 where they meet, as with a point typed to three
// decimals on a slanted face.
SplitCase SplitWebFace()
{
    const double depth = 167.5, width = 43.2, flange = 13.9, web = 15.6;
    const double left = (width - web) / 2.0, right = left + web, half = (depth - 2.0 * flange) / 2.0;
    SplitCase c{"I with its web's face split", material_families::ICase(depth, width, flange, web), {}};
    c.whole.shape.tolerance = 0.001;
    const auto split = [&](double off) {
        return Loop{{0, 0},          {width, 0},     {width, flange}, {right, flange}, {right + off, depth / 2.0},
                    {right, depth - flange}, {width, depth - flange}, {width, depth}, {0, depth},
                    {0, depth - flange}, {left, depth - flange}, {left, flange}, {0, flange}};
    };
    for (const double turn : {0.0, 2e-6, -2e-6})
        c.splits.push_back({"turning " + std::to_string(turn), split(std::tan(turn / 2.0) * half)});
    c.whole.region.outline = split(0.0);
    c.whole.region.outline.erase(c.whole.region.outline.begin() + 4);
    return c;
}

// A plate 100 x 60 with a 36-gon hole of radius 12 at (70, 30), 18 from
// its right side: that side split at its middle, nearest the hole, and the
// left side split at its middle, far from it, each on the line and a hair
// out of it or into it.
SplitCase SplitPlateSide()
{
    const Loop hole = material_families::Reversed(material_families::PolygonPoints(36, 12, 12));
    Loop moved;
    for (const auto& p : hole)
        moved.push_back({p[0] + 70.0, p[1] + 30.0});
    const Loop plate = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    SplitCase c{"plate with a hole near its side", material_families::PolygonCase("", "plate", plate, moved), {}};
    c.whole.shape.tolerance = 0.001;
    c.whole.region.centre = {70.0, 30.0};
    c.whole.region.growth = 1.4;
    for (const double turn : {0.0, 2e-6, -2e-6}) {
        const double off = std::tan(turn / 2.0) * 30.0;
        c.splits.push_back({"near side split turning " + std::to_string(turn),
                            {{0, 0}, {100, 0}, {100 + off, 30}, {100, 60}, {0, 60}}});
        c.splits.push_back({"far side split turning " + std::to_string(turn),
                            {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {-off, 30}}});
    }
    return c;
}

class SplitSides : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSides, MeshAndCalculateAsTheSideDrawnWholeAtEveryLevel)
{
    const SplitCase& c = GetParam();
    const double reference = material_families::ReferenceProperties(c.whole).torsion;
    ASSERT_GT(reference, 0.0);
    const double tolerance = c.whole.shape.tolerance;
    for (int level = 1; level <= 5; ++level) {
        const SweepOutline whole{"", c.name, WithOutline(c.whole, c.whole.region.outline), tolerance};
        const SweepResult drawnWhole = outline_sweep::CalculateOutline(whole, level);
        ASSERT_EQ(drawnWhole.outcome, SweepResult::Calculated) << drawnWhole.why;
        for (const SplitDrawing& split : c.splits) {
            SCOPED_TRACE(split.name + " at level " + std::to_string(level));
            const SweepOutline drawn{"", split.name, WithOutline(c.whole, split.outline), tolerance};
            const SweepResult result = outline_sweep::CalculateOutline(drawn, level);
            ASSERT_EQ(result.outcome, SweepResult::Calculated) << result.why;
            const double area = outline_sweep::ShoelaceArea(drawn);
            EXPECT_NEAR(result.area, area, 1e-9 * area);
            EXPECT_NEAR(result.elements, drawnWhole.elements, kElementsShare * drawnWhole.elements)
                << "drawn whole: " << drawnWhole.elements;
            EXPECT_GE(result.torsion, reference * (1.0 - kReferenceSpread));
            EXPECT_LE(result.torsion, reference * (1.0 + outline_sweep::TorsionBound(level) + kReferenceSpread));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SplitSides, ::testing::Values(SplitWebFace(), SplitPlateSide()),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                             return info.index == 0 ? std::string("WebFace") : std::string("PlateSideNearAHole");
                         });

}  // namespace
