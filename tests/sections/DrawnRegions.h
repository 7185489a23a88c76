#pragma once
// Regions drawn as a user draws thin walls: boxes with a hole close to their
// sides, thin tubes, and holes touching the outline at one point. Each comes
// with its own area and second moments, found from the drawn polygons here,
// and can be drawn scaled or moved.

#include "SharpTipOutlines.h"

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace drawn_regions {

using Corners = Outline;

struct DrawnOutline {
    Corners corners;  // either way round
    bool asLines;     // one line per side, as the Rectangle command draws; else one closed curve
};

struct DrawnRegion {
    std::string name;
    DrawnOutline outline;
    std::vector<DrawnOutline> holes;
    double tolerance;
};

// Area and second moments about the origin of a polygon, summed side by side
// about its first corner so that far-off polygons keep their digits: the
// moments come back about that corner, which is returned in `origin`.
struct PolygonIntegrals {
    double area = 0.0;
    double firstX = 0.0, firstY = 0.0;  // ∫ x dA, ∫ y dA
    double xx = 0.0, yy = 0.0, xy = 0.0;  // ∫ y² dA, ∫ x² dA, ∫ x y dA

    void AddPolygon(const Corners& corners, const std::vector<double>& origin, double sign)
    {
        double twiceArea = 0.0;
        PolygonIntegrals own;
        for (size_t k = 0; k < corners.size(); ++k) {
            const double x0 = corners[k][0] - origin[0], y0 = corners[k][1] - origin[1];
            const double x1 = corners[(k + 1) % corners.size()][0] - origin[0];
            const double y1 = corners[(k + 1) % corners.size()][1] - origin[1];
            const double cross = x0 * y1 - x1 * y0;
            twiceArea += cross;
            own.firstX += cross * (x0 + x1) / 6.0;
            own.firstY += cross * (y0 + y1) / 6.0;
            own.xx += cross * (y0 * y0 + y0 * y1 + y1 * y1) / 12.0;
            own.yy += cross * (x0 * x0 + x0 * x1 + x1 * x1) / 12.0;
            own.xy += cross * (x0 * y1 + 2.0 * x0 * y0 + 2.0 * x1 * y1 + x1 * y0) / 24.0;
        }
        // Whichever way the polygon runs, it adds (or a hole takes away) its own.
        const double turn = twiceArea < 0.0 ? -sign : sign;
        area += turn * twiceArea / 2.0;
        firstX += turn * own.firstX;
        firstY += turn * own.firstY;
        xx += turn * own.xx;
        yy += turn * own.yy;
        xy += turn * own.xy;
    }

    // Second moments about the centroid: Ixx, Iyy, Ixy.
    std::array<double, 3> CentroidalMoments() const
    {
        const double cx = firstX / area, cy = firstY / area;
        return {xx - area * cy * cy, yy - area * cx * cx, xy - area * cx * cy};
    }
};

// In the order the Rectangle command draws its four lines: up the left side first.
inline Corners Box(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

inline Corners Scaled(const Corners& corners, double scale, double shift)
{
    Corners moved;
    for (const auto& c : corners)
        moved.push_back({c[0] * scale + shift, c[1] * scale + shift});
    return moved;
}

// Whether (x, y) lies inside the polygon, by the crossings of a ray to +x.
inline bool InsidePolygon(const Corners& polygon, double x, double y)
{
    bool inside = false;
    for (size_t k = 0, j = polygon.size() - 1; k < polygon.size(); j = k++) {
        const auto& a = polygon[k];
        const auto& b = polygon[j];
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0])
            inside = !inside;
    }
    return inside;
}

// Draws the outline scaled and moved through draw(polyline), which returns a
// curve id: one line per side, or one closed curve. The curve ids.
template <class DrawPolyline>
std::vector<int> DrawOutline(const DrawnOutline& outline, double scale, double shift, DrawPolyline draw)
{
    const Corners corners = Scaled(outline.corners, scale, shift);
    if (!outline.asLines) {
        Corners closed = corners;
        closed.push_back(corners.front());
        return {draw(closed)};
    }
    std::vector<int> ids;
    for (size_t k = 0; k < corners.size(); ++k)
        ids.push_back(draw(Corners{corners[k], corners[(k + 1) % corners.size()]}));
    return ids;
}

