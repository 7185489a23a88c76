// The placement of a domain's boundary nodes: an Escape found at any of its
// looks stops it before the next node and leaves no curve of the section
// with a part of its nodes; long rows of curves or nodes are placed ends
// first and then by halving, short ones in walking order; a curve that a
// domain names twice carries its nodes under both names.

#include "MeshFixtures.h"
#include "SectionFixtures.h"

#include "mesh/DomainMesher.h"
#include "mesh/InitialTriangulation.h"
#include "mesh/SectionDomainInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kSuperTriangleNodes = 3;

size_t CurveEntries(const MeshDomainInput& input)
{
    size_t entries = 0;
    for (const MeshLoopInput& loop : input.loops)
        entries += loop.curves.size();
    return entries;
}

// The driver writes back whatever the triangulation left in its input, also
// after a cancel: a curve half placed would keep node ids of a mesh that was
// thrown away, holes and all.
TEST(BoundaryPlacement, EscapeAtAnyLookStopsBeforeTheNextNodeAndLeavesNoCurveWithNodes)
{
    const auto read = [](T_SECTION_D& section, MeshDomainInput& input) {
        std::string failure;
        return ReadDomainBoundary(section, *section.FindDomain(1), MESH_TRIANGLES, input, failure);
    };
    size_t looks = 0, planning = 0;
    {
        auto section = SplitRectangleSection(1.0, 12, 12);
        MeshDomainInput input;
        ASSERT_TRUE(read(*section, input));
        CMeshStore store;
        // The looks before the first boundary node is placed, the one right
        // before it excepted, belong to the set-up and the planning.
        const auto count = [&] {
            ++looks;
            if (store.nodes.size() <= kSuperTriangleNodes)
                planning = looks - 1;
            return false;
        };
        ASSERT_TRUE(TriangulateDomain(store, input, MESH_TRIANGLES, count).Ok());
    }
    ASSERT_GT(looks, planning + 40);
    // Escape at every look from the placement's first to the very last.
    for (size_t escapeAt = planning + 1; escapeAt <= looks; ++escapeAt) {
        SCOPED_TRACE(escapeAt);
        auto section = SplitRectangleSection(1.0, 12, 12);
        MeshDomainInput input;
        ASSERT_TRUE(read(*section, input));
        ASSERT_EQ(CurveEntries(input), 4u);
        CMeshStore store;
        size_t asked = 0;
        const MeshStageResult result =
            TriangulateDomain(store, input, MESH_TRIANGLES, [&] { return ++asked == escapeAt; });
        EXPECT_EQ(result.status, MeshStatus::Canceled);
        // Each node is placed after a look that said to go on.
        EXPECT_LE(store.nodes.size() - kSuperTriangleNodes, escapeAt - 1 - planning);
        WriteBackPlacedCurves(*section, input);
        for (const auto& [id, curve] : section->curves) {
            EXPECT_TRUE(curve->meshNodeIds.empty()) << "curve " << id;
            EXPECT_TRUE(curve->meshNodeWork.empty()) << "curve " << id;
        }
    }
}

// Whether each item of a row, by the order in which it was placed, landed
// midway between the two items nearest it that were placed before it.
bool PlacedByHalving(const std::vector<int>& placedAt)
{
    for (size_t i = 1; i + 1 < placedAt.size(); ++i) {
        size_t below = i, above = i;
        while (below > 0 && placedAt[--below] > placedAt[i]) {
        }
        while (above + 1 < placedAt.size() && placedAt[++above] > placedAt[i]) {
        }
        if (placedAt[below] > placedAt[i] || placedAt[above] > placedAt[i])
            return false;  // an end placed after an item between
        const long before = static_cast<long>(i - below), after = static_cast<long>(above - i);
        if (std::labs(before - after) > 1)
            return false;
    }
    return true;
}

bool PlacedWalking(const std::vector<int>& placedAt)
{
    return std::is_sorted(placedAt.begin(), placedAt.end());
}

