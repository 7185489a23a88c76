#pragma once

// The limbs of a plane section's walls: a flange, a web, a lip. A limb is
// the run of wall sides that meet at corners bulging out of the material
// (a flange's outer face, its ends, its inner faces); a corner cutting into
// the material (where a flange meets its web) ends one. How compact a
// limb is, its thickness beside its length, and how much of the section's
// torsion it carries, tell how many elements it needs through it.

#include <map>

#include "model/SectionRecords.h"

struct WallLimb {
    double length = 0.0;  // its longest side, however many curves draw it
    // Its longest side ending at a corner cutting into the material: from a
    // flange's joint to its free end, (b - tw) / 2 of an I's; 0 when it
    // meets other material nowhere, or only where an arc's facets turn.
    double outstand = 0.0;
    // Its share of the torsion of all the limbs, each side taken as half a
    // thin wall (a third of t^3 a unit of length).
    double torsionShare = 0.0;
    // Whether it meets other material at a corner cutting into it: a lone
    // block is no limb of anything, and keeps the level's mesh.
    bool joined = false;
    // Whether it turns nowhere out of the material: the face of a web,
    // running from one joint to another with no free end.
    bool betweenJoints = false;
};

// By curve of `walls` (the wall each curve bounds), the limb it bounds.
std::map<int, WallLimb> LimbsOfWalls(const T_SECTION_D& section, const std::map<int, double>& walls);
