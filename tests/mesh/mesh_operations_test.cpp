// The store's lookups, node insertion, flips, boundary recovery, the
// refinement front and smoothing, on small hand-made triangulations.

#include "MeshCurveBuilders.h"
#include "mesh/DelaunayInsertion.h"
#include "mesh/InitialTriangulation.h"
#include "mesh/MeshImprovement.h"
#include "mesh/RefinementFront.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace {

int Insert(CMeshStore& store, double x, double y, double size = 0.1, bool fixed = false)
{
    const double xy[2] = {x, y};
    return InsertMeshNode(store, xy, size, fixed);
}

// Four nodes round the origin; Delaunay joins the left and right ones.
struct Diamond {
    int left;
    int right;
};

Diamond InsertDiamond(CMeshStore& store)
{
    const Diamond diamond{Insert(store, -1, 0), Insert(store, 1, 0)};
    Insert(store, 0, 1);
    Insert(store, 0, -1);
    return diamond;
}

void ExpectSoundTriangulation(const CMeshStore& store)
{
    for (const auto& [id, element] : store.elements) {
        const MeshPoint a = store.NodePoint(element->nodes[0]);
        const MeshPoint b = store.NodePoint(element->nodes[1]);
        const MeshPoint c = store.NodePoint(element->nodes[2]);
        EXPECT_TRUE(IsProperTriangle(a, b, c)) << "element " << id;
        for (int i = 0; i < 3; ++i) {
            const T_MESHEDGE_D* edge = store.FindMeshEdge(element->edges[i]);
            ASSERT_NE(edge, nullptr);
            const bool runsForward = edge->node1 == element->nodes[i];
            EXPECT_EQ(runsForward ? edge->leftElement : edge->rightElement, id) << "edge " << edge->id;
            const int other = runsForward ? edge->rightElement : edge->leftElement;
            EXPECT_EQ(element->neighbours[i], other) << "element " << id << " side " << i;
        }
    }
}

int EdgeBetween(const CMeshStore& store, int a, int b)
{
    for (const auto& [id, edge] : store.edges) {
        if ((edge->node1 == a && edge->node2 == b) || (edge->node1 == b && edge->node2 == a))
            return id;
    }
    return 0;
}

TEST(MeshStore, LookupsFollowAscendingIdsAndStrictTolerance)
{
    CMeshStore store;
    store.AddNode(0.0, 0.0, 1.0, false);
    store.AddNode(0.125, 0.0, 1.0, false);
    const double near[2] = {0.0625, 0.0};
    EXPECT_EQ(store.FindMeshNodeAt(near, 0.25), 1);
    const double exactlyAtTolerance[2] = {0.375, 0.0};
    EXPECT_EQ(store.FindMeshNodeAt(exactlyAtTolerance, 0.25), 0);

    T_MESHELEM_D triangle;
    triangle.nodes = {1, 2, 3};
    triangle.edges = {7, 8, 9};
    EXPECT_EQ(OppositeNode(&triangle, 7), 3);
    EXPECT_EQ(OppositeNode(&triangle, 8), 1);
    EXPECT_EQ(OppositeNode(&triangle, 10), 0);

    store.ClearMeshStore();
    EXPECT_TRUE(store.nodes.empty());
    EXPECT_EQ(store.AddNode(0, 0, 1, false).id, 3);  // ids go on until the run resets them
    store.ResetForNewDomain();
    EXPECT_EQ(store.AddNode(0, 0, 1, false).id, 1);
}

