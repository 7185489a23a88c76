// Thin strips wound along spirals, drawn as lines, as one curve, split, and
// with points added along their facets, calculated at every level: each
// calculates with its drawn area, no level has fewer elements than the one
// before, every drawing gives the J of the drawing of a line a facet within
// the level's gate, and that J lies within the gate of an independent
// solver's. A point drawn a hair from the middle of a facet left a node a
// hair from the one halfway along it, and the solid model, held as short as
// its shortest edge allows, read J up to twelve times too high. A strip of
// four tight turns, judged as walls carrying a few percent of its torsion,
// took the fewer elements of minor walls and came out over the finest
// level's gate. Small spirals here; the benchmarks run larger and seeded
// ones, the five-turn strip among them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelRunChecks.h"
#include "SpiralOutlines.h"

namespace {

using drawing_ways::Way;
using material_families::FamilyCase;

// How far the independent value may lie from the exact one.
constexpr double kReferenceSpread = 1e-3;

struct SpiralRow {
    FamilyCase plain;
    FamilyCase pointsAlong;
    bool alsoSplit = false;  // the strip with points along also drawn split
};

void PrintTo(const SpiralRow& row, std::ostream* os) { *os << row.pointsAlong.shape.name; }

class SpiralOutline : public ::testing::TestWithParam<SpiralRow> {};

TEST_P(SpiralOutline, EveryDrawingCalculatesAlikeAtEveryLevel)
{
    const SpiralRow& row = GetParam();
    const double reference = material_families::ReferenceProperties(row.plain).torsion;
    // A line a facet first, the standard of the others. Lines between points
    // a hair apart are refused as drawn, so the strip with points along its
    // facets is drawn as one curve and split.
    std::vector<std::pair<const FamilyCase*, Way>> drawings = {{&row.plain, Way::Lines},
                                                               {&row.plain, Way::Merged},
                                                               {&row.plain, Way::SplitMerged},
                                                               {&row.pointsAlong, Way::Merged}};
    if (row.alsoSplit)
        drawings.emplace_back(&row.pointsAlong, Way::SplitMerged);
    std::vector<double> lines;
    for (const auto& [c, way] : drawings) {
        int fewest = 0;
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(c->shape.name + ", " + drawing_ways::NameOf(way) + " at level " + std::to_string(level));
            const auto calculated = drawing_ways::CalculateNextLevel(c->shape, way, level, c->angleStep, fewest);
            ASSERT_TRUE(calculated);
            const drawing_ways::DrawingResult& drawn = *calculated;
            EXPECT_EQ(drawn.result.why.find("may be high"), std::string::npos) << drawn.result.why;
            const double gate = outline_sweep::TorsionBound(level);
            if (lines.size() < 5) {
                lines.push_back(drawn.result.torsion);
                EXPECT_GE(drawn.result.torsion, reference * (1.0 - kReferenceSpread));
                EXPECT_LE(drawn.result.torsion, reference * (1.0 + gate + kReferenceSpread));
            } else {
                EXPECT_NEAR(drawn.result.torsion / lines[static_cast<std::size_t>(level - 1)], 1.0, gate);
            }
        }
    }
}

// A spiral of two turns whose facets are long beside its width, and one of
// four turns a width and a half apart, with the points along their facets
// as the seed draws them; two, as a thin strip's J takes long solid models.
// The benchmarks draw the seeded spirals.
std::vector<SpiralRow> Rows()
{
    const spiral_outlines::Spiral coarse{2.0, 6.0, 1.0, 32, 12.0};
    const spiral_outlines::Spiral tight{4.0, 2.5, 1.0, 32, 2.0};
    return {{spiral_outlines::SpiralCase(coarse), spiral_outlines::SpiralCase(coarse, 7), true},
            {spiral_outlines::SpiralCase(tight), spiral_outlines::SpiralCase(tight, 7), false}};
}

INSTANTIATE_TEST_SUITE_P(Spirals, SpiralOutline, ::testing::ValuesIn(Rows()));

}  // namespace
