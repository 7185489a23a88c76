#include "solver/NodeRenumbering.h"

#include <algorithm>
#include <optional>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"
#include "model/StableSortWithLooks.h"

// The per-node arrays below are indexed by node number (1..N); entry 0 is
// unused. During the labelling the new-number array doubles as each node's
// status: 0 not reached, and while a component is numbered -2 inactive,
// -1 preactive, 0 active; a positive value is the node's new number.

namespace {

constexpr int kInactive = -2;
constexpr int kPreactive = -1;
constexpr int kActive = 0;
constexpr int kDistanceWeight = 1;
constexpr int kDegreeWeight = 2;

// The highest of the keys set at positions 1..capacity, ties to the lowest
// position: a segment tree whose every inner entry holds the winning position
// of its range (0 when the range is empty).
class BestPositionTree {
public:
    // The tree grows with the model: freed with looks.
    ~BestPositionTree() {
        ReleaseWithLooks(winner_);
        ReleaseWithLooks(key_);
    }

    // Empty, for positions 1..capacity; false, unfinished, once the watched
    // calculation is cancelled.
    bool Prepare(int capacity) {
        while (leaves_ < capacity) leaves_ *= 2;
        return AssignWithLooks(winner_, 2 * static_cast<std::size_t>(leaves_), 0) &&
               AssignWithLooks(key_, static_cast<std::size_t>(capacity) + 1, 0);
    }

    void Set(int position, int key) {
        key_[position] = key;
        Update(position, position);
    }
    void Clear(int position) { Update(position, 0); }
    // A set position's key grown: the ranges up from it are each won by it
    // or by the winner it had to beat, and nothing changes above the first
    // range whose winner it does not beat.
    void Raise(int position, int key) {
        key_[position] = key;
        for (int entry = (leaves_ + position - 1) / 2; entry >= 1; entry /= 2) {
            const int won = winner_[entry];
            if (won != position && (key_[won] > key || (key_[won] == key && won < position))) return;
            winner_[entry] = position;
        }
    }
    // 0 when no position is set.
    int Best() const { return winner_[1]; }

private:
    void Update(int position, int leafValue) {
        int entry = leaves_ + position - 1;
        winner_[entry] = leafValue;
        for (entry /= 2; entry >= 1; entry /= 2) {
            const int left = winner_[2 * entry];
            const int right = winner_[2 * entry + 1];
            const int won = left == 0 || (right != 0 && key_[right] > key_[left]) ? right : left;
            // An entry that another position still wins is as it was, and so
            // is everything above it: only this position's key has changed.
            if (won == winner_[entry] && won != position) return;
            winner_[entry] = won;
        }
    }

    int leaves_ = 1;
    std::vector<int> winner_;
    std::vector<int> key_;
};

// Work lists of one labelling: the level list (later the numbering queue), the
// level pointers (later the priorities, indexed by node), the last level, the
// queue's best-entry tree with each queued node's position, and the nodes by
// ascending degree (ties in node order) with the first that may still be
// unreached. Prepared with looks: the lists of a large model are fresh pages,
// and sorting its nodes takes a while.
struct LabelWork {
    // False, unfinished, once the watched calculation is cancelled.
    bool Prepare(int nodeCount, const NodeAdjacency& adjacency) {
        const auto size = static_cast<std::size_t>(nodeCount);
        if (!AssignWithLooks(levelList, size + 1, 0) || !AssignWithLooks(levelStart, size + 2, 0) ||
            !AssignWithLooks(lastLevel, size + 1, 0) || !queueTree.Prepare(nodeCount) ||
            !AssignWithLooks(queuePosition, size + 1, 0) || !AssignWithLooks(byDegree, size, 0))
            return false;
        for (int i = 1; i <= nodeCount; ++i) {
            if (CancelWatch::RequestedAt(i)) return false;
            byDegree[i - 1] = i;
        }
        return StableSortWithLooks(
            byDegree, [&](int a, int b) { return adjacency.Degree(a) < adjacency.Degree(b); },
            CancelWatch::Looks());
    }

    // The lists grow with the model: freed with looks.
    ~LabelWork() {
        for (std::vector<int>* list : {&levelList, &levelStart, &lastLevel, &queuePosition, &byDegree})
            ReleaseWithLooks(*list);
    }

