#pragma once
// Whether a domain's boundary crosses itself: two of its segments cross at a
// point inside both. The mesh's boundary edges run along those segments, so
// such a boundary can never be kept in the mesh; finding it from the input
// spares placing every boundary node first.

#include "mesh/MeshGeometry.h"
#include "mesh/MeshStatus.h"

#include <optional>
#include <vector>

// The polylines are the boundary's curves, each once. Segments that only touch
// or overlap along a line do not count. A sweep across the plane keeps the
// segments it meets in their order along the sweep line and tests each only
// against its neighbours there, where the first crossing shows itself: the
// work grows as n log n in the segment count, however the segments lie (the
// rays of a star, say, each span much of the width).
bool BoundaryCrossesItself(const std::vector<std::vector<MeshPoint>>& polylines);
// The same, asking the poll as it goes: nothing once the poll says stop.
std::optional<bool> BoundaryCrossesItself(const std::vector<std::vector<MeshPoint>>& polylines,
                                          const MeshCancelPoll& poll);
