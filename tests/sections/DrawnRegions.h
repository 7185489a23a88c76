#pragma once
// Regions drawn as a user draws thin walls: boxes with a hole close to their
// sides, thin tubes, and holes touching the outline at one point. Each comes
// with its own area and second moments, found from the drawn polygons here,
// and can be drawn scaled or moved.

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace drawn_regions {

using Corners = std::vector<std::array<double, 2>>;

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

    void AddPolygon(const Corners& corners, const std::array<double, 2>& origin, double sign)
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

inline Corners RegularPolygon(double cx, double cy, double radius, int sides)
{
    Corners corners;
    for (int k = 0; k < sides; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / sides;
        corners.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return corners;
}

inline Corners Scaled(const Corners& corners, double scale, double shift)
{
    Corners moved;
    for (const auto& c : corners)
        moved.push_back({c[0] * scale + shift, c[1] * scale + shift});
    return moved;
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
    // The outline runs through (0, 5), where the triangle's corner sits.
    regions.push_back({"HoleTouchingAtAPoint",
                       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, false},
                       {{{{0, 5}, {3, 4}, {3, 6}}, false}},
                       0.01});
    regions.push_back({"HoleTouchingAtACorner", {Box(0, 0, 10, 10), true}, {{{{0, 0}, {3, 1}, {1, 3}}, false}}, 0.01});
    // The notch comes down from the top to (5, 7), where the triangle hangs.
    regions.push_back({"HoleTouchingInANotch",
                       {{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 7}, {4, 10}, {0, 10}}, false},
                       {{{{5, 7}, {4, 4}, {6, 4}}, false}},
                       0.01});
    return regions;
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