    std::vector<int> levelList;
    std::vector<int> levelStart;
    std::vector<int> lastLevel;
    BestPositionTree queueTree;
    std::vector<int> queuePosition;
    std::vector<int> byDegree;
    std::size_t firstMaybeUnreached = 0;
};

struct LevelShape {
    int depth = 0;
    int width = 0;
};

// Rooted level structure over the nodes whose status is 0, breadth first from
// root. Gives up once a level reaches maxWidth nodes; the closing pointer
// levelStart[depth + 1] is only written for a complete structure. A structure
// walks a whole component, so it looks as it goes: nothing, unfinished, once
// the watched calculation is cancelled. Either way status is left as found.
std::optional<LevelShape> BuildRootedLevels(int root, int maxWidth, const NodeAdjacency& adjacency,
                                            std::vector<int>& status, std::vector<int>& levelList,
                                            std::vector<int>& levelStart) {
    status[root] = 1;
    levelList[1] = root;
    int count = 1;
    int levelEnd = 0;
    int levelWidth = 1;
    LevelShape shape{0, 1};
    bool complete = true;
    bool cancelled = false;
    while (levelWidth > 0 && !cancelled) {
        const int levelBegin = levelEnd + 1;
        levelEnd = count;
        ++shape.depth;
        levelStart[shape.depth] = levelBegin;
        for (int i = levelBegin; i <= levelEnd; ++i) {
            if (CancelWatch::RequestedAt(i)) {
                cancelled = true;
                break;
            }
            const int node = levelList[i];
            for (int a = adjacency.rowStart[node]; a < adjacency.rowStart[node + 1]; ++a) {
                const int neighbour = adjacency.adjacent[a];
                if (status[neighbour] == 0) {
                    levelList[++count] = neighbour;
                    status[neighbour] = 1;
                }
            }
        }
        levelWidth = count - levelEnd;
        shape.width = std::max(shape.width, levelWidth);
        if (shape.width >= maxWidth) {
            complete = false;
            break;
        }
    }
    if (complete && !cancelled) levelStart[shape.depth + 1] = levelEnd + 1;
    for (int i = 1; i <= count; ++i) status[levelList[i]] = 0;
    if (cancelled) return std::nullopt;
    return shape;
}

// Stable sort of list[1..count] by ascending key[node].
void SortByKey(int count, std::vector<int>& list, const std::vector<int>& key) {
    std::stable_sort(list.begin() + 1, list.begin() + count + 1, [&](int a, int b) { return key[a] < key[b]; });
}

struct ComponentStart {
    int startNode = 0;
    int size = 0;
};

// Start and end node of the next unnumbered component. Leaves the end node's
// level structure in the work lists and each component node's distance from
// the end node in status. Each level structure walks the whole component, so
// the watch is asked before each; false, unfinished, once the user cancels.
bool FindPseudoPeripheralNodes(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& status,
                               LabelWork& work, ComponentStart& found) {
    // The first unreached node of least degree; numbered nodes never return
    // to 0, so the search goes on from where the last one stopped.
    found = ComponentStart{};
    while (status[work.byDegree[work.firstMaybeUnreached]] != 0) ++work.firstMaybeUnreached;
    found.startNode = work.byDegree[work.firstMaybeUnreached];
    const std::optional<LevelShape> firstShape =
        BuildRootedLevels(found.startNode, nodeCount + 1, adjacency, status, work.levelList, work.levelStart);
    if (!firstShape) return false;
    LevelShape startShape = *firstShape;
    found.size = work.levelStart[startShape.depth + 1] - 1;

    int endNode = 0;
    int endDepth = 0;
    bool restart = true;
    while (restart) {
        restart = false;
        // Candidates: the last level, one node per distinct degree, least degree first.
        const int first = work.levelStart[startShape.depth];
        const int last = work.levelStart[startShape.depth + 1] - 1;
        int candidateCount = 0;
        for (int i = first; i <= last; ++i) {
            const int node = work.levelList[i];
            work.lastLevel[++candidateCount] = node;
            work.levelStart[node] = adjacency.Degree(node);
        }
        if (candidateCount > 1) SortByKey(candidateCount, work.lastLevel, work.levelStart);
        const int listed = candidateCount;
        candidateCount = 1;
        int degree = work.levelStart[work.lastLevel[1]];
        for (int i = 2; i <= listed; ++i) {
            const int node = work.lastLevel[i];
            if (work.levelStart[node] != degree) {
                degree = work.levelStart[node];
                work.lastLevel[++candidateCount] = node;
            }
        }

        int maxWidth = found.size + 1;
        int lastExamined = 0;
        for (int c = 1; c <= candidateCount; ++c) {
            if (CancelWatch::Requested()) return false;
            lastExamined = work.lastLevel[c];
            const std::optional<LevelShape> candidateShape =
                BuildRootedLevels(lastExamined, maxWidth, adjacency, status, work.levelList, work.levelStart);
            if (!candidateShape) return false;
            const LevelShape shape = *candidateShape;
            if (shape.width >= maxWidth) continue;
            if (shape.depth > startShape.depth) {
                found.startNode = lastExamined;
                startShape = shape;
                restart = true;
                break;
            }
            endNode = lastExamined;
            endDepth = shape.depth;
            maxWidth = shape.width;
        }
        if (!restart && lastExamined != endNode) {
            const std::optional<LevelShape> endShape =
                BuildRootedLevels(endNode, found.size + 1, adjacency, status, work.levelList, work.levelStart);
            if (!endShape) return false;
            endDepth = endShape->depth;
        }
    }

    for (int level = 1; level <= endDepth; ++level) {
        for (int i = work.levelStart[level]; i < work.levelStart[level + 1]; ++i) {
            if (CancelWatch::RequestedAt(i)) return false;
            status[work.levelList[i]] = level - 1;
        }
    }
    return true;
}

// Numbers the component listed in levelList[1..component.size] from
// lastNumber + 1 on. The queue takes its entry of highest priority, ties to the
// earliest position, and the last entry moves into the taken place; the tree
// finds that entry without scanning the queue. Stops unfinished once the
// calculation is cancelled.
void NumberComponent(const ComponentStart& component, int& lastNumber, const NodeAdjacency& adjacency,
                     std::vector<int>& status, LabelWork& work) {
    std::vector<int>& queue = work.levelList;
    std::vector<int>& priority = work.levelStart;
    std::vector<int>& position = work.queuePosition;
    BestPositionTree& tree = work.queueTree;
    for (int i = 1; i <= component.size; ++i) {
        if (CancelWatch::RequestedAt(i)) return;
        const int node = queue[i];
        priority[node] = kDistanceWeight * status[node] - kDegreeWeight * (adjacency.Degree(node) + 1);
        status[node] = kInactive;
    }
    int queued = 0;
    const auto enqueue = [&](int node) {
        queue[++queued] = node;
        position[node] = queued;
        status[node] = kPreactive;
        tree.Set(queued, priority[node]);
    };
    const auto raise = [&](int node) {
        priority[node] += kDegreeWeight;
        if (status[node] == kPreactive || status[node] == kActive) tree.Raise(position[node], priority[node]);
    };
    const auto raiseNeighbours = [&](int node) {
        for (int a = adjacency.rowStart[node]; a < adjacency.rowStart[node + 1]; ++a) {
            const int neighbour = adjacency.adjacent[a];
            raise(neighbour);
            if (status[neighbour] == kInactive) enqueue(neighbour);
        }
    };

    enqueue(component.startNode);
    while (queued > 0) {
        if (CancelWatch::RequestedAt(lastNumber)) return;
        const int best = tree.Best();
        const int next = queue[best];
        const int last = queue[queued];
        queue[best] = last;
        position[last] = best;
        tree.Set(best, priority[last]);
        tree.Clear(queued);
        --queued;

        if (status[next] == kPreactive) raiseNeighbours(next);
        status[next] = ++lastNumber;
        for (int a = adjacency.rowStart[next]; a < adjacency.rowStart[next + 1]; ++a) {
            const int neighbour = adjacency.adjacent[a];
            if (status[neighbour] == kPreactive) {
                raise(neighbour);
                status[neighbour] = kActive;
                raiseNeighbours(neighbour);
            }
        }
    }
}

// Numbers the component listed in levelList[1..component.size] breadth first
// from its start node, the unreached neighbours of each node by ascending
// degree (ties in node order), and gives the numbers from the last node so
// numbered back: the reverse Cuthill-McKee order. Stops unfinished once the
// calculation is cancelled.
void NumberComponentByLevels(const ComponentStart& component, int& lastNumber, const NodeAdjacency& adjacency,
                             std::vector<int>& status, LabelWork& work) {
    std::vector<int>& order = work.levelList;
    for (int i = 1; i <= component.size; ++i) {
        if (CancelWatch::RequestedAt(i)) return;
        status[order[i]] = kInactive;
    }
    const auto lessDegree = [&](int a, int b) {
        return adjacency.Degree(a) != adjacency.Degree(b) ? adjacency.Degree(a) < adjacency.Degree(b) : a < b;
    };
    int reached = 1;
    order[1] = component.startNode;
    status[component.startNode] = kPreactive;
    for (int i = 1; i <= reached; ++i) {
        if (CancelWatch::RequestedAt(i)) return;
        const int node = order[i];
        const int firstNew = reached + 1;
        for (int a = adjacency.rowStart[node]; a < adjacency.rowStart[node + 1]; ++a) {
            const int neighbour = adjacency.adjacent[a];
            if (status[neighbour] != kInactive) continue;
            status[neighbour] = kPreactive;
            order[++reached] = neighbour;
        }
        std::sort(order.begin() + firstNew, order.begin() + reached + 1, lessDegree);
    }
    for (int i = 1; i <= reached; ++i) status[order[i]] = lastNumber + reached - i + 1;
    lastNumber += reached;
}

// Numbers every connected component, one after the other, each from the
// start node that FindPseudoPeripheralNodes finds for it with numberComponent.
// Stops unfinished once the calculation is cancelled.
template <class NumberOneComponent>
void LabelEachComponent(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& newNumber,
                        NumberOneComponent numberComponent) {
    LabelWork work;
    if (!AssignWithLooks(newNumber, static_cast<std::size_t>(nodeCount) + 1, 0) ||
        !work.Prepare(nodeCount, adjacency))
        return;
    int lastNumber = 0;
    while (lastNumber < nodeCount && !CancelWatch::Requested()) {
        ComponentStart component;
        if (!FindPseudoPeripheralNodes(nodeCount, adjacency, newNumber, work, component)) return;
        numberComponent(component, lastNumber, adjacency, newNumber, work);
    }
}

// The profiles under the old and the new numbers; unfinished once the
// calculation is cancelled.
ProfileComparison ComputeProfiles(int nodeCount, const std::vector<int>& newNumber, const NodeAdjacency& adjacency) {
    ProfileComparison profiles{nodeCount, nodeCount};
    for (int i = 1; i <= nodeCount; ++i) {
        if (CancelWatch::RequestedAt(i)) break;
        int oldLeast = i;
        int newLeast = newNumber[i];
        for (int a = adjacency.rowStart[i]; a < adjacency.rowStart[i + 1]; ++a) {
            const int neighbour = adjacency.adjacent[a];
            oldLeast = std::min(oldLeast, neighbour);
            newLeast = std::min(newLeast, newNumber[neighbour]);
        }
        profiles.oldProfile += i - oldLeast;
        profiles.newProfile += newNumber[i] - newLeast;
    }
    return profiles;
}

}  // namespace

