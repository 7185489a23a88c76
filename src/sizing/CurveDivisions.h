#pragma once

// The divisions of a plane section's curves: by a given size, by the
// level's size (short steps, short lines, facets of an arc), and the
// spacing they give.

#include "model/SectionRecords.h"
#include "sizing/FacetSteps.h"

namespace mesh_sizing {

// A count of divisions, truncated; past the most a curve may take (or not
// a number, from lengths that overflow) it is one more than that, which
// the mesher refuses.
int CountOf(double divisions);

// The divisions of a curve under a given size (kShortStepShare).
int DivisionsBySize(const CurveShape& shape, double size);

// The divisions of a curve under a level at `size`, the level's size
// beside it: a short line gets a few of its own (kShortLineFraction), a
// curve drawn finer than the size some for each step (DivisionsPerShortStep).
int DivisionsByLevel(const CurveShape& shape, double size, int level, double featureLength, bool arcFacet);

// Whether the facet pair's two facets are even. The mesher places a pair's
// nodes evenly along it, and along each facet where that misses the middle
// point: an even pair keeps its middle at counts that put a node there
// (CountKeepingMiddle), an uneven one at any even count.
bool HasEvenFacets(const T_SECTION_D& section, const T_SCURVE_D& pair);

// A count for an even facet pair that keeps its middle point a node, the
// mesher halving it: 0 or 2 (one edge, split at that point), else a
// multiple of 4 (its nodes evenly along it, one at the middle).
int CountKeepingMiddle(int count);

// The spacing a facet of a finely drawn arc would have had as a share of the
// arc drawn in facet steps: the size the mesh grows to away from its ends.
// A step no shorter than the size is divided as a shorter one is, when that
// is finer: the level's size falling below the step then never widens the
// spacing, which at the finest level jumped from half a step to the size.
double ArcSpacingOfFacet(const CurveShape& shape, double size, int level);

// Spacing in the sizing's terms of a curve divided `count` times: the mesher
// halves the count, and divides a curve at least once.
double SpacingOf(const T_SECTION_D& section, const T_SCURVE_D& curve);

}  // namespace mesh_sizing
