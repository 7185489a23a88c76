/*
 * Gives the loop and lookup helpers their error path: each lookup throws rather than returning
 * null. LoopAngleSum walks a loop's segments and sums the winding angles at a point, while
 * BoxOfSegments spans the same kind of walked segments.
 */
#include "sections/SectionLoopGeometry.h"

#include "model/Geometry.h"

#include <climits>
#include <cstdlib>
#include <vector>

const double* SectionPointXY(const T_SECTION_D& section, int pointId)
{
    const T_POINT_D* point = section.FindPoint(pointId);
    if (!point)
        throw MissingSectionPoint{};
    return point->xy;
}

T_SCURVE_D& SectionCurveOf(const T_SECTION_D& section, int signedCurveId)
{
    // A loop entry carries its curve's id with a sign, so the magnitude is looked up; INT_MIN has
    // no positive counterpart for std::abs, so that entry is looked up as 0 instead.
    T_SCURVE_D* curve = section.FindCurve(signedCurveId == INT_MIN ? 0 : std::abs(signedCurveId));
    if (!curve)
        throw MissingSectionCurve{};
    return *curve;
}

double LoopAngleSum(const T_SECTION_D& section, const T_LOOP_D& loop, const double pt[2])
{
    std::vector<LoopSegment> segments;
    if (!section.LoopSegments(loop, segments)) {
        // Looking up each entry's curve first means a missing curve throws MissingSectionCurve;
        // only when every curve is found is the failure put down to a missing point.
        for (int entry : loop.curveIds)
            SectionCurveOf(section, entry);
        throw MissingSectionPoint{};
    }
    double sum = 0.0;
    for (const LoopSegment& segment : segments)
        sum += WindingAngle(pt, segment.from, segment.to);
    return sum;
}

BoundingBox BoxOfSegments(const std::vector<LoopSegment>& segments)
{
    BoundingBox box;
    for (const LoopSegment& segment : segments) {
        box.Add(segment.from);
        box.Add(segment.to);
    }
    return box;
}
