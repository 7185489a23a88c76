// Equation solver failures: pivots, inconsistent input, partition limits and
// scratch files that cannot be written or read. Each failure is a status, x is
// left alone, and nothing is kept for a later solve.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>

#include "SolverTestSupport.h"
#include "model/CalculationCancel.h"
#include "solver/ProfileFactorization.h"
#include "solver/ProfileSolver.h"
#include "support/TestScratchFolder.h"

using namespace solver_test;
using solver_models::PlaneStressCantilever;

namespace {

// A system of the given symmetric matrix (row-major), as one element on
// equations 1..n of one node.
SolverModel SingleElementSystem(int n, const std::vector<double>& matrix) {
    SolverModel model;
    model.description.equationCount = n;
    model.description.elementNodes = {{1}};
    std::vector<int> equations(n);
    for (int q = 0; q < n; ++q) equations[q] = q + 1;
    model.description.nodeEquations = {equations};
    solver_models::AppendCondensedElement(model.stream, equations, matrix);
    return model;
}

SolverStatus RunSetUp(ProfileSolver& solver, const SolverModel& model, const std::vector<double>& rhs,
                      std::vector<double>& x) {
    return solver.SolveEquations(ProfileSolver::kJobSetUp, model.description, model.stream, rhs, x);
}

// After a failure the solver keeps nothing: a solve job is refused and x stays.
void ExpectNothingKept(ProfileSolver& solver, const SolverModel& model) {
    const std::vector<double> rhs(model.description.equationCount, 1.0);
    std::vector<double> x(rhs.size(), 42.0);
    EXPECT_EQ(solver.SolveEquations(ProfileSolver::kJobSolve, model.description, model.stream, rhs, x),
              SolverStatus::NotSetUp);
    EXPECT_EQ(x, std::vector<double>(rhs.size(), 42.0));
    EXPECT_TRUE(solver.ScratchFolder().empty());
}

struct OneEquationCase {
    const char* name;
    double stiffness;
    SolverStatus status;
};

const OneEquationCase kOneEquation[] = {
    {"Positive", 4.0, SolverStatus::Ok},
    {"TinyButPositiveIsNotLifted", 1e-12, SolverStatus::Ok},
    {"Zero", 0.0, SolverStatus::NotPositiveDefinite},
    {"Negative", -2.0, SolverStatus::NotPositiveDefinite},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), SolverStatus::NotPositiveDefinite},
};

class OneEquation : public ::testing::TestWithParam<OneEquationCase> {};

INSTANTIATE_TEST_SUITE_P(Pivots, OneEquation, ::testing::ValuesIn(kOneEquation),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OneEquation, PivotIsTheAssembledDiagonal) {
    const SolverModel model = SingleElementSystem(1, {GetParam().stiffness});
    ProfileSolver solver;
    std::vector<double> x = {42.0};
    ASSERT_EQ(RunSetUp(solver, model, {2.0}, x), GetParam().status);
    if (GetParam().status == SolverStatus::Ok) {
        EXPECT_EQ(x[0], 2.0 / GetParam().stiffness);
        EXPECT_EQ(solver.ProfileSize(), 1);
        EXPECT_EQ(solver.MaxColumnHeight(), 1);
    } else {
        EXPECT_EQ(x[0], 42.0);
        ExpectNothingKept(solver, model);
    }
}

TEST(SolverPivots, RatioToTheAssembledDiagonalDecides) {
    // [[1, 1], [1, 1 + delta]]: the second pivot is delta.
    const auto pivotOf = [](double delta) {
        const SolverModel model = SingleElementSystem(2, {1.0, 1.0, 1.0, 1.0 + delta});
        ProfileSolver solver;
        std::vector<double> x(2);
        return RunSetUp(solver, model, {1.0, 0.0}, x);
    };
    EXPECT_EQ(pivotOf(3e-7), SolverStatus::Ok);
    EXPECT_EQ(pivotOf(1e-12), SolverStatus::Ok);
    EXPECT_EQ(pivotOf(1e-14), SolverStatus::NotPositiveDefinite);
    EXPECT_EQ(pivotOf(-1e-3), SolverStatus::NotPositiveDefinite);
}

