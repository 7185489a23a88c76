// Moving and copying many curves: a lattice of 71 x 71 points joined by its
// 9,940 horizontal and vertical lines of length 10.

#include <benchmark/benchmark.h>

#include "model/SectModel.h"
#include "support/ModelRecordsByHand.h"

#include <memory>
#include <vector>

namespace {

// Times two curve edits on a freshly built lattice: moving the lines of its left half by 3 in y,
// and copying every curve 1000 to the right. Each round builds the model with timing paused, times
// only the edit call, then records the curve and point counts and destroys the model, still
// paused, so every round starts from the same lattice.
constexpr int kSide = 71;
constexpr double kSpacing = 10.0;

// Fills the empty model with the lattice; returns the ids of the lines that
// lie wholly in its left half (x up to 350).
std::vector<int> BuildLattice(CSectModel& model)
{
    // Lattice position to point id, row by row from 1: column 2, row 1 gives 1*71+2+1 = 74.
    const auto pointAt = [](int column, int row) { return row * kSide + column + 1; };
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            AddModelPoint(model, column * kSpacing, row * kSpacing);
        }
    }
    std::vector<int> leftHalf;
    // 71/2 is 35, so column 35 lies at x = 350: a horizontal line counts when its right end
    // reaches at most column 35, a vertical one when it stands in column 35 or less, giving 35*71
    // + 36*70 = 5,005 lines.
    const int halfColumn = kSide / 2;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            if (column + 1 < kSide) {
                const int id = AddModelCurve(model, {pointAt(column, row), pointAt(column + 1, row)});
                if (column + 1 <= halfColumn)
                    leftHalf.push_back(id);
            }
            if (row + 1 < kSide) {
                const int id = AddModelCurve(model, {pointAt(column, row), pointAt(column, row + 1)});
                if (column <= halfColumn)
                    leftHalf.push_back(id);
            }
        }
    }
    return leftHalf;
}

std::vector<int> AllCurveIds(const CSectModel& model)
{
    std::vector<int> ids;
    for (const auto& [id, curve] : model.m_curves)
        ids.push_back(id);
    return ids;
}

void TranslateLeftHalfOfLattice(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Held on the heap so that reset can free it inside the paused stretch.
        auto model = std::make_unique<CSectModel>();
        const std::vector<int> leftHalf = BuildLattice(*model);
        state.ResumeTiming();
        // A failed move marks the run with an error.
        if (!model->TranslateCurves(leftHalf, 0.0, 3.0))
            state.SkipWithError("not moved");
        state.PauseTiming();
        state.counters["curves"] = static_cast<double>(leftHalf.size());
        state.counters["points"] = static_cast<double>(model->m_points.size());
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(TranslateLeftHalfOfLattice)->Unit(benchmark::kMillisecond);

void CopyLatticeWithConnectingLines(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<CSectModel>();
        BuildLattice(*model);
        // Ids gathered before timing resumes, so listing them is not part of the copy's cost.
        const std::vector<int> all = AllCurveIds(*model);
        state.ResumeTiming();
        if (!model->CopyCurvesByTranslation(all, 1000.0, 0.0, 1, true, ALIGN_CENTER, 0.0))
            state.SkipWithError("not copied");
        state.PauseTiming();
        state.counters["curves"] = static_cast<double>(model->m_curves.size());
        state.counters["points"] = static_cast<double>(model->m_points.size());
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(CopyLatticeWithConnectingLines)->Unit(benchmark::kMillisecond);

} // namespace
