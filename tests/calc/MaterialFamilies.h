#pragma once

// Seeded families of outlines whose elements should follow their material:
// round and elliptic sections, wavy circles, I sections from thin plates to
// compact flanges, plates with slits and slots, heat sinks, stars with sharp
// tips, sides with extra points along them, circles of many points with a
// hole, and rectangles. Each case knows the ways it can be drawn and the
// region an independent solver meshes for its J and shear areas. Header
// only, so the benchmarks draw and check the same.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "DrawingWays.h"
#include "WarpingTorsion.h"
#include "../support/StarOutline.h"

namespace material_families {

using drawing_ways::DrawnLoop;
using drawing_ways::Point;
using drawing_ways::Shape;
using drawing_ways::Way;
using outline_sweep::Draws;
using outline_sweep::Loop;

// The region the reference solver meshes: a union of axis-parallel
// rectangles, triangles that meet edge to edge, or an outline less a hole
// that are star-shaped about `centre` (rays from it through every corner,
// or rings that follow a convex hole when `growth` is given); none when
// none is given.
struct ReferenceRegion {
    std::vector<std::array<double, 4>> rectangles;
    std::vector<std::array<Point, 3>> triangles;
    std::vector<bool> points;  // the triangles that are long thin points, apex second
    int pieces = 8;            // a triangle's side cut into
    Loop outline;
    Loop hole;
    Point centre{};
    // Cells: rectangles up to `cell` across and `fewestPieces` through a
    // wall; rays `rings` cells long and `split` between two corners.
    double cell = 1.0;
    int fewestPieces = 2;
    int rings = 8;
    int split = 1;
    double growth = 0.0;  // of the rings' steps out from the hole
    // J solved once outside the tests, where the meshes that resolve the
    // region take too long to solve here; 0 when it is meshed here.
    double storedTorsion = 0.0;
};

struct FamilyCase {
    std::string family;
    Shape shape;
    double angleStep = 10.0;  // of the arcs, as the model divides them
    ReferenceRegion region;
    // Whether the shear areas have a reference: the product of inertia is
    // 0, so each shear force bends about its own axis alone.
    bool shearAreas = true;
};

inline void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.shape.name; }

// The ways to draw the case: lines, one curve, split curves, DXF, and arcs
// by their commands where it has arcs.
inline std::vector<Way> WaysOf(const FamilyCase& c)
{
    std::vector<Way> ways;
    for (const Way way : {Way::Lines, Way::Merged, Way::SplitMerged, Way::Arcs, Way::MergedArcs, Way::Ellipses,
                          Way::Dxf, Way::DxfEllipses}) {
        if (drawing_ways::DrawsOtherwise(c.shape, way))
            ways.push_back(way);
    }
    return ways;
}

inline std::string Named(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0)
{
    char name[128];
    std::snprintf(name, sizeof name, format, a, b, c, d);
    return name;
}

inline Loop PolygonPoints(int n, double a, double b, double phase = 0.0)
{
    Loop points;
    for (int k = 0; k < n; ++k) {
        const double t = phase + 2.0 * std::numbers::pi * k / n;
        points.push_back({a * std::cos(t), b * std::sin(t)});
    }
    return points;
}

inline Loop Reversed(const Loop& loop)
{
    return Loop(loop.rbegin(), loop.rend());
}

inline FamilyCase PolygonCase(std::string family, std::string name, const Loop& outline, const Loop& hole = {})
{
    FamilyCase c{std::move(family), {std::move(name), {drawing_ways::PolygonLoop(outline)}}, 10.0, {}};
    if (!hole.empty())
        c.shape.loops.push_back(drawing_ways::PolygonLoop(hole));
    c.region.outline = outline;
    c.region.hole = hole;
    return c;
}

// ---- The families ----

// A disc of the diameter as the circle command draws it at the angle step.
inline FamilyCase RoundCase(double diameter, double angleStep)
{
    FamilyCase c{"round", drawing_ways::DiscShape(diameter), angleStep, {}};
    c.shape.name = Named("disc %g, step %g deg", diameter, angleStep);
    c.shape.tolerance = 1e-4 * diameter;
    c.region.outline = drawing_ways::Facets(c.shape.loops.front(), angleStep);
    c.region.split = std::max(1, 72 / static_cast<int>(c.region.outline.size()));
    return c;
}