void ElementNodeLists::AddElement(const std::vector<int>& elementNodes) {
    nodes.insert(nodes.end(), elementNodes.begin(), elementNodes.end());
    start.push_back(static_cast<int>(nodes.size()));
}

bool ElementListsAreValid(int nodeCount, const ElementNodeLists& elements) {
    if (nodeCount < 0 || elements.start.empty() || elements.start.front() != 0) return false;
    for (std::size_t e = 1; e < elements.start.size(); ++e) {
        if (CancelWatch::RequestedAt(e) || elements.start[e] < elements.start[e - 1]) return false;
    }
    if (static_cast<std::size_t>(elements.start.back()) != elements.nodes.size()) return false;
    for (std::size_t p = 0; p < elements.nodes.size(); ++p) {
        if (CancelWatch::RequestedAt(p)) return false;
        if (elements.nodes[p] < 1 || elements.nodes[p] > nodeCount) return false;
    }
    return true;
}

bool BuildNodeAdjacency(int nodeCount, const ElementNodeLists& elements, NodeAdjacency& adjacency) {
    if (!ElementListsAreValid(nodeCount, elements)) return false;

    // The elements that hold each node, in element order, once each.
    std::vector<int> holderStart;
    if (!AssignWithLooks(holderStart, static_cast<std::size_t>(nodeCount) + 2, 0)) return false;
    for (std::size_t p = 0; p < elements.nodes.size(); ++p) {
        if (CancelWatch::RequestedAt(p)) return false;
        ++holderStart[elements.nodes[p] + 1];
    }
    for (int i = 1; i <= nodeCount + 1; ++i) {
        if (CancelWatch::RequestedAt(i)) return false;
        holderStart[i] += holderStart[i - 1];
    }
    std::vector<int> holders;
    if (!AssignWithLooks(holders, elements.nodes.size(), 0)) return false;
    std::vector<int> holderEnd;
    if (!CopyWithLooks(holderStart, holderEnd)) return false;
    holderEnd.pop_back();
    // Each element gives each of its nodes at most its other nodes.
    std::size_t mostAdjacent = 0;
    for (int e = 0; e < elements.ElementCount(); ++e) {
        if (CancelWatch::RequestedAt(e)) return false;
        const auto size = static_cast<std::size_t>(elements.start[e + 1] - elements.start[e]);
        mostAdjacent += size * size;
        for (int p = elements.start[e]; p < elements.start[e + 1]; ++p) {
            const int node = elements.nodes[p];
            if (holderEnd[node] > holderStart[node] && holders[holderEnd[node] - 1] == e) continue;
            holders[holderEnd[node]++] = e;
        }
    }

    // Taking the pairs of positions element by element, a row meets its
    // partners in this order: element after element, and in each the other
    // nodes in list order. The row keeps each partner where it first met it.
    std::vector<int> listedInRowOf;
    if (!AssignWithLooks(listedInRowOf, static_cast<std::size_t>(nodeCount) + 1, 0) ||
        !AssignWithLooks(adjacency.rowStart, static_cast<std::size_t>(nodeCount) + 2, 0))
        return false;
    adjacency.adjacent.clear();
    // Room for all at once: growing a list of millions on the way copies it
    // and frees the old one in stretches without looks.
    adjacency.adjacent.reserve(mostAdjacent);
    for (int i = 1; i <= nodeCount; ++i) {
        if (CancelWatch::RequestedAt(i)) return false;
        adjacency.rowStart[i] = static_cast<int>(adjacency.adjacent.size());
        listedInRowOf[i] = i;  // a node is not its own neighbour
        for (int h = holderStart[i]; h < holderEnd[i]; ++h) {
            const int e = holders[h];
            for (int p = elements.start[e]; p < elements.start[e + 1]; ++p) {
                const int partner = elements.nodes[p];
                if (listedInRowOf[partner] == i) continue;
                listedInRowOf[partner] = i;
                adjacency.adjacent.push_back(partner);
            }
        }
    }
    adjacency.rowStart[nodeCount + 1] = static_cast<int>(adjacency.adjacent.size());
    return true;
}

