// The thinnest wall of a plane section, found by rays from its faces through
// the segment tree.

#include "sizing/WallThickness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "model/AreaMoments.h"
#include "model/Geometry.h"
#include "model/SegmentTree.h"
#include "model/CalculationCancel.h"
#include "sizing/ArcFacets.h"

namespace {

// Facing segments: inward normals at least 135 degrees apart.
constexpr double kFacingCosine = -0.7071;
// Points along each segment from which its wall is measured.
constexpr int kSamplesPerSegment = 4;
// Along a taper, walls thinner than this share of the thickest ask no more.
constexpr double kTaperFloor = 0.1;
// Along one straight side of a slender wedge (a star's sharp point), however
// many segments draw it, walls thinner than this share of the side's
// thickest ask no more: they carry under a fifth of a percent of its torsion
// (the fourth power). Sizing by them meshed the whole point finer than its J
// needs: a star of six 2-degree points took 212,000 elements at the finest
// level, where 147,000 bring its J within 0.25 %; a larger share (0.3) took
// a star of eight 3-degree points past the finest level's gate. Points round
// a core that carries the torsion, minor walls, are floored alike: what
// their J needs lies at the corners round the core, not at their tips.
constexpr double kSideTaperFloor = 0.2;
// A side is slender when its thickest wall is under this share of its
// length (a point sharper than about 6 degrees): a blunter point's side, a
// star's of 18-degree points, keeps its sizing, which its J needs.
constexpr double kSlenderSideShare = 0.1;
// A section of one even wall (a strip): walls up to this share thicker than
// the thinnest are one thickness (a strip wound along a spiral is some 5 %
// thinner across where its turns are tight), and all but this share of its
// faces' length bounds such a wall; the rest are its ends.
constexpr double kEvenWallSpread = 0.1;
constexpr double kOtherFaceShare = 0.05;
// A sliver runs on for at least this many of its thicknesses. The thin
// stretch round a tip is shorter, unless the tip is sharper than a tenth of
// a degree: round a 1-degree tip it is 115 of its thicknesses long.
constexpr double kSliverLengthPerThickness = 1000.0;

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Length(Vec a) { return std::hypot(a.x, a.y); }

struct WallSegment {
    Vec from;
    Vec to;
    Vec inward;  // unit normal pointing into the domain's material
    int domain = 0;
    int loop = 0;  // index over the whole section
    int curveId = 0;
    bool hole = false;  // on a hole's loop
};

struct LoopPoints {
    std::vector<std::array<double, 2>> points;  // closed: the last segment runs back to the first point
    std::vector<int> curveIds;  // of the segment starting at each point
    bool hole = false;
};

// The loop's points in its direction, each curve's last point left out (it
// starts the next curve); empty when a curve or point is missing or the
// curves do not run on from one another round the loop.
LoopPoints PointsOfLoop(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    std::vector<LoopSegment> segments;
    if (!section.LoopSegments(loop, segments))
        return {};
    LoopPoints out;
    out.hole = loop.kind == LOOP_HOLE_OUTLINE;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].fromId != segments[(i + segments.size() - 1) % segments.size()].toId)
            return {};
        out.points.push_back({segments[i].from[0], segments[i].from[1]});
        out.curveIds.push_back(segments[i].curveId);
    }
    return out;
}

