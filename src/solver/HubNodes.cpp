/*
 * Numbers a graph so that its hubs lengthen few columns: hubs are flagged in a table indexed by
 * node, WithoutHubs cuts their links, the given labelling numbers that graph, and the non-hubs are
 * then renumbered in its order with each hub slotted right after the last of its neighbours. A
 * cancel at any step leaves newNumber unfinished.
 */
#include "solver/HubNodes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"

namespace {

// The adjacency with the hubs' rows emptied and the hubs taken out of every
// other row. False, unfinished, once the calculation is cancelled.
bool WithoutHubs(int nodeCount, const NodeAdjacency& adjacency, const std::vector<char>& hub, NodeAdjacency& rest) {
    // Entry nodeCount + 1 closes the last row, so every row i ends at rowStart[i + 1].
    if (!AssignWithLooks(rest.rowStart, static_cast<std::size_t>(nodeCount) + 2, 0)) return false;
    rest.adjacent.clear();
    rest.adjacent.reserve(adjacency.adjacent.size());
    for (int i = 1; i <= nodeCount; ++i) {
        if (CancelWatch::RequestedAt(i)) return false;
        rest.rowStart[i] = static_cast<int>(rest.adjacent.size());
        if (hub[i]) continue;
        for (int a = adjacency.rowStart[i]; a < adjacency.rowStart[i + 1]; ++a) {
            if (!hub[adjacency.adjacent[a]]) rest.adjacent.push_back(adjacency.adjacent[a]);
        }
    }
    rest.rowStart[nodeCount + 1] = static_cast<int>(rest.adjacent.size());
    return true;
}

}  // namespace

bool IsHub(int nodeCount, int degree) {
    // For 10000 nodes a hub needs over 1000 neighbours; below 3 nodes the 16 is the higher bar.
    return degree > 16 && degree > 10.0 * std::sqrt(static_cast<double>(nodeCount));
}

void LabelAroundHubs(int nodeCount, const NodeAdjacency& adjacency, ComponentLabelling label,
                     std::vector<int>& newNumber) {
    std::vector<char> hub;
    if (!AssignWithLooks(hub, static_cast<std::size_t>(nodeCount) + 1, char{0})) return;
    std::vector<int> hubs;
    for (int i = 1; i <= nodeCount; ++i) {
        if (CancelWatch::RequestedAt(i)) return;
        if (IsHub(nodeCount, adjacency.Degree(i))) {
            hub[i] = 1;
            hubs.push_back(i);
        }
    }
    if (hubs.empty()) {
        label(nodeCount, adjacency, newNumber);
        return;
    }

    NodeAdjacency rest;
    const bool restBuilt = WithoutHubs(nodeCount, adjacency, hub, rest);
    if (restBuilt) label(nodeCount, rest, newNumber);
    // Freed whether or not the labelling ran, with looks, as a cancel leaves this to do too.
    ReleaseWithLooks(rest.adjacent);
    ReleaseWithLooks(rest.rowStart);
    if (!restBuilt || CancelWatch::Requested()) return;

    // Each hub after the last of its neighbours in the numbering without hubs.
    std::vector<std::pair<int, int>> hubsAfter;  // (last neighbour's number, hub)
    for (int h : hubs) {
        int last = 0;
        for (int a = adjacency.rowStart[h]; a < adjacency.rowStart[h + 1]; ++a) {
            if (CancelWatch::RequestedAt(a)) return;
            // last stays 0 for a hub joined to hubs alone, which sends it to the front.
            if (!hub[adjacency.adjacent[a]]) last = std::max(last, newNumber[adjacency.adjacent[a]]);
        }
        hubsAfter.emplace_back(last, h);
    }
    // Stable, so hubs after the same node keep ascending node order.
    std::stable_sort(hubsAfter.begin(), hubsAfter.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<int> nodeAt;
    if (!AssignWithLooks(nodeAt, static_cast<std::size_t>(nodeCount) + 1, 0)) return;
    for (int i = 1; i <= nodeCount; ++i) {
        if (CancelWatch::RequestedAt(i)) return;
        // Positions the labelling gave to hubs stay 0 here and are skipped below.
        if (!hub[i]) nodeAt[newNumber[i]] = i;
    }
    int next = 0;
    std::size_t placed = 0;
    const auto placeHubsAfter = [&](int number) {
        for (; placed < hubsAfter.size() && hubsAfter[placed].first == number; ++placed)
            newNumber[hubsAfter[placed].second] = ++next;
    };
    // Example: non-hubs numbered 1, 2, 3 and one hub whose last neighbour is 2 end as 1, 2, hub 3,
    // then 4.
    placeHubsAfter(0);
    for (int p = 1; p <= nodeCount; ++p) {
        if (CancelWatch::RequestedAt(p)) return;
        if (nodeAt[p] == 0) continue;
        newNumber[nodeAt[p]] = ++next;
        placeHubsAfter(p);
    }
}
