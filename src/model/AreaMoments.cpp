/*
 * Accumulates area, first and second moments triangle by triangle, about the first point added and
 * in coordinates divided by 2^scaleExponent. Quadrilaterals split into two triangles, and each
 * polygon edge adds the signed triangle it forms with that first point. MoveToCentroid moves the
 * second moments to the centroid while still in scaled units, then scales every sum back by powers
 * of 2^k. ScaleTo must come before any add, since sums already taken keep the old scale.
 */
#include "model/AreaMoments.h"

#include <cfloat>
#include <cmath>

double TriangleSecondMoment(double area, double g, double a, double b, double c)
{
    // For (0,0), (1,0), (0,1) on the y axis: area 0.5, a = b = 0, c = 1, g = 1/3, giving 0.5 × (1
    // + 1) / 12 = 1/12, which is ∫ y² dA.
    return area * (a * a + b * b + c * c + 9.0 * g * g) / 12.0;
}

double TriangleProductMoment(double area, const double g[2], const double a[2], const double b[2],
                             const double c[2])
{
    return area * (a[0] * a[1] + b[0] * b[1] + c[0] * c[1] + 9.0 * g[0] * g[1]) / 12.0;
}

void SectionMomentSums::SetOriginOnce(const double p[2])
{
    if (!hasOrigin) {
        origin[0] = p[0];
        origin[1] = p[1];
        hasOrigin = true;
    }
}

void SectionMomentSums::ScaleTo(double extent)
{
    // An extent of 1000 gives ilogb 9, so coordinates are divided by 512. An infinite extent uses
    // DBL_MAX's exponent, and zero, negative or NaN extents leave the scale unchanged.
    if (extent > 0.0)
        scaleExponent = std::ilogb(std::isfinite(extent) ? extent : DBL_MAX);
}

void SectionMomentSums::ToLocal(const double p[2], double q[2]) const
{
    for (int axis = 0; axis < 2; ++axis)
        q[axis] = std::ldexp(p[axis], -scaleExponent) - std::ldexp(origin[axis], -scaleExponent);
}

void SectionMomentSums::AddLocalTriangle(const double q1[2], const double q2[2], const double q3[2],
                                         double scaledArea)
{
    const double a = scaledArea;
    const double g[2] = {(q1[0] + q2[0] + q3[0]) / 3.0, (q1[1] + q2[1] + q3[1]) / 3.0};
    area += a;
    first[0] += a * g[0];
    first[1] += a * g[1];
    ixx += TriangleSecondMoment(a, g[1], q1[1], q2[1], q3[1]);
    iyy += TriangleSecondMoment(a, g[0], q1[0], q2[0], q3[0]);
    ixy += TriangleProductMoment(a, g, q1, q2, q3);
}

void SectionMomentSums::AddTriangle(const double p1[2], const double p2[2], const double p3[2], double factor)
{
    SetOriginOnce(p1);
    double q1[2], q2[2], q3[2];
    ToLocal(p1, q1);
    ToLocal(p2, q2);
    ToLocal(p3, q3);
    // By the cross product, not by Heron's formula from the sides: a needle
    // (a band far wider than its length) keeps its area, where the sides'
    // differences would round it away.
    const double twiceArea = (q2[0] - q1[0]) * (q3[1] - q1[1]) - (q3[0] - q1[0]) * (q2[1] - q1[1]);
    // The absolute value makes corner order irrelevant here, unlike AddEdge, whose sign carries
    // the polygon's orientation.
    AddLocalTriangle(q1, q2, q3, std::fabs(twiceArea) / 2.0 * factor);
}

void SectionMomentSums::AddEdge(const double from[2], const double to[2], double factor)
{
    SetOriginOnce(from);
    const double o[2] = {0.0, 0.0};
    double q1[2], q2[2];
    ToLocal(from, q1);
    ToLocal(to, q2);
    AddLocalTriangle(o, q1, q2, (q1[0] * q2[1] - q2[0] * q1[1]) / 2.0 * factor);
}

void SectionMomentSums::AddQuadrilateral(const double p1[2], const double p2[2], const double p3[2],
                                         const double p4[2], double factor)
{
    AddTriangle(p1, p2, p3, factor);
    AddTriangle(p1, p3, p4, factor);
}

bool SectionMomentSums::HasCentroid() const
{
    return std::isfinite(area) && area > 0.0 && std::isfinite(first[0]) && std::isfinite(first[1]);
}

void SectionMomentSums::MoveToCentroid(double centroid[2])
{
    // Parallel axis theorem, I_c = I_o − A d². It is taken in scaled units, where the products
    // stay finite.
    const double local[2] = {first[0] / area, first[1] / area};
    ixx -= area * local[1] * local[1];
    iyy -= area * local[0] * local[0];
    ixy -= area * local[0] * local[1];
    const int k = scaleExponent;
    centroid[0] = origin[0] + std::ldexp(local[0], k);
    centroid[1] = origin[1] + std::ldexp(local[1], k);
    // Area scales with length squared, first moments with the cube, and second moments with the
    // fourth power; for k = 9, area is multiplied by 2^18 and ixx by 2^36.
    area = std::ldexp(area, 2 * k);
    first[0] = std::ldexp(first[0], 3 * k);
    first[1] = std::ldexp(first[1], 3 * k);
    ixx = std::ldexp(ixx, 4 * k);
    iyy = std::ldexp(iyy, 4 * k);
    ixy = std::ldexp(ixy, 4 * k);
    scaleExponent = 0;
}
