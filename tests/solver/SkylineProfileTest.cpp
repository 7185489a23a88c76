// The solver's own equation order and the skyline profile it gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "solver/SkylineProfile.h"

namespace {

// Keeps together the graph, the node order and the profile so that each test can inspect every
// stage of one ordering.
struct OrderedProfile {
    SolverGraph graph;
    std::vector<int> nodeNumber;
    SkylineProfile profile;
};

OrderedProfile Order(const ConnectivityDescription& description) {
    // The four steps have to run in this order because each one reads what the previous one wrote
    // into result. EXPECT_TRUE records a failure without stopping, so the later steps still run.
    OrderedProfile result;
    EXPECT_TRUE(BuildSolverGraph(description, result.graph));
    EXPECT_TRUE(OrderSolverNodes(result.graph, NodeOrdering::ProfileAndWavefront, result.nodeNumber));
    EXPECT_TRUE(NumberSolverEquations(result.graph, result.nodeNumber, result.profile));
    EXPECT_TRUE(ComputeSkylineProfile(result.graph, result.profile));
    return result;
}

TEST(SolverEquationOrder, SlaveSharedEquationsAreNumberedOnceAtTheMaster) {
    // Node 2 is a slave of node 3 (joined by the link alone) and shares UX and
    // UY (equations 5, 6) with it; its own UZ is equation 4.
    ConnectivityDescription description;
    description.equationCount = 6;
    description.elementNodes = {{1, 2}};
    description.rigidLinks = {{2, 3}};
    description.nodeEquations = {{1, 2, 3}, {5, 6, 4}, {5, 6}};
    const OrderedProfile ordered = Order(description);
    const std::vector<std::int64_t>& newEq = ordered.profile.newEquation;

    // Element 0 is skipped because equation numbers start at 1. After sorting, the list must be
    // exactly 1..6, so each of the six equations receives one new number.
    std::vector<std::int64_t> numbers(newEq.begin() + 1, newEq.end());
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(newEq[6], newEq[5] + 1) << "the master's equations are numbered together";
    const int slavePosition = ordered.nodeNumber[2], masterPosition = ordered.nodeNumber[3];
    // The slave's own UZ (old equation 4) is numbered before the shared pair exactly when node 2
    // comes before node 3 in the node order.
    EXPECT_EQ(newEq[4] < newEq[5], slavePosition < masterPosition);
    // oldEquation must undo newEquation: for example, if newEq[4] is 2, then oldEquation[2] has to
    // be 4.
    for (std::int64_t q = 1; q <= 6; ++q) EXPECT_EQ(newEq[ordered.profile.oldEquation[q]], q);

    NodeAdjacency adjacency;
    ASSERT_TRUE(BuildNodeAdjacency(3, ordered.graph.records, adjacency));
    // Node 3 belongs to no element, so its single neighbour, node 2, can only come from the link
    // record.
    EXPECT_EQ(adjacency.Degree(3), 1) << "a link makes its two nodes neighbours";
    // The link record couples all of the slave's and master's equations.
    EXPECT_EQ(ordered.profile.maxColumnHeight, 6);
}

TEST(SolverEquationOrder, ChainProfile) {
    ConnectivityDescription description;
    description.equationCount = 4;
    description.elementNodes = {{1, 2}, {2, 3}, {3, 4}};
    description.nodeEquations = {{1}, {2}, {3}, {4}};
    const OrderedProfile ordered = Order(description);
    // The expected tops require each equation to couple only with the one numbered just before it.
    // The first column has height 1 and every later column has height 2, which gives running
    // totals of 1, 3, 5 and 7.
    EXPECT_EQ(ordered.profile.columnTop, (std::vector<std::int64_t>{0, 1, 3, 5, 7}));
    EXPECT_EQ(ordered.profile.profileSize, 7);
    EXPECT_EQ(ordered.profile.maxColumnHeight, 2);
}

TEST(SolverEquationOrder, RestrainedNodesAddNoHeight) {
    // Node 2 carries no equation, so equations 1 and 2 are not coupled.
    ConnectivityDescription description;
    description.equationCount = 2;
    description.elementNodes = {{1, 2}, {2, 3}};
    description.nodeEquations = {{1}, {}, {2}};
    const OrderedProfile ordered = Order(description);
    // Without coupling, each of the two columns holds only its diagonal, so the profile is 1 + 1.
    EXPECT_EQ(ordered.profile.profileSize, 2);
    EXPECT_EQ(ordered.profile.maxColumnHeight, 1);
}

TEST(SolverEquationOrder, KeepsTheInitialNodeOrderWhenTheReductionWouldBeLarger) {
    ConnectivityDescription description;
    description.equationCount = 6;
    description.elementNodes = {{4, 5}, {4, 3}, {5, 3, 2}, {2, 1}, {6, 5}};
    description.nodeEquations = {{1}, {2}, {3}, {4}, {5}, {6}};
    SolverGraph graph;
    SkylineProfile profile;
    ASSERT_TRUE(BuildSolverGraph(description, graph));
    ASSERT_TRUE(OrderSolverEquations(graph, profile));
    // The identity numbering is expected, with slot 0 unused.
    EXPECT_EQ(profile.newEquation, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(SolverEquationOrder, InconsistentEquationsAreRefused) {
    ConnectivityDescription description;
    description.equationCount = 2;
    description.elementNodes = {{1, 2}};
    // Both nodes claim equation 1 but are not linked, so the numbering step must refuse.
    description.nodeEquations = {{1}, {1}};  // one equation on two unlinked nodes
    SolverGraph graph;
    std::vector<int> order;
    SkylineProfile profile;
    ASSERT_TRUE(BuildSolverGraph(description, graph));
    ASSERT_TRUE(OrderSolverNodes(graph, NodeOrdering::ProfileAndWavefront, order));
    EXPECT_FALSE(NumberSolverEquations(graph, order, profile));

    // The same graph and order are rebuilt from the changed description before the steps run
    // again.
    description.nodeEquations = {{1}, {}, {2}};  // equation 2 sits on node 3, which no element uses
    ASSERT_TRUE(BuildSolverGraph(description, graph));
    ASSERT_TRUE(OrderSolverNodes(graph, NodeOrdering::ProfileAndWavefront, order));
    ASSERT_TRUE(NumberSolverEquations(graph, order, profile));
    EXPECT_FALSE(ComputeSkylineProfile(graph, profile)) << "equation 2 belongs to no element";
}

}  // namespace
