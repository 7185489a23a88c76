#pragma once

// Toothed rims: an outline cut all round into many shallow teeth, a gear's.
// Its core, the disc inside the teeth, carries the torsion; a tooth carries
// little, and the gaps between teeth are no walls to size the whole mesh by.

#include "model/SectionRecords.h"

// The radius of the disc inside the loop's teeth when the loop is a toothed
// rim: the outline of a used domain (holes in it allowed) that goes round
// the middle of its points one way, all its points within a ring about it
// no wider than kToothDepthShare of the ring's inner radius, that has
// corners and turns back and forth at least kFewestTeeth times. 0 when the
// loop is none: a wave drawn without corners is sized by its bumps instead.
double ToothedCoreRadius(const T_SECTION_D& section, const T_LOOP_D& loop);
