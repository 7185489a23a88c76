// From Apply to the result, a calculation looks at the user's input often and
// shows its progress all the way. The work between two looks is counted in
// the items of the loops that do it (elements, nodes, splits, columns, table
// entries) and the records the mesher makes, not timed, so the measure holds
// on a busy machine: with the looks of the long loops brought closer, no run
// of work between two looks passes a bound that grows with the spacing, not
// with the model, and what shows is work that does not look at all. How long
// such a run takes in processor time is the benchmark's measure.
// A strip and a disc of many sides at the finest level show every such
// stretch: the walks over the whole mesh between the mesher's stages and
// between the driver's steps, the split into quadrilaterals, the node order,
// the solver's set-up and the passes over the equations between its load
// cases, and the freeing of the large tables. The solver runs on the calling
// thread alone, whose work is the one counted, on one CPU.
// The bar moves where the calculation polls the user's input, which it does
// by the clock, so its pace is held in processor time, with a window fifty
// times as long as the polls' interval; on the strip at the coarsest level,
// since a look brought closer moves the bar as a look of the program does,
// and in the long steps of the finest level the bar creeps there.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "solver/NarrowedAffinity.h"
#include "PropsTestSupport.h"
#include "calc/CalculationDriver.h"
#include "model/CancelLookSpacing.h"
#include "support/FreshProcess.h"
#include "support/ProcessorTime.h"

namespace {

using CancelLookSpacing::LookWorkTally;

constexpr std::size_t kItemsBetweenLooks = 64;
// A looking loop passes kItemsBetweenLooks items between two looks, each of
// which may make a few mesh records, and the stages' own steps between looks
// add some: the longest such run, early in the meshing of the strip at the
// finest level, is 5,302 items. Work that does not look grows with the
// model, to hundreds of thousands of items and more here.
constexpr std::size_t kLongestRun = 128 * kItemsBetweenLooks;
constexpr double kProgressWindow = 1.0;  // seconds of processor time

double CalculationSeconds()
{
    return ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Stands in for the window: notes the processor time of every progress position shown.
class PacedUser : public ICancelPort, public IProgressPort {
public:
    PolledMessage TakePendingMessage() override { return PolledMessage::QueueEmpty; }
    void BeginProgress(int) override { Show(0); }
    void SetProgress(int position) override { Show(position); }
    void SetProgressText(const std::string&) override {}
    void EndProgress() override {}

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

TEST_P(CalculationLookStretches, LooksEverySoManyItemsAndShowsProgressToTheResult)
{
    const NarrowedAffinity oneCpu(1);
    ASSERT_TRUE(oneCpu.Ok());
    const CloserCancelLooks closerLooks(kItemsBetweenLooks);
    model.SetTolerance(GetParam().tolerance);
    std::vector<int> curves;
    const auto& corners = GetParam().corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        curves.push_back(Draw({{a[0], a[1]}, {b[0], b[1]}}));
    }
    AddSteel();
    const int section = GeneratePlane(curves, "Counted");
    ASSERT_NE(section, 0);
    SetDomainMaterials(section, 1);

    // Runs the calculation with `counting` for the user and gives its
    // processor seconds, start and end.
    const auto calculate = [&](PacedUser& counting) {
        UserPorts ports = user.Ports();
        ports.cancel = &counting;
        ports.progress = &counting;
        model.m_reporter.SetPorts(ports);
        const double start = CalculationSeconds();
        CalculateProperties(document, {section}, GetParam().level, 0.0, true, false);
        return std::make_pair(start, CalculationSeconds());
    };

    if (GetParam().progressToItsPace) {
        // The pace is measured in a fresh process of its own (gtest's
        // threadsafe death-test style executes this test again up to here):
        // in a process that has run hundreds of tests before, the allocator's
        // pauses are long enough to hold the bar. A pause of the machine
        // falls on one run only, so a run that fails is made once more.
        ExpectZeroFromAFreshProcess([&]() -> int {
            double stillAt = 0.0;
            for (int run = 0; run < 2 && stillAt != -1.0; ++run) {
                PacedUser counting;
                const auto [start, end] = calculate(counting);
                stillAt = counting.StillWindow(start, end, kProgressWindow);
            }
            if (stillAt != -1.0)
                std::fprintf(stderr, "the progress stood still from %g s into the calculation\n", stillAt);
            return stillAt == -1.0 ? 0 : 1;
        });
    }

    PacedUser counting;
    LookWorkTally::Restart();
    calculate(counting);
    LookWorkTally::Looked();
    ASSERT_TRUE(Section(section).propertiesCalculated) << ::testing::PrintToString(user.lines);
    EXPECT_LE(LookWorkTally::Longest(), kLongestRun)
        << "a run of " << LookWorkTally::Longest() << " items without looks, ending after "
        << LookWorkTally::LongestEndsAt() << " of " << LookWorkTally::Total();
}

INSTANTIATE_TEST_SUITE_P(Sections, CalculationLookStretches, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
