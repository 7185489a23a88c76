// Gears, a disc whose rim is cut into many shallow teeth, with and without
// a bore: each drawn every way and calculated at every level, calculated,
// the area exact, no level with fewer elements than the one before, every
// drawing within the level's gate of the drawing of a line a side and of
// the independent half-pitch solver's J. Sized by the narrow gaps between
// its teeth, a gear of 40 teeth took 48,741 elements at the coarse level
// and one of 200 teeth ran out of memory there; a toothed rim now weighs as
// the disc inside its teeth, and the teeth are divided by their own
// lengths. Small and coarse members here; the benchmarks run the large ones
// at every level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GearOutlines.h"
#include "LevelRunChecks.h"

namespace {

using drawing_ways::Way;
using gear_outlines::Gear;

// How far the independent values may lie from the exact ones.
constexpr double kReferenceSpread = 1e-3;

// The half-pitch solver against the ray solver over the whole gear, which
// shares nothing with it but the gear's points: a solid gear from the
// stress function, a bored one from the warping function.
TEST(GearReference, HalfPitchAgreesWithTheWholeGear)
{
    for (const Gear& g : {Gear{12, 50.0, 5.0, 0.2, 0.3, 0.0}, Gear{12, 50.0, 5.0, 0.15, 0.35, 20.0}}) {
        SCOPED_TRACE(gear_outlines::GearCase(g).shape.name);
        const outline_sweep::Loop rim = gear_outlines::GearPoints(g);
        const outline_sweep::Loop bore = g.bore > 0.0 ? gear_outlines::BorePoints(g) : outline_sweep::Loop{};
        const double whole = warping::ConvergedProperties(
                                 [&](int fineness) { return warping::RayMesh(rim, bore, {0.0, 0.0}, 8 * fineness, 2 * fineness); },
                                 g.bore > 0.0)
                                 .torsion;
        EXPECT_NEAR(gear_outlines::GearTorsion(g) / whole, 1.0, kReferenceSpread);
    }
}

struct GearRow {
    Gear gear;
    std::vector<int> levels;  // ascending
    std::vector<Way> ways;    // the first is lines
    int mostAtCoarse = 0;     // elements at level 1, when checked
};

void PrintTo(const GearRow& row, std::ostream* os) { *os << gear_outlines::GearCase(row.gear).shape.name; }

class GearOutline : public ::testing::TestWithParam<GearRow> {};

TEST_P(GearOutline, EveryDrawingCalculatesInLevelOrderWithinTheGate)
{
    const GearRow& row = GetParam();
    const material_families::FamilyCase c = gear_outlines::GearCase(row.gear);
    const double reference = gear_outlines::GearTorsion(row.gear);
    std::vector<double> lines;
    for (const Way way : row.ways) {
        int fewest = 0;
        for (std::size_t i = 0; i < row.levels.size(); ++i) {
            const int level = row.levels[i];
            SCOPED_TRACE(std::string(drawing_ways::NameOf(way)) + " at level " + std::to_string(level));
            const auto calculated = drawing_ways::CalculateNextLevel(c.shape, way, level, c.angleStep, fewest);
            ASSERT_TRUE(calculated);
            const drawing_ways::DrawingResult& drawn = *calculated;
            if (level == 1 && row.mostAtCoarse > 0) {
                EXPECT_LT(drawn.result.elements, row.mostAtCoarse);
            }
            const double gate = outline_sweep::TorsionBound(level);
            if (way == row.ways.front())
                lines.push_back(drawn.result.torsion);
            else
                EXPECT_NEAR(drawn.result.torsion / lines[i], 1.0, gate);
            EXPECT_GE(drawn.result.torsion, reference * (1.0 - kReferenceSpread));
            EXPECT_LE(drawn.result.torsion, reference * (1.0 + gate + kReferenceSpread));
        }
    }
}

const std::vector<int> kCoarseLevels = {1, 2, 3};
const std::vector<int> kEveryLevel = {1, 2, 3, 4, 5};

// The gears of 40 teeth 4 deep and of 200 teeth 1.5 deep, and one of 90
// teeth 2.5 deep round a bore of radius 15, as lines and as one curve;
// then seeded gears, every way, at the coarse levels.
std::vector<GearRow> Rows()
{
    const std::vector<Way> linesAndOneCurve = {Way::Lines, Way::Merged};
    std::vector<GearRow> rows = {{{40, 50.0, 4.0, 0.2, 0.3, 0.0}, kEveryLevel, linesAndOneCurve, 10'000},
                                 {{200, 50.0, 1.5, 0.2, 0.3, 0.0}, kCoarseLevels, linesAndOneCurve, 10'000},
                                 {{90, 50.0, 2.5, 0.2, 0.3, 15.0}, kCoarseLevels, linesAndOneCurve, 10'000}};
    for (const Gear& g : gear_outlines::GearDraws(20261215u, 4))
        rows.push_back({g, kCoarseLevels, gear_outlines::GearWays(g), 10'000});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Gears, GearOutline, ::testing::ValuesIn(Rows()));

}  // namespace
