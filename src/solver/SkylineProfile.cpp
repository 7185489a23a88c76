/*
 * Turns the connectivity description into a compact graph, picks a node order for it, and derives
 * from that order the solver's equation numbering and skyline profile. BuildSolverGraph flattens
 * elements and rigid links into node records and packs each node's equations into one table with
 * offsets. OrderSolverEquations then labels the nodes under two reductions and under the given
 * order, numbers the equations of each with NumberSolverEquations, measures each result with
 * ComputeSkylineProfile and keeps the smallest. The graph must be built first and stays read-only
 * while it is ordered. The long loops poll CancelWatch and return false once a cancel is seen.
 */
#include "solver/SkylineProfile.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "model/CalculationCancel.h"
#include "solver/HubNodes.h"
#include "solver/TablesWithLooks.h"
#include "solver/TaskThreads.h"

namespace {

// Range of positions in graph.nodeEquations that belongs to a node.
struct EquationRange {
    // The range is half-open: begin is the node's first position and end is one past its last.
    int begin = 0;
    int end = 0;
};

// Nodes are 1-based while offset 0 belongs to node 1, so node n reads entries n - 1 and n.
EquationRange NodeEquationRange(const SolverGraph& graph, int node) {
    return {graph.nodeEquationStart[node - 1], graph.nodeEquationStart[node]};
}

// Searches the node's own few positions one by one; true only when the node itself lists the
// equation.
bool CarriesEquation(const SolverGraph& graph, int node, int equation) {
    const EquationRange range = NodeEquationRange(graph, node);
    return std::find(graph.nodeEquations.begin() + range.begin, graph.nodeEquations.begin() + range.end, equation) !=
           graph.nodeEquations.begin() + range.end;
}

}  // namespace

// Frees each large table first, then resets the whole description so its count reads as empty too.
void ReleaseWithLooks(ConnectivityDescription& description) {
    ReleaseWithLooks(description.elementNodes);
    ReleaseWithLooks(description.rigidLinks);
    ReleaseWithLooks(description.nodeEquations);
    description = ConnectivityDescription{};
}

void ReleaseWithLooks(SolverGraph& graph) {
    for (std::vector<int>* table :
         {&graph.records.start, &graph.records.nodes, &graph.nodeEquationStart, &graph.nodeEquations})
        ReleaseWithLooks(*table);
    ReleaseWithLooks(graph.links);
    graph = SolverGraph{};
}

void ReleaseWithLooks(SkylineProfile& profile) {
    for (std::vector<std::int64_t>* table : {&profile.newEquation, &profile.oldEquation, &profile.columnTop})
        ReleaseWithLooks(*table);
    profile = SkylineProfile{};
}

// Resets the graph first so nothing of an earlier build survives; after a false return it holds
// only what was built before the failure.
bool BuildSolverGraph(const ConnectivityDescription& description, SolverGraph& graph) {
    graph = SolverGraph{};
    graph.nodeCount = description.NodeCount();
    graph.equationCount = description.equationCount;
    // A model with no nodes or no equations has nothing to solve and is rejected.
    if (graph.nodeCount < 1 || graph.equationCount < 1) return false;

    // Room for all at once: lists of millions grown on the way are copied
    // into fresh blocks in stretches without looks.
    std::size_t recordNodes = 2 * description.rigidLinks.size(), carried = 0;
    // Each rigid link becomes a two-node record, hence the two nodes per link counted above, plus
    // every element's node list.
    for (const std::vector<int>& nodes : description.elementNodes) recordNodes += nodes.size();
    for (const std::vector<int>& equations : description.nodeEquations) carried += equations.size();
    graph.records.start.reserve(description.elementNodes.size() + description.rigidLinks.size() + 1);
    graph.records.nodes.reserve(recordNodes);
    graph.nodeEquationStart.reserve(description.nodeEquations.size() + 1);
    graph.nodeEquations.reserve(carried);

    for (const std::vector<int>& nodes : description.elementNodes) {
        if (CancelWatch::RequestedAt(graph.records.ElementCount())) return false;
        graph.records.AddElement(nodes);
    }
    for (const RigidLinkNodes& link : description.rigidLinks) {
        // A link that joins a node to itself is rejected, as is a cancel.
        if (CancelWatch::RequestedAt(graph.records.ElementCount()) || link.slave == link.master) return false;
        graph.records.AddElement({link.slave, link.master});
    }
    if (!ElementListsAreValid(graph.nodeCount, graph.records)) return false;
    graph.links = description.rigidLinks;

    // Offsets start at 0, so node lists {1,2}, {} and {3} give starts 0, 2, 2, 3, and node 2 gets
    // the empty range [2, 2).
    graph.nodeEquationStart.push_back(0);
    for (const std::vector<int>& equations : description.nodeEquations) {
        if (CancelWatch::RequestedAt(graph.nodeEquationStart.size())) return false;
        for (int equation : equations) {
            // Only the range is checked here; an equation carried twice, or by no node, is caught
            // when the equations are numbered.
            if (equation < 1 || equation > graph.equationCount) return false;
        }
        graph.nodeEquations.insert(graph.nodeEquations.end(), equations.begin(), equations.end());
        graph.nodeEquationStart.push_back(static_cast<int>(graph.nodeEquations.size()));
    }
    return true;
}

