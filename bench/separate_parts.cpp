// Sections of many separate parts, drawn in several ways, level by level:
// J and the shear areas should be the count times one part's (the count 1),
// whatever the count and the drawing.

#include <benchmark/benchmark.h>

#include "../tests/calc/DrawingWays.h"

namespace {

using namespace drawing_ways;

// Arguments: count of parts (of 1, 2, 50, 200, 500), discs (1) or squares
// (0), way of kAllWays, level. A way that draws the parts as an earlier way
// does is skipped.
void SeparatePartsByCount(benchmark::State& state)
{
    constexpr int kCounts[] = {1, 2, 50, 200, 500};
    const int count = kCounts[state.range(0)];
    const Shape shape = SeparatePartsShape(count, state.range(1) != 0, 5.0);
    const Way way = kAllWays[state.range(2)];
    if (!DrawsOtherwise(shape, way)) {
        state.SkipWithError("drawn as an earlier way");
        return;
    }
    outline_sweep::SweepResult result;
    for (auto _ : state)
        result = CalculateDrawing(shape, way, static_cast<int>(state.range(3)), kTwelveGonStep);
    state.SetLabel(shape.name + ", " + NameOf(way));
    state.counters["calculated"] = result.outcome == outline_sweep::SweepResult::Calculated;
    state.counters["elements"] = result.elements;
    state.counters["A"] = result.area;
    state.counters["J_per_part"] = result.torsion / count;
    state.counters["Asx_per_part"] = result.shearAreaX / count;
    state.counters["Asy_per_part"] = result.shearAreaY / count;
}
// Ways: a line a side, one curve a part, circles by their command.
BENCHMARK(SeparatePartsByCount)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}, {0, 2, 4}, {1, 3, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