// An ellipse of the semi-axes drawn as a polygon of `sides` lines at equal
// steps of its parameter, as the ellipse command divides it.
inline FamilyCase EllipticCase(double a, double b, int sides)
{
    FamilyCase c = PolygonCase("elliptic", Named("ellipse %g x %g, %g sides", 2 * a, 2 * b, sides),
                               PolygonPoints(sides, a, b));
    c.shape.tolerance = 1e-4 * b;
    c.region.split = std::max(1, 72 / sides);
    return c;
}

// A circle of radius 50 whose radius waves by `wave` of itself, `bumps`
// times around, drawn through `points` points: a splined or knurled shaft.
inline FamilyCase WavyCase(int points, int bumps, double wave = 0.02)
{
    Loop outline;
    for (int k = 0; k < points; ++k) {
        const double t = 2.0 * std::numbers::pi * k / points;
        const double r = 50.0 * (1.0 + wave * std::cos(bumps * t));
        outline.push_back({r * std::cos(t), r * std::sin(t)});
    }
    FamilyCase c = PolygonCase("wavy", Named("wavy circle, %g points, %g bumps of %g%%", points, bumps, 100 * wave),
                               outline);
    c.shape.tolerance = 1e-3;
    // An even wave is mirrored in the x axis; with three bumps or more its
    // inertia is the same about every axis.
    c.shearAreas = bumps >= 3;
    return c;
}

// A doubly symmetric I: flanges width × flange, web `web` thick.
inline FamilyCase ICase(double depth, double width, double flange, double web)
{
    FamilyCase c{"I sections", drawing_ways::IShape(depth, width, flange, web), 10.0, {}};
    c.shape.name = Named("I %g deep, flanges %g x %g, web %g", depth, width, flange, web);
    c.shape.tolerance = std::min(0.1, web / 4.0);
    const double x0 = (width - web) / 2.0;
    c.region.rectangles = {{0, 0, width, flange}, {x0, flange, x0 + web, depth - flange},
                           {0, depth - flange, width, depth}};
    c.region.cell = depth / 40.0;
    // Two pieces through a flange or web leave the first of the three meshes
    // too coarse for the extrapolation: it then overshoots by a percent.
    c.region.fewestPieces = 4;
    return c;
}

// A plate 100 × 100 with a slit `width` wide cut `depth` deep into the
// middle of its top side, square to it.
inline FamilyCase SlitCase(double width, double depth)
{
    const double x0 = 50.0 - width / 2.0, x1 = 50.0 + width / 2.0, y = 100.0 - depth;
    FamilyCase c = PolygonCase("slits", Named("plate 100 with a slit %g x %g", width, depth),
                               {{0, 0}, {100, 0}, {100, 100}, {x1, 100}, {x1, y}, {x0, y}, {x0, 100}, {0, 100}});
    c.region = {};
    c.region.rectangles = {{0, 0, 100, y}, {0, y, x0, 100}, {x1, y, 100, 100}};
    c.region.cell = 2.0;
    c.shape.tolerance = width / 4.0;
    return c;
}

// The same slit from the top side at `degrees` from it: no reference.
inline FamilyCase SlantedSlitCase(double width, double depth, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = depth * std::cos(a), dy = depth * std::sin(a);
    // The slit's mouth on the top side is width / sin(a) long.
    const double half = width / std::sin(a) / 2.0;
    FamilyCase c{"slits",
                 {Named("plate 100 with a slit %g x %g at %g deg", width, depth, degrees),
                  {drawing_ways::PolygonLoop({{0, 0},
                                              {100, 0},
                                              {100, 100},
                                              {50 + half, 100},
                                              {50 + half - dx, 100 - dy},
                                              {50 - half - dx, 100 - dy},
                                              {50 - half, 100},
                                              {0, 100}})}},
                 10.0,
                 {}};
    c.shape.tolerance = width / 4.0;
    c.shearAreas = false;
    return c;
}