TEST(SolverPivots, UnsupportedModelIsSingular) {
    SolverModel floating = PlaneStressCantilever({3, 2, 1.0, 1.0, 0, false});
    // Re-number without the fixed edge: rigid-body motion is free.
    SolverModel model;
    model.description.elementNodes = floating.description.elementNodes;
    const int nodes = floating.description.NodeCount();
    model.description.equationCount = 2 * nodes;
    const std::vector<double> k = solver_models::PlaneStressQuadStiffness({0, 1, 1, 0}, {0, 0, 1, 1}, 1.0, 0.3, 1.0);
    for (int node = 1; node <= nodes; ++node) model.description.nodeEquations.push_back({2 * node - 1, 2 * node});
    for (const std::vector<int>& corners : model.description.elementNodes) {
        std::vector<int> freedoms;
        for (int node : corners) freedoms.insert(freedoms.end(), {2 * node - 1, 2 * node});
        solver_models::AppendCondensedElement(model.stream, freedoms, k);
    }
    ProfileSolver solver;
    std::vector<double> x(model.description.equationCount);
    EXPECT_EQ(RunSetUp(solver, model, std::vector<double>(x.size(), 1.0), x), SolverStatus::NotPositiveDefinite);
    ExpectNothingKept(solver, model);
}

struct InputCase {
    const char* name;
    std::function<void(SolverModel&, std::vector<double>&)> spoil;
};

const InputCase kInvalidInputs[] = {
    {"RightHandSideTooShort", [](SolverModel&, std::vector<double>& rhs) { rhs.pop_back(); }},
    {"ElementNodeZero", [](SolverModel& m, std::vector<double>&) { m.description.elementNodes[0][1] = 0; }},
    {"ElementNodePastTheLast",
     [](SolverModel& m, std::vector<double>&) { m.description.elementNodes[0][1] = m.description.NodeCount() + 1; }},
    {"NodeEquationPastTheLast",
     [](SolverModel& m, std::vector<double>&) {
         m.description.nodeEquations.back().push_back(m.description.equationCount + 1);
     }},
    {"EquationOnNoNode",
     [](SolverModel& m, std::vector<double>& rhs) {
         ++m.description.equationCount;
         rhs.push_back(0.0);
     }},
    {"EquationOnTwoUnlinkedNodes",
     [](SolverModel& m, std::vector<double>&) { m.description.nodeEquations.back().push_back(1); }},
    {"EquationOfANodeOutsideEveryElement",
     [](SolverModel& m, std::vector<double>& rhs) {
         m.description.nodeEquations.push_back({++m.description.equationCount});
         rhs.push_back(0.0);
     }},
    {"LinkToItself",
     [](SolverModel& m, std::vector<double>&) { m.description.rigidLinks.push_back({2, 2}); }},
    {"StreamCouplesUnjoinedEquations",
     [](SolverModel& m, std::vector<double>&) {
         m.stream.AppendElement(std::vector<int>{1, m.description.equationCount}, std::vector<double>{1.0, 0.1, 1.0});
     }},
    {"StreamEquationsNotAscending",
     [](SolverModel& m, std::vector<double>&) {
         m.stream.AppendElement(std::vector<int>{2, 1}, std::vector<double>{1.0, 0.1, 1.0});
     }},
};

class SolverInvalidInput : public ::testing::TestWithParam<InputCase> {};

