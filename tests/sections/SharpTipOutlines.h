#pragma once
// Outlines whose first line is very short at a sharp tip: the cases where the
// side of a loop cannot be judged from a fixed step off its first line.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using Outline = std::vector<std::vector<double>>;  // closed: the first point is not repeated

// NACA 0012 of the given chord with a sharp trailing edge, pointsPerSide
// points a side in cosine spacing, counter-clockwise from the trailing edge.
inline Outline Naca0012(double chord, int pointsPerSide)
{
    const auto halfThickness = [chord](double x) {
        return 5.0 * 0.12 * chord *
               (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    };
    const auto station = [pointsPerSide](int k) {
        return 0.5 * (1.0 - std::cos(std::numbers::pi * k / pointsPerSide));
    };
    Outline outline;
    for (int k = pointsPerSide; k >= 0; --k)  // upper side, trailing edge to nose
        outline.push_back({chord * station(k), k == pointsPerSide ? 0.0 : halfThickness(station(k))});
    for (int k = 1; k < pointsPerSide; ++k)  // lower side back
        outline.push_back({chord * station(k), -halfThickness(station(k))});
    return outline;
}

// A triangle of the given length with a tipDegrees tip at the origin, its two
// long sides split splitAt from the tip; counter-clockwise from the tip.
inline Outline SplitTipTriangle(double length, double tipDegrees, double splitAt)
{
    const double half = tipDegrees / 2.0 * std::numbers::pi / 180.0;
    const double c = std::cos(half), s = std::sin(half);
    return {{0.0, 0.0}, {splitAt * c, -splitAt * s}, {length * c, -length * s}, {length * c, length * s},
            {splitAt * c, splitAt * s}};
}

// A regular polygon of n corners, radius r about (cx, cy), counter-clockwise.
inline Outline RegularPolygon(double cx, double cy, double r, int n)
{
    Outline outline;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * std::numbers::pi * k / n;
        outline.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return outline;
}

inline Outline Reversed(Outline outline)
{
    std::reverse(outline.begin() + 1, outline.end());  // same first point, the other way round
    return outline;
}

// Signed area by the shoelace formula: positive counter-clockwise.
inline double ShoelaceArea(const Outline& outline)
{
    double twice = 0.0;
    for (size_t k = 0; k < outline.size(); ++k) {
        const auto& p = outline[k];
        const auto& q = outline[(k + 1) % outline.size()];
        twice += p[0] * q[1] - q[0] * p[1];
    }
    return twice / 2.0;
}