// A plate 100 × 100 with a slot hole w × h, its ends half circles, at its
// middle.
inline FamilyCase SlotCase(double w, double h, double angleStep)
{
    DrawnLoop slot = drawing_ways::SlotLoop(w, h);
    // Centred and clockwise: the sides reversed, arcs turning back.
    const Point shift{50.0 - w / 2.0, 50.0 - h / 2.0};
    const auto moved = [&shift](Point p) { return Point{p[0] + shift[0], p[1] + shift[1]}; };
    DrawnLoop hole{moved(slot.start), {}};
    Point at = slot.start;
    std::vector<drawing_ways::Side> forward;
    for (const auto& side : slot.sides) {
        forward.push_back({moved(at), side.arc, moved(side.centre), -side.sweep});
        at = side.to;
    }
    for (auto side = forward.rbegin(); side != forward.rend(); ++side)
        hole.sides.push_back(*side);
    FamilyCase c{"slits",
                 {Named("plate 100 with a slot %g x %g", w, h), {drawing_ways::RectangleLoop(0, 0, 100, 100), hole}},
                 angleStep,
                 {}};
    // Below half the arcs' facets, as the program asks of every curve: at
    // a 10-degree step a twentieth of the slot's width is not.
    const double facet = h * std::sin(angleStep * std::numbers::pi / 360.0);
    c.shape.tolerance = std::min(h / 20.0, facet / 4.0);
    c.region.outline = outline_sweep::Rectangle(0, 0, 100, 100);
    c.region.hole = drawing_ways::Facets(hole, angleStep);
    c.region.centre = {50.0, 50.0};
    // Rings that follow the slot, from cells as small as its facets: rays
    // from its middle leave its rounded ends' shear unresolved.
    c.region.growth = 1.4;
    return c;
}

// A heat sink: a base 100 × 10 with `fins` fins `thick` × `length` on top,
// evenly spaced.
inline FamilyCase HeatSinkCase(int fins, double thick, double length)
{
    Loop outline{{0, 0}, {100, 0}, {100, 10}};
    FamilyCase c{"fins", {}, 10.0, {}};
    c.region.rectangles = {{0, 0, 100, 10}};
    for (int k = fins - 1; k >= 0; --k) {
        const double x = 100.0 * (k + 0.5) / fins;
        outline.insert(outline.end(), {{x + thick / 2, 10}, {x + thick / 2, 10 + length}, {x - thick / 2, 10 + length},
                                       {x - thick / 2, 10}});
        c.region.rectangles.push_back({x - thick / 2, 10, x + thick / 2, 10 + length});
    }
    outline.push_back({0, 10});
    c.shape = {Named("heat sink, %g fins %g x %g", fins, thick, length), {drawing_ways::PolygonLoop(outline)}};
    c.shape.tolerance = thick / 4.0;
    c.region.cell = 2.0;
    return c;
}

inline FamilyCase StarCase(int points, double tipDegrees)
{
    const Loop star = StarOutline(points, tipDegrees);
    FamilyCase c = PolygonCase("stars", Named("star of %g, %g-degree tips", points, tipDegrees), star);
    c.shape.tolerance = 1e-3;
    // Its points, and the fan of its core.
    c.region = {};
    const std::size_t n = star.size();
    for (std::size_t k = 0; k < n; k += 2) {
        c.region.triangles.push_back({star[(k + n - 1) % n], star[k], star[k + 1]});
        c.region.triangles.push_back({Point{0, 0}, star[k + 1], star[(k + 3) % n]});
        c.region.points.insert(c.region.points.end(), {true, false});
    }
    return c;
}

// An obround w × h whose two half circles take `arcSides` lines each, and
// the outline with `extra` points (1 to 3 drawn for each side when 0)
// evenly along each of its sides.
inline Loop ObroundPoints(double w, double h, int arcSides)
{
    const double r = h / 2.0;
    Loop points{{r, 0}, {w - r, 0}};
    for (int k = 1; k < arcSides; ++k) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * k / arcSides;
        points.push_back({w - r + r * std::cos(t), r + r * std::sin(t)});
    }
    points.insert(points.end(), {{w - r, h}, {r, h}});
    for (int k = 1; k < arcSides; ++k) {
        const double t = std::numbers::pi / 2 + std::numbers::pi * k / arcSides;
        points.push_back({r + r * std::cos(t), r + r * std::sin(t)});
    }
    return points;
}

