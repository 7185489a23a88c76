#pragma once

// One outline drawn in each way the program can draw it: a line a side; the
// Rectangle command; each loop merged into one curve; curves split at points
// along them; arcs and circles by their commands, as ellipses or as many
// short lines; fillets; straight sides as Bezier and cubic curves; lines,
// arcs and circles read from a DXF file. Every drawing of an outline is the
// same material, so it should mesh and calculate alike. Header only, so the
// benchmarks draw the same.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "OutlineSweep.h"

namespace drawing_ways {

using Point = std::array<double, 2>;

// One side of a loop, from the end of the side before: a line to `to`, or
// an arc about `centre` that turns by `sweep` degrees (counter-clockwise
// when positive) and ends at `to`.
struct Side {
    Point to;
    bool arc = false;
    Point centre{};
    double sweep = 0.0;
};

// A closed loop: its sides from `start` back to `start`; a circle is one
// arc of 360 degrees.
struct DrawnLoop {
    Point start;
    std::vector<Side> sides;
};

struct Shape {
    std::string name;
    std::vector<DrawnLoop> loops;
    double tolerance = 1e-4;
    // Where Way::SplitMerged cuts each curve, in turn: shares of its length.
    std::vector<double> splitAt = {0.37, 0.71};
};

inline void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

enum class Way {
    Lines,           // a line a side, arcs as lines through the arc command's points
    Rectangle,       // axis-parallel four-sided loops by the Rectangle command, the rest as Lines
    Merged,          // Lines, each loop merged into one curve
    SplitMerged,     // Merged, each curve split at two points along it
    Arcs,            // lines, and arcs and circles by their commands
    MergedArcs,      // Arcs, each loop merged into one curve
    Ellipses,        // Arcs, circles by the ellipse command with equal radii
    Fillets,         // lines to the corners, each 90-degree arc between two of them by the fillet command
    BezierSides,     // Arcs, straight sides as Bezier curves whose control points lie along them
    CubicSides,      // Arcs, straight sides as cubic curves through four points along them
    Dxf,             // lines, arcs and circles read as DXF entities, the import's check answered yes
    DxfEllipses,     // Dxf, arcs and circles as DXF ellipses of ratio 1
    ManyShortLines   // Lines, arcs in steps of an eighth of the angle step
};

inline const char* NameOf(Way way)
{
    switch (way) {
    case Way::Lines: return "lines";
    case Way::Rectangle: return "rectangle command";
    case Way::Merged: return "merged";
    case Way::SplitMerged: return "merged and split";
    case Way::Arcs: return "arcs";
    case Way::MergedArcs: return "arcs merged";
    case Way::Ellipses: return "ellipses";
    case Way::Fillets: return "fillets";
    case Way::BezierSides: return "Bezier sides";
    case Way::CubicSides: return "cubic sides";
    case Way::Dxf: return "DXF import";
    case Way::DxfEllipses: return "DXF ellipses";
    default: return "many short lines";
    }
}

constexpr Way kAllWays[] = {Way::Lines,      Way::Rectangle, Way::Merged,      Way::SplitMerged, Way::Arcs,
                            Way::MergedArcs, Way::Ellipses,  Way::Fillets,     Way::BezierSides, Way::CubicSides,
                            Way::Dxf,        Way::DxfEllipses, Way::ManyShortLines};

// The points an arc side passes, without its start: as the arc command
// places them, `steps` to every angle step of the model.
inline std::vector<Point> ArcPoints(const Point& start, const Side& side, double angleStep)
{
    const double radius = std::hypot(start[0] - side.centre[0], start[1] - side.centre[1]);
    const double from = std::atan2(start[1] - side.centre[1], start[0] - side.centre[0]);
    const int segments = std::max(1, static_cast<int>(std::trunc(std::fabs(side.sweep) / angleStep)));
    std::vector<Point> points;
    for (int i = 1; i < segments; ++i) {
        const double a = from + side.sweep * std::numbers::pi / 180.0 * i / segments;
        points.push_back({side.centre[0] + radius * std::cos(a), side.centre[1] + radius * std::sin(a)});
    }
    points.push_back(side.to);
    return points;
}

// The loop's corners as drawn: arcs as the points of their facets.
inline outline_sweep::Loop Facets(const DrawnLoop& loop, double angleStep)
{
    outline_sweep::Loop corners{loop.start};
    Point at = loop.start;
    for (const Side& side : loop.sides) {
        const std::vector<Point> points = side.arc ? ArcPoints(at, side, angleStep) : std::vector<Point>{side.to};
        corners.insert(corners.end(), points.begin(), points.end());
        at = side.to;
    }
    corners.pop_back();  // back at the start
    return corners;
}

// The area drawn, arcs as their facets at the angle step.
inline double DrawnArea(const Shape& shape, double angleStep)
{
    outline_sweep::SweepOutline outline;
    for (const DrawnLoop& loop : shape.loops)
        outline.loops.push_back(Facets(loop, angleStep));
    return outline_sweep::ShoelaceArea(outline);
}

inline bool IsAxisRectangle(const DrawnLoop& loop)
{
    if (loop.sides.size() != 4)
        return false;
    Point at = loop.start;
    for (const Side& side : loop.sides) {
        if (side.arc || (side.to[0] != at[0] && side.to[1] != at[1]))
            return false;
        at = side.to;
    }
    return true;
}

inline bool HasArcs(const Shape& shape)
{
    return std::any_of(shape.loops.begin(), shape.loops.end(), [](const DrawnLoop& loop) {
        return std::any_of(loop.sides.begin(), loop.sides.end(), [](const Side& side) { return side.arc; });
    });
}

// A fillet: an arc of 90 degrees between two straight sides.
inline bool IsFillet(const DrawnLoop& loop, std::size_t i)
{
    const std::size_t n = loop.sides.size();
    return n > 2 && loop.sides[i].arc && std::fabs(loop.sides[i].sweep) == 90.0 && !loop.sides[(i + n - 1) % n].arc
           && !loop.sides[(i + 1) % n].arc;
}

inline bool HasFillets(const Shape& shape)
{
    for (const DrawnLoop& loop : shape.loops) {
        for (std::size_t i = 0; i < loop.sides.size(); ++i) {
            if (IsFillet(loop, i))
                return true;
        }
    }
    return false;
}

// Whether the way draws the shape otherwise than the ways before it in
// kAllWays: the Rectangle command needs an axis-parallel rectangle, the
// ways of arcs need arcs, fillets need fillets.
inline bool DrawsOtherwise(const Shape& shape, Way way)
{
    switch (way) {
    case Way::Rectangle:
        return std::any_of(shape.loops.begin(), shape.loops.end(), IsAxisRectangle);
    case Way::Arcs:
    case Way::MergedArcs:
    case Way::Ellipses:
    case Way::DxfEllipses:
    case Way::ManyShortLines: return HasArcs(shape);
    case Way::Fillets: return HasFillets(shape);
    default: return true;
    }
}

inline std::vector<int> NewCurves(CSectModel& model)
{
    return props_shapes::NewCurves(model);
}

inline double DegreesOf(const Point& centre, const Point& at)
{
    return std::atan2(at[1] - centre[1], at[0] - centre[0]) * 180.0 / std::numbers::pi;
}

// An arc or circle side by the arc, circle or ellipse command.
inline void DrawArcByCommand(CSectModel& model, const Point& at, const Side& side, bool asEllipse)
{
    const double radius = std::hypot(at[0] - side.centre[0], at[1] - side.centre[1]);
    const double from = DegreesOf(side.centre, at);
    if (std::fabs(side.sweep) >= 360.0 && asEllipse)
        model.CreateEllipse(side.centre.data(), radius, radius, ALIGN_CENTER, 0.0);
    else if (std::fabs(side.sweep) >= 360.0)
        model.CreateCircle(side.centre.data(), radius, ALIGN_CENTER, 0.0, from);
    else if (side.sweep > 0.0)
        model.CreateArc(side.centre.data(), radius, side.sweep, ALIGN_CENTER, 0.0, from);
    else
        model.CreateArc(side.centre.data(), radius, -side.sweep, ALIGN_CENTER, 0.0, from + side.sweep);
}

// A straight side by the Bezier command, its control points at thirds, or
// by the cubic command through its ends and thirds.
inline void DrawStraightByCurveCommand(CSectModel& model, const Point& from, const Point& to, Way way)
{
    const Point third{from[0] + (to[0] - from[0]) / 3.0, from[1] + (to[1] - from[1]) / 3.0};
    const Point twoThirds{from[0] + 2.0 * (to[0] - from[0]) / 3.0, from[1] + 2.0 * (to[1] - from[1]) / 3.0};
    if (way == Way::BezierSides)
        model.CreateBezierCurve(from.data(), third.data(), twoThirds.data(), to.data(), ALIGN_CENTER, 0.0);
    else
        model.CreateCubicCurve(from.data(), third.data(), twoThirds.data(), to.data(), ALIGN_CENTER, 0.0);
}

// A side as a DXF entity: a line, an arc counter-clockwise from its start
// angle, a circle, or both as ellipses of ratio 1.
inline void ImportSide(CSectModel& model, const Point& at, const Side& side, bool asEllipse)
{
    if (!side.arc) {
        model.ImportDxfLine(at.data(), side.to.data());
        return;
    }
    const double radius = std::hypot(at[0] - side.centre[0], at[1] - side.centre[1]);
    const double from = DegreesOf(side.centre, at);
    const bool circle = std::fabs(side.sweep) >= 360.0;
    const double start = circle ? 0.0 : side.sweep > 0.0 ? from : from + side.sweep;
    const double end = circle ? 360.0 : start + std::fabs(side.sweep);
    const Point majorAxis{radius, 0.0};
    if (asEllipse)
        model.ImportDxfEllipse(side.centre.data(), majorAxis.data(), 1.0, start, end);
    else if (circle)
        model.ImportDxfCircle(side.centre.data(), radius);
    else
        model.ImportDxfArc(side.centre.data(), radius, start, end);
}

// The loop's straight sides as lines from corner to corner, each fillet's
// two sides run on to where they meet, then each fillet by the command.
inline void DrawWithFillets(CSectModel& model, const DrawnLoop& loop)
{
    const std::size_t n = loop.sides.size();
    // Where each side starts once its fillets are taken back to corners.
    std::vector<Point> starts(n);
    Point at = loop.start;
    for (std::size_t i = 0; i < n; ++i) {
        starts[i] = at;
        at = loop.sides[i].to;
    }
    std::vector<Point> corners(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Side& side = loop.sides[i];
        // A 90-degree arc's corner completes the square on its centre.
        corners[i] = IsFillet(loop, i) ? Point{starts[i][0] + side.to[0] - side.centre[0],
                                               starts[i][1] + side.to[1] - side.centre[1]}
                                       : side.to;
    }
    std::vector<int> lineOfSide(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (loop.sides[i].arc)
            continue;
        const std::size_t before = (i + n - 1) % n;
        const Point from = IsFillet(loop, before) ? corners[before] : starts[i];
        const Point to = IsFillet(loop, (i + 1) % n) ? corners[(i + 1) % n] : corners[i];
        model.CreateLine(from.data(), to.data(), ALIGN_CENTER, 0.0);
        lineOfSide[i] = NewCurves(model).front();
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (IsFillet(loop, i)) {
            const double radius = std::hypot(starts[i][0] - loop.sides[i].centre[0],
                                             starts[i][1] - loop.sides[i].centre[1]);
            model.FilletCurves(lineOfSide[(i + n - 1) % n], lineOfSide[(i + 1) % n], radius, ALIGN_CENTER, 0.0);
        }
    }
}

// Draws the loop in the way, the DXF ways inside an open import.
inline void DrawLoop(CSectModel& model, const DrawnLoop& loop, Way way, const std::vector<double>& splitAt)
{
    if (way == Way::Rectangle && IsAxisRectangle(loop)) {
        model.CreateRectangle(loop.start.data(), loop.sides[1].to.data(), ALIGN_CENTER, 0.0);
        return;
    }
    if (way == Way::Fillets) {
        DrawWithFillets(model, loop);
        return;
    }
    std::vector<int> ids;
    const auto add = [&ids, &model] {
        const std::vector<int> made = NewCurves(model);
        ids.insert(ids.end(), made.begin(), made.end());
    };
    const bool arcsByCommand = way != Way::Lines && way != Way::Merged && way != Way::SplitMerged
                               && way != Way::ManyShortLines && way != Way::Rectangle;
    const double lineStep = way == Way::ManyShortLines ? model.m_angleStep / 8.0 : model.m_angleStep;
    Point at = loop.start;
    for (const Side& side : loop.sides) {
        if (way == Way::Dxf || way == Way::DxfEllipses) {
            ImportSide(model, at, side, way == Way::DxfEllipses);
        } else if (side.arc && arcsByCommand) {
            DrawArcByCommand(model, at, side, way == Way::Ellipses);
            add();
        } else if (!side.arc && (way == Way::BezierSides || way == Way::CubicSides)) {
            DrawStraightByCurveCommand(model, at, side.to, way);
            add();
        } else {
            const std::vector<Point> points = side.arc ? ArcPoints(at, side, lineStep) : std::vector<Point>{side.to};
            Point from = at;
            for (const Point& to : points) {
                model.CreateLine(from.data(), to.data(), ALIGN_CENTER, 0.0);
                add();
                from = to;
            }
        }
        at = side.to;
    }
    if ((way == Way::Merged || way == Way::SplitMerged || way == Way::MergedArcs) && ids.size() > 1) {
        model.MergeCurves(ids);
        ids = {ids.front()};
    }
    if (way == Way::SplitMerged) {
        // One cut after another: after the first the loop is two curves, or one open one.
        for (const double ratio : splitAt) {
            const std::vector<int> before = ids;
            for (const int id : before) {
                if (model.CreatePointsOnCurvesByRatio({id}, ratio, true)) {
                    const std::vector<int> made = NewCurves(model);
                    ids.insert(ids.end(), made.begin(), made.end());
                }
            }
        }
    }
}

inline void DrawShape(CSectModel& model, const Shape& shape, Way way)
{
    const bool imported = way == Way::Dxf || way == Way::DxfEllipses;
    if (imported)
        model.BeginDxfImport();
    for (const DrawnLoop& loop : shape.loops)
        DrawLoop(model, loop, way, shape.splitAt);
    if (imported)
        model.FinishDxfImport("drawing");
}

// The model's curves chained into closed loops by their shared points,
// each loop as the points it passes; the outline, the largest, first.
inline std::vector<outline_sweep::Loop> DrawnLoops(const CSectModel& model)
{
    std::map<int, std::vector<int>> neighbours;
    for (const auto& [id, curve] : model.m_curves) {
        for (std::size_t i = 1; i < curve->pointIds.size(); ++i) {
            neighbours[curve->pointIds[i - 1]].push_back(curve->pointIds[i]);
            neighbours[curve->pointIds[i]].push_back(curve->pointIds[i - 1]);
        }
    }
    std::set<int> passed;
    std::vector<outline_sweep::Loop> loops;
    for (const auto& [first, next] : neighbours) {
        if (passed.count(first) != 0)
            continue;
        outline_sweep::Loop loop;
        int previous = 0, at = first;
        while (passed.insert(at).second) {
            const auto& xy = model.m_points.find(at)->second->xy;
            loop.push_back({xy[0], xy[1]});
            const std::vector<int>& around = neighbours[at];
            const int onward = around.size() == 2 && around[0] == previous ? around[1] : around[0];
            previous = at;
            at = onward;
        }
        loops.push_back(loop);
    }
    std::sort(loops.begin(), loops.end(), [](const auto& a, const auto& b) {
        return std::fabs(outline_sweep::TwiceSignedArea(a)) > std::fabs(outline_sweep::TwiceSignedArea(b));
    });
    return loops;
}

// Whether two drawings pass the same points, loop by loop.
inline bool SamePoints(std::vector<outline_sweep::Loop> a, std::vector<outline_sweep::Loop> b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        std::sort(a[i].begin(), a[i].end());
        std::sort(b[i].begin(), b[i].end());
        for (std::size_t k = 0; k < a[i].size(); ++k) {
            if (std::hypot(a[i][k][0] - b[i][k][0], a[i][k][1] - b[i][k][1]) > tolerance)
                return false;
        }
    }
    return true;
}

