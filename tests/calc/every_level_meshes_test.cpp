// Each level meshes the section at that level, however it is drawn: a line
// a side, one curve, or split curves. A slanted slit in a plate, and a circle
// of 3,000 points round a small square hole, once left a flat element beside
// their finely divided boundary at some levels and drawings: the mesh was
// refused and the level gave way to a finer one, so one drawing's level
// calculated what another's did not. Here every level calculates with its
// own mesh, with no fewer elements than the level before, the area exact and
// J between closed forms that bracket it.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "DrawingWays.h"

namespace {

using namespace drawing_ways;
using outline_sweep::SweepResult;
using outline_sweep::TorsionBound;

struct LevelCase {
    Shape shape;
    double area;
    // J of a section inside this one, and of one round it: displacement-based
    // elements give J from above, so the result lies between the inner's and
    // the outer's raised by the level's bound.
    double innerTorsion;
    double outerTorsion;
    std::vector<int> levels;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.shape.name; }

// A plate 100 × 100 with a slit w wide cut in from its left side at height
// y0, d deep, slanted at `degrees` to the side's normal; drawn from the
// plate's lower right corner.
LevelCase SlantedSlitCase()
{
    constexpr double w = 0.2, d = 10.0, y0 = 55.564, degrees = 27.89;
    const double slant = degrees * std::numbers::pi / 180.0;
    const double halfWidth = w / 2.0 / std::cos(slant), run = std::sin(slant) * d / std::cos(slant);
    const Shape shape{"plate with a slanted slit",
                      {PolygonLoop({{100, 0},
                                    {100, 100},
                                    {0, 100},
                                    {0, y0 + halfWidth},
                                    {d, y0 + halfWidth + run},
                                    {d, y0 - halfWidth + run},
                                    {0, y0 - halfWidth},
                                    {0, 0}})}};
    // The plate right of the slit's end lies inside the section, the whole
    // plate round it.
    return {shape, 100.0 * 100.0 - d * 2.0 * halfWidth, props_shapes::RectangleTorsion(100.0 - d, 100.0),
            props_shapes::RectangleTorsion(100.0, 100.0), {1, 2, 3, 4, 5}};
}

// A circle of radius r drawn with n points round a square hole of side a.
LevelCase CircleOfManyPointsCase()
{
    constexpr int n = 3000;
    constexpr double r = 50.0, a = 10.0;
    std::vector<Point> circle;
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / n;
        circle.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    const Shape shape{"circle of 3000 points round a square hole",
                      {PolygonLoop(circle),
                       PolygonLoop({{-a / 2, -a / 2}, {-a / 2, a / 2}, {a / 2, a / 2}, {a / 2, -a / 2}})}};
    // Inside: the tube from the polygon's inscribed circle to the hole's
    // circumscribed one; round it: the disc.
    const double inner = r * std::cos(std::numbers::pi / n), holeRadius = a / std::numbers::sqrt2;
    const auto tube = [](double outer, double hole) {
        return std::numbers::pi / 2.0 * (std::pow(outer, 4) - std::pow(hole, 4));
    };
    // The finer levels take tens of thousands of elements, minutes under
    // the sanitizers; the benchmarks run them.
    return {shape, n / 2.0 * r * r * std::sin(2.0 * std::numbers::pi / n) - a * a, tube(inner, holeRadius),
            tube(r, 0.0), {1, 2, 3}};
}

class EveryLevelMeshes : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EveryLevelMeshes, AtTheLevelAskedHoweverDrawn)
{
    const LevelCase& c = GetParam();
    for (const Way way : {Way::Lines, Way::Merged, Way::SplitMerged}) {
        int fewest = 0;
        for (const int level : c.levels) {
            SCOPED_TRACE(std::string(NameOf(way)) + " at level " + std::to_string(level));
            const SweepResult result = CalculateDrawing(c.shape, way, level);
            ASSERT_EQ(result.outcome, SweepResult::Calculated) << result.why;
            // The line that tells of a level given way to a finer one.
            EXPECT_EQ(result.why.find("was poor"), std::string::npos) << result.why;
            EXPECT_NEAR(result.area, c.area, 1e-9 * c.area);
            EXPECT_GE(result.elements, fewest);
            fewest = result.elements;
            EXPECT_GT(result.torsion, c.innerTorsion);
            EXPECT_LT(result.torsion, c.outerTorsion * (1.0 + TorsionBound(level)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FinelyDividedBoundaries, EveryLevelMeshes,
                         ::testing::Values(SlantedSlitCase(), CircleOfManyPointsCase()),
                         [](const auto& info) { return info.index == 0 ? "SlantedSlit" : "CircleOfManyPoints"; });

}  // namespace
