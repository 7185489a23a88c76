#pragma once
// The sharp-pointed star that the sizing, calculation and bench tests draw.

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// A star of `points` points reaching 50 from the origin, each `tipDegrees`
// sharp, corners counter-clockwise from the first tip on the x axis.
inline std::vector<std::array<double, 2>> StarOutline(int points, double tipDegrees)
{
    const double half = std::numbers::pi / points;
    const double tip = tipDegrees * std::numbers::pi / 180.0;
    const double inner = 50.0 * std::sin(tip / 2.0) / std::sin(tip / 2.0 + half);
    std::vector<std::array<double, 2>> star;
    for (int k = 0; k < 2 * points; ++k) {
        const double r = k % 2 == 0 ? 50.0 : inner;
        star.push_back({r * std::cos(k * half), r * std::sin(k * half)});
    }
    return star;
}
