#pragma once

// The sharp re-entrant corners round a small core that walls ring (a
// star's points round its core): the core carries most of the torsion yet
// has no wall of its own, and its corners take a finer spacing, sized by
// their angle.

#include <map>

#include "sizing/WallThickness.h"
#include "model/SectionRecords.h"

namespace mesh_sizing {

// By corner point, the spacing a sharp re-entrant corner round a core takes
// at the level, the curves' divisions given; none where the corners do not
// fill the core or are no sharper than a right angle.
std::map<int, double> SpacingsAtCornersRoundCores(const T_SECTION_D& section, const SectionWalls& walls, int level);

}  // namespace mesh_sizing