// One drawing calculated: what came of it, the points it passes and the
// area they enclose (the outline's less its holes').
struct DrawingResult {
    outline_sweep::SweepResult result;
    std::vector<outline_sweep::Loop> loops;
    double drawnArea = 0.0;
};

// Draws, generates and calculates the shape in the way at the level, as the
// calculation driver does.
inline DrawingResult CalculateWay(const Shape& shape, Way way, int level, double angleStep = 10.0)
{
    CSectModel model;
    outline_sweep::HeardText heard;
    model.m_reporter.SetPorts(UserPorts{&heard, &heard, nullptr, nullptr, nullptr});
    model.SetTolerance(shape.tolerance);
    model.SetAngleStep(angleStep);
    DrawShape(model, shape, way);
    DrawingResult drawing;
    drawing.loops = DrawnLoops(model);
    outline_sweep::SweepOutline outline{"", shape.name, drawing.loops};
    drawing.drawnArea = outline_sweep::ShoelaceArea(outline);
    std::vector<int> curves;
    for (const auto& [id, curve] : model.m_curves)
        curves.push_back(id);
    drawing.result = outline_sweep::CalculateSection(model, heard, curves, level);
    return drawing;
}

inline outline_sweep::SweepResult CalculateDrawing(const Shape& shape, Way way, int level, double angleStep = 10.0)
{
    return CalculateWay(shape, way, level, angleStep).result;
}

