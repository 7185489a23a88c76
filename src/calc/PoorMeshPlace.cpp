#include "calc/PoorMeshPlace.h"

#include <limits>

#include "model/Geometry.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"

namespace {

struct NearestDrawn {
    int id = 0;
    double distance = std::numeric_limits<double>::infinity();
    const double* xy = nullptr;

    void Offer(int candidate, double at, const double* where)
    {
        if (at < distance) {
            id = candidate;
            distance = at;
            xy = where;
        }
    }
};

}  // namespace

std::string PoorMeshPlaceText(const CSectModel& model, const T_SECTION_D& section, const PoorElement& poorest)
{
    NearestDrawn point, curve;
    for (const int curveId : section.curveIds) {
        const T_CURVE_D* drawn = model.FindCurve(curveId);
        if (drawn == nullptr)
            continue;
        const T_POINT_D* previous = nullptr;
        for (const int pointId : drawn->pointIds) {
            const T_POINT_D* p = model.FindPoint(pointId);
            if (p == nullptr)
                continue;
            point.Offer(p->id, Distance(p->xy, poorest.centre), p->xy);
            if (previous != nullptr)
                curve.Offer(curveId, DistanceToSegment(previous->xy, p->xy, poorest.centre), poorest.centre);
            previous = p;
        }
    }
    const std::string where = FormatText("The poorest element of plane section [%s] lies", section.name.c_str());
    if (point.id != 0 && point.distance <= poorest.longestEdge)
        return where + FormatText(" at point [%d] (%.10g, %.10g).", point.id, point.xy[0], point.xy[1]);
    if (curve.id != 0)
        return where + FormatText(" by curve [%d], at (%.10g, %.10g).", curve.id, curve.xy[0], curve.xy[1]);
    return where + FormatText(" at (%.10g, %.10g).", poorest.centre[0], poorest.centre[1]);
}
