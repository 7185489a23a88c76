// The grid at large counts, in a window of 1280 x 1024 pixels: the snap of one
// mouse move and the plan of one frame's grid (without GL), once with the
// whole grid in the window and once zoomed in to a few hundred nodes across.
// Both should cost the same at any count, and the plan's size follow the
// window, not the grid.

#include <benchmark/benchmark.h>

#include "view/GlCamera.h"
#include "view/GridPlan.h"
#include "view/Scene.h"
#include "view/Snapping.h"

namespace {

constexpr double kGridSize = 100.0;

// Arguments: the grid count, and 1 for the whole grid in the window or 0 for
// a window 300 grid sizes tall around the origin.
GlCamera CameraOverTheGrid(int count, bool whole)
{
    GlCamera camera;
    camera.SetWindowSize(1280, 1024);
    const double reach = (whole ? count : 150) * kGridSize;
    camera.FitToWindow(BoundingBox{{-reach, -reach}, {reach, reach}});
    return camera;
}

void GridSnapOfOneMouseMove(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const GlCamera camera = CameraOverTheGrid(count, state.range(1) != 0);
    SnapRequest request;
    request.gridSnap = true;
    request.gridCountHorizontal = count;
    request.gridCountVertical = count;
    request.gridSize = kGridSize;
    const auto project = [&camera](double x, double y, double client[2]) { camera.WorldToWindow(x, y, client); };
    int move = 0;
    for (auto _ : state) {
        request.mouseX = 300 + move % 7;
        request.mouseY = 400 + move % 5;
        ++move;
        camera.WindowToWorld(request.mouseX, request.mouseY, request.mouseInDrawing);
        const SnapResult result = SnapCursorTo(request, project);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(GridSnapOfOneMouseMove)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

void GridPlanOfOneFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const GlCamera camera = CameraOverTheGrid(count, state.range(1) != 0);
    const ShownDrawingArea shown = AreaShownBy(camera);
    CScene scene(nullptr);
    scene.m_gridCountHorizontal = count;
    scene.m_gridCountVertical = count;
    scene.m_gridSpacing = kGridSize;
    std::size_t vertices = 0;
    for (auto _ : state) {
        DrawPlan plan;
        scene.DrawGrid(plan, shown);
        vertices = plan.Commands().back().vertices.size();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(GridPlanOfOneFrame)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