// The drawing's points joined by two-point lines, calculated at the level.
inline outline_sweep::SweepResult CalculateAsLines(const Shape& shape, const DrawingResult& drawing, int level)
{
    outline_sweep::SweepOutline outline{"", shape.name, drawing.loops, shape.tolerance};
    return outline_sweep::CalculateOutline(outline, level);
}

// ---- Shapes ----

inline DrawnLoop PolygonLoop(const std::vector<Point>& corners)
{
    DrawnLoop loop{corners.front(), {}};
    for (std::size_t i = 1; i <= corners.size(); ++i)
        loop.sides.push_back({corners[i % corners.size()]});
    return loop;
}

inline DrawnLoop RectangleLoop(double x0, double y0, double x1, double y1)
{
    return PolygonLoop({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline DrawnLoop CircleLoop(double cx, double cy, double radius, bool clockwise = false)
{
    const Point start{cx + radius, cy};
    return {start, {{start, true, {cx, cy}, clockwise ? -360.0 : 360.0}}};
}

// A rectangle with its corners rounded to `radius`, counter-clockwise.
inline DrawnLoop RoundedRectangleLoop(double width, double height, double radius)
{
    const double w = width, h = height, r = radius;
    return {{r, 0},
            {{{w - r, 0}},
             {{w, r}, true, {w - r, r}, 90.0},
             {{w, h - r}},
             {{w - r, h}, true, {w - r, h - r}, 90.0},
             {{r, h}},
             {{0, h - r}, true, {r, h - r}, 90.0},
             {{0, r}},
             {{r, 0}, true, {r, r}, 90.0}}};
}

inline Shape RectangleShape(double width, double height)
{
    return {"rectangle " + std::to_string(static_cast<int>(width)) + " x " + std::to_string(static_cast<int>(height)),
            {RectangleLoop(0, 0, width, height)}};
}

// A doubly symmetric I: flanges width × flange, web web thick, depth overall.
inline Shape IShape(double depth, double width, double flange, double web)
{
    const double x0 = (width - web) / 2.0, x1 = (width + web) / 2.0;
    return {"I",
            {PolygonLoop({{0, 0}, {width, 0}, {width, flange}, {x1, flange}, {x1, depth - flange},
                          {width, depth - flange}, {width, depth}, {0, depth}, {0, depth - flange},
                          {x0, depth - flange}, {x0, flange}, {0, flange}})}};
}

inline Shape HollowBoxShape(double width, double height, double wall)
{
    const DrawnLoop inner = RectangleLoop(wall, wall, width - wall, height - wall);
    DrawnLoop hole{inner.start, {}};
    // Clockwise.
    for (auto side = inner.sides.rbegin() + 1; side != inner.sides.rend(); ++side)
        hole.sides.push_back(*side);
    hole.sides.push_back({inner.start});
    return {"hollow box", {RectangleLoop(0, 0, width, height), hole}};
}

inline Shape DiscShape(double diameter)
{
    return {"disc", {CircleLoop(0, 0, diameter / 2.0)}};
}

// A plate with a row of round holes.
inline Shape PlateWithHolesShape(double width, double height, int holes, double radius)
{
    Shape shape{"plate with " + std::to_string(holes) + " holes", {RectangleLoop(0, 0, width, height)}};
    for (int k = 0; k < holes; ++k)
        shape.loops.push_back(CircleLoop(width * (k + 0.5) / holes, height / 2.0, radius, true));
    return shape;
}

// Two teeth 1 × 30 on a base 5 thick, `gap` apart: the same material
// whatever the gap.
inline Shape ForkShape(double gap)
{
    const double w = 2.0 + gap;
    char name[48];
    std::snprintf(name, sizeof name, "fork, gap %g", gap);
    return {name, {PolygonLoop({{0, 0}, {w, 0}, {w, 35}, {w - 1, 35}, {w - 1, 5}, {1, 5}, {1, 35}, {0, 35}})}};
}

// A plate of round holes of diameter 2, `columns` a row 5 apart and `rows`
// rows 10 apart, the plate 5 × 10 a hole: ligaments 3 wide between the
// holes of a row, 8 between rows, 1.5 at the plate's ends and 4 at its
// long sides. Drawn at an angle step of 30 degrees each hole is a 12-gon.
inline Shape PlateOfHolesShape(int columns, int rows)
{
    Shape shape{"plate with " + std::to_string(columns * rows) + " holes",
                {RectangleLoop(0, 0, 5.0 * columns, 10.0 * rows)}};
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j)
            shape.loops.push_back(CircleLoop(2.5 + 5.0 * i, 5.0 + 10.0 * j, 1.0, true));
    }
    return shape;
}

// A plate 100 × 50 with 100 round holes, twenty a row, five rows.
inline Shape PlateOfHundredHolesShape()
{
    return PlateOfHolesShape(20, 5);
}
constexpr double kTwelveGonStep = 30.0;

// `count` separate parts on a square grid `pitch` apart, row by row: discs
// of radius 1.5, 12-gons at kTwelveGonStep, or squares 2 × 2.
inline Shape SeparatePartsShape(int count, bool discs, double pitch)
{
    Shape shape{std::to_string(count) + (discs ? " discs" : " squares"), {}};
    const int perRow = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        const double x = pitch * (i % perRow), y = pitch * (i / perRow);
        shape.loops.push_back(discs ? CircleLoop(x, y, 1.5) : RectangleLoop(x, y, x + 2.0, y + 2.0));
    }
    return shape;
}

