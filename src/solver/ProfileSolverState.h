#pragma once

// Everything the equation solver keeps from a set-up to the solves after it:
// equation maps, profile, block tables, the coefficient buffer and the scratch
// blocks. One object per solver, owned by it, so runs never share tables.

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"
#include "solver/ProfileBlocks.h"
#include "solver/ProfileSegments.h"
#include "solver/SkylineProfile.h"
#include "solver/SolverBlockStore.h"
#include "solver/TaskThreads.h"
#include "solver/UninitialisedAllocator.h"

enum class SolverStatus {
    Ok,
    // The connectivity description, element stream or vector sizes do not fit together.
    InvalidInput,
    // A solve asked for without a successful set-up before it.
    NotSetUp,
    // The profile cannot be cut into blocks within the solver's memory size.
    PartitionFailed,
    // A pivot is not positive, or not above 1e-13 of its assembled diagonal:
    // the stiffness matrix is singular or indefinite.
    NotPositiveDefinite,
    // A scratch folder or block could not be made, written or read back.
    ScratchFileFailed,
    // The user cancelled the calculation (CancelWatch).
    Cancelled,
};

using CoefficientBuffer = std::vector<double, UninitialisedAllocator<double>>;

struct ProfileSolverState {
    explicit ProfileSolverState(std::filesystem::path scratchParent) : store(std::move(scratchParent)) {}

    SkylineProfile profile;
    ProfileBlocks blocks;
    // The whole factored profile with one block; room for two blocks otherwise.
    CoefficientBuffer coefficients;
    SolverBlockStore store;
    // Independent parts of an in-memory factor, found when it is factored.
    ProfileSegments segments;
    // The work vector of the solves.
    std::vector<double> solution;
    // Threads for the in-memory factor and solves; 0 for the machine's.
    int maxThreads = 0;

    bool IsOutOfCore() const { return blocks.blockCount > 1; }

    int WorkerThreads() const { return maxThreads > 0 ? maxThreads : MachineThreads(); }

    // Frees the tables and the buffer and removes the scratch blocks.
    void Release() {
        ReleaseWithLooks(profile);
        blocks = ProfileBlocks{};
        ReleaseWithLooks(coefficients);
        ReleaseWithLooks(solution);
        segments = ProfileSegments{};
        store.Remove();
    }
};
