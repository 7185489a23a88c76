/*
 * Scores a triangle or quadrilateral on the quality check's scale. Triangles take the best of
 * three edge-to-height ratios; quadrilaterals compare centre-to-midside distances and fall to
 * kFoldedElement unless convex.
 */
#include "mesh/ElementQuality.h"

#include <cmath>

#include "model/Geometry.h"

namespace {

// Edge length × √3/2 over the opposite vertex's height, folded into (0, 1];
// an equilateral triangle gives 1, a zero height 0.
double EdgeRatio(const double a[2], const double b[2], const double opposite[2])
{
    // Example: an equilateral triangle of side 2 has height √3, so 2·√3/2/√3 = 1. A zero height
    // with a nonzero edge gives infinity, which the folding below turns into 0.
    const double ratio = Distance(a, b) * std::sqrt(3.0) / 2.0 / DistanceToLine(a, b, opposite);
    if (std::isnan(ratio))  // a collapsed triangle
        return 0.0;
    return ratio > 1.0 ? 1.0 / ratio : ratio;
}

double TriangleQuality(const double* p[3])
{
    return Max3(EdgeRatio(p[0], p[1], p[2]), EdgeRatio(p[1], p[2], p[0]), EdgeRatio(p[2], p[0], p[1]));
}

bool CornerTurnsLeft(const double from[2], const double a[2], const double b[2])
{
    const double u[2] = {a[0] - from[0], a[1] - from[1]};
    const double v[2] = {b[0] - from[0], b[1] - from[1]};
    // A zero cross product counts as turning left, so collinear corners do not by themselves fold
    // the element.
    return !(CrossProduct(u, v) < 0.0);
}

double QuadrilateralQuality(const double* p[4])
{
    const double centre[2] = {(p[0][0] + p[1][0] + p[2][0] + p[3][0]) / 4.0,
                              (p[0][1] + p[1][1] + p[2][1] + p[3][1]) / 4.0};
    const double mid34[2] = {(p[2][0] + p[3][0]) / 2.0, (p[2][1] + p[3][1]) / 2.0};
    const double mid23[2] = {(p[1][0] + p[2][0]) / 2.0, (p[1][1] + p[2][1]) / 2.0};
    const double d1 = Distance(centre, mid34);
    const double d2 = Distance(centre, mid23);
    const double ratio = d1 <= d2 ? d1 / d2 : d2 / d1;
    const bool convex = CornerTurnsLeft(p[0], p[1], p[2]) && CornerTurnsLeft(p[0], p[2], p[3]) &&
                        CornerTurnsLeft(p[0], p[1], p[3]) && CornerTurnsLeft(p[1], p[2], p[3]);
    // A NaN ratio, from both distances being zero, fails the comparison and also yields
    // kFoldedElement.
    return convex && ratio >= 0.0 ? ratio : kFoldedElement;
}

}  // namespace

double ElementQuality(const double* corner[4], int count)
{
    // Any count other than 3 is scored as a quadrilateral.
    return count == 3 ? TriangleQuality(corner) : QuadrilateralQuality(corner);
}
