#pragma once

// The extent of a plane section, which the sizing measures its walls, its
// slivers and its coincident points against.

#include "model/BoundingBox.h"
#include "model/SectionRecords.h"

namespace mesh_sizing {

// The larger side of the box around the section's points.
inline double ExtentOf(const T_SECTION_D& section)
{
    if (section.points.empty())
        return 0.0;
    BoundingBox box;
    for (const auto& [id, point] : section.points)
        box.Add(point->xy);
    return box.LargerSide();
}

}  // namespace mesh_sizing
