#pragma once

// The equation order of an earlier set-up, for set-ups of the same graph.
// The cantilevers of one section differ in their lengths and materials, not
// in how their nodes connect, and ordering the equations is a good part of a
// set-up. Solvers running at the same time may share one cache; the lock is
// held only to look or to keep, never while an order is worked out.

#include <mutex>

#include "calc/SkylineProfile.h"

class SolverOrderCache {
public:
    // Copies the kept order into profile when it was made for this very graph;
    // false, profile unfinished, once the calculation is cancelled.
    bool Find(const SolverGraph& graph, SkylineProfile& profile) const;
    // Keeps the order of the graph in place of any earlier one; keeps none
    // once the calculation is cancelled.
    void Keep(SolverGraph graph, const SkylineProfile& profile);

private:
    mutable std::mutex mutex_;
    bool kept_ = false;
    SolverGraph graph_;
    SkylineProfile profile_;
};
