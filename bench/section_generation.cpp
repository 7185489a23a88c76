// Generation of a plane section from outlines as drawings bring them: a disc
// drawn as one circle of 1,000, 10,000 and 100,000 points, and a crescent of
// two 360-point circles (radii 50 and 45, the inner one moved 4 sideways).
// Generation covers the checks, the outer loop, the faceting and the domains;
// its time should grow close to n log n.

#include "model/SectModel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const int kGrey[3] = {128, 128, 128};

// A circle of the given number of points, as the Circle command draws it.
int DrawCircle(CSectModel& model, double cx, double radius, int points)
{
    model.m_angleStep = 360.0 / points;
    const double centre[2] = {cx, 0.0};
    model.CreateCircle(centre, radius, ALIGN_CENTER, 0.0, 0.0);
    std::vector<int> made;
    model.GetNewcomerCurves(made);
    return made.front();
}

void Generate(benchmark::State& state, const std::vector<std::pair<double, double>>& circles, int points)
{
    for (auto _ : state) {
        state.PauseTiming();
        CSectModel model;
        model.SetTolerance(0.001);
        std::vector<int> curveIds;
        for (const auto& [cx, radius] : circles)
            curveIds.push_back(DrawCircle(model, cx, radius, points));
        state.ResumeTiming();
        const int id = model.GenerateSection("", SECTION_PLANE, curveIds, false, 0.0, kGrey, "", false, 0.0);
        if (id == 0)
            state.SkipWithError("the section was not generated");
        benchmark::DoNotOptimize(id);
    }
    state.counters["points"] = static_cast<double>(points * static_cast<int>(circles.size()));
}

void GenerateDisc(benchmark::State& state)
{
    Generate(state, {{0.0, 50.0}}, static_cast<int>(state.range(0)));
}

void GenerateCrescent(benchmark::State& state)
{
    Generate(state, {{0.0, 50.0}, {4.0, 45.0}}, 360);
}

} // namespace

BENCHMARK(GenerateDisc)->ArgName("points")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateCrescent)->Unit(benchmark::kMillisecond);
