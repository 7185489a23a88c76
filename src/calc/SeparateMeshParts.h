#pragma once

// The parts of a plane mesh that share no node: islands drawn apart in one
// section. The solid model joins every node of its free end to one master,
// so separate parts bend as one frame under the tip loads; across a section
// much wider than its parts, that frame is a slender bar of tiny parts whose
// bending drowns their shear (two 10 × 5 islands 1e6 apart left the solver
// nothing to read, 200 small discs read a shear area above their area). Each
// part is therefore analysed on its own, about its own origin, and the
// section's J and shear compliance are put together from the parts'
// (SeparatePartsCompliance in ShearCompliance.h).

#include <vector>

#include "calc/SectPropFem.h"

struct PlaneMeshPart {
    std::vector<T_NODE_D> nodes;     // in the order the part's elements first name them
    std::vector<T_ELEM_D> elements;  // in the mesh's order, numbering the part's nodes from 1
};

// The parts in the order of their first element, when there are two or more;
// nothing when the elements form one part (its nodes stay where they are) or
// once the watched calculation is cancelled (CancelWatch; the caller asks
// the watch). Nodes that no element names belong to no part.
std::vector<PlaneMeshPart> SeparateMeshParts(const std::vector<T_NODE_D>& nodes,
                                             const std::vector<T_ELEM_D>& elements);