// The segments of the outlines and holes of every used domain, with the side
// of their material found from each loop's turning sense.
std::vector<WallSegment> SegmentsOfUsedDomains(const T_SECTION_D& section)
{
    std::vector<WallSegment> segments;
    int loopIndex = 0;
    for (const auto& [domainId, domain] : section.domains) {
        if (!domain->used)
            continue;
        for (const int loopId : domain->loopIds) {
            ++loopIndex;
            const T_LOOP_D* loop = section.FindLoop(loopId);
            if (!loop || (loop->kind != LOOP_DOMAIN_OUTLINE && loop->kind != LOOP_HOLE_OUTLINE))
                continue;
            const LoopPoints loopPoints = PointsOfLoop(section, *loop);
            const std::vector<std::array<double, 2>>& points = loopPoints.points;
            if (points.size() < 3)
                continue;
            // The material lies inside an outline and outside a hole.
            const bool materialOnLeft = (SignedPolygonArea(points) > 0.0) != loopPoints.hole;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const std::array<double, 2>& from = points[i];
                const std::array<double, 2>& to = points[(i + 1) % points.size()];
                WallSegment segment;
                segment.from = {from[0], from[1]};
                segment.to = {to[0], to[1]};
                const Vec along = segment.to - segment.from;
                const double length = Length(along);
                if (!(length > 0.0))
                    continue;
                const Vec left{-along.y / length, along.x / length};
                segment.inward = materialOnLeft ? left : -1.0 * left;
                segment.domain = domainId;
                segment.loop = loopIndex;
                segment.curveId = loopPoints.curveIds[i];
                segment.hole = loopPoints.hole;
                segments.push_back(segment);
            }
        }
    }
    return segments;
}

// The segments filed by their place in the list, for the rays to meet;
// nothing once the user cancels.
std::optional<SegmentTree> TreeOf(const std::vector<WallSegment>& segments)
{
    std::vector<TreeSegment> filed;
    filed.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const WallSegment& s = segments[i];
        const int index = static_cast<int>(i);
        filed.push_back({{s.from.x, s.from.y}, {s.to.x, s.to.y}, index, index});
    }
    return SegmentTree::FiledWithLooks(std::move(filed), CancelWatch::Looks(),
                                       SegmentTree::Filing::ForRays);
}

// A curve at most twice as long as the thickness of a wall whose face it
// meets at an end closes that wall (the end of a flange, say): it takes that
// thickness when thinner than its own.
void AddWallEnds(const T_SECTION_D& section, const std::vector<WallSegment>& segments,
                 std::map<int, double>& walls)
{
    const auto endsOf = [&](int curveId) {
        const std::vector<int>& ids = section.FindCurve(curveId)->pointIds;
        return std::array<int, 2>{ids.front(), ids.back()};
    };
    std::map<int, double> thinnestAtPoint;
    for (const auto& [curveId, thickness] : walls) {
        for (const int pointId : endsOf(curveId)) {
            const auto [at, added] = thinnestAtPoint.emplace(pointId, thickness);
            at->second = std::min(at->second, thickness);
        }
    }
    std::map<int, double> lengths;
    for (const WallSegment& s : segments)
        lengths[s.curveId] += Length(s.to - s.from);
    for (const auto& [curveId, length] : lengths) {
        for (const int pointId : endsOf(curveId)) {
            const auto wall = thinnestAtPoint.find(pointId);
            if (wall != thinnestAtPoint.end() && length <= 2.0 * wall->second) {
                const auto [at, added] = walls.emplace(curveId, wall->second);
                at->second = std::min(at->second, wall->second);
            }
        }
    }
}

// The wall a ray from each of a few points along a segment meets across
// the material, and the segment's curve.
struct SegmentWall {
    double length = 0.0;
    std::array<double, kSamplesPerSegment> across{};  // 0 where no wall is met
};

// The walls measured from points evenly along one straight side, however
// many segments draw it, each standing for an equal share of its length.
struct SideWalls {
    std::array<double, kSamplesPerSegment> across{};  // 0 where no wall is met
    double length = 0.0;
    double floor = 0.0;  // walls thinner ask no more, along a slender side (kSideTaperFloor)
    bool slenderPoint = false;  // the side of a slender point standing out of a re-entrant corner
};

// Whether segment b goes on straight from segment a along their loop.
bool GoesOnStraight(const WallSegment& a, const WallSegment& b)
{
    const Vec u = a.to - a.from, v = b.to - b.from;
    const double before[2] = {u.x, u.y}, after[2] = {v.x, v.y};
    return a.loop == b.loop && RunsStraightOn(before, after);
}

// Whether the loop turns away from the material from segment a into b: a
// re-entrant corner.
bool TurnsAwayFromMaterial(const WallSegment& a, const WallSegment& b)
{
    return Dot(b.to - b.from, a.inward) < 0.0;
}

