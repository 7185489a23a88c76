// The checks of a domain's boundary in the initial triangulation, on discs
// (regular polygons) and stars (corners alternating between two radii, so
// that every ray spans much of the width) of 1,000 to 100,000 segments, one
// division each: the self-crossing check, and the removal of the elements
// outside the domain, timed as a second pass over the finished
// triangulation (it classifies every element again and removes none). Both
// should grow close to n log n; the whole triangulation is timed beside them.
//
// Arguments: shape (0 disc, 1 star), segments.

#include "mesh/BoundaryCrossings.h"
#include "mesh/InitialTriangulation.h"
#include "mesh/OutsideRemoval.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

MeshPoint Corner(int shape, int segments, int k)
{
    const double angle = 2.0 * std::numbers::pi * (k % segments) / segments;
    const double r = shape == 1 && k % 2 == 1 ? 30.0 : 100.0;
    return {r * std::cos(angle), r * std::sin(angle)};
}

MeshDomainInput Domain(int shape, int segments)
{
    MeshLoopInput loop;
    loop.kind = 1;
    for (int k = 0; k < segments; ++k) {
        MeshCurveInput curve;
        curve.curveId = k + 1;
        curve.divisions = 1;
        curve.pointIds = {k + 1, (k + 1) % segments + 1};
        const MeshPoint a = Corner(shape, segments, k), b = Corner(shape, segments, k + 1);
        curve.points = {{a.x, a.y}, {b.x, b.y}};
        loop.curves.push_back(curve);
    }
    return {{loop}};
}

void BM_SelfCrossingCheck(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0)), segments = static_cast<int>(state.range(1));
    std::vector<MeshPoint> line;
    for (int k = 0; k <= segments; ++k)
        line.push_back(Corner(shape, segments, k));
    const std::vector<std::vector<MeshPoint>> polylines{line};
    for (auto _ : state) {
        if (BoundaryCrossesItself(polylines))
            state.SkipWithError("the boundary crosses itself");
    }
    state.SetComplexityN(segments);
}

void BM_OutsideRemoval(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0)), segments = static_cast<int>(state.range(1));
    MeshDomainInput domain = Domain(shape, segments);
    CMeshStore store;
    if (!TriangulateDomain(store, domain, 3, [] { return false; }).Ok()) {
        state.SkipWithError("the triangulation failed");
        return;
    }
    for (auto _ : state)
        RemoveOutside(store, domain, [] { return false; });
    state.counters["elements"] = static_cast<double>(store.elements.size());
    state.SetComplexityN(segments);
}

void BM_InitialTriangulation(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0)), segments = static_cast<int>(state.range(1));
    for (auto _ : state) {
        MeshDomainInput domain = Domain(shape, segments);
        CMeshStore store;
        if (!TriangulateDomain(store, domain, 3, [] { return false; }).Ok())
            state.SkipWithError("the triangulation failed");
    }
    state.SetComplexityN(segments);
}

const std::vector<std::int64_t> kSegments = {1'000, 3'000, 10'000, 30'000, 100'000};

}  // namespace

BENCHMARK(BM_SelfCrossingCheck)
    ->ArgNames({"shape", "segments"})
    ->ArgsProduct({{0, 1}, kSegments})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutsideRemoval)
    ->ArgNames({"shape", "segments"})
    ->ArgsProduct({{0, 1}, kSegments})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitialTriangulation)
    ->ArgNames({"shape", "segments"})
    ->ArgsProduct({{0, 1}, kSegments})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
