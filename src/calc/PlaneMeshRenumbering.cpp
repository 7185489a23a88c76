#include "calc/PlaneMeshRenumbering.h"

#include <algorithm>
#include <vector>

#include "calc/CalculationCancel.h"
#include "calc/NodeRenumbering.h"

bool RenumberNodes(CSectModel& model)
{
    std::vector<int> starts;
    std::vector<int> nodes;
    for (int id = 1; id < model.m_nextFeElementId; ++id) {
        if (CancelWatch::RequestedAt(id))
            return false;
        const T_FEELEM_D* element = model.FindFeElement(id);
        if (!element)
            return false;
        starts.push_back(static_cast<int>(nodes.size()) + 1);
        nodes.insert(nodes.end(), element->nodeIds.begin(), element->nodeIds.end());
    }
    starts.push_back(static_cast<int>(nodes.size()) + 1);
    const int nodeCount = static_cast<int>(model.m_feNodes.size());
    std::vector<int> newNumber(static_cast<std::size_t>(nodeCount), 0);
    if (!RenumberMeshNodes(nodeCount, static_cast<int>(starts.size()) - 1, static_cast<int>(nodes.size()),
                           starts.data(), nodes.data(), newNumber.data()))
        return false;
    for (int i = 1; i <= nodeCount; ++i) {
        if (CancelWatch::RequestedAt(i))
            return false;
        T_FENODE_D* node = model.FindFeNode(i);
        if (!node)
            return false;
        node->renumberedIndex = newNumber[static_cast<std::size_t>(i) - 1];
    }
    return true;
}

bool RenameNodes(CSectModel& model)
{
    std::size_t visited = 0;
    for (auto& [id, element] : model.m_feElements) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        for (int& nodeId : element->nodeIds)
            nodeId = model.FindFeNode(nodeId)->renumberedIndex;
    }
    IdMap<T_FENODE_D> renumbered;
    for (auto& [id, node] : model.m_feNodes) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        node->id = node->renumberedIndex;
        node->elementIds.clear();
        node->boundary = false;
        renumbered[node->id] = std::move(node);
    }
    model.m_feNodes = std::move(renumbered);
    return true;
}

bool ListElementsOfNodes(CSectModel& model)
{
    std::size_t visited = 0;
    for (auto& [id, element] : model.m_feElements) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        std::vector<int> kept;
        for (int nodeId : element->nodeIds) {
            if (T_FENODE_D* node = model.FindFeNode(nodeId)) {
                node->elementIds.push_back(element->id);
                kept.push_back(nodeId);
            }
        }
        element->nodeIds = kept;
    }
    return true;
}

bool MarkBoundaryNodes(CSectModel& model)
{
    std::size_t visited = 0;
    for (const auto& [id, element] : model.m_feElements) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        const std::vector<int>& ring = element->nodeIds;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            T_FENODE_D* from = model.FindFeNode(ring[i]);
            T_FENODE_D* to = model.FindFeNode(ring[(i + 1) % ring.size()]);
            bool shared = false;
            for (int otherId : from->elementIds) {
                const T_FEELEM_D* other = model.FindFeElement(otherId);
                shared = shared || (otherId != element->id &&
                                    std::find(other->nodeIds.begin(), other->nodeIds.end(), to->id) !=
                                        other->nodeIds.end());
            }
            if (!shared)
                from->boundary = to->boundary = true;
        }
    }
    return true;
}
