// Outlines that pass the sliver refusal mesh and calculate at every level:
// small steps, bumps and notches, holes near edges, fins, any scale. The
// element counts do not fall as the level rises, the area is the outline's
// own, and J lies within each level's bound where an independent value is
// known. The seeded sweep runs its heavy part in the benchmarks.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "OutlineSweep.h"
#include "PropsShapes.h"
#include "support/ScriptedUserPorts.h"

namespace {

using outline_sweep::CalculateOutline;
using outline_sweep::Loop;
using outline_sweep::SweepOutline;
using outline_sweep::SweepResult;

using outline_sweep::TorsionBound;

struct NamedShape {
    const char* name;
    SweepOutline outline;
    double torsion = 0.0;  // independent J, 0 when none is known
    // What the drawn detail may change of that J, relative.
    double detail = 0.0;
};

void PrintTo(const NamedShape& shape, std::ostream* os) { *os << shape.name; }

class NamedShapes : public ::testing::TestWithParam<NamedShape> {};

TEST_P(NamedShapes, CalculateAtEveryLevelWithCountsThatDoNotFall)
{
    const NamedShape& shape = GetParam();
    const double area = outline_sweep::ShoelaceArea(shape.outline);
    int fewest = 0;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SweepResult result = CalculateOutline(shape.outline, level);
        ASSERT_EQ(result.outcome, SweepResult::Calculated) << result.why;
        EXPECT_NEAR(result.area, area, 1e-9 * area);
        EXPECT_GE(result.elements, fewest);
        fewest = result.elements;
        if (shape.torsion > 0.0) {
            EXPECT_GT(result.torsion, shape.torsion * (1.0 - shape.detail));
            EXPECT_LT(result.torsion, shape.torsion * (1.0 + TorsionBound(level) + shape.detail));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SmallFeaturesAndGaps, NamedShapes,
    ::testing::Values(
        // A bump 1 wide and 0.1 high at the middle of a square's side: the
        // bump adds about 0.1³ × 1 / 3 to J.
        NamedShape{"BumpOnASquare",
                   {"named", "bump", {{{0, 0}, {100, 0}, {100, 100}, {50.5, 100}, {50.5, 100.1}, {49.5, 100.1},
                                       {49.5, 100}, {0, 100}}}},
                   props_shapes::RectangleTorsion(100, 100),
                   1e-6},
        // A step 0.1 × 0.1 cut from a corner of a rectangle 100 × 50.
        NamedShape{"StepAtACorner",
                   {"named", "step", {{{0, 0}, {100, 0}, {100, 49.9}, {99.9, 49.9}, {99.9, 50}, {0, 50}}}},
                   props_shapes::RectangleTorsion(100, 50),
                   1e-4},
        // A hole 0.5 from the edge of a rectangle: no independent J.
        NamedShape{"HoleBesideAnEdge",
                   {"named", "ligament",
                    {outline_sweep::Rectangle(0, 0, 100, 50),
                     outline_sweep::Reversed(outline_sweep::Rectangle(70, 20, 99.5, 30))}}},
        // A notch 0.242 wide and 0.182 deep at the middle of the top side
        // of a rectangle 100 x 50: the first triangles run from its fine
        // nodes to the far side, and the fine size must not run along them.
        // It takes off less than 0.1 % of J.
        NamedShape{"NotchAtTheMiddleOfASide",
                   {"named", "notch", {{{0, 0}, {100, 0}, {100, 50}, {50.121, 50}, {50.121, 49.818}, {49.879, 49.818},
                                       {49.879, 50}, {0, 50}}}},
                   props_shapes::RectangleTorsion(100, 50),
                   1e-3},
        // A notch tapering to 0.5 from the far edge of a square.
        NamedShape{"NotchTaperingToTheFarEdge",
                   {"named", "notch", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 60}, {99.5, 51}, {99.5, 49},
                                        {0, 40}}}, 0.001}},
        // A fin 0.02 thick and 2 long on a square 100: thin, but far from
        // a sliver; it adds about 0.02³ × 2 / 3 to J.
        NamedShape{"FinOnASquare",
                   {"named", "fin", {{{0, 0}, {100, 0}, {100, 100}, {50.01, 100}, {50.01, 102}, {49.99, 102},
                                      {49.99, 100}, {0, 100}}}},
                   props_shapes::RectangleTorsion(100, 100),
                   1e-6}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain rectangle 100 x 50: its sides divide into equal spacings at some
// levels and into slightly different ones at others, and neither may mesh it
// more coarsely than the level before.
INSTANTIATE_TEST_SUITE_P(PlainOutlines, NamedShapes,
                         ::testing::Values(NamedShape{"Rectangle",
                                                      {"named", "rectangle", {outline_sweep::Rectangle(0, 0, 100, 50)}},
                                                      props_shapes::RectangleTorsion(100, 50)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rectangle drawn at any scale, with its tolerance, takes the same
// elements at every level, and J scales by the fourth power of the factor.
TEST(ScaledOutlines, MeshAlikeAtEveryScale)
{
    const SweepOutline base{"scaled", "rectangle", {outline_sweep::Rectangle(0, 0, 100, 50)}, 1e-4};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SweepResult unscaled = CalculateOutline(base, level);
        ASSERT_EQ(unscaled.outcome, SweepResult::Calculated) << unscaled.why;
        EXPECT_LT(unscaled.torsion, props_shapes::RectangleTorsion(100, 50) * (1.0 + TorsionBound(level)));
        for (const double factor : {1e-7, 1e-6, 1e6}) {
            SCOPED_TRACE("scaled by " + std::to_string(factor));
            const SweepResult scaled = CalculateOutline(outline_sweep::Scaled(base, factor), level);
            ASSERT_EQ(scaled.outcome, SweepResult::Calculated) << scaled.why;
            EXPECT_EQ(scaled.elements, unscaled.elements);
            const double expected = unscaled.torsion * std::pow(factor, 4);
            EXPECT_NEAR(scaled.torsion, expected, 1e-6 * expected);
        }
    }
}

// A disc drawn as many short straight sides: the inside takes the level's
// size, not the length of the sides, so each level meshes it more finely
// than the one before. The sizes step by 4 / 3 and 3 / 2, which takes the
// elements up by about 1.8 and 2.25 times; a level that took the sides'
// own length gave two levels the same mesh.
TEST(FinelyDrawnOutlines, TheInsideTakesEachLevelsOwnSize)
{
    Loop disc;
    constexpr int kSides = 90;
    for (int k = 0; k < kSides; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / kSides;
        disc.push_back({50.0 * std::cos(angle), 50.0 * std::sin(angle)});
    }
    const SweepOutline outline{"named", "disc of 90 sides", {disc}};
    int before = 0;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SweepResult result = CalculateOutline(outline, level, true);
        ASSERT_EQ(result.outcome, SweepResult::Calculated) << result.why;
        EXPECT_GE(result.elements, 1.5 * before);
        before = result.elements;
    }
}

// A plate with a hole close to its edge: the ligament carries little of the
// torsion and takes few elements through it, a little more from level to
// level. The nodes of its two faces drifting in and out of step along it
// made the count jump, a finer level taking as few as half the elements of
// the one before at each of these ligaments.
TEST(HolesNearAnEdge, TheLigamentTakesMoreElementsFromLevelToLevel)
{
    for (const double ligament : {0.25, 0.35, 0.4, 0.475}) {
        SCOPED_TRACE("ligament " + std::to_string(ligament));
        const SweepOutline outline{"named", "ligament",
                                   {outline_sweep::Rectangle(0, 0, 100, 64),
                                    outline_sweep::Reversed(outline_sweep::Rectangle(15, ligament, 85, 30))}};
        int fewest = 0;
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const SweepResult result = CalculateOutline(outline, level, true);
            ASSERT_EQ(result.outcome, SweepResult::Calculated) << result.why;
            EXPECT_GE(result.elements, fewest);
            fewest = result.elements;
        }
    }
}

// A point read from a damaged file so far out that its distances overflow:
// refused with the reason, before any size is worked out from them.
TEST(ScaledOutlines, ASectionWhoseLengthsOverflowIsRefusedWithAReason)
{
    ScriptedUserPorts user;
    CSectModel model;
    model.m_reporter.SetPorts(user.Ports());
    const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawRectangle(model, 100, 50));
    T_SECTION_D* section = model.FindSection(id);
    ASSERT_NE(section, nullptr);
    // Every point far out, the rectangle's proportions kept: no sliver.
    for (auto& [pointId, point] : section->points) {
        point->xy[0] *= 5.7e153;
        point->xy[1] *= 5.7e153;
    }
    user.ClearRecords();
    model.BeginUndoAction();
    EXPECT_FALSE(model.MeshPlaneSection(section, 3, 0.0));
    EXPECT_TRUE(model.m_feNodes.empty());
    ASSERT_EQ(user.boxes.size(), 1u) << ::testing::PrintToString(user.lines);
    EXPECT_NE(user.boxes[0].text.find("reaches too far for its lengths to be measured"), std::string::npos)
        << user.boxes[0].text;
}

