#pragma once

// A seeded family of thin tubes, whose elements used to follow the
// thickness of their closed wall all round it: tubes of diameter 100 whose
// wall is a small share of it. Each knows the ways it is drawn and its
// independent values. Header only, so the benchmarks draw and check the
// same.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "MaterialFamilies.h"

namespace thin_tubes {

using material_families::FamilyCase;
using outline_sweep::Draws;
using outline_sweep::Loop;

// The circles' step: a circle drawn at it is a 360-gon.
constexpr double kTubeAngleStep = 1.0;

// A tube of diameter 100 whose wall is `wallShare` of it, both faces
// circles drawn as 360-gons.
inline FamilyCase TubeCase(double wallShare)
{
    const double outer = 50.0, inner = outer - 100.0 * wallShare;
    FamilyCase c{"tubes",
                 {material_families::Named("tube 100, wall 1/%g of it", 1.0 / wallShare),
                  {drawing_ways::CircleLoop(0, 0, outer), drawing_ways::CircleLoop(0, 0, inner, true)}},
                 kTubeAngleStep,
                 {}};
    c.shape.tolerance = std::min(1e-3, 100.0 * wallShare / 10.0);
    return c;
}

// The circumradii of a tube's faces.
inline std::array<double, 2> TubeRadii(const FamilyCase& tube)
{
    return {tube.shape.loops[1].start[0], tube.shape.loops[0].start[0]};
}

// Bredt's J of the ring between two regular polygons of `sides` sides
// (circumradii inner and outer): 4 A² t / s along the wall's middle line,
// with the thick wall's correction 1 + (t / 2r)², which makes it exact for
// a ring between circles.
inline double BredtTorsion(double inner, double outer, int sides)
{
    const double half = std::numbers::pi / sides;
    const double middle = (inner + outer) / 2.0, thickness = (outer - inner) * std::cos(half);
    const double area = sides * middle * middle * std::sin(half) * std::cos(half);
    const double perimeter = 2.0 * sides * middle * std::sin(half);
    const double apothem = middle * std::cos(half);
    return 4.0 * area * area * thickness / perimeter
           * (1.0 + thickness * thickness / (4.0 * apothem * apothem));
}

// A tube's shear areas from the independent solver on rings of cells that
// follow its facets.
inline warping::Properties TubeReference(const FamilyCase& tube)
{
    const auto [inner, outer] = TubeRadii(tube);
    warping::Properties p = warping::ConvergedProperties(
        [inner, outer](int fineness) { return warping::PolygonRingMesh(inner, outer, 360, 360 * fineness, fineness); },
        true);
    p.torsion = BredtTorsion(inner, outer, 360);
    return p;
}

// ---- Seeded draws ----

// Walls from a thirtieth to a three-thousandth of the diameter.
inline FamilyCase DrawnTube(Draws& draws)
{
    return TubeCase(1.0 / std::round(draws.LogUniform(30.0, 3000.0)));
}

inline std::vector<FamilyCase> TubeCases(std::uint32_t seed, int perFamily)
{
    Draws draws(seed);
    std::vector<FamilyCase> cases;
    for (int i = 0; i < perFamily; ++i)
        cases.push_back(DrawnTube(draws));
    return cases;
}


}  // namespace thin_tubes
