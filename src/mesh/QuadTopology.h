#pragma once
// Shared ground of the quadrilateral stages: node element lists, the element
// across a side, positions in an element's cyclic node list, corner angles,
// and the test every change passes before it is made: no element may be
// inverted and no quadrilateral may lose its convexity.

#include "mesh/MeshStatus.h"
#include "mesh/MeshStore.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

// Empties every node's element list, then appends every element (ascending id)
// to the lists of its nodes that exist. With looks, stops unfinished when
// they find a stop.
void RebuildNodeElementLists(CMeshStore& store, StageLooks& looks);
void RebuildNodeElementLists(CMeshStore& store);

// The ids of the store's elements, ascending, looking as it walks a large
// mesh; unfinished once the looks find a stop.
std::vector<int> ElementIds(const CMeshStore& store, StageLooks& looks);

// The element other than `excluded` that node a lists and that holds node b;
// 0 when none (or when a is missing).
int ElementAround(const CMeshStore& store, int a, int b, int excluded);

// Position of a node in an element's node list; -1 when absent.
int PositionIn(const T_MESHELEM_D& element, int nodeId);
// The node k places after nodeId in the element's cyclic order; 0 when absent.
int NodeAfter(const T_MESHELEM_D& element, int nodeId, int k);
bool Holds(const std::vector<int>& list, int value);
// First occurrence only; nothing when absent.
void ReplaceFirst(std::vector<int>& list, int from, int to);
void RemoveFirst(std::vector<int>& list, int value);
// Inserts value right after the first occurrence of `after` (appends when it
// is last or absent).
void InsertAfter(std::vector<int>& list, int after, int value);

// Inline: the quadrilateral stages ask these at every corner of every
// element on every sweep.
inline bool IsTriangle(const T_MESHELEM_D* element)
{
    return element != nullptr && element->nodes.size() == 3;
}
inline bool IsQuadrilateral(const T_MESHELEM_D* element)
{
    return element != nullptr && element->nodes.size() == 4;
}
inline bool IsFixed(const CMeshStore& store, int nodeId)
{
    const T_MESHNODE_D* node = store.FindMeshNode(nodeId);
    return node != nullptr && node->fixed;
}
// Exists and is not fixed.
inline bool IsFree(const CMeshStore& store, int nodeId)
{
    const T_MESHNODE_D* node = store.FindMeshNode(nodeId);
    return node != nullptr && !node->fixed;
}
// Length of its element list; -1 when missing.
inline int ElementCountAt(const CMeshStore& store, int nodeId)
{
    const T_MESHNODE_D* node = store.FindMeshNode(nodeId);
    return node == nullptr ? -1 : static_cast<int>(node->elements.size());
}

// Signed angle at v from n to p, degrees in (-180, 180].
double PlainAngle(const CMeshStore& store, int v, int n, int p);
// The same plus 360 when negative: [0, 360).
double CornerAngle(const CMeshStore& store, int v, int n, int p);

// A triangle counter-clockwise with an area above rounding, or a strictly
// convex counter-clockwise quadrilateral.
bool IsSoundShape(std::span<const MeshPoint> corners);
bool IsSoundElement(const CMeshStore& store, const T_MESHELEM_D& element);

// A change described before it is made: node moves, element reshapes, new
// elements and removals. Sound() tells whether every element it leaves behind
// (the reshaped and new ones, and the untouched ones around a moved node) is
// sound.
class ChangeCheck {
public:
    explicit ChangeCheck(const CMeshStore& store) : m_store(store) {}

    ChangeCheck& Move(int nodeId, const MeshPoint& to);
    // A node the change would make, under a stand-in id below 0.
    ChangeCheck& Place(int standInId, const MeshPoint& at);
    // elementId 0 describes a new element.
    ChangeCheck& Shape(int elementId, const std::vector<int>& nodes);
    ChangeCheck& Remove(int elementId);
    bool Sound() const;

private:
    // Where the change puts the node (or its stand-in); null when it stays.
    const MeshPoint* MovedTo(int nodeId) const;
    bool ShapeIsSound(std::span<const int> nodes) const;

    // Flat lists, searched in line: a check holds a few entries, and the
    // merging and clean-up passes make one for every candidate they weigh.
    const CMeshStore& m_store;
    std::vector<std::pair<int, MeshPoint>> m_moves;  // one entry per node
    std::vector<int> m_shapeNodes;  // the shapes' nodes one after another
    std::vector<std::size_t> m_shapeEnds;  // where each shape's nodes end
    std::vector<int> m_touched;
};

// Lets a sweep pass over the elements where a rule would do nothing again.
// A rule asked at an element reads no further than two rings: the element's
// nodes, the elements those nodes list, and the nodes of those (their places,
// element lists, and whether they exist). A change therefore reaches the
// elements listed by the nodes of the elements listed by the nodes of the
// elements it reshapes or removes, as they stand before it is made; it
// reaches no other. A rule that left an element as it was leaves it so again
// until a change reaches it.
class ChangeReach {
public:
    // One rule's record, by element id: the clock at which the rule last left
    // the element as it was; 0 before it was asked.
    using Settled = std::vector<unsigned>;

    // True when the rule that keeps `settled` may pass over the element.
    // Otherwise the rule is about to be asked, and the element counts as
    // left as it was from now: a change the rule makes there must reach it.
    bool PassOver(Settled& settled, int elementId) const;
    // Called by every change just before it is made, with every element it
    // reshapes or removes, the asked element among them; every node it moves,
    // removes or files elsewhere must be a node of one of them. Relies on the
    // node element lists matching the elements' nodes.
    void Reach(const CMeshStore& store, std::initializer_list<int> touched);

private:
    unsigned m_clock = 1;
    std::vector<unsigned> m_reachedAt;  // by element id
    std::vector<int> m_reachedNodes;
};

// Moves a node to the mean of the given nodes (it may be one of them); its
// size becomes the mean of theirs.
void MoveToMeanOf(CMeshStore& store, int nodeId, const std::vector<int>& averaged);

// Mean of node positions, and the mean of their sizes.
MeshPoint MeanPoint(const CMeshStore& store, const std::vector<int>& nodeIds);
double MeanSize(const CMeshStore& store, const std::vector<int>& nodeIds);
