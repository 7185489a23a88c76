// The mesher's stages that walk the whole mesh look for Escape as they go:
// with looks every few items, each stage asks its poll at least once per so
// many items of each of its walks, and a poll that says to stop from the
// stage's start ends it after no more than one spacing's worth of work.

#include "mesh/DomainMesher.h"
#include "mesh/InitialTriangulation.h"
#include "mesh/MeshImprovement.h"
#include "mesh/QuadCleanUp.h"
#include "mesh/QuadMerge.h"
#include "mesh/QuadMergeSteps.h"
#include "mesh/QuadSplit.h"
#include "model/CancelLookSpacing.h"

#include "MeshFixtures.h"
#include "model/StableSortWithLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kSpacing = 4;

// The poll, asked every kSpacing items.
MeshCancelPoll CloseLooks(std::function<bool()> poll)
{
    return MeshCancelPoll(std::move(poll), kSpacing);
}

// A refined triangle mesh of the 100 x 100 square, its edges, neighbours
// and valences in place, as the stages after the refinement find it.
bool MeshRefinedSquare(CMeshStore& store, MeshDomainInput& domain)
{
    domain = SquareDomain(1.0);
    if (!TriangulateAndRefine(store, domain, 3))
        return false;
    CountValences(store);
    return true;
}

class RefinedSquare : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MeshRefinedSquare(store, domain));
        ASSERT_GT(store.nodes.size(), 20 * kSpacing);
    }

    std::map<int, std::pair<double, double>> Positions() const
    {
        std::map<int, std::pair<double, double>> at;
        for (const auto& [id, node] : store.nodes)
            at[id] = {node->x, node->y};
        return at;
    }

    std::map<int, std::pair<int, int>> EdgeEnds() const
    {
        std::map<int, std::pair<int, int>> ends;
        for (const auto& [id, edge] : store.edges)
            ends[id] = {edge->node1, edge->node2};
        return ends;
    }

    MeshDomainInput domain;
    CMeshStore store;
};

// A stage run with a poll; true when it finished.
using Stage = std::function<bool(CMeshStore&, CBoundaryCurves&, const MeshCancelPoll&)>;

struct StageCase {
    std::string name;
    Stage run;
    // Items the stage walks over, all its walks together.
    std::function<std::size_t(const CMeshStore&)> walked;
};

const StageCase kStages[] = {
    {"smoothing, two passes",
     [](CMeshStore& store, CBoundaryCurves&, const MeshCancelPoll& poll) { return SmoothMesh(store, 2, poll); },
     [](const CMeshStore& store) { return 2 * store.nodes.size(); }},
    {"valence flips, three sweeps",
     [](CMeshStore& store, CBoundaryCurves&, const MeshCancelPoll& poll) { return ImproveValences(store, poll); },
     [](const CMeshStore& store) { return 3 * store.edges.size(); }},
    {"split into quadrilaterals",
     [](CMeshStore& store, CBoundaryCurves& curves, const MeshCancelPoll& poll) {
         return SplitAllToQuads(store, curves, poll);
     },
     [](const CMeshStore& store) { return store.elements.size(); }},
    // Its node lists and its search for nodes of four triangles walk every
    // triangle; its merging passes walk them again.
    {"merge into quadrilaterals",
     [](CMeshStore& store, CBoundaryCurves& curves, const MeshCancelPoll& poll) {
         return MergeTrianglesToQuads(store, curves, MESH_ALL_QUADS, poll).Ok();
     },
     [](const CMeshStore& store) { return 2 * store.elements.size(); }},
    // On the split mesh, all quadrilaterals: each sweep walks every one of
    // them, and each of the two steps sweeps at least once.
    {"sweeps of rings of triangles and of doublets",
     [](CMeshStore& store, CBoundaryCurves& curves, const MeshCancelPoll& poll) {
         if (!SplitAllToQuads(store, curves, [] { return false; }))
             return false;
         StageLooks looks(poll);
         return ResolveQuadsRingedByTriangles(store, curves, looks) && CollapseQuadDoublets(store, curves, looks) &&
                !looks.Stopped();
     },
     [](const CMeshStore& store) { return 2 * 3 * store.elements.size(); }},
    // On the split mesh, of three quadrilaterals a triangle: its node lists
    // and its first pass walk each of them, its sweeps' passes again.
    {"clean-up of the quadrilaterals",
     [](CMeshStore& store, CBoundaryCurves& curves, const MeshCancelPoll& poll) {
         return SplitAllToQuads(store, curves, [] { return false; }) && CleanUpQuads(store, curves, poll).Ok();
     },
     [](const CMeshStore& store) { return 2 * 3 * store.elements.size(); }},
};

