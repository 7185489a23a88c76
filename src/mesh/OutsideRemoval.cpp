#include "mesh/OutsideRemoval.h"

#include "model/BoundingBox.h"
#include "model/CancelLookSpacing.h"
#include "model/ModelRecords.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kSuperTriangleLastNode = 3;

// Winding number of a point about a closed polygon. A polygon of many
// nodes takes a while: `look` is asked at each edge, and the count is left
// unfinished once it says stop.
template <class Look>
int WindingNumber(const std::vector<MeshPoint>& polygon, const MeshPoint& c, Look&& look)
{
    int winding = 0;
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        if (look())
            return winding;
        const MeshPoint& p = polygon[i];
        const MeshPoint& q = polygon[i + 1];
        if (p.y <= c.y) {
            if (q.y > c.y && TwiceSignedArea(p, q, c) > 0.0)
                ++winding;
        } else if (q.y <= c.y && TwiceSignedArea(p, q, c) < 0.0) {
            --winding;
        }
    }
    return winding;
}

// An outline or a hole as the inside test sees it: the closed polygon through
// its boundary nodes and that polygon's bounding box.
struct LoopPolygon {
    int kind = 0;
    std::vector<int> nodeIds;  // closed: the first id repeated at the end
    std::vector<MeshPoint> points;
    BoundingBox box;

    bool BoxHolds(const MeshPoint& c) const
    {
        const double xy[2] = {c.x, c.y};
        return !box.Outside(xy);
    }
};

// A loop of many nodes takes a while: `look` is asked as it goes, and the
// polygon is left unfinished once it says stop.
template <class Look>
LoopPolygon PolygonOf(const CMeshStore& store, const MeshLoopInput& loop, Look&& look)
{
    LoopPolygon polygon;
    polygon.kind = loop.kind;
    std::vector<int>& ids = polygon.nodeIds;
    for (const MeshCurveInput& curve : loop.curves) {
        if (look(curve.meshNodeIds.size()))
            return polygon;
        for (const int id : curve.meshNodeIds) {
            if (ids.empty() || ids.back() != id)
                ids.push_back(id);
        }
    }
    if (!ids.empty() && ids.front() != ids.back())
        ids.push_back(ids.front());
    for (const int id : ids) {
        if (look(1))
            return polygon;
        const MeshPoint p = store.NodePoint(id);
        polygon.points.push_back(p);
        const double xy[2] = {p.x, p.y};
        polygon.box.Add(xy);
    }
    return polygon;
}

unsigned long long NodePairKey(int a, int b)
{
    const auto low = static_cast<unsigned long long>(static_cast<unsigned>(std::min(a, b)));
    const auto high = static_cast<unsigned long long>(static_cast<unsigned>(std::max(a, b)));
    return (high << 32) | low;
}

// Whether every segment of every polygon is a constrained edge, so that no
// element reaches another across a loop through an unconstrained one. Asks
// `look` as it goes; the answer is false once it says stop.
template <class Look>
bool LoopsRunAlongConstrainedEdges(const CMeshStore& store, const std::vector<LoopPolygon>& polygons, Look&& look)
{
    std::unordered_set<unsigned long long> constrained;
    for (const auto& [id, edge] : store.edges) {
        if (look(1))
            return false;
        if (edge->constrained)
            constrained.insert(NodePairKey(edge->node1, edge->node2));
    }
    for (const LoopPolygon& polygon : polygons) {
        for (size_t i = 0; i + 1 < polygon.nodeIds.size(); ++i) {
            if (look(1))
                return false;
            if (constrained.count(NodePairKey(polygon.nodeIds[i], polygon.nodeIds[i + 1])) == 0)
                return false;
        }
    }
    return true;
}

MeshPoint Centroid(const CMeshStore& store, const T_MESHELEM_D& element)
{
    MeshPoint c;
    for (const int node : element.nodes) {
        const MeshPoint p = store.NodePoint(node);
        c.x += p.x / 3.0;
        c.y += p.y / 3.0;
    }
    return c;
}

bool IsProperElement(const CMeshStore& store, const T_MESHELEM_D& element)
{
    return element.nodes.size() == 3 && IsProperTriangle(store.NodePoint(element.nodes[0]),
                                                         store.NodePoint(element.nodes[1]),
                                                         store.NodePoint(element.nodes[2]));
}

class InsideTest {
public:
    InsideTest(const std::vector<LoopPolygon>& polygons, const MeshCancelPoll& poll) : m_polygons(polygons), m_poll(poll), m_looks(poll.WorkLooks()) {}

    // Whether the point lies outside the outline or inside a hole; asks the
    // poll as the work goes: false, with canceled set, once it says stop.
    bool OutsideAt(const MeshPoint& c)
    {
        for (const LoopPolygon& polygon : m_polygons) {
            const bool holds = polygon.BoxHolds(c);
            if (Look(1))
                return false;
            const bool inside = holds && WindingNumber(polygon.points, c, [this] { return Look(1); }) != 0;
            if (canceled)
                return false;
            if ((polygon.kind == LOOP_HOLE_OUTLINE && inside) || (polygon.kind == LOOP_DOMAIN_OUTLINE && !inside))
                return true;
        }
        return false;
    }