// Where a region is drawn: its corners times scale plus shift, its
// tolerance times scale.
struct Placement {
    const char* name;
    double scale;
    double shift;
};

inline constexpr Placement kPlacements[] = {
    {"AsDrawn", 1.0, 0.0}, {"Micro", 1e-6, 0.0}, {"Mega", 1e6, 0.0}, {"FarOut", 1.0, 1e9}};

struct PlacedRegion {
    DrawnRegion region;
    Placement placement;
};

inline void PrintTo(const PlacedRegion& placed, std::ostream* out)
{
    *out << placed.region.name << placed.placement.name;
}

// The outline and the holes of the placed region; the curve ids.
template <class DrawPolyline>
std::vector<int> DrawRegion(const PlacedRegion& placed, DrawPolyline draw)
{
    const Placement& at = placed.placement;
    std::vector<int> ids = DrawOutline(placed.region.outline, at.scale, at.shift, draw);
    for (const DrawnOutline& hole : placed.region.holes) {
        const std::vector<int> holeIds = DrawOutline(hole, at.scale, at.shift, draw);
        ids.insert(ids.end(), holeIds.begin(), holeIds.end());
    }
    return ids;
}

inline std::vector<DrawnRegion> ThinWallsAndTouchingHoles()
{
    std::vector<DrawnRegion> regions;
    for (const double inset : {0.05, 0.07, 0.1, 1.0}) {
        regions.push_back({"BoxWithHoleInset" + std::to_string(static_cast<int>(inset * 100)) + "Hundredths",
                           {Box(0, 0, 100, 50), true},
                           {{Box(inset, inset, 100 - inset, 50 - inset), true}},
                           0.01});
    }
    regions.push_back({"Tube36GonWall1", {RegularPolygon(0, 0, 50, 36), false}, {{RegularPolygon(0, 0, 49, 36), false}}, 0.01});
    regions.push_back(
        {"Tube360GonWallHalf", {RegularPolygon(0, 0, 50, 360), false}, {{RegularPolygon(0, 0, 49.5, 360), false}}, 0.01});
    // The outline runs through (0, 5), where the triangle's corner sits:
    // between two points of the outline's one curve, or where two of its
    // lines meet.
    const Corners throughPoint = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}};
    const Corners triangleAtPoint = {{0, 5}, {3, 4}, {3, 6}};
    regions.push_back({"HoleTouchingAtAPoint", {throughPoint, false}, {{triangleAtPoint, false}}, 0.01});
    regions.push_back({"HoleTouchingWhereLinesMeet", {throughPoint, true}, {{triangleAtPoint, false}}, 0.01});
    regions.push_back({"HoleTouchingAtACorner", {Box(0, 0, 10, 10), true}, {{{{0, 0}, {3, 1}, {1, 3}}, false}}, 0.01});
    // The notch comes down from the top to (5, 7), where the triangle hangs.
    const Corners notched = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 7}, {4, 10}, {0, 10}};
    const Corners triangleInNotch = {{5, 7}, {4, 4}, {6, 4}};
    regions.push_back({"HoleTouchingInANotch", {notched, false}, {{triangleInNotch, false}}, 0.01});
    regions.push_back({"HoleTouchingInANotchOfLines", {notched, true}, {{triangleInNotch, false}}, 0.01});
    return regions;
}

// Every region of ThinWallsAndTouchingHoles at every placement that
// wanted(region, placement) takes, region by region.
template <class Wanted>
std::vector<PlacedRegion> PlacedRegions(Wanted wanted)
{
    std::vector<PlacedRegion> cases;
    for (const DrawnRegion& region : ThinWallsAndTouchingHoles()) {
        for (const Placement& placement : kPlacements) {
            if (wanted(region, placement))
                cases.push_back({region, placement});
        }
    }
    return cases;
}

// The region's own integrals, each polygon summed about the outline's first corner.
inline PolygonIntegrals RegionIntegrals(const DrawnRegion& region, double scale, double shift)
{
    const Corners outline = Scaled(region.outline.corners, scale, shift);
    PolygonIntegrals integrals;
    integrals.AddPolygon(outline, outline.front(), 1.0);
    for (const DrawnOutline& hole : region.holes)
        integrals.AddPolygon(Scaled(hole.corners, scale, shift), outline.front(), -1.0);
    return integrals;
}

}  // namespace drawn_regions
