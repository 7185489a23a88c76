// Escape during a calculation: the watch that the solver's threads ask, and a
// calculation stopped at any look at the user's input, meshing or solving,
// that leaves the section without results and the project as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"
#include "workflow/CalculationDriver.h"
#include "calc/PropsTestSupport.h"
#include "solver/TaskThreads.h"
#include "io/ProjectFileBytes.h"

namespace {

using std::chrono::milliseconds;

TEST(CancelWatch, OnlyTheWatchingThreadLooksAndEveryThreadSeesWhatItFound)
{
    EXPECT_FALSE(CancelWatch::Requested());  // nothing watched
    int looks = 0;
    bool escape = false;
    {
        const CancelWatch watch([&] { return ++looks, escape; }, milliseconds(0));
        bool seenElsewhere = true;
        std::thread([&] { seenElsewhere = CancelWatch::Requested(); }).join();
        EXPECT_FALSE(seenElsewhere);
        EXPECT_EQ(looks, 0);
        EXPECT_FALSE(CancelWatch::Requested());
        EXPECT_EQ(looks, 1);

        escape = true;
        EXPECT_TRUE(CancelWatch::Requested());
        std::thread([&] { seenElsewhere = CancelWatch::Requested(); }).join();
        EXPECT_TRUE(seenElsewhere);
        EXPECT_TRUE(watch.Cancelled());
        EXPECT_EQ(looks, 2);  // once found, it stays without another look
        EXPECT_TRUE(CancelWatch::Requested());
        EXPECT_EQ(looks, 2);
    }
    EXPECT_FALSE(CancelWatch::Requested());
}

TEST(CancelWatch, LooksAtTheFirstAskThenOnceAnInterval)
{
    int looks = 0;
    const CancelWatch watch([&looks] { return ++looks < 0; }, std::chrono::hours(1));
    for (int ask = 0; ask < 1000; ++ask)
        EXPECT_FALSE(CancelWatch::Requested());
    EXPECT_EQ(looks, 1);
}

// A stage of steps shows each step done; within a step the bar moves at the
// watching thread's asks, by less as the step goes on, and reaches the step's
// end only when the step is told done. The work before the first stage is
// told counts as one step.
TEST(CancelWatch, TheBarMovesWithinAStepAtItsAsksAndNeverReachesTheStepsEnd)
{
    std::vector<int> shown;
    const CancelWatch watch([] { return false; }, [&shown](int position) { shown.push_back(position); },
                            milliseconds(0));
    for (int ask = 0; ask < 1000; ++ask)
        CancelWatch::Requested();
    ASSERT_GT(shown.size(), 10u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_LT(shown.back(), CancelWatch::kProgressRange);

    shown.clear();
    constexpr int kHalf = CancelWatch::kProgressRange / 2;
    CancelWatch::BeginStage(2);
    for (int ask = 0; ask < 100000; ++ask)
        CancelWatch::Requested();
    ASSERT_GT(shown.size(), 100u);
    EXPECT_LT(shown.back(), kHalf);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    CancelWatch::AdvanceStage();
    CancelWatch::Requested();
    EXPECT_EQ(shown.back(), kHalf);
    const std::size_t atSecondStep = shown.size();
    for (int ask = 0; ask < 1000; ++ask)
        CancelWatch::Requested();
    EXPECT_GT(shown.size(), atSecondStep);
    EXPECT_LT(shown.back(), CancelWatch::kProgressRange);

    CancelWatch::AdvanceStage();
    CancelWatch::Requested();
    EXPECT_EQ(shown.back(), CancelWatch::kProgressRange);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

// A large table is filled a chunk at a time with a look between chunks: the
// first touch of its fresh pages is spread over the looks, and a cancel
// leaves it unfinished after the chunk under way.
TEST(CancelWatch, ALargeTableIsFilledAChunkAtATimeWithLooksBetween)
{
    constexpr std::size_t kWords = std::size_t{1} << 22;  // 32 MB of doubles
    constexpr std::size_t kChunkWords = kTableChunk<std::vector<double>>;
    int looks = 0;
    {
        const CancelWatch watch([&looks] { return ++looks < 0; }, milliseconds(0));
        std::vector<double> table;
        ASSERT_TRUE(AssignWithLooks(table, kWords, 1.5));
        EXPECT_EQ(table.size(), kWords);
        EXPECT_EQ(std::count(table.begin(), table.end(), 1.5), static_cast<std::ptrdiff_t>(kWords));
        EXPECT_GE(looks, static_cast<int>(kWords / kChunkWords));
    }
    looks = 0;
    const CancelWatch watch([&looks] { return ++looks >= 3; }, milliseconds(0));
    std::vector<double> table;
    EXPECT_FALSE(AssignWithLooks(table, kWords, 0.0));
    EXPECT_LE(table.size(), 2 * kChunkWords);
}

class CalculationCancelTest : public PropsTest {
protected:
    void SetUp() override
    {
        AddSteel();
        section = GeneratePlane(DrawRectangle(0, 0, 100, 50), "Block");
        ASSERT_NE(section, 0);
        SetDomainMaterials(section, 1);
    }

    void TearDown() override { EXPECT_TRUE(model.m_feNodes.empty()); }

    // The looks at the pending input that meshing the section takes.
    int MeshLooks()
    {
        user.ClearRecords();
        EXPECT_TRUE(model.MeshPlaneSection(model.FindSection(section), kLevel, 0.0));
        model.ClearFeMesh();
        return user.polls;
    }

    void CalculateWithEscapeAt(int look, const std::vector<int>& ids)
    {
        user.ClearRecords();
        for (int other = 1; other < look; ++other)
            user.QueuePendingMessages({PolledMessage::OtherMessage});
        user.QueuePendingMessages({PolledMessage::Escape});
        CalculateProperties(document, ids, kLevel, 0.0, true, false);
    }

    void ExpectNoResults() const
    {
        const T_SECTION_D& block = Section(section);
        EXPECT_FALSE(block.propertiesCalculated);
        EXPECT_EQ(block.centroidPointId, 0);
        for (double result : block.results)
            EXPECT_EQ(result, 0.0);
        EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());
    }

    static constexpr int kLevel = 3;
    int section = 0;
};

// Every look while meshing stops the mesh; from the solid model's first look
// on, Escape stops the solution. Either way the section is left without
// results and the run says so in one line, with no box. A look through the
// watch comes once an interval, so a loaded machine may take one more while
// meshing than a quiet one: the test follows what each run says, not a
// count of looks.
TEST_F(CalculationCancelTest, EscapeAtAnyLookStopsTheSectionWithoutResults)
{
    const int meshLooks = MeshLooks();
    ASSERT_GT(meshLooks, 2);
    bool solvingStopped = false;
    for (int look = 1; !solvingStopped && look <= 2 * meshLooks + 10; ++look) {
        SCOPED_TRACE(look);
        CalculateWithEscapeAt(look, {section});
        ExpectNoResults();
        EXPECT_EQ(user.polls, look);  // nothing looks past the Escape
        ASSERT_EQ(user.lines.size(), 1u);
        solvingStopped = user.lines[0] == "* Calculation is canceled.";
        if (!solvingStopped)
            EXPECT_EQ(user.lines[0], "* Mesh generation is canceled.");
        else
            EXPECT_GT(look, meshLooks / 2);  // the mesh was made first
    }
    EXPECT_TRUE(solvingStopped);

    // Unasked, the same run calculates.
    user.ClearRecords();
    CalculateProperties(document, {section}, kLevel, 0.0, true, false);
    EXPECT_TRUE(Section(section).propertiesCalculated);
}

// The project as its file holds it, byte for byte.
std::string ProjectBytes(CSectModel& model)
{
    ProjectFileWriter file;
    model.WriteProjectContents(file);
    return file.Bytes();
}

// Escape at any look of a run, meshing or solving, of the first section or
// of the second after the first is calculated: the run takes back all it
// did. The project is as it was, byte for byte (the section curves' mesh
// divisions, a calculation before, the centroid points and their ids), no
// undo step is filed and the redo history stays. The looks are counted in a
// run that goes through (then undone, which leaves it to redo); as a look
// through the watch comes once an interval, a run may look fewer times than
// that one, and an Escape no look takes lets it go through.
TEST_F(CalculationCancelTest, EscapeAtAnyLookLeavesTheProjectAsItWasWithNoUndoStep)
{
    struct Case {
        const char* name;
        bool calculatedBefore;
        bool twoSections;
    };
    const Case cases[] = {
        {"first calculation", false, false},
        {"re-calculation", true, false},
        {"two sections", false, true},
    };
    const int second = GeneratePlane(DrawRectangle(200, 0, 240, 30), "Second");
    ASSERT_NE(second, 0);
    SetDomainMaterials(second, 1);
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        const std::vector<int> ids = run.twoSections ? std::vector<int>{section, second} : std::vector<int>{section};
        if (run.calculatedBefore) {
            CalculateProperties(document, ids, kLevel, 0.0, true, false);
            ASSERT_TRUE(Section(section).propertiesCalculated);
        }
        user.ClearRecords();
        CalculateProperties(document, ids, kLevel, 0.0, true, false);
        const int looks = user.polls;
        ASSERT_GT(looks, 4);
        ASSERT_TRUE(model.Undo(false));
        const std::string before = ProjectBytes(model);
        const int undoTop = model.m_undoTopId;
        const int redoTop = model.m_redoTopId;
        ASSERT_GT(redoTop, 0);

        int cancelled = 0;
        for (int look = 1; look <= looks; ++look) {
            SCOPED_TRACE(look);
            CalculateWithEscapeAt(look, ids);
            if (user.polls < look) {  // no look took the Escape: the run went through
                user.DropPendingMessages();
                ASSERT_TRUE(model.Undo(false));
                break;
            }
            ++cancelled;
            EXPECT_TRUE(ProjectBytes(model) == before) << "the project's bytes changed";
            EXPECT_EQ(model.m_undoTopId, undoTop);
            EXPECT_EQ(model.m_redoTopId, redoTop);
            EXPECT_TRUE(model.m_feNodes.empty());
            EXPECT_TRUE(model.m_feElements.empty());
            EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());
            ASSERT_FALSE(user.lines.empty());
            EXPECT_TRUE(user.LastLine() == "* Mesh generation is canceled." ||
                        user.LastLine() == "* Calculation is canceled.")
                << user.LastLine();
        }
        EXPECT_GT(cancelled, looks / 2);
        // Redo brings back the run that went through.
        ASSERT_TRUE(model.Redo());
        EXPECT_TRUE(Section(section).propertiesCalculated);
        ASSERT_TRUE(model.Undo(false));
        if (run.calculatedBefore) {
            ASSERT_TRUE(model.Undo(false));
        }
    }
}