// A side: the run of segments of a loop, in order, that go on straight
// from each to the next, and the segments before and after it round the
// loop.
struct StraightSide {
    std::vector<std::size_t> segments;
    std::size_t before = 0;
    std::size_t after = 0;
};

// The sides of every loop. A loop's segments are in order; its sides are
// walked from a corner, so that none is cut at the loop's start.
std::vector<StraightSide> StraightSidesOf(const std::vector<WallSegment>& segments)
{
    std::vector<StraightSide> sides;
    for (std::size_t first = 0, end = 0; first < segments.size(); first = end) {
        end = first + 1;
        while (end < segments.size() && segments[end].loop == segments[first].loop)
            ++end;
        const std::size_t n = end - first;
        const auto at = [&](std::size_t k) { return first + k % n; };
        std::size_t corner = 0;
        while (corner < n && GoesOnStraight(segments[at(corner + n - 1)], segments[at(corner)]))
            ++corner;
        for (std::size_t run = 0; run < n;) {
            StraightSide& side = sides.emplace_back();
            side.before = at(corner + run + n - 1);
            do
                side.segments.push_back(at(corner + run++));
            while (run < n && GoesOnStraight(segments[side.segments.back()], segments[at(corner + run)]));
            side.after = at(corner + run);
        }
    }
    return sides;
}

// Each side's floor, from the thickest wall along it, when it is slender,
// and whether it is a slender point's.
void SetSideFloors(const std::vector<WallSegment>& segments, const std::vector<StraightSide>& sides,
                   std::vector<SideWalls>& sideWalls)
{
    for (std::size_t k = 0; k < sides.size(); ++k) {
        const StraightSide& side = sides[k];
        SideWalls& walls = sideWalls[k];
        const double thickest = *std::max_element(walls.across.begin(), walls.across.end());
        const double floor = thickest < kSlenderSideShare * walls.length ? kSideTaperFloor * thickest : 0.0;
        // A point's side is thin at its tip alone and stands out of a
        // re-entrant corner at its other end (a star's point off its core,
        // a wedge on a block): a wall thin at both ends (a base between
        // fins) is none, nor a wedge closed at its thick end (a section
        // all wedge), whose J lies all along it.
        const auto thinAt = [&](double across) { return across > 0.0 && across < floor; };
        const bool thinFirst = thinAt(walls.across.front());
        const bool thinLast = thinAt(walls.across.back());
        walls.floor = floor;
        walls.slenderPoint =
            thinFirst != thinLast
            && (thinFirst ? TurnsAwayFromMaterial(segments[side.segments.back()], segments[side.after])
                          : TurnsAwayFromMaterial(segments[side.before], segments[side.segments.front()]));
    }
}

// The thickness across the material from the point at `fraction` along
// segment `index`: the first face of its domain straight ahead, not of its
// own side (`sideOf`, by segment), when that face looks back at it; 0 when
// there is none within the reach.
double AcrossFrom(const SegmentTree& tree, const std::vector<WallSegment>& segments,
                  const std::vector<std::size_t>& sideOf, std::size_t index, double fraction, double reach)
{
    const WallSegment& s = segments[index];
    const Vec from = s.from + fraction * (s.to - s.from);
    const double start[2] = {from.x, from.y};
    const double direction[2] = {s.inward.x, s.inward.y};
    const auto [met, distance] = tree.FirstMet(start, direction, reach, [&](int other) {
        const std::size_t o = static_cast<std::size_t>(other);
        return sideOf[o] != sideOf[index] && segments[o].domain == s.domain;
    });
    if (met < 0)
        return 0.0;
    const Vec facing = segments[static_cast<std::size_t>(met)].inward;
    return Dot(s.inward, facing) <= kFacingCosine ? distance : 0.0;
}

