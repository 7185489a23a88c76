#pragma once
// The last step of the initial triangulation: every element outside the
// domain, and the super-triangle, leave the store.
//
// An element is outside when a super-triangle node is one of its corners,
// when its centroid lies outside the domain's outline, or inside one of its
// holes (winding number about the closed polygon through each loop's
// boundary nodes: the mesh's own boundary). Every segment of those polygons
// is a constrained edge, so the elements reached from one another across
// unconstrained edges lie on the same side of every loop: one centroid is
// tested for all of them, against the loops whose bounding box holds it.
// Elements that are not proper counter-clockwise triangles are tested each
// on its own and pass nothing on. The work grows with the element count and
// the loop sizes, not with their product.

#include "mesh/DomainBoundaryInput.h"
#include "mesh/MeshStatus.h"
#include "mesh/MeshStore.h"

// Tags every kept element with its id and the rest with 0, then removes the
// rest, the edges left with no element and nodes 1 to 3. Looks for Escape as
// it goes: Canceled, with nothing removed, when the poll says so.
MeshStageResult RemoveOutside(CMeshStore& store, const MeshDomainInput& domain, const MeshCancelPoll& poll);
