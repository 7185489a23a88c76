#pragma once
// The spacing of a curve's boundary nodes where it meets finer curves, or
// passes close to another part of the boundary: from the spacing at each
// such place it grows by a bounded rate along the curve up to the curve's
// own spacing, so that no long boundary segment lies beside short ones or
// across a narrow gap from them. Both the sizing (how many divisions) and
// the mesher (where they go) read it; a twin run the other way, its places
// mirrored, gets the same nodes.

#include <array>
#include <vector>

struct CurveGrading {
    double first = 0.0;  // spacing at the curve's first point
    double last = 0.0;   // spacing at its last point
    double most = 0.0;   // the curve's own spacing, which the grading reaches away from the places
    // Places along the curve that ask a finer spacing: arc length from the
    // first point, spacing.
    std::vector<std::array<double, 2>> pinches;
    bool Graded() const;
};

// Each boundary segment is at most this much longer than the one before it,
// over its own length: 1.4 times the one before at most.
constexpr double kBoundaryGrowthRate = 0.4;

// The number of divisions, not rounded, that the grading puts along a curve
// of `length`: the length over the spacing, summed along it.
double GradedDivisions(double length, const CurveGrading& grading);

// The arc lengths of the n - 1 interior nodes of the curve divided in n by
// the grading's spacing, in order from its first point.
std::vector<double> GradedArcLengths(double length, const CurveGrading& grading, int n);

// The same grading seen from the curve's last point.
CurveGrading Mirrored(const CurveGrading& grading, double length);
