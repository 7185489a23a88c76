#include "sizing/OutlineFeatureLength.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "model/Geometry.h"
#include "sizing/ToothedOutlines.h"

namespace {

struct Side {
    double length = 0.0;
    double turnIn = 0.0;   // at its start, 0 to pi
    double turnOut = 0.0;  // at its end
    bool turnsLeft = true;  // at its start, counter-clockwise
    bool counted = true;   // drawn by straight curves and facet pairs only
};

// The loop's straight sides in order, each with the turns at its ends.
std::vector<Side> SidesOf(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    std::vector<LoopSegment> segments;
    WholeLoopSegments(section, loop, segments);
    std::vector<Side> sides;
    for (const LoopSide& run : SidesOfLoop(segments)) {
        Side side{run.length, run.turnIn, 0.0, run.turnsLeft, true};
        for (std::size_t k = 0; k < run.segments; ++k) {
            const T_SCURVE_D* curve = section.FindCurve(segments[(run.firstSegment + k) % segments.size()].curveId);
            side.counted = side.counted && curve != nullptr
                           && (IsStraightCurve(section, *curve) || IsFacetPair(section, *curve));
        }
        sides.push_back(side);
    }
    for (std::size_t s = 0; s < sides.size(); ++s)
        sides[s].turnOut = sides[(s + 1) % sides.size()].turnIn;
    return sides;
}

// The sides, each joined by those after it that run straight on from it,
// where another curve takes over along a facet.
std::vector<Side> JoinedWhereStraightOn(const std::vector<Side>& sides)
{
    std::vector<Side> joined;
    for (const Side& side : sides) {
        if (joined.empty() || !IsStraightOnTurn(side.turnIn)) {
            joined.push_back(side);
            continue;
        }
        joined.back().length += side.length;
        joined.back().turnOut = side.turnOut;
        joined.back().counted = joined.back().counted && side.counted;
    }
    return joined;
}

// A loop's weight in the mean and its weighted length.
struct WeightedLength {
    double weight = 0.0;
    double length = 0.0;
};

// The arc's turn at each side of a loop: at a junction with another step of
// it; 0 for a straight side. By side, whether it and the next are steps of
// one arc.
struct ArcSteps {
    std::vector<double> step;
    std::vector<bool> arcAfter;
};

ArcSteps ArcStepsOf(const std::vector<Side>& sides)
{
    const std::size_t n = sides.size();
    ArcSteps arcs{std::vector<double>(n, 0.0), std::vector<bool>(n, false)};
    for (std::size_t s = 0; s < n; ++s) {
        arcs.arcAfter[s] = AreArcFacets(sides[s].turnOut, sides[s].length, sides[(s + 1) % n].length);
        if (arcs.arcAfter[s]) {
            arcs.step[s] = std::max(arcs.step[s], sides[s].turnOut);
            arcs.step[(s + 1) % n] = std::max(arcs.step[(s + 1) % n], sides[s].turnOut);
        }
    }
    return arcs;
}

bool IsRoundAllTheWay(const ArcSteps& arcs)
{
    return !arcs.step.empty() && std::find(arcs.step.begin(), arcs.step.end(), 0.0) == arcs.step.end();
}

// The turn at each side's start, counter-clockwise positive.
std::vector<double> SignedTurnsIn(const std::vector<Side>& sides)
{
    std::vector<double> turns;
    for (const Side& side : sides)
        turns.push_back(side.turnsLeft ? side.turnIn : -side.turnIn);
    return turns;
}

// Whether a loop round all the way is drawn no finer than the sizing's arc
// step on average: a finely drawn one keeps the sizing of its steps, its
// many points, all nodes, setting its mesh.
bool IsDrawnCoarsely(const ArcSteps& arcs)
{
    double turn = 0.0;
    for (const double step : arcs.step)
        turn += step;
    return turn >= kFacetStep * static_cast<double>(arcs.step.size());
}

// Whether the loop alone bounds a used domain and shares no curve with
// another loop: no hole in it, no material on its other side.
bool BoundsItsMaterialAlone(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    const auto alone = [&loop](const auto& entry) {
        const T_DOMAIN_D& domain = *entry.second;
        return domain.used && domain.loopIds.size() == 1 && domain.loopIds.front() == loop.id;
    };
    if (loop.kind != LOOP_DOMAIN_OUTLINE || std::none_of(section.domains.begin(), section.domains.end(), alone))
        return false;
    std::set<int> own;
    for (const int entry : loop.curveIds) {
        own.insert(UnsignedCurveId(entry));
        if (const T_SCURVE_D* curve = section.FindCurve(UnsignedCurveId(entry)); curve && curve->twinCurveId != 0)
            own.insert(curve->twinCurveId);
    }
    for (const auto& [id, other] : section.loops) {
        for (const int entry : other->curveIds) {
            if (id != loop.id && own.count(UnsignedCurveId(entry)) != 0)
                return false;
        }
    }
    return true;
}

WeightedLength WeighLoop(const std::vector<Side>& sides, bool compact)
{
    const std::size_t n = sides.size();
    const ArcSteps arcs = ArcStepsOf(sides);
    const std::vector<double>& step = arcs.step;
    const std::vector<bool>& arcAfter = arcs.arcAfter;
    WeightedLength loop;
    const std::vector<double> turns = SignedTurnsIn(sides);
    if (compact || (IsRoundAllTheWay(arcs) && OneWayPieces(turns) == 1)) {
        // Round all the way, a loop is one side at its mean step; facets
        // finer than kFacetStep on average count as steps of kArcSizingStep.
        // A compact one is one side as long as its diameter, the length
        // round it over pi, as an arc between straight sides is.
        double length = 0.0, turn = 0.0, counted = 0.0;
        for (std::size_t s = 0; s < n; ++s) {
            if (sides[s].counted) {
                length += sides[s].length;
                turn += step[s];
                counted += 1.0;
            }
        }
        if (compact)
            return counted > 0.0 ? WeightedLength{1.0, length / std::numbers::pi} : loop;
        const double weight = turn >= kFacetStep * counted ? counted : turn / kArcSizingStep;
        return weight > 0.0 ? WeightedLength{1.0, length / weight} : loop;
    }
    // From a straight side on, or where an arc starts in a wavy loop: each
    // straight side is one side, each one-way piece of an arc one side as
    // long as the arc's diameter, however many steps draw it.
    const auto straight = std::find(step.begin(), step.end(), 0.0);
    std::size_t first = static_cast<std::size_t>(straight - step.begin());
    if (straight == step.end()) {
        first = 0;
        while (first + 1 < n && arcAfter[(first + n - 1) % n])
            ++first;
    }
    double arcLength = 0.0, arcTurn = 0.0;
    bool arcCounted = true;
    std::vector<double> arcTurns;  // between its steps, counter-clockwise positive
    const auto closeArc = [&] {
        const auto pieces = static_cast<double>(OneWayPieces(arcTurns));
        if (arcTurn > 0.0 && arcCounted)
            loop = {loop.weight + pieces, loop.length + pieces * 2.0 * arcLength / arcTurn};
        arcLength = arcTurn = 0.0;
        arcCounted = true;
        arcTurns.clear();
    };
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t s = (first + k) % n;
        if (step[s] == 0.0) {
            closeArc();
            if (sides[s].counted)
                loop = {loop.weight + 1.0, loop.length + sides[s].length};
            continue;
        }
        if (!arcAfter[(s + n - 1) % n])
            closeArc();
        arcLength += sides[s].length;
        arcTurn += step[s];
        if (arcAfter[s])
            arcTurns.push_back(turns[(s + 1) % n]);
        arcCounted = arcCounted && sides[s].counted;
    }
    closeArc();
    return loop;
}

}  // namespace

