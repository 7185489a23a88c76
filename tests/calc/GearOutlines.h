#pragma once

// Gears from a seed: a disc whose rim is cut into trapezoid teeth, with or
// without a round bore, whose elements should follow the disc and its
// teeth, not the narrow gaps between them. Each knows the ways it is drawn
// and its J from an independent solver over one half pitch. Header only, so
// the benchmarks draw and check the same.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "MaterialFamilies.h"

namespace gear_outlines {

using drawing_ways::Point;
using material_families::FamilyCase;
using outline_sweep::Draws;
using outline_sweep::Loop;

struct Gear {
    int teeth = 40;
    double radius = 50.0;  // of the tips
    double depth = 4.0;
    // Of the pitch, a tooth's two flanks each take `flank` and its tip
    // `tip`; the root between two teeth takes the rest.
    double flank = 0.2;
    double tip = 0.3;
    double bore = 0.0;  // radius; none when 0
};

inline double PitchOf(const Gear& g) { return 2.0 * std::numbers::pi / g.teeth; }

// The rim counter-clockwise, four points a pitch: a root corner, the tip's
// two corners, the next root corner; a tooth's middle lies on +x.
inline Loop GearPoints(const Gear& g)
{
    const double p = PitchOf(g), root = g.radius - g.depth;
    const double start = -(g.flank + g.tip / 2.0) * p;
    const auto at = [](double r, double a) { return Point{r * std::cos(a), r * std::sin(a)}; };
    Loop points;
    for (int k = 0; k < g.teeth; ++k) {
        const double a = start + k * p;
        points.push_back(at(root, a));
        points.push_back(at(g.radius, a + g.flank * p));
        points.push_back(at(g.radius, a + (g.flank + g.tip) * p));
        points.push_back(at(root, a + (2.0 * g.flank + g.tip) * p));
    }
    return points;
}

// The bore is a circle drawn a facet a tooth (the angle step of the case),
// a corner on every tooth's middle, so that the gear keeps its symmetry.
inline double AngleStepOf(const Gear& g) { return 360.0 / g.teeth; }

inline Loop BorePoints(const Gear& g)
{
    return drawing_ways::Facets(drawing_ways::CircleLoop(0, 0, g.bore, true), AngleStepOf(g));
}

inline FamilyCase GearCase(const Gear& g)
{
    FamilyCase c{"gears",
                 {material_families::Named("gear of %g teeth %g deep, flanks %g, tips %g", g.teeth, g.depth,
                                           g.flank, g.tip),
                  {drawing_ways::PolygonLoop(GearPoints(g))}},
                 AngleStepOf(g),
                 {}};
    if (g.bore > 0.0) {
        c.shape.name += material_families::Named(", bore %g", g.bore);
        c.shape.loops.push_back(drawing_ways::CircleLoop(0, 0, g.bore, true));
    }
    c.shape.tolerance = 1e-3;
    return c;
}

// ---- The independent J, over one half pitch ----

// A half pitch, from a tooth's middle to the middle of the gap beside it,
// is a mirror line of the gear at each end: Prandtl's stress function φ
// (∇²φ = −2, 0 on the rim, one constant on the bore) has no slope across
// them, and J is 2N times the half pitch's share. The half pitch is meshed
// along rays from the centre at even steps along each side of the rim it
// reaches (half the tip, the flank, half the root), each ray cut in cells
// of the rays' spacing through the teeth and down to twice their depth,
// growing from there to the bore or the centre.
struct HalfPitchMesh {
    warping::TriangleMesh mesh;
    std::vector<bool> rim, bore;  // by node
};

constexpr int kCellsPerDepth = 8;
constexpr double kCoreGrowth = 1.25;

inline HalfPitchMesh GearHalfPitchMesh(const Gear& g, int fineness)
{
    const double p = PitchOf(g);
    const Point centre{0.0, 0.0};
    const auto byAngle = [](const Loop& loop) {
        std::vector<std::pair<double, std::array<double, 2>>> corners;
        for (const Point& q : loop) corners.push_back({std::atan2(q[1], q[0]), q});
        std::sort(corners.begin(), corners.end());
        return corners;
    };
    const auto rim = byAngle(GearPoints(g));
    const auto boreCorners = g.bore > 0.0 ? byAngle(BorePoints(g)) : decltype(rim){};
    const double h = g.depth / kCellsPerDepth / fineness;
    // Rays: the half tip, the flank and the half root, each at even steps
    // along the rim.
    const double ends[] = {0.0, g.tip / 2.0 * p, (g.tip / 2.0 + g.flank) * p, p / 2.0};
    std::vector<double> angles;
    for (int piece = 0; piece < 3; ++piece) {
        const auto from = warping::RayExit(rim, centre, ends[piece]), to = warping::RayExit(rim, centre, ends[piece + 1]);
        const int cells = std::max(2 * fineness,
                                   static_cast<int>(std::ceil(std::hypot(to[0] - from[0], to[1] - from[1]) / h)));
        for (int i = 0; i < cells; ++i) {
            const double t = static_cast<double>(i) / cells;
            angles.push_back(std::atan2(from[1] + t * (to[1] - from[1]), from[0] + t * (to[0] - from[0])));
        }
    }
    angles.push_back(p / 2.0);
    // Along a ray, shares of the band from twice the depth below the tips
    // out to the rim, then from there in to the bore or the centre.
    const double bandFrom = g.radius - 2.0 * g.depth, inner = g.bore;
    const int band = 2 * kCellsPerDepth * fineness;
    const double firstCell = g.depth / kCellsPerDepth;  // at fineness 1
    const int coreCells = fineness * std::max(2, static_cast<int>(std::ceil(std::log(1.0 + (bandFrom - inner) * (kCoreGrowth - 1.0) / firstCell) / std::log(kCoreGrowth))));
    const double growth = std::pow(kCoreGrowth, 1.0 / fineness);
    // Radii of the core's rings from the band's foot inwards, at shares of
    // the way that grow geometrically.
    std::vector<double> coreShares;
    const double total = (std::pow(growth, coreCells) - 1.0) / (growth - 1.0);
    for (int i = 0; i <= coreCells; ++i) coreShares.push_back((std::pow(growth, i) - 1.0) / (growth - 1.0) / total);
    const bool solid = g.bore <= 0.0;
    const int rings = coreCells + band;  // ring 0 at the bore or the centre
    HalfPitchMesh half;
    warping::TriangleMesh& mesh = half.mesh;
    if (solid) mesh.nodes.push_back(centre);
    const std::size_t around = angles.size();
    for (int i = solid ? 1 : 0; i <= rings; ++i) {
        for (const double angle : angles) {
            const Point out = warping::RayExit(rim, centre, angle);
            const double exit = std::hypot(out[0], out[1]);
            const double in = solid ? 0.0 : std::hypot(warping::RayExit(boreCorners, centre, angle)[0],
                                                       warping::RayExit(boreCorners, centre, angle)[1]);
            double r;
            if (i >= coreCells)
                r = bandFrom + (exit - bandFrom) * (i - coreCells) / band;
            else
                r = bandFrom - (bandFrom - in) * coreShares[static_cast<std::size_t>(coreCells - i)];
            mesh.nodes.push_back(i == rings ? out : Point{r * std::cos(angle), r * std::sin(angle)});
            half.rim.push_back(i == rings);
            half.bore.push_back(!solid && i == 0);
        }
    }
    if (solid) {
        half.rim.insert(half.rim.begin(), false);
        half.bore.insert(half.bore.begin(), false);
    }
    const auto node = [&](int i, std::size_t k) {
        return static_cast<int>(solid ? 1 + (i - 1) * around + k : i * around + k);
    };
    for (std::size_t k = 0; solid && k + 1 < around; ++k) mesh.triangles.push_back({0, node(1, k), node(1, k + 1)});
    for (int i = solid ? 1 : 0; i < rings; ++i) {
        for (std::size_t k = 0; k + 1 < around; ++k) {
            const int a = node(i, k), b = node(i + 1, k), c = node(i + 1, k + 1), d = node(i, k + 1);
            mesh.triangles.push_back({a, b, c});
            mesh.triangles.push_back({a, c, d});
        }
    }
    // Ring by ring, the band's width is the nodes of one ring.
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i) mesh.order.push_back(static_cast<int>(i));
    return half;
}

