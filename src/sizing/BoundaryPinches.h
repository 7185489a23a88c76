#pragma once

// Places where a curve of a plane section passes close to another part of
// its boundary (a hole's edge beside the outline, the far side of a narrow
// ligament or gap) and needs finer divisions there than along the rest of
// it.

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "model/SectionRecords.h"

// By curve, the places (arc length from its first point, spacing) where the
// boundary of the other curves, sampled at their own spacing, comes closer
// than `through` times the curve's own spacing; the spacing there puts
// `through` divisions across the gap. Curves that share a point, and twins,
// are not measured against each other: their meeting is their ends' grading.
// The work is bounded: in a section too large to measure pair by pair, the
// places found within the bound stand.
std::map<int, std::vector<std::array<double, 2>>> PinchesOfCurves(const T_SECTION_D& section,
                                                                  const std::function<double(int)>& ownSpacing,
                                                                  double through);
