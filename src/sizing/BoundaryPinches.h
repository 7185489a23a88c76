#pragma once

// Places where a curve of a plane section passes close to another part of
// its boundary (a hole's edge beside the outline, the far side of a narrow
// ligament or gap) and needs finer divisions there than along the rest of
// it.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "model/SectionRecords.h"

// By curve, the places (arc length from its first point, spacing) where the
// boundary of the other curves, sampled at their own spacing, comes closer
// than the curve's `elementsAcross` times its own spacing. Across material
// the spacing there puts that many divisions across the gap; across an
// empty gap it is the other curve's own spacing, unless that puts more than
// that many across it: a narrow slot between two parts needs its
// faces divided alike, not fine elements through the material beside it. Curves that share a
// point, and twins, are not measured against each other: their meeting is
// their ends' grading. A sharp end close to another curve, such as a
// hole's tip beside the outline, is a place of both curves: its gap is the
// nearest across from it and a small share of the sides that meet there.
// Each curve's places are listed by the other curve's place in id order,
// then along it. Every point is measured against the segments near it only,
// so the search grows with the boundary, not with its square; it looks for
// Escape as it goes (CancelWatch) and gives nothing once the user cancels.
std::optional<std::map<int, std::vector<std::array<double, 2>>>> PinchesOfCurves(
    const T_SECTION_D& section, const std::function<double(int)>& ownSpacing,
    const std::function<double(int)>& elementsAcross);
