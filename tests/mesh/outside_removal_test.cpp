// The removal of the elements outside the domain, where a loop's side is not
// a constrained edge: the elements on its two sides are told apart each by
// its own centroid, never taken across it to the same side.

#include "MeshFixtures.h"
#include "mesh/DomainMesher.h"
#include "mesh/InitialTriangulation.h"
#include "mesh/OutsideRemoval.h"
#include "model/ModelRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const MeshCancelPoll kNever = [] { return false; };

MeshPoint CentroidOf(const CMeshStore& store, const T_MESHELEM_D& element)
{
    MeshPoint c;
    for (const int node : element.nodes) {
        c.x += store.NodePoint(node).x / 3.0;
        c.y += store.NodePoint(node).y / 3.0;
    }
    return c;
}

// A square with a square hole whose first side boundary recovery gave up:
// the hole's elements leave, those around it stay.
TEST(OutsideRemoval, AHoleWithASideNotKeptIsStillEmptied)
{
    FixtureIds ids;
    MeshDomainInput domain{{PolygonLoop(ids, {{0, 0}, {30, 0}, {30, 30}, {0, 30}}, LOOP_DOMAIN_OUTLINE, 3)}};
    // Placed first as a chain, which keeps the elements inside it.
    domain.loops.push_back(PolygonLoop(ids, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}, LOOP_OPEN_CHAIN, 1));
    CMeshStore store;
    ASSERT_TRUE(TriangulateDomain(store, domain, MESH_TRIANGLES, kNever).Ok());

    MeshPoint low{1e300, 1e300}, high{-1e300, -1e300};
    for (const MeshCurveInput& curve : domain.loops[1].curves) {
        for (const int node : curve.meshNodeIds) {
            const MeshPoint p = store.NodePoint(node);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    const auto inHole = [&](const T_MESHELEM_D& element) {
        const MeshPoint c = CentroidOf(store, element);
        return c.x > low.x && c.x < high.x && c.y > low.y && c.y < high.y;
    };
    const auto countIn = [&](bool hole) {
        return std::count_if(store.elements.begin(), store.elements.end(),
                             [&](const auto& entry) { return inHole(*entry.second) == hole; });
    };
    ASSERT_GT(countIn(true), 0);
    const auto around = countIn(false);

    const std::vector<int>& side = domain.loops[1].curves[0].meshNodeIds;
    ASSERT_GE(side.size(), 2u);
    int unkept = 0;
    for (auto& [id, edge] : store.edges) {
        if ((edge->node1 == side[0] && edge->node2 == side[1]) || (edge->node1 == side[1] && edge->node2 == side[0])) {
            edge->constrained = false;
            ++unkept;
        }
    }
    ASSERT_EQ(unkept, 1);
    domain.loops[1].kind = LOOP_HOLE_OUTLINE;
    ASSERT_TRUE(RemoveOutside(store, domain, kNever).Ok());
    EXPECT_EQ(countIn(true), 0);
    EXPECT_EQ(countIn(false), around);
}

}  // namespace
