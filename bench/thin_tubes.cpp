// Thin tubes level by level: elements, seconds, and J and the shear areas
// against Bredt's J and the independent solver's shear areas, drawn as
// circles and as lines; then the seeded tubes, every way at every level.

#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/calc/ThinTubes.h"
#include "LevelTally.h"

namespace {

using material_families::FamilyCase;
using drawing_ways::Way;

NamedDrawings& Drawings()
{
    using namespace thin_tubes;
    static NamedDrawings drawings({{TubeCase(1.0 / 3000.0), Way::Arcs},
                                   {TubeCase(1.0 / 3000.0), Way::Lines},
                                   {TubeCase(1.0 / 1000.0), Way::Arcs},
                                   {TubeCase(1.0 / 300.0), Way::Arcs},
                                   {TubeCase(1.0 / 30.0), Way::Arcs}},
                                  TubeReference);
    return drawings;
}

// Arguments: drawing of Drawings(), level.
void ThinTubesByLevel(benchmark::State& state) { CalculateNamedDrawing(state, Drawings()); }
BENCHMARK(ThinTubesByLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Five seeded tubes, every way at every level, tallied as the material
// families are.
const std::vector<FamilyCase>& Tubes()
{
    static const std::vector<FamilyCase> cases = thin_tubes::TubeCases(20261215u, 5);
    return cases;
}

void ThinTubesFamilyByLevel(benchmark::State& state)
{
    LevelTally tally;
    for (auto _ : state) {
        for (const FamilyCase& c : Tubes()) {
            const double torsion = thin_tubes::TubeReference(c).torsion;
            for (const Way way : material_families::WaysOf(c)) {
                for (int level = 1; level <= 5; ++level)
                    tally.Add(drawing_ways::CalculateWay(c.shape, way, level, c.angleStep), level, torsion);
            }
        }
    }
    state.SetLabel("tubes");
    tally.Report(state);
}
BENCHMARK(ThinTubesFamilyByLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
