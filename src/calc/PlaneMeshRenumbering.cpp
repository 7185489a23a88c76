/*
 * Renumbers the plane mesh's nodes and rewrites the mesh under the new numbers, in the order
 * RenumberNodes, RenameNodes, ListElementsOfNodes, MarkBoundaryNodes. RenumberNodes packs every
 * element's node ids into one flat list with 1-based start offsets, hands it to the solver's
 * renumbering and stores each node's new number. RenameNodes makes those numbers the ids and
 * clears each node's element list and boundary flag. The last two steps then fill these again, the
 * boundary step reading the lists the third step wrote.
 */
#include "calc/PlaneMeshRenumbering.h"

#include <algorithm>
#include <vector>

#include "model/CalculationCancel.h"
#include "solver/NodeRenumbering.h"
#include "model/ReleaseItemsWithLooks.h"

bool RenumberNodes(CSectModel& model)
{
    std::vector<T_FEELEM_D*> elements;
    if (!IndexById(model.m_feElements, elements, CancelWatch::Looks()))
        return false;
    std::vector<int> starts;
    std::vector<int> nodes;
    // Element ids must run from 1 without a gap up to m_nextFeElementId; a missing one returns
    // false.
    for (int id = 1; id < model.m_nextFeElementId; ++id) {
        if (CancelWatch::RequestedAt(id))
            return false;
        const T_FEELEM_D* element = FindIndexed(elements, id);
        if (!element)
            return false;
        // 1-based offset of this element's first id in nodes: elements {1,2,3} and {2,3,4} give
        // starts {1,4,7} and nodes {1,2,3,2,3,4}.
        starts.push_back(static_cast<int>(nodes.size()) + 1);
        nodes.insert(nodes.end(), element->nodeIds.begin(), element->nodeIds.end());
    }
    // The closing start, one past the last entry, so that element k's ids run from starts[k-1] to
    // starts[k]-1.
    starts.push_back(static_cast<int>(nodes.size()) + 1);
    const int nodeCount = static_cast<int>(model.m_feNodes.size());
    // Node ids are taken as 1..nodeCount: newNumber[i-1] holds node i's new number.
    std::vector<int> newNumber(static_cast<std::size_t>(nodeCount), 0);
    if (!RenumberMeshNodes(nodeCount, static_cast<int>(starts.size()) - 1, static_cast<int>(nodes.size()),
                           starts.data(), nodes.data(), newNumber.data()))
        return false;
    std::vector<T_FENODE_D*> nodeIndex;
    if (!IndexById(model.m_feNodes, nodeIndex, CancelWatch::Looks()))
        return false;
    for (int i = 1; i <= nodeCount; ++i) {
        if (CancelWatch::RequestedAt(i))
            return false;
        T_FENODE_D* node = FindIndexed(nodeIndex, i);
        // A node id missing within 1..nodeCount returns false.
        if (!node)
            return false;
        node->renumberedIndex = newNumber[static_cast<std::size_t>(i) - 1];
    }
    return true;
}

namespace {

// Visits each element, with the nodes indexed by id, looking for Escape
// element by element and counting them in `visited`; false once the user
// cancels.
template <typename Visit>
bool VisitElementsWithNodeIndex(CSectModel& model, std::size_t& visited, Visit visit)
{
    std::vector<T_FENODE_D*> nodes;
    if (!IndexById(model.m_feNodes, nodes, CancelWatch::Looks()))
        return false;
    for (auto& [id, element] : model.m_feElements) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        visit(nodes, *element);
    }
    return true;
}

}  // namespace

bool RenameNodes(CSectModel& model)
{
    // One count runs on through the element walk and the node loop below, so the looks for Escape
    // keep their spacing across both.
    std::size_t visited = 0;
    const bool renamed =
        VisitElementsWithNodeIndex(model, visited, [](const std::vector<T_FENODE_D*>& nodes, T_FEELEM_D& element) {
            // Reads renumberedIndex, so RenumberNodes must have run first.
            for (int& nodeId : element.nodeIds)
                nodeId = nodes.at(static_cast<std::size_t>(nodeId))->renumberedIndex;
        });
    if (!renamed)
        return false;
    IdMap<T_FENODE_D> renumbered;
    for (auto& [id, node] : model.m_feNodes) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        node->id = node->renumberedIndex;
        // Rebuilt by ListElementsOfNodes and then MarkBoundaryNodes, which must follow in that
        // order.
        node->elementIds.clear();
        node->boundary = false;
        renumbered[node->id] = std::move(node);
    }
    // The emptied entries of the old map are as many to free.
    model.m_feNodes.swap(renumbered);
    return ReleaseItemsWithLooks(renumbered, CancelWatch::Looks());
}

bool ListElementsOfNodes(CSectModel& model)
{
    std::size_t visited = 0;
    return VisitElementsWithNodeIndex(model, visited, [](const std::vector<T_FENODE_D*>& nodes, T_FEELEM_D& element) {
        // Node ids with no node are dropped from the element, so each element keeps only nodes
        // that list it back.
        std::erase_if(element.nodeIds, [&](int nodeId) {
            T_FENODE_D* node = FindIndexed(nodes, nodeId);
            if (node != nullptr)
                node->elementIds.push_back(element.id);
            return node == nullptr;
        });
    });
}

bool MarkBoundaryNodes(CSectModel& model)
{
    std::vector<T_FENODE_D*> nodes;
    std::vector<T_FEELEM_D*> elements;
    if (!IndexById(model.m_feNodes, nodes, CancelWatch::Looks()) ||
        !IndexById(model.m_feElements, elements, CancelWatch::Looks()))
        return false;
    std::size_t visited = 0;
    for (const auto& [id, element] : model.m_feElements) {
        if (CancelWatch::RequestedAt(visited++))
            return false;
        const std::vector<int>& ring = element->nodeIds;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            T_FENODE_D* from = nodes.at(static_cast<std::size_t>(ring[i]));
            // The ring wraps: for a quad {5,6,9,8} the last edge runs from 8 back to 5.
            T_FENODE_D* to = nodes.at(static_cast<std::size_t>(ring[(i + 1) % ring.size()]));
            // The edge is shared when another element listed at from also names to; an edge no
            // other element shares lies on the boundary, and both its ends are marked.
            const bool shared = std::any_of(from->elementIds.begin(), from->elementIds.end(), [&](int otherId) {
                if (otherId == element->id)
                    return false;
                const T_FEELEM_D* other = elements.at(static_cast<std::size_t>(otherId));
                return std::find(other->nodeIds.begin(), other->nodeIds.end(), to->id) != other->nodeIds.end();
            });
            if (!shared)
                from->boundary = to->boundary = true;
        }
    }
    return true;
}
