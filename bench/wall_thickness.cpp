// The search for thin walls on outlines of many points, as imported drawings
// bring: a tube with a wall of 5 whose two circles each have n points about
// 0.3 apart (the radius grows with n), and a star and a disc of n segments.
// Segments are filed in a segment tree and each measure looks into the boxes
// along its ray to the first face it meets, so the time should grow close to
// n log n. The star is held to at most twice the disc's time at 10,000 and
// 100,000 points.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "sizing/PlaneMeshSizing.h"
#include "sizing/WallThickness.h"
#include "support/ProcessorTime.h"

namespace {

// A closed curve of n points on a circle and its loop, turning as asked.
void AddCircleLoop(T_SECTION_D& section, int id, double radius, int n, int kind)
{
    auto curve = std::make_unique<T_SCURVE_D>();
    curve->id = id;
    const double turn = kind == LOOP_HOLE_OUTLINE ? -1.0 : 1.0;
    for (int i = 0; i < n; ++i) {
        auto point = std::make_unique<T_POINT_D>();
        point->id = section.nextPointId++;
        point->xy[0] = radius * std::cos(turn * 2.0 * std::numbers::pi * i / n);
        point->xy[1] = radius * std::sin(turn * 2.0 * std::numbers::pi * i / n);
        curve->pointIds.push_back(point->id);
        section.points[point->id] = std::move(point);
    }
    curve->pointIds.push_back(curve->pointIds.front());
    section.curves[id] = std::move(curve);
    auto loop = std::make_unique<T_LOOP_D>();
    loop->id = id;
    loop->kind = kind;
    loop->curveIds = {id};
    section.loops[id] = std::move(loop);
}

void WallsOfATubeOfManyPoints(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    T_SECTION_D section;
    const double radius = n / 20.0;
    AddCircleLoop(section, 1, radius, n, LOOP_DOMAIN_OUTLINE);
    AddCircleLoop(section, 2, radius - 5.0, n, LOOP_HOLE_OUTLINE);
    auto domain = std::make_unique<T_DOMAIN_D>();
    domain->id = 1;
    domain->loopIds = {1, 2};
    section.domains[1] = std::move(domain);
    double wall = 0.0;
    for (auto _ : state) {
        const std::map<int, double> walls = WallsOfCurves(section, 25.0);
        wall = walls.empty() ? 0.0 : walls.begin()->second;
    }
    state.counters["wall"] = wall;
    state.SetComplexityN(n);
}

BENCHMARK(WallsOfATubeOfManyPoints)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// One closed curve of n points, each a point of the outline as given.
void AddLoopOfPoints(T_SECTION_D& section, const std::vector<std::array<double, 2>>& points)
{
    auto curve = std::make_unique<T_SCURVE_D>();
    curve->id = 1;
    for (const auto& [x, y] : points) {
        auto point = std::make_unique<T_POINT_D>();
        point->id = section.nextPointId++;
        point->xy[0] = x;
        point->xy[1] = y;
        curve->pointIds.push_back(point->id);
        section.points[point->id] = std::move(point);
    }
    curve->pointIds.push_back(curve->pointIds.front());
    section.curves[1] = std::move(curve);
    auto loop = std::make_unique<T_LOOP_D>();
    loop->id = 1;
    loop->kind = LOOP_DOMAIN_OUTLINE;
    loop->curveIds = {1};
    section.loops[1] = std::move(loop);
    auto domain = std::make_unique<T_DOMAIN_D>();
    domain->id = 1;
    domain->loopIds = {1};
    section.domains[1] = std::move(domain);
}

// An outline of n segments: a star whose n/2 spikes reach from radius 10 to
// 100 (long slanted segments close together), or a disc of radius 100.
T_SECTION_D StarOrDisc(int n, bool star)
{
    std::vector<std::array<double, 2>> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / n;
        const double radius = star && i % 2 == 1 ? 10.0 : 100.0;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    T_SECTION_D section;
    AddLoopOfPoints(section, points);
    return section;
}

// The one search a calculation makes before meshing, for the sizing and the
// refusal both, on the star and the disc of n segments. The box of each of
// the star's segments holds the starts of the rays across many spikes far
// off; the tree's bands along its boxes' segments keep those rays out of it.
void WallSearchBeforeMeshing(benchmark::State& state, bool star)
{
    const int n = static_cast<int>(state.range(0));
    const T_SECTION_D section = StarOrDisc(n, star);
    std::size_t walls = 0;
    for (auto _ : state)
        walls = WallsForMeshing(section)->ofCurves.size();
    state.counters["curvesWithWalls"] = static_cast<double>(walls);
    state.SetComplexityN(n);
}

BENCHMARK_CAPTURE(WallSearchBeforeMeshing, Star, true)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(WallSearchBeforeMeshing, Disc, false)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The star's search may take at most this many times the disc's.
constexpr double kMostStarPerDisc = 2.0;

// The least processor time of this thread that the search before meshing
// takes on the section, over a few runs: a busy machine only ever adds.
double LeastSearchSeconds(const T_SECTION_D& section)
{
    double least = HUGE_VAL;
    for (int run = 0; run < 3; ++run) {
        const double start = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        benchmark::DoNotOptimize(WallsForMeshing(section));
        least = std::min(least, ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
    }
    return least;
}

// The star's search against the disc's of as many points: their ratio, past
// the bound an error.
void WallSearchStarAgainstDisc(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const T_SECTION_D star = StarOrDisc(n, true);
    const T_SECTION_D disc = StarOrDisc(n, false);
    double starSeconds = 0.0, discSeconds = 0.0;
    for (auto _ : state) {
        starSeconds = LeastSearchSeconds(star);
        discSeconds = LeastSearchSeconds(disc);
    }
    state.counters["star_s"] = starSeconds;
    state.counters["disc_s"] = discSeconds;
    state.counters["starPerDisc"] = starSeconds / discSeconds;
    if (starSeconds > kMostStarPerDisc * discSeconds)
        state.SkipWithError("the wall search on the star takes more than twice its time on the disc");
}

BENCHMARK(WallSearchStarAgainstDisc)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
