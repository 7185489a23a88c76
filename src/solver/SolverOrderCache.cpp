#include "solver/SolverOrderCache.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"

namespace {

// Between two looks for Escape while a solver waits for its turn.
constexpr std::chrono::milliseconds kWaitBetweenLooks{5};

// Whether `description` is the one `graph` was built from, compared without
// building its own graph: the graph of a large model is tables of millions,
// and it would sit beside the kept one. The description of a link is its
// two-node record, so the records of the links need no compare of their own.
LookedAnswer DescribesGraph(const ConnectivityDescription& description, const SolverGraph& graph) {
    const std::size_t elements = description.elementNodes.size();
    if (description.NodeCount() != graph.nodeCount || description.equationCount != graph.equationCount ||
        description.rigidLinks.size() != graph.links.size() ||
        elements + graph.links.size() != static_cast<std::size_t>(graph.records.ElementCount()))
        return LookedAnswer::No;
    const auto sameList = [](const std::vector<int>& list, const std::vector<int>& table,
                             const std::vector<int>& start, std::size_t at) {
        return std::equal(list.begin(), list.end(), table.begin() + start[at], table.begin() + start[at + 1]);
    };
    for (std::size_t e = 0; e < elements; ++e) {
        if (CancelWatch::RequestedAt(e)) return LookedAnswer::Cancelled;
        if (!sameList(description.elementNodes[e], graph.records.nodes, graph.records.start, e))
            return LookedAnswer::No;
    }
    for (std::size_t i = 0; i < graph.links.size(); ++i) {
        if (CancelWatch::RequestedAt(i)) return LookedAnswer::Cancelled;
        const RigidLinkNodes& link = description.rigidLinks[i];
        if (link.slave != graph.links[i].slave || link.master != graph.links[i].master) return LookedAnswer::No;
    }
    for (std::size_t node = 0; node < description.nodeEquations.size(); ++node) {
        if (CancelWatch::RequestedAt(node)) return LookedAnswer::Cancelled;
        if (!sameList(description.nodeEquations[node], graph.nodeEquations, graph.nodeEquationStart, node))
            return LookedAnswer::No;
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

LookedAnswer SolverOrderCache::Find(const ConnectivityDescription& description, SkylineProfile& profile) const {
    std::shared_ptr<const KeptOrder> kept;
    {
        const std::lock_guard lock(mutex_);
        kept = kept_;
    }
    if (!kept) return LookedAnswer::No;
    const LookedAnswer same = DescribesGraph(description, kept->graph);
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

SolverOrderCache::Turn::Turn(SolverOrderCache& cache) : cache_(cache) {
    std::unique_lock lock(cache_.mutex_);
    while (!cache_.turnEnded_.wait_for(lock, kWaitBetweenLooks, [this] { return !cache_.turnTaken_; })) {
        lock.unlock();
        if (CancelWatch::Requested()) return;
        lock.lock();
    }
    cache_.turnTaken_ = taken_ = true;
}

SolverOrderCache::Turn::~Turn() {
    if (!taken_) return;
    {
        const std::lock_guard lock(cache_.mutex_);
        cache_.turnTaken_ = false;
    }
    cache_.turnEnded_.notify_one();
}
