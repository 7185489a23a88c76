// The steps a plane section's curves are counted in: a loop's sides, the
// facets of its arcs, waves and toothed rims, and the stretches between its
// corners.

#include "sizing/FacetSteps.h"

#include <algorithm>

#include "sizing/ArcFacets.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/ToothedOutlines.h"
#include "model/Geometry.h"

namespace mesh_sizing {

namespace {

// A loop's stretch between two corners, as each of its segments sees it:
// the mean turn between the stretch's segments and its length.
struct CornerStretch {
    double meanTurn = 0.0;
    double length = 0.0;
};

// By segment of a loop, its stretch between corners. A stretch that turns
// less than kFacetStep in all, straight or a side bent a little, has a mean
// turn of kFacetStep: no step of it is finer than the sizing's. The mean is
// over the points where it turns: a point along a side is no step.
std::vector<CornerStretch> StretchesBetweenCorners(const std::vector<LoopSegment>& segments)
{
    const std::size_t n = segments.size();
    const std::vector<double> turn = TurnsAtSegmentStarts(segments);
    std::vector<CornerStretch> stretches(n);
    const std::size_t start = static_cast<std::size_t>(std::max_element(turn.begin(), turn.end()) - turn.begin());
    for (std::size_t k = 0; k < n;) {
        std::size_t end = k;
        double length = 0.0, turning = 0.0;
        int turns = 0;
        do {
            const LoopSegment& segment = segments[(start + end) % n];
            length += Distance(segment.from, segment.to);
            if (end > k && !IsStraightOnTurn(turn[(start + end) % n])) {
                turning += turn[(start + end) % n];
                ++turns;
            }
            ++end;
        } while (end < n && !IsCornerTurn(turn[(start + end) % n]));
        const double meanTurn = turning >= kFacetStep ? turning / turns : kFacetStep;
        for (std::size_t j = k; j < end; ++j)
            stretches[(start + j) % n] = {meanTurn, length};
        k = end;
    }
    return stretches;
}

}  // namespace

FacetSteps::FacetSteps(const T_SECTION_D& section)
{
    for (const auto& [id, loop] : section.loops)
        AddLoop(section, *loop);
}

double FacetSteps::StepsOf(int curveId, int segments) const
{
    const auto found = stepLengths_.find(curveId);
    if (found == stepLengths_.end() || found->second.empty())
        return segments;
    double length = 0.0, stepped = 0.0;
    for (const auto& [own, asFacet] : found->second) {
        length += own;
        stepped += asFacet;
    }
    return length * static_cast<double>(found->second.size()) / stepped;
}

double FacetSteps::NarrowestToothSide(int curveId) const
{
    const auto found = narrowestToothSides_.find(curveId);
    return found == narrowestToothSides_.end() ? 0.0 : found->second;
}

void FacetSteps::AddLoop(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    std::vector<LoopSegment> segments;
    if (!WholeLoopSegments(section, loop, segments) || segments.size() < 3)
        return;
    const std::vector<LoopSide> sides = SidesOfLoop(segments);
    std::vector<double> lengths, turns;
    for (const LoopSide& side : sides) {
        lengths.push_back(side.length);
        turns.push_back(side.turnIn);
    }
    // By side, whether it is a facet of an arc, and then one drawn in
    // even steps.
    std::vector<bool> arcFacet(sides.size(), false), onArc(sides.size(), false), onWave(sides.size(), false);
    for (const ArcRun& arc : ArcRunsOf(lengths, turns)) {
        const auto side = [&](std::size_t k) { return (arc.first + k) % sides.size(); };
        std::vector<double> arcTurns;
        for (std::size_t k = 1; k < arc.sides; ++k)
            arcTurns.push_back(sides[side(k)].turnsLeft ? turns[side(k)] : -turns[side(k)]);
        const bool wave = OneWayPieces(arcTurns) > 1;
        for (std::size_t k = 0; k < arc.sides; ++k) {
            const std::size_t s = side(k);
            const bool before = k > 0 || arc.round, after = k + 1 < arc.sides || arc.round;
            arcFacet[s] = true;
            onWave[s] = wave;
            onArc[s] = (before && AreEvenFacets(lengths[side(k + sides.size() - 1)], lengths[s]))
                       || (after && AreEvenFacets(lengths[s], lengths[side(k + 1)]));
        }
    }
    // A toothed rim's teeth are sized as a wave's bumps are, the gaps
    // between them by its narrowest side.
    const bool toothed = ToothedCoreRadius(section, loop) > 0.0;
    const double narrowestSide = *std::min_element(lengths.begin(), lengths.end());
    // A side lies in one curve and one stretch.
    const std::vector<CornerStretch> stretches = StretchesBetweenCorners(segments);
    for (std::size_t s = 0; s < sides.size(); ++s) {
        const LoopSegment& first = segments[sides[s].firstSegment];
        const CornerStretch& stretch = stretches[sides[s].firstSegment];
        const double own = sides[s].length;
        const double asFacet = arcFacet[s] && stretch.meanTurn < kFacetStep
                                   ? std::min(stretch.length, own * kArcSizingStep / stretch.meanTurn)
                                   : own;
        stepLengths_[first.curveId].push_back({own, std::max(own, asFacet)});
        if (onArc[s])
            onArcs_.insert(first.curveId);
        if (onWave[s] || toothed)
            onWaves_.insert(first.curveId);
        if (toothed)
            narrowestToothSides_[first.curveId] = narrowestSide;
    }
}

CurveShape ShapeOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    CurveShape shape;
    shape.segments = static_cast<int>(curve.pointIds.size()) - 1;
    for (std::size_t i = 0; i + 1 < curve.pointIds.size(); ++i) {
        const T_POINT_D* a = section.FindPoint(curve.pointIds[i]);
        const T_POINT_D* b = section.FindPoint(curve.pointIds[i + 1]);
        if (a && b)
            shape.length += Distance(a->xy, b->xy);
    }
    shape.steps = shape.segments;
    return shape;
}

CurveShape ShapeOf(const T_SECTION_D& section, const T_SCURVE_D& curve, const FacetSteps& facets)
{
    CurveShape shape = ShapeOf(section, curve);
    // A side drawn as several lines is one step, as one line is; a side,
    // which may be a facet of an arc, takes its share of the arc's steps.
    const bool joinedSide = shape.segments > 1 && IsStraightCurve(section, curve);
    shape.steps = facets.StepsOf(curve.id, joinedSide ? 1 : shape.segments);
    return shape;
}

}  // namespace mesh_sizing
