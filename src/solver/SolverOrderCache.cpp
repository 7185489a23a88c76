#include "solver/SolverOrderCache.h"

#include <utility>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"

namespace {

// The graphs of a large model are tables of millions: compared with looks.
LookedAnswer SameGraph(const SolverGraph& a, const SolverGraph& b) {
    if (a.nodeCount != b.nodeCount || a.equationCount != b.equationCount || a.links.size() != b.links.size())
        return LookedAnswer::No;
    for (std::size_t i = 0; i < a.links.size(); ++i) {
        if (CancelWatch::RequestedAt(i)) return LookedAnswer::Cancelled;
        if (a.links[i].slave != b.links[i].slave || a.links[i].master != b.links[i].master) return LookedAnswer::No;
    }
    for (const auto& [tableA, tableB] : {std::pair{&a.records.start, &b.records.start},
                                         std::pair{&a.records.nodes, &b.records.nodes},
                                         std::pair{&a.nodeEquationStart, &b.nodeEquationStart},
                                         std::pair{&a.nodeEquations, &b.nodeEquations}}) {
        const LookedAnswer same = EqualWithLooks(*tableA, *tableB);
        if (same != LookedAnswer::Yes) return same;
    }
    return LookedAnswer::Yes;
}

bool CopyProfile(const SkylineProfile& from, SkylineProfile& to) {
    to.maxColumnHeight = from.maxColumnHeight;
    to.profileSize = from.profileSize;
    return CopyWithLooks(from.newEquation, to.newEquation) && CopyWithLooks(from.oldEquation, to.oldEquation) &&
           CopyWithLooks(from.columnTop, to.columnTop);
}

}  // namespace

LookedAnswer SolverOrderCache::Find(const SolverGraph& graph, SkylineProfile& profile) const {
    std::shared_ptr<const KeptOrder> kept;
    {
        const std::lock_guard lock(mutex_);
        kept = kept_;
    }
    if (!kept) return LookedAnswer::No;
    const LookedAnswer same = SameGraph(graph, kept->graph);
    if (same != LookedAnswer::Yes) return same;
    return CopyProfile(kept->profile, profile) ? LookedAnswer::Yes : LookedAnswer::Cancelled;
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
