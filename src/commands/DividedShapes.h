#pragma once
// Circles, arcs and ellipses are polylines whose vertices divide the shape by
// the project's angle step; this is that division, shared by their commands.

#include "model/SectModel.h"

// Segments of a sweep (degrees): the whole angle steps it holds, at least one
// for an arc and at least two for a closed shape, so every shape is a real
// polyline. A sweep within rounding of a whole number of steps holds that
// number, so that equal arcs worked out from different coordinates divide
// alike. A count that is no number takes the minimum too.
double DivisionCount(double sweep, double angleStep, bool closed);

// The division of a circular arc (closed: a circle) of the given radius.
struct ArcDivision {
    double sweep = 0.0;     // signed, degrees
    double segments = 1.0;  // equal segments
    bool coarserThanStep = false;  // fewer segments than the angle step asks
};

// The angle step's division, unless its segments would be shorter than the
// tolerance, which would merge each vertex into the one before and leave the
// shape lopsided; then the most equal segments whose chords reach the
// tolerance (still at least the minimum count).
ArcDivision DivideCircularArc(const CSectModel& model, double radius, double sweep, bool closed);

// Tells the user, in the output window, when the curve's arc was divided more
// coarsely than the angle step.
void ReportArcDivision(const CSectModel& model, int curveId, const ArcDivision& division);

// Makes the curve through the vertices at parameter angles startAngle + i *
// sweep / segments (degrees, work UCS) of the ellipse about centre: segments
// + 1 vertices for an arc, segments for a closed shape (sweep 360), which then
// ends on its first point again. Checks the id limits and refuses a curve of
// fewer than two distinct points with kind's message. Returns the new curve
// id, 0 after a refusal; the caller titles the action and prints the result.
int CreateDividedEllipticCurve(CSectModel& model, const char* kind, const double centre[2], double xRadius,
                               double yRadius, double startAngle, double sweep, double segments, bool closed,
                               int alignment, double width);
