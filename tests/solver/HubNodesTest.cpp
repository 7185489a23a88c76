// A node joined to most of the graph, as a section's master is to its free
// end, is numbered right after the last of its neighbours, and the rest of the
// graph is numbered as if it were not there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "solver/HubNodes.h"

namespace {

struct PathWithHub {
    const char* name;
    int pathNodes;   // nodes 1..pathNodes in a chain
    int hubReaches;  // the hub, the node after them, is joined to nodes 1..hubReaches
};

void PrintTo(const PathWithHub& graph, std::ostream* out) { *out << graph.name; }

ElementNodeLists Elements(const PathWithHub& graph) {
    ElementNodeLists elements;
    for (int node = 1; node < graph.pathNodes; ++node) elements.AddElement({node, node + 1});
    for (int node = 1; node <= graph.hubReaches; ++node) elements.AddElement({node, graph.pathNodes + 1});
    return elements;
}

// Profile (diagonal included) under number[node].
std::int64_t Profile(const NodeAdjacency& adjacency, int nodeCount, const std::vector<int>& number) {
    std::int64_t profile = 0;
    for (int node = 1; node <= nodeCount; ++node) {
        int lowest = number[node];
        for (int a = adjacency.rowStart[node]; a < adjacency.rowStart[node + 1]; ++a) {
            lowest = std::min(lowest, number[adjacency.adjacent[a]]);
        }
        profile += number[node] - lowest + 1;
    }
    return profile;
}

class HubNodes : public ::testing::TestWithParam<PathWithHub> {};

INSTANTIATE_TEST_SUITE_P(Graphs, HubNodes,
                         ::testing::Values(PathWithHub{"HubJoinedToAll", 200, 200},
                                           PathWithHub{"HubJoinedToThreeQuarters", 200, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(HubNodes, AHubFollowsTheLastOfItsNeighboursAndThePathStaysAChain) {
    const PathWithHub& graph = GetParam();
    const int nodeCount = graph.pathNodes + 1, hub = nodeCount;
    ASSERT_TRUE(IsHub(nodeCount, graph.hubReaches));
    ASSERT_FALSE(IsHub(nodeCount, 3));
    NodeAdjacency adjacency;
    ASSERT_TRUE(BuildNodeAdjacency(nodeCount, Elements(graph), adjacency));

    std::vector<int> number;
    LabelAroundHubs(nodeCount, adjacency, LabelComponentsByLevels, number);
    int lastNeighbour = 0;
    for (int node = 1; node <= graph.hubReaches; ++node) lastNeighbour = std::max(lastNeighbour, number[node]);
    EXPECT_EQ(number[hub], lastNeighbour + 1);
    // Without the hub's number, the chain is numbered end to end.
    const auto withoutHub = [&](int node) { return number[node] - (number[node] > number[hub] ? 1 : 0); };
    for (int node = 1; node < graph.pathNodes; ++node) {
        EXPECT_EQ(std::abs(withoutHub(node + 1) - withoutHub(node)), 1) << "nodes " << node << " and " << node + 1;
    }
    // Each chain node's column reaches the one before it, and across the hub
    // one further; the hub's reaches its first neighbour.
    const int firstNeighbour = *std::min_element(number.begin() + 1, number.begin() + graph.hubReaches + 1);
    EXPECT_EQ(Profile(adjacency, nodeCount, number),
              1 + 2 * (graph.pathNodes - 1) + (number[hub] - firstNeighbour + 1) +
                  (number[hub] < nodeCount ? 1 : 0));

    std::vector<int> throughHub;
    LabelComponentsByLevels(nodeCount, adjacency, throughHub);
    EXPECT_LT(Profile(adjacency, nodeCount, number), Profile(adjacency, nodeCount, throughHub))
        << "levels through the hub are two steps deep";
}

}  // namespace
