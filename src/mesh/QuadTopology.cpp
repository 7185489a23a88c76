/*
 * Implements the shared helpers of the quadrilateral stages. Node element lists are rebuilt from
 * the elements, and the list edits and cyclic lookups let callers keep the two in step by hand.
 * ChangeCheck gathers a planned change as moves, shapes and removals. Its Sound method tests the
 * shapes against the moved positions, then the untouched elements around each moved node.
 * ChangeReach stamps elements with a clock when a change reaches them, so PassOver can tell a rule
 * whether its last ask still holds.
 */
#include "mesh/QuadTopology.h"

#include <algorithm>
#include <array>

void RebuildNodeElementLists(CMeshStore& store)
{
    // The poll here always answers that there is no stop.
    StageLooks never([] { return false; });
    RebuildNodeElementLists(store, never);
}

void RebuildNodeElementLists(CMeshStore& store, StageLooks& looks)
{
    // If a stop comes midway, the lists are left partly emptied or partly filled, so the looks
    // must be checked before the lists are used.
    for (T_MESHNODE_D& node : store.NodesById()) {
        if (looks.StopAtItem())
            return;
        node.elements.clear();
    }
    for (const T_MESHELEM_D& element : store.ElementsById()) {
        if (looks.StopAtItem())
            return;
        // An element is listed once for each occurrence of a node in it, and nodes missing from
        // the store are skipped.
        for (const int nodeId : element.nodes) {
            if (T_MESHNODE_D* node = store.FindMeshNode(nodeId))
                node->elements.push_back(element.id);
        }
    }
}

std::vector<int> ElementIds(const CMeshStore& store, StageLooks& looks)
{
    std::vector<int> ids;
    ids.reserve(store.elements.size());
    // On a stop, the ids gathered so far are returned.
    for (const T_MESHELEM_D& element : store.ElementsById()) {
        if (looks.StopAtItem())
            break;
        ids.push_back(element.id);
    }
    return ids;
}

int ElementAround(const CMeshStore& store, int a, int b, int excluded)
{
    const T_MESHNODE_D* node = store.FindMeshNode(a);
    if (node == nullptr)
        return 0;
    // The found id is checked against the store, so a stale id also gives 0.
    const int found = FindOtherElementAtNode(store, node, b, excluded);
    return store.FindMeshElement(found) != nullptr ? found : 0;
}

int PositionIn(const T_MESHELEM_D& element, int nodeId)
{
    const auto it = std::find(element.nodes.begin(), element.nodes.end(), nodeId);
    return it == element.nodes.end() ? -1 : static_cast<int>(it - element.nodes.begin());
}

int NodeAfter(const T_MESHELEM_D& element, int nodeId, int k)
{
    const int position = PositionIn(element, nodeId);
    if (position < 0)
        return 0;
    const int n = static_cast<int>(element.nodes.size());
    // The double modulo keeps negative steps in range. With four nodes, position 0 and k = -1, -1
    // % 4 is -1, adding 4 gives 3, the last node; k = 5 from position 2 gives 7 % 4 = 3.
    return element.nodes[((position + k) % n + n) % n];
}

