#include "mesh/MeshImprovement.h"

#include "mesh/DelaunayInsertion.h"
#include "mesh/ElementQuality.h"
#include "mesh/QuadTopology.h"
#include "model/CancelLookSpacing.h"

#include <algorithm>
#include <array>
#include <span>
#include <cmath>
#include <vector>

namespace {

// Twice the area of an element not yet sound must exceed this fraction of its
// longest side squared after a move.
constexpr double kRelativeAreaEpsilon = 1e-12;

double TwiceArea(std::span<const MeshPoint> corners)
{
    double twiceArea = 0.0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const MeshPoint& p = corners[i];
        const MeshPoint& q = corners[(i + 1) % corners.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    return twiceArea;
}

double LongestSideSquared(std::span<const MeshPoint> corners)
{
    double longest = 0.0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const MeshPoint& p = corners[i];
        const MeshPoint& q = corners[(i + 1) % corners.size()];
        longest = std::max(longest, (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
    }
    return longest;
}

constexpr size_t kMaxCorners = 8;

// A smoothing move that leaves an element of the node's ring flatter than
// this (ElementShape), and flatter than it was, is not made. The mean of its
// neighbours pulls a node joined to many nodes of a finely divided boundary
// (a circle of many points, the end of a slit) onto that boundary; the flat
// triangles left there became quadrilaterals that the quality check refuses,
// and the level gave way to a finer one, or, drawn in another order, did not.
// Well above the check's threshold of 1/15, so that only such moves are
// held: elsewhere the mesh stays as it was, bar a node in a sharp tip.
constexpr double kFlattestSmoothedShape = 0.15;

// The element's shape as the quality check judges it (ElementQuality).
double ElementShape(std::span<const MeshPoint> corners)
{
    if (corners.size() != 3 && corners.size() != 4)
        return 1.0;
    double xy[4][2];
    const double* corner[4] = {};
    for (size_t i = 0; i < corners.size(); ++i) {
        xy[i][0] = corners[i].x;
        xy[i][1] = corners[i].y;
        corner[i] = xy[i];
    }
    return ElementQuality(corner, static_cast<int>(corners.size()));
}

// The passes move nodes but never change which nodes an element joins. The
// store is asked once for every element's corners and every movable node's
// elements, and the passes work on flat copies: looking records up on every pass, and
// chasing them across the heap, was most of the smoothing's time.
class SmoothingRings {
public:
    // A movable node (by its place among the store's nodes) and its elements,
    // [firstElement, endElement) of the element tables.
    struct Ring {
        int node;
        std::size_t firstElement;
        std::size_t endElement;
    };

    // False, unfinished, when `poll`, asked between many nodes, says to stop.
    bool Resolve(const CMeshStore& store, const MeshCancelPoll& poll)
    {
        nodes_.reserve(store.nodes.size());
        points_.reserve(store.nodes.size());
        std::size_t visited = 0;
        for (T_MESHNODE_D& node : store.NodesById()) {
            if (poll.IsLookAt(visited++) && poll())
                return false;
            if (static_cast<std::size_t>(node.id) >= placeById_.size())
                placeById_.resize(static_cast<std::size_t>(node.id) + 1, -1);
            placeById_[static_cast<std::size_t>(node.id)] = static_cast<int>(nodes_.size());
            nodes_.push_back(&node);
            points_.push_back({node.x, node.y});
        }
        for (const T_MESHELEM_D& element : store.ElementsById()) {
            if (poll.IsLookAt(visited++) && poll())
                return false;
            ResolveElement(element);
        }
        for (std::size_t place = 0; place < nodes_.size(); ++place) {
            if (poll.IsLookAt(visited++) && poll())
                return false;
            AddRing(static_cast<int>(place));
        }
        return true;
    }

    const std::vector<Ring>& Rings() const { return rings_; }
    // Corners of an element, as places among the store's nodes.
    std::span<const int> Corners(std::size_t element) const
    {
        return {corners_.data() + firstCorner_[element], firstCorner_[element + 1] - firstCorner_[element]};
    }
    MeshPoint Point(int place) const { return points_[static_cast<std::size_t>(place)]; }
    void Move(int place, const MeshPoint& to) { points_[static_cast<std::size_t>(place)] = to; }

    // Writes the moved coordinates back to the store's nodes.
    void WriteBack() const
    {
        for (const Ring& ring : rings_) {
            T_MESHNODE_D* node = nodes_[static_cast<std::size_t>(ring.node)];
            node->x = points_[static_cast<std::size_t>(ring.node)].x;
            node->y = points_[static_cast<std::size_t>(ring.node)].y;
        }
    }

private:
    int PlaceOf(int nodeId) const
    {
        return nodeId > 0 && static_cast<std::size_t>(nodeId) < placeById_.size()
                   ? placeById_[static_cast<std::size_t>(nodeId)]
                   : -1;
    }

    void AddRing(int place)
    {
        const T_MESHNODE_D& node = *nodes_[static_cast<std::size_t>(place)];
        if (node.fixed || node.elements.empty())
            return;
        const std::size_t firstElement = firstCorner_.size() - 1;
        for (const int elementId : node.elements) {
            std::span<const int> places;
            if (!ElementCorners(elementId, places)) {
                firstCorner_.resize(firstElement + 1);
                corners_.resize(firstCorner_.back());
                return;
            }
            corners_.insert(corners_.end(), places.begin(), places.end());
            firstCorner_.push_back(corners_.size());
        }
        rings_.push_back({place, firstElement, firstCorner_.size() - 1});
    }

    // Files the element's corners as places, once for all the rings it is
    // in. An element with a corner the store lacks, or with more corners
    // than a move is ever checked for, is filed as unusable.
    void ResolveElement(const T_MESHELEM_D& element)
    {
        const std::size_t id = static_cast<std::size_t>(element.id);
        if (id + 1 >= elementStart_.size()) {
            elementStart_.resize(id + 2, elementStart_.empty() ? 0 : elementStart_.back());
            elementUsable_.resize(id + 1, false);
        }
        const std::size_t start = elementCorners_.size();
        bool usable = element.nodes.size() <= kMaxCorners;
        for (std::size_t i = 0; usable && i < element.nodes.size(); ++i) {
            const int place = PlaceOf(element.nodes[i]);
            usable = place >= 0;
            elementCorners_.push_back(place);
        }
        if (!usable)
            elementCorners_.resize(start);
        elementStart_[id + 1] = elementCorners_.size();
        elementUsable_[id] = usable;
    }

    // An element's corners as places. False for an element without its
    // record or filed as unusable, which holds the ring's node where it is:
    // no move could be checked against it.
    bool ElementCorners(int elementId, std::span<const int>& places) const
    {
        const std::size_t id = static_cast<std::size_t>(elementId);
        if (elementId <= 0 || id >= elementUsable_.size() || !elementUsable_[id])
            return false;
        places = {elementCorners_.data() + elementStart_[id], elementStart_[id + 1] - elementStart_[id]};
        return true;
    }

    // A node's place by its id, -1 for an id the store lacks: every corner
    // of every element is looked up here.
    std::vector<int> placeById_;
    std::vector<T_MESHNODE_D*> nodes_;
    std::vector<MeshPoint> points_;
    std::vector<Ring> rings_;
    std::vector<int> corners_;
    std::vector<std::size_t> firstCorner_{0};
    // Every element's corners as places, [elementStart_[id], elementStart_[id + 1])
    // of elementCorners_, by element id.
    std::vector<int> elementCorners_;
    std::vector<std::size_t> elementStart_;
    std::vector<bool> elementUsable_;
};

// A sound element (counter-clockwise, a quadrilateral strictly convex) must
// stay sound; one that is not yet sound may move but must keep a positive area.
// Smoothing asks this of every element at every node on every pass, so the
// corners live on the stack.
bool StaysProper(const SmoothingRings& rings, std::span<const int> cornerPlaces, int movedPlace, const MeshPoint& to)
{
    const size_t n = cornerPlaces.size();
    std::array<MeshPoint, kMaxCorners> cornerBuffer;
    const std::span<MeshPoint> corners(cornerBuffer.data(), n);
    size_t moved = n;
    for (size_t i = 0; i < n; ++i) {
        corners[i] = rings.Point(cornerPlaces[i]);
        if (cornerPlaces[i] == movedPlace && moved == n)
            moved = i;
    }
    const auto placeAt = [&](const MeshPoint& point) {
        for (size_t i = moved; i < n; ++i) {
            if (cornerPlaces[i] == movedPlace)
                corners[i] = point;
        }
    };
    const MeshPoint from = moved < n ? corners[moved] : MeshPoint{};
    placeAt(to);
    if (IsSoundShape(corners))
        return true;
    placeAt(from);
    const bool wasSound = IsSoundShape(corners);
    placeAt(to);
    if (wasSound)
        return false;
    return TwiceArea(corners) > kRelativeAreaEpsilon * LongestSideSquared(corners);
}

// The flattest shape of the ring's elements with its node at `at`.
double FlattestShapeAround(const SmoothingRings& rings, const SmoothingRings::Ring& ring, const MeshPoint& at)
{
    double flattest = 1.0;
    for (std::size_t e = ring.firstElement; e < ring.endElement; ++e) {
        const std::span<const int> places = rings.Corners(e);
        std::array<MeshPoint, kMaxCorners> corners;
        for (size_t i = 0; i < places.size(); ++i)
            corners[i] = places[i] == ring.node ? at : rings.Point(places[i]);
        flattest = std::min(flattest, ElementShape({corners.data(), places.size()}));
    }
    return flattest;
}

// Whether the move keeps every element of the ring proper and flattens none
// past kFlattestSmoothedShape.
bool IsSoundMove(const SmoothingRings& rings, const SmoothingRings::Ring& ring, const MeshPoint& to)
{
    for (std::size_t e = ring.firstElement; e < ring.endElement; ++e) {
        if (!StaysProper(rings, rings.Corners(e), ring.node, to))
            return false;
    }
    const double after = FlattestShapeAround(rings, ring, to);
    return !(after < kFlattestSmoothedShape) || !(after < FlattestShapeAround(rings, ring, rings.Point(ring.node)));
}

}  // namespace

void CountValences(CMeshStore& store)
{
    for (T_MESHNODE_D& node : store.NodesById())
        node.valence = 0;
    for (const T_MESHEDGE_D& edge : store.EdgesById()) {
        for (const int end : {edge.node1, edge.node2}) {
            if (T_MESHNODE_D* node = store.FindMeshNode(end))
                ++node->valence;
        }
    }
}

bool ImproveValences(CMeshStore& store, const MeshCancelPoll& poll)
{
    for (const int difference : {6, 5, 4}) {
        std::size_t visited = 0;
        for (const T_MESHEDGE_D& edge : store.EdgesById()) {
            if (poll.IsLookAt(visited++) && poll())
                return false;
            if (edge.constrained)
                continue;
            const int edgeId = edge.id;
            const T_MESHELEM_D* left = store.FindMeshElement(edge.leftElement);
            const T_MESHELEM_D* right = store.FindMeshElement(edge.rightElement);
            if (left == nullptr || right == nullptr)
                continue;
            T_MESHNODE_D* a = store.FindMeshNode(edge.node1);
            T_MESHNODE_D* b = store.FindMeshNode(edge.node2);
            T_MESHNODE_D* pL = store.FindMeshNode(OppositeNode(left, edgeId));
            T_MESHNODE_D* pR = store.FindMeshNode(OppositeNode(right, edgeId));
            if (a == nullptr || b == nullptr || pL == nullptr || pR == nullptr || a->fixed || b->fixed)
                continue;
            if (a->valence + b->valence - pL->valence - pR->valence != difference)
                continue;
            if (!FlipEdge(store, edgeId))
                continue;  // the quadrilateral is not convex
            --a->valence;
            --b->valence;
            ++pL->valence;
            ++pR->valence;
        }
    }
    return true;
}

bool SmoothMesh(CMeshStore& store, int passes, const MeshCancelPoll& poll)
{
    StageLooks looks(poll);
    RebuildNodeElementLists(store, looks);
    if (looks.Stopped())
        return false;
    SmoothingRings rings;
    if (!rings.Resolve(store, poll))
        return false;

    // A pass over a large mesh takes seconds.
    std::size_t visited = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (const SmoothingRings::Ring& ring : rings.Rings()) {
            if (poll.IsLookAt(visited++) && poll()) {
                rings.WriteBack();
                return false;
            }
            double sumX = 0.0, sumY = 0.0;
            int count = 0;
            for (std::size_t e = ring.firstElement; e < ring.endElement; ++e) {
                const std::span<const int> corners = rings.Corners(e);
                const size_t n = corners.size();
                for (size_t k = 0; k < n; ++k) {
                    if (corners[k] != ring.node)
                        continue;
                    const MeshPoint b = rings.Point(corners[(k + n - 1) % n]);
                    const MeshPoint a = rings.Point(corners[(k + 1) % n]);
                    sumX += b.x + a.x;
                    sumY += b.y + a.y;
                    count += 2;
                }
            }
            if (count == 0)
                continue;
            const MeshPoint to{sumX / count, sumY / count};
            if (IsSoundMove(rings, ring, to))
                rings.Move(ring.node, to);
        }
    }
    rings.WriteBack();
    return true;
}
