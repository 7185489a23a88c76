/*
 * Plane predicates and measures on MeshPoint for the mesher. The orientation tests and
 * MeshCircumcircle build on TwiceSignedArea and compare it with a tolerance scaled by the points'
 * own distances, so rescaling all coordinates leaves every answer unchanged.
 */
#include "mesh/MeshGeometry.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this fraction of the longest side squared, twice the area is rounding.
constexpr double kRelativeAreaEpsilon = 1e-12;
// A point counts as on a line when its distance from it is below this
// fraction of its distances from the two points that define the line.
constexpr double kOnLineFraction = 1e-12;

// Scales the area tolerance: a squared length has the same units as twice an area.
double LongestSideSquared(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c)
{
    const auto squared = [](const MeshPoint& p, const MeshPoint& q) {
        return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    };
    return std::max({squared(a, b), squared(b, c), squared(c, a)});
}

}  // namespace

double TwiceSignedArea(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool IsProperTriangle(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c)
{
    // Example: a=(0,0), b=(1,0), c=(0,1) give twice the area 1 against 1e-12 times 2, so true;
    // swapping b and c makes the area negative, so false.
    return TwiceSignedArea(a, b, c) > kRelativeAreaEpsilon * LongestSideSquared(a, b, c);
}

int SideOfLine(const MeshPoint& a, const MeshPoint& b, const MeshPoint& p)
{
    const double twiceArea = TwiceSignedArea(a, b, p);
    // A length times a length, like twiceArea, keeps the test relative to the points' size.
    const double scale = MeshDistance(a, b) * (MeshDistance(a, p) + MeshDistance(b, p));
    if (std::fabs(twiceArea) <= kOnLineFraction * scale)
        return 0;
    return twiceArea > 0.0 ? 1 : -1;
}

bool BendsAtMiddle(const MeshPoint& first, const MeshPoint& middle, const MeshPoint& last)
{
    return SideOfLine(first, last, middle) != 0;
}

void MeshCircumcircle(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c, MeshPoint& centre,
                      double& radius)
{
    centre = MeshPoint{};
    radius = 0.0;
    const double det = 2.0 * TwiceSignedArea(a, b, c);
    // det is twice the twice-area, so this is the collinearity threshold of IsProperTriangle,
    // taken here for either orientation.
    if (std::fabs(det) <= 2.0 * kRelativeAreaEpsilon * LongestSideSquared(a, b, c))
        return;  // collinear
    // Relative to a, which keeps the sums small.
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double bSquared = bx * bx + by * by;
    const double cSquared = cx * cx + cy * cy;
    // Example: a=(0,0), b=(2,0), c=(0,2) give det 8, bSquared and cSquared 4, so ux = uy = 1:
    // centre (1,1), radius √2.
    const double ux = (cy * bSquared - by * cSquared) / det;
    const double uy = (bx * cSquared - cx * bSquared) / det;
    centre = MeshPoint{a.x + ux, a.y + uy};
    radius = std::sqrt(ux * ux + uy * uy);
}

double MeshTriangleArea(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c)
{
    return std::fabs(TwiceSignedArea(a, b, c)) / 2.0;
}

double MeshDistance(const MeshPoint& a, const MeshPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double MeshAngleAt(const MeshPoint& vertex, const MeshPoint& p, const MeshPoint& q)
{
    const double u[2] = {p.x - vertex.x, p.y - vertex.y};
    const double v[2] = {q.x - vertex.x, q.y - vertex.y};
    return RadToDeg(TurnRadians(u, v));
}
