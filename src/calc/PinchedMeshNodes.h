#pragma once

// Where the section's material meets itself at a point only (a hole's corner
// on a corner of the outline, two parts corner to corner), the elements round
// that point fall into fans that share no edge through it. One node there
// would hold the fans' warping together as if they were joined along a
// width, and J and the shear areas would then hang on how fine the mesh is at
// the point, converging only as the log of the size. A point carries no
// shear: each fan takes a node of its own.

#include "model/SectModel.h"

// Gives each fan of elements round a node, after the one of its first
// element, a copy of the node, with ids after the last; run before the
// renumbering. Looks for Escape as it goes (CancelWatch): false once the user
// cancels, and when an element names a node that is missing.
[[nodiscard]] bool SeparateFansAtNodes(CSectModel& model);
