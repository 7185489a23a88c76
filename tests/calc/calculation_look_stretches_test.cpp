// From Apply to the result, a calculation looks at the user's input often and
// shows its progress all the way: no stretch between two looks takes a tenth
// of a second of processor time, and the progress position moves in every
// second. Measured on one CPU (the solver then runs on the calling thread
// alone), with the looks of the long loops brought closer: a stretch that
// looks every so many items then stays short even in a sanitizer build, and
// what shows is work that does not look at all, which grows with the model.
// A strip and a disc of many sides at the finest level show every such
// stretch: the walks over the whole mesh between the mesher's stages and
// between the driver's steps, the node order, the solver's set-up and the
// passes over the equations between its load cases, and the freeing of the
// large tables. The strip at the finest level takes about a minute under the
// sanitizers. A look brought closer moves the progress as a look of the
// program does, so in the long steps of the finest level the bar creeps
// there; the progress is held to its pace on the strip at the coarsest
// level, a calculation of seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "solver/NarrowedAffinity.h"
#include "PropsTestSupport.h"
#include "calc/CalculationDriver.h"
#include "model/CancelLookSpacing.h"
#include "support/FreshProcess.h"
#include "support/ProcessorTime.h"

namespace {

constexpr double kLongestStretch = 0.1;  // seconds of processor time
constexpr double kProgressWindow = 1.0;

// Every thread of the calculation runs on the one CPU the test keeps.
double CalculationSeconds()
{
    return ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Stands in for the window: notes the processor time of every look at the
// pending input and of every progress position shown.
class TimedUser : public ICancelPort, public IProgressPort {
public:
    PolledMessage TakePendingMessage() override
    {
        looks.push_back(CalculationSeconds());
        return PolledMessage::QueueEmpty;
    }
    void BeginProgress(int) override { Show(0); }
    void SetProgress(int position) override { Show(position); }
    void SetProgressText(const std::string&) override {}
    void EndProgress() override {}

    // The longest stretch from the start to the first look, between two
    // looks, and from the last look to the end; and where it ended.
    std::pair<double, double> LongestStretch(double start, double end) const
    {
        std::vector<double> marks{start};
        marks.insert(marks.end(), looks.begin(), looks.end());
        marks.push_back(end);
        std::pair<double, double> longest{0.0, start};
        for (std::size_t i = 1; i < marks.size(); ++i)
            longest = std::max(longest, std::make_pair(marks[i] - marks[i - 1], marks[i] - start));
        return longest;
    }

    // The first window of the given length, from the start on, in which the
    // shown position does not change; -1 when there is none before the end.
    double StillWindow(double start, double end, double window) const
    {
        double lastMove = start;
        int shown = -1;
        for (const auto& [at, position] : positions) {
            if (at - lastMove > window)
                return lastMove - start;
            if (position != shown)
                lastMove = at;
            shown = position;
        }
        return end - lastMove > window ? lastMove - start : -1.0;
    }

    std::vector<double> looks;
    std::vector<std::pair<double, int>> positions;

private:
    void Show(int position) { positions.emplace_back(CalculationSeconds(), position); }
};

struct SectionCase {
    const char* name;
    // A polygon of two-point lines through the corners, drawn under the tolerance.
    std::vector<std::array<double, 2>> corners;
    double tolerance;
    int level;
    bool progressToItsPace;
};

std::vector<std::array<double, 2>> RegularPolygon(int sides, double radius)
{
    std::vector<std::array<double, 2>> corners;
    for (int k = 0; k < sides; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / sides;
        corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return corners;
}

const SectionCase kSections[] = {
    {"Strip500x1Level1", {{0, 0}, {500, 0}, {500, 1}, {0, 1}}, 0.01, 1, true},
    {"Strip500x1Level5", {{0, 0}, {500, 0}, {500, 1}, {0, 1}}, 0.01, 5, false},
    {"Disc360R100Level5", RegularPolygon(360, 100), 0.01, 5, false},
};

class CalculationLookStretches : public PropsTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(CalculationLookStretches, LooksEveryTenthOfASecondAndShowsProgressToTheResult)
{
    const NarrowedAffinity oneCpu(1);
    ASSERT_TRUE(oneCpu.Ok());
    const CloserCancelLooks closerLooks(64);
    model.SetTolerance(GetParam().tolerance);
    std::vector<int> curves;
    const auto& corners = GetParam().corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        curves.push_back(Draw({{a[0], a[1]}, {b[0], b[1]}}));
    }
    AddSteel();
    const int section = GeneratePlane(curves, "Timed");
    ASSERT_NE(section, 0);
    SetDomainMaterials(section, 1);

    // The measure runs in a fresh process of its own (gtest's threadsafe
    // death-test style executes this test again up to here): in a process
    // that has run hundreds of tests before, the heap they leave makes the
    // allocator's own pauses long enough to be taken for a stretch without
    // looks. A stretch without looks is in the code and shows in every run;
    // a pause of the machine falls on one run only. So a run that fails a
    // measure is made once more, and the better of the two counts.
    const bool progressToItsPace = GetParam().progressToItsPace;
    const auto measure = [&]() -> int {
        constexpr int kRuns = 2;
        double longest = INFINITY, endingAt = 0.0, calculation = 0.0;
        double stillAt = 0.0;
        const auto passes = [&] { return longest < kLongestStretch && (!progressToItsPace || stillAt == -1.0); };
        for (int run = 0; run < kRuns && !passes(); ++run) {
            TimedUser timed;
            UserPorts ports = user.Ports();
            ports.cancel = &timed;
            ports.progress = &timed;
            model.m_reporter.SetPorts(ports);

            const double start = CalculationSeconds();
            CalculateProperties(document, {section}, GetParam().level, 0.0, true, false);
            const double end = CalculationSeconds();
            if (!Section(section).propertiesCalculated) {
                std::fprintf(stderr, "not calculated: %s\n", ::testing::PrintToString(user.lines).c_str());
                return 1;
            }
            const auto [runLongest, runEndingAt] = timed.LongestStretch(start, end);
            if (runLongest < longest)
                std::tie(longest, endingAt, calculation) = std::make_tuple(runLongest, runEndingAt, end - start);
            const double runStillAt = timed.StillWindow(start, end, kProgressWindow);
            if (run == 0 || runStillAt == -1.0)
                stillAt = runStillAt;
        }
        if (!(longest < kLongestStretch)) {
            std::fprintf(stderr, "a stretch of %g s ending %g s into a calculation of %g s\n", longest, endingAt,
                         calculation);
            return 1;
        }
        if (progressToItsPace && stillAt != -1.0) {
            std::fprintf(stderr, "the progress stood still from %g s into the calculation\n", stillAt);
            return 1;
        }
        return 0;
    };
    ExpectZeroFromAFreshProcess(measure);
}

INSTANTIATE_TEST_SUITE_P(Sections, CalculationLookStretches, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
