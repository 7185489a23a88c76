/*
 * Keeps each mesh record in two places: owned by an ordered map keyed by id, and reached in
 * constant time through a vector indexed by id that holds a raw pointer or null. Adopt and Unindex
 * keep the two in step on every add and remove. Lookups and the id-ordered walks read the vectors.
 * The store also holds a per-node element hint, the set of changed elements that the refinement
 * front drains, a hash grid of node ids for near-node queries, and the frame that maps stored
 * coordinates to model ones.
 */
#include "mesh/MeshStore.h"

#include "model/CancelLookSpacing.h"

#include <algorithm>
#include <cmath>

namespace {

// A new record with the next id of its kind, in its map and its index.
template <class T>
T& Adopt(std::map<int, std::unique_ptr<T>>& map, std::vector<T*>& index, int& nextId)
{
    // A record made is a unit of the mesher's work, whether or not the loop
    // that makes it looks for Escape.
    CancelLookSpacing::LookWorkTally::Add(1);
    // The index holds a pointer to the heap object that the unique_ptr owns, so the pointer stays
    // valid while the map rebalances, until the record is removed.
    auto record = std::make_unique<T>();
    record->id = nextId++;
    T& added = *record;
    map.emplace(added.id, std::move(record));
    // Ids start at 1, so slot 0 is never filled. Resize fills any gap with null, and the lookups
    // and walks read null as no record.
    if (static_cast<size_t>(added.id) >= index.size())
        index.resize(added.id + 1, nullptr);
    index[added.id] = &added;
    return added;
}

template <class T>
void Unindex(std::vector<T*>& index, int id)
{
    // Ids outside the table, including 0 and negative ids, are ignored.
    if (id > 0 && static_cast<size_t>(id) < index.size())
        index[id] = nullptr;
}

}  // namespace

void CMeshStore::ClearMeshStore()
{
    // The id counters, the grid cell size and the frame are left alone, so nodes added after a
    // clear are still filed in the grid at the old cell size.
    nodes.clear();
    edges.clear();
    elements.clear();
    m_nodeIndex.clear();
    m_edgeIndex.clear();
    m_elementIndex.clear();
    cornerNodes.clear();
    m_elementHints.clear();
    m_changedElements.clear();
    m_nodeGrid.clear();
}

void CMeshStore::ResetForNewDomain()
{
    ClearMeshStore();
    nextNodeId = 1;
    nextEdgeId = 1;
    nextElementId = 1;
    // A cell size of 0 turns the grid off. FileInGrid then files nothing, and FindNearbyNode walks
    // every node until SetNodeGridCell is called.
    m_gridCell = 0.0;
    m_origin[0] = m_origin[1] = 0.0;
    m_scale = 1.0;
}

int CMeshStore::FindMeshNodeAt(const double xy[2], double tolerance) const
{
    for (const auto& [id, node] : nodes) {
        const double dx = node->x - xy[0];
        const double dy = node->y - xy[1];
        // The cheap per-axis test rejects most nodes before hypot is called. The distance must be
        // strictly below tolerance.
        if (std::fabs(dx) <= tolerance && std::fabs(dy) <= tolerance &&
            std::hypot(dx, dy) < tolerance)
            return id;
    }
    return 0;
}

int CMeshStore::FindNearbyNode(double x, double y, double radius) const
{
    int best = 0;
    // Keeps the lowest id among the nodes in range, not the nearest node, so the result does not
    // depend on the order in which cells are visited. Ids left in the grid by removed nodes are
    // skipped, because their lookup returns null.
    const auto consider = [&](int id) {
        const T_MESHNODE_D* node = FindMeshNode(id);
        if (node != nullptr && std::hypot(node->x - x, node->y - y) < radius &&
            (best == 0 || id < best))
            best = id;
    };
    // The 3-by-3 block of cells around the point covers a radius of at most one cell. A larger
    // radius, or no grid, falls back to a walk of every node.
    if (m_gridCell <= 0.0 || radius > m_gridCell) {
        for (const auto& entry : nodes)
            consider(entry.first);
        return best;
    }
    const long long cx = GridIndex(x);
    const long long cy = GridIndex(y);
    // Example: with a cell of 0.1 and x = 0.25, cx is 2. Columns 1 to 3 then span x from 0.1 to
    // 0.4, which holds every x within 0.1 of 0.25.
    for (long long i = cx - 1; i <= cx + 1; ++i) {
        for (long long j = cy - 1; j <= cy + 1; ++j) {
            const auto cell = m_nodeGrid.find(CellKey(i, j));
            if (cell == m_nodeGrid.end())
                continue;
            for (const int id : cell->second)
                consider(id);
        }
    }
    return best;
}

long long CMeshStore::GridIndex(double coordinate) const
{
    // Uses floor rather than truncation, so -0.05 with a cell of 0.1 lands in cell -1 instead of
    // sharing cell 0 with small positive coordinates.
    return static_cast<long long>(std::floor(coordinate / m_gridCell));
}

long long CMeshStore::CellKey(long long i, long long j)
{
    // j is masked to its low 32 bits and i sits above them, so the two halves never overlap. Cells
    // whose indices fit in 32 bits therefore get distinct keys.
    return (i << 32) ^ (j & 0xffffffffLL);
}

