#pragma once

// Thin open walls drawn along a centreline: trapezoidal deck sheets and a
// square tube slit open along one wall, with the thin-wall shear area
// I² / ∫ Q²/t ds worked out along the centreline as an independent check of
// the solid model's. Header only, so the benchmarks use the same.

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace folded_plates {

using Point = std::array<double, 2>;
using Polyline = std::vector<Point>;

// The outline of a wall `thickness` thick along an open centreline, half to
// each side, with mitred joins and square ends, counter-clockwise: the right
// side forward, then the left side back.
inline Polyline ThickenedOutline(const Polyline& centreline, double thickness)
{
    const std::size_t count = centreline.size();
    std::vector<Point> normals;  // left of each segment, unit
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const double dx = centreline[i + 1][0] - centreline[i][0];
        const double dy = centreline[i + 1][1] - centreline[i][1];
        const double length = std::hypot(dx, dy);
        normals.push_back({-dy / length, dx / length});
    }
    const auto offset = [&](std::size_t i, double side) {
        const Point& before = normals[i == 0 ? 0 : i - 1];
        const Point& after = normals[i + 1 == count ? i - 1 : i];
        const double scale = side * thickness / 2.0 / (1.0 + before[0] * after[0] + before[1] * after[1]);
        return Point{centreline[i][0] + scale * (before[0] + after[0]), centreline[i][1] + scale * (before[1] + after[1])};
    };
    Polyline outline;
    for (std::size_t i = 0; i < count; ++i)
        outline.push_back(offset(i, -1.0));
    for (std::size_t i = count; i-- > 0;)
        outline.push_back(offset(i, 1.0));
    return outline;
}

// The centreline of a trapezoidal deck sheet `ribs` ribs wide, starting and
// ending on a bottom flange: each pitch is a bottom half-flange, a web rising
// `run` across to `depth`, a top flange, a web falling and a bottom
// half-flange.
inline Polyline DeckCentreline(int ribs, double bottom, double run, double top, double depth)
{
    Polyline line{{0.0, 0.0}};
    const double pitch = bottom + 2.0 * run + top;
    for (int rib = 0; rib < ribs; ++rib) {
        const double x = rib * pitch + bottom / 2.0;
        line.push_back({x, 0.0});
        line.push_back({x + run, depth});
        line.push_back({x + run + top, depth});
        line.push_back({x + 2.0 * run + top, 0.0});
    }
    line.push_back({ribs * pitch, 0.0});
    return line;
}

// A square tube `side` across (outside) with a wall `thickness` thick, slit
// `slit` wide at mid-height of its right wall: the centreline from the upper
// slit face round to the lower one.
inline Polyline SlitSquareCentreline(double side, double thickness, double slit)
{
    const double near = thickness / 2.0, far = side - thickness / 2.0;
    return {{far, (side + slit) / 2.0}, {far, far}, {near, far}, {near, near}, {far, near}, {far, (side - slit) / 2.0}};
}

// The thin-wall shear area of an open centreline of even thickness for a
// force along axis `axis` (0 x, 1 y): I² / ∫ Q²/t ds with I the second
// moment about the centroidal axis across the force and Q the first moment
// of the wall from a free end. A section whose product of inertia is not 0
// is outside this formula.
inline double ThinWallShearArea(const Polyline& centreline, double thickness, int axis)
{
    double length = 0.0, first = 0.0;
    for (std::size_t i = 0; i + 1 < centreline.size(); ++i) {
        const double ds = std::hypot(centreline[i + 1][0] - centreline[i][0], centreline[i + 1][1] - centreline[i][1]);
        length += ds;
        first += ds * (centreline[i][axis] + centreline[i + 1][axis]) / 2.0;
    }
    const double centroid = first / length;
    // Three-point Gauss on each segment: exact for Q², of degree four in s.
    const double points[3] = {0.5 - std::sqrt(0.15), 0.5, 0.5 + std::sqrt(0.15)};
    const double weights[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
    double inertia = 0.0, flexibility = 0.0, q = 0.0;
    for (std::size_t i = 0; i + 1 < centreline.size(); ++i) {
        const double a = centreline[i][axis] - centroid, b = centreline[i + 1][axis] - centroid;
        const double ds = std::hypot(centreline[i + 1][0] - centreline[i][0], centreline[i + 1][1] - centreline[i][1]);
        inertia += thickness * ds * (a * a + a * b + b * b) / 3.0;
        for (int g = 0; g < 3; ++g) {
            const double u = points[g];
            const double qAt = q + thickness * ds * (a * u + (b - a) * u * u / 2.0);
            flexibility += weights[g] * ds * qAt * qAt / thickness;
        }
        q += thickness * ds * (a + b) / 2.0;
    }
    return inertia * inertia / flexibility;
}

}  // namespace folded_plates
