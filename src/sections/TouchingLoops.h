#pragma once

// Where two loops of a used domain of a plane section touch at a point that
// lies between the ends of a curve of one of them: the mesher places its
// boundary nodes along a curve by division, so it may put no node at that
// point and cannot keep both boundaries apart there. Loops meeting where
// their curves end share a node and are meshed.

#include <string>

#include "model/SectionRecords.h"

class CSectModel;

// What the user is told when the section's mesh fails and such a touch is
// the cause: which loops, where, the drawn curve to split there so that the
// loops meet at curve ends, or else to draw them apart; empty when there is
// no such touch.
std::string TouchingLoopsText(const CSectModel& model, const T_SECTION_D& section);
