#pragma once

// The sharp tips of a plane section's outline. Near a tip the drawn shape
// itself leaves the material narrower than any element along it is long, so
// the elements there are judged against what the tip's angle allows.

#include <vector>

#include "model/SectionRecords.h"

struct OutlineTip {
    // Where the sides meet; beyond the flat of a blunted tip.
    double apex[2] = {0.0, 0.0};
    double alongSides[2][2] = {};  // unit directions from the apex, the material between them
    double reach = 0.0;  // how far both sides run straight from the apex
    double angle = 0.0;  // radians
    bool blunted = false;  // cut by a short flat across its apex
};

// How narrow an element within the tip may be: an element across a sharp
// tip's whole width, reaching to its apex, measures about tan(angle / 2); one
// across the flat of a blunted tip about half that.
double NarrowestElementWithin(const OutlineTip& tip);

// The sharp and the blunted tips of the used domains' outlines and holes
// whose elements may be narrower than `ratio`.
std::vector<OutlineTip> TipsNarrowerThan(const T_SECTION_D& section, double ratio);

// True when `point` lies between the tip's sides, within its reach.
bool IsWithinTip(const OutlineTip& tip, const double point[2]);