// The walks by id stand in for walks of the maps in the mesher's hot loops:
// the same records in the same order, also when records come and go during
// the walk, and nothing left over once the store is cleared.
TEST(MeshStore, WalksByIdVisitWhatTheMapsHoldInTheirOrder)
{
    CMeshStore store;
    for (int i = 0; i < 6; ++i) {
        store.AddNode(0.125 * i, 0.0, 1.0, false);
        store.AddEdge(1, 2, 0, 0);
        store.AddElement();
    }
    for (const int id : {2, 5}) {
        store.RemoveNode(id);
        store.RemoveEdge(id);
        store.RemoveElement(id);
    }
    const auto mapIds = [](const auto& map) {
        std::vector<int> ids;
        for (const auto& entry : map)
            ids.push_back(entry.first);
        return ids;
    };
    const auto walkIds = [](const auto& records) {
        std::vector<int> ids;
        for (const auto& record : records)
            ids.push_back(record.id);
        return ids;
    };
    EXPECT_EQ(walkIds(store.NodesById()), mapIds(store.nodes));
    EXPECT_EQ(walkIds(store.EdgesById()), mapIds(store.edges));
    EXPECT_EQ(walkIds(store.ElementsById()), (std::vector<int>{1, 3, 4, 6}));

    // A record removed ahead of the walk is skipped; one added is reached.
    std::vector<int> visited;
    for (const T_MESHELEM_D& element : store.ElementsById()) {
        visited.push_back(element.id);
        if (element.id == 3) {
            store.RemoveElement(4);
            store.AddElement();
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 3, 6, 7}));
    EXPECT_EQ(visited, mapIds(store.elements));

    store.ClearMeshStore();
    EXPECT_TRUE(walkIds(store.NodesById()).empty());
    EXPECT_TRUE(walkIds(store.EdgesById()).empty());
    EXPECT_TRUE(walkIds(store.ElementsById()).empty());
    EXPECT_EQ(walkIds(store.NodesById()), mapIds(store.nodes));
    store.AddNode(0.0, 0.0, 1.0, false);
    EXPECT_EQ(walkIds(store.NodesById()), mapIds(store.nodes));
}

TEST(NodeInsertion, PointOnAnInteriorEdgeSplitsBothNeighbours)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    const auto [a, b] = InsertDiamond(store);
    ASSERT_NE(EdgeBetween(store, a, b), 0) << "the diagonal a-b is expected";
    const size_t before = store.elements.size();

    const int middle = Insert(store, 0, 0);
    ASSERT_NE(middle, 0);
    EXPECT_EQ(store.elements.size(), before + 2);
    EXPECT_EQ(EdgeBetween(store, a, b), 0);
    ExpectSoundTriangulation(store);
}

TEST(NodeInsertion, PointOnABoundarySegmentIsNotInserted)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    const auto [a, b] = InsertDiamond(store);
    store.FindMeshEdge(EdgeBetween(store, a, b))->constrained = true;
    const size_t nodes = store.nodes.size();
    EXPECT_EQ(Insert(store, 0.25, 0), 0);
    EXPECT_EQ(store.nodes.size(), nodes);
    ExpectSoundTriangulation(store);
}

TEST(NodeInsertion, PointNextToANodeReusesIt)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    const int node = Insert(store, 0.5, 0.5, 0.2, false);
    EXPECT_EQ(Insert(store, 0.5 + 1e-6, 0.5, 0.1, true), node);
    EXPECT_TRUE(store.FindMeshNode(node)->fixed);
    EXPECT_EQ(store.FindMeshNode(node)->size, 0.1);
    EXPECT_EQ(Insert(store, 0.5, 0.5, 0.3, false), node);
    EXPECT_TRUE(store.FindMeshNode(node)->fixed) << "a false flag never clears it";
    EXPECT_EQ(store.FindMeshNode(node)->size, 0.1);
    EXPECT_EQ(Insert(store, 50, 50), 0) << "outside every element";
}

TEST(NodeInsertion, NewNodesKeepTheTriangulationDelaunay)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    for (int i = 0; i < 40; ++i)
        ASSERT_NE(Insert(store, std::cos(i * 0.7) * (0.2 + 0.02 * i), std::sin(i * 0.7) * (0.2 + 0.02 * i)), 0);
    ExpectSoundTriangulation(store);
    for (const auto& [id, element] : store.elements) {
        for (const auto& [nodeId, node] : store.nodes) {
            const bool corner = std::find(element->nodes.begin(), element->nodes.end(), nodeId) != element->nodes.end();
            if (!corner) {
                EXPECT_GE(std::hypot(node->x - element->centreX, node->y - element->centreY),
                          element->radius * (1 - 1e-9));
            }
        }
    }
}

