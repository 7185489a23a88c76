#include "mesh/InitialTriangulation.h"

#include "mesh/BoundaryCrossings.h"
#include "mesh/CurveGrading.h"
#include "mesh/DelaunayInsertion.h"
#include "mesh/FacingNodeAlignment.h"
#include "mesh/OutsideRemoval.h"
#include "mesh/RefinementFront.h"
#include "model/BoundingBox.h"
#include "model/CancelLookSpacing.h"
#include "model/ReleaseItemsWithLooks.h"
#include "model/SegmentFlipTries.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

// Super-triangle corners, in multiples of the domain's extent about its centre.
constexpr double kSuperHalfWidth = 2.0;
constexpr double kSuperBelow = 1.4;
constexpr double kSuperAbove = 2.8;
// The node grid's cell numbers stay below this on either axis.
constexpr double kMostGridCells = 1 << 30;
// A closed curve of more point entries than this gets a free node at its centre.
constexpr size_t kCentreNodePointCount = 20;
// An interior node closer than this fraction of the spacing to the curve's last
// point is not placed: the last point's node stands there.
constexpr double kEndStopFraction = 1e-3;
// A closed curve needs three nodes to enclose anything.
constexpr int kClosedCurveMinDivisions = 3;

// Curves of up to this many nodes place them in walking order, and domains
// of up to this many curves place those in walking order.
constexpr size_t kWalkingOrderNodeCount = 64;
constexpr size_t kWalkingOrderCurveCount = 8;

constexpr const char* kUnkeptBoundary = "a boundary segment cannot be kept in the mesh";