namespace {

// ProfileAndWavefront labels the components directly; the other order runs the level labelling
// through LabelAroundHubs.
void LabelSolverNodes(int nodeCount, const NodeAdjacency& adjacency, NodeOrdering ordering,
                      std::vector<int>& newNumber) {
    if (ordering == NodeOrdering::ProfileAndWavefront)
        LabelComponents(nodeCount, adjacency, newNumber);
    else
        LabelAroundHubs(nodeCount, adjacency, LabelComponentsByLevels, newNumber);
}

}  // namespace

// Builds its own adjacency and frees it once the labels are made; no profile is measured here.
bool OrderSolverNodes(const SolverGraph& graph, NodeOrdering ordering, std::vector<int>& newNumber) {
    NodeAdjacency adjacency;
    if (!BuildNodeAdjacency(graph.nodeCount, graph.records, adjacency) || CancelWatch::Requested()) return false;
    LabelSolverNodes(graph.nodeCount, adjacency, ordering, newNumber);
    ReleaseWithLooks(adjacency.adjacent);
    return !CancelWatch::Requested();
}

bool OrderSolverEquations(const SolverGraph& graph, SkylineProfile& profile, int threads) {
    // Five steps of about equal weight: the two node orders, and the profile
    // under each of them and under the given order.
    CancelWatch::BeginStage(5);
    // The adjacency is built once, only read by both tasks below, and freed before the given order
    // is profiled.
    NodeAdjacency adjacency;
    if (!BuildNodeAdjacency(graph.nodeCount, graph.records, adjacency) || CancelWatch::Requested()) return false;
    // Numbers the equations under one node order and measures its profile. Each call advances the
    // stage once, so the two tasks' labelling and profiling plus the given order make up the five
    // steps.
    const auto numberAndProfile = [&](const std::vector<int>& newNumber, SkylineProfile& numbered) {
        const bool done = NumberSolverEquations(graph, newNumber, numbered) && ComputeSkylineProfile(graph, numbered);
        CancelWatch::AdvanceStage();
        return done && !CancelWatch::Requested();
    };

    // Neither reduction is the smaller on every mesh: the one by distance
    // from an end node wins on combs of fins, the level-by-level one on stars,
    // whose side branches the first leaves open while it runs up another; and
    // the given order may beat both. The two reductions read nothing but the
    // adjacency, and are worked out side by side where there are threads.
    constexpr NodeOrdering kReductions[2] = {NodeOrdering::ProfileAndWavefront, NodeOrdering::ByLevelsAroundHubs};
    std::vector<int> newNumbers[2];
    SkylineProfile reduced[2];
    bool found[2] = {false, false};
    // Each task writes only its own slot of newNumbers, reduced and found, so the tasks share
    // nothing they write.
    RunTasks(2, threads, [&](int task) {
        LabelSolverNodes(graph.nodeCount, adjacency, kReductions[task], newNumbers[task]);
        CancelWatch::AdvanceStage();
        found[task] = !CancelWatch::Requested() && numberAndProfile(newNumbers[task], reduced[task]);
        ReleaseWithLooks(newNumbers[task]);
    });
    ReleaseWithLooks(adjacency.adjacent);
    std::vector<int> given;
    SkylineProfile unchanged;
    // The given order is tried only once both reductions have succeeded; any failure makes the
    // whole ordering fail.
    bool profiled = found[0] && found[1] && AssignWithLooks(given, static_cast<std::size_t>(graph.nodeCount) + 1, 0);
    if (profiled) {
        // Fills newNumber[i] = i, entry 0 included: the identity order, in which every node keeps
        // its place.
        std::iota(given.begin(), given.end(), 0);
        profiled = numberAndProfile(given, unchanged);
    }
    ReleaseWithLooks(given);
    // A tie keeps the earlier of the reduction by distance, the given order
    // and the reduction by levels.
    if (profiled) profile = std::move(reduced[0]);
    // Only a strictly smaller profile swaps in. With sizes 500, 500 and 480 for distance, given
    // and levels, the levels order wins; with 500, 480 and 480 the given order is kept. After a
    // swap the losing profile sits in *other and is freed.
    for (SkylineProfile* other : {&unchanged, &reduced[1]}) {
        if (profiled && other->profileSize < profile.profileSize) std::swap(profile, *other);
        ReleaseWithLooks(*other);
    }
    // Also covers the case where profiled is false and reduced[0] was never moved.
    ReleaseWithLooks(reduced[0]);
    return profiled;
}