TEST(FlipEdge, RefusesAQuadrilateralThatIsNotConvex)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    const int a = Insert(store, -1, 0);
    const int b = Insert(store, 1, 0);
    Insert(store, 0, 0.1);
    Insert(store, 0, -1.2);
    const int diagonal = EdgeBetween(store, a, b);
    ASSERT_EQ(diagonal, 0) << "a-b is not expected as an edge here";

    // The edge from (0, 0.1) to (0, -1.2) has the dart (a, bottom, b, top) around it;
    // flipping it is fine, flipping the neighbouring non-convex pairs is not.
    int refused = 0, made = 0;
    for (int id = 1; id < store.nextEdgeId; ++id) {
        const T_MESHEDGE_D* edge = store.FindMeshEdge(id);
        if (edge == nullptr || edge->leftElement == 0 || edge->rightElement == 0)
            continue;
        const T_MESHELEM_D* left = store.FindMeshElement(edge->leftElement);
        const T_MESHELEM_D* right = store.FindMeshElement(edge->rightElement);
        const MeshPoint pL = store.NodePoint(OppositeNode(left, id));
        const MeshPoint pR = store.NodePoint(OppositeNode(right, id));
        const bool convex = IsProperTriangle(pL, pR, store.NodePoint(edge->node2)) &&
                            IsProperTriangle(pL, store.NodePoint(edge->node1), pR);
        const int node1 = edge->node1;
        if (FlipEdge(store, id)) {
            ++made;
            EXPECT_TRUE(convex);
            ASSERT_TRUE(FlipEdge(store, id));  // and back
            EXPECT_TRUE(store.FindMeshEdge(id)->node1 == node1 || store.FindMeshEdge(id)->node2 == node1);
        } else {
            ++refused;
            EXPECT_FALSE(convex);
        }
        ExpectSoundTriangulation(store);
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(made, 0);
}

TEST(BoundaryRecovery, ASegmentCrossingManyEdgesIsRecoveredByFlips)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    const int a = Insert(store, -1, 0);
    const int b = Insert(store, 1, 0);
    for (int i = 0; i < 9; ++i)
        Insert(store, -0.8 + 0.2 * i, (i % 2 == 0 ? 0.02 : -0.02));
    ASSERT_EQ(EdgeBetween(store, a, b), 0);

    ASSERT_TRUE(RecoverBoundarySegment(store, a, b));
    const int edge = EdgeBetween(store, a, b);
    ASSERT_NE(edge, 0);
    EXPECT_TRUE(store.FindMeshEdge(edge)->constrained);
    ExpectSoundTriangulation(store);
}

TEST(BoundaryRecovery, ASegmentThroughANodeCannotBeRecovered)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    const int a = Insert(store, -1, 0);
    const int b = Insert(store, 1, 0);
    Insert(store, 0, 0);
    Insert(store, 0, 1);
    Insert(store, 0, -1);
    EXPECT_FALSE(RecoverBoundarySegment(store, a, b));
    ExpectSoundTriangulation(store);
}

