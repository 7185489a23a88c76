// The seeded sweep of outlines that engineers draw, family by family and
// level by level: how many calculate, are refused as slivers or fail, with
// their elements and seconds, and whether each outline's element count rises
// with the level; and the shapes whose cost should follow their shape, at
// every level.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../tests/calc/MaterialFamilies.h"
#include "../tests/calc/OutlineSweep.h"

namespace {

using namespace outline_sweep;

const std::vector<SweepOutline>& Sweep()
{
    static const std::vector<SweepOutline> outlines = SweepOutlines(20261212u, 105, 2000);
    return outlines;
}

const char* const kFamilies[] = {"small features", "holes near edges", "sharp stars", "profiles",
                                 "polygons",       "fins",             "scaled"};

void SweepByFamily(benchmark::State& state)
{
    const std::string family = kFamilies[state.range(0)];
    const int level = static_cast<int>(state.range(1));
    int calculated = 0, refused = 0, failed = 0;
    double elements = 0.0, seconds = 0.0;
    for (auto _ : state) {
        calculated = refused = failed = 0;
        elements = seconds = 0.0;
        for (const SweepOutline& outline : Sweep()) {
            if (outline.family != family)
                continue;
            const SweepResult result = CalculateOutline(outline, level);
            (result.outcome == SweepResult::Calculated ? calculated
             : result.outcome == SweepResult::Refused  ? refused
                                                       : failed)++;
            elements += result.elements;
            seconds += result.seconds;
        }
    }
    state.SetLabel(family);
    state.counters["calculated"] = calculated;
    state.counters["refused"] = refused;
    state.counters["failed"] = failed;
    state.counters["elements"] = elements;
    state.counters["seconds"] = seconds;
}
BENCHMARK(SweepByFamily)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1, 3, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Every outline of the family at every level: how many calculate at all five,
// how many have a level with fewer elements than the level before, and the
// largest such fall as a share of the level before.
void SweepLevelOrderByFamily(benchmark::State& state)
{
    const std::string family = kFamilies[state.range(0)];
    int calculatedAtEveryLevel = 0, fallen = 0;
    double largestFall = 0.0;
    for (auto _ : state) {
        calculatedAtEveryLevel = fallen = 0;
        largestFall = 0.0;
        for (const SweepOutline& outline : Sweep()) {
            if (outline.family != family)
                continue;
            bool calculated = true;
            double fall = 0.0;
            int before = 0;
            for (int level = 1; level <= 5; ++level) {
                const SweepResult result = CalculateOutline(outline, level);
                calculated = calculated && result.outcome == SweepResult::Calculated;
                if (result.elements < before)
                    fall = std::max(fall, 1.0 - static_cast<double>(result.elements) / before);
                before = result.elements;
            }
            calculatedAtEveryLevel += calculated;
            fallen += fall > 0.0;
            largestFall = std::max(largestFall, fall);
        }
    }
    state.SetLabel(family);
    state.counters["calculated_at_every_level"] = calculatedAtEveryLevel;
    state.counters["fallen"] = fallen;
    state.counters["largest_fall_%"] = 100.0 * largestFall;
}
BENCHMARK(SweepLevelOrderByFamily)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kSecond);

SweepOutline PlateWithFiveHoles()
{
    SweepOutline plate{"named", "plate", {Rectangle(0, 0, 100, 64)}};
    for (int k = 0; k < 5; ++k) {
        const double cx = 10.0 + 20.0 * k, r = 5.0 + 0.5 * k;
        Loop hole;
        for (int i = 23; i >= 0; --i) {
            const double a = 2.0 * std::numbers::pi * i / 24.0;
            hole.push_back({cx + r * std::cos(a), 32.0 + r * std::sin(a)});
        }
        plate.loops.push_back(hole);
    }
    return plate;
}

const char* const kStarOf50 = "star of 50, 7-degree tips";
// J of the star of 50 points by an independent solution: bilinear elements
// on one mirror half of a point, graded towards the reflex corner and
// extrapolated over grids doubled four times (order 2), 657,566 ± 4; the same
// code gives the disc, the square and the equilateral triangle to 1e-7.
constexpr double kStarOf50Torsion = 657566.0;

const std::vector<SweepOutline>& NamedShapes()
{
    static const std::vector<SweepOutline> shapes = {
        {"named", "bump 1 x 0.1 on a square 100",
         {{{0, 0}, {100, 0}, {100, 100}, {50.5, 100}, {50.5, 100.1}, {49.5, 100.1}, {49.5, 100}, {0, 100}}}},
        {"named", "step 0.1 at a corner of 100 x 50",
         {{{0, 0}, {100, 0}, {100, 49.9}, {99.9, 49.9}, {99.9, 50}, {0, 50}}}},
        {"named", "hole 0.5 from an edge", {Rectangle(0, 0, 100, 50), Reversed(Rectangle(70, 20, 99.5, 30))}},
        {"named", "star of 7, 8-degree tips", {StarOutline(7, 8.0)}},
        {"named", "fin 0.02 x 2 on a square 100",
         {{{0, 0}, {100, 0}, {100, 100}, {50.01, 100}, {50.01, 102}, {49.99, 102}, {49.99, 100}, {0, 100}}}},
        {"named", "rectangle 1e-5 x 5e-6", {Rectangle(0, 0, 1e-5, 5e-6)}, 1e-10},
        {"named", kStarOf50, {StarOutline(50, 7.0)}},
        PlateWithFiveHoles(),
        {"named", "strip 100 x 0.05", {Rectangle(0, 0, 100, 0.05)}, 1e-5},
    };
    return shapes;
}

void NamedShapesByLevel(benchmark::State& state)
{
    const SweepOutline& shape = NamedShapes()[static_cast<std::size_t>(state.range(0))];
    SweepResult result;
    for (auto _ : state)
        result = CalculateOutline(shape, static_cast<int>(state.range(1)));
    state.SetLabel(shape.name);
    state.counters["calculated"] = result.outcome == SweepResult::Calculated;
    state.counters["elements"] = result.elements;
    state.counters["J"] = result.torsion;
    if (shape.name == kStarOf50)
        state.counters["J_err%"] = 100.0 * (result.torsion / kStarOf50Torsion - 1.0);
}
BENCHMARK(NamedShapesByLevel)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
