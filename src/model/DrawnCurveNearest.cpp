/*
 * Walks each drawn curve of the section as a chain of segments between its consecutive points and
 * keeps the curve whose segment passes nearest xy.
 */
#include "model/DrawnCurveNearest.h"

#include <limits>

#include "model/Geometry.h"
#include "model/SectModel.h"

int NearestDrawnCurve(const CSectModel& model, const T_SECTION_D& section, const double xy[2], double* distance)
{
    int nearest = 0;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const int curveId : section.curveIds) {
        const T_CURVE_D* drawn = model.FindCurve(curveId);
        if (drawn == nullptr)
            continue;
        const T_POINT_D* previous = nullptr;
        for (const int pointId : drawn->pointIds) {
            const T_POINT_D* p = model.FindPoint(pointId);
            // A point the model no longer finds is skipped, so the segment joins the found points
            // on either side of it.
            if (p == nullptr)
                continue;
            if (previous != nullptr) {
                const double at = DistanceToSegment(previous->xy, p->xy, xy);
                // Only a strictly smaller distance replaces the nearest, so on a tie the curve met
                // first stays. A segment whose ends coincide is infinitely far and never wins.
                if (at < nearestDistance) {
                    nearest = curveId;
                    nearestDistance = at;
                }
            }
            previous = p;
        }
    }
    if (distance != nullptr)
        *distance = nearestDistance;
    return nearest;
}