    // Counts the work of one step and looks for Escape when due.
    bool Look(std::size_t work)
    {
        if (!canceled && m_looks.IsLookBefore(work) && m_poll())
            canceled = true;
        return canceled;
    }

    bool canceled = false;

private:
    const std::vector<LoopPolygon>& m_polygons;
    const MeshCancelPoll& m_poll;
    CancelLookSpacing::WorkBetweenLooks m_looks;
};

// The elements outside the domain, by the file comment's rule; false when
// the poll said stop.
bool FindOutsideElements(const CMeshStore& store, const std::vector<LoopPolygon>& polygons, InsideTest& test,
                         std::vector<char>& doomed)
{
    const auto look = [&test](std::size_t work) { return test.Look(work); };
    const bool passOn = LoopsRunAlongConstrainedEdges(store, polygons, look);
    if (test.canceled)
        return false;
    enum Side : signed char { Unknown, Inside, Outside };
    std::vector<signed char> side(static_cast<size_t>(store.nextElementId), Unknown);
    std::vector<const T_MESHELEM_D*> reached;
    for (const auto& [id, element] : store.elements) {
        if (test.Look(1))
            return false;
        if (side[id] == Unknown) {
            const bool outside = test.OutsideAt(Centroid(store, *element));
            if (test.canceled)
                return false;
            side[id] = outside ? Outside : Inside;
            if (passOn && IsProperElement(store, *element))
                reached.push_back(element.get());
            // The elements reached across unconstrained edges take the same side.
            while (!reached.empty()) {
                if (test.Look(1))
                    return false;
                const T_MESHELEM_D* from = reached.back();
                reached.pop_back();
                for (const int edgeId : from->edges) {
                    const T_MESHEDGE_D* edge = store.FindMeshEdge(edgeId);
                    if (edge == nullptr || edge->constrained)
                        continue;
                    const int otherId = edge->leftElement == from->id ? edge->rightElement : edge->leftElement;
                    const T_MESHELEM_D* other = store.FindMeshElement(otherId);
                    if (other == nullptr || side[otherId] != Unknown || !IsProperElement(store, *other))
                        continue;
                    side[otherId] = side[id];
                    reached.push_back(other);
                }
            }
        }
        const bool superCorner = std::any_of(element->nodes.begin(), element->nodes.end(),
                                             [](int node) { return node <= kSuperTriangleLastNode; });
        doomed[id] = superCorner || side[id] == Outside;
    }
    return true;
}

}  // namespace

MeshStageResult RemoveOutside(CMeshStore& store, const MeshDomainInput& domain, const MeshCancelPoll& poll)
{
    std::vector<LoopPolygon> polygons;
    InsideTest test(polygons, poll);
    for (const MeshLoopInput& loop : domain.loops) {
        if (loop.kind == LOOP_DOMAIN_OUTLINE || loop.kind == LOOP_HOLE_OUTLINE)
            polygons.push_back(PolygonOf(store, loop, [&test](std::size_t work) { return test.Look(work); }));
        if (test.canceled)
            return MeshStageResult::Canceled();
    }
    std::vector<char> doomed(static_cast<size_t>(store.nextElementId), 0);
    if (!FindOutsideElements(store, polygons, test, doomed))
        return MeshStageResult::Canceled();
    const auto isDoomed = [&doomed](int id) { return id > 0 && id < static_cast<int>(doomed.size()) && doomed[id]; };

    // Unlinks the doomed elements and removes them with the edges left with
    // no element; a cancel half way leaves a store the driver discards.
    std::vector<int> deadElements;
    for (auto& [id, element] : store.elements) {
        if (test.Look(1))
            return MeshStageResult::Canceled();
        element->tag = isDoomed(id) ? 0 : id;
        if (isDoomed(id))
            deadElements.push_back(id);
        for (int& neighbour : element->neighbours) {
            if (isDoomed(neighbour))
                neighbour = 0;
        }
    }
    std::vector<int> deadEdges;
    for (auto& [id, edge] : store.edges) {
        if (test.Look(1))
            return MeshStageResult::Canceled();
        if (isDoomed(edge->leftElement))
            edge->leftElement = 0;
        if (isDoomed(edge->rightElement))
            edge->rightElement = 0;
        if (edge->leftElement == 0 && edge->rightElement == 0)
            deadEdges.push_back(id);
    }
    for (const int id : deadElements) {
        if (test.Look(1))
            return MeshStageResult::Canceled();
        store.RemoveElement(id);
    }
    for (const int id : deadEdges) {
        if (test.Look(1))
            return MeshStageResult::Canceled();
        store.RemoveEdge(id);
    }
    for (int node = 1; node <= kSuperTriangleLastNode; ++node)
        store.RemoveNode(node);

    for (const auto& [id, element] : store.elements) {
        if (test.Look(1))
            return MeshStageResult::Canceled();
        for (const int node : element->nodes)
            store.SetElementHint(node, id);
    }
    return {};
}