bool Holds(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void ReplaceFirst(std::vector<int>& list, int from, int to)
{
    const auto it = std::find(list.begin(), list.end(), from);
    if (it != list.end())
        *it = to;
}

void RemoveFirst(std::vector<int>& list, int value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

void InsertAfter(std::vector<int>& list, int after, int value)
{
    const auto it = std::find(list.begin(), list.end(), after);
    if (it == list.end())
        list.push_back(value);
    else
        list.insert(it + 1, value);
}

double PlainAngle(const CMeshStore& store, int v, int n, int p)
{
    return MeshAngleAt(store.NodePoint(v), store.NodePoint(n), store.NodePoint(p));
}

double CornerAngle(const CMeshStore& store, int v, int n, int p)
{
    const double angle = PlainAngle(store, v, n, p);
    // For example, -90 becomes 270.
    return angle < 0.0 ? angle + 360.0 : angle;
}

bool IsSoundShape(std::span<const MeshPoint> corners)
{
    const size_t n = corners.size();
    if (n == 3)
        return IsProperTriangle(corners[0], corners[1], corners[2]);
    if (n != 4)
        return false;
    // A quadrilateral passes only when each corner and its two neighbours form a proper triangle,
    // so corners running clockwise or a corner pushed inward fail at that corner.
    for (size_t i = 0; i < n; ++i) {
        if (!IsProperTriangle(corners[(i + n - 1) % n], corners[i], corners[(i + 1) % n]))
            return false;
    }
    return true;
}

bool IsSoundElement(const CMeshStore& store, const T_MESHELEM_D& element)
{
    // Only a triangle or a quadrilateral can be sound.
    const std::size_t n = element.nodes.size();
    if (n != 3 && n != 4)
        return false;
    // There is room for four corners, and only the first n are passed on; a missing node fails the
    // element.
    std::array<MeshPoint, 4> corners;
    for (std::size_t i = 0; i < n; ++i) {
        if (store.FindMeshNode(element.nodes[i]) == nullptr)
            return false;
        corners[i] = store.NodePoint(element.nodes[i]);
    }
    return IsSoundShape({corners.data(), n});
}

ChangeCheck& ChangeCheck::Move(int nodeId, const MeshPoint& to)
{
    for (auto& [id, at] : m_moves) {
        if (id == nodeId) {
            at = to;
            return *this;
        }
    }
    m_moves.emplace_back(nodeId, to);
    return *this;
}

ChangeCheck& ChangeCheck::Place(int standInId, const MeshPoint& at)
{
    return Move(standInId, at);
}

ChangeCheck& ChangeCheck::Shape(int elementId, const std::vector<int>& nodes)
{
    // The nodes go onto one flat list, and the end offset marks where this shape stops. A new
    // element (id 0) is checked but is not recorded as touched.
    m_shapeNodes.insert(m_shapeNodes.end(), nodes.begin(), nodes.end());
    m_shapeEnds.push_back(m_shapeNodes.size());
    if (elementId != 0)
        m_touched.push_back(elementId);
    return *this;
}

ChangeCheck& ChangeCheck::Remove(int elementId)
{
    // A removed element is only marked touched: its shape is never checked, and Sound skips it
    // around moved nodes.
    m_touched.push_back(elementId);
    return *this;
}

const MeshPoint* ChangeCheck::MovedTo(int nodeId) const
{
    for (const auto& [id, at] : m_moves) {
        if (id == nodeId)
            return &at;
    }
    return nullptr;
}

bool ChangeCheck::ShapeIsSound(std::span<const int> nodes) const
{
    // Only a triangle or a quadrilateral can be sound.
    if (nodes.size() != 3 && nodes.size() != 4)
        return false;
    std::array<MeshPoint, 4> corners;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const MeshPoint* moved = MovedTo(nodes[i]);
        if (moved == nullptr && m_store.FindMeshNode(nodes[i]) == nullptr)
            return false;
        corners[i] = moved != nullptr ? *moved : m_store.NodePoint(nodes[i]);
    }
    return IsSoundShape({corners.data(), nodes.size()});
}

bool ChangeCheck::Sound() const
{
    std::size_t begin = 0;
    for (const std::size_t end : m_shapeEnds) {
        if (!ShapeIsSound({m_shapeNodes.data() + begin, end - begin}))
            return false;
        begin = end;
    }
    for (const auto& [nodeId, to] : m_moves) {
        (void)to;
        if (nodeId < 0)
            continue;  // a stand-in: its elements are among the shapes
        const T_MESHNODE_D* node = m_store.FindMeshNode(nodeId);
        if (node == nullptr)
            return false;
        for (const int elementId : node->elements) {
            const T_MESHELEM_D* element = m_store.FindMeshElement(elementId);
            if (element == nullptr || std::find(m_touched.begin(), m_touched.end(), elementId) != m_touched.end())
                continue;
            if (!ShapeIsSound(element->nodes))
                return false;
        }
    }
    return true;
}

bool ChangeReach::PassOver(Settled& settled, int elementId) const
{
    // Ids of 0 or below are never passed over.
    if (elementId <= 0)
        return false;
    const auto at = static_cast<std::size_t>(elementId);
    if (at >= settled.size())
        settled.resize(at + 1, 0);
    // An element is passed over only after a first ask, and only when no change stamped it later
    // than that ask. For example, an ask at clock 4 sets settled to 4; a change there then calls
    // Reach, which stamps it 5 > 4, so it is asked again. A stamp of 4 from a change before that
    // ask does not trigger a new ask.
    const bool reached = at < m_reachedAt.size() && m_reachedAt[at] > settled[at];
    if (settled[at] != 0 && !reached)
        return true;
    settled[at] = m_clock;
    return false;
}

void ChangeReach::Reach(const CMeshStore& store, std::initializer_list<int> touched)
{
    // Raising the clock first makes every stamp in this call later than any settled mark already
    // given.
    ++m_clock;
    const auto reach = [this](int elementId) {
        if (elementId <= 0)
            return;
        const auto at = static_cast<std::size_t>(elementId);
        if (at >= m_reachedAt.size())
            m_reachedAt.resize(at + 1, 0);
        m_reachedAt[at] = m_clock;
    };
    // Gathers, without repeats, every node of every element listed by a node of a touched element,
    // as the lists stand before the change is made.
    m_reachedNodes.clear();
    for (const int touchedId : touched) {
        // The touched element itself, should its nodes list it no more.
        reach(touchedId);
        const T_MESHELEM_D* element = store.FindMeshElement(touchedId);
        if (element == nullptr)
            continue;
        for (const int nodeId : element->nodes) {
            const T_MESHNODE_D* node = store.FindMeshNode(nodeId);
            if (node == nullptr)
                continue;
            for (const int listedId : node->elements) {
                const T_MESHELEM_D* listed = store.FindMeshElement(listedId);
                if (listed == nullptr)
                    continue;
                for (const int n : listed->nodes) {
                    if (!Holds(m_reachedNodes, n))
                        m_reachedNodes.push_back(n);
                }
            }
        }
    }
    // Then stamps every element those nodes list, which covers the second ring a rule could have
    // read.
    for (const int nodeId : m_reachedNodes) {
        if (const T_MESHNODE_D* node = store.FindMeshNode(nodeId)) {
            for (const int elementId : node->elements)
                reach(elementId);
        }
    }
}

MeshPoint MeanPoint(const CMeshStore& store, const std::vector<int>& nodeIds)
{
    MeshPoint sum;
    for (const int id : nodeIds) {
        const MeshPoint p = store.NodePoint(id);
        sum.x += p.x;
        sum.y += p.y;
    }
    const double n = static_cast<double>(nodeIds.size());
    return MeshPoint{sum.x / n, sum.y / n};
}

double MeanSize(const CMeshStore& store, const std::vector<int>& nodeIds)
{
    double sum = 0.0;
    for (const int id : nodeIds) {
        const T_MESHNODE_D* node = store.FindMeshNode(id);
        // A missing node adds 0 but still counts in the divisor, so sizes 2 and a missing node
        // give 1.
        sum += node != nullptr ? node->size : 0.0;
    }
    return sum / static_cast<double>(nodeIds.size());
}

void MoveToMeanOf(CMeshStore& store, int nodeId, const std::vector<int>& averaged)
{
    // Both means are taken before the node is written, so the node may be one of those averaged.
    const MeshPoint to = MeanPoint(store, averaged);
    const double size = MeanSize(store, averaged);
    T_MESHNODE_D* node = store.FindMeshNode(nodeId);
    node->x = to.x;
    node->y = to.y;
    node->size = size;
}