// A rectangle 100 × 60 with fillets of radius 2; drawn at an angle step of
// 90 / n degrees each fillet is n segments.
inline Shape RoundedRectangleShape(double width, double height, double radius)
{
    char name[64];
    std::snprintf(name, sizeof name, "rectangle %g x %g, fillets %g", width, height, radius);
    return {name, {RoundedRectangleLoop(width, height, radius)}};
}

inline Shape FilletedRectangleShape()
{
    return RoundedRectangleShape(100, 60, 2);
}

// ---- A seeded family: outlines of lines and arcs ----

// A slot w × h, its ends half circles.
inline DrawnLoop SlotLoop(double w, double h)
{
    const double r = h / 2.0;
    return {{r, 0}, {{{w - r, 0}}, {{w - r, h}, true, {w - r, r}, 180.0}, {{r, h}}, {{r, 0}, true, {r, r}, 180.0}}};
}

// An angle with legs a and b, t thick, its inner corner rounded to r.
inline DrawnLoop FilletedAngleLoop(double a, double b, double t, double r)
{
    return {{0, 0},
            {{{a, 0}},
             {{a, t}},
             {{t + r, t}},
             {{t, t + r}, true, {t + r, t + r}, -90.0},
             {{t, b}},
             {{0, b}},
             {{0, 0}}}};
}