// Two nodes 2.1e-12 below the segment, off its line by a hair more than
// the on-line test allows: the segment crosses the two edges from the node
// above to them, and flipping either would make a triangle of the three
// nodes below, flatter than a proper one. The queue turns until its limit,
// then gives the segment up; the poll, asked at the first step, would stop
// a queue that went past it.
TEST(BoundaryRecovery, ASegmentWhoseCrossingsNoFlipClearsIsGivenUpAtTheFlipLimit)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    constexpr double kBelow = 2.1e-12;
    const int a = Insert(store, -1, 0);
    const int b = Insert(store, 1, 0);
    Insert(store, -0.5, -kBelow);
    Insert(store, 0.5, -kBelow);
    Insert(store, 0, 0.5);
    ASSERT_EQ(EdgeBetween(store, a, b), 0);

    int polls = 0;
    const MeshStageResult kept = KeepBoundarySegment(store, a, b, [&polls] { return ++polls > 1; });
    EXPECT_EQ(kept.status, MeshStatus::Failed);
    EXPECT_EQ(kept.failure, "a boundary segment cannot be kept in the mesh");
    EXPECT_EQ(polls, 1);
    ExpectSoundTriangulation(store);
}

// Nodes on an arch below a segment and one node high above it: the edges
// from the high node fan down to the arch, crossing the segment, and the
// quadrilateral of each is not convex, the arch's node between bulging into
// it, but the last one's by the segment's high end. The flips work back from
// there, one a round of the queue: c (c + 1) / 2 tries for c crossings,
// which keeping the segment takes; a cap of a few tries a crossing would
// give it up.
TEST(BoundaryRecovery, ASegmentWhoseFlipsClearOneCrossingARoundIsKept)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    constexpr int kArchNodes = 24;
    std::vector<MeshPoint> arch;
    for (int i = 0; i < kArchNodes; ++i) {
        const double x = -0.8 + 1.6 * i / (kArchNodes - 1);
        arch.push_back({x, -0.3 - 0.2 * x * x});
    }
    // The segment runs just above the arch's first node, more steeply than
    // the arch rises: its low end lies below the arch's first chord.
    const auto segmentAt = [&arch](double x) { return arch[0].y + 0.01 + 0.6 * (x - arch[0].x); };
    const MeshPoint low{-0.95, segmentAt(-0.95)}, high{0.9, segmentAt(0.9)};
    const int a = Insert(store, low.x, low.y);
    const int b = Insert(store, high.x, high.y);
    Insert(store, 0.0, 0.9);
    for (const MeshPoint& p : arch)
        Insert(store, p.x, p.y);
    // The edges that cross the segment, each end strictly on its own side.
    const auto side = [&](const MeshPoint& p) {
        return (high.x - low.x) * (p.y - low.y) - (high.y - low.y) * (p.x - low.x);
    };
    int crossings = 0;
    for (const auto& [id, edge] : store.edges) {
        const MeshPoint p = store.NodePoint(edge->node1), q = store.NodePoint(edge->node2);
        const double along = (p.x * side(q) - q.x * side(p)) / (side(q) - side(p));
        crossings += side(p) * side(q) < 0.0 && along > low.x && along < high.x;
    }
    ASSERT_GT(crossings, kArchNodes / 2);

    int tries = 0;
    const MeshStageResult kept = KeepBoundarySegment(store, a, b, MeshCancelPoll([&tries] { return ++tries < 0; }, 1));
    ASSERT_TRUE(kept.Ok()) << kept.failure;
    EXPECT_EQ(tries, crossings * (crossings + 1) / 2) << "one flip a round of the queue";
    const int edge = EdgeBetween(store, a, b);
    ASSERT_NE(edge, 0);
    EXPECT_TRUE(store.FindMeshEdge(edge)->constrained);
    ExpectSoundTriangulation(store);
}

MeshDomainInput SquareDomain(int divisions, bool halve)
{
    MeshLoopInput loop;
    loop.kind = 1;
    const std::array<double, 2> corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        loop.curves.push_back(LineCurve(i + 1, i + 1, (i + 1) % 4 + 1, corners[i], corners[(i + 1) % 4], divisions));
        loop.curves.back().halveDivisions = halve;
    }
    return {{loop}};
}

struct DivisionCase {
    int mode;
    int stored;
    bool halve;
    int used;
};