INSTANTIATE_TEST_SUITE_P(Inputs, SolverInvalidInput, ::testing::ValuesIn(kInvalidInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SolverInvalidInput, IsRefusedWithAStatus) {
    SolverModel model = PlaneStressCantilever({6, 2, 1.0, 1.0, 0, false});
    std::vector<double> rhs(model.description.equationCount, 1.0);
    GetParam().spoil(model, rhs);
    std::vector<double> x(rhs.size(), 42.0);
    ProfileSolver solver;
    EXPECT_EQ(RunSetUp(solver, model, rhs, x), SolverStatus::InvalidInput);
    EXPECT_EQ(x, std::vector<double>(rhs.size(), 42.0));
    ExpectNothingKept(solver, model);
}

TEST(SolverPartition, FailuresSkipTheSolution) {
    const SolverModel model = PlaneStressCantilever({10, 4, 1.0, 1.0, 0, false});
    const SkylineProfile profile = ProfileOf(model);
    const std::int64_t reserve = kReservedWordsPerEquation * profile.EquationCount();
    // No word left after the per-equation reserve; a column taller than half the budget.
    for (std::int64_t memory : {reserve, reserve + 2 * profile.maxColumnHeight - 1}) {
        SCOPED_TRACE(memory);
        ProfileSolver solver({memory, {}});
        std::vector<double> x(profile.EquationCount(), 42.0);
        EXPECT_EQ(RunSetUp(solver, model, std::vector<double>(x.size(), 1.0), x), SolverStatus::PartitionFailed);
        EXPECT_EQ(x, std::vector<double>(x.size(), 42.0));
        ExpectNothingKept(solver, model);
    }
}

// Escape during the set-up: the solver looks at the watch at every column it
// factors, in memory and block by block, and at whichever look finds the
// user's Escape it stops with Cancelled, x untouched and nothing kept.
TEST(SolverCancel, StopsAtWhicheverLookFindsEscapeAndKeepsNothing) {
    const SolverModel model = PlaneStressCantilever({20, 6, 1.0, 1.0, 0, false});
    const std::int64_t n = model.description.equationCount;
    for (const std::int64_t memory : {ProfileSolverOptions{}.memoryWords, MemoryForMostBlocks(model)}) {
        SCOPED_TRACE(memory);
        // One thread: every look is the watching thread's own.
        const ProfileSolverOptions options{memory, {}, 1};
        int looks = 0;
        {
            const CancelWatch counting([&looks] { return ++looks < 0; }, std::chrono::milliseconds(0));
            ProfileSolver solver(options);
            std::vector<double> x(n, 0.0);
            ASSERT_EQ(RunSetUp(solver, model, std::vector<double>(n, 1.0), x), SolverStatus::Ok);
            EXPECT_EQ(solver.SolveEquations(ProfileSolver::kJobRelease, model.description, model.stream, {}, {}),
                      SolverStatus::Ok);
        }
        // At least one look for every two columns factored.
        EXPECT_GE(looks, n / 2);
        // The first looks come while the equations are ordered.
        for (const int escapeAt : {1, 2, 3, looks / 2, looks}) {
            SCOPED_TRACE(escapeAt);
            int seen = 0;
            const CancelWatch escape([&] { return ++seen == escapeAt; }, std::chrono::milliseconds(0));
            ProfileSolver solver(options);
            std::vector<double> x(n, 42.0);
            EXPECT_EQ(RunSetUp(solver, model, std::vector<double>(n, 1.0), x), SolverStatus::Cancelled);
            EXPECT_EQ(x, std::vector<double>(n, 42.0));
            ExpectNothingKept(solver, model);
        }
    }
}

// The user's Escape wins over the end of a job: whichever look of a set-up,
// a solve or a release finds it, that job answers Cancelled and writes no x,
// even where the look comes after all its work but a free. A watch that
// looks at every item puts looks between the frees of the release. Each job
// is tried at its first, middle and last looks.
TEST(SolverCancel, EachJobIsCancelledAtWhicheverOfItsLooksFindsEscape) {
    const SolverModel model = PlaneStressCantilever({8, 3, 1.0, 1.0, 0, false});
    const std::int64_t n = model.description.equationCount;
    const std::vector<double> rhs(n, 1.0);
    const int jobs[] = {ProfileSolver::kJobSetUp, ProfileSolver::kJobSolve, ProfileSolver::kJobRelease};
    // Runs the jobs in turn under a watch that asks `poll` at every item,
    // each job with an x of its own at 42, until one does not answer Ok,
    // whose x must stay; gives the jobs' answers.
    const auto runJobs = [&](const std::function<bool()>& poll, const std::function<void()>& afterOk) {
        const CancelWatch watch(poll, std::chrono::milliseconds(0), 1);
        ProfileSolver solver({ProfileSolverOptions{}.memoryWords, {}, 1});
        std::vector<SolverStatus> answers;
        for (const int job : jobs) {
            const bool release = job == ProfileSolver::kJobRelease;
            std::vector<double> x(release ? 0 : n, 42.0);
            answers.push_back(solver.SolveEquations(job, model.description, model.stream,
                                                    release ? std::span<const double>() : rhs, x));
            if (answers.back() != SolverStatus::Ok) {
                EXPECT_EQ(x, std::vector<double>(x.size(), 42.0));
                break;
            }
            afterOk();
        }
        return answers;
    };
    // The look each job ends at, in a run that goes through.
    int looks = 0;
    std::vector<int> lastLookOf;
    ASSERT_EQ(runJobs([&looks] { return ++looks < 0; }, [&] { lastLookOf.push_back(looks); }).size(), 3u);
    // The release frees the buffer and the work vector, with a look between.
    ASSERT_GT(lastLookOf[2], lastLookOf[1]);
    for (std::size_t job = 0; job < lastLookOf.size(); ++job) {
        const int first = job == 0 ? 1 : lastLookOf[job - 1] + 1;
        for (const int escapeAt : {first, (first + lastLookOf[job]) / 2, lastLookOf[job]}) {
            SCOPED_TRACE(::testing::Message() << "job " << job << ", look " << escapeAt);
            std::vector<SolverStatus> expected(job, SolverStatus::Ok);
            expected.push_back(SolverStatus::Cancelled);
            int seen = 0;
            EXPECT_EQ(runJobs([&] { return ++seen == escapeAt; }, [] {}), expected);
            EXPECT_EQ(seen, escapeAt);
        }
    }
}

// A solver job run under a watch whose poll is given.
using WatchedJob = std::function<SolverStatus(const std::function<bool()>& poll)>;

// Runs the job once to find its looks that `picked` chooses by their number
// (from 1) and the work counted since the look before, then once more for
// each such look, Escape found there: each run is Cancelled, and passes at
// most `mostAfterEscape` items of work after the Escape.
void ExpectEachPickedLookStopsTheJob(const WatchedJob& job,
                                     const std::function<bool(int look, std::size_t stretch)>& picked,
                                     std::size_t leastPicked, std::size_t mostAfterEscape) {
    using CancelLookSpacing::LookWorkTally;
    std::vector<int> pickedLooks;
    int looks = 0;
    std::size_t workAtLook = 0;
    LookWorkTally::Restart();
    ASSERT_EQ(job([&] {
                  ++looks;
                  if (picked(looks, LookWorkTally::Total() - workAtLook)) pickedLooks.push_back(looks);
                  workAtLook = LookWorkTally::Total();
                  return false;
              }),
              SolverStatus::Ok);
    ASSERT_GE(pickedLooks.size(), leastPicked);
    for (const int escapeAt : pickedLooks) {
        SCOPED_TRACE(escapeAt);
        int seen = 0;
        std::size_t workAtEscape = 0;
        EXPECT_EQ(job([&] {
                      workAtEscape = LookWorkTally::Total();
                      return ++seen == escapeAt;
                  }),
                  SolverStatus::Cancelled);
        EXPECT_LE(LookWorkTally::Total() - workAtEscape, mostAfterEscape);
    }
}

// The passes over every equation between the factor and the solution (the
// right-hand side put in order, the division by the pivots, the solution put
// back) count their equations as work and look every so many. Whichever of
// their looks finds Escape, the solve passes at most one spacing of
// equations after it: each pass stops at its next look, and nothing after
// it goes on counting. The work is counted by the looks themselves, so a
// pass that does not look does not show here: the division's own test below
// watches its progress in the equations it divides.
TEST(SolverCancel, SolveStopsWithinALookSpacingOfTheEscape) {
    const SolverModel model = PlaneStressCantilever({3000, 1, 1.0, 1.0, 0, false});
    const std::int64_t n = model.description.equationCount;
    ASSERT_GT(n, 2 * static_cast<std::int64_t>(CancelLookSpacing::kItemsBetweenLooks));
    const std::vector<double> rhs(n, 1.0);
    // A solve job of a freshly set-up solver (a cancelled job keeps
    // nothing), under a watch that looks at every ask.
    const auto solveWatched = [&](const std::function<bool()>& poll) {
        ProfileSolver solver({ProfileSolverOptions{}.memoryWords, {}, 1});
        std::vector<double> x(n, 0.0);
        EXPECT_EQ(RunSetUp(solver, model, rhs, x), SolverStatus::Ok);
        const CancelWatch watch(poll, std::chrono::milliseconds(0));
        return solver.SolveEquations(ProfileSolver::kJobSolve, model.description, model.stream, rhs, x);
    };
    // The looks that end a stretch of counted work.
    ExpectEachPickedLookStopsTheJob(
        solveWatched, [](int look, std::size_t stretch) { return look > 1 && stretch > 0; }, 6,
        CancelLookSpacing::kItemsBetweenLooks);
}

// Escape pressed while the solve divides by the pivots is answered within a
// look spacing. The port sees the division's progress in y itself, each
// entry halved as it is divided, not through the looks: it answers Escape
// from its first poll once `pressedAt` entries are divided, and the division
// stops with no more than a spacing of entries divided after that. Without
// its look the division ran on to its last equation.
TEST(SolverCancel, DivisionByThePivotsAnswersEscapeWithinALookSpacing) {
    constexpr std::size_t kSpacing = 64;
    constexpr std::size_t kEquations = 40 * kSpacing;
    for (const std::size_t pressedAt : {std::size_t{0}, std::size_t{1}, kSpacing / 2, 7 * kSpacing + 3,
                                        kEquations - kSpacing}) {
        SCOPED_TRACE(pressedAt);
        std::vector<double> y(kEquations + 1, 1.0);
        const std::vector<double> pivots(kEquations + 1, 2.0);
        const auto divided = [&y] { return static_cast<std::size_t>(std::count(y.begin() + 1, y.end(), 0.5)); };
        bool pressed = false;
        {
            const CancelWatch watch(
                [&] {
                    pressed = pressed || divided() >= pressedAt;
                    return pressed;
                },
                std::chrono::milliseconds(0), kSpacing);
            EXPECT_FALSE(DivideByPivots(y, pivots));
        }
        EXPECT_LE(divided(), pressedAt + kSpacing);
    }
}

// The coefficient buffer is zeroed before the assembly a megabyte chunk at a
// time, each chunk's 256 pages counted as work, with a look before each.
// Whichever chunk's look finds Escape, no chunk after it is zeroed: the set-up
// passes at most one spacing of items after the Escape, besides freeing the
// buffer, whose pages count as work too. Without the chunk's stop the rest of
// the buffer was zeroed, a chunk's pages and more. A dense system of 900
// equations has a buffer of four chunks.
TEST(SolverCancel, ZeroingTheBufferStopsAtTheChunkWhoseLookFindsEscape) {
    constexpr int n = 900;
    constexpr std::size_t kSpacing = 64;
    constexpr std::size_t kChunkPages = 256;
    // The words of the dense profile, n(n + 1) / 2, in pages of 4 KiB.
    constexpr std::size_t kBufferPages = (std::size_t{n} * (n + 1) / 2 * sizeof(double) + 4095) / 4096;
    std::vector<double> matrix(static_cast<std::size_t>(n) * n, 1.0);
    for (int i = 0; i < n; ++i) matrix[static_cast<std::size_t>(i) * n + i] = 2.0 * n;
    const SolverModel model = SingleElementSystem(n, matrix);
    const std::vector<double> rhs(n, 1.0);
    // A set-up on one thread under a watch that looks at every ask, its
    // loops asking every kSpacing items.
    const auto setUpWatched = [&](const std::function<bool()>& poll) {
        const CancelWatch watch(poll, std::chrono::milliseconds(0), kSpacing);
        ProfileSolver solver({ProfileSolverOptions{}.memoryWords, {}, 1});
        std::vector<double> x(n, 0.0);
        return RunSetUp(solver, model, rhs, x);
    };
    // The looks before a chunk that follow a whole chunk's zeroing.
    ExpectEachPickedLookStopsTheJob(
        setUpWatched, [](int, std::size_t stretch) { return stretch == kChunkPages; }, 2, kSpacing + kBufferPages);
}

// A scratch parent folder of the test's own, removed afterwards.
class SolverScratchFailure : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = FreshTestFolder("klx-eqsolver-test");
    }
    void TearDown() override { std::filesystem::remove_all(parent_); }

    std::filesystem::path parent_;
    const SolverModel model_ = PlaneStressCantilever({10, 4, 1.0, 1.0, 0, false});
};

