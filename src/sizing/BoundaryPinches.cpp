#include "sizing/BoundaryPinches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "model/CalculationCancel.h"
#include "model/CancelLookSpacing.h"
#include "model/BoundingBox.h"
#include "model/Geometry.h"
#include "model/SegmentTree.h"

namespace {

using Point = std::array<double, 2>;

// A foot this share of the curve's length from either end is at the end.
constexpr double kEndShare = 1e-9;
// A curve's end faces a point across a gap, as a hole's tip faces the
// outline, when no other part of the boundary lies nearer the point and
// every curve from that end turns away from the point, each by at least
// this share of the way it runs (some 3 degrees): a curve that runs along
// the gap's face or towards the point is the same face going on, already
// measured along its length.
constexpr double kTipTurnShare = 0.05;
// A corner is a tip only across a gap under this share of its sides: a
// corner whose sides reach across a gap of their own order, as where a web
// meets a flange, has the gap measured along those sides.
constexpr double kTipGapShare = 0.05;
// A segment's box is widened by this share of its coordinates beyond its
// curve's reach, so that rounding never leaves out a point it measures as
// within the reach.
constexpr double kRoundingShare = 1e-12;
// A segment takes at most this many samples. Its curve's spacing is the
// curve's length over its divisions, so the cap acts only on a curve divided
// more often than this: it bounds the search's work there, and the count.
constexpr int kMostSamplesPerSegment = 10000;

struct CurvePath {
    int id = 0;
    int twinId = 0;
    int firstPoint = 0;
    int lastPoint = 0;
    std::vector<Point> points;
    std::vector<double> walked;  // arc length from the first point to each point
};

CurvePath PathOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    CurvePath path{curve.id, curve.twinCurveId, curve.pointIds.front(), curve.pointIds.back(), {}, {}};
    for (const int id : curve.pointIds) {
        if (const T_POINT_D* point = section.FindPoint(id))
            path.points.push_back({point->xy[0], point->xy[1]});
    }
    double walked = 0.0;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        if (i > 0)
            walked += Distance(path.points[i - 1].data(), path.points[i].data());
        path.walked.push_back(walked);
    }
    return path;
}

bool Touch(const CurvePath& a, const CurvePath& b)
{
    return a.firstPoint == b.firstPoint || a.firstPoint == b.lastPoint || a.lastPoint == b.firstPoint ||
           a.lastPoint == b.lastPoint || a.twinId == b.id || b.twinId == a.id;
}

// A point along a path and its arc length from the path's first point.
struct Sample {
    Point at;
    double along = 0.0;
    Point direction;  // of the path there
};

// Points along the path no further apart than `spacing`.
std::vector<Sample> SamplesOf(const CurvePath& path, double spacing)
{
    std::vector<Sample> samples;
    for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
        const Point& a = path.points[i];
        const Point& b = path.points[i + 1];
        const double pieces = std::ceil(Distance(a.data(), b.data()) / spacing);
        const int count = pieces < 1.0                      ? 1
                          : pieces > kMostSamplesPerSegment ? kMostSamplesPerSegment
                                                            : static_cast<int>(pieces);
        for (int k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / count;
            samples.push_back({{a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t},
                               path.walked[i] + t * Distance(a.data(), b.data()),
                               {b[0] - a[0], b[1] - a[1]}});
        }
    }
    if (path.points.size() > 1) {
        const Point& a = path.points[path.points.size() - 2];
        const Point& b = path.points.back();
        samples.push_back({b, path.walked.back(), {b[0] - a[0], b[1] - a[1]}});
    }
    return samples;
}

// The point of the path at an arc length along it.
Point PointAlong(const CurvePath& path, double along)
{
    for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
        if (along <= path.walked[i + 1] || i + 2 == path.points.size()) {
            const double span = path.walked[i + 1] - path.walked[i];
            const double t = span > 0.0 ? std::clamp((along - path.walked[i]) / span, 0.0, 1.0) : 0.0;
            const Point& a = path.points[i];
            const Point& b = path.points[i + 1];
            return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t};
        }
    }
    return path.points.front();
}

// A segment of a path: the path's place in the list and the segment's in the path.
struct PathSegment {
    std::size_t path = 0;
    std::size_t index = 0;
};

// The point of a path nearest another point.
struct Foot {
    double along = 0.0;  // arc length from the path's first point
    double distance = std::numeric_limits<double>::infinity();
    bool onLeft = false;  // the other point lies left of the path's direction there
};

