#pragma once

// Where a plane section's mesh fails the quality check, or where its sliver
// lies, named as the user sees the section drawn, for the boxes that tell of
// the poor mesh and of the sliver.

#include <string>

#include "calc/MeshQualityCheck.h"
#include "sizing/WallThickness.h"

class CSectModel;
struct T_SECTION_D;

// The drawn point nearest the poorest element when one lies within its
// longest edge of it, else the drawn curve nearest it, with where it lies;
// only where it lies when the section's drawn curves are gone.
std::string PoorMeshPlaceText(const CSectModel& model, const T_SECTION_D& section, const PoorElement& poorest);

// Where the sliver lies, for the sliver box: "It lies between curves [1]
// and [3], at (x, y).", the drawn curve of each face and the middle of the
// wall; "along curve [1]" when both faces run along one.
std::string SliverPlaceText(const CSectModel& model, const T_SECTION_D& section, const SectionWalls& walls);
