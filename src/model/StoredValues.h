#pragma once
// Values of the settings and records that the commands store and a project
// file may hold alike: what a command refuses, the reader refuses too.

#include "model/ModelRecords.h"

#include <cmath>

// Tolerance, angle step and grid size: a number greater than 0.
inline bool IsAcceptedPositiveSetting(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// A section's location: any finite number.
inline bool IsAcceptedLocation(double location)
{
    return std::isfinite(location);
}

// A section's stored area: finite and not negative. A calculation stores more
// than 0 and a section never calculated holds +0; -0 comes from neither.
inline bool IsAcceptedStoredArea(double area)
{
    return std::isfinite(area) && !std::signbit(area);
}

inline bool IsCurveAlignment(int alignment)
{
    return alignment == ALIGN_CENTER || alignment == ALIGN_LEFT || alignment == ALIGN_RIGHT;
}
