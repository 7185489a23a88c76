/*
 * Runs the solver's jobs by turning a job number into a mode. A set-up takes a kept equation order
 * from the cache or orders the equations afresh. It then partitions the profile into blocks, makes
 * the scratch store when the profile is out of core, and assembles and factors. A set-up or a
 * solve then substitutes into the state's work vector, which is copied to x only after the job
 * succeeded and no Escape was found. Every failure or exception releases the state and clears
 * factored_, so only a successful set-up enables later solves.
 */
#include "solver/ProfileSolver.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"
#include "solver/ProfileFactorization.h"

// state_ reads options_.scratchParent after the move; this works because options_ is declared
// before state_ and so is initialised first.
ProfileSolver::ProfileSolver(ProfileSolverOptions options)
    : options_(std::move(options)), state_(options_.scratchParent) {
    state_.maxThreads = options_.threads;
}

SolverStatus ProfileSolver::SolveEquations(int job, const ConnectivityDescription& description,
                                           const ElementStream& stream, std::span<const double> rhs,
                                           std::span<double> x) {
    return RunJob(job, description, nullptr, stream, rhs, x);
}

SolverStatus ProfileSolver::SolveEquations(int job, ConnectivityDescription&& description, const ElementStream& stream,
                                           std::span<const double> rhs, std::span<double> x) {
    return RunJob(job, description, &description, stream, rhs, x);
}

SolverStatus ProfileSolver::RunJob(int job, const ConnectivityDescription& description, ConnectivityDescription* spent,
                                   const ElementStream& stream, std::span<const double> rhs, std::span<double> x) {
    // An unrecognised job number keeps the previous mode; before any valid job that mode is None,
    // so the call fails as InvalidInput.
    Mode mode = lastMode_;
    switch (job) {
        case kJobSetUp:
        case kJobSetUpAgain: mode = Mode::SetUp; break;
        case kJobSolve: mode = Mode::Solve; break;
        case kJobRelease: mode = Mode::Release; break;
        default: break;
    }
    if (mode == Mode::None) return SolverStatus::InvalidInput;
    lastMode_ = mode;

    SolverStatus status = SolverStatus::Ok;
    try {
        status = RunMode(mode, description, spent, stream, rhs, x);
    } catch (...) {
        // An exception from any stage frees the kept tables, buffer and scratch blocks before it
        // propagates, so no half-built factor survives.
        Release();
        throw;
    }
    // The user's Escape wins: a job whose watch found it at any look, one
    // after its last free included, has not succeeded, and writes no x.
    if (status == SolverStatus::Ok && CancelWatch::EscapeFound()) status = SolverStatus::Cancelled;
    if (status != SolverStatus::Ok) {
        Release();
        return status;
    }
    // The release job has no solution to copy; after a set-up or solve the work vector holds N
    // entries, matching the x size checked in RunMode.
    if (mode != Mode::Release) std::copy(state_.solution.begin(), state_.solution.end(), x.begin());
    return status;
}

SolverStatus ProfileSolver::RunMode(Mode mode, const ConnectivityDescription& description,
                                    ConnectivityDescription* spent, const ElementStream& stream,
                                    std::span<const double> rhs, std::span<double> x) {
    if (mode == Mode::Release) {
        Release();
        return SolverStatus::Ok;
    }
    if (mode == Mode::SetUp) {
        const auto n = static_cast<std::size_t>(description.equationCount);
        // A set-up checks the sizes against the description before building anything; the check
        // below repeats them against the kept profile, the only size a plain solve has.
        if (rhs.size() != n || x.size() != n) return SolverStatus::InvalidInput;
        const SolverStatus status = SetUp(description, spent, stream);
        if (status != SolverStatus::Ok) return status;
    }
    // Reached by a solve with no successful set-up since the last release or failure.
    if (!factored_) return SolverStatus::NotSetUp;
    const auto n = static_cast<std::size_t>(state_.profile.EquationCount());
    if (rhs.size() != n || x.size() != n) return SolverStatus::InvalidInput;

    // Solve into a work vector, copied to x once the job has succeeded. It
    // is kept for the next solve: freed after the copy, it could find the
    // user's Escape after x is written. As long as the equations, filled
    // with looks.
    if (!AssignWithLooks(state_.solution, n)) return SolverStatus::Cancelled;
    return SubstituteProfileBlocks(state_, rhs, state_.solution);
}

SolverStatus ProfileSolver::SetUp(const ConnectivityDescription& description, ConnectivityDescription* spent,
                                  const ElementStream& stream) {
    // Frees any earlier set-up first, handing its coefficient buffer back to the table store.
    Release();
    const SolverStatus ordered = OrderEquations(description);
    // The description is emptied even when ordering failed, since nothing after this point reads
    // it.
    if (spent != nullptr) ReleaseWithLooks(*spent);
    if (ordered != SolverStatus::Ok) return ordered;
    if (!PartitionProfileBlocks(options_.memoryWords, state_.profile, state_.blocks)) {
        // Partitioning reports only success or failure, so a pending cancel request is what tells
        // the two causes apart.
        return CancelWatch::Requested() ? SolverStatus::Cancelled : SolverStatus::PartitionFailed;
    }
    if (state_.IsOutOfCore() && !state_.store.Create()) return SolverStatus::ScratchFileFailed;

    if (options_.tables != nullptr) state_.coefficients = options_.tables->TakeCoefficients();
    SolverStatus status = AssembleProfileBlocks(stream, state_);
    if (status == SolverStatus::Ok) status = FactorProfileBlocks(state_);
    factored_ = status == SolverStatus::Ok;
    return status;
}

SolverStatus ProfileSolver::OrderEquations(const ConnectivityDescription& description) {
    // The turn, once taken, stays held until this function returns, covering the cache lookup, the
    // fresh ordering and its Keep.
    std::optional<SolverOrderCache::Turn> turn;
    if (options_.orders != nullptr && !turn.emplace(*options_.orders).Taken()) return SolverStatus::Cancelled;
    const LookedAnswer kept =
        options_.orders != nullptr ? options_.orders->Find(description, state_.profile) : LookedAnswer::No;
    if (kept == LookedAnswer::Cancelled) return SolverStatus::Cancelled;
    // A kept order has already been written into the state's profile by Find, so no graph is
    // built.
    if (kept == LookedAnswer::Yes) return SolverStatus::Ok;
    SolverGraph graph;
    const SolverStatus ordered = OrderGraph(description, graph);
    // The graph grows with the model: freed with looks, before the
    // coefficients take their room.
    ReleaseWithLooks(graph);
    return ordered;
}

SolverStatus ProfileSolver::OrderGraph(const ConnectivityDescription& description, SolverGraph& graph) {
    // The graph and the ordering stop early, with nothing built, when the user cancels.
    if (!BuildSolverGraph(description, graph)) {
        return CancelWatch::Requested() ? SolverStatus::Cancelled : SolverStatus::InvalidInput;
    }
    if (CancelWatch::Requested()) return SolverStatus::Cancelled;
    if (!OrderSolverEquations(graph, state_.profile, state_.WorkerThreads())) {
        return CancelWatch::Requested() ? SolverStatus::Cancelled : SolverStatus::InvalidInput;
    }
    if (options_.orders != nullptr) options_.orders->Keep(std::move(graph), state_.profile);
    return SolverStatus::Ok;
}

void ProfileSolver::Release() {
    // std::exchange leaves state_.coefficients empty, so a repeated Release hands no buffer back
    // twice.
    if (options_.tables != nullptr) options_.tables->KeepCoefficients(std::exchange(state_.coefficients, {}));
    state_.Release();
    factored_ = false;
}