TEST_F(SolverScratchFailure, FailingWriteIsReportedAndCleanedUp) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;  // bytes: every block file is larger
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    ProfileSolver solver({MemoryForMostBlocks(model_), parent_});
    std::vector<double> x(model_.description.equationCount, 42.0);
    const SolverStatus status = RunSetUp(solver, model_, std::vector<double>(x.size(), 1.0), x);

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(status, SolverStatus::ScratchFileFailed);
    EXPECT_TRUE(std::filesystem::is_empty(parent_)) << "a failure removes the scratch folder";
    ExpectNothingKept(solver, model_);
}

TEST_F(SolverScratchFailure, LostBlocksFailTheNextSolve) {
    ProfileSolver solver({MemoryForMostBlocks(model_), parent_});
    const std::vector<double> rhs(model_.description.equationCount, 1.0);
    SolveOnce(solver, model_, rhs);
    ASSERT_FALSE(solver.ScratchFolder().empty());
    std::filesystem::remove(solver.ScratchFolder() / "FORT.102");
    std::vector<double> x(rhs.size(), 42.0);
    EXPECT_EQ(solver.SolveEquations(ProfileSolver::kJobSolve, model_.description, model_.stream, rhs, x),
              SolverStatus::ScratchFileFailed);
    EXPECT_EQ(x, std::vector<double>(rhs.size(), 42.0));
    EXPECT_TRUE(std::filesystem::is_empty(parent_));
    ExpectNothingKept(solver, model_);
}

TEST_F(SolverScratchFailure, MissingParentFolderFailsTheSetUp) {
    ProfileSolver solver({MemoryForMostBlocks(model_), parent_ / "missing"});
    std::vector<double> x(model_.description.equationCount, 42.0);
    EXPECT_EQ(RunSetUp(solver, model_, std::vector<double>(x.size(), 1.0), x), SolverStatus::ScratchFileFailed);
    ExpectNothingKept(solver, model_);
}

}  // namespace