// The foot on the path of the point q, among the given segments of it in
// their order along it; the first of equally near ones.
Foot FootOn(const CurvePath& path, const PathSegment* first, const PathSegment* end, const Point& q)
{
    Foot best;
    for (const PathSegment* segment = first; segment != end; ++segment) {
        const Point& a = path.points[segment->index];
        const Point& b = path.points[segment->index + 1];
        double t = 0.0;
        const double distance = DistanceToSegment(a.data(), b.data(), q.data(), &t);
        if (distance < best.distance) {
            const double onLeft = (b[0] - a[0]) * (q[1] - a[1]) - (b[1] - a[1]) * (q[0] - a[0]);
            best = {path.walked[segment->index] + t * Distance(a.data(), b.data()), distance, onLeft > 0.0};
        }
    }
    return best;
}

// Which side of each curve, as its points run, the material lies on:
// every loop has the material on its left. A curve run both ways by the
// loops, or by none, has it on both.
enum class MaterialSide { Left, Right, Both };

std::map<int, MaterialSide> MaterialSides(const T_SECTION_D& section)
{
    std::map<int, MaterialSide> sides;
    for (const auto& [loopId, loop] : section.loops) {
        for (const int entry : loop->curveIds) {
            const MaterialSide side = entry > 0 ? MaterialSide::Left : MaterialSide::Right;
            const auto [known, added] = sides.try_emplace(UnsignedCurveId(entry), side);
            if (!added && known->second != side)
                known->second = MaterialSide::Both;
        }
    }
    return sides;
}

// Whether every curve ending at the point `pointId`, at `tip`, turns away
// from `across` as it leaves the tip.
bool IsTipFacing(const std::vector<CurvePath>& paths, const std::multimap<int, std::size_t>& endsAt, int pointId,
                 const Point& tip, const Point& across)
{
    const double gap = Distance(tip.data(), across.data());
    if (!(gap > 0.0))
        return false;
    const Point towards{(across[0] - tip[0]) / gap, (across[1] - tip[1]) / gap};
    const auto [from, to] = endsAt.equal_range(pointId);
    for (auto at = from; at != to; ++at) {
        const CurvePath& path = paths[at->second];
        const double length = path.walked.back();
        if (!(gap < kTipGapShare * length))
            return false;
        const double step = gap;
        const Point next = PointAlong(path, path.firstPoint == pointId ? step : length - step);
        if ((next[0] - tip[0]) * towards[0] + (next[1] - tip[1]) * towards[1] > -kTipTurnShare * step)
            return false;
    }
    return from != to;
}

bool FacesMaterial(const std::map<int, MaterialSide>& sides, int curveId, bool onLeft)
{
    const auto found = sides.find(curveId);
    return found == sides.end() || found->second == MaterialSide::Both ||
           (found->second == MaterialSide::Left) == onLeft;
}

}  // namespace

