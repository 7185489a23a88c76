#pragma once

// Thin open walls drawn along a centreline: trapezoidal deck sheets, sine
// sheets and a square tube slit open along one wall, with the thin-wall
// shear area I² / ∫ Q²/t ds (its coupled form where the product of inertia
// is not 0) worked out along the centreline as an independent check of the
// solid model's. Header only, so the benchmarks use the same.

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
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

// The centreline of a sine-profiled sheet `waves` waves across `width`,
// `height` from crest to crest, in `pointsPerWave` straight steps a wave,
// from x = 0 at mid-height. In sine phase it turns about its middle, so its
// product of inertia is not 0; in cosine phase it is mirrored about its
// middle, and the product is 0.
inline Polyline SineSheetCentreline(double width, int waves, double height, int pointsPerWave, bool cosinePhase)
{
    const int steps = waves * pointsPerWave;
    Polyline line;
    for (int k = 0; k <= steps; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / pointsPerWave;
        line.push_back({k * width / steps, height / 2.0 * (cosinePhase ? std::cos(angle) : std::sin(angle))});
    }
    return line;
}

// The thin-wall shear compliance of an open centreline of even thickness:
// entry (d, e) is ∫ q_d q_e / t ds, q_d the shear flow from a free end under
// a unit force along axis d (0 x, 1 y), which balances the gradient of the
// bending stress. Where the product of inertia is not 0 a force bends the
// section about both axes, and the gradient under a force along x is
// (Ixx·X - Ixy·Y) / D, along y (Iyy·Y - Ixy·X) / D, with D = Ixx·Iyy - Ixy²,
// X and Y from the centroid and Ixx = ∫Y², Iyy = ∫X².
using Compliance = std::array<std::array<double, 2>, 2>;

inline Compliance ThinWallShearCompliance(const Polyline& centreline, double thickness)
{
    double length = 0.0, first[2] = {0.0, 0.0};
    for (std::size_t i = 0; i + 1 < centreline.size(); ++i) {
        const double ds = std::hypot(centreline[i + 1][0] - centreline[i][0], centreline[i + 1][1] - centreline[i][1]);
        length += ds;
        for (int c = 0; c < 2; ++c)
            first[c] += ds * (centreline[i][c] + centreline[i + 1][c]) / 2.0;
    }
    const auto fromCentroid = [&](std::size_t i, int c) { return centreline[i][c] - first[c] / length; };
    double ixx = 0.0, iyy = 0.0, ixy = 0.0;
    for (std::size_t i = 0; i + 1 < centreline.size(); ++i) {
        const double ax = fromCentroid(i, 0), bx = fromCentroid(i + 1, 0);
        const double ay = fromCentroid(i, 1), by = fromCentroid(i + 1, 1);
        const double ds = std::hypot(centreline[i + 1][0] - centreline[i][0], centreline[i + 1][1] - centreline[i][1]);
        iyy += thickness * ds * (ax * ax + ax * bx + bx * bx) / 3.0;
        ixx += thickness * ds * (ay * ay + ay * by + by * by) / 3.0;
        ixy += thickness * ds * (2.0 * ax * ay + ax * by + bx * ay + 2.0 * bx * by) / 6.0;
    }
    const double determinant = ixx * iyy - ixy * ixy;
    const auto gradient = [&](std::size_t i, int axis) {
        const double x = fromCentroid(i, 0), y = fromCentroid(i, 1);
        return axis == 0 ? (ixx * x - ixy * y) / determinant : (iyy * y - ixy * x) / determinant;
    };
    // Three-point Gauss on each segment: exact for q², of degree four in s.
    const double points[3] = {0.5 - std::sqrt(0.15), 0.5, 0.5 + std::sqrt(0.15)};
    const double weights[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
    Compliance compliance{};
    double q[2] = {0.0, 0.0};
    for (std::size_t i = 0; i + 1 < centreline.size(); ++i) {
        const double ds = std::hypot(centreline[i + 1][0] - centreline[i][0], centreline[i + 1][1] - centreline[i][1]);
        double a[2], b[2];
        for (int d = 0; d < 2; ++d) {
            a[d] = gradient(i, d);
            b[d] = gradient(i + 1, d);
        }
        for (int g = 0; g < 3; ++g) {
            const double u = points[g];
            double qAt[2];
            for (int d = 0; d < 2; ++d)
                qAt[d] = q[d] + thickness * ds * (a[d] * u + (b[d] - a[d]) * u * u / 2.0);
            for (int d = 0; d < 2; ++d) {
                for (int e = 0; e < 2; ++e)
                    compliance[d][e] += weights[g] * ds * qAt[d] * qAt[e] / thickness;
            }
        }
        for (int d = 0; d < 2; ++d)
            q[d] += thickness * ds * (a[d] + b[d]) / 2.0;
    }
    return compliance;
}

// The thin-wall shear area for a force along axis `axis` (0 x, 1 y): 1 / its
// compliance; with a product of inertia of 0, I² / ∫ Q²/t ds, Q the first
// moment of the wall about the axis across the force.
inline double ThinWallShearArea(const Polyline& centreline, double thickness, int axis)
{
    return 1.0 / ThinWallShearCompliance(centreline, thickness)[axis][axis];
}

}  // namespace folded_plates
