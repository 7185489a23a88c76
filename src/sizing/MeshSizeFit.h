#pragma once

// What a mesh size brings a plane section: about how many elements over its
// used domains, and whether the mesher and the machine take its mesh, as
// the [Mesh Size] option and the size resolving a wall are checked.

#include "model/SectionRecords.h"

namespace mesh_sizing {

// Elements a wall's faces bring per square of their size: the mesher
// triangulates at twice the size and splits each triangle into three
// quadrilaterals (1.7), and grades the rest (measured on strips and tubes).
constexpr double kElementsPerSquareSize = 2.0;

// Area of the used domains: each outline less the loops inside it.
double AreaOfUsedDomains(const T_SECTION_D& section);

// Whether the [Mesh Size] option with `size` gives a mesh the mesher takes
// (no curve past its divisions) and the machine holds (within the limit).
double ElementsAtSize(const T_SECTION_D& section, double size);
bool SizeFits(const T_SECTION_D& section, double size, int elementLimit);

}  // namespace mesh_sizing
