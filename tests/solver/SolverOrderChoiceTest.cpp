// Which node order the equation solver keeps: the reducing order, the given
// one or the level-by-level one, whichever gives the smallest equation
// profile, the reducing order on a tie. The profiles are counted here straight
// from the connectivity description under a node order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "solver/ExtrudedSectionModels.h"
#include "solver/SolverGridModels.h"
#include "solver/NodeRenumbering.h"
#include "solver/ProfileSolver.h"
#include "solver/SkylineProfile.h"

namespace {

// Profile (diagonals included) when the equations are numbered node by node
// in the order of `position` (position[node] = place in the order), each
// equation at the first node in that order that carries it as its own: a
// slave's equations that its master carries belong to the master.
std::int64_t EquationProfile(const ConnectivityDescription& description, const std::vector<int>& position) {
    const int nodes = description.NodeCount();
    std::vector<int> masterOf(nodes + 1, 0);
    for (const RigidLinkNodes& link : description.rigidLinks) masterOf[link.slave] = link.master;
    const auto owns = [&](int node, int equation) {
        if (masterOf[node] == 0) return true;
        const std::vector<int>& master = description.nodeEquations[masterOf[node] - 1];
        return std::find(master.begin(), master.end(), equation) == master.end();
    };

    std::vector<int> nodeAt(nodes + 1);
    for (int node = 1; node <= nodes; ++node) nodeAt[position[node]] = node;
    std::vector<std::int64_t> number(description.equationCount + 1, 0);
    std::int64_t next = 0;
    for (int p = 1; p <= nodes; ++p) {
        for (int equation : description.nodeEquations[nodeAt[p] - 1]) {
            if (owns(nodeAt[p], equation)) number[equation] = ++next;
        }
    }

    std::vector<std::vector<int>> records = description.elementNodes;
    for (const RigidLinkNodes& link : description.rigidLinks) records.push_back({link.slave, link.master});
    std::vector<std::int64_t> top(description.equationCount + 1, std::numeric_limits<std::int64_t>::max());
    for (const std::vector<int>& record : records) {
        std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
        for (int node : record) {
            for (int equation : description.nodeEquations[node - 1]) lowest = std::min(lowest, number[equation]);
        }
        for (int node : record) {
            for (int equation : description.nodeEquations[node - 1]) {
                top[number[equation]] = std::min(top[number[equation]], lowest);
            }
        }
    }
    std::int64_t profile = 0;
    for (std::int64_t q = 1; q <= description.equationCount; ++q) profile += q - top[q] + 1;
    return profile;
}

std::vector<int> GivenOrder(int nodes) {
    std::vector<int> position(nodes + 1);
    for (int node = 0; node <= nodes; ++node) position[node] = node;
    return position;
}

std::vector<int> ReducingOrder(const ConnectivityDescription& description) {
    SolverGraph graph;
    std::vector<int> position;
    EXPECT_TRUE(BuildSolverGraph(description, graph));
    EXPECT_TRUE(OrderSolverNodes(graph, NodeOrdering::ProfileAndWavefront, position));
    return position;
}

struct SolvedSection {
    ConnectivityDescription description;
    std::int64_t keptProfile = 0;
    double push = 0.0;  // of the first copy's master under a push on it
};

// A thin tube meshed one element through its wall.
solver_models::PlaneMesh CoarseTubeMesh() { return solver_models::RingOfTriangles(36); }

// The two-copy model of the mesh, solved for a push on its first master.
SolvedSection SolveSection(const solver_models::PlaneMesh& mesh) {
    const solver_models::ExtrudedModel solid = solver_models::TwoExtrudedCopies(mesh, 3);
    SolvedSection solved;
    solved.description = solid.model.description;
    const int pushed = solved.description.nodeEquations[solid.masters[0] - 1][0];
    std::vector<double> loads(static_cast<std::size_t>(solved.description.equationCount), 0.0);
    loads[pushed - 1] = 1.0;
    std::vector<double> x(loads.size());
    ProfileSolver solver;
    EXPECT_EQ(solver.SolveEquations(ProfileSolver::kJobSetUp, solved.description, solid.model.stream, loads, x),
              SolverStatus::Ok);
    solved.keptProfile = solver.ProfileSize();
    solved.push = x[pushed - 1];
    return solved;
}

// Nodes 1..count each carry one equation and are joined in a chain; a fixed
// node (count + 1, no equation) joins the chain's ends. The node graph is a
// ring, which the reduction numbers both ways round from one node, while the
// equations see only the chain, which the given order numbers end to end:
// as the fixed root layer of a section's model, that carries no equation,
// ties its nodes together.
solver_models::SolverModel ChainClosedByAFixedNode(int count) {
    solver_models::SolverModel model;
    ConnectivityDescription& description = model.description;
    description.equationCount = count;
    for (int node = 1; node <= count; ++node) description.nodeEquations.push_back({node});
    description.nodeEquations.push_back({});
    std::mt19937 random(11);
    const auto join = [&](int a, int b) {
        description.elementNodes.push_back({a, b});
        const std::vector<int> freedoms = {a <= count ? a : 0, b <= count ? b : 0};
        solver_models::AppendCondensedElement(model.stream, freedoms, solver_models::RandomElementStiffness(random, 2));
    };
    for (int node = 1; node < count; ++node) join(node, node + 1);
    join(1, count + 1);
    join(count + 1, count);
    return model;
}

TEST(SolverOrderChoice, KeepsTheGivenOrderWhenItsEquationProfileIsSmaller) {
    const solver_models::SolverModel model = ChainClosedByAFixedNode(20);
    const ConnectivityDescription& description = model.description;
    const std::int64_t given = EquationProfile(description, GivenOrder(description.NodeCount()));
    const std::int64_t reducing = EquationProfile(description, ReducingOrder(description));
    ASSERT_EQ(given, 2 * 20 - 1) << "a chain: each column reaches the one before";
    ASSERT_LT(given, reducing) << "the model no longer shows the case";
    std::vector<double> x(static_cast<std::size_t>(description.equationCount));
    ProfileSolver solver;
    ASSERT_EQ(solver.SolveEquations(ProfileSolver::kJobSetUp, description, model.stream,
                                    std::vector<double>(x.size(), 1.0), x),
              SolverStatus::Ok);
    EXPECT_EQ(solver.ProfileSize(), given);
}

TEST(SolverOrderChoice, TakesTheReducingOrderOnScrambledPlaneNodes) {
    const solver_models::PlaneMesh mesh = CoarseTubeMesh();
    const SolvedSection natural = SolveSection(mesh);
    const SolvedSection solved =
        SolveSection(solver_models::Renumbered(mesh, solver_models::NodeNumbers(mesh.nodeCount, 7)));
    const std::int64_t given = EquationProfile(solved.description, GivenOrder(solved.description.NodeCount()));
    const std::int64_t reducing = EquationProfile(solved.description, ReducingOrder(solved.description));
    ASSERT_LT(reducing, given);
    EXPECT_EQ(solved.keptProfile, reducing);
    EXPECT_NEAR(solved.push, natural.push, 1e-9 * std::abs(natural.push)) << "the order changes only rounding";
}

TEST(SolverOrderChoice, ATieKeepsTheReducingOrder) {
    // Node 1 carries no equation and is isolated, so the reduction numbers it
    // first and then nodes 2, 4, 3; both orders fill the 3 x 3 triangle.
    ConnectivityDescription description;
    description.equationCount = 3;
    description.elementNodes = {{3, 4, 2}, {3, 2}, {4, 3, 2}};
    description.nodeEquations = {{}, {1}, {2}, {3}};
    ASSERT_EQ(ReducingOrder(description), (std::vector<int>{0, 1, 2, 4, 3}));
    ASSERT_EQ(EquationProfile(description, GivenOrder(4)), 6);
    ASSERT_EQ(EquationProfile(description, ReducingOrder(description)), 6);

    SolverGraph graph;
    SkylineProfile profile;
    ASSERT_TRUE(BuildSolverGraph(description, graph));
    ASSERT_TRUE(OrderSolverEquations(graph, profile));
    EXPECT_EQ(profile.newEquation, (std::vector<std::int64_t>{0, 1, 3, 2}));
}

// A cross of quadrilaterals: a core of width x width cells and four arms of
// width x length cells, its nodes numbered by the mesh driver's renumbering,
// as a section's mesh reaches the solver.
solver_models::PlaneMesh CrossMesh(int width, int length) {
    const int side = width + 2 * length;
    const auto inCross = [&](int ix, int iy) {
        const auto inBand = [&](int i) { return i >= length && i < length + width; };
        return inBand(ix) || inBand(iy);
    };
    std::vector<int> id((side + 1) * (side + 1), 0);
    solver_models::PlaneMesh mesh;
    const auto node = [&](int ix, int iy) {
        int& at = id[iy * (side + 1) + ix];
        if (at == 0) at = ++mesh.nodeCount;
        return at;
    };
    for (int iy = 0; iy < side; ++iy) {
        for (int ix = 0; ix < side; ++ix) {
            if (inCross(ix, iy)) {
                mesh.elements.push_back({node(ix, iy), node(ix + 1, iy), node(ix + 1, iy + 1), node(ix, iy + 1)});
            }
        }
    }
    std::vector<int> p = {1}, q;
    for (const auto& element : mesh.elements) {
        q.insert(q.end(), element.begin(), element.end());
        p.push_back(static_cast<int>(q.size()) + 1);
    }
    std::vector<int> number(mesh.nodeCount);
    EXPECT_TRUE(RenumberMeshNodes(mesh.nodeCount, static_cast<int>(mesh.elements.size()), static_cast<int>(q.size()),
                                  p.data(), q.data(), number.data()));
    return solver_models::Renumbered(mesh, number);
}

// The plane mesh's nodes breadth first from `root`, each node's unreached
// neighbours by ascending number of neighbours, the whole then reversed.
std::vector<int> ReverseBreadthFirst(const solver_models::PlaneMesh& mesh, int root) {
    std::vector<std::vector<int>> neighbours(mesh.nodeCount + 1);
    for (const auto& element : mesh.elements) {
        for (int a : element) {
            for (int b : element) {
                if (a != b && std::find(neighbours[a].begin(), neighbours[a].end(), b) == neighbours[a].end()) {
                    neighbours[a].push_back(b);
                }
            }
        }
    }
    std::vector<int> order = {root};
    std::vector<bool> reached(mesh.nodeCount + 1, false);
    reached[root] = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::vector<int> next;
        for (int b : neighbours[order[i]]) {
            if (!reached[b]) {
                reached[b] = true;
                next.push_back(b);
            }
        }
        std::stable_sort(next.begin(), next.end(),
                         [&](int a, int b) { return neighbours[a].size() < neighbours[b].size(); });
        order.insert(order.end(), next.begin(), next.end());
    }
    std::reverse(order.begin(), order.end());
    return order;
}

