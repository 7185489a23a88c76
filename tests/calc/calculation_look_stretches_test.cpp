// From Apply to the result, a calculation looks at the user's input often and
// shows its progress all the way. The work between two looks is counted in
// the items of the loops that do it (elements, nodes, splits, columns, table
// entries), the records the mesher makes and the pages of the large tables
// freed, not timed, so the measure holds on a busy machine: with the looks of
// the long loops brought closer, no run of work between two looks passes a
// bound that grows with the spacing, not with the model, and what shows is
// work that does not look at all. How long such a run takes in processor
// time is the benchmark's measure.
// A strip and a disc of many sides at the finest level show every such
// stretch: the walks over the whole mesh between the mesher's stages and
// between the driver's steps, the split into quadrilaterals, the node order,
// the solver's set-up and the passes over the equations between its load
// cases, and the freeing of the large tables. The run from the last look to
// the return is counted too, and holds next to nothing.
// The solver runs on the calling thread alone, whose work is the one
// counted, on one CPU.
// The bar moves where the calculation looks at the user's input, which it
// does by the clock; with a look at every ask (a look interval of 0) it
// moves with the work, and its pace is counted the same way: no run of work
// passes a bound without the bar moving until it shows its end, on the strip
// at the coarsest level (in the long steps of the finest level the bar
// creeps, by design).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "solver/NarrowedAffinity.h"
#include "PropsTestSupport.h"
#include "workflow/CalculationDriver.h"
#include "model/CancelLookSpacing.h"
#include "model/ProgressRun.h"
#include "model/CalculationCancel.h"

namespace {

using CancelLookSpacing::LookWorkTally;

constexpr std::size_t kItemsBetweenLooks = 64;
// A looking loop passes kItemsBetweenLooks items between two looks, each of
// which may make a few mesh records, and the stages' own steps between looks
// add some: the longest such run, early in the meshing of the strip at the
// finest level, is 2,633 items. A table freed in one go counts its pages,
// with a look before it when the frees since the last look would pass the
// spacing: the largest, late in the strip at the finest level, is 2,959
// pages. Work that does not look grows with the model, to hundreds of
// thousands of items and more here (the solid model's frees in a row, 34,213
// pages there).
constexpr std::size_t kLongestRun = 128 * kItemsBetweenLooks;
// The bar moves at least once in so many looks' worth of work until it
// shows its end: at the coarsest level the longest run without a move is
// 6,054 items, the sizing's before the first stage shows; with the moves of
// a stage taken out, the bar stands still for hundreds of thousands.
constexpr std::size_t kLongestStill = 200 * kItemsBetweenLooks;
// After the last look only the result's storing follows, which counts no
// work: work counted after it, which no look ends, shows here, as the pages
// of the solid model's last tables do when nothing looks after they are freed.
constexpr std::size_t kLongestTail = kItemsBetweenLooks;

// Stands in for the window: notes the work done at each look and when each
// progress position is shown.
class ProgressPace : public ICancelPort, public IProgressPort {
public:
    PolledMessage TakePendingMessage() override
    {
        lastLookAt = LookWorkTally::Total();
        return PolledMessage::QueueEmpty;
    }
    void BeginProgress(int) override { Show(0); }
    void SetProgress(int position) override { Show(position); }
    void SetProgressText(const std::string&) override {}
    void EndProgress() override {}

    // The longest run of work in which the shown position did not change,
    // from the start until the bar first shows its end, or the end given.
    std::size_t LongestStill(std::size_t end) const
    {
        std::size_t lastMove = 0, longest = 0;
        int shown = -1;
        for (const auto& [at, position] : positions) {
            if (position != shown) {
                longest = std::max(longest, at - lastMove);
                lastMove = at;
            }
            shown = position;
            if (position >= ProgressRun::kRange)
                return longest;
        }
        return std::max(longest, end - lastMove);
    }

    std::vector<std::pair<std::size_t, int>> positions;
    // The work done by the last look.
    std::size_t lastLookAt = 0;

private:
    void Show(int position) { positions.emplace_back(LookWorkTally::Total(), position); }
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
    model.m_workLimits.itemsBetweenLooks = kItemsBetweenLooks;
    model.m_workLimits.cancelLookInterval = std::chrono::milliseconds(0);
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

    ProgressPace pace;
    UserPorts ports = user.Ports();
    ports.cancel = &pace;
    ports.progress = &pace;
    model.m_reporter.SetPorts(ports);
    LookWorkTally::Restart();
    CalculateProperties(document, {section}, GetParam().level, 0.0, true, false);
    LookWorkTally::Looked();
    ASSERT_TRUE(Section(section).propertiesCalculated) << ::testing::PrintToString(user.lines);
    EXPECT_LE(LookWorkTally::Longest(), kLongestRun)
        << "a run of " << LookWorkTally::Longest() << " items without looks, ending after "
        << LookWorkTally::LongestEndsAt() << " of " << LookWorkTally::Total();
    EXPECT_LE(LookWorkTally::Total() - pace.lastLookAt, kLongestTail)
        << "the last look came " << LookWorkTally::Total() - pace.lastLookAt << " items before the end of "
        << LookWorkTally::Total();
    if (GetParam().progressToItsPace) {
        EXPECT_LE(pace.LongestStill(LookWorkTally::Total()), kLongestStill)
            << "the bar stood still for " << pace.LongestStill(LookWorkTally::Total()) << " items of "
            << LookWorkTally::Total();
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, CalculationLookStretches, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