bool WholeLoopSegments(const T_SECTION_D& section, const T_LOOP_D& loop, std::vector<LoopSegment>& segments)
{
    if (!section.LoopSegments(loop, segments)) {
        segments.clear();
        return false;
    }
    std::erase_if(segments, [](const LoopSegment& s) { return !(Distance(s.from, s.to) > 0.0); });
    return true;
}

std::vector<MaterialLoop> MaterialLoopsOf(const T_SECTION_D& section)
{
    std::vector<MaterialLoop> loops;
    for (const auto& [domainId, domain] : section.domains) {
        if (!domain->used)
            continue;
        for (const int loopId : domain->loopIds) {
            MaterialLoop measured{section.FindLoop(loopId), {}, false};
            if (!measured.loop || !WholeLoopSegments(section, *measured.loop, measured.segments)
                || measured.segments.size() < 3)
                continue;
            double twiceArea = 0.0;
            for (const LoopSegment& s : measured.segments)
                twiceArea += s.from[0] * s.to[1] - s.to[0] * s.from[1];
            measured.materialLeft = (twiceArea > 0.0) != (measured.loop->kind == LOOP_HOLE_OUTLINE);
            loops.push_back(std::move(measured));
        }
    }
    return loops;
}

namespace {

// The turn at the start of each segment, counter-clockwise positive.
std::vector<double> SignedTurnsAtSegmentStarts(const std::vector<LoopSegment>& segments)
{
    const std::size_t n = segments.size();
    std::vector<double> turn(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double* a = segments[(i + n - 1) % n].from;
        const double* b = segments[i].from;
        const double* c = segments[i].to;
        const double in[2] = {b[0] - a[0], b[1] - a[1]};
        const double out[2] = {c[0] - b[0], c[1] - b[1]};
        turn[i] = TurnRadians(in, out);
    }
    return turn;
}

// The points where the loop turns; a point it runs straight on through, such
// as the end of a curve split along a side, is no corner.
std::vector<const double*> CornersOf(const std::vector<LoopSegment>& segments)
{
    const std::vector<double> turns = SignedTurnsAtSegmentStarts(segments);
    std::vector<const double*> corners;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!IsStraightOnTurn(std::fabs(turns[i])))
            corners.push_back(segments[i].from);
    }
    return corners;
}

