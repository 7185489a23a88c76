#pragma once

// The sharp tips of a plane section's outline. Near a tip the drawn shape
// itself leaves the material narrower than any element along it is long, so
// the elements there are judged against what the tip's angle allows.

#include <vector>

#include "model/SectionRecords.h"

struct OutlineTip {
    double apex[2] = {0.0, 0.0};
    double alongSides[2][2] = {};  // unit directions from the apex, the material between them
    double reach = 0.0;  // how far both sides run straight from the apex
    double angle = 0.0;  // radians
};

// The corners of the used domains' outlines and holes sharper than `sharpest`
// radians.
std::vector<OutlineTip> SharpTipsOf(const T_SECTION_D& section, double sharpest);

// True when `point` lies between the tip's sides, within its reach.
bool IsWithinTip(const OutlineTip& tip, const double point[2]);
