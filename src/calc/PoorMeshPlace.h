#pragma once

// Where a plane section's mesh fails the quality check, named as the user
// sees the section drawn, for the box that tells of the poor mesh.

#include <string>

#include "calc/MeshQualityCheck.h"

class CSectModel;
struct T_SECTION_D;

// The drawn point nearest the poorest element when one lies within its
// longest edge of it, else the drawn curve nearest it, with where it lies;
// only where it lies when the section's drawn curves are gone.
std::string PoorMeshPlaceText(const CSectModel& model, const T_SECTION_D& section, const PoorElement& poorest);