// The solid model's nodes (TwoExtrudedCopies) in the plane order, copy by
// copy, each plane node's root and free nodes together, each master last in
// its copy: position[node].
std::vector<int> SolidOrder(const solver_models::ExtrudedModel& solid, const std::vector<int>& planeOrder) {
    const int n = static_cast<int>(planeOrder.size());
    std::vector<int> position(4 * n + 3, 0);
    int next = 0;
    for (int copy = 0; copy < 2; ++copy) {
        for (int planeNode : planeOrder) {
            for (int layer = 0; layer < 2; ++layer) position[copy * 2 * n + layer * n + planeNode] = ++next;
        }
        position[solid.masters[copy]] = ++next;
    }
    return position;
}

// The reduction numbers by distance from an end node, and on a branched
// region it leaves the side arms open while it runs up another; with the
// masters tied to every free node, every node is two steps from every other.
// Its order and the mesh's own were both far above a level-by-level order.
TEST(SolverOrderChoice, ABranchedSectionGetsAProfileAsSmallAsALevelByLevelOrderFromAnArmsEnd) {
    const solver_models::PlaneMesh mesh = CrossMesh(4, 40);
    const solver_models::ExtrudedModel solid = solver_models::TwoExtrudedCopies(mesh, 5);
    const ConnectivityDescription& description = solid.model.description;
    std::vector<int> holders(mesh.nodeCount + 1, 0);
    for (const auto& element : mesh.elements) {
        for (int node : element) ++holders[node];
    }
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max(), most = 0;
    for (int node = 1; node <= mesh.nodeCount; ++node) {
        if (holders[node] != 1) continue;  // the outer corners of the arms' ends
        const std::int64_t levels = EquationProfile(description, SolidOrder(solid, ReverseBreadthFirst(mesh, node)));
        fewest = std::min(fewest, levels);
        most = std::max(most, levels);
    }
    const std::int64_t given = EquationProfile(description, GivenOrder(description.NodeCount()));
    const std::int64_t reducing = EquationProfile(description, ReducingOrder(description));
    ASSERT_LT(4 * fewest, 3 * std::min(given, reducing)) << "the model no longer shows the case";

    std::vector<double> x(static_cast<std::size_t>(description.equationCount));
    ProfileSolver solver;
    ASSERT_EQ(solver.SolveEquations(ProfileSolver::kJobSetUp, description, solid.model.stream,
                                    std::vector<double>(x.size(), 1.0), x),
              SolverStatus::Ok);
    EXPECT_LE(solver.ProfileSize(), most);
}

}  // namespace