class BoundaryDivisionTest : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(BoundaryDivisionTest, CurvesGetTheirCountPlusOneNodesAndShareCorners)
{
    const DivisionCase& c = GetParam();
    MeshDomainInput domain = SquareDomain(c.stored, c.halve);
    CMeshStore store;
    ASSERT_TRUE(TriangulateDomain(store, domain, c.mode, [] { return false; }).Ok());
    for (int i = 0; i < 4; ++i) {
        const MeshCurveInput& curve = domain.loops[0].curves[i];
        EXPECT_EQ(curve.divisions, c.used);
        ASSERT_EQ(curve.meshNodeIds.size(), static_cast<size_t>(c.used + 1));
        EXPECT_EQ(curve.meshNodeIds.back(), domain.loops[0].curves[(i + 1) % 4].meshNodeIds.front());
    }
    EXPECT_EQ(store.nodes.size(), static_cast<size_t>(4 * c.used));
    for (const auto& [id, node] : store.nodes) {
        EXPECT_GT(id, 3) << "super-triangle nodes are gone";
        EXPECT_TRUE(node->fixed);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, BoundaryDivisionTest,
                         ::testing::Values(DivisionCase{1, 8, true, 4}, DivisionCase{1, 8, false, 8},
                                           DivisionCase{1, 1, true, 1}, DivisionCase{3, 0, false, 1},
                                           DivisionCase{3, 7, false, 7}, DivisionCase{3, 200, false, 200}));

MeshDomainInput CircleDomain(int segments, int divisions)
{
    MeshCurveInput curve;
    curve.curveId = 1;
    curve.divisions = divisions;
    for (int i = 0; i < segments; ++i) {
        curve.pointIds.push_back(i + 1);
        curve.points.push_back({5 * std::cos(2 * std::numbers::pi * i / segments), 5 * std::sin(2 * std::numbers::pi * i / segments)});
    }
    curve.pointIds.push_back(1);
    curve.points.push_back(curve.points.front());
    MeshLoopInput loop;
    loop.kind = 1;
    loop.curves.push_back(curve);
    return {{loop}};
}

TEST(InitialTriangulation, OnlyClosedCurvesOfMoreThanTwentyEntriesGetAFreeCentreNode)
{
    for (const int segments : {19, 20, 36}) {
        MeshDomainInput domain = CircleDomain(segments, 12);
        CMeshStore store;
        ASSERT_TRUE(TriangulateDomain(store, domain, 3, [] { return false; }).Ok());
        int freeNodes = 0;
        for (const auto& [id, node] : store.nodes) {
            if (!node->fixed) {
                ++freeNodes;
                EXPECT_EQ(node->size, kMeshSizeUnlimited);
                // The mean of the entries, the repeated first point counted twice.
                double xy[2];
                store.ToModel(node->x, node->y, xy);
                EXPECT_NEAR(xy[0], 5.0 / (segments + 1), 1e-9);
            }
        }
        EXPECT_EQ(freeNodes, segments + 1 > 20 ? 1 : 0) << segments;
        EXPECT_EQ(domain.loops[0].curves[0].meshNodeIds.front(), domain.loops[0].curves[0].meshNodeIds.back());
    }
}

TEST(InitialTriangulation, AClosedCurveGetsAtLeastThreeDivisions)
{
    MeshDomainInput domain = CircleDomain(12, 1);
    CMeshStore store;
    ASSERT_TRUE(TriangulateDomain(store, domain, 3, [] { return false; }).Ok());
    EXPECT_EQ(domain.loops[0].curves[0].divisions, 3);
    EXPECT_EQ(domain.loops[0].curves[0].meshNodeIds.size(), 4u);
    EXPECT_FALSE(store.elements.empty());
}

TEST(InitialTriangulation, ACurveWithoutLengthFails)
{
    MeshDomainInput domain = SquareDomain(4, false);
    domain.loops[0].curves[1].points[1] = domain.loops[0].curves[1].points[0];
    CMeshStore store;
    const MeshStageResult result = TriangulateDomain(store, domain, 3, [] { return false; });
    EXPECT_EQ(result.status, MeshStatus::Failed);
    EXPECT_EQ(result.failure, "curve [2] has no length");
}

TEST(RefinementFront, ATriangleClosedOnEverySideIsAcceptedWhateverItsSize)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    for (auto& [id, edge] : store.edges)
        edge->constrained = true;
    for (auto& [id, node] : store.nodes)
        node->size = 1e-3;
    CRefinementFront front(store);
    StageLooks never([] { return false; });
    EXPECT_EQ(front.PickElementToRefine(never), 0);
    EXPECT_EQ(store.FindMeshElement(1)->state, ELEM_ACCEPTED);
}