// The mean of a loop's corners and the axes of their second moments about
// it: an ellipse's own centre and axes however turned, drawn in steps even
// or not.
struct CornerAxes {
    double mean[2] = {0.0, 0.0};
    double axis[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
    // How far the point lies along axis k from the mean.
    double Along(int k, const double* point) const
    {
        return (point[0] - mean[0]) * axis[k][0] + (point[1] - mean[1]) * axis[k][1];
    }
};

CornerAxes AxesOfCorners(const std::vector<const double*>& corners)
{
    CornerAxes axes;
    for (const double* corner : corners) {
        axes.mean[0] += corner[0] / static_cast<double>(corners.size());
        axes.mean[1] += corner[1] / static_cast<double>(corners.size());
    }
    double xx = 0.0, yy = 0.0, xy = 0.0;
    for (const double* corner : corners) {
        const double x = corner[0] - axes.mean[0], y = corner[1] - axes.mean[1];
        xx += x * x;
        yy += y * y;
        xy += x * y;
    }
    const double angle = 0.5 * std::atan2(2.0 * xy, xx - yy);
    axes.axis[0][0] = axes.axis[1][1] = std::cos(angle);
    axes.axis[0][1] = std::sin(angle);
    axes.axis[1][0] = -std::sin(angle);
    return axes;
}

// How far a corner may lie off the ellipse through a loop's corners, as a
// share of the ellipse's own equation (about twice its share of the
// radius): well above what a drawing's rounding leaves, far below the
// sagitta of any facet the sizing counts as an arc's.
constexpr double kOffEllipse = 1e-4;

// Whether the loop's corners (where it turns) all lie on one ellipse about
// their mean, in steps no finer than the sizing's arc step and no coarser
// than an octagon's, each side as long as the next but for
// kArcFacetLengthRatio: an ellipse drawn as a polygon. Its ends may turn by
// more than a corner, where the facets of an arc do not: a slender ellipse
// of an odd number of sides has two such corners side by side at each end.
// A square with its corners cut off, or half an ellipse closed by its
// chord, is none: their corners may lie on one ellipse, their sides are
// unlike.
bool IsEllipticPolygon(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    std::vector<LoopSegment> segments;
    if (!WholeLoopSegments(section, loop, segments))
        return false;
    const std::vector<const double*> corners = CornersOf(segments);
    const std::size_t n = corners.size();
    if (n < 3)
        return false;
    const double step = 2.0 * std::numbers::pi / static_cast<double>(n);
    if (step < kFacetStep || step > kRoundPolygonTurn + kTurnRounding)
        return false;
    const auto side = [&](std::size_t i) { return Distance(corners[i % n], corners[(i + 1) % n]); };
    for (std::size_t i = 0; i < n; ++i) {
        if (std::max(side(i), side(i + 1)) > kArcFacetLengthRatio * std::min(side(i), side(i + 1)))
            return false;
    }
    // The ellipse p u^2 + q v^2 = 1 along the axes nearest the corners, by
    // least squares.
    const CornerAxes axes = AxesOfCorners(corners);
    double uuuu = 0.0, uuvv = 0.0, vvvv = 0.0, uu = 0.0, vv = 0.0;
    for (const double* corner : corners) {
        const double u2 = std::pow(axes.Along(0, corner), 2), v2 = std::pow(axes.Along(1, corner), 2);
        uuuu += u2 * u2;
        uuvv += u2 * v2;
        vvvv += v2 * v2;
        uu += u2;
        vv += v2;
    }
    const double determinant = uuuu * vvvv - uuvv * uuvv;
    if (!(determinant > 0.0))
        return false;
    const double p = (uu * vvvv - vv * uuvv) / determinant, q = (vv * uuuu - uu * uuvv) / determinant;
    if (!(p > 0.0 && q > 0.0))
        return false;
    return std::all_of(corners.begin(), corners.end(), [&](const double* corner) {
        const double u = axes.Along(0, corner), v = axes.Along(1, corner);
        return std::fabs(p * u * u + q * v * v - 1.0) <= kOffEllipse;
    });
}

}  // namespace

