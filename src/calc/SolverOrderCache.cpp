/*
 * Keeps one equation order together with the graph it was made for, behind a mutex. Find copies
 * the order out only for a graph equal to the kept one in every compared field, and Keep replaces
 * whatever was kept before.
 */
#include "calc/SolverOrderCache.h"

#include <utility>

namespace {

bool SameGraph(const SolverGraph& a, const SolverGraph& b) {
    const auto sameLinks = [&] {
        for (std::size_t i = 0; i < a.links.size(); ++i) {
            if (a.links[i].slave != b.links[i].slave || a.links[i].master != b.links[i].master) return false;
        }
        return true;
    };
    // sameLinks is reached only after the link counts have matched, so its indexing into b stays
    // within b's links.
    return a.nodeCount == b.nodeCount && a.equationCount == b.equationCount && a.records.start == b.records.start &&
           a.records.nodes == b.records.nodes && a.links.size() == b.links.size() && sameLinks() &&
           a.nodeEquationStart == b.nodeEquationStart && a.nodeEquations == b.nodeEquations;
}

}  // namespace

bool SolverOrderCache::Find(const SolverGraph& graph, SkylineProfile& profile) const {
    const std::lock_guard lock(mutex_);
    if (!kept_ || !SameGraph(graph, graph_)) return false;
    profile = profile_;
    return true;
}

void SolverOrderCache::Keep(SolverGraph graph, const SkylineProfile& profile) {
    const std::lock_guard lock(mutex_);
    graph_ = std::move(graph);
    profile_ = profile;
    kept_ = true;
}
