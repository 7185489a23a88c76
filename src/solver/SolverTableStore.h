#pragma once

// The large tables of a finished solve, kept for the next solve of the same
// section. The cantilevers of one section are of one size, and the first
// touch of a fresh table of gigabytes, page by page, is a good part of a
// solve: a kept table has its pages already. Solves running at the same time
// take a table each. The tables are freed, with looks, when the store goes.

#include <mutex>
#include <vector>

#include "solver/ProfileSolverState.h"
#include "solver/SolverInput.h"

class SolverTableStore {
public:
    SolverTableStore() = default;
    ~SolverTableStore();
    SolverTableStore(const SolverTableStore&) = delete;
    SolverTableStore& operator=(const SolverTableStore&) = delete;

    // A kept coefficient buffer, or an empty one.
    CoefficientBuffer TakeCoefficients();
    void KeepCoefficients(CoefficientBuffer buffer);
    // A kept element stream emptied, its room left, or an empty one.
    ElementStream TakeStream();
    void KeepStream(ElementStream stream);

private:
    std::mutex mutex_;
    std::vector<CoefficientBuffer> coefficients_;
    std::vector<ElementStream> streams_;
};
