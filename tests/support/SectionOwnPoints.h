#pragma once
// Adding a point of a section's own, for tests that assemble section records
// by hand.

#include "support/ModelRecordsByHand.h"

// A new own point of the section at (x, y), with the section's next point id.
inline int AddOwnPoint(T_SECTION_D& section, double x, double y)
{
    return AddPointRecord(section.points, section.nextPointId, x, y);
}
