#pragma once

// The equation order of an earlier set-up, for set-ups of the same graph.
// The cantilevers of one section differ in their lengths and materials, not
// in how their nodes connect, and ordering the equations is a good part of a
// set-up. Solvers running at the same time may share one cache; the lock is
// held only to take or hand over the kept tables or the turn, never while
// they are compared or copied (tables of millions, with looks for Escape) or
// while an order is worked out, so a solver never waits on another without
// looking.

#include <condition_variable>
#include <memory>
#include <mutex>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"
#include "solver/SkylineProfile.h"

class SolverOrderCache {
public:
    // Copies the kept order into profile when it was made for the graph of
    // this very description (Yes); No when none was; Cancelled, profile
    // unfinished, once the calculation is cancelled.
    LookedAnswer Find(const ConnectivityDescription& description, SkylineProfile& profile) const;
    // Keeps the order of the graph in place of any earlier one; keeps none
    // once the calculation is cancelled.
    void Keep(SolverGraph graph, const SkylineProfile& profile);

    // One solver at a time looks for a kept order and, missing it, works one
    // out, for as long as its turn lives: solvers set up side by side connect
    // alike, so one that comes while another orders waits for that order
    // rather than working out the same one beside it. It waits looking for
    // Escape, and takes no turn once the calculation is cancelled.
    class Turn {
    public:
        explicit Turn(SolverOrderCache& cache);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        bool Taken() const { return taken_; }

    private:
        SolverOrderCache& cache_;
        bool taken_ = false;
    };

private:
    // Never changed once handed over: a solver comparing or copying it holds
    // its own share while another hands over a newer one.
    struct KeptOrder {
        // Freed by whichever solver lets go of it last, with looks.
        ~KeptOrder() {
            ReleaseWithLooks(graph);
            ReleaseWithLooks(profile);
        }

        SolverGraph graph;
        SkylineProfile profile;
    };

    mutable std::mutex mutex_;
    std::shared_ptr<const KeptOrder> kept_;
    bool turnTaken_ = false;
    std::condition_variable turnEnded_;
};
