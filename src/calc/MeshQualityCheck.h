#pragma once

// Where a mesh fails the quality check (CSectModel::CheckMeshQuality), so
// that the user can be told the place and a size that meshes it.

#include <optional>

class CSectModel;
struct T_SECTION_D;

struct PoorElement {
    double centre[2] = {0.0, 0.0};  // the mean of its corners
    double longestEdge = 0.0;
};

// The element that falls furthest below the threshold it is judged against,
// judged as the quality check judges it; none when every element passes, or
// when the walk stops for Escape (the caller asks the watch).
std::optional<PoorElement> PoorestElement(const CSectModel& model, const T_SECTION_D* section);
