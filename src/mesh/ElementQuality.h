#pragma once

// The shape of a mesh element as the mesh's quality check judges it, so that
// the mesher's own moves can keep clear of what the check refuses.

// A quadrilateral that is folded, or has no shape at all: poorer than any
// threshold.
inline constexpr double kFoldedElement = -1.0;

// The element's shape, from 1 for the best to 0 for a collapsed triangle,
// or kFoldedElement; it passes a threshold it is not below. A triangle
// (count 3) gives its best edge's length × √3/2 over the opposite corner's
// height, folded into (0, 1]; a quadrilateral the distances from its centre
// to the middles of two neighbouring sides, the smaller over the larger.
double ElementQuality(const double* corner[4], int count);
