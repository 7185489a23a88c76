// How long a calculation goes without looking for Escape, from Apply to the
// result: the longest stretch of processor time between two looks (or from
// the start to the first, or from the last to the end), and the stretch from
// the last look to the end, on the strip 500 × 1 at the finest level. Each
// should stay below a tenth of a second; run the program on one CPU
// (taskset -c 0), where the solver works on the calling thread alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "../tests/calc/PropsShapes.h"
#include "support/ProcessorTime.h"
#include "workflow/CalculationDriver.h"

namespace {

double ProcessSeconds()
{
    return ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Notes the processor time of every look.
class LookTimes : public ICancelPort {
public:
    PolledMessage TakePendingMessage() override
    {
        looks.push_back(ProcessSeconds());
        return PolledMessage::QueueEmpty;
    }
    std::vector<double> looks;
};

class QuietHost : public IDocumentHost {
public:
    void RedrawAllViews() override {}
    void RepaintMainWindow() override {}
    void OnModelChanged() override {}
    int AskCalcPause(const std::string&, bool) override { return PAUSE_CONTINUE; }
    double SteadySeconds() override { return 0.0; }
    void HoldMilliseconds(int) override {}
};

void BM_CalculationLookStretches(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    double longest = 0.0, longestEndsAt = 0.0, lastToEnd = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CSectModel model;
        model.SetTolerance(0.01);
        const int id =
            props_shapes::GenerateSteelSection(model, props_shapes::DrawPolygon(model, {{0, 0}, {500, 0}, {500, 1}, {0, 1}}));
        LookTimes looks;
        UserPorts ports;
        ports.cancel = &looks;
        model.m_reporter.SetPorts(ports);
        QuietHost host;
        int busy = 0;
        DocumentContext document{model, host, busy};
        state.ResumeTiming();

        const double start = ProcessSeconds();
        CalculateProperties(document, {id}, level, 0.0, true, false);
        const double end = ProcessSeconds();
        if (!model.FindSection(id) || !model.FindSection(id)->propertiesCalculated) {
            state.SkipWithError("not calculated");
            return;
        }
        std::vector<double> marks{start};
        marks.insert(marks.end(), looks.looks.begin(), looks.looks.end());
        marks.push_back(end);
        for (size_t i = 1; i < marks.size(); ++i) {
            if (marks[i] - marks[i - 1] > longest) {
                longest = marks[i] - marks[i - 1];
                longestEndsAt = (marks[i] - start) / (end - start);
            }
        }
        lastToEnd = std::max(lastToEnd, end - marks[marks.size() - 2]);
    }
    state.counters["longest_s"] = longest;
    state.counters["longest_ends_at_share"] = longestEndsAt;
    state.counters["last_look_to_end_s"] = lastToEnd;
}

BENCHMARK(BM_CalculationLookStretches)->Arg(5)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
