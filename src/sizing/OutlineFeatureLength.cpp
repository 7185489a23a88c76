#include "sizing/OutlineFeatureLength.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "model/Geometry.h"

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

// A loop's weight in the mean and its weighted length.
struct WeightedLength {
    double weight = 0.0;
    double length = 0.0;
};

WeightedLength WeighLoop(const std::vector<Side>& sides)
{
    // The arc's turn at each side: at a junction with another step of it; 0
    // for a straight side.
    const std::size_t n = sides.size();
    std::vector<double> step(n, 0.0);
    std::vector<bool> arcAfter(n, false);  // the side and the next are steps of one arc
    for (std::size_t s = 0; s < n; ++s) {
        arcAfter[s] = AreArcFacets(sides[s].turnOut, sides[s].length, sides[(s + 1) % n].length);
        if (arcAfter[s]) {
            step[s] = std::max(step[s], sides[s].turnOut);
            step[(s + 1) % n] = std::max(step[(s + 1) % n], sides[s].turnOut);
        }
    }
    const auto straight = std::find(step.begin(), step.end(), 0.0);
    WeightedLength loop;
    std::vector<double> turns;
    for (const Side& side : sides)
        turns.push_back(side.turnsLeft ? side.turnIn : -side.turnIn);
    if (straight == step.end() && OneWayPieces(turns) == 1) {
        // Round all the way, a loop is one side at its mean step; facets
        // finer than kFacetStep on average count as steps of kArcSizingStep.
        double length = 0.0, turn = 0.0, counted = 0.0;
        for (std::size_t s = 0; s < n; ++s) {
            if (sides[s].counted) {
                length += sides[s].length;
                turn += step[s];
                counted += 1.0;
            }
        }
        const double weight = turn >= kFacetStep * counted ? counted : turn / kArcSizingStep;
        return weight > 0.0 ? WeightedLength{1.0, length / weight} : loop;
    }
    // From a straight side on, or where an arc starts in a wavy loop: each
    // straight side is one side, each one-way piece of an arc one side as
    // long as the arc's diameter, however many steps draw it.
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
    if (turn[start] < kStraightOnTurn)
        return {};
    std::vector<LoopSide> sides;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (start + k) % n;
        if (turn[i] >= kStraightOnTurn || segments[i].curveId != segments[(i + n - 1) % n].curveId)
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
        if (!(TurnAtPoint(section, curve.pointIds[k - 1], curve.pointIds[k], curve.pointIds[k + 1]) < kStraightOnTurn))
            return false;
    }
    return true;
}

bool IsFacetPair(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    return curve.pointIds.size() == 3 && !IsStraightCurve(section, curve);
}

double MeanFeatureLength(const T_SECTION_D& section)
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
        const WeightedLength weighed = WeighLoop(SidesOf(section, *loop));
        WeightedLength& sum = loop->kind != LOOP_DOMAIN_OUTLINE ? holes : unused.count(id) != 0 ? unusedOutlines : outlines;
        sum.weight += weighed.weight;
        sum.length += weighed.length;
    }
    const double holeShare = holes.weight > outlines.weight && outlines.weight > 0.0 ? outlines.weight / holes.weight : 1.0;
    const double weight = outlines.weight + holeShare * (holes.weight + unusedOutlines.weight);
    return weight > 0.0 ? (outlines.length + holeShare * (holes.length + unusedOutlines.length)) / weight : 0.0;
}
