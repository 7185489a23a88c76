// One section drawn in every way the program can draw it, level by level:
// elements, seconds and J of each drawing, which should follow the material
// and not the drawing; and the shapes whose cost should follow their
// material at every level: a fork whatever the gap between its teeth, a
// plate of a hundred small holes, and fillets however finely drawn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../tests/calc/DrawingWays.h"

namespace {

using namespace drawing_ways;

const std::vector<Shape>& TableShapes()
{
    static const std::vector<Shape> shapes = {RectangleShape(200, 100), IShape(300, 150, 10, 7.5),
                                              HollowBoxShape(200, 100, 8), DiscShape(100),
                                              PlateWithHolesShape(200, 80, 3, 15)};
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

void DrawingWaysByLevel(benchmark::State& state)
{
    const Shape& shape = TableShapes()[static_cast<std::size_t>(state.range(0))];
    const Way way = kAllWays[state.range(1)];
    outline_sweep::SweepResult result;
    for (auto _ : state)
        result = CalculateDrawing(shape, way, static_cast<int>(state.range(2)));
    Report(state, shape.name + ", " + NameOf(way), result);
}
BENCHMARK(DrawingWaysByLevel)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6}, {1, 3, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void ForkByGap(benchmark::State& state)
{
    const double gaps[] = {0.05, 0.5, 5.0};
    const Shape shape = ForkShape(gaps[state.range(0)]);
    outline_sweep::SweepResult result;
    for (auto _ : state)
        result = CalculateDrawing(shape, Way::Lines, static_cast<int>(state.range(1)));
    Report(state, shape.name, result);
}
BENCHMARK(ForkByGap)->ArgsProduct({{0, 1, 2}, {1, 3, 5}})->Iterations(1)->Unit(benchmark::kMillisecond);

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
// and level, how many calculate, their elements and seconds, and the
// largest J off the lines drawing's as a share of the level's gate; and
// how many outlines have a level with fewer elements than the level before.
const std::vector<Shape>& Family()
{
    static const std::vector<Shape> shapes = GeneratedShapes(20261213u, 40);
    return shapes;
}

void FamilyByWay(benchmark::State& state)
{
    const Way way = kGeneratedWays[state.range(0)];
    int calculated[6] = {}, fallen = 0;
    double elements[6] = {}, seconds[6] = {}, worstOfGate[6] = {};
    for (auto _ : state) {
        for (const Shape& shape : Family()) {
            int before = 0;
            bool fell = false;
            for (int level = 1; level <= 5; ++level) {
                const auto drawn = CalculateDrawing(shape, way, level);
                const auto lines = way == Way::Lines ? drawn : CalculateDrawing(shape, Way::Lines, level);
                calculated[level] += drawn.outcome == outline_sweep::SweepResult::Calculated;
                elements[level] += drawn.elements;
                seconds[level] += drawn.seconds;
                fell = fell || drawn.elements < before;
                before = drawn.elements;
                if (lines.torsion > 0.0)
                    worstOfGate[level] = std::max(worstOfGate[level], std::fabs(drawn.torsion / lines.torsion - 1.0) /
                                                                          outline_sweep::TorsionBound(level));
            }
            fallen += fell;
        }
    }
    state.SetLabel(NameOf(way));
    state.counters["outlines"] = static_cast<double>(Family().size());
    for (int level = 1; level <= 5; ++level) {
        const std::string at = "_L" + std::to_string(level);
        state.counters["calculated" + at] = calculated[level];
        state.counters["elements" + at] = elements[level];
        state.counters["seconds" + at] = seconds[level];
        state.counters["worst_J_of_gate" + at] = worstOfGate[level];
    }
    state.counters["fallen"] = fallen;
}
BENCHMARK(FamilyByWay)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
