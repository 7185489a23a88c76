// The node adjacency and the labelling must give, array for array, what the
// plain quadratic implementation gives on every kind of graph they meet:
// solver grids with and without rigid links, the solid model of a section
// with its two masters, meshes, and the odd shapes (disconnected parts,
// isolated nodes, a star, a node named twice by one element).

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ReferenceNodeOrdering.h"
#include "solver/ExtrudedSectionModels.h"
#include "solver/SolverGridModels.h"
#include "solver/NodeRenumbering.h"
#include "solver/SkylineProfile.h"

namespace {

// One parameterised case: the name the test is reported under, the node count, and the element
// node lists both implementations read.
struct GraphCase {
    std::string name;
    int nodeCount;
    ElementNodeLists elements;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const GraphCase& graph, std::ostream* out) { *out << graph.name; }

// Keeps the elements in the given order, so the adjacency rows and labels that follow depend on
// that order as written.
ElementNodeLists Lists(const std::vector<std::vector<int>>& elements) {
    ElementNodeLists lists;
    for (const auto& element : elements) lists.AddElement(element);
    return lists;
}

// The solver's records (elements, then links as two-node records).
GraphCase SolverGraphCase(std::string name, const ConnectivityDescription& description) {
    SolverGraph graph;
    // EXPECT rather than ASSERT, because this helper returns a value; a failed build still yields
    // a case, and the failure is reported.
    EXPECT_TRUE(BuildSolverGraph(description, graph));
    return {std::move(name), graph.nodeCount, graph.records};
}

// Builds the solid model of two extruded copies of the plane mesh and takes only its connectivity
// description.
GraphCase SolidSectionCase(std::string name, const solver_models::PlaneMesh& mesh) {
    return SolverGraphCase(std::move(name), solver_models::TwoExtrudedCopies(mesh, 1).model.description);
}

// Elements of 2 to 8 random nodes, repeats within an element allowed.
GraphCase RandomCase(std::string name, int nodeCount, int elementCount, unsigned seed) {
    // A fixed seed makes each random case the same on every run, so a mismatch can be reproduced.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> node(1, nodeCount), size(2, 8);
    std::vector<std::vector<int>> elements(elementCount);
    for (auto& element : elements) {
        element.resize(size(random));
        // Each node is drawn from 1..nodeCount on its own, so an element may name a node twice and
        // some nodes may be in no element at all.
        for (int& n : element) n = node(random);
    }
    return {std::move(name), nodeCount, Lists(elements)};
}

// The grid is renumbered with the numbers NodeNumbers gives for the seed, so the solid model
// starts from a scrambled numbering.
solver_models::PlaneMesh ShuffledSquareGrid(int side, unsigned seed) {
    const solver_models::PlaneMesh mesh = solver_models::SquareGridQuads(side);
    return solver_models::Renumbered(mesh, solver_models::NodeNumbers(mesh.nodeCount, seed));
}

std::vector<GraphCase> Graphs() {
    using namespace solver_models;
    std::vector<std::vector<int>> star;
    // Node 1 is joined to each of nodes 2 to 40 by its own two-node element: 39 leaves around one
    // centre.
    for (int leaf = 2; leaf <= 40; ++leaf) star.push_back({1, leaf});
    return {
        SolverGraphCase("Cantilever", PlaneStressCantilever({12, 5, 1.0, 1.0, 0, false}).description),
        SolverGraphCase("ShuffledCantileverWithRigidTip",
                        PlaneStressCantilever({9, 6, 1.0, 1.0, 31, true}).description),
        SolverGraphCase("BlockWithLinkedSlaves", RandomBlock({4, 3, 3, 5, 12}).description),
        SolidSectionCase("SolidSquareSection", solver_models::SquareGridQuads(6)),
        SolidSectionCase("SolidSectionShuffled", ShuffledSquareGrid(5, 9)),
        {"TwoParts", 9, Lists({{4, 7, 9}, {1, 5}, {7, 2}, {5, 8, 3}, {6, 9}})},
        {"IsolatedNodes", 8, Lists({{2, 5, 6}, {6, 8}})},
        {"NoElements", 4, Lists({})},
        {"Star", 40, Lists(star)},
        {"NodeNamedTwice", 5, Lists({{1, 2, 1, 3}, {3, 4, 4}, {4, 5, 2, 5}})},
        RandomCase("RandomSparse", 60, 25, 4),
        RandomCase("RandomDense", 30, 80, 5),
    };
}

class OrderingMatchesReference : public ::testing::TestWithParam<GraphCase> {};

// Test names come from the case names, so each name must be unique and usable in a gtest name.
INSTANTIATE_TEST_SUITE_P(Graphs, OrderingMatchesReference, ::testing::ValuesIn(Graphs()),
                         [](const auto& info) { return info.param.name; });

TEST_P(OrderingMatchesReference, AdjacencyAndNumberingAreTheSameArrays) {
    const GraphCase& graph = GetParam();
    NodeAdjacency fast, reference;
    ASSERT_TRUE(BuildNodeAdjacency(graph.nodeCount, graph.elements, fast));
    ASSERT_TRUE(reference_ordering::BuildNodeAdjacency(graph.nodeCount, graph.elements, reference));
    EXPECT_EQ(fast.rowStart, reference.rowStart);
    EXPECT_EQ(fast.adjacent, reference.adjacent);

    std::vector<int> fastOwn, referenceOwn;
    // Both labellings read the reference adjacency, so the labels are compared on identical input
    // even if the two adjacency builds were to differ.
    LabelComponents(graph.nodeCount, reference, fastOwn);
    reference_ordering::LabelComponents(graph.nodeCount, reference, referenceOwn);
    EXPECT_EQ(fastOwn, referenceOwn) << "the reduction's own numbering";

    std::vector<int> fastKept, referenceKept;
    // LabelNodes also returns the profiles under the given and the new numbering, which must match
    // as well as the numbering it keeps.
    const ProfileComparison fastProfiles = LabelNodes(graph.nodeCount, reference, fastKept);
    const ProfileComparison referenceProfiles =
        reference_ordering::LabelNodes(graph.nodeCount, reference, referenceKept);
    EXPECT_EQ(fastKept, referenceKept) << "the numbering kept by the node profile";
    EXPECT_EQ(fastProfiles.oldProfile, referenceProfiles.oldProfile);
    EXPECT_EQ(fastProfiles.newProfile, referenceProfiles.newProfile);
}

TEST_P(OrderingMatchesReference, MeshDriverRenumberingIsUnchanged) {
    const GraphCase& graph = GetParam();
    std::vector<int> p, expected;
    // The driver takes one-based element pointers, so each zero-based start offset is shifted by
    // one.
    for (int start : graph.elements.start) p.push_back(start + 1);
    // Zero-filled, one entry per node; node i's new number lands at index i - 1.
    std::vector<int> numbers(graph.nodeCount, 0);
    ASSERT_TRUE(RenumberMeshNodes(graph.nodeCount, graph.elements.ElementCount(),
                                  static_cast<int>(graph.elements.nodes.size()), p.data(),
                                  graph.elements.nodes.data(), numbers.data()));
    NodeAdjacency adjacency;
    ASSERT_TRUE(reference_ordering::BuildNodeAdjacency(graph.nodeCount, graph.elements, adjacency));
    reference_ordering::LabelNodes(graph.nodeCount, adjacency, expected);
    // The reference labelling is indexed from 1 with entry 0 unused, so its first entry is dropped
    // to line it up with the driver's zero-based output.
    EXPECT_EQ(numbers, std::vector<int>(expected.begin() + 1, expected.end()));
}

}  // namespace