void CMeshStore::FileInGrid(const T_MESHNODE_D& node)
{
    if (m_gridCell > 0.0)
        m_nodeGrid[CellKey(GridIndex(node.x), GridIndex(node.y))].push_back(node.id);
}

void CMeshStore::SetNodeGridCell(double cell)
{
    m_gridCell = cell;
    // Every node is filed anew under the new cell size. A cell size of 0 or less leaves the grid
    // empty.
    m_nodeGrid.clear();
    for (const auto& entry : nodes)
        FileInGrid(*entry.second);
}

bool CMeshStore::ReleaseNodeGridCell()
{
    if (m_nodeGrid.empty())
        return false;
    // Erases whichever cell the hash map yields first. Callers loop until false, looking for a
    // cancel between calls.
    m_nodeGrid.erase(m_nodeGrid.begin());
    return true;
}

T_MESHNODE_D& CMeshStore::AddNode(double x, double y, double size, bool fixed)
{
    T_MESHNODE_D& node = Adopt(nodes, m_nodeIndex, nextNodeId);
    node.x = x;
    node.y = y;
    node.size = size;
    node.fixed = fixed;
    FileInGrid(node);
    return node;
}

T_MESHEDGE_D& CMeshStore::AddEdge(int node1, int node2, int leftElement, int rightElement)
{
    T_MESHEDGE_D& edge = Adopt(edges, m_edgeIndex, nextEdgeId);
    edge.node1 = node1;
    edge.node2 = node2;
    edge.leftElement = leftElement;
    edge.rightElement = rightElement;
    return edge;
}

T_MESHELEM_D& CMeshStore::AddElement()
{
    T_MESHELEM_D& element = Adopt(elements, m_elementIndex, nextElementId);
    // Marking the new element changed makes the refinement front see it at its next drain.
    MarkElementChanged(element.id);
    return element;
}

void CMeshStore::RemoveNode(int id)
{
    Unindex(m_nodeIndex, id);
    nodes.erase(id);
    SetElementHint(id, 0);
}

void CMeshStore::RemoveEdge(int id)
{
    Unindex(m_edgeIndex, id);
    edges.erase(id);
}

void CMeshStore::RemoveElement(int id)
{
    Unindex(m_elementIndex, id);
    elements.erase(id);
    // Dropping the id here means a later drain never returns a removed element.
    m_changedElements.erase(id);
}

void CMeshStore::UpdateCircumcircle(T_MESHELEM_D& element) const
{
    MeshPoint centre;
    MeshCircumcircle(NodePoint(element.nodes[0]), NodePoint(element.nodes[1]),
                     NodePoint(element.nodes[2]), centre, element.radius);
    element.centreX = centre.x;
    element.centreY = centre.y;
}

int CMeshStore::ElementHintOfNode(int nodeId) const
{
    return nodeId > 0 && static_cast<size_t>(nodeId) < m_elementHints.size() ? m_elementHints[nodeId] : 0;
}

void CMeshStore::SetElementHint(int nodeId, int elementId)
{
    if (nodeId <= 0)
        return;
    if (static_cast<size_t>(nodeId) >= m_elementHints.size())
        m_elementHints.resize(std::max<size_t>(nodeId + 1, 2 * m_elementHints.size()), 0);
    m_elementHints[nodeId] = elementId;
}

std::set<int> CMeshStore::TakeChangedElements()
{
    std::set<int> taken;
    // The swap hands the set to the caller and leaves the store's set empty for the next changes.
    taken.swap(m_changedElements);
    return taken;
}

void CMeshStore::SetFrame(double originX, double originY, double scale)
{
    m_origin[0] = originX;
    m_origin[1] = originY;
    m_scale = scale;
}

void CMeshStore::ToModel(double x, double y, double out[2]) const
{
    // ToModel and FromModel are inverses. Example: with origin (10, 20) and scale 5, stored (0.5,
    // 1) maps to model (12.5, 25), and FromModel maps it back.
    out[0] = m_origin[0] + m_scale * x;
    out[1] = m_origin[1] + m_scale * y;
}

MeshPoint CMeshStore::FromModel(const double xy[2]) const
{
    return MeshPoint{(xy[0] - m_origin[0]) / m_scale, (xy[1] - m_origin[1]) / m_scale};
}

int FindOtherElementAtNode(const CMeshStore& store, const T_MESHNODE_D* node, const int& otherNodeId,
                           int excludedElementId)
{
    // Walks the node's own element list in its stored order, not by ascending id, and returns the
    // first match.
    for (const int elementId : node->elements) {
        if (elementId == excludedElementId)
            continue;
        const T_MESHELEM_D* element = store.FindMeshElement(elementId);
        if (element != nullptr &&
            std::find(element->nodes.begin(), element->nodes.end(), otherNodeId) !=
                element->nodes.end())
            return elementId;
    }
    return 0;
}

int OppositeNode(const T_MESHELEM_D* triangle, int edgeId)
{
    // Because edges[i] joins nodes[i] and nodes[i + 1], the node across edges[0] is nodes[2],
    // across edges[1] is nodes[0], and across edges[2] is nodes[1].
    if (triangle->edges.size() < 3 || triangle->nodes.size() < 3)
        return 0;
    if (triangle->edges[0] == edgeId)
        return triangle->nodes[2];
    if (triangle->edges[1] == edgeId)
        return triangle->nodes[0];
    if (triangle->edges[2] == edgeId)
        return triangle->nodes[1];
    return 0;
}
