// The shear areas of the rectangle 200 × 100 across Poisson's ratios from 0
// to the largest the materials take, at the middle density level (3) and at
// Fine (5): the seconds of the whole table, and each ratio's Asx/A and Asy/A
// (5/6 for ν → 0) as counters.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "../tests/calc/PropsShapes.h"

namespace {

constexpr double kRatios[] = {0.0, 0.2, 0.3, 0.45, 0.49, 0.499, 0.4999, 0.49999, 0.499999};

std::string RatioName(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", ratio);
    return text;
}

// Argument: the density level.
void RectangleShearAreasByPoissonRatio(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    double shearRatio[std::size(kRatios)][2] = {};
    for (auto _ : state) {
        for (std::size_t r = 0; r < std::size(kRatios); ++r) {
            CSectModel model;
            const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawRectangle(model, 200, 100));
            model.FindMaterial(1)->poissonRatio = kRatios[r];
            T_SECTION_D* section = model.FindSection(id);
            model.BeginUndoAction();
            if (!section || !model.MeshPlaneSection(section, level, 0.0) ||
                !model.CalcPlaneSectionProperties(section)) {
                state.SkipWithError("not calculated");
                return;
            }
            const double* results = section->results;
            shearRatio[r][0] = results[RESULT_ASX] / results[RESULT_A];
            shearRatio[r][1] = results[RESULT_ASY] / results[RESULT_A];
        }
    }
    for (std::size_t r = 0; r < std::size(kRatios); ++r) {
        state.counters["Asx/A nu=" + RatioName(kRatios[r])] = shearRatio[r][0];
        state.counters["Asy/A nu=" + RatioName(kRatios[r])] = shearRatio[r][1];
    }
}

BENCHMARK(RectangleShearAreasByPoissonRatio)->Arg(3)->Arg(5)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