struct OrderCase {
    const char* name;
    std::vector<Vertex> polygon;
    std::vector<int> divisions;  // per side
    bool curvesHalved;
    // Per side: its nodes are placed by halving, else walking.
    std::vector<bool> nodesHalved;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

std::vector<Vertex> RegularPolygon(int sides)
{
    std::vector<Vertex> corners;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2.0 * 3.14159265358979 * i / sides;
        corners.push_back({50.0 * std::cos(angle), 50.0 * std::sin(angle)});
    }
    return corners;
}

class PlacementOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Placed one after another, each node beside a stretch of boundary facing
// another close by undoes the triangles of the last: the placement grows
// with the square of the node count. Node ids count the placements, so they
// show the order.
TEST_P(PlacementOrderTest, LongRowsArePlacedEndsFirstThenByHalving)
{
    const OrderCase& row = GetParam();
    FixtureIds ids;
    MeshDomainInput domain{{PolygonLoop(ids, row.polygon, 1, row.divisions)}};
    CMeshStore store;
    ASSERT_TRUE(TriangulateDomain(store, domain, MESH_TRIANGLES, [] { return false; }).Ok());
    const std::vector<MeshCurveInput>& curves = domain.loops[0].curves;

    std::vector<int> curvePlacedAt;  // the first node placed inside each curve
    for (size_t c = 0; c < curves.size(); ++c) {
        SCOPED_TRACE("side " + std::to_string(c));
        const std::vector<int>& nodes = curves[c].meshNodeIds;
        ASSERT_EQ(nodes.size(), static_cast<size_t>(row.divisions[c]) + 1);
        curvePlacedAt.push_back(*std::min_element(nodes.begin() + 1, nodes.end() - 1));
        // A curve's ends are placed first, by it or by its neighbour.
        const std::vector<int> inside(nodes.begin() + 1, nodes.end() - 1);
        if (row.nodesHalved[c])
            EXPECT_TRUE(PlacedByHalving(nodes));
        else
            EXPECT_TRUE(PlacedWalking(inside));
    }
    if (row.curvesHalved)
        EXPECT_TRUE(PlacedByHalving(curvePlacedAt));
    else
        EXPECT_TRUE(PlacedWalking(curvePlacedAt));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlacementOrderTest,
    ::testing::Values(
        OrderCase{"ShortSides", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {16, 16, 16, 16}, false,
                  {false, false, false, false}},
        OrderCase{"OneSideOfManyNodes", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {150, 16, 16, 16}, false,
                  {true, false, false, false}},
        OrderCase{"ManySides", RegularPolygon(12), std::vector<int>(12, 4), true, std::vector<bool>(12, false)}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// A square with a line inside it that two open chains name.
MeshDomainInput SquareWithALineNamedTwice()
{
    FixtureIds ids;
    MeshDomainInput domain{{PolygonLoop(ids, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1, 8)}};
    MeshCurveInput line;
    line.curveId = ids.nextCurve++;
    line.divisions = 6;
    line.pointIds = {ids.nextPoint, ids.nextPoint + 1};
    line.points = {{30, 50}, {70, 50}};
    for (int chain = 0; chain < 2; ++chain) {
        MeshLoopInput& loop = domain.loops.emplace_back();
        loop.kind = 3;
        loop.curves.push_back(line);
    }
    return domain;
}

TEST(BoundaryPlacement, ACurveNamedTwiceCarriesItsNodesUnderBothNames)
{
    MeshDomainInput domain = SquareWithALineNamedTwice();
    CMeshStore store;
    ASSERT_TRUE(TriangulateDomain(store, domain, MESH_TRIANGLES, [] { return false; }).Ok());
    const MeshCurveInput& first = domain.loops[1].curves[0];
    const MeshCurveInput& again = domain.loops[2].curves[0];
    EXPECT_EQ(first.meshNodeIds.size(), 7u);
    EXPECT_EQ(again.meshNodeIds, first.meshNodeIds);
    EXPECT_EQ(again.divisions, first.divisions);
}

}  // namespace