// One outline of the family from the draws: a rounded rectangle, a plate
// with round holes, a slot, an angle with a rounded inner corner, or a
// rolled profile of lines; each curve to be split at two drawn places.
inline Shape GeneratedShape(outline_sweep::Draws& draws)
{
    char name[96];
    Shape shape;
    const double w = draws.Uniform(60.0, 200.0), h = draws.Uniform(30.0, 100.0);
    switch (draws.Integer(0, 4)) {
    case 0: {
        const double r = std::min(w, h) * draws.Uniform(0.02, 0.45);
        std::snprintf(name, sizeof name, "rounded rectangle %.0f x %.0f, r %.3g", w, h, r);
        shape = {name, {RoundedRectangleLoop(w, h, r)}};
        break;
    }
    case 1: {
        const int holes = draws.Integer(1, 3);
        std::snprintf(name, sizeof name, "plate %.0f x %.0f, %d round holes", w, h, holes);
        shape = {name, {RectangleLoop(0, 0, w, h)}};
        for (int k = 0; k < holes; ++k) {
            const double column = w / holes;
            const double r = std::min(column, h) * draws.Uniform(0.1, 0.35);
            shape.loops.push_back(CircleLoop(column * (k + 0.5), draws.Uniform(r + 0.1 * h, 0.9 * h - r), r, true));
        }
        break;
    }
    case 2:
        std::snprintf(name, sizeof name, "slot %.0f x %.0f", w + h, h);
        shape = {name, {SlotLoop(w + h, h)}};
        break;
    case 3: {
        const double t = std::min(w, h) * draws.Uniform(0.05, 0.2), r = t * draws.Uniform(0.2, 2.0);
        std::snprintf(name, sizeof name, "angle %.0f x %.0f x %.3g, r %.3g", w, h, t, r);
        shape = {name, {FilletedAngleLoop(w, h, t, r)}};
        break;
    }
    default: {
        const outline_sweep::SweepOutline profile = outline_sweep::Profile(draws);
        shape = {profile.name, {PolygonLoop(profile.loops.front())}};
    }
    }
    shape.splitAt = {draws.Uniform(0.1, 0.9), draws.Uniform(0.1, 0.9)};
    return shape;
}

inline std::vector<Shape> GeneratedShapes(std::uint32_t seed, int count)
{
    outline_sweep::Draws draws(seed);
    std::vector<Shape> shapes;
    while (static_cast<int>(shapes.size()) < count)
        shapes.push_back(GeneratedShape(draws));
    return shapes;
}

// The ways the family is drawn, all through the same points.
constexpr Way kGeneratedWays[] = {Way::Lines, Way::Merged, Way::SplitMerged, Way::Arcs, Way::MergedArcs,
                                  Way::ManyShortLines};

}  // namespace drawing_ways