// The gear's J from one half pitch's mesh: with φ₀ (0 on the rim and the
// bore) and φ₁ (0 on the rim, 1 on the bore, no load), J of the half pitch
// is the most of 4 ∫φ + 4 C A − ∫ |∇φ|² over φ = φ₀ + C φ₁, A its share of
// the bore: 2 ∫φ₀ + 4 (∫φ₁ + A)² / ∫ |∇φ₁|², as ∫ ∇φ₀ · ∇φ₁ = 0.
inline double HalfPitchTorsion(const Gear& g, int fineness)
{
    const HalfPitchMesh half = GearHalfPitchMesh(g, fineness);
    const warping::LinearTriangles triangles(half.mesh);
    const std::size_t n = triangles.Nodes();
    std::vector<double> load(n, 0.0);  // 2 ∫ N_i
    for (const auto& e : triangles.Elements()) {
        for (int a = 0; a < 3; ++a) load[e.node[a]] += 2.0 * e.area / 3.0;
    }
    std::vector<bool> fixed(n);
    for (std::size_t i = 0; i < n; ++i) fixed[i] = half.rim[i] || half.bore[i];
    const std::vector<double> phi0 = triangles.Solve(load, load, fixed);
    double torsion = 0.0;
    for (std::size_t i = 0; i < n; ++i) torsion += phi0[i] * load[i];
    if (g.bore > 0.0) {
        std::vector<double> phi1(n, 0.0), k1;
        for (std::size_t i = 0; i < n; ++i) phi1[i] = half.bore[i] ? 1.0 : 0.0;
        triangles.Multiply(phi1, k1);
        for (double& v : k1) v = -v;
        const std::vector<double> w = triangles.Solve(k1, k1, fixed);
        for (std::size_t i = 0; i < n; ++i) phi1[i] += w[i];
        triangles.Multiply(phi1, k1);
        double energy = 0.0, integral = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            energy += phi1[i] * k1[i];
            integral += phi1[i] * load[i] / 2.0;
        }
        const double boreShare = std::fabs(outline_sweep::ShoelaceArea({"", "", {BorePoints(g)}})) / (2.0 * g.teeth);
        torsion += 4.0 * std::pow(integral + boreShare, 2) / energy;
    }
    return 2.0 * g.teeth * torsion;
}