// The thickness a curve's elements are sized for: the mean of the walls
// along its straight sides weighted by the elements each would ask for, so
// that a tapered wall is graded between its ends rather than set by its
// thinnest line. A wall is taken as no thinner than a tenth of the curve's
// thickest, so that the point of a taper is a corner, not a sliver, nor
// than its slender side's floor.
double GradedWall(const std::vector<const SideWalls*>& sides)
{
    double thickest = 0.0;
    double thinnest = std::numeric_limits<double>::infinity();
    for (const SideWalls* side : sides) {
        for (const double across : side->across) {
            thickest = std::max(thickest, across);
            thinnest = across > 0.0 ? std::min(thinnest, across) : thinnest;
        }
    }
    if (thinnest == thickest)
        return thickest;  // an even wall, as it is
    double length = 0.0, elements = 0.0;
    for (const SideWalls* side : sides) {
        for (const double across : side->across) {
            if (across > 0.0) {
                const double floor = std::max(kTaperFloor * thickest, side->floor);
                length += side->length / kSamplesPerSegment;
                elements += side->length / kSamplesPerSegment / std::max(across, floor);
            }
        }
    }
    return elements > 0.0 ? length / elements : 0.0;
}

// The thickest wall along a segment when it is thinner than `limit` all
// along; 0 when not.
double ThinAllAlong(const SegmentWall& wall, double limit)
{
    double thickest = 0.0;
    for (const double across : wall.across) {
        if (!(across > 0.0) || across >= limit)
            return 0.0;
        thickest = std::max(thickest, across);
    }
    return thickest;
}

struct Sliver {
    double thickness = 0.0;  // 0 when there is none
    std::size_t longest = 0;  // the run's longest segment, where the sliver is named
};

// The thinnest sliver: a run of segments along a loop thinner than `limit`
// all along and long beside the thickest wall on the run, a tip's short thin
// stretch not; its thickest wall, 0 when there is none, and the run's
// longest segment.
Sliver ThinnestSliver(const std::vector<WallSegment>& segments, const std::vector<SegmentWall>& walls, double limit)
{
    Sliver sliver, run;
    double runLength = 0.0;
    const auto endRun = [&] {
        if (run.thickness > 0.0 && runLength >= kSliverLengthPerThickness * run.thickness &&
            (sliver.thickness == 0.0 || run.thickness < sliver.thickness))
            sliver = run;
        run = {};
        runLength = 0.0;
    };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0 && segments[i].loop != segments[i - 1].loop)
            endRun();
        const double thin = ThinAllAlong(walls[i], limit);
        if (thin == 0.0) {
            endRun();
            continue;
        }
        if (run.thickness == 0.0 || walls[i].length > walls[run.longest].length)
            run.longest = i;
        runLength += walls[i].length;
        run.thickness = std::max(run.thickness, thin);
    }
    endRun();
    return sliver;
}

// The walls of each straight side, from kSamplesPerSegment points evenly
// along it however many segments draw it: what its walls carry and ask
// does not hang on where a side is split. A side of one segment keeps that
// segment's.
std::vector<SideWalls> WallsOfSides(const SegmentTree& tree, const std::vector<WallSegment>& segments,
                                    const std::vector<StraightSide>& sides, const std::vector<std::size_t>& sideOf,
                                    const std::vector<SegmentWall>& walls, double reach)
{
    std::vector<SideWalls> sideWalls(sides.size());
    for (std::size_t k = 0; k < sides.size(); ++k) {
        const StraightSide& side = sides[k];
        SideWalls& out = sideWalls[k];
        for (const std::size_t i : side.segments)
            out.length += walls[i].length;
        if (side.segments.size() == 1) {
            out.across = walls[side.segments.front()].across;
            continue;
        }
        const double share = out.length / kSamplesPerSegment;
        std::size_t at = 0;
        double before = 0.0;  // the side's length before its segment `at`
        for (int n = 0; n < kSamplesPerSegment; ++n) {
            const double along = (n + 0.5) * share;
            while (at + 1 < side.segments.size() && before + walls[side.segments[at]].length < along)
                before += walls[side.segments[at++]].length;
            const std::size_t i = side.segments[at];
            const double fraction = std::clamp((along - before) / walls[i].length, 0.0, 1.0);
            out.across[static_cast<std::size_t>(n)] = AcrossFrom(tree, segments, sideOf, i, fraction, reach);
        }
    }
    return sideWalls;
}