void LabelComponents(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& newNumber) {
    LabelEachComponent(nodeCount, adjacency, newNumber, NumberComponent);
}

void LabelComponentsByLevels(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& newNumber) {
    LabelEachComponent(nodeCount, adjacency, newNumber, NumberComponentByLevels);
}

ProfileComparison LabelNodes(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& newNumber) {
    LabelComponents(nodeCount, adjacency, newNumber);
    if (CancelWatch::Requested()) return {};
    ProfileComparison profiles = ComputeProfiles(nodeCount, newNumber, adjacency);
    if (profiles.newProfile > profiles.oldProfile) {
        for (int i = 1; i <= nodeCount; ++i) {
            if (CancelWatch::RequestedAt(i)) return {};
            newNumber[i] = i;
        }
        profiles.newProfile = profiles.oldProfile;
    }
    return profiles;
}

bool RenumberMeshNodes(int N, int nElements, int nEntries, const int P[], const int Q[], int newNumber[]) {
    if (N < 0 || nElements < 0 || nEntries < 0) return false;
    if (N == 0) return true;
    if (P == nullptr || newNumber == nullptr || (Q == nullptr && nEntries > 0)) return false;
    ElementNodeLists elements;
    elements.start.assign(nElements + 1, 0);
    for (int e = 0; e <= nElements; ++e) {
        if (CancelWatch::RequestedAt(e)) return false;
        elements.start[e] = P[e] - 1;
    }
    if (elements.start.back() != nEntries) return false;
    if (nEntries > 0) elements.nodes.assign(Q, Q + nEntries);

    NodeAdjacency adjacency;
    if (!BuildNodeAdjacency(N, elements, adjacency)) return false;
    std::vector<int> numbers;
    LabelNodes(N, adjacency, numbers);
    if (CancelWatch::Requested()) return false;
    std::copy(numbers.begin() + 1, numbers.end(), newNumber);
    return true;
}
