#include "solver/SolverOrderCache.h"

#include <utility>

#include "solver/CalculationCancel.h"

namespace {

// The graphs of a large model are tables of millions: compared and copied
// with looks. False too, unfinished, once the calculation is cancelled.
bool SameGraph(const SolverGraph& a, const SolverGraph& b) {
    if (a.nodeCount != b.nodeCount || a.equationCount != b.equationCount || a.links.size() != b.links.size())
        return false;
    for (std::size_t i = 0; i < a.links.size(); ++i) {
        if (CancelWatch::RequestedAt(i)) return false;
        if (a.links[i].slave != b.links[i].slave || a.links[i].master != b.links[i].master) return false;
    }
    return EqualWithLooks(a.records.start, b.records.start) && EqualWithLooks(a.records.nodes, b.records.nodes) &&
           EqualWithLooks(a.nodeEquationStart, b.nodeEquationStart) &&
           EqualWithLooks(a.nodeEquations, b.nodeEquations);
}

bool CopyProfile(const SkylineProfile& from, SkylineProfile& to) {
    to.maxColumnHeight = from.maxColumnHeight;
    to.profileSize = from.profileSize;
    return CopyWithLooks(from.newEquation, to.newEquation) && CopyWithLooks(from.oldEquation, to.oldEquation) &&
           CopyWithLooks(from.columnTop, to.columnTop);
}

}  // namespace

bool SolverOrderCache::Find(const SolverGraph& graph, SkylineProfile& profile) const {
    std::shared_ptr<const KeptOrder> kept;
    {
        const std::lock_guard lock(mutex_);
        kept = kept_;
    }
    return kept && SameGraph(graph, kept->graph) && CopyProfile(kept->profile, profile);
}

void SolverOrderCache::Keep(SolverGraph graph, const SkylineProfile& profile) {
    auto made = std::make_shared<KeptOrder>();
    made->graph = std::move(graph);
    std::shared_ptr<const KeptOrder> handedOver;
    if (CopyProfile(profile, made->profile)) handedOver = std::move(made);
    // Declared after handedOver, the lock is let go first: the earlier order
    // swapped out is freed outside it.
    const std::lock_guard lock(mutex_);
    kept_.swap(handedOver);
}