inline Loop WithExtraPoints(const Loop& loop, Draws& draws)
{
    Loop points;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const auto& a = loop[i];
        const auto& b = loop[(i + 1) % loop.size()];
        points.push_back(a);
        const int extra = draws.Integer(1, 3);
        for (int k = 1; k <= extra; ++k) {
            const double t = static_cast<double>(k) / (extra + 1);
            points.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
        }
    }
    return points;
}

inline FamilyCase ExtraPointsCase(double w, double h, int arcSides, std::uint32_t seed)
{
    Draws draws(seed);
    const Loop plain = ObroundPoints(w, h, arcSides);
    FamilyCase c = PolygonCase(
        "extra points", Named("obround %g x %g of %g sides, extra points %g", w, h, static_cast<double>(plain.size()), seed),
        WithExtraPoints(plain, draws));
    c.region.outline = plain;
    c.region.centre = {w / 2.0, h / 2.0};
    c.shape.tolerance = 1e-4 * h;
    return c;
}

// The same outline one line a side.
inline FamilyCase PlainObroundCase(double w, double h, int arcSides)
{
    FamilyCase c = PolygonCase("extra points", Named("obround %g x %g of %g sides", w, h, 2 * arcSides + 2),
                               ObroundPoints(w, h, arcSides));
    c.region.centre = {w / 2.0, h / 2.0};
    c.shape.tolerance = 1e-4 * h;
    return c;
}

// A circle of radius 50 through `points` points with a square hole `side`
// across at its middle.
inline FamilyCase ManyPointCircleCase(int points, double side)
{
    const double s = side / 2.0;
    FamilyCase c = PolygonCase("many points", Named("circle of %g points, square hole %g", points, side),
                               PolygonPoints(points, 50, 50), Reversed(outline_sweep::Rectangle(-s, -s, s, s)));
    c.shape.tolerance = 1e-3;
    c.region.rings = 4;
    return c;
}

// A rectangle w x h: a flat bar, a block.
inline FamilyCase BlockCase(double w, double h)
{
    FamilyCase c = PolygonCase("blocks", Named("rectangle %g x %g", w, h), outline_sweep::Rectangle(0, 0, w, h));
    c.region = {};
    c.region.rectangles = {{0, 0, w, h}};
    c.region.cell = std::min(w, h) / 10.0;
    return c;
}

// J of the holes near the outline that the tests draw (HoleNearOutlineCase's
// arguments; `at` only beside a side), 0 for any other: the warping function with the hole's own
// boundary solved by the tests' solver (WarpingTorsion.h) outside the tests.
// The program's finest-level mesh, graded into the gap, only cut the block
// less its hole into triangles (their area the polygon's to 5e-15); these
// were cut uniformly into 2, 4 and 8 pieces a side (up to 690,000 triangles)
// and the three values extrapolated. Cutting them into 16 moved the first six
// by under 1e-5 of their value, and the extrapolation from 1, 2 and 4 pieces
// lies within 2e-5 of each: far inside the finest level's gate.
inline double HoleNearOutlineTorsion(bool atCorner, double gap, double size, double halfAngle, double at)
{
    const struct {
        bool atCorner;
        double gap, size, halfAngle, at, torsion;
    } stored[] = {
        {false, 1.5, 8.972, 18.0, 19.509, 13773672.48},
        {false, 1.0, 9.724, 7.8, 31.504, 13612385.77},
        {true, 1.77, 18.456, 7.1, 0.0, 13735953.74},
        {true, 1.2, 34.074, 6.1, 0.0, 12397648.89},
        {true, 1.5, 30.0, 30.0, 0.0, 12711734.32},
        // The four the family test draws from its seed.
        {true, 2.16, 1.757, 39.8, 0.0, 14057603.09},
        {true, 2.36, 6.378, 7.5, 0.0, 14046387.51},
        {true, 4.65, 11.053, 21.8, 0.0, 13982174.70},
        {false, 1.06, 1.131, 23.3, 43.232, 14047464.91},
    };
    for (const auto& hole : stored) {
        if (hole.atCorner == atCorner && hole.gap == gap && hole.size == size && hole.halfAngle == halfAngle
            && (atCorner || hole.at == at))
            return hole.torsion;
    }
    return 0.0;
}

