// Thin tubes level by level: elements, seconds, and J and the shear areas
// against Bredt's J and the independent solver's shear areas, drawn as
// circles and as lines; then the seeded tubes, every way at every level.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "../tests/calc/ThinTubes.h"
#include "LevelTally.h"

namespace {

using material_families::FamilyCase;
using outline_sweep::SweepResult;
using drawing_ways::Way;

struct NamedDrawing {
    FamilyCase section;
    Way way;
};

const std::vector<NamedDrawing>& NamedDrawings()
{
    using namespace thin_tubes;
    static const std::vector<NamedDrawing> drawings{
        {TubeCase(1.0 / 3000.0), Way::Arcs},
        {TubeCase(1.0 / 3000.0), Way::Lines},
        {TubeCase(1.0 / 1000.0), Way::Arcs},
        {TubeCase(1.0 / 300.0), Way::Arcs},
        {TubeCase(1.0 / 30.0), Way::Arcs},
    };
    return drawings;
}

const warping::Properties& Reference(std::size_t drawing)
{
    static std::map<std::size_t, warping::Properties> found;
    auto at = found.find(drawing);
    if (at == found.end())
        at = found.emplace(drawing, thin_tubes::TubeReference(NamedDrawings()[drawing].section)).first;
    return at->second;
}

// Arguments: drawing of NamedDrawings(), level.
void ThinTubesByLevel(benchmark::State& state)
{
    const auto drawing = static_cast<std::size_t>(state.range(0));
    const NamedDrawing& named = NamedDrawings()[drawing];
    const warping::Properties& reference = Reference(drawing);
    SweepResult result;
    for (auto _ : state)
        result = drawing_ways::CalculateDrawing(named.section.shape, named.way, static_cast<int>(state.range(1)),
                                                named.section.angleStep);
    ReportDrawing(state, named.section.shape.name + ", " + drawing_ways::NameOf(named.way), result, reference);
}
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
