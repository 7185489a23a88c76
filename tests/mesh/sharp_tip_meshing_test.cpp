// Outlines with sharp or blunted tips, meshed as the calculation meshes them
// (all quadrilaterals): they mesh and the mesh covers the outline exactly;
// the boundary placement of long facing boundaries stays quick; and the
// recovery of a boundary segment across many edges looks for Escape.

#include "MeshFixtures.h"

#include "mesh/DelaunayInsertion.h"
#include "mesh/DomainMesher.h"
#include "mesh/InitialTriangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// NACA 0012 of chord 100 with a sharp trailing edge, `perSide` points a side
// in cosine spacing, counter-clockwise from the trailing edge.
std::vector<Vertex> Airfoil(int perSide)
{
    std::vector<Vertex> upper;
    for (int i = 0; i <= perSide; ++i) {
        const double x = 0.5 * (1.0 - std::cos(std::numbers::pi * i / perSide));
        const double y =
            0.6 * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
        upper.push_back({100.0 * x, 100.0 * y});
    }
    std::vector<Vertex> outline{{100.0, 0.0}};
    for (int i = perSide - 1; i > 0; --i)
        outline.push_back(upper[i]);
    outline.push_back({0.0, 0.0});
    for (int i = 1; i < perSide; ++i)
        outline.push_back({upper[i][0], -upper[i][1]});
    return outline;
}

// A triangle 100 long with a 1° tip at (100, 0), its long sides split
// `split` from the tip.
std::vector<Vertex> SplitNeedle(double split)
{
    const double half = 0.5 * std::numbers::pi / 180.0;
    const double across = 100.0 * std::tan(half);
    const double x = 100.0 - split * std::cos(half), y = split * std::sin(half);
    return {{0.0, -across}, {x, -y}, {100.0, 0.0}, {x, y}, {0.0, across}};
}

// A 10° wedge 100 long, 17.5 wide at its base, with a flat at its tip.
std::vector<Vertex> BluntWedge(double flat)
{
    return {{0.0, -8.75}, {100.0, -flat / 2.0}, {100.0, flat / 2.0}, {0.0, 8.75}};
}

// The outline with each side divided at about `spacing` (the all-quadrilateral
// split halves it once more).
MeshDomainInput Outline(const std::vector<Vertex>& vertices, double spacing)
{
    std::vector<int> divisions;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& a = vertices[i];
        const Vertex& b = vertices[(i + 1) % vertices.size()];
        const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
        divisions.push_back(std::max(1, static_cast<int>(std::lround(length / (2.0 * spacing)))));
    }
    FixtureIds ids;
    return {{PolygonLoop(ids, vertices, 1, divisions)}};
}

// Asks for Escape only after the given wall time: a generous bound that a
// run which does not hang never meets.
MeshCancelPoll StopAfter(std::chrono::seconds limit)
{
    const auto start = std::chrono::steady_clock::now();
    return [start, limit] { return std::chrono::steady_clock::now() - start > limit; };
}

struct TipCase {
    const char* name;
    std::vector<Vertex> outline;
    double spacing;
};

class TipOutlineTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipOutlineTest, MeshesAndCoversItsOutline)
{
    const TipCase& tip = GetParam();
    MeshDomainInput domain = Outline(tip.outline, tip.spacing);
    CMeshStore store;
    MeshRunHooks hooks;
    hooks.poll = StopAfter(std::chrono::seconds(120));
    const MeshStageResult result = MeshDomain(store, domain, MESH_ALL_QUADS, hooks);
    ASSERT_TRUE(result.Ok()) << result.failure;

    const MeshCheck check = CheckMesh(store, domain, {.quadsAllowed = true, .segmentsPerDivision = 2});
    std::ostringstream faults;
    for (const std::string& fault : check.faults)
        faults << fault << "\n";
    EXPECT_TRUE(check.faults.empty()) << faults.str();
    const double area = LoopInputArea(domain.loops[0]);
    EXPECT_NEAR(check.meshArea, area, 1e-9 * area);
}

INSTANTIATE_TEST_SUITE_P(
    Tips, TipOutlineTest,
    ::testing::Values(TipCase{"Airfoil40", Airfoil(40), 0.5}, TipCase{"Airfoil200", Airfoil(200), 0.5},
                      TipCase{"NeedleSplitOneFromTheTip", SplitNeedle(1.0), 0.2},
                      TipCase{"NeedleSplitAHundredthFromTheTip", SplitNeedle(0.05), 0.2},
                      TipCase{"WedgeWithAFlatTip", BluntWedge(0.001), 0.5}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// The airfoil's tail: two long stretches of boundary a hair apart. Placed
// node after node round the outline, every node on the second side undid
// the triangles of the last one: two minutes for these 10,000 nodes.
TEST(BoundaryPlacement, ATailOfManyNodesIsPlacedWithoutGoingRoundItAgainForEachNode)
{
    MeshDomainInput domain = Outline(Airfoil(200), 0.01);
    CMeshStore store;
    const MeshStageResult result = TriangulateDomain(store, domain, MESH_ALL_QUADS, StopAfter(std::chrono::seconds(60)));
    ASSERT_TRUE(result.Ok()) << result.failure;
    size_t boundaryNodes = 0;
    for (const MeshCurveInput& curve : domain.loops[0].curves)
        boundaryNodes += curve.meshNodeIds.size() - 1;
    EXPECT_GT(boundaryNodes, 5000u);
}

// Two rows of nodes a hair either side of a segment, so that the segment
// crosses an edge between every two of them.
struct ZigzagStore {
    CMeshStore store;
    int from = 0;
    int to = 0;

    explicit ZigzagStore(int pairs)
    {
        MakeSuperTriangle(store);
        const auto insert = [this](double x, double y) {
            const double xy[2] = {x, y};
            return InsertMeshNode(store, xy, 0.01, true);
        };
        from = insert(-0.45, 0.0);
        to = insert(0.45, 0.0);
        for (int i = 0; i < pairs; ++i) {
            const double x = -0.4 + 0.8 * i / pairs;
            insert(x, 1e-4);
            insert(x + 0.4 / pairs, -1e-4);
        }
    }
};

TEST(BoundaryRecovery, ASegmentAcrossThousandsOfEdgesLooksForEscapeAmongItsFlips)
{
    ZigzagStore zigzag(3000);
    int polls = 0;
    const MeshStageResult cancelled = KeepBoundarySegment(zigzag.store, zigzag.from, zigzag.to, [&polls] {
        ++polls;
        return true;
    });
    EXPECT_EQ(cancelled.status, MeshStatus::Canceled);
    EXPECT_EQ(polls, 1);

    ZigzagStore again(3000);
    polls = 0;
    const MeshStageResult kept = KeepBoundarySegment(again.store, again.from, again.to, [&polls] {
        ++polls;
        return false;
    });
    ASSERT_TRUE(kept.Ok()) << kept.failure;
    EXPECT_GT(polls, 0);
}

}  // namespace