// A block 100 x 100, tolerance 0.001, with a triangular hole whose tip lies
// `gap` tolerances from the outline: at the corner, pointing at it along the
// diagonal, or beside the bottom side `at` from the corner, pointing at it.
// The hole's sides from the tip are `size` long and open by twice
// `halfAngle` degrees.
inline FamilyCase HoleNearOutlineCase(bool atCorner, double gap, double size, double halfAngle, double at)
{
    const double tolerance = 0.001, g = gap * tolerance, half = halfAngle * std::numbers::pi / 180.0;
    const Point tip = atCorner ? Point{g, g} : Point{at, g};
    const double axis = atCorner ? std::numbers::pi / 4.0 : std::numbers::pi / 2.0;
    const Loop hole = {tip,
                       {tip[0] + size * std::cos(axis - half), tip[1] + size * std::sin(axis - half)},
                       {tip[0] + size * std::cos(axis + half), tip[1] + size * std::sin(axis + half)}};
    FamilyCase c = PolygonCase("hole near the outline",
                               atCorner ? Named("block 100, hole %g x %g deg, tip %g tolerances from the corner", size,
                                                2.0 * halfAngle, gap)
                                        : Named("block 100, hole %g x %g deg, tip %g tolerances from the side at %g",
                                                size, 2.0 * halfAngle, gap, at),
                               outline_sweep::Rectangle(0, 0, 100, 100), hole);
    c.shape.tolerance = tolerance;
    // The gap, a few thousandths wide, still passes shear: the meshes that
    // resolve it, graded into it from cells a thousand times smaller than the
    // block's, take 20 to 150 seconds a hole to solve. Its J is stored, for
    // the holes the tests draw.
    c.region = {};
    c.region.storedTorsion = HoleNearOutlineTorsion(atCorner, gap, size, halfAngle, at);
    c.shearAreas = false;
    return c;
}

// ---- Seeded draws of each family ----

inline FamilyCase DrawnRound(Draws& draws)
{
    const double steps[] = {10.0, 30.0, 5.0, 1.0};
    return RoundCase(draws.LogUniform(20.0, 200.0), steps[draws.Integer(0, 3)]);
}

inline FamilyCase DrawnElliptic(Draws& draws)
{
    const int sides[] = {36, 72, 360};
    const double a = draws.Uniform(30.0, 100.0);
    return EllipticCase(a, a / draws.Uniform(1.2, 4.0), sides[draws.Integer(0, 2)]);
}

inline FamilyCase DrawnWavy(Draws& draws, int mostPoints)
{
    return WavyCase(static_cast<int>(std::lround(draws.LogUniform(100.0, mostPoints))), draws.Integer(5, 40));
}

// Flanges from thin plates to near-square blocks (width/thickness 20 to 1.3),
// webs from a tenth to a thirtieth of the depth.
inline FamilyCase DrawnI(Draws& draws)
{
    const double depth = draws.Uniform(150.0, 400.0);
    const double flange = depth * draws.Uniform(0.04, 0.13), width = flange * draws.LogUniform(1.3, 20.0);
    const double web = std::min(width / 1.2, depth / draws.Uniform(10.0, 30.0));
    return ICase(depth, std::round(width * 10) / 10, std::round(flange * 10) / 10, std::round(web * 10) / 10);
}

inline FamilyCase DrawnSlit(Draws& draws)
{
    const double width = std::round(draws.LogUniform(0.2, 2.0) * 10) / 10, depth = std::round(draws.Uniform(5, 40));
    switch (draws.Integer(0, 2)) {
    case 0: return SlitCase(width, depth);
    case 1: return SlantedSlitCase(width, depth, std::round(draws.Uniform(30.0, 75.0)));
    default: return SlotCase(depth + 2 * width, 2 * width, 10.0);
    }
}

inline FamilyCase DrawnHeatSink(Draws& draws)
{
    return HeatSinkCase(draws.Integer(5, 30), std::round(draws.LogUniform(0.2, 2.0) * 10) / 10,
                        std::round(draws.Uniform(10.0, 40.0)));
}

inline FamilyCase DrawnStar(Draws& draws)
{
    return StarCase(draws.Integer(4, 12), std::round(draws.Uniform(2.0, 20.0)));
}

inline FamilyCase DrawnExtraPoints(Draws& draws)
{
    const double w = std::round(draws.Uniform(60.0, 200.0));
    return ExtraPointsCase(w, std::round(w * draws.Uniform(0.2, 0.8)), draws.Integer(4, 90),
                           static_cast<std::uint32_t>(draws.Integer(1, 1000)));
}