// Fifteen outlines of each family engineers draw, from a fixed seed, a test
// per family so that they run side by side. Each is calculated at level 1,
// with the outline's own area; meshed at levels 2 and 3 where level 1 took
// at most kCheapElements, and at levels 4 and 5 where level 3 took at most
// twice that (the benchmarks take every outline to every level, as the
// sanitizers would take many minutes over them). Each mesh stands and covers the
// outline's own area, a refusal is only ever the sliver refusal, and the
// element counts of levels 1 to 5 do not fall as the level rises.
constexpr int kCheapElements = 1000;

const char* const kFamilyNames[] = {"SmallFeatures", "HolesNearEdges", "SharpStars", "Profiles",
                                    "Polygons",      "Fins",           "Scaled"};

class OutlineSweep : public ::testing::TestWithParam<std::size_t> {};

TEST_P(OutlineSweep, EveryOutlineCalculatesWithItsOwnAreaAndCountsThatDoNotFall)
{
    const std::vector<SweepOutline> outlines =
        outline_sweep::SweepOutlines(20261212u, 15 * outline_sweep::kFamilies, 40);
    // The families come in turn.
    for (std::size_t i = GetParam(); i < outlines.size(); i += outline_sweep::kFamilies) {
        const SweepOutline& outline = outlines[i];
        SCOPED_TRACE(outline.family + ": " + outline.name);
        const double area = outline_sweep::ShoelaceArea(outline);
        const SweepResult coarse = CalculateOutline(outline, 1);
        if (coarse.outcome == SweepResult::Refused)
            continue;
        ASSERT_EQ(coarse.outcome, SweepResult::Calculated) << coarse.why;
        EXPECT_NEAR(coarse.area, area, 1e-9 * area);
        EXPECT_GT(coarse.torsion, 0.0);
        if (coarse.elements > kCheapElements)
            continue;
        int fewest = coarse.elements;
        for (const int level : {2, 3, 4, 5}) {
            if (level == 4 && fewest > 2 * kCheapElements)
                break;
            SCOPED_TRACE("level " + std::to_string(level));
            const SweepResult finer = CalculateOutline(outline, level, true);
            ASSERT_EQ(finer.outcome, SweepResult::Calculated) << finer.why;
            EXPECT_NEAR(finer.area, area, 1e-9 * area);
            EXPECT_GE(finer.elements, fewest);
            fewest = finer.elements;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, OutlineSweep, ::testing::Range<std::size_t>(0, outline_sweep::kFamilies),
                         [](const auto& info) { return std::string(kFamilyNames[info.param]); });

}  // namespace
