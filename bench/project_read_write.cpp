// Opening a project against saving it: a drawing of separate lines is saved
// and opened through the disk, and the processor time of the read is held to
// a bound over that of the write. Reading checks every record it builds, so it
// costs more than writing, but only a small multiple: a check that spends on
// a sound record (a message built for each, say) shows here first.

#include <benchmark/benchmark.h>

#include "model/SectModel.h"
#include "support/ProcessorTime.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Opening may take this many times as long as saving.
constexpr double kLargestReadOverWrite = 1.6;

double ProcessSeconds()
{
    return ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// lines separate lines of two points each, in rows of 1,000, 10 apart.
void DrawSeparateLines(CSectModel& model, int lines)
{
    for (int i = 0; i < lines; ++i) {
        const double x = 10.0 * (i % 1000);
        const double y = 10.0 * (i / 1000);
        auto curve = std::make_unique<T_CURVE_D>();
        curve->id = i + 1;
        for (int end = 0; end < 2; ++end) {
            auto point = std::make_unique<T_POINT_D>();
            point->id = 2 * i + end + 1;
            point->xy[0] = x + 5.0 * end;
            point->xy[1] = y;
            curve->pointIds.push_back(point->id);
            model.m_points[point->id] = std::move(point);
        }
        model.m_curves[curve->id] = std::move(curve);
    }
    model.m_nextCurveId = lines + 1;
    model.m_nextPointId = 2 * lines + 1;
    model.NotePointsMoved();
}

void BM_ProjectReadOverWrite(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("klx_bench_lines_" + std::to_string(lines) + ".klx")).string();
    CSectModel drawn;
    DrawSeparateLines(drawn, lines);
    double writeSeconds = 0.0, readSeconds = 0.0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        if (!drawn.WriteProjectFile(path)) {
            state.SkipWithError("the project was not saved");
            return;
        }
        const double written = ProcessSeconds();
        auto opened = std::make_unique<CSectModel>();
        if (!opened->ReadProjectFile(path, false) || opened->m_curves.size() != drawn.m_curves.size()) {
            state.SkipWithError("the project was not opened whole");
            return;
        }
        const double read = ProcessSeconds();
        writeSeconds += written - start;
        readSeconds += read - written;
        // Freeing the model is no part of the read.
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    const double ratio = readSeconds / writeSeconds;
    state.counters["write_s"] = writeSeconds / static_cast<double>(state.iterations());
    state.counters["read_s"] = readSeconds / static_cast<double>(state.iterations());
    state.counters["read/write"] = ratio;
    if (ratio > kLargestReadOverWrite) {
        const std::string beyond = "opening takes " + std::to_string(ratio) + " times as long as saving, more than " +
                                   std::to_string(kLargestReadOverWrite);
        state.SkipWithError(beyond.c_str());
    }
}

BENCHMARK(BM_ProjectReadOverWrite)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