TEST(RefinementFront, EqualRatiosGoToTheLowestIdAndAGivenUpNeighbourClosesASide)
{
    // A square split by a constrained diagonal into two equal triangles.
    CMeshStore store;
    MakeSuperTriangle(store);
    const int a = Insert(store, -0.25, -0.25, 0.02), b = Insert(store, 0.25, -0.25, 0.02);
    const int c = Insert(store, 0.25, 0.25, 0.02), d = Insert(store, -0.25, 0.25, 0.02);
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}})
        ASSERT_TRUE(RecoverBoundarySegment(store, x, y));
    // Keep only the two triangles inside the square.
    std::vector<int> outside;
    for (const auto& [id, element] : store.elements) {
        if (*std::min_element(element->nodes.begin(), element->nodes.end()) <= 3)
            outside.push_back(id);
    }
    for (auto& [id, element] : store.elements) {
        for (int& neighbour : element->neighbours) {
            if (std::find(outside.begin(), outside.end(), neighbour) != outside.end())
                neighbour = 0;
        }
    }
    for (const int id : outside)
        store.RemoveElement(id);
    ASSERT_EQ(store.elements.size(), 2u);

    const T_MESHELEM_D& low = *store.elements.begin()->second;
    const T_MESHELEM_D& high = *std::next(store.elements.begin())->second;
    ASSERT_EQ(low.radius, high.radius);
    CRefinementFront front(store);
    StageLooks never([] { return false; });
    EXPECT_EQ(front.PickElementToRefine(never), low.id);
    EXPECT_EQ(high.state, ELEM_FRONT);
    front.GiveUp(low.id);
    EXPECT_EQ(front.PickElementToRefine(never), 0);
    EXPECT_EQ(high.state, ELEM_ACCEPTED);
}

TEST(Smoothing, AMoveThatWouldFlattenAnElementIsNotMade)
{
    CMeshStore store;
    const int p = store.AddNode(0, 0, 1, false).id;
    const int a = store.AddNode(1, 0, 1, true).id;
    const int b = store.AddNode(0, 1, 1, true).id;
    store.AddNode(5, 5, 1, false);  // used by no element
    T_MESHELEM_D& element = store.AddElement();
    element.nodes = {p, a, b};
    ASSERT_TRUE(SmoothMesh(store, 1, [] { return false; }));
    EXPECT_EQ(store.FindMeshNode(p)->x, 0.0);
    EXPECT_EQ(store.FindMeshNode(p)->y, 0.0);
    EXPECT_EQ(store.FindMeshNode(4)->x, 5.0);
    EXPECT_EQ(store.FindMeshNode(p)->elements, std::vector<int>{element.id});
}

// A quadrilateral dented at one corner is not yet sound: its free corner
// may move, but not to the mean of its neighbours, (2, 2), which turns it
// over.
TEST(Smoothing, AMoveThatWouldTurnOverAnElementNotYetSoundIsNotMade)
{
    CMeshStore store;
    const int p = store.AddNode(0, 0, 1, false).id;
    const int a = store.AddNode(4, 0, 1, true).id;
    const int dent = store.AddNode(1, 1, 1, true).id;
    const int b = store.AddNode(0, 4, 1, true).id;
    store.AddElement().nodes = {p, a, dent, b};
    ASSERT_TRUE(SmoothMesh(store, 1, [] { return false; }));
    EXPECT_EQ(store.FindMeshNode(p)->x, 0.0);
    EXPECT_EQ(store.FindMeshNode(p)->y, 0.0);
}