// The calculation's thread alone reads the user's input. Done with its share
// of a parallel run, it keeps looking while it waits for the others, and the
// cancel it finds reaches them.
TEST(CancelWatch, TheCallingThreadLooksWhileItWaitsForTheOtherTasks)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> otherStarted{false};
    std::atomic<bool> otherSawCancel{false};
    const CancelWatch watch([&] { return otherStarted.load(); }, milliseconds(0));
    // Generous: with the wait mended the other task sees the cancel at once.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    RunTasks(2, 2, [&](int) {
        if (std::this_thread::get_id() == caller) {
            // Done at once, but only once the other task runs on its own thread.
            while (!otherStarted && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            return;
        }
        otherStarted = true;
        while (!CancelWatch::Requested() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        otherSawCancel = CancelWatch::Requested();
    });
    EXPECT_TRUE(otherStarted);
    EXPECT_TRUE(otherSawCancel);
    EXPECT_TRUE(watch.Cancelled());
}

// A large table is freed on a thread of its own while the calculation's
// thread goes on looking: the freeing cannot look, and can take longer than
// the wait for a look may. A small one is freed where it is, without a look,
// so that the looks of a small calculation do not hang on the machine's pace.
TEST(CancelWatch, TheCallingThreadLooksWhileALargeTableIsFreedAside)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> looks{0};
    const CancelWatch watch([&] { return ++looks >= 3; }, milliseconds(0));

    std::vector<double> small(1000, 1.0);
    DestroyWithLooks(small, small.capacity() * sizeof(double));
    EXPECT_TRUE(small.empty());
    EXPECT_EQ(looks, 0);

    // The work ends once the looks made meanwhile have found Escape.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::thread::id worker = caller;
    RunAsideLookingForEscape([&] {
        worker = std::this_thread::get_id();
        while (!CancelWatch::Requested() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
    });
    EXPECT_NE(worker, caller);
    EXPECT_TRUE(watch.Cancelled());
}

}  // namespace
