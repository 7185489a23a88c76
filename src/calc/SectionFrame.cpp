#include "calc/SectionFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/Geometry.h"

namespace {

using Point = std::array<double, 2>;

// Andrew's monotone chain, counter-clockwise, collinear points dropped.
std::vector<Point> ConvexHull(std::vector<Point> points) {
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    const auto turnsLeft = [&hull, &k](const Point& p) {
        return SignedTriangleArea(hull[k - 2].data(), hull[k - 1].data(), p.data()) > 0.0;
    };
    for (const Point& p : points) {
        while (k >= 2 && !turnsLeft(p)) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && !turnsLeft(points[i])) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

}  // namespace

NarrowestFrame NarrowestRectangle(const std::vector<T_NODE_D>& nodes) {
    if (nodes.empty()) return {};
    std::vector<Point> points;
    points.reserve(nodes.size());
    for (const T_NODE_D& node : nodes) points.push_back({node.x, node.y});
    const std::vector<Point> hull = ConvexHull(std::move(points));
    const std::size_t n = hull.size();
    if (n < 3) return {};
    // Rotating calipers: the hull point farthest from each edge in turn
    // moves forward only.
    std::size_t far = 1, narrowest = 0;
    double narrowestWidth = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = hull[i];
        const Point& b = hull[(i + 1) % n];
        while (SignedTriangleArea(a.data(), b.data(), hull[(far + 1) % n].data()) >
               SignedTriangleArea(a.data(), b.data(), hull[far].data())) {
            far = (far + 1) % n;
        }
        const double width = 2.0 * SignedTriangleArea(a.data(), b.data(), hull[far].data()) /
                             std::hypot(b[0] - a[0], b[1] - a[1]);
        if (narrowestWidth < 0.0 || width < narrowestWidth) {
            narrowestWidth = width;
            narrowest = i;
        }
    }
    const Point& a = hull[narrowest];
    const Point& b = hull[(narrowest + 1) % n];
    const double edge = std::hypot(b[0] - a[0], b[1] - a[1]);
    const double ux = (b[0] - a[0]) / edge, uy = (b[1] - a[1]) / edge;
    double lowest = 0.0, highest = 0.0;
    for (const Point& p : hull) {
        const double along = (p[0] - a[0]) * ux + (p[1] - a[1]) * uy;
        lowest = std::min(lowest, along);
        highest = std::max(highest, along);
    }
    NarrowestFrame best{std::atan2(uy, ux), highest - lowest, narrowestWidth};
    if (best.width > best.length) {
        std::swap(best.width, best.length);
        best.angle += std::acos(0.0);
    }
    return best;
}
