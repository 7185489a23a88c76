#pragma once

// The plane mesh renumbered for a small stiffness profile, and rewritten under
// the new numbers in three steps: nodes take their new numbers as ids and the
// elements name them so; every node learns its elements; and whether it lies
// on the mesh's boundary. Each walks the whole mesh and looks for Escape as
// it goes (CancelWatch): once the watched run is cancelled it stops,
// unfinished, with false, and the caller clears the mesh.

#include "model/SectModel.h"

// New node numbers written into the nodes' renumbered index. False too when an
// element or node id is missing or the lists do not fit; the caller asks the
// watch which it was.
[[nodiscard]] bool RenumberNodes(CSectModel& model);

[[nodiscard]] bool RenameNodes(CSectModel& model);
[[nodiscard]] bool ListElementsOfNodes(CSectModel& model);
[[nodiscard]] bool MarkBoundaryNodes(CSectModel& model);
