#pragma once
// Node insertion into the triangulation of the store, the edge flip, and the
// Lawson flips that make the triangulation Delaunay again around a new node.

#include "mesh/MeshStore.h"

#include <vector>

// Replaces the diagonal of the two triangles on an edge by the other diagonal,
// keeping the ids of the edge and of both elements. Refused (false, nothing
// changed) when the edge lacks a triangle on either side or when either new
// triangle would not have a positive area; a flip that removes a degenerate
// triangle passes that test.
bool FlipEdge(CMeshStore& store, int edgeId);

// Lawson flips around a newly inserted node, in passes over the edges opposite
// it in ascending id, until a pass flips nothing.
void RestoreDelaunay(CMeshStore& store, int nodeId);

// Size at a point inside a triangle, interpolated from the corners that set a
// limit, a corner's weight fading where the point lies many of its sizes
// away; kMeshSizeUnlimited when none does.
double InterpolateMeshSize(const CMeshStore& store, int elementId, double x, double y);

// The sizes of a new node at (x, y) inside a triangle. `grown` is
// interpolated from its corners, each asking the size the mesh grows to away
// from it where it has one. The small elements along a finely drawn arc give
// way to the arc's own size within a few rows with no bound on the growth of
// its own: a triangle is refined to within kGrowingCornerAllowance of its
// smallest corner's size, so the row along the arc stays small, and the
// Delaunay triangulation grades the rows beyond. `own` is that size, but no
// larger than a corner that grows gradually (gradedGrowth) lets a node at
// that distance be; the node then grows on to `grown` as gradually.
struct NewNodeSizes {
    double own = kMeshSizeUnlimited;
    double grown = kMeshSizeUnlimited;
};
NewNodeSizes NewNodeSizesAt(const CMeshStore& store, int elementId, double x, double y);

// A node asked for again takes the smaller size and the smaller of the sizes
// the mesh takes away from it.
void AskNodeSizes(T_MESHNODE_D& node, double size, double grownSize);

// The element containing (x, y), the lowest id when it lies on a shared side;
// 0 when none. The search starts at startElement (any element when 0).
int LocateMeshElement(const CMeshStore& store, double x, double y, int startElement);

// Inserts a node at xy and returns its id: an existing node when one lies
// within a small fraction of the local size (it becomes fixed when fixed is
// true and takes the smaller sizes when size is not 0), else a new node. Size
// 0 asks for the sizes of NewNodeSizesAt; a given size may grow to grownSize.
// Returns 0, changing nothing, when xy lies in no element, on a boundary
// segment, or on the outer side of the mesh.
int InsertMeshNode(CMeshStore& store, const double xy[2], double size, bool fixed, int startElement = 0,
                   double grownSize = 0.0);

// Elements around a node in turning order, found through the node's element
// hint and the neighbour links; empty when the hint is stale.
std::vector<int> ElementsAroundNode(const CMeshStore& store, int nodeId);
