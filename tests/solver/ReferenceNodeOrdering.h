#pragma once

// A plain, quadratic implementation of the node adjacency and the labelling,
// kept as the oracle that the fast ones must match array for array: the ends
// of each component are found by whole walks from every candidate, the
// numbering queue is scanned linearly for its best entry and every row is
// scanned for a duplicate before a partner is added.

#include <algorithm>
#include <map>
#include <utility>
#include <cstdint>
#include <vector>

#include "solver/NodeRenumbering.h"

namespace reference_ordering {

// Per-node arrays are indexed by node number (1..N). The new-number array
// doubles as the status: 0 not reached; while a component is numbered -2
// inactive, -1 preactive, 0 active; a positive value is the new number.
inline constexpr int kInactive = -2;
inline constexpr int kPreactive = -1;
inline constexpr int kActive = 0;
inline constexpr int kDistanceWeight = 1;
inline constexpr int kDegreeWeight = 2;

// Work lists of one labelling: the component's nodes (later the numbering
// queue) and the priorities, indexed by node.
struct LabelWork {
    explicit LabelWork(int nodeCount) : levelList(nodeCount + 1), levelStart(nodeCount + 2) {}
    std::vector<int> levelList;
    std::vector<int> levelStart;
};

// A breadth-first walk from root over the nodes whose status is 0, each
// node's neighbours taken in the order of its adjacency row.
struct Walk {
    std::vector<int> reached;   // in the order the walk reaches them, root first
    std::vector<int> distance;  // by node; -1 where the walk does not reach
    int eccentricity = 0;       // the largest distance
    int width = 0;              // the most nodes at one distance
};

inline Walk WalkFrom(int root, int nodeCount, const NodeAdjacency& adjacency, const std::vector<int>& status) {
    Walk walk;
    walk.distance.assign(nodeCount + 1, -1);
    walk.distance[root] = 0;
    walk.reached.push_back(root);
    for (std::size_t next = 0; next < walk.reached.size(); ++next) {
        const int node = walk.reached[next];
        for (int a = adjacency.rowStart[node]; a < adjacency.rowStart[node + 1]; ++a) {
            const int neighbour = adjacency.adjacent[a];
            if (status[neighbour] == 0 && walk.distance[neighbour] < 0) {
                walk.distance[neighbour] = walk.distance[node] + 1;
                walk.reached.push_back(neighbour);
            }
        }
    }
    walk.eccentricity = walk.distance[walk.reached.back()];
    std::vector<int> atDistance(walk.eccentricity + 1, 0);
    for (const int node : walk.reached) walk.width = std::max(walk.width, ++atDistance[walk.distance[node]]);
    return walk;
}

struct ComponentStart {
    int startNode = 0;
    int size = 0;
};

// Start and end node of the next unnumbered component, by whole walks from
// every candidate: the start is first the unnumbered node of least degree
// (the lowest numbered of them). The candidates for the end are the nodes
// farthest from the start, the first reached of each degree, least degree
// first; a candidate farther from its own farthest nodes than the start is
// becomes the start, and the search begins again from it. Otherwise the end
// is the candidate of the narrowest walk, the first of them. Lists the
// component in work.levelList and puts each of its nodes' distance from the
// end in status.
inline ComponentStart FindPseudoPeripheralNodes(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& status,
                                                LabelWork& work) {
    int start = 0;
    for (int i = 1; i <= nodeCount; ++i) {
        if (status[i] == 0 && (start == 0 || adjacency.Degree(i) < adjacency.Degree(start))) start = i;
    }
    Walk fromStart = WalkFrom(start, nodeCount, adjacency, status);
    const int size = static_cast<int>(fromStart.reached.size());
    Walk fromEnd;
    for (bool deeper = true; deeper;) {
        deeper = false;
        std::map<int, int> candidateOfDegree;
        for (const int node : fromStart.reached) {
            if (fromStart.distance[node] == fromStart.eccentricity)
                candidateOfDegree.emplace(adjacency.Degree(node), node);
        }
        int narrowest = size + 1;
        for (const auto& [degree, candidate] : candidateOfDegree) {
            Walk walk = WalkFrom(candidate, nodeCount, adjacency, status);
            if (walk.width >= narrowest) continue;
            if (walk.eccentricity > fromStart.eccentricity) {
                start = candidate;
                fromStart = std::move(walk);
                deeper = true;
                break;
            }
            narrowest = walk.width;
            fromEnd = std::move(walk);
        }
    }
    for (int k = 0; k < size; ++k) {
        const int node = fromEnd.reached[k];
        work.levelList[k + 1] = node;
        status[node] = fromEnd.distance[node];
    }
    return {start, size};
}

// Numbers the component listed in queue[1..componentSize] from lastNumber + 1 on.
inline void NumberComponent(const ComponentStart& component, int& lastNumber, const NodeAdjacency& adjacency,
                     std::vector<int>& status, std::vector<int>& queue, std::vector<int>& priority) {
    for (int i = 1; i <= component.size; ++i) {
        const int node = queue[i];
        priority[node] = kDistanceWeight * status[node] - kDegreeWeight * (adjacency.Degree(node) + 1);
        status[node] = kInactive;
    }
    int queued = 1;
    queue[1] = component.startNode;
    status[component.startNode] = kPreactive;

    const auto raiseNeighbours = [&](int node) {
        for (int a = adjacency.rowStart[node]; a < adjacency.rowStart[node + 1]; ++a) {
            const int neighbour = adjacency.adjacent[a];
            priority[neighbour] += kDegreeWeight;
            if (status[neighbour] == kInactive) {
                queue[++queued] = neighbour;
                status[neighbour] = kPreactive;
            }
        }
    };

    while (queued > 0) {
        int best = 1;
        int bestPriority = priority[queue[1]];
        for (int i = 2; i <= queued; ++i) {
            if (priority[queue[i]] > bestPriority) {
                best = i;
                bestPriority = priority[queue[i]];
            }
        }
        const int next = queue[best];
        queue[best] = queue[queued];
        --queued;

        if (status[next] == kPreactive) raiseNeighbours(next);
        status[next] = ++lastNumber;
        for (int a = adjacency.rowStart[next]; a < adjacency.rowStart[next + 1]; ++a) {
            const int neighbour = adjacency.adjacent[a];
            if (status[neighbour] == kPreactive) {
                priority[neighbour] += kDegreeWeight;
                status[neighbour] = kActive;
                raiseNeighbours(neighbour);
            }
        }
    }
}

// The profile of a numbering read row by row: each row holds its diagonal
// and reaches back to its earliest-numbered neighbour.
inline std::int64_t RowLengths(int nodeCount, const std::vector<int>& number, const NodeAdjacency& adjacency) {
    std::int64_t total = 0;
    for (int i = 1; i <= nodeCount; ++i) {
        int reach = 0;
        for (int a = adjacency.rowStart[i]; a < adjacency.rowStart[i + 1]; ++a)
            reach = std::max(reach, number[i] - number[adjacency.adjacent[a]]);
        total += 1 + reach;
    }
    return total;
}

inline ProfileComparison ComputeProfiles(int nodeCount, const std::vector<int>& newNumber,
                                         const NodeAdjacency& adjacency) {
    std::vector<int> given(nodeCount + 1);
    for (int i = 0; i <= nodeCount; ++i) given[i] = i;
    return {RowLengths(nodeCount, given, adjacency), RowLengths(nodeCount, newNumber, adjacency)};
}

// Writes partner into the first empty slot of node's row unless it is there
// already. Returns false when the row is full without it.
enum class SlotResult { Present, Added, Full };

inline SlotResult AddToRow(int node, int partner, const std::vector<int>& rowStart, std::vector<int>& slots) {
    for (int a = rowStart[node]; a < rowStart[node + 1]; ++a) {
        if (slots[a] == partner) return SlotResult::Present;
        if (slots[a] == 0) {
            slots[a] = partner;
            return SlotResult::Added;
        }
    }
    return SlotResult::Full;
}


inline bool BuildNodeAdjacency(int nodeCount, const ElementNodeLists& elements, NodeAdjacency& adjacency) {
    // Each position of a node in an element reserves one slot per partner there.
    std::vector<int> rowStart(nodeCount + 2, 0);
    for (int e = 0; e < elements.ElementCount(); ++e) {
        const int partners = elements.start[e + 1] - elements.start[e] - 1;
        for (int p = elements.start[e]; p < elements.start[e + 1]; ++p) rowStart[elements.nodes[p]] += partners;
    }
    int position = 0;
    for (int i = 1; i <= nodeCount; ++i) {
        const int reserved = rowStart[i];
        rowStart[i] = position;
        position += reserved;
    }
    rowStart[nodeCount + 1] = position;

    // Node numbers are positive, so 0 marks an empty slot.
    std::vector<int> slots(position, 0);
    for (int e = 0; e < elements.ElementCount(); ++e) {
        for (int p = elements.start[e]; p < elements.start[e + 1]; ++p) {
            for (int q = p + 1; q < elements.start[e + 1]; ++q) {
                const int i = elements.nodes[p];
                const int j = elements.nodes[q];
                if (i == j) continue;  // a node is not its own neighbour
                const SlotResult added = AddToRow(i, j, rowStart, slots);
                if (added == SlotResult::Full) return false;
                if (added == SlotResult::Added && AddToRow(j, i, rowStart, slots) == SlotResult::Full) return false;
            }
        }
    }

    // Compact the rows, keeping their order.
    adjacency.rowStart.assign(nodeCount + 2, 0);
    adjacency.adjacent.clear();
    adjacency.adjacent.reserve(slots.size());
    for (int i = 1; i <= nodeCount; ++i) {
        adjacency.rowStart[i] = static_cast<int>(adjacency.adjacent.size());
        for (int a = rowStart[i]; a < rowStart[i + 1] && slots[a] != 0; ++a) adjacency.adjacent.push_back(slots[a]);
    }
    adjacency.rowStart[nodeCount + 1] = static_cast<int>(adjacency.adjacent.size());
    return true;
}

inline void LabelComponents(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& newNumber) {
    newNumber.assign(nodeCount + 1, 0);
    LabelWork work(nodeCount);
    int lastNumber = 0;
    while (lastNumber < nodeCount) {
        const ComponentStart component = FindPseudoPeripheralNodes(nodeCount, adjacency, newNumber, work);
        NumberComponent(component, lastNumber, adjacency, newNumber, work.levelList, work.levelStart);
    }
}

inline ProfileComparison LabelNodes(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& newNumber) {
    reference_ordering::LabelComponents(nodeCount, adjacency, newNumber);
    ProfileComparison profiles = ComputeProfiles(nodeCount, newNumber, adjacency);
    if (profiles.newProfile > profiles.oldProfile) {
        for (int i = 1; i <= nodeCount; ++i) newNumber[i] = i;
        profiles.newProfile = profiles.oldProfile;
    }
    return profiles;
}

}  // namespace reference_ordering
