#pragma once
// Nodes of two boundary curves facing each other across a narrow gap (the two
// faces of a ligament beside a hole, the faces of a thin wall) stand
// opposite each other. Divided alike but started from different points,
// the faces' nodes drift in and out of step along the gap, the first
// triangles across it change shape from one to the next, and the refinement
// splits some of them and not others: the count of elements then jumps from
// one level to the next as the drift changes, a finer level sometimes taking
// half as many.

#include <vector>

#include "mesh/MeshGeometry.h"
#include "mesh/MeshStatus.h"

// A boundary curve's planned nodes, in order along it, both ends included.
struct AlignableCurve {
    const std::vector<MeshPoint>* points;  // the curve as drawn
    int firstPointId = 0;
    int lastPointId = 0;
    std::vector<MeshPoint>* nodes;
    bool evenlyDivided = false;  // its nodes are the same distance apart
    double* nodeSize = nullptr;  // the size its nodes ask where it is their spacing
};

// Moves interior nodes of straight, evenly divided curves onto the foot of
// a node of another curve across a gap narrower than three of their
// spacings, each by at most half a spacing, keeping their order. Curves
// that meet at a point are not aligned with each other. Faces aligned whose
// nodes ask sizes that differ only by the rounding of their counts ask the
// smaller, so that the triangles across the gap are all sized alike. False
// when the poll says stop.
bool AlignNodesAcrossGaps(std::vector<AlignableCurve>& curves, const MeshCancelPoll& poll);