// By thickness, the torsion the walls up to it carry as thin walls, a third
// of t^3 a unit of length, half of it counted on each of the two faces that
// bound a wall.
class TorsionByThickness {
public:
    explicit TorsionByThickness(const std::vector<SideWalls>& sides)
    {
        std::vector<std::pair<double, double>> samples;
        for (const SideWalls& side : sides) {
            for (const double across : side.across) {
                if (across > 0.0)
                    samples.push_back({across, side.length / kSamplesPerSegment * across * across * across / 6.0});
            }
        }
        std::sort(samples.begin(), samples.end());
        double torsion = 0.0;
        for (const auto& [across, carried] : samples) {
            torsion += carried;
            thickness_.push_back(across);
            upTo_.push_back(torsion);
        }
    }

    double All() const { return upTo_.empty() ? 0.0 : upTo_.back(); }

    // What the walls no thicker than `thickness` carry; a wall measured
    // from either face, up to rounding, counts as that thickness.
    double UpTo(double thickness) const
    {
        const auto end = std::upper_bound(thickness_.begin(), thickness_.end(), thickness * (1.0 + 1e-9));
        return end == thickness_.begin() ? 0.0 : upTo_[static_cast<std::size_t>(end - thickness_.begin()) - 1];
    }

private:
    std::vector<double> thickness_;
    std::vector<double> upTo_;
};

// Whether the section is one wall of even thickness and nothing else, with
// no hole: all but kOtherFaceShare of its faces' length looks across the
// wall at the other face, no farther than kEvenWallSpread beyond the
// thinnest wall met. A strip wound in turns is one, and its walls carry all
// its torsion, however much larger its polar moment makes a compact shape's.
bool IsOneEvenWall(const std::vector<WallSegment>& segments, const std::vector<SegmentWall>& walls)
{
    double thinnest = std::numeric_limits<double>::infinity();
    double faces = 0.0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].hole)
            return false;
        faces += walls[i].length;
        for (const double across : walls[i].across)
            thinnest = across > 0.0 ? std::min(thinnest, across) : thinnest;
    }
    double even = 0.0;
    for (const SegmentWall& wall : walls) {
        for (const double across : wall.across) {
            if (across > 0.0 && across <= (1.0 + kEvenWallSpread) * thinnest)
                even += wall.length / kSamplesPerSegment;
        }
    }
    return faces > 0.0 && even >= (1.0 - kOtherFaceShare) * faces;
}

// The torsion constant of a compact shape with the material's area and
// polar moment, A^4 / (4 pi^2 Ip): exact for an ellipse, within a few times
// the true value of a solid shape, far below that of a tube; 0 for no area.
double CompactShapeTorsion(const std::vector<WallSegment>& segments)
{
    SectionMomentSums sums;
    for (const WallSegment& s : segments) {
        const Vec along = s.to - s.from;
        const bool materialOnLeft = along.x * s.inward.y - along.y * s.inward.x > 0.0;
        const double from[2] = {s.from.x, s.from.y};
        const double to[2] = {s.to.x, s.to.y};
        sums.AddEdge(from, to, materialOnLeft ? 1.0 : -1.0);
    }
    if (!sums.HasCentroid())
        return 0.0;
    double centroid[2];
    sums.MoveToCentroid(centroid);
    const double polar = sums.ixx + sums.iyy;
    const double area = sums.area;
    return polar > 0.0 ? area * area * area * area / (4.0 * std::numbers::pi * std::numbers::pi * polar) : 0.0;
}

}  // namespace

