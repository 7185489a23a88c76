// Generation of a plane section from outlines as drawings bring them: a disc
// drawn as one circle of 1,000, 10,000 and 100,000 points, the same disc as
// one line per side, a square plate with a lattice of square holes drawn as
// lines, a plate with 100 to 1,000 holes in rows of 32, a crescent of two
// 360-point circles (radii 50 and 45, the inner one moved 4 sideways) and a
// grid of separate squares. Generation covers the checks, the outer loop, the
// faceting and the domains; its time should grow close to n log n.

#include "model/SectModel.h"
#include "support/ModelRecordsByHand.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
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

// A closed polygon as one line per side; the line ids are appended to curveIds.
void DrawPolygonAsLines(CSectModel& model, const std::vector<std::array<double, 2>>& corners,
                        std::vector<int>& curveIds)
{
    std::vector<int> pointIds;
    for (const auto& [x, y] : corners)
        pointIds.push_back(AddModelPoint(model, x, y));
    for (size_t k = 0; k < pointIds.size(); ++k)
        curveIds.push_back(AddModelCurve(model, {pointIds[k], pointIds[(k + 1) % pointIds.size()]}));
}

// Times the generation of a plane section from the curves draw(model) makes.
template <class Draw>
void TimeGeneration(benchmark::State& state, Draw draw)
{
    for (auto _ : state) {
        state.PauseTiming();
        CSectModel model;
        model.SetTolerance(0.001);
        const std::vector<int> curveIds = draw(model);
        state.ResumeTiming();
        const int id = model.GenerateSection("", SECTION_PLANE, curveIds, false, 0.0, kGrey, "", false, 0.0);
        if (id == 0)
            state.SkipWithError("the section was not generated");
        benchmark::DoNotOptimize(id);
    }
}

void Generate(benchmark::State& state, const std::vector<std::pair<double, double>>& circles, int points)
{
    TimeGeneration(state, [&](CSectModel& model) {
        std::vector<int> curveIds;
        for (const auto& [cx, radius] : circles)
            curveIds.push_back(DrawCircle(model, cx, radius, points));
        return curveIds;
    });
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

void GenerateLineDisc(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    TimeGeneration(state, [lines](CSectModel& model) {
        std::vector<std::array<double, 2>> corners;
        for (int k = 0; k < lines; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / lines;
            corners.push_back({50.0 * std::cos(angle), 50.0 * std::sin(angle)});
        }
        std::vector<int> curveIds;
        DrawPolygonAsLines(model, corners, curveIds);
        return curveIds;
    });
    state.counters["curves"] = lines;
}

// A square plate of side 10 per hole along a side, each hole a square of
// side 5 in the middle of its cell.
void GeneratePerforatedPlate(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    TimeGeneration(state, [side](CSectModel& model) {
        const double width = 10.0 * side;
        std::vector<int> curveIds;
        DrawPolygonAsLines(model, {{0.0, 0.0}, {width, 0.0}, {width, width}, {0.0, width}}, curveIds);
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const double x = 10.0 * column + 2.5, y = 10.0 * row + 2.5;
                DrawPolygonAsLines(model, {{x, y}, {x + 5.0, y}, {x + 5.0, y + 5.0}, {x, y + 5.0}}, curveIds);
            }
        }
        return curveIds;
    });
    state.counters["curves"] = 4.0 * (side * side + 1);
}

// A plate 32 cells wide with a square hole of side 5 in each of the first
// `holes` cells of side 10, row by row: 1,000 holes ask for more domains than
// a section has ids for, so that generation is refused at the domains.
void GeneratePlateWithHoles(benchmark::State& state)
{
    const int holes = static_cast<int>(state.range(0));
    const int across = 32;
    for (auto _ : state) {
        state.PauseTiming();
        CSectModel model;
        model.SetTolerance(0.001);
        std::vector<int> curveIds;
        const double height = 10.0 * ((holes + across - 1) / across);
        DrawPolygonAsLines(model, {{0.0, 0.0}, {10.0 * across, 0.0}, {10.0 * across, height}, {0.0, height}},
                           curveIds);
        for (int k = 0; k < holes; ++k) {
            const double x = 10.0 * (k % across) + 2.5, y = 10.0 * (k / across) + 2.5;
            DrawPolygonAsLines(model, {{x, y}, {x + 5.0, y}, {x + 5.0, y + 5.0}, {x, y + 5.0}}, curveIds);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            model.GenerateSection("", SECTION_PLANE, curveIds, false, 0.0, kGrey, "", false, 0.0));
    }
    state.counters["loops"] = holes + 1;
}

// A row-major grid of separate squares of side 5 in cells of 10, each drawn
// as four lines: every square is an island of its own, each a section until
// the merge, so that a thousand of them pass the project's section ids and
// generation is refused at the 1,000th island.
void GenerateSeparateSquares(benchmark::State& state)
{
    const int squares = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(squares))));
    for (auto _ : state) {
        state.PauseTiming();
        CSectModel model;
        model.SetTolerance(0.001);
        std::vector<int> curveIds;
        for (int k = 0; k < squares; ++k) {
            const double x = 10.0 * (k % columns), y = 10.0 * (k / columns);
            DrawPolygonAsLines(model, {{x, y}, {x + 5.0, y}, {x + 5.0, y + 5.0}, {x, y + 5.0}}, curveIds);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            model.GenerateSection("", SECTION_PLANE, curveIds, false, 0.0, kGrey, "", false, 0.0));
    }
    state.counters["loops"] = squares;
}

} // namespace

BENCHMARK(GenerateSeparateSquares)->ArgName("squares")->Arg(100)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneratePlateWithHoles)->ArgName("holes")->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateLineDisc)->ArgName("lines")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneratePerforatedPlate)->ArgName("holesAlongASide")->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateDisc)->ArgName("points")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateCrescent)->Unit(benchmark::kMillisecond);