TEST(MeshStageLooks, EveryStageLooksOnceEverySoManyItemsOfItsWalks)
{
    for (const StageCase& stage : kStages) {
        SCOPED_TRACE(stage.name);
        CMeshStore store;
        MeshDomainInput domain;
        ASSERT_TRUE(MeshRefinedSquare(store, domain));
        CBoundaryCurves curves(domain);
        const std::size_t walked = stage.walked(store);
        ASSERT_GT(walked, 20 * kSpacing);
        std::size_t polls = 0;
        EXPECT_TRUE(stage.run(store, curves, CloseLooks([&polls] { return ++polls == 0; })));
        EXPECT_GE(polls, walked / kSpacing);
    }
}

// Each stage asked to stop before it starts returns unfinished; what it did
// meanwhile is no more than one spacing of items.
TEST_F(RefinedSquare, SmoothingAskedToStopMovesAtMostOneSpacingOfNodes)
{
    const auto before = Positions();
    EXPECT_FALSE(SmoothMesh(store, 2, CloseLooks([] { return true; })));
    std::size_t moved = 0;
    for (const auto& [id, node] : store.nodes)
        moved += before.at(id) != std::pair{node->x, node->y} ? 1 : 0;
    EXPECT_LE(moved, kSpacing);
}

TEST_F(RefinedSquare, ValenceFlipsAskedToStopFlipAtMostOneSpacingOfEdges)
{
    const auto before = EdgeEnds();
    EXPECT_FALSE(ImproveValences(store, CloseLooks([] { return true; })));
    std::size_t flipped = 0;
    for (const auto& [id, edge] : store.edges)
        flipped += before.at(id) != std::pair{edge->node1, edge->node2} ? 1 : 0;
    EXPECT_LE(flipped, kSpacing);
}

TEST_F(RefinedSquare, SplitAskedToStopSplitsAtMostOneSpacingOfElements)
{
    std::size_t triangles = 0;
    for (const auto& [id, element] : store.elements)
        triangles += element->nodes.size() == 3 ? 1 : 0;
    ASSERT_GT(triangles, 20 * kSpacing);
    CBoundaryCurves curves(domain);
    EXPECT_FALSE(SplitAllToQuads(store, curves, CloseLooks([] { return true; })));
    std::size_t left = 0;
    for (const auto& [id, element] : store.elements)
        left += element->nodes.size() == 3 ? 1 : 0;
    EXPECT_GE(left + kSpacing, triangles);
}

// A long sort looks as it goes: it gives the stable sort's order, equal keys
// in their first order, at lengths on and around the spacing's powers of two,
// looks at least once per spacing of items in each of its passes, and stops
// unfinished when told.
TEST(StableSortWithLooks, OrdersAsTheStableSortAndLooksInEveryPass)
{
    const auto byKey = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
    for (const int count : {0, 1, 3, 4, 5, 8, 9, 31, 1000}) {
        SCOPED_TRACE(count);
        std::vector<std::pair<int, int>> items;  // key, first place
        for (int i = 0; i < count; ++i)
            items.emplace_back((i * 7919) % 13, i);
        std::vector<std::pair<int, int>> expected = items;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        std::size_t polls = 0;
        ASSERT_TRUE(StableSortWithLooks(items, byKey, CloseLooks([&polls] { return ++polls == 0; })));
        EXPECT_EQ(items, expected);
        int passes = 1;  // the runs, then the merges
        for (int width = static_cast<int>(kSpacing); width < count; width *= 2)
            ++passes;
        EXPECT_GE(polls, passes * (count / kSpacing));
    }
    std::vector<std::pair<int, int>> items{{2, 0}, {1, 1}};
    EXPECT_FALSE(StableSortWithLooks(items, byKey, CloseLooks([] { return true; })));
}

}  // namespace