std::optional<SectionWalls> SurveyWalls(const T_SECTION_D& section, double limit, double sliverLimit)
{
    SectionWalls found;
    const std::vector<WallSegment> segments = SegmentsOfUsedDomains(section);
    if (segments.empty() || !(limit > 0.0))
        return found;
    const std::optional<SegmentTree> filed = TreeOf(segments);
    if (!filed)
        return std::nullopt;
    const SegmentTree& tree = *filed;
    const std::vector<StraightSide> sides = StraightSidesOf(segments);
    std::vector<std::size_t> sideOf(segments.size());
    for (std::size_t k = 0; k < sides.size(); ++k) {
        for (const std::size_t i : sides[k].segments)
            sideOf[i] = k;
    }
    std::vector<SegmentWall> walls(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (CancelWatch::RequestedAt(i))
            return std::nullopt;
        walls[i].length = Length(segments[i].to - segments[i].from);
        for (int k = 0; k < kSamplesPerSegment; ++k)
            walls[i].across[k] = AcrossFrom(tree, segments, sideOf, i, (k + 0.5) / kSamplesPerSegment, limit);
    }
    const Sliver sliver = ThinnestSliver(segments, walls, sliverLimit);
    found.sliver = sliver.thickness;
    if (sliver.thickness > 0.0) {
        // Named from the middle of the run's longest segment, straight across.
        const WallSegment& s = segments[sliver.longest];
        const Vec face = 0.5 * (s.from + s.to);
        const Vec across = face + AcrossFrom(tree, segments, sideOf, sliver.longest, 0.5, limit) * s.inward;
        found.sliverFaces = {{{face.x, face.y}, {across.x, across.y}}};
    }
    const double compact = CompactShapeTorsion(segments);
    std::vector<SideWalls> sideWalls = WallsOfSides(tree, segments, sides, sideOf, walls, limit);
    SetSideFloors(segments, sides, sideWalls);
    // A curve is sized by the whole of each straight side it draws a part
    // of, so that a side reads alike however it is split into curves.
    std::map<int, std::set<std::size_t>> sideIdsOfCurve;
    for (std::size_t i = 0; i < segments.size(); ++i)
        sideIdsOfCurve[segments[i].curveId].insert(sideOf[i]);
    std::map<int, std::vector<const SideWalls*>> sidesOfCurve;
    for (const auto& [curveId, sideIds] : sideIdsOfCurve) {
        for (const std::size_t k : sideIds)
            sidesOfCurve[curveId].push_back(&sideWalls[k]);
    }
    const TorsionByThickness carried(sideWalls);
    if (compact > 0.0)
        found.torsionShare = std::min(1.0, carried.All() / compact);
    found.oneEvenWall = IsOneEvenWall(segments, walls);
    for (const auto& [curveId, ofCurve] : sidesOfCurve) {
        const double graded = GradedWall(ofCurve);
        if (graded > 0.0 && graded < limit)
            found.ofCurves[curveId] = graded;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (sideWalls[sideOf[i]].slenderPoint && found.ofCurves.count(segments[i].curveId) != 0)
            found.slenderPoints.insert(segments[i].curveId);
    }
    AddWallEnds(section, segments, found.ofCurves);
    // A tapered wall counts whole, up to its thickest line.
    if (compact > 0.0) {
        for (const auto& [curveId, thickness] : found.ofCurves) {
            double thickest = thickness;
            for (const SideWalls* side : sidesOfCurve[curveId])
                thickest = std::max(thickest, *std::max_element(side->across.begin(), side->across.end()));
            found.thinnerWallsShare[curveId] = std::min(found.torsionShare, carried.UpTo(thickest) / compact);
        }
    }
    return found;
}

std::map<int, double> WallsOfCurves(const T_SECTION_D& section, double limit)
{
    std::optional<SectionWalls> walls = SurveyWalls(section, limit, 0.0);
    return walls ? std::move(walls->ofCurves) : std::map<int, double>();
}

std::vector<std::vector<std::array<double, 2>>> MaterialLeftLoops(const T_SECTION_D& section)
{
    std::vector<std::vector<std::array<double, 2>>> loops;
    for (const auto& [domainId, domain] : section.domains) {
        if (!domain->used)
            continue;
        for (const int loopId : domain->loopIds) {
            const T_LOOP_D* loop = section.FindLoop(loopId);
            if (!loop || (loop->kind != LOOP_DOMAIN_OUTLINE && loop->kind != LOOP_HOLE_OUTLINE))
                continue;
            LoopPoints loopPoints = PointsOfLoop(section, *loop);
            if (loopPoints.points.size() < 3)
                continue;
            std::vector<std::array<double, 2>>& corners = loops.emplace_back(std::move(loopPoints.points));
            if ((SignedPolygonArea(corners) > 0.0) == loopPoints.hole)
                std::reverse(corners.begin(), corners.end());
        }
    }
    return loops;
}
