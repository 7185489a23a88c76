/*
 * Splits each mesh node where elements meet only at a point into one node per fan of elements
 * joined there by shared edges. Corners are listed per node and grouped with a union-find; every
 * fan beyond the first gets a copy of the node under a fresh id, and its elements are rewired to
 * it. False on Escape or on an element naming an unindexed node, possibly after some nodes were
 * already split.
 */
#include "calc/PinchedMeshNodes.h"

#include <cstddef>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/CalculationCancel.h"

namespace {

// An element at a node, by its place in the node's list, and where the node
// stands in the element's ring.
struct CornerAt {
    T_FEELEM_D* element = nullptr;
    std::size_t place = 0;
};

std::size_t Root(std::vector<std::size_t>& parent, std::size_t k)
{
    // Path halving: each step points k at its grandparent, shortening later lookups.
    while (parent[k] != k)
        k = parent[k] = parent[parent[k]];
    return k;
}

// The fan of each corner: corners whose elements share an edge through the
// node are of one fan, numbered by the first corner of each.
std::vector<std::size_t> FansOf(const std::vector<CornerAt>& corners)
{
    std::vector<std::size_t> parent(corners.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    std::unordered_map<int, std::size_t> byEdgeEnd;  // the other end of an edge through the node
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const std::vector<int>& ring = corners[k].element->nodeIds;
        const std::size_t n = ring.size();
        // The node's two ring neighbours are the far ends of the element's two edges through it; a
        // later corner with the same far end shares that edge and joins the first one's fan.
        for (const int end : {ring[(corners[k].place + 1) % n], ring[(corners[k].place + n - 1) % n]}) {
            const auto [seen, added] = byEdgeEnd.emplace(end, k);
            if (!added)
                parent[Root(parent, k)] = Root(parent, seen->second);
        }
    }
    std::vector<std::size_t> fans(corners.size());
    for (std::size_t k = 0; k < corners.size(); ++k)
        fans[k] = Root(parent, k);
    return fans;
}

}  // namespace

bool SeparateFansAtNodes(CSectModel& model)
{
    std::vector<T_FENODE_D*> nodes;
    if (!IndexById(model.m_feNodes, nodes, CancelWatch::Looks()))
        return false;
    std::vector<std::vector<CornerAt>> cornersAt(nodes.size());
    std::size_t visited = 0;
    for (auto& [id, element] : model.m_feElements) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        for (std::size_t place = 0; place < element->nodeIds.size(); ++place) {
            const int nodeId = element->nodeIds[place];
            if (FindIndexed(nodes, nodeId) == nullptr)
                return false;
            cornersAt[static_cast<std::size_t>(nodeId)].push_back({element.get(), place});
        }
    }
    for (std::size_t nodeId = 0; nodeId < cornersAt.size(); ++nodeId) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        const std::vector<CornerAt>& corners = cornersAt[nodeId];
        if (corners.size() < 2)
            continue;
        const std::vector<std::size_t> fans = FansOf(corners);
        // The first corner's fan keeps the node itself; other fans get their copy's id when first
        // met.
        std::unordered_map<std::size_t, int> copyOfFan{{fans.front(), static_cast<int>(nodeId)}};
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const auto [copy, added] = copyOfFan.emplace(fans[k], 0);
            if (added) {
                // The copy keeps the node's position but none of its element list.
                auto node = std::make_unique<T_FENODE_D>(*nodes[nodeId]);
                node->id = model.m_nextFeNodeId++;
                node->elementIds.clear();
                copy->second = node->id;
                model.m_feNodes[node->id] = std::move(node);
            }
            corners[k].element->nodeIds[corners[k].place] = copy->second;
        }
    }
    return true;
}