inline double GearTorsion(const Gear& g)
{
    return warping::Converged(HalfPitchTorsion(g, 1), HalfPitchTorsion(g, 2), HalfPitchTorsion(g, 4));
}

// ---- Seeded draws ----

// 40 to 200 teeth on a radius of 50, half a pitch to a pitch deep (a
// gear's teeth are about 0.7 of it), flanks a tenth to a quarter of the
// pitch, tips a fifth to two fifths; every other one with a bore of 10 to
// 20.
inline Gear DrawnGear(Draws& draws, bool bored)
{
    Gear g;
    g.teeth = draws.Integer(40, 200);
    g.depth = std::round(draws.Uniform(0.5, 1.0) * 50.0 * PitchOf(g) * 10) / 10;
    g.flank = std::round(draws.Uniform(0.1, 0.25) * 100) / 100;
    g.tip = std::round(draws.Uniform(0.2, 0.4) * 100) / 100;
    g.bore = bored ? std::round(draws.Uniform(10.0, 20.0)) : 0.0;
    return g;
}

inline std::vector<Gear> GearDraws(std::uint32_t seed, int count)
{
    Draws draws(seed);
    std::vector<Gear> gears;
    for (int i = 0; i < count; ++i) gears.push_back(DrawnGear(draws, i % 2 == 1));
    return gears;
}

// The ways a gear is drawn: its rim a line a side, one curve, split; a
// bore as lines or by the circle command.
inline std::vector<drawing_ways::Way> GearWays(const Gear& g)
{
    using drawing_ways::Way;
    if (g.bore > 0.0) return {Way::Lines, Way::Merged, Way::SplitMerged, Way::Arcs, Way::MergedArcs};
    return {Way::Lines, Way::Merged, Way::SplitMerged, Way::Dxf};
}

}  // namespace gear_outlines