// A free node inside a fan of four triangles, plus an element that names a
// node the store lacks. Read as the origin, that corner would let the node
// move to the fan's centre, (11, 1); the element cannot be checked, so the
// node stays put.
TEST(Smoothing, ANodeOfAnElementNamingAMissingNodeStaysPut)
{
    CMeshStore store;
    const int p = store.AddNode(11.3, 1.4, 1, false).id;
    const auto fixedAt = [&](double x, double y) { return store.AddNode(x, y, 1, true).id; };
    const int a = fixedAt(10, 0), b = fixedAt(12, 0), c = fixedAt(12, 2), d = fixedAt(10, 2);
    for (const std::vector<int>& triangle : {std::vector{p, a, b}, std::vector{p, b, c}, std::vector{p, c, d},
                                             std::vector{p, d, a}})
        store.AddElement().nodes = triangle;
    const int missing = 1000;
    ASSERT_EQ(store.FindMeshNode(missing), nullptr);
    store.AddElement().nodes = {a, p, missing};
    ASSERT_TRUE(SmoothMesh(store, 1, [] { return false; }));
    const auto* held = store.FindMeshNode(p);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->x, 11.3);
    EXPECT_EQ(held->y, 1.4);
}

TEST(Smoothing, AFreeNodeMovesToTheMeanOfItsNeighbours)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    const int centre = Insert(store, 0.3, 0.2, 0.5);
    for (const auto& [x, y] : {std::pair{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}})
        Insert(store, x, y, 0.5, true);
    for (auto& [id, node] : store.nodes) {
        if (id != centre)
            node->fixed = true;
    }
    ASSERT_TRUE(SmoothMesh(store, 0, [] { return false; }));
    EXPECT_EQ(store.FindMeshNode(centre)->x, 0.3) << "no pass: element lists only";
    ASSERT_TRUE(SmoothMesh(store, 1, [] { return false; }));
    EXPECT_NEAR(store.FindMeshNode(centre)->x, 0.0, 1e-12);
    EXPECT_NEAR(store.FindMeshNode(centre)->y, 0.0, 1e-12);
}

TEST(Smoothing, ANodeTakesTheMoveOfANeighbourMadeEarlierInThePass)
{
    // Three unit quadrilaterals in a row; the two free nodes of the bottom
    // side start at (1.3, 0) and (2, 0).
    CMeshStore store;
    const int free1 = store.AddNode(1.3, 0, 1, false).id;
    const int free2 = store.AddNode(2, 0, 1, false).id;
    const auto fixedAt = [&](double x, double y) { return store.AddNode(x, y, 1, true).id; };
    const int b0 = fixedAt(0, 0), b3 = fixedAt(3, 0);
    const int t0 = fixedAt(0, 1), t1 = fixedAt(1, 1), t2 = fixedAt(2, 1), t3 = fixedAt(3, 1);
    for (const std::vector<int>& quad : {std::vector{b0, free1, t1, t0}, std::vector{free1, free2, t2, t1},
                                         std::vector{free2, b3, t3, t2}})
        store.AddElement().nodes = quad;
    ASSERT_TRUE(SmoothMesh(store, 1, [] { return false; }));
    // The first goes to the mean of (0,0), (1,1), (1,1) and (2,0); the second
    // to that of the first's new place, (2,1), (2,1) and (3,0).
    EXPECT_DOUBLE_EQ(store.FindMeshNode(free1)->x, 1.0);
    EXPECT_DOUBLE_EQ(store.FindMeshNode(free1)->y, 0.5);
    EXPECT_DOUBLE_EQ(store.FindMeshNode(free2)->x, 2.0);
    EXPECT_DOUBLE_EQ(store.FindMeshNode(free2)->y, 0.625);
}

