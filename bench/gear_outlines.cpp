// Gears level by level: 40 teeth 4 deep, 200 teeth 1.5 deep, and 90 teeth
// 2.5 deep round a bore of radius 15, each as lines and as one curve, with
// elements, seconds and J's error against the independent half-pitch
// solver; a level that fails shows its message as the label. Then seeded
// gears, every way, tallied by level.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "../tests/calc/GearOutlines.h"
#include "LevelTally.h"

namespace {

using drawing_ways::Way;
using gear_outlines::Gear;

struct GearDrawing {
    Gear gear;
    Way way;
};

const std::vector<GearDrawing>& GearDrawings()
{
    static const std::vector<GearDrawing> drawings = [] {
        const Gear forty{40, 50.0, 4.0, 0.2, 0.3, 0.0};
        const Gear twoHundred{200, 50.0, 1.5, 0.2, 0.3, 0.0};
        const Gear bored{90, 50.0, 2.5, 0.2, 0.3, 15.0};
        return std::vector<GearDrawing>{{forty, Way::Lines},      {forty, Way::Merged},
                                        {twoHundred, Way::Lines}, {twoHundred, Way::Merged},
                                        {bored, Way::Lines},      {bored, Way::Arcs}};
    }();
    return drawings;
}

double ReferenceTorsion(std::size_t drawing)
{
    static std::map<std::size_t, double> found;
    const auto at = found.find(drawing);
    if (at != found.end())
        return at->second;
    return found[drawing] = gear_outlines::GearTorsion(GearDrawings()[drawing].gear);
}

// Arguments: drawing of GearDrawings(), level.
void GearsByLevel(benchmark::State& state)
{
    const auto drawing = static_cast<std::size_t>(state.range(0));
    const GearDrawing& named = GearDrawings()[drawing];
    const material_families::FamilyCase c = gear_outlines::GearCase(named.gear);
    const double reference = ReferenceTorsion(drawing);
    outline_sweep::SweepResult result;
    for (auto _ : state)
        result = drawing_ways::CalculateDrawing(c.shape, named.way, static_cast<int>(state.range(1)), c.angleStep);
    ReportDrawing(state, c.shape.name + ", " + drawing_ways::NameOf(named.way), result, {reference, 0.0, 0.0});
}
BENCHMARK(GearsByLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Six seeded gears, every way at every level, tallied as the material
// families are.
void SeededGearsByLevel(benchmark::State& state)
{
    LevelTally tally;
    for (auto _ : state) {
        for (const Gear& g : gear_outlines::GearDraws(20261215u, 6)) {
            const material_families::FamilyCase c = gear_outlines::GearCase(g);
            const double torsion = gear_outlines::GearTorsion(g);
            for (const Way way : gear_outlines::GearWays(g)) {
                for (int level = 1; level <= 5; ++level)
                    tally.Add(drawing_ways::CalculateWay(c.shape, way, level, c.angleStep), level, torsion);
            }
        }
    }
    state.SetLabel("gears");
    tally.Report(state);
}
BENCHMARK(SeededGearsByLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
