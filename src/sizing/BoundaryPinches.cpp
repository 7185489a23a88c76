#include "sizing/BoundaryPinches.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/Geometry.h"

namespace {

using Point = std::array<double, 2>;

// Pairs of segment and sample measured at most; the places found by then stand.
constexpr double kMostMeasures = 2e7;
// A foot this share of the curve's length from either end is at the end.
constexpr double kEndShare = 1e-9;

struct CurvePath {
    int id = 0;
    int twinId = 0;
    int firstPoint = 0;
    int lastPoint = 0;
    std::vector<Point> points;
    double low[2] = {0.0, 0.0};
    double high[2] = {0.0, 0.0};
};

CurvePath PathOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    CurvePath path{curve.id, curve.twinCurveId, curve.pointIds.front(), curve.pointIds.back(), {}, {}, {}};
    for (const int id : curve.pointIds) {
        if (const T_POINT_D* point = section.FindPoint(id))
            path.points.push_back({point->xy[0], point->xy[1]});
    }
    if (path.points.empty())
        return path;
    for (int axis = 0; axis < 2; ++axis) {
        path.low[axis] = path.high[axis] = path.points.front()[axis];
        for (const Point& p : path.points) {
            path.low[axis] = std::min(path.low[axis], p[axis]);
            path.high[axis] = std::max(path.high[axis], p[axis]);
        }
    }
    return path;
}

bool Touch(const CurvePath& a, const CurvePath& b)
{
    return a.firstPoint == b.firstPoint || a.firstPoint == b.lastPoint || a.lastPoint == b.firstPoint ||
           a.lastPoint == b.lastPoint || a.twinId == b.id || b.twinId == a.id;
}

// The gap between the boxes of two paths, the larger of the two axes' gaps.
double BoxGap(const CurvePath& a, const CurvePath& b)
{
    double gap = 0.0;
    for (int axis = 0; axis < 2; ++axis)
        gap = std::max({gap, a.low[axis] - b.high[axis], b.low[axis] - a.high[axis]});
    return gap;
}

// Points along the path no further apart than `spacing`.
std::vector<Point> SamplesOf(const CurvePath& path, double spacing)
{
    std::vector<Point> samples;
    for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
        const Point& a = path.points[i];
        const Point& b = path.points[i + 1];
        const double pieces = std::ceil(Distance(a.data(), b.data()) / spacing);
        const int count = pieces < 1.0 ? 1 : pieces > 1e4 ? 10000 : static_cast<int>(pieces);
        for (int k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / count;
            samples.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
        }
    }
    if (!path.points.empty())
        samples.push_back(path.points.back());
    return samples;
}

double PathLength(const CurvePath& path)
{
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < path.points.size(); ++i)
        length += Distance(path.points[i].data(), path.points[i + 1].data());
    return length;
}

// Arc length along the path of the point nearest q, and its distance.
std::array<double, 2> FootOn(const CurvePath& path, const Point& q)
{
    std::array<double, 2> best{0.0, std::numeric_limits<double>::infinity()};
    double walked = 0.0;
    for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
        const Point& a = path.points[i];
        const Point& b = path.points[i + 1];
        const double d[2] = {b[0] - a[0], b[1] - a[1]};
        const double lengthSquared = d[0] * d[0] + d[1] * d[1];
        const double t = lengthSquared > 0.0
                             ? std::clamp(((q[0] - a[0]) * d[0] + (q[1] - a[1]) * d[1]) / lengthSquared, 0.0, 1.0)
                             : 0.0;
        const double foot[2] = {a[0] + d[0] * t, a[1] + d[1] * t};
        const double distance = Distance(foot, q.data());
        const double length = std::sqrt(lengthSquared);
        if (distance < best[1])
            best = {walked + t * length, distance};
        walked += length;
    }
    return best;
}

}  // namespace

std::map<int, std::vector<std::array<double, 2>>> PinchesOfCurves(const T_SECTION_D& section,
                                                                  const std::function<double(int)>& ownSpacing,
                                                                  double through)
{
    std::vector<CurvePath> paths;
    std::vector<std::vector<Point>> samples;
    for (const auto& [id, curve] : section.curves) {
        if (curve->pointIds.size() < 2 || !(ownSpacing(id) > 0.0))
            continue;
        paths.push_back(PathOf(section, *curve));
        samples.push_back(SamplesOf(paths.back(), ownSpacing(id)));
    }
    std::map<int, std::vector<std::array<double, 2>>> pinches;
    double measures = 0.0;
    for (const CurvePath& curve : paths) {
        const double own = ownSpacing(curve.id);
        const double reach = through * own;  // a gap wider than this needs nothing finer
        for (std::size_t other = 0; other < paths.size(); ++other) {
            if (paths[other].id == curve.id || Touch(curve, paths[other]) || BoxGap(curve, paths[other]) >= reach)
                continue;
            measures += static_cast<double>(curve.points.size() * samples[other].size());
            if (measures > kMostMeasures)
                return pinches;
            const double length = PathLength(curve);
            for (const Point& q : samples[other]) {
                // A point beyond the curve's ends lies along the boundary
                // from it, not across from it.
                const auto [at, gap] = FootOn(curve, q);
                const bool across = at > kEndShare * length && at < (1.0 - kEndShare) * length;
                if (across && gap > 0.0 && gap < reach)
                    pinches[curve.id].push_back({at, gap / through});
            }
        }
    }
    return pinches;
}