inline FamilyCase DrawnManyPointCircle(Draws& draws, int mostPoints)
{
    return ManyPointCircleCase(static_cast<int>(std::lround(draws.LogUniform(300.0, mostPoints))),
                               std::round(draws.Uniform(10.0, 40.0)));
}

// Rectangles from square to eight times as long as thick.
inline FamilyCase DrawnBlock(Draws& draws)
{
    const double aspect = draws.LogUniform(1.0, 8.0), area = draws.LogUniform(1e2, 1e5);
    return BlockCase(std::round(std::sqrt(area * aspect) * 10) / 10, std::round(std::sqrt(area / aspect) * 10) / 10);
}

// Holes 1 to 50 long whose tips lie 1 to 5 tolerances from the outline.
inline FamilyCase DrawnHoleNearOutline(Draws& draws)
{
    const bool atCorner = draws.Integer(0, 1) == 0;
    const double gap = std::round(draws.Uniform(1.0, 5.0) * 100) / 100;
    const double size = std::round(draws.LogUniform(1.0, 50.0) * 1000) / 1000;
    const double halfAngle = std::round(draws.Uniform(5.0, atCorner ? 40.0 : 60.0) * 10) / 10;
    const double reach = size * std::sin(halfAngle * std::numbers::pi / 180.0);
    const double at = std::round((reach + draws.Uniform(0.01, 50.0)) * 1000) / 1000;
    return HoleNearOutlineCase(atCorner, gap, size, halfAngle, at);
}

constexpr int kFamilyCount = 10;

// `perFamily` cases of each family from the seed, family after family;
// wavy circles and circles of many points take up to `mostPoints` points.
inline std::vector<FamilyCase> FamilyCases(std::uint32_t seed, int perFamily, int mostPoints)
{
    Draws draws(seed);
    std::vector<FamilyCase> cases;
    for (int family = 0; family < kFamilyCount; ++family) {
        for (int i = 0; i < perFamily; ++i) {
            switch (family) {
            case 0: cases.push_back(DrawnRound(draws)); break;
            case 1: cases.push_back(DrawnElliptic(draws)); break;
            case 2: cases.push_back(DrawnWavy(draws, mostPoints)); break;
            case 3: cases.push_back(DrawnI(draws)); break;
            case 4: cases.push_back(DrawnSlit(draws)); break;
            case 5: cases.push_back(DrawnHeatSink(draws)); break;
            case 6: cases.push_back(DrawnStar(draws)); break;
            case 7: cases.push_back(DrawnExtraPoints(draws)); break;
            case 8: cases.push_back(DrawnManyPointCircle(draws, mostPoints)); break;
            default: cases.push_back(DrawnBlock(draws));
            }
        }
    }
    return cases;
}

// ---- The independent values ----

// J and the shear areas of the case's region from three meshes, each twice
// as fine as the one before; all 0 when it has none.
inline warping::Properties ReferenceProperties(const FamilyCase& c)
{
    const ReferenceRegion& r = c.region;
    warping::Properties properties;
    if (r.storedTorsion > 0.0) {
        properties.torsion = r.storedTorsion;
    } else if (!r.rectangles.empty()) {
        properties = warping::ConvergedProperties(
            [&r](int fineness) {
                return warping::RectanglesMesh(r.rectangles, r.cell / fineness, r.fewestPieces * fineness);
            },
            false);
    } else if (!r.triangles.empty()) {
        properties = warping::ConvergedProperties(
            [&r](int fineness) { return warping::RefinedTrianglesMesh(r.triangles, r.pieces * fineness, r.points); }, false);
    } else if (r.growth > 0.0) {
        properties = warping::ConvergedProperties(
            [&r](int fineness) { return warping::OffsetRingMesh(r.outline, r.hole, r.centre, r.growth, fineness); },
            true);
    } else if (!r.outline.empty()) {
        properties = warping::ConvergedProperties(
            [&r](int fineness) {
                return warping::RayMesh(r.outline, r.hole, r.centre, r.rings * fineness, r.split * fineness);
            },
            !r.hole.empty());
    }
    if (!c.shearAreas)
        properties.shearAreaX = properties.shearAreaY = 0.0;
    return properties;
}

}  // namespace material_families
