#include "calc/SectionFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "model/CalculationCancel.h"
#include "model/Geometry.h"
#include "model/StableSortWithLooks.h"

namespace {

using Point = std::array<double, 2>;

// The share of the local first moments below which a lean is taken as none
// (LocalFlowTurn).
constexpr double kNegligibleLeanShare = 0.05;

// Andrew's monotone chain, counter-clockwise, collinear points dropped. The
// nodes of a large mesh take a while to sort and to walk, so the hull looks
// as it goes: no hull once the calculation is cancelled.
std::vector<Point> ConvexHull(std::vector<Point> points) {
    if (!StableSortWithLooks(points, std::less<Point>{}, CancelWatch::Looks()))
        return {};
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    const auto turnsLeft = [&hull, &k](const Point& p) {
        return SignedTriangleArea(hull[k - 2].data(), hull[k - 1].data(), p.data()) > 0.0;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (CancelWatch::RequestedAt(i)) return {};
        while (k >= 2 && !turnsLeft(points[i])) --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        if (CancelWatch::RequestedAt(i)) return {};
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
    for (const T_NODE_D& node : nodes) {
        if (CancelWatch::RequestedAt(points.size())) return {};
        points.push_back({node.x, node.y});
    }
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
        best.angle += std::numbers::pi / 2;
    }
    return best;
}

void AddElementMoments(const std::vector<T_NODE_D>& nodes, const T_ELEM_D& element, double modulus,
                       SectionMomentSums& sums) {
    double corner[4][2] = {};
    const int corners = element.CornerCount();
    for (int a = 0; a < corners; ++a) {
        corner[a][0] = nodes[element.node[a] - 1].x;
        corner[a][1] = nodes[element.node[a] - 1].y;
    }
    if (corners == 3)
        sums.AddTriangle(corner[0], corner[1], corner[2], modulus);
    else
        sums.AddQuadrilateral(corner[0], corner[1], corner[2], corner[3], modulus);
}

std::optional<double> LocalFlowTurn(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements,
                                    const std::vector<double>& elementModuli, int longAxis) {
    struct Piece {
        double along, across, area;
    };
    std::vector<Piece> pieces;
    pieces.reserve(elements.size());
    double area = 0.0, alongSum = 0.0, acrossSum = 0.0;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (CancelWatch::RequestedAt(e)) return std::nullopt;
        SectionMomentSums sums;
        AddElementMoments(nodes, elements[e], elementModuli[e], sums);
        if (!sums.HasCentroid()) continue;
        double centroid[2];
        sums.MoveToCentroid(centroid);
        pieces.push_back({centroid[longAxis], centroid[1 - longAxis], sums.area});
        area += sums.area;
        alongSum += sums.area * centroid[longAxis];
        acrossSum += sums.area * centroid[1 - longAxis];
    }
    if (pieces.size() < 2) return 0.0;
    if (!StableSortWithLooks(
            pieces, [](const Piece& a, const Piece& b) { return a.along < b.along; },
            CancelWatch::Looks()))
        return std::nullopt;
    // Q(ξ) at each cut, each weighted by its element's area, with the
    // weighted means taken out.
    std::vector<std::array<double, 2>> moments;
    moments.reserve(pieces.size());
    double alongMoment = 0.0, acrossMoment = 0.0, meanAlong = 0.0, meanAcross = 0.0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (CancelWatch::RequestedAt(i)) return std::nullopt;
        const Piece& piece = pieces[i];
        alongMoment += piece.area * (piece.along - alongSum / area);
        acrossMoment += piece.area * (piece.across - acrossSum / area);
        moments.push_back({alongMoment, acrossMoment});
        meanAlong += piece.area * alongMoment / area;
        meanAcross += piece.area * acrossMoment / area;
    }
    double alongSquares = 0.0, product = 0.0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (CancelWatch::RequestedAt(i)) return std::nullopt;
        const double along = moments[i][0] - meanAlong, across = moments[i][1] - meanAcross;
        alongSquares += pieces[i].area * along * along;
        product += pieces[i].area * along * across;
    }
    if (!(alongSquares > 0.0)) return 0.0;
    // Across ≈ slope · along: the long axis leans by atan(slope) toward the
    // across axis, counter-clockwise from x, clockwise from y.
    const double slope = product / alongSquares;
    double residualSquares = 0.0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (CancelWatch::RequestedAt(i)) return std::nullopt;
        const double along = moments[i][0] - meanAlong, across = moments[i][1] - meanAcross;
        residualSquares += pieces[i].area * (across - slope * along) * (across - slope * along);
    }
    // A lean whose moments are a small share of the local ones is the fit
    // catching the ends of the waves, not a slant: a sine sheet drawn along
    // x leans 9e-6 so, and split there read Asy 0.013 % further from its
    // reference.
    if (slope * slope * alongSquares < kNegligibleLeanShare * kNegligibleLeanShare * residualSquares) return 0.0;
    const double lean = std::atan(slope);
    return longAxis == 0 ? lean : -lean;
}