std::optional<std::map<int, std::vector<std::array<double, 2>>>> PinchesOfCurves(
    const T_SECTION_D& section, const std::function<double(int)>& ownSpacing,
    const std::function<double(int)>& elementsAcross)
{
    std::vector<CurvePath> paths;
    std::vector<double> reaches;  // a gap wider than this needs nothing finer on the curve
    for (const auto& [id, curve] : section.curves) {
        if (curve->pointIds.size() < 2 || !(ownSpacing(id) > 0.0))
            continue;
        paths.push_back(PathOf(section, *curve));
        reaches.push_back(elementsAcross(id) * ownSpacing(id));
    }
    // A point pinches a curve only where its foot lies nearer than the
    // curve's reach: the segment holding the foot lies within that reach of
    // it on either axis. Each segment is filed as its box widened by its
    // curve's reach, so a point finds every segment that may hold its foot
    // and, beyond those, few.
    std::vector<PathSegment> segments;
    std::vector<TreeSegment> boxes;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        for (std::size_t i = 0; i + 1 < paths[p].points.size(); ++i) {
            const Point& a = paths[p].points[i];
            const Point& b = paths[p].points[i + 1];
            const double r = reaches[p] + kRoundingShare * std::max({std::fabs(a[0]), std::fabs(a[1]),
                                                                     std::fabs(b[0]), std::fabs(b[1])});
            const int filed = static_cast<int>(segments.size());
            BoundingBox box;
            box.Add(a.data());
            box.Add(b.data());
            box.Widen(r);
            boxes.push_back(BoxAsSegment(box, filed));
            segments.push_back({p, i});
        }
    }
    const std::optional<SegmentTree> filed =
        SegmentTree::FiledWithLooks(std::move(boxes), CancelWatch::Looks());
    if (!filed)
        return std::nullopt;
    const SegmentTree& tree = *filed;
    const std::map<int, MaterialSide> sides = MaterialSides(section);
    std::multimap<int, std::size_t> endsAt;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        endsAt.emplace(paths[p].firstPoint, p);
        if (paths[p].lastPoint != paths[p].firstPoint)
            endsAt.emplace(paths[p].lastPoint, p);
    }
    std::map<int, std::vector<std::array<double, 2>>> pinches;
    CancelLookSpacing::WorkBetweenLooks looks = CancelWatch::Looks().WorkLooks();
    for (std::size_t other = 0; other < paths.size(); ++other) {
        const double otherSpacing = ownSpacing(paths[other].id);
        for (const auto& [q, qAlong, qDirection] : SamplesOf(paths[other], otherSpacing)) {
            std::vector<int> found = tree.Overlapping(q.data(), q.data());
            if (looks.IsLookBefore(1 + found.size()) && CancelWatch::Requested())
                return std::nullopt;
            // In list order: path by path, each path's segments in order.
            std::sort(found.begin(), found.end());
            std::vector<PathSegment> near;
            near.reserve(found.size());
            for (const int k : found)
                near.push_back(segments[static_cast<std::size_t>(k)]);
            // Each curve's foot, and the nearest of them: a tip faces only
            // the point it lies nearest across from.
            std::vector<std::pair<std::size_t, Foot>> feet;
            double nearest = std::numeric_limits<double>::infinity();
            for (std::size_t first = 0, end = 0; first < near.size(); first = end) {
                const std::size_t c = near[first].path;
                for (end = first; end < near.size() && near[end].path == c; ++end) {
                }
                if (c == other || Touch(paths[c], paths[other]))
                    continue;
                feet.emplace_back(c, FootOn(paths[c], &near[first], &near[0] + end, q));
                nearest = std::min(nearest, feet.back().second.distance);
            }
            for (const auto& [c, foot] : feet) {
                const CurvePath& curve = paths[c];
                if (!(foot.distance > 0.0 && foot.distance < reaches[c]))
                    continue;
                // A point beyond the curve's ends lies along the boundary
                // from it, unless that end is a tip facing it across a gap.
                const double length = curve.walked.back();
                const bool atEnd = !(foot.along > kEndShare * length && foot.along < (1.0 - kEndShare) * length);
                const bool atFirst = foot.along < 0.5 * length;
                const bool nearestAcross = foot.distance <= nearest;
                if (atEnd && !(nearestAcross && IsTipFacing(paths, endsAt, atFirst ? curve.firstPoint : curve.lastPoint,
                                                            atFirst ? curve.points.front() : curve.points.back(), q)))
                    continue;
                // Across material the gap takes the curve's `elementsAcross`
                // elements; across an empty gap the curve needs only the other
                // face's spacing, so that no long segment lies across from
                // short ones. Beyond a curve's end only the other face tells
                // which the gap is.
                const double own = ownSpacing(curve.id);
                const double elements = elementsAcross(curve.id);
                const Point footPoint = PointAlong(curve, foot.along);
                const bool endOnLeft =
                    qDirection[0] * (footPoint[1] - q[1]) - qDirection[1] * (footPoint[0] - q[0]) > 0.0;
                const bool material = atEnd ? FacesMaterial(sides, paths[other].id, endOnLeft)
                                            : FacesMaterial(sides, curve.id, foot.onLeft);
                const double spacing = material
                                           ? foot.distance / elements
                                           : std::max(foot.distance / elements, otherSpacing);
                if (spacing < own)
                    pinches[curve.id].push_back({foot.along, spacing});
                // The point is the other curve's end, a tip across the gap:
                // the samples of this curve, at its own spacing, pass it
                // by, so the end takes its spacing across the gap here.
                const double otherLength = paths[other].walked.back();
                const bool otherFirst = qAlong <= kEndShare * otherLength;
                const bool otherEnd = otherFirst || qAlong >= (1.0 - kEndShare) * otherLength;
                if (otherEnd && nearestAcross
                    && IsTipFacing(paths, endsAt, otherFirst ? paths[other].firstPoint : paths[other].lastPoint, q,
                                   footPoint)) {
                    const double otherElements = elementsAcross(paths[other].id);
                    const double endSpacing = material ? foot.distance / otherElements
                                                       : std::max(foot.distance / otherElements, own);
                    if (endSpacing < otherSpacing)
                        pinches[paths[other].id].push_back({qAlong, endSpacing});
                }
            }
        }
    }
    return pinches;
}
