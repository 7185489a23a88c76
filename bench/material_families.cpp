// Sections whose elements should follow their material, level by level:
// elements, seconds, and J and the shear areas against an independent
// solver, of a disc and the square of its extent, an ellipse and its
// rectangle, wavy circles, a compact-flanged I, slits, a heat sink, a star,
// an obround with extra points along its sides, a circle of many points
// with a hole, each as drawn the ways that used to part, and stars of nine
// to twelve sharp points, whose finer levels are too large for the tests;
// a level that fails shows its message as the label. Then the seeded
// families, family by family.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "../tests/calc/MaterialFamilies.h"
#include "LevelTally.h"

namespace {

using namespace material_families;

NamedDrawings& Drawings()
{
    static NamedDrawings drawings([] {
        FamilyCase square = PolygonCase("round", "square 100", outline_sweep::Rectangle(-50, -50, 50, 50));
        square.region = {};
        square.region.rectangles = {{-50, -50, 50, 50}};
        FamilyCase rectangle = PolygonCase("elliptic", "rectangle 100 x 50", outline_sweep::Rectangle(-50, -25, 50, 25));
        rectangle.region = {};
        rectangle.region.rectangles = {{-50, -25, 50, 25}};
        const FamilyCase extraPoints = ExtraPointsCase(200, 100, 179, 102);
        const FamilyCase manyPoints = ManyPointCircleCase(3000, 20);
        return std::vector<NamedDrawings::Drawing>{
            {RoundCase(100, 10.0), Way::Arcs},
            {RoundCase(100, 10.0), Way::Lines},
            {square, Way::Lines},
            {EllipticCase(50, 25, 36), Way::Lines},
            {rectangle, Way::Lines},
            {WavyCase(300, 37), Way::Lines},
            {WavyCase(300, 37), Way::Merged},
            {WavyCase(500, 37), Way::Lines},
            {WavyCase(1000, 37), Way::Lines},
            {ICase(356, 58, 45, 11.1), Way::Lines},
            {SlitCase(0.2, 10), Way::Lines},
            {SlantedSlitCase(0.8, 10, 45), Way::Lines},
            {SlantedSlitCase(0.8, 10, 45), Way::Merged},
            {HeatSinkCase(30, 0.2, 30), Way::Lines},
            {StarCase(6, 2), Way::Lines},
            {PlainObroundCase(200, 100, 179), Way::Lines},
            {extraPoints, Way::Merged},
            {extraPoints, Way::Lines},
            {manyPoints, Way::Merged},
            {manyPoints, Way::Lines},
            {StarCase(10, 4), Way::Lines},
            {StarCase(11, 2), Way::Lines},
            {StarCase(12, 2), Way::Lines},
            {StarCase(9, 4), Way::Lines},
            {StarCase(9, 14), Way::Lines},
            {StarCase(9, 2), Way::Lines},
        };
    }(), ReferenceProperties);
    return drawings;
}

// Arguments: drawing of Drawings(), level.
void MaterialSectionsByLevel(benchmark::State& state) { CalculateNamedDrawing(state, Drawings()); }
BENCHMARK(MaterialSectionsByLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 25, 1), {1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The seeded families, three of each, their circles up to 2,000 points,
// every way of each at every level: per family and level how many drawings
// were tried, how many calculated with the drawn area, and how many of
// those came within the level's gate of the reference; their elements and
// seconds; and how many drawings have a level with fewer elements than the
// level before.
const std::vector<FamilyCase>& Families()
{
    static const std::vector<FamilyCase> cases = FamilyCases(20261214u, 3, 2000);
    return cases;
}

void FamilyByLevel(benchmark::State& state)
{
    const auto family = static_cast<std::size_t>(state.range(0));
    const auto perFamily = Families().size() / kFamilyCount;
    LevelTally tally;
    for (auto _ : state) {
        for (std::size_t i = family * perFamily; i < (family + 1) * perFamily; ++i) {
            const FamilyCase& c = Families()[i];
            const double torsion = ReferenceProperties(c).torsion;
            for (const Way way : WaysOf(c)) {
                for (int level = 1; level <= 5; ++level)
                    tally.Add(drawing_ways::CalculateWay(c.shape, way, level, c.angleStep), level, torsion);
            }
        }
    }
    state.SetLabel(Families()[family * perFamily].family);
    tally.Report(state);
}
BENCHMARK(FamilyByLevel)->DenseRange(0, kFamilyCount - 1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