int PositionOf(const std::vector<int>& list, int value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

int SideOf(const CMeshStore& store, int a, int b, int p)
{
    return SideOfLine(store.NodePoint(a), store.NodePoint(b), store.NodePoint(p));
}

// The edge of an element joining two of its nodes; 0 when none.
int EdgeJoining(const CMeshStore& store, const T_MESHELEM_D& element, int n1, int n2)
{
    for (const int edgeId : element.edges) {
        const T_MESHEDGE_D* edge = store.FindMeshEdge(edgeId);
        if (edge != nullptr && ((edge->node1 == n1 && edge->node2 == n2) ||
                                (edge->node1 == n2 && edge->node2 == n1)))
            return edgeId;
    }
    return 0;
}

int FindEdgeBetween(const CMeshStore& store, int a, int b)
{
    for (const int elementId : ElementsAroundNode(store, a)) {
        if (const T_MESHELEM_D* element = store.FindMeshElement(elementId)) {
            if (const int edgeId = EdgeJoining(store, *element, a, b))
                return edgeId;
        }
    }
    return 0;
}

bool CrossesSegment(const CMeshStore& store, const T_MESHEDGE_D& edge, int a, int b)
{
    return SideOf(store, a, b, edge.node1) * SideOf(store, a, b, edge.node2) < 0 &&
           SideOf(store, edge.node1, edge.node2, a) * SideOf(store, edge.node1, edge.node2, b) < 0;
}

// The edges that the segment a-b crosses, in order from a; false when a node
// lies on the segment or a crossed edge is constrained (boundaries cross).
bool CollectCrossingEdges(const CMeshStore& store, int a, int b, std::vector<int>& crossing)
{
    const T_MESHELEM_D* current = nullptr;
    int right = 0, left = 0;
    const MeshPoint pa = store.NodePoint(a), pb = store.NodePoint(b);
    for (const int elementId : ElementsAroundNode(store, a)) {
        const T_MESHELEM_D* element = store.FindMeshElement(elementId);
        const int k = PositionOf(element->nodes, a);
        const int u = element->nodes[(k + 1) % 3], v = element->nodes[(k + 2) % 3];
        for (const int w : {u, v}) {
            const MeshPoint pw = store.NodePoint(w);
            const bool ahead = (pw.x - pa.x) * (pb.x - pa.x) + (pw.y - pa.y) * (pb.y - pa.y) > 0.0;
            if (SideOf(store, a, b, w) == 0 && ahead && MeshDistance(pa, pw) < MeshDistance(pa, pb))
                return false;  // a node on the segment
        }
        if (SideOf(store, a, b, u) < 0 && SideOf(store, a, b, v) > 0) {
            current = element;
            right = u;
            left = v;
            break;
        }
    }
    if (current == nullptr)
        return false;

    for (size_t step = 0; step <= store.elements.size(); ++step) {
        const int edgeId = EdgeJoining(store, *current, right, left);
        const T_MESHEDGE_D* edge = store.FindMeshEdge(edgeId);
        if (edge == nullptr || edge->constrained)
            return false;
        crossing.push_back(edgeId);
        const T_MESHELEM_D* next =
            store.FindMeshElement(edge->leftElement == current->id ? edge->rightElement : edge->leftElement);
        if (next == nullptr)
            return false;
        const int far = OppositeNode(next, edgeId);
        if (far == b)
            return true;
        const int side = SideOf(store, a, b, far);
        if (side == 0)
            return false;
        (side < 0 ? right : left) = far;
        current = next;
    }
    return false;
}

// Places the fixed boundary nodes of every curve and keeps the boundary in the
// triangulation.
class BoundaryPlacer {
public:
    BoundaryPlacer(CMeshStore& store, int mode, const MeshCancelPoll& poll)
        : m_store(store), m_mode(mode), m_poll(poll) {}

    // Works out where the curve's nodes go; placed later by PlaceNodes. The
    // points, the grown sizes and the grading are normalised.
    MeshStageResult PlanCurve(MeshCurveInput& curve, const std::vector<MeshPoint>& points, double grownSize,
                              const CurveGrading& grading, double gradedGrownSize);
    // Puts the planned nodes of curves facing each other across a narrow
    // gap opposite each other; false when the poll says stop.
    bool AlignAcrossGaps();
    // Places the nodes of every planned curve; as soon as a curve has all its
    // nodes, gives it its centre node and keeps its segments.
    MeshStageResult PlaceNodes();
    // Frees the plan, looking as it goes; false when the poll says stop.
    bool Release();

private:
    struct PlannedCurve {
        MeshCurveInput* curve;
        const std::vector<MeshPoint>* points;
        double nodeSize;  // the size its nodes ask; their spacing unless the mesh grows away from them
        double grownSize;  // 0 when the mesh away from the curve keeps nodeSize
        std::vector<MeshPoint> positions;  // in walking order, both ends included
        std::vector<double> sizes;  // by position on a graded curve; else every node asks nodeSize
    };

    int PlaceNode(const MeshPoint& at, double size, double grownSize, int pointId);
    // Where the curve's nodes go, in walking order: its ends and the n - 1
    // interior nodes d apart.
    static std::vector<MeshPoint> NodePositions(const std::vector<MeshPoint>& points, int n, double d);
    // The same for a curve divided evenly, but that a curve of two facets
    // whose middle point the even spacing misses (facets unlike in length)
    // takes its nodes along each facet, in proportion to their lengths: the
    // drawn point stays a node where the curve bends at it.
    static std::vector<MeshPoint> NodesKeepingMiddle(const std::vector<MeshPoint>& points, int n, double d);
    // The same for a graded curve: its ends and the points at these arc lengths.
    static std::vector<MeshPoint> PointsAtArcLengths(const std::vector<MeshPoint>& points,
                                                     const std::vector<double>& arcLengths);
    int DivisionsOf(MeshCurveInput& curve) const;
    MeshStageResult FinishCurve(const PlannedCurve& planned);

    CMeshStore& m_store;
    int m_mode;
    const MeshCancelPoll& m_poll;
    std::map<int, int> m_nodeOfPoint;  // section point -> its node
    int m_lastElement = 0;
    std::vector<PlannedCurve> m_planned;
};

bool BoundaryPlacer::Release()
{
    return ReleaseItemsWithLooks(m_planned, m_poll) &&
           ReleaseItemsWithLooks(m_nodeOfPoint, m_poll);
}

int BoundaryPlacer::DivisionsOf(MeshCurveInput& curve) const
{
    int n = curve.divisions;
    if (m_mode == 1 && curve.halveDivisions)
        n /= 2;
    n = std::max(n, 1);
    const bool closed = curve.pointIds.size() > 1 && curve.pointIds.front() == curve.pointIds.back();
    if (closed)
        n = std::max(n, kClosedCurveMinDivisions);
    curve.divisions = n;
    curve.halveDivisions = false;
    return n;
}

int BoundaryPlacer::PlaceNode(const MeshPoint& at, double size, double grownSize, int pointId)
{
    // A curve end is the node of its section point, whoever placed it first.
    if (pointId != 0) {
        const auto known = m_nodeOfPoint.find(pointId);
        if (known != m_nodeOfPoint.end()) {
            T_MESHNODE_D* node = m_store.FindMeshNode(known->second);
            node->fixed = true;
            AskNodeSizes(*node, size, grownSize);
            return node->id;
        }
    }
    const double xy[2] = {at.x, at.y};
    const int nodeId = InsertMeshNode(m_store, xy, size, true, m_lastElement, grownSize);
    if (nodeId != 0) {
        m_lastElement = m_store.ElementHintOfNode(nodeId);
        if (pointId != 0)
            m_nodeOfPoint[pointId] = nodeId;
    }
    return nodeId;
}

std::vector<MeshPoint> BoundaryPlacer::NodePositions(const std::vector<MeshPoint>& points, int n, double d)
{
    // Interior nodes at arc lengths d, 2d, ...: rem is the length still to go
    // to the next node, k counts the nodes placed.
    std::vector<MeshPoint> at{points.front()};
    const MeshPoint& last = points.back();
    double rem = d;
    int k = 1;
    for (size_t s = 0; s + 1 < points.size() && k != n; ++s) {
        const MeshPoint a = points[s], b = points[s + 1];
        const double len = MeshDistance(a, b);
        if (len < rem) {
            rem -= len;
            continue;
        }
        MeshPoint q{a.x + (b.x - a.x) * rem / len, a.y + (b.y - a.y) * rem / len};
        at.push_back(q);
        double t = len - rem;
        for (;;) {
            ++k;
            if (d >= t || k == n)
                break;
            q = MeshPoint{q.x + (b.x - q.x) * d / t, q.y + (b.y - q.y) * d / t};
            if (MeshDistance(q, last) < kEndStopFraction * d)
                break;
            at.push_back(q);
            t -= d;
        }
        rem = d - t;
    }
    at.push_back(last);
    return at;
}

std::vector<MeshPoint> BoundaryPlacer::NodesKeepingMiddle(const std::vector<MeshPoint>& points, int n, double d)
{
    std::vector<MeshPoint> at = NodePositions(points, n, d);
    if (points.size() != 3 || n < 2)
        return at;
    const MeshPoint& middle = points[1];
    const double first = MeshDistance(points[0], middle), second = MeshDistance(middle, points[2]);
    const double rounding = 1e-9 * (first + second);
    if (std::any_of(at.begin(), at.end(), [&](const MeshPoint& p) { return MeshDistance(p, middle) <= rounding; }))
        return at;
    if (!BendsAtMiddle(points[0], middle, points[2]))
        return at;
    const int before = std::clamp(static_cast<int>(std::lround(n * first / (first + second))), 1, n - 1);
    at = NodePositions({points[0], middle}, before, first / before);
    const std::vector<MeshPoint> after = NodePositions({middle, points[2]}, n - before, second / (n - before));
    at.insert(at.end(), after.begin() + 1, after.end());
    return at;
}

std::vector<MeshPoint> BoundaryPlacer::PointsAtArcLengths(const std::vector<MeshPoint>& points,
                                                          const std::vector<double>& arcLengths)
{
    std::vector<MeshPoint> at{points.front()};
    double walked = 0.0;  // arc length at points[s]
    size_t s = 0;
    for (const double wanted : arcLengths) {
        while (s + 2 < points.size() && walked + MeshDistance(points[s], points[s + 1]) < wanted) {
            walked += MeshDistance(points[s], points[s + 1]);
            ++s;
        }
        const MeshPoint a = points[s], b = points[s + 1];
        const double len = MeshDistance(a, b);
        const double t = len > 0.0 ? std::clamp((wanted - walked) / len, 0.0, 1.0) : 0.0;
        at.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    at.push_back(points.back());
    return at;
}

// The order in which to place count items in a row: walking order up to
// `walking` items; beyond, both ends first, then the items between by
// halving, so that each lands between two placed neighbours. In walking
// order, a stretch of the boundary facing another close by (a thin wedge, a
// strip, the tail of an airfoil) has every new node undo the triangles of
// the last one, and the placement grows with the square of the node count.
// Short rows keep walking order: it costs little there, and it settles the
// ties of nodes on one circle (a round hole) alike at any scale.
std::vector<size_t> PlacementOrder(size_t count, size_t walking)
{
    std::vector<size_t> order;
    if (count <= walking) {
        for (size_t i = 0; i < count; ++i)
            order.push_back(i);
        return order;
    }
    order.push_back(0);
    order.push_back(count - 1);
    std::deque<std::pair<size_t, size_t>> spans{{0, count - 1}};
    while (!spans.empty()) {
        const auto [low, high] = spans.front();
        spans.pop_front();
        if (high - low < 2)
            continue;
        const size_t middle = low + (high - low) / 2;
        order.push_back(middle);
        spans.emplace_back(low, middle);
        spans.emplace_back(middle, high);
    }
    return order;
}

MeshStageResult BoundaryPlacer::PlanCurve(MeshCurveInput& curve, const std::vector<MeshPoint>& points,
                                          double grownSize, const CurveGrading& grading, double gradedGrownSize)
{
    const int n = DivisionsOf(curve);
    double length = 0.0;
    for (size_t i = 1; i < points.size(); ++i)
        length += MeshDistance(points[i - 1], points[i]);
    if (!(length > 0.0))
        return MeshStageResult::Failed("curve [" + std::to_string(curve.curveId) + "] has no length");
    const double d = length / n;
    // Mode 1 meshes at twice the size and splits every element later, its
    // curves' counts halved; the size grown to follows. Where the mesh grows,
    // the elements along the curve may be as large as the refinement lets an
    // element beside a growing node be (kGrowingCornerAllowance times the
    // curve's spacing); where it asks a size finer than the curve's spacing,
    // the nodes keep that spacing and the mesh takes the finer size away
    // from them.
    const double grown = m_mode == 1 ? 2.0 * grownSize : grownSize;
    const double nodeSize = grown > d ? std::min(grown, kGrowingCornerAllowance * d) : d;
    if (!grading.Graded() || n < 2) {
        m_planned.push_back({&curve, &points, nodeSize, grown != nodeSize ? grown : 0.0, NodesKeepingMiddle(points, n, d), {}});
        return {};
    }
    // Each node of a graded curve asks the spacing beside it.
    std::vector<MeshPoint> positions = PointsAtArcLengths(points, GradedArcLengths(length, grading, n));
    std::vector<double> sizes(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const double before = i > 0 ? MeshDistance(positions[i - 1], positions[i]) : 0.0;
        const double after = i + 1 < positions.size() ? MeshDistance(positions[i], positions[i + 1]) : 0.0;
        sizes[i] = i == 0 ? after : i + 1 == positions.size() ? before : (before + after) / 2.0;
    }
    // Its nodes ask the mesh to grow away from them where the curve asks so.
    const double gradedGrown = m_mode == 1 ? 2.0 * gradedGrownSize : gradedGrownSize;
    const double spacing = *std::max_element(sizes.begin(), sizes.end());
    m_planned.push_back({&curve, &points, d, gradedGrown > spacing ? gradedGrown : 0.0, std::move(positions),
                         std::move(sizes)});
    return {};
}

bool BoundaryPlacer::AlignAcrossGaps()
{
    std::vector<AlignableCurve> curves;
    for (PlannedCurve& planned : m_planned) {
        const bool even = planned.sizes.empty();
        curves.push_back({planned.points, planned.curve->pointIds.front(), planned.curve->pointIds.back(),
                          &planned.positions, even, even && planned.grownSize == 0.0 ? &planned.nodeSize : nullptr});
    }
    return AlignNodesAcrossGaps(curves, m_poll);
}

MeshStageResult BoundaryPlacer::PlaceNodes()
{
    // A run stopped half way leaves no curve with a hole in its node list.
    const auto stop = [this](MeshStageResult result) {
        for (const PlannedCurve& planned : m_planned)
            planned.curve->meshNodeIds.clear();
        return result;
    };
    // Curve after curve, both in placement order; a boundary of many curves
    // takes a while to list.
    std::vector<std::pair<size_t, size_t>> sequence;  // curve, node
    std::vector<size_t> unplaced;  // nodes of each curve still to place
    size_t listed = 0;
    for (const PlannedCurve& planned : m_planned) {
        if (m_poll.IsLookAt(listed++) && m_poll())
            return stop(MeshStageResult::Canceled());
        planned.curve->meshNodeIds.assign(planned.positions.size(), 0);
        unplaced.push_back(planned.positions.size());
    }
    for (const size_t c : PlacementOrder(m_planned.size(), kWalkingOrderCurveCount)) {
        if (m_poll.IsLookAt(listed++) && m_poll())
            return stop(MeshStageResult::Canceled());
        for (const size_t i : PlacementOrder(m_planned[c].positions.size(), kWalkingOrderNodeCount))
            sequence.emplace_back(c, i);
    }
    for (const auto& [c, i] : sequence) {
        if (m_poll())
            return stop(MeshStageResult::Canceled());
        const PlannedCurve& planned = m_planned[c];
        const std::vector<int>& pointIds = planned.curve->pointIds;
        const int pointId = i == 0 ? pointIds.front() : i + 1 == planned.positions.size() ? pointIds.back() : 0;
        const double size = planned.sizes.empty() ? planned.nodeSize : planned.sizes[i];
        const int nodeId = PlaceNode(planned.positions[i], size, planned.grownSize, pointId);
        if (nodeId == 0)
            return stop(MeshStageResult::Failed("a boundary node cannot be placed"));
        // The mesh grows away from a graded curve as gradually as along it.
        if (!planned.sizes.empty() && planned.grownSize > 0.0)
            m_store.FindMeshNode(nodeId)->gradedGrowth = true;
        planned.curve->meshNodeIds[i] = nodeId;
        // A curve whose nodes are all in keeps its segments before any other
        // node comes: one that lands on a kept segment is refused there.
        if (--unplaced[c] == 0) {
            const MeshStageResult finished = FinishCurve(planned);
            if (!finished.Ok())
                return stop(finished);
        }
    }
    return {};
}

MeshStageResult BoundaryPlacer::FinishCurve(const PlannedCurve& planned)
{
    MeshCurveInput& curve = *planned.curve;
    const std::vector<MeshPoint>& points = *planned.points;
    if (curve.pointIds.size() > kCentreNodePointCount && curve.pointIds.front() == curve.pointIds.back()) {
        // A free node at the centre keeps the first triangles of a round
        // outline from spanning it; it asks for no size.
        MeshPoint centre;
        for (const MeshPoint& p : points) {
            centre.x += p.x / static_cast<double>(points.size());
            centre.y += p.y / static_cast<double>(points.size());
        }
        const double xy[2] = {centre.x, centre.y};
        InsertMeshNode(m_store, xy, kMeshSizeUnlimited, false, m_lastElement);
    }

    if (m_poll())
        return MeshStageResult::Canceled();
    for (size_t i = 0; i + 1 < curve.meshNodeIds.size(); ++i) {
        if (m_poll())
            return MeshStageResult::Canceled();
        const MeshStageResult kept =
            KeepBoundarySegment(m_store, curve.meshNodeIds[i], curve.meshNodeIds[i + 1], m_poll);
        if (!kept.Ok())
            return kept;
    }
    return {};
}

}  // namespace

void MakeSuperTriangle(CMeshStore& store)
{
    const int n1 = store.AddNode(-kSuperHalfWidth, -kSuperBelow, kMeshSizeUnset, false).id;
    const int n2 = store.AddNode(kSuperHalfWidth, -kSuperBelow, kMeshSizeUnset, false).id;
    const int n3 = store.AddNode(0.0, kSuperAbove, kMeshSizeUnset, false).id;
    T_MESHELEM_D& element = store.AddElement();
    element.nodes = {n1, n2, n3};
    element.edges = {store.AddEdge(n1, n2, element.id, 0).id, store.AddEdge(n2, n3, element.id, 0).id,
                     store.AddEdge(n3, n1, element.id, 0).id};
    element.neighbours = {0, 0, 0};
    store.UpdateCircumcircle(element);
    for (const int node : element.nodes)
        store.SetElementHint(node, element.id);
}

namespace {

// Size of each node next to a curve end, interpolated between its neighbours
// along the curve.
void BlendSizesNextToCurveEnds(CMeshStore& store, const MeshCurveInput& curve)
{
    const std::vector<int>& ids = curve.meshNodeIds;
    if (ids.size() <= 2)
        return;
    const auto blend = [&](int p, int q, int r) {
        const T_MESHNODE_D* np = store.FindMeshNode(p);
        T_MESHNODE_D* nq = store.FindMeshNode(q);
        const T_MESHNODE_D* nr = store.FindMeshNode(r);
        if (np == nullptr || nq == nullptr || nr == nullptr)
            return;
        const MeshPoint pp{np->x, np->y}, pq{nq->x, nq->y}, pr{nr->x, nr->y};
        const double pr_length = MeshDistance(pp, pr);
        if (pr_length > 0.0)
            nq->size = (MeshDistance(pp, pq) * nr->size + MeshDistance(pq, pr) * np->size) / pr_length;
    };
    blend(ids[0], ids[1], ids[2]);
    const size_t m = ids.size();
    blend(ids[m - 3], ids[m - 2], ids[m - 1]);
}

}  // namespace

MeshStageResult KeepBoundarySegment(CMeshStore& store, int nodeA, int nodeB, const MeshCancelPoll& poll)
{
    if (nodeA == nodeB)
        return {};
    int edgeId = FindEdgeBetween(store, nodeA, nodeB);
    if (edgeId == 0) {
        std::vector<int> crossing;
        if (!CollectCrossingEdges(store, nodeA, nodeB, crossing))
            return MeshStageResult::Failed(kUnkeptBoundary);
        // Flip the crossing edges, each in its turn, while their quadrilateral is
        // convex; an edge that still crosses goes back in the queue.
        std::deque<int> queue(crossing.begin(), crossing.end());
        const size_t cap = SegmentFlipTries(crossing.size());
        for (size_t step = 0; !queue.empty() && step < cap; ++step) {
            if (poll.IsLookAt(step) && poll())
                return MeshStageResult::Canceled();
            const int candidate = queue.front();
            queue.pop_front();
            const bool flipped = FlipEdge(store, candidate);
            if (!flipped || CrossesSegment(store, *store.FindMeshEdge(candidate), nodeA, nodeB))
                queue.push_back(candidate);
        }
        edgeId = FindEdgeBetween(store, nodeA, nodeB);
        if (edgeId == 0)
            return MeshStageResult::Failed(kUnkeptBoundary);
    }
    store.FindMeshEdge(edgeId)->constrained = true;
    return {};
}

bool RecoverBoundarySegment(CMeshStore& store, int nodeA, int nodeB)
{
    return KeepBoundarySegment(store, nodeA, nodeB, [] { return false; }).Ok();
}

namespace {

// Each loop's curves' points, normalised to the store's frame.
using NormalisedLoops = std::vector<std::vector<std::vector<MeshPoint>>>;
// A curve named again in the domain, and its first naming, whose nodes it takes.
using RepeatedCurves = std::vector<std::pair<MeshCurveInput*, const MeshCurveInput*>>;

// The frame the domain is meshed in: the centre of its bounding box and its
// larger side.
struct DomainFrame {
    double centre[2] = {0.0, 0.0};
    double extent = 0.0;
};

// Sets the domain's frame in the store; none when the domain has no extent.
std::optional<DomainFrame> SetDomainFrame(CMeshStore& store, const MeshDomainInput& domain)
{
    BoundingBox box;
    for (const MeshLoopInput& loop : domain.loops) {
        for (const MeshCurveInput& curve : loop.curves) {
            for (const auto& p : curve.points)
                box.Add(p.data());
        }
    }
    DomainFrame frame;
    frame.extent = box.LargerSide();
    if (!(frame.extent > 0.0) || !std::isfinite(frame.extent))
        return std::nullopt;
    frame.centre[0] = box.Middle(0);
    frame.centre[1] = box.Middle(1);
    store.SetFrame(frame.centre[0], frame.centre[1], frame.extent);
    return frame;
}

// Normalises every curve's points, and sizes the node grid to the finest
// spacing any curve asks.
MeshStageResult NormaliseCurves(CMeshStore& store, const MeshDomainInput& domain, const DomainFrame& frame,
                                const MeshCancelPoll& poll, std::size_t& curvesSeen, NormalisedLoops& normalised)
{
    const double extent = frame.extent;
    double finest = 1.0;
    for (const MeshLoopInput& loop : domain.loops) {
        auto& loopPoints = normalised.emplace_back();
        for (const MeshCurveInput& curve : loop.curves) {
            if (poll.IsLookAt(curvesSeen++) && poll())
                return MeshStageResult::Canceled();
            auto& points = loopPoints.emplace_back();
            double length = 0.0;
            for (const auto& p : curve.points) {
                points.push_back({(p[0] - frame.centre[0]) / extent, (p[1] - frame.centre[1]) / extent});
                if (points.size() > 1)
                    length += MeshDistance(points[points.size() - 2], points.back());
            }
            if (length > 0.0)
                finest = std::min(finest, length / std::max(curve.divisions, 1));
            if (curve.grading.Graded()) {
                finest = std::min(finest, std::min(curve.grading.first, curve.grading.last) / extent);
                for (const auto& [at, spacing] : curve.grading.pinches)
                    finest = std::min(finest, spacing / extent);
            }
        }
    }
    // Node grid cells are numbered by ints: every node lies inside the super
    // triangle, so its far corner bounds the numbers.
    if (!(kSuperAbove / finest < kMostGridCells))
        return MeshStageResult::Failed("the domain's curves are too finely divided for its extent");
    store.SetNodeGridCell(finest);
    return {};
}

// A boundary that crosses itself fails at the recovery of its crossing
// segments, after every node is placed: this fails before placing any.
MeshStageResult CheckBoundaryUncrossed(const MeshDomainInput& domain, const NormalisedLoops& normalised,
                                       const MeshCancelPoll& poll, std::size_t& curvesSeen)
{
    std::vector<std::vector<MeshPoint>> boundary;
    std::set<int> listed;
    for (size_t l = 0; l < domain.loops.size(); ++l) {
        for (size_t c = 0; c < domain.loops[l].curves.size(); ++c) {
            if (poll.IsLookAt(curvesSeen++) && poll())
                return MeshStageResult::Canceled();
            if (listed.insert(domain.loops[l].curves[c].curveId).second)
                boundary.push_back(normalised[l][c]);
        }
    }
    const std::optional<bool> crosses = BoundaryCrossesItself(boundary, poll);
    if (!crosses)
        return MeshStageResult::Canceled();
    if (*crosses)
        return MeshStageResult::Failed(kUnkeptBoundary);
    // Lists of a curve each, freed with looks here and below: freed at the
    // end all at once, they leave a stretch without looks that grows with
    // the boundary.
    if (!ReleaseItemsWithLooks(boundary, poll) ||
        !ReleaseItemsWithLooks(listed, poll))
        return MeshStageResult::Canceled();
    return {};
}

CurveGrading NormalisedGrading(const CurveGrading& drawn, double extent)
{
    CurveGrading grading{drawn.first / extent, drawn.last / extent, drawn.most / extent, drawn.pinches};
    for (auto& [at, spacing] : grading.pinches) {
        at /= extent;
        spacing /= extent;
    }
    return grading;
}

// Plans the nodes of every curve once: a curve named again is listed in
// `repeated`, to take the nodes of its first naming.
MeshStageResult PlanCurves(BoundaryPlacer& placer, MeshDomainInput& domain, const NormalisedLoops& normalised,
                           double extent, const MeshCancelPoll& poll, RepeatedCurves& repeated)
{
    std::map<int, const MeshCurveInput*> planned;
    for (size_t l = 0; l < domain.loops.size(); ++l) {
        for (size_t c = 0; c < domain.loops[l].curves.size(); ++c) {
            if (poll())
                return MeshStageResult::Canceled();
            MeshCurveInput& curve = domain.loops[l].curves[c];
            const auto earlier = planned.find(curve.curveId);
            if (earlier != planned.end()) {
                repeated.emplace_back(&curve, earlier->second);
                continue;
            }
            const MeshStageResult result =
                placer.PlanCurve(curve, normalised[l][c], curve.grownSize / extent,
                                 NormalisedGrading(curve.grading, extent), curve.gradedGrownSize / extent);
            if (!result.Ok())
                return result;
            planned[curve.curveId] = &curve;
        }
    }
    if (!ReleaseItemsWithLooks(planned, poll))
        return MeshStageResult::Canceled();
    return {};
}

// Frees the placement's lists, blends the sizes next to the curves' ends and
// removes the elements outside the domain.
MeshStageResult FinishTriangulation(CMeshStore& store, MeshDomainInput& domain, BoundaryPlacer& placer,
                                    NormalisedLoops& normalised, const MeshCancelPoll& poll)
{
    // The placed node ids name nodes of this store only: a run stopped after
    // the placement leaves no curve with them either.
    const auto stop = [&domain](MeshStageResult result) {
        for (MeshLoopInput& loop : domain.loops) {
            for (MeshCurveInput& curve : loop.curves)
                curve.meshNodeIds.clear();
        }
        return result;
    };
    if (!placer.Release())
        return stop(MeshStageResult::Canceled());
    for (auto& loopPoints : normalised) {
        if (!ReleaseItemsWithLooks(loopPoints, poll))
            return stop(MeshStageResult::Canceled());
    }
    if (poll())
        return stop(MeshStageResult::Canceled());

    size_t blended = 0;
    for (const MeshLoopInput& loop : domain.loops) {
        for (const MeshCurveInput& curve : loop.curves) {
            if (poll.IsLookAt(++blended) && poll())
                return stop(MeshStageResult::Canceled());
            BlendSizesNextToCurveEnds(store, curve);
        }
    }
    const MeshStageResult outsideRemoved = RemoveOutside(store, domain, poll);
    return outsideRemoved.Ok() ? outsideRemoved : stop(outsideRemoved);
}

}  // namespace

MeshStageResult TriangulateDomain(CMeshStore& store, MeshDomainInput& domain, int mode,
                                  const MeshCancelPoll& poll)
{
    const std::optional<DomainFrame> frame = SetDomainFrame(store, domain);
    if (!frame)
        return MeshStageResult::Failed("the domain has no extent");
    NormalisedLoops normalised;
    std::size_t curvesSeen = 0;  // walked so far, counted for the looks
    if (const MeshStageResult gridded = NormaliseCurves(store, domain, *frame, poll, curvesSeen, normalised);
        !gridded.Ok())
        return gridded;
    if (const MeshStageResult uncrossed = CheckBoundaryUncrossed(domain, normalised, poll, curvesSeen);
        !uncrossed.Ok())
        return uncrossed;

    MakeSuperTriangle(store);
    BoundaryPlacer placer(store, mode, poll);
    RepeatedCurves repeated;
    if (const MeshStageResult planned = PlanCurves(placer, domain, normalised, frame->extent, poll, repeated);
        !planned.Ok())
        return planned;
    if (domain.alignAcrossGaps && !placer.AlignAcrossGaps())
        return MeshStageResult::Canceled();
    const MeshStageResult placed = placer.PlaceNodes();
    if (!placed.Ok())
        return placed;
    for (const auto& [again, first] : repeated) {
        again->meshNodeIds = first->meshNodeIds;
        again->divisions = first->divisions;
    }
    return FinishTriangulation(store, domain, placer, normalised, poll);
}