TEST(ValenceSwaps, EdgesWithAFixedEndAreNeverFlipped)
{
    CMeshStore store;
    MakeSuperTriangle(store);
    for (int i = 0; i < 30; ++i)
        Insert(store, std::cos(i * 1.3) * 0.04 * i, std::sin(i * 1.3) * 0.04 * i, 0.1, i % 3 == 0);
    CountValences(store);
    std::map<int, std::pair<int, int>> before;
    for (const auto& [id, edge] : store.edges)
        before[id] = {edge->node1, edge->node2};
    ASSERT_TRUE(ImproveValences(store, [] { return false; }));
    for (const auto& [id, edge] : store.edges) {
        if (before[id] != std::pair{edge->node1, edge->node2}) {
            EXPECT_FALSE(store.FindMeshNode(before[id].first)->fixed);
            EXPECT_FALSE(store.FindMeshNode(before[id].second)->fixed);
        }
    }
    ExpectSoundTriangulation(store);
    // Valences still count the edges at each node.
    std::map<int, int> counted;
    for (const auto& [id, edge] : store.edges) {
        ++counted[edge->node1];
        ++counted[edge->node2];
    }
    for (const auto& [id, node] : store.nodes)
        EXPECT_EQ(node->valence, counted[id]) << id;
}

}  // namespace

namespace {

TEST(SizeInterpolation, CornersWithoutALimitDoNotPullTheSizeUp)
{
    CMeshStore store;
    const int a = store.AddNode(0, 0, kMeshSizeUnlimited, false).id;
    const int b = store.AddNode(1, 0, 0.2, true).id;
    const int c = store.AddNode(0, 1, 0.4, true).id;
    T_MESHELEM_D& element = store.AddElement();
    element.nodes = {a, b, c};
    EXPECT_NEAR(InterpolateMeshSize(store, element.id, 0.25, 0.25), 0.3, 1e-12);
    EXPECT_NEAR(InterpolateMeshSize(store, element.id, 0.5, 0.0), 0.2, 1e-12);
    store.FindMeshNode(b)->size = kMeshSizeUnlimited;
    store.FindMeshNode(c)->size = kMeshSizeUnlimited;
    EXPECT_EQ(InterpolateMeshSize(store, element.id, 0.25, 0.25), kMeshSizeUnlimited);
    store.FindMeshNode(a)->size = 0.1;
    store.FindMeshNode(b)->size = 0.2;
    store.FindMeshNode(c)->size = 0.3;
    EXPECT_NEAR(InterpolateMeshSize(store, element.id, 0.0, 0.0), 0.1, 1e-12);
    EXPECT_NEAR(InterpolateMeshSize(store, element.id, 0.25, 0.25), 0.5 * 0.1 + 0.25 * 0.2 + 0.25 * 0.3, 1e-12);
}

// A sliver from a small feature's node to two far nodes of the coarse size:
// hundreds of the fine size away, the point takes nearly the coarse size
// (plain interpolation gives a third of the way down to the fine one), and
// next to the fine node the fine size.
TEST(SizeInterpolation, AFineCornerFarAwayHardlyPullsTheSizeDown)
{
    CMeshStore store;
    const int fine = store.AddNode(0, 0, 0.001, true).id;
    const int b = store.AddNode(1, -0.05, 0.1, true).id;
    const int c = store.AddNode(1, 0.05, 0.1, true).id;
    T_MESHELEM_D& element = store.AddElement();
    element.nodes = {fine, b, c};
    const double centroid = InterpolateMeshSize(store, element.id, 2.0 / 3.0, 0.0);
    EXPECT_GT(centroid, 0.095);
    EXPECT_LE(centroid, 0.1);
    EXPECT_NEAR(InterpolateMeshSize(store, element.id, 0.002, 0.0), 0.001, 0.0003);
}

}  // namespace