std::vector<double> TurnsAtSegmentStarts(const std::vector<LoopSegment>& segments)
{
    std::vector<double> turn = SignedTurnsAtSegmentStarts(segments);
    for (double& t : turn)
        t = std::fabs(t);
    return turn;
}

std::vector<LoopSide> SidesOfLoop(const std::vector<LoopSegment>& segments)
{
    const std::size_t n = segments.size();
    if (n < 2)
        return {};
    const std::vector<double> signedTurn = SignedTurnsAtSegmentStarts(segments);
    const std::vector<double> turn = TurnsAtSegmentStarts(segments);
    const std::size_t start = static_cast<std::size_t>(std::max_element(turn.begin(), turn.end()) - turn.begin());
    if (IsStraightOnTurn(turn[start]))
        return {};
    std::vector<LoopSide> sides;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (start + k) % n;
        if (!IsStraightOnTurn(turn[i]) || segments[i].curveId != segments[(i + n - 1) % n].curveId)
            sides.push_back({i, 0, 0.0, turn[i], signedTurn[i] >= 0.0});
        ++sides.back().segments;
        sides.back().length += Distance(segments[i].from, segments[i].to);
    }
    return sides;
}

double TurnAtPoint(const T_SECTION_D& section, int a, int b, int c)
{
    const T_POINT_D* pa = section.FindPoint(a);
    const T_POINT_D* pb = section.FindPoint(b);
    const T_POINT_D* pc = section.FindPoint(c);
    if (!pa || !pb || !pc)
        return std::numbers::pi;
    const double in[2] = {pb->xy[0] - pa->xy[0], pb->xy[1] - pa->xy[1]};
    const double out[2] = {pc->xy[0] - pb->xy[0], pc->xy[1] - pb->xy[1]};
    return std::fabs(TurnRadians(in, out));
}

bool IsStraightCurve(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    for (std::size_t k = 1; k + 1 < curve.pointIds.size(); ++k) {
        if (!IsStraightOnTurn(TurnAtPoint(section, curve.pointIds[k - 1], curve.pointIds[k], curve.pointIds[k + 1])))
            return false;
    }
    return true;
}

bool IsFacetPair(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    return curve.pointIds.size() == 3 && !IsStraightCurve(section, curve);
}

namespace {

// Whether the loop, of these sides, turns one way all round and alone
// bounds its material: a convex block, round or not.
bool IsConvexAndAlone(const T_SECTION_D& section, const T_LOOP_D& loop, const std::vector<Side>& sides)
{
    return OneWayPieces(SignedTurnsIn(sides)) == 1 && BoundsItsMaterialAlone(section, loop);
}

}  // namespace

bool IsCompactRoundLoop(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    // The loop's own shape first: whether it is alone scans the section.
    const std::vector<Side> sides = JoinedWhereStraightOn(SidesOf(section, loop));
    const ArcSteps arcs = ArcStepsOf(sides);
    std::vector<double> lengths, turns;
    for (const Side& side : sides) {
        lengths.push_back(side.length);
        turns.push_back(side.turnIn);
    }
    const bool round = (IsRoundAllTheWay(arcs) && IsDrawnCoarsely(arcs)) || IsRoundPolygon(lengths, turns)
                       || IsEllipticPolygon(section, loop);
    return round && IsConvexAndAlone(section, loop, sides);
}

bool IsWavyLoop(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    const std::vector<Side> sides = JoinedWhereStraightOn(SidesOf(section, loop));
    const auto corner = [](const Side& side) { return IsCornerTurn(side.turnIn); };
    const bool round = IsRoundAllTheWay(ArcStepsOf(sides)) || std::none_of(sides.begin(), sides.end(), corner);
    return !sides.empty() && round && OneWayPieces(SignedTurnsIn(sides)) > 1;
}

bool IsRoundWithoutCorner(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    std::vector<LoopSegment> segments;
    if (!WholeLoopSegments(section, loop, segments) || segments.size() < 3)
        return false;
    std::vector<double> turns = SignedTurnsAtSegmentStarts(segments);
    return std::none_of(turns.begin(), turns.end(), [](double turn) { return IsCornerTurn(std::fabs(turn)); })
           && OneWayPieces(turns) == 1;
}

