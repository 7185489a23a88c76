#pragma once

// Thin strips wound along Archimedean spirals, from a seed: a wall whose
// turns face each other across gaps several times its width, drawn in many
// short facets. Each is drawn as lines, as one curve, split, from DXF, and
// with points added along its facets, and all of these are the same strip.
// Header only, so the benchmarks draw and check the same.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "MaterialFamilies.h"

namespace spiral_outlines {

using material_families::FamilyCase;
using outline_sweep::Draws;
using outline_sweep::Loop;

struct Spiral {
    double turns = 5.0;
    double pitch = 8.33;  // how far the strip moves out in a turn
    double width = 1.0;
    int stepsPerTurn = 128;
    double startRadius = 5.0;  // of the strip's middle line where it starts
};

// The strip's outline: its outer side from the start out, its inner side
// back, each side a point every step; the middle line at angle t lies
// startRadius + pitch t / 2 pi from the centre.
inline Loop SpiralPoints(const Spiral& s)
{
    const int steps = static_cast<int>(std::lround(s.turns * s.stepsPerTurn));
    const auto at = [&](int k, double offset) {
        const double t = 2.0 * std::numbers::pi * k / s.stepsPerTurn;
        const double r = s.startRadius + s.pitch * t / (2.0 * std::numbers::pi) + offset;
        return std::array<double, 2>{r * std::cos(t), r * std::sin(t)};
    };
    Loop points;
    for (int k = 0; k <= steps; ++k)
        points.push_back(at(k, s.width / 2.0));
    for (int k = steps; k >= 0; --k)
        points.push_back(at(k, -s.width / 2.0));
    return points;
}

// The strip step by step, each step's four points cut into two triangles
// that meet edge to edge, for the independent solver.
inline std::vector<std::array<drawing_ways::Point, 3>> SpiralTriangles(const Loop& points)
{
    const std::size_t sidePoints = points.size() / 2;
    std::vector<std::array<drawing_ways::Point, 3>> triangles;
    for (std::size_t k = 0; k + 1 < sidePoints; ++k) {
        const auto& outer = points[k];
        const auto& outerNext = points[k + 1];
        const auto& inner = points[points.size() - 1 - k];
        const auto& innerNext = points[points.size() - 2 - k];
        triangles.push_back({inner, outer, outerNext});
        triangles.push_back({inner, outerNext, innerNext});
    }
    return triangles;
}

// The outline with 1 to 3 points added along each side, anywhere along it
// but within a hundredth of its length of either end: a point a hair from
// the middle of a side, or from another point, as drawn by hand.
inline Loop WithPointsAlong(const Loop& loop, Draws& draws)
{
    Loop points;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const auto& a = loop[i];
        const auto& b = loop[(i + 1) % loop.size()];
        points.push_back(a);
        std::vector<double> shares(static_cast<std::size_t>(draws.Integer(1, 3)));
        for (double& share : shares)
            share = draws.Uniform(0.01, 0.99);
        std::sort(shares.begin(), shares.end());
        for (const double t : shares)
            points.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
    }
    return points;
}

// The strip drawn a line a facet, or with `seed` (not 0) 1 to 3 points
// added along each facet.
inline FamilyCase SpiralCase(const Spiral& s, std::uint32_t seed = 0)
{
    const Loop plain = SpiralPoints(s);
    std::string name = material_families::Named("spiral of %g turns, pitch %g, width %g", s.turns, s.pitch, s.width);
    Loop drawn = plain;
    if (seed != 0) {
        Draws draws(seed);
        drawn = WithPointsAlong(plain, draws);
        name += material_families::Named(", points along its facets %g", seed);
    }
    FamilyCase c = material_families::PolygonCase("spirals", name, drawn);
    c.region = {};
    c.region.triangles = SpiralTriangles(plain);
    c.region.points.assign(c.region.triangles.size(), false);
    c.region.pieces = 1;
    // The tolerance a drawing of its size takes: well below the facets.
    c.shape.tolerance = 1e-5 * (s.startRadius + s.turns * s.pitch);
    c.shearAreas = false;
    return c;
}

// Spirals of 2 to `mostTurns` turns, 32 to `mostStepsPerTurn` steps a turn,
// strips a twentieth to a fifth of their pitch wide, each drawn plain and
// with points along its facets.
inline std::vector<FamilyCase> SpiralCases(std::uint32_t seed, int count, int mostTurns, int mostStepsPerTurn)
{
    Draws draws(seed);
    std::vector<FamilyCase> cases;
    for (int i = 0; i < count; ++i) {
        Spiral s;
        s.turns = draws.Integer(2, mostTurns);
        s.pitch = std::round(draws.Uniform(4.0, 12.0) * 100) / 100;
        s.width = std::round(s.pitch * draws.Uniform(0.05, 0.2) * 100) / 100;
        s.stepsPerTurn = 32 * draws.Integer(1, mostStepsPerTurn / 32);
        s.startRadius = std::round(draws.Uniform(2.0, 3.0) * s.pitch * 10) / 10;
        cases.push_back(SpiralCase(s));
        cases.push_back(SpiralCase(s, static_cast<std::uint32_t>(draws.Integer(1, 1000))));
    }
    return cases;
}

}  // namespace spiral_outlines
