// Thin strips wound along spirals, level by level: the five-turn strip 1
// wide (pitch 8.33, 128 steps a turn) drawn a line a facet, as one curve,
// split, and as one curve and split with points added along its facets,
// each with its elements, seconds and J error against an independent
// solver; a level that fails shows its message as the label. Then seeded spirals, every
// way, tallied by level.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tests/calc/SpiralOutlines.h"
#include "LevelTally.h"

namespace {

using drawing_ways::Way;
using material_families::FamilyCase;
using outline_sweep::SweepResult;

const spiral_outlines::Spiral kFiveTurns{5.0, 8.33, 1.0, 128, 4.2};

struct SpiralDrawing {
    FamilyCase section;
    Way way;
};

const std::vector<SpiralDrawing>& SpiralDrawings()
{
    static const std::vector<SpiralDrawing> drawings = [] {
        const FamilyCase plain = spiral_outlines::SpiralCase(kFiveTurns);
        const FamilyCase pointsAlong = spiral_outlines::SpiralCase(kFiveTurns, 7);
        return std::vector<SpiralDrawing>{{plain, Way::Lines},
                                          {plain, Way::Merged},
                                          {pointsAlong, Way::Merged},
                                          {pointsAlong, Way::SplitMerged},
                                          {plain, Way::SplitMerged}};
    }();
    return drawings;
}

// The five-turn strip's J by the independent solver, found once.
double FiveTurnsTorsion()
{
    static const double torsion =
        material_families::ReferenceProperties(spiral_outlines::SpiralCase(kFiveTurns)).torsion;
    return torsion;
}

// Arguments: drawing of SpiralDrawings(), level.
void FiveTurnSpiralByLevel(benchmark::State& state)
{
    const SpiralDrawing& drawing = SpiralDrawings()[static_cast<std::size_t>(state.range(0))];
    const double reference = FiveTurnsTorsion();
    SweepResult result;
    for (auto _ : state)
        result = drawing_ways::CalculateDrawing(drawing.section.shape, drawing.way, static_cast<int>(state.range(1)),
                                                drawing.section.angleStep);
    const bool calculated = result.outcome == SweepResult::Calculated;
    std::string label = drawing.section.shape.name + ", " + drawing_ways::NameOf(drawing.way);
    if (!calculated || !result.why.empty())
        label += ": " + result.why.substr(0, result.why.find('\n'));
    state.SetLabel(label);
    state.counters["calculated"] = calculated;
    state.counters["elements"] = result.elements;
    state.counters["seconds"] = result.seconds;
    if (calculated)
        state.counters["J_err%"] = 100.0 * (result.torsion / reference - 1.0);
}
BENCHMARK(FiveTurnSpiralByLevel)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Seeded spirals of 2 to 6 turns, each plain (as lines, one curve, split,
// DXF) and with points along its facets (one curve, split, DXF), every
// level: how many calculated with the drawn area, within the level's gate,
// their elements and seconds, and how many have a level with fewer elements
// than the level before.
void SeededSpiralsByLevel(benchmark::State& state)
{
    static const std::vector<FamilyCase> cases = spiral_outlines::SpiralCases(20261215u, 4, 6, 128);
    LevelTally tally;
    for (auto _ : state) {
        for (std::size_t i = 0; i + 1 < cases.size(); i += 2) {
            const double torsion = material_families::ReferenceProperties(cases[i]).torsion;
            for (const std::pair<const FamilyCase*, Way> drawing :
                 {std::pair{&cases[i], Way::Lines}, std::pair{&cases[i], Way::Merged},
                  std::pair{&cases[i], Way::SplitMerged}, std::pair{&cases[i], Way::Dxf},
                  std::pair{&cases[i + 1], Way::Merged}, std::pair{&cases[i + 1], Way::SplitMerged},
                  std::pair{&cases[i + 1], Way::Dxf}}) {
                for (int level = 1; level <= 5; ++level)
                    tally.Add(drawing_ways::CalculateWay(drawing.first->shape, drawing.second, level,
                                                         drawing.first->angleStep),
                              level, torsion);
            }
        }
    }
    state.SetLabel("spirals");
    tally.Report(state);
}
BENCHMARK(SeededSpiralsByLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