bool NumberSolverEquations(const SolverGraph& graph, const std::vector<int>& newNumber, SkylineProfile& profile) {
    // A slave's positions whose equation its master carries are numbered at the master.
    std::vector<char> sharedWithMaster;
    // One flag per position in nodeEquations, set for each slave position whose equation the
    // master also lists. Those positions are skipped below, so the equation takes its number when
    // the master is reached.
    if (!AssignWithLooks(sharedWithMaster, graph.nodeEquations.size(), char{0})) return false;
    std::size_t linkIndex = 0;
    for (const RigidLinkNodes& link : graph.links) {
        if (CancelWatch::RequestedAt(linkIndex++)) return false;
        const EquationRange slave = NodeEquationRange(graph, link.slave);
        for (int p = slave.begin; p < slave.end; ++p) {
            if (CarriesEquation(graph, link.master, graph.nodeEquations[p])) sharedWithMaster[p] = 1;
        }
    }

    std::vector<int> nodeAt;
    // nodeAt inverts newNumber, so nodeAt[p] is the node placed p-th; newNumber must be a
    // permutation of 1..nodeCount.
    if (!AssignWithLooks(nodeAt, static_cast<std::size_t>(graph.nodeCount) + 1, 0)) return false;
    for (int i = 1; i <= graph.nodeCount; ++i) {
        if (CancelWatch::RequestedAt(i)) return false;
        nodeAt[newNumber[i]] = i;
    }

    const int n = graph.equationCount;
    if (!AssignWithLooks(profile.newEquation, static_cast<std::size_t>(n) + 1, std::int64_t{0})) return false;
    std::int64_t counter = 0;
    // Walks the nodes in the new order and hands out solver equations 1, 2, ... in each node's
    // listed order. If the first node carries model equations 7 and 3, they become 1 and 2.
    for (int p = 1; p <= graph.nodeCount; ++p) {
        if (CancelWatch::RequestedAt(p)) return false;
        const EquationRange range = NodeEquationRange(graph, nodeAt[p]);
        for (int position = range.begin; position < range.end; ++position) {
            if (sharedWithMaster[position]) continue;
            std::int64_t& mapped = profile.newEquation[graph.nodeEquations[position]];
            // A second number for one equation means that two nodes carry it without a link that
            // shares it.
            if (mapped != 0) return false;
            mapped = ++counter;
        }
    }
    // Fewer than n numbers means some equation is carried by no node.
    if (counter != n) return false;

    // This inverse is well defined because the checks above made newEquation a permutation of
    // 1..n.
    profile.oldEquation.assign(n + 1, 0);
    for (int old = 1; old <= n; ++old) {
        if (CancelWatch::RequestedAt(old)) return false;
        profile.oldEquation[profile.newEquation[old]] = old;
    }
    return true;
}

bool ComputeSkylineProfile(const SolverGraph& graph, SkylineProfile& profile) {
    const int n = graph.equationCount;
    std::vector<std::int64_t>& columnTop = profile.columnTop;
    columnTop.assign(n + 1, 0);

    // Calls visit with the solver number of every equation carried by every node of one record; a
    // link's shared equations are included.
    const auto forEachEquationOfRecord = [&](int record, auto&& visit) {
        for (int p = graph.records.start[record]; p < graph.records.start[record + 1]; ++p) {
            const EquationRange range = NodeEquationRange(graph, graph.records.nodes[p]);
            for (int position = range.begin; position < range.end; ++position) {
                visit(profile.newEquation[graph.nodeEquations[position]]);
            }
        }
    };
    for (int record = 0; record < graph.records.ElementCount(); ++record) {
        if (CancelWatch::RequestedAt(record)) return false;
        // A record couples all of its equations, so each of its columns must reach up to the
        // record's lowest equation. For equations 4, 7 and 9 the heights become at least 1, 4 and
        // 6. Starting at n lets any equation lower the value, and a record with no equations
        // visits nothing.
        std::int64_t lowest = n;
        forEachEquationOfRecord(record, [&](std::int64_t q) { lowest = std::min(lowest, q); });
        forEachEquationOfRecord(record, [&](std::int64_t q) { columnTop[q] = std::max(columnTop[q], q - lowest + 1); });
    }

    // Every column needs at least its diagonal; an equation outside every
    // element and link would leave a column with no storage at all.
    profile.maxColumnHeight = 0;
    for (int column = 1; column <= n; ++column) {
        if (CancelWatch::RequestedAt(column) || columnTop[column] < 1) return false;
        profile.maxColumnHeight = std::max<int>(profile.maxColumnHeight, static_cast<int>(columnTop[column]));
        // Turns the heights into running sums so that columnTop[j] is the address of the diagonal.
        // Heights 1, 2 and 3 give 1, 3 and 6, and a profile size of 6.
        columnTop[column] += columnTop[column - 1];
    }
    profile.profileSize = columnTop[n];
    return true;
}
