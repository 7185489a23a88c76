// One section drawn in every way the program can draw it, level by level:
// elements, seconds and J of each drawing, which should follow the material
// and not the drawing; and the shapes whose cost should follow their
// material at every level: a fork whatever the gap between its teeth, a
// plate of a hundred small holes, and fillets however finely drawn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tests/calc/DrawingWays.h"
#include "LevelTally.h"

namespace {

using namespace drawing_ways;

const std::vector<Shape>& TableShapes()
{
    static const std::vector<Shape> shapes = {RectangleShape(200, 100), IShape(300, 150, 10, 7.5),
                                              HollowBoxShape(200, 100, 8), DiscShape(100),
                                              PlateWithHolesShape(200, 80, 3, 15), RoundedRectangleShape(200, 100, 20)};
    return shapes;
}

void Report(benchmark::State& state, const std::string& label, const outline_sweep::SweepResult& result)
{
    state.SetLabel(label);
    state.counters["calculated"] = result.outcome == outline_sweep::SweepResult::Calculated;
    state.counters["elements"] = result.elements;
    state.counters["seconds"] = result.seconds;
    state.counters["A"] = result.area;
    state.counters["J"] = result.torsion;
    state.counters["Asx"] = result.shearAreaX;
    state.counters["Asy"] = result.shearAreaY;
}

// Arguments: shape of TableShapes(), way of kAllWays, level. A way that
// draws the shape as an earlier way does is skipped.
void DrawingWaysByLevel(benchmark::State& state)
{
    const Shape& shape = TableShapes()[static_cast<std::size_t>(state.range(0))];
    const Way way = kAllWays[state.range(1)];
    if (!DrawsOtherwise(shape, way)) {
        state.SkipWithError("drawn as an earlier way");
        return;
    }
    DrawingResult drawn;
    for (auto _ : state)
        drawn = CalculateWay(shape, way, static_cast<int>(state.range(2)));
    Report(state, shape.name + ", " + NameOf(way), drawn.result);
    state.counters["A_drawn"] = drawn.drawnArea;
}
BENCHMARK(DrawingWaysByLevel)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 3, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void ForkByGap(benchmark::State& state)
{
    const double gaps[] = {0.05, 0.1, 0.5, 1.0, 5.0};
    const Shape shape = ForkShape(gaps[state.range(0)]);
    outline_sweep::SweepResult result;
    for (auto _ : state)
        result = CalculateDrawing(shape, Way::Lines, static_cast<int>(state.range(1)));
    Report(state, shape.name, result);
}
BENCHMARK(ForkByGap)->ArgsProduct({{0, 1, 2, 3, 4}, {1, 3, 5}})->Iterations(1)->Unit(benchmark::kMillisecond);

void PlateOfHundredTwelveGons(benchmark::State& state)
{
    const Shape shape = PlateOfHundredHolesShape();
    outline_sweep::SweepResult result;
    for (auto _ : state)
        result = CalculateDrawing(shape, Way::Lines, static_cast<int>(state.range(0)), kTwelveGonStep);
    Report(state, shape.name, result);
}
BENCHMARK(PlateOfHundredTwelveGons)->Arg(1)->Arg(3)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

void FilletsBySegments(benchmark::State& state)
{
    const int segments = static_cast<int>(state.range(0));
    const Shape shape = FilletedRectangleShape();
    outline_sweep::SweepResult result;
    for (auto _ : state)
        result = CalculateDrawing(shape, Way::Lines, static_cast<int>(state.range(1)), 90.0 / segments);
    Report(state, shape.name + ", " + std::to_string(segments) + " segments a fillet", result);
}
BENCHMARK(FilletsBySegments)->ArgsProduct({{4, 16, 64}, {1, 3, 5}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The seeded family, each outline drawn in every way of the family: per way
// and level, how many outlines were tried, how many calculated with the
// drawn area, and how many of those came within the level's gate of the
// drawing of a line a side; their elements and seconds; and how many
// outlines have a level with fewer elements than the level before.
const std::vector<Shape>& Family()
{
    static const std::vector<Shape> shapes = GeneratedShapes(20261213u, 40);
    return shapes;
}

// The drawing of a line a side of the family's outline i at the level,
// each calculated once.
const outline_sweep::SweepResult& FamilyAsLines(std::size_t i, int level)
{
    static std::map<std::pair<std::size_t, int>, outline_sweep::SweepResult> calculated;
    const auto key = std::make_pair(i, level);
    auto found = calculated.find(key);
    if (found == calculated.end())
        found = calculated.emplace(key, CalculateDrawing(Family()[i], Way::Lines, level)).first;
    return found->second;
}

// Arguments: way of kGeneratedWays; how many of the family's outlines, the
// first ones.
void FamilyByWay(benchmark::State& state)
{
    const Way way = kGeneratedWays[state.range(0)];
    const std::size_t outlines = std::min(Family().size(), static_cast<std::size_t>(state.range(1)));
    LevelTally tally;
    for (auto _ : state) {
        for (std::size_t i = 0; i < outlines; ++i) {
            const Shape& shape = Family()[i];
            if (!DrawsOtherwise(shape, way))
                continue;
            for (int level = 1; level <= 5; ++level)
                tally.Add(CalculateWay(shape, way, level), level, FamilyAsLines(i, level).torsion);
        }
    }
    state.SetLabel(NameOf(way));
    tally.Report(state);
}
BENCHMARK(FamilyByWay)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {8, 40}})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