double LoopThickness(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    std::vector<LoopSegment> segments;
    if (!WholeLoopSegments(section, loop, segments) || segments.empty())
        return 0.0;
    const CornerAxes axes = AxesOfCorners(CornersOf(segments));
    double low[2] = {HUGE_VAL, HUGE_VAL}, high[2] = {-HUGE_VAL, -HUGE_VAL};
    for (const LoopSegment& s : segments) {
        for (int k = 0; k < 2; ++k) {
            const double along = axes.Along(k, s.from);
            low[k] = std::min(low[k], along);
            high[k] = std::max(high[k], along);
        }
    }
    return std::min(high[0] - low[0], high[1] - low[1]);
}

namespace {

// A compact loop weighed by its width is no wider than this many times its
// thickness: a little under 4 A / P of an ellipse twice as long as thick
// (1.3). The more slender an ellipse, the nearer 4 A / P comes to pi / 2
// times its thickness and the fewer elements it puts across it, where the
// shear across it asks for more: one of 4:1 came 2.1 % over its shear area
// at the third level uncapped; capped at 1.3, some six elements across
// left ellipses of 2.5:1 to 3:1 up to 2.35 % over, by where the mesher's
// rows fell. Rectangles of 1.5:1 to 8:1 so capped come within the gates of
// J and the shear areas at every level; capped at 1.5 times their
// thickness, some of 1.8:1 and 2.7:1 came 2.03 and 2.06 % over their shear
// areas at the third level.
constexpr double kSlenderWidthsOfThickness = 1.25;

// 4 pi A / P², 1 for a disc: the length round a compact loop over pi, scaled
// by it, is 4 A / P.
double RoundnessOf(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    std::vector<LoopSegment> segments;
    WholeLoopSegments(section, loop, segments);
    double twiceArea = 0.0, perimeter = 0.0;
    for (const LoopSegment& s : segments) {
        twiceArea += s.from[0] * s.to[1] - s.to[0] * s.from[1];
        perimeter += Distance(s.from, s.to);
    }
    return perimeter > 0.0 ? std::min(1.0, 2.0 * std::numbers::pi * std::fabs(twiceArea) / (perimeter * perimeter))
                           : 1.0;
}

}  // namespace

double MeanFeatureLength(const T_SECTION_D& section, WeighedByWidth byWidth)
{
    // A hole's edge also bounds the domain drawn inside it, which no
    // calculation uses: that domain's outline weighs with the holes, so that
    // the material's outlines cap it too: a plate's hundred holes, counted
    // again as outlines, would outweigh the plate's own and set its size.
    std::set<int> unused;
    for (const auto& [id, domain] : section.domains) {
        if (!domain->used)
            unused.insert(domain->loopIds.begin(), domain->loopIds.end());
    }
    WeightedLength outlines, holes, unusedOutlines;
    for (const auto& [id, loop] : section.loops) {
        // A toothed rim weighs as the disc inside its teeth, as a compact
        // loop weighs as its diameter: its teeth are divided by their own
        // lengths (FacetSteps), and the narrow gaps between them no sides
        // of the whole section.
        const double core = ToothedCoreRadius(section, *loop);
        if (core > 0.0) {
            outlines.weight += 1.0;
            outlines.length += 2.0 * core;
            continue;
        }
        const bool compact = IsCompactRoundLoop(section, *loop);
        WeightedLength weighed = WeighLoop(SidesOf(section, *loop), compact);
        if (compact && byWidth.compactLoops)
            weighed.length = std::min(weighed.length * RoundnessOf(section, *loop),
                                      kSlenderWidthsOfThickness * LoopThickness(section, *loop));
        else if (!compact && byWidth.convexBlocks
                 && IsConvexAndAlone(section, *loop, JoinedWhereStraightOn(SidesOf(section, *loop))))
            weighed.length = std::min(weighed.length, weighed.weight * kSlenderWidthsOfThickness
                                                          * std::max(LoopThickness(section, *loop),
                                                                     byWidth.leastBlockThickness));
        WeightedLength& sum = loop->kind != LOOP_DOMAIN_OUTLINE ? holes : unused.count(id) != 0 ? unusedOutlines : outlines;
        sum.weight += weighed.weight;
        sum.length += weighed.length;
    }
    const double holeShare = holes.weight > outlines.weight && outlines.weight > 0.0 ? outlines.weight / holes.weight : 1.0;
    const double weight = outlines.weight + holeShare * (holes.weight + unusedOutlines.weight);
    return weight > 0.0 ? (outlines.length + holeShare * (holes.length + unusedOutlines.length)) / weight : 0.0;
}
