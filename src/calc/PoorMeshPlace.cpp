/*
 * Builds the sentences that tell the user where a plane section's poorest mesh element, or its
 * sliver, lies, in terms of the section's drawn points and curves. The poor-mesh text names a
 * nearby drawn point first, then a nearest curve, then bare coordinates. The sliver text names the
 * curve nearest each of its two face points and gives the midpoint between them.
 */
#include "calc/PoorMeshPlace.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "model/DrawnCurveNearest.h"
#include "model/Geometry.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"

namespace {

// The drawn point of the section nearest xy (null when none) and how far it lies.
std::pair<const T_POINT_D*, double> NearestDrawnPoint(const CSectModel& model, const T_SECTION_D& section,
                                                      const double xy[2])
{
    const T_POINT_D* nearest = nullptr;
    // Starting at infinity lets the first point found win; with no point found, null and infinity
    // come back.
    double distance = std::numeric_limits<double>::infinity();
    for (const int curveId : section.curveIds) {
        const T_CURVE_D* drawn = model.FindCurve(curveId);
        if (drawn == nullptr)
            continue;
        for (const int pointId : drawn->pointIds) {
            const T_POINT_D* p = model.FindPoint(pointId);
            // The strict comparison keeps the first of equally near points. Missing curves and
            // points are skipped.
            if (p != nullptr && Distance(p->xy, xy) < distance) {
                nearest = p;
                distance = Distance(p->xy, xy);
            }
        }
    }
    return {nearest, distance};
}

}  // namespace

std::string PoorMeshPlaceText(const CSectModel& model, const T_SECTION_D& section, const PoorElement& poorest)
{
    const auto [point, pointDistance] = NearestDrawnPoint(model, section, poorest.centre);
    const int curve = NearestDrawnCurve(model, section, poorest.centre);
    const std::string where = FormatText("The poorest element of plane section [%s] lies", section.name.c_str());
    // A point is named only within the element's longest edge: with edge 2, a point 1.5 away is
    // named, one 2.5 away falls through.
    if (point != nullptr && pointDistance <= poorest.longestEdge)
        return where + FormatText(" at point [%d] (%.10g, %.10g).", point->id, point->xy[0], point->xy[1]);
    // A curve id of 0 is read as no curve.
    if (curve != 0)
        return where + FormatText(" by curve [%d], at (%.10g, %.10g).", curve, poorest.centre[0], poorest.centre[1]);
    return where + FormatText(" at (%.10g, %.10g).", poorest.centre[0], poorest.centre[1]);
}

std::string SliverPlaceText(const CSectModel& model, const T_SECTION_D& section, const SectionWalls& walls)
{
    const auto& [face, across] = walls.sliverFaces;
    const int faceCurve = NearestDrawnCurve(model, section, face.data());
    const int acrossCurve = NearestDrawnCurve(model, section, across.data());
    // The midpoint of the face points: (0, 0) and (4, 2) give (2, 1).
    const std::string at = FormatText("at (%.10g, %.10g).", 0.5 * (face[0] + across[0]), 0.5 * (face[1] + across[1]));
    // Without a curve for both faces, only the position is given.
    if (faceCurve == 0 || acrossCurve == 0)
        return "It lies " + at;
    if (faceCurve == acrossCurve)
        return FormatText("It lies along curve [%d], ", faceCurve) + at;
    // Ordering by id makes curves 3 and 1 read "[1] and [3]" whichever face each belongs to.
    return FormatText("It lies between curves [%d] and [%d], ", std::min(faceCurve, acrossCurve),
                      std::max(faceCurve, acrossCurve)) +
           at;
}
