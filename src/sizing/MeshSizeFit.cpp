// The elements a mesh size brings a plane section, and whether it fits.

#include "sizing/MeshSizeFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sizing/CurveDivisions.h"
#include "sizing/FacetSteps.h"
#include "mesh/DomainBoundaryInput.h"

namespace mesh_sizing {

// Sums each used domain's loop areas by the shoelace formula, taking the first listed loop as the
// outline and subtracting every later one as a hole: an outline of area 10 with one hole of area 2
// gives 8.
double AreaOfUsedDomains(const T_SECTION_D& section)
{
    double area = 0.0;
    for (const auto& [id, domain] : section.domains) {
        if (!domain->used)
            continue;
        for (std::size_t i = 0; i < domain->loopIds.size(); ++i) {
            const T_LOOP_D* loop = section.FindLoop(domain->loopIds[i]);
            if (!loop)
                continue;
            double twiceArea = 0.0;
            // A negative entry runs its curve backwards, so its cross products change sign; the
            // fabs below makes the loop's winding direction irrelevant.
            for (int entry : loop->curveIds) {
                const T_SCURVE_D* curve = section.FindCurve(std::abs(entry));
                for (std::size_t k = 0; curve && k + 1 < curve->pointIds.size(); ++k) {
                    const T_POINT_D* from = section.FindPoint(curve->pointIds[k]);
                    const T_POINT_D* to = section.FindPoint(curve->pointIds[k + 1]);
                    if (from && to)
                        twiceArea += (entry > 0 ? 1.0 : -1.0) * (from->xy[0] * to->xy[1] - to->xy[0] * from->xy[1]);
                }
            }
            area += (i == 0 ? 0.5 : -0.5) * std::fabs(twiceArea);
        }
    }
    return area;
}

double ElementsAtSize(const T_SECTION_D& section, double size)
{
    // For example, size 0.5 over an area of 1 gives 2 * 1 / 0.25 = 8 elements.
    return kElementsPerSquareSize * AreaOfUsedDomains(section) / (size * size);
}

bool SizeFits(const T_SECTION_D& section, double size, int elementLimit)
{
    // The negated comparisons also reject NaN sizes and element counts.
    if (!(size > 0.0) || !(ElementsAtSize(section, size) <= elementLimit))
        return false;
    return std::all_of(section.curves.begin(), section.curves.end(), [&](const auto& entry) {
        const CurveShape shape = ShapeOf(section, *entry.second);
        // A curve with no segments sets no division limit.
        return shape.segments < 1 || DivisionsBySize(shape, size) <= kMostCurveDivisions;
    });
}

}  // namespace mesh_sizing
