#include "sizing/SegmentedSection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "sizing/ArcFacets.h"
#include "sizing/OutlineFeatureLength.h"
#include "model/Geometry.h"
#include "model/SectModel.h"

namespace {

// One segment of a drawn curve, in the curve's point order.
struct Segment {
    int drawnCurveId = 0;
    int from = 0;
    int to = 0;
    int twin = -1;  // index of its twin segment; -1 when none
};

// Every curve a loop names, and every point a curve names, is in the
// section. The file reader refuses a section where one is not, but a
// section damaged since is refused here, in every build.
void CheckWhole(const T_SECTION_D& drawn)
{
    for (const auto& [id, curve] : drawn.curves) {
        for (const int pointId : curve->pointIds) {
            if (!drawn.FindPoint(pointId))
                throw SectionNotWhole();
        }
    }
    for (const auto& [id, loop] : drawn.loops) {
        for (const int entry : loop->curveIds) {
            if (!drawn.FindCurve(UnsignedCurveId(entry)))
                throw SectionNotWhole();
        }
    }
}

// Both points are in the section (CheckWhole).
double LengthOf(const T_SECTION_D& section, int from, int to)
{
    return Distance(section.FindPoint(from)->xy, section.FindPoint(to)->xy);
}

// A step of a loop's walk: the segment, and whether the loop runs it in its
// curve's direction.
using WalkStep = std::pair<std::size_t, bool>;
// A side's id and its steps, in the loop's direction.
using SideRun = std::pair<int, std::vector<WalkStep>>;

// Every segment of every drawn curve, a curve's in order; a twin's segments
// run its curve's backwards.
struct DrawnSegments {
    std::vector<Segment> all;
    std::map<int, std::pair<std::size_t, std::size_t>> ofCurve;  // first, count
    std::map<int, std::set<std::size_t>> endingAt;  // at each point, whichever their direction
};

DrawnSegments SegmentsOf(const T_SECTION_D& drawn)
{
    DrawnSegments drawnSegments;
    std::vector<Segment>& segments = drawnSegments.all;
    for (const auto& [id, curve] : drawn.curves) {
        drawnSegments.ofCurve[id] = {segments.size(), curve->pointIds.size() < 2 ? 0 : curve->pointIds.size() - 1};
        for (std::size_t k = 0; k + 1 < curve->pointIds.size(); ++k)
            segments.push_back({id, curve->pointIds[k], curve->pointIds[k + 1], -1});
    }
    for (const auto& [id, curve] : drawn.curves) {
        const T_SCURVE_D* twin = drawn.FindCurve(curve->twinCurveId);
        if (!twin || !std::equal(twin->pointIds.rbegin(), twin->pointIds.rend(), curve->pointIds.begin(),
                                 curve->pointIds.end()))
            continue;
        const auto [first, count] = drawnSegments.ofCurve.at(id);
        const std::size_t twinFirst = drawnSegments.ofCurve.at(twin->id).first;
        for (std::size_t k = 0; k < count; ++k)
            segments[first + k].twin = static_cast<int>(twinFirst + count - 1 - k);
    }
    for (std::size_t s = 0; s < segments.size(); ++s) {
        drawnSegments.endingAt[segments[s].from].insert(s);
        drawnSegments.endingAt[segments[s].to].insert(s);
    }
    return drawnSegments;
}

// The loop as segments in its direction. Every curve a loop names is in its
// section (CheckWhole).
std::vector<WalkStep> WalkOf(const T_LOOP_D& loop, const DrawnSegments& drawnSegments)
{
    std::vector<WalkStep> walk;
    for (const int entry : loop.curveIds) {
        const auto [first, count] = drawnSegments.ofCurve.at(UnsignedCurveId(entry));
        for (std::size_t k = 0; k < count; ++k)
            walk.emplace_back(entry > 0 ? first + k : first + count - 1 - k, entry > 0);
    }
    return walk;
}

// The ids sides take: the first drawn curve's, when free, else the next
// after the section's last.
class SideIds {
public:
    explicit SideIds(const T_SECTION_D& drawn)
        : next_(drawn.curves.empty() ? 1 : std::max(drawn.nextCurveId, drawn.curves.rbegin()->first + 1))
    {
    }
    int Issue(int firstDrawn)
    {
        const int id = used_.insert(firstDrawn).second ? firstDrawn : next_++;
        used_.insert(id);
        return id;
    }
    int Next() const { return next_; }

private:
    int next_;
    std::set<int> used_;
};

// What the shape of a loop lets its facets pair into sides.
struct LoopPairing {
    bool compactRound = false;  // a disc or an ellipse (IsCompactRoundLoop)
    bool wavy = false;          // a wave (IsWavyLoop)
};

// Cuts a loop's walk into sides, adds them to `sides` and marks each
// segment's side in `sideOf`; the loop's new curve list.
std::vector<int> CutIntoSides(const T_SECTION_D& drawn, const DrawnSegments& drawnSegments,
                              const std::vector<WalkStep>& walk, LoopPairing shape, SideIds& ids,
                              std::vector<int>& sideOf, std::vector<SideRun>& sides)
{
    const std::vector<Segment>& segments = drawnSegments.all;
    const auto startOf = [&segments](const WalkStep& s) {
        return s.second ? segments[s.first].from : segments[s.first].to;
    };
    const auto endOf = [&segments](const WalkStep& s) {
        return s.second ? segments[s.first].to : segments[s.first].from;
    };
    // Whether only the two segments end at their common point, or they
    // and their twins.
    const auto aloneAt = [&](std::size_t a, std::size_t b, int point) {
        std::set<std::size_t> expected{a, b};
        if (segments[a].twin >= 0 && segments[b].twin >= 0) {
            expected.insert(static_cast<std::size_t>(segments[a].twin));
            expected.insert(static_cast<std::size_t>(segments[b].twin));
        }
        return drawnSegments.endingAt.at(point) == expected;
    };
    // A side runs on through a point where the loop goes straight on
    // and only its two segments end, or they and their twins.
    const std::size_t n = walk.size();
    const auto runsOn = [&](std::size_t i) {
        const auto& a = walk[(i + n - 1) % n];
        const auto& b = walk[i];
        const int point = startOf(b);
        return n >= 3 && endOf(a) == point && IsStraightOnTurn(TurnAtPoint(drawn, startOf(a), point, endOf(b)))
               && aloneAt(a.first, b.first, point);
    };
    // The straight run of segments from each point where the loop does not
    // run on: its length and where the next run starts. A facet drawn with
    // points along it is one facet.
    std::vector<bool> straightOn(n, false);
    for (std::size_t i = 0; i < n; ++i)
        straightOn[i] = runsOn(i);
    struct Run {
        double length = 0.0;
        std::size_t next = 0;
    };
    std::vector<Run> runFrom(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (straightOn[i])
            continue;
        std::size_t j = i;
        double length = 0.0;
        do {
            length += LengthOf(drawn, startOf(walk[j]), endOf(walk[j]));
            j = (j + 1) % n;
        } while (j != i && straightOn[j]);
        runFrom[i] = {length, j};
    }
    // Where the run before point i starts.
    const auto runBefore = [&](std::size_t i) {
        std::size_t j = (i + n - 1) % n;
        while (j != i && straightOn[j])
            j = (j + n - 1) % n;
        return j;
    };
    // Two even facets of an arc drawn finer than the sizing's arc step are
    // one side: the mesh then takes them as one edge and its split puts
    // back their common point, where a side a facet gave each facet an edge
    // of its own and two after the split. So are two even facets of a disc
    // that turn by less than kPairedFacetTurn, however coarsely drawn. The
    // facets of a disc (an ellipse's) or of a wave pair however unlike in
    // length: the mesher keeps the middle point, a drawn one, a node.
    // Elsewhere two unlike lines that turn a little are a bent side, each
    // line its own. Twins pair as the loop met first paired them.
    const auto twinsSided = [&](std::size_t s) {
        const int twin = segments[s].twin;
        return twin >= 0 && sideOf[static_cast<std::size_t>(twin)] != 0;
    };
    const auto pairsOn = [&](std::size_t i) {
        const auto& a = walk[(i + n - 1) % n];
        const auto& b = walk[i];
        const int point = startOf(b);
        if (n < 3 || straightOn[i] || endOf(a) != point
            || (segments[a.first].twin >= 0) != (segments[b.first].twin >= 0))
            return false;
        const std::size_t before = runBefore(i);
        const double turn = TurnAtPoint(drawn, startOf(walk[before]), point, startOf(walk[runFrom[i].next]));
        const double la = runFrom[before].length, lb = runFrom[i].length;
        const bool pairable =
            AreFineArcFacets(turn, la, lb)
            || (shape.compactRound && turn < kPairedFacetTurn && AreArcFacets(turn, la, lb));
        const bool alike = AreEvenFacets(la, lb) || shape.compactRound || shape.wavy;
        if (!(pairable && alike && aloneAt(a.first, b.first, point)))
            return false;
        if (!twinsSided(a.first) || !twinsSided(b.first))
            return true;
        return sideOf[static_cast<std::size_t>(segments[a.first].twin)]
               == sideOf[static_cast<std::size_t>(segments[b.first].twin)];
    };
    // A pair its twins already made, from the segment before i on.
    const auto twinsPairedOn = [&](std::size_t i) {
        return twinsSided(walk[(i + n - 1) % n].first) && twinsSided(walk[i].first) && pairsOn(i);
    };
    std::size_t start = 0;
    while (start < n && (straightOn[start] || twinsPairedOn(start)))
        ++start;
    std::vector<int> entries;
    bool sideIsFacetPair = false;  // the side so far is two facets: it ends where the second does
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (start + k) % n;
        const bool runOn = k > 0 && straightOn[i];
        const bool secondFacet = k > 0 && !runOn && !sideIsFacetPair && pairsOn(i);
        const bool newSide = k == 0 || !(runOn || secondFacet) || (!runOn && twinsPairedOn(runFrom[i].next));
        sideIsFacetPair = secondFacet || (sideIsFacetPair && !newSide);
        if (newSide) {
            const int id = ids.Issue(segments[walk[i].first].drawnCurveId);
            sides.push_back({id, {}});
            entries.push_back(id);
        }
        sides.back().second.push_back(walk[i]);
        sideOf[walk[i].first] = sides.back().first;
    }
    return entries;
}

// The side's points without those it runs straight through, which ask for
// no finer mesh than the side: a point off the line by no more than this
// share of the side's length moves no area that counts.
std::vector<int> WithoutPointsAlong(const T_SECTION_D& drawn, const std::vector<int>& pointIds)
{
    constexpr double kOnLineShare = 1e-12;
    std::vector<int> kept{pointIds.front()};
    for (std::size_t k = 1; k + 1 < pointIds.size(); ++k) {
        const double* before = drawn.FindPoint(kept.back())->xy;
        const double* at = drawn.FindPoint(pointIds[k])->xy;
        const double* after = drawn.FindPoint(pointIds[k + 1])->xy;
        const bool along = IsStraightOnTurn(TurnAtPoint(drawn, pointIds[k - 1], pointIds[k], pointIds[k + 1]))
                           && DistanceToLine(before, after, at) <= kOnLineShare * Distance(before, after);
        if (!along)
            kept.push_back(pointIds[k]);
    }
    kept.push_back(pointIds.back());
    return kept;
}

}  // namespace

SegmentedSection::SegmentedSection(const T_SECTION_D& drawn)
{
    CheckWhole(drawn);
    CSectModel::CopySection(drawn, cut_);
    const DrawnSegments drawnSegments = SegmentsOf(drawn);
    const std::vector<Segment>& segments = drawnSegments.all;
    SideIds ids(drawn);
    std::vector<int> sideOf(segments.size(), 0);
    std::vector<SideRun> sidesInOrder;
    cut_.curves.clear();
    for (auto& [loopId, loop] : cut_.loops)
        loop->curveIds = CutIntoSides(drawn, drawnSegments, WalkOf(*loop, drawnSegments),
                                      {IsCompactRoundLoop(drawn, *loop), IsWavyLoop(drawn, *loop)}, ids, sideOf,
                                      sidesInOrder);
    // The sides as curves, their points in the loop's direction.
    for (const auto& [id, run] : sidesInOrder) {
        auto side = std::make_unique<T_SCURVE_D>();
        side->id = id;
        const Segment& first = segments[run.front().first];
        side->pointIds.push_back(run.front().second ? first.from : first.to);
        std::vector<Piece>& pieces = piecesOf_[id];
        for (const auto& [s, forward] : run) {
            const Segment& segment = segments[s];
            side->pointIds.push_back(forward ? segment.to : segment.from);
            const double length = LengthOf(drawn, segment.from, segment.to);
            if (pieces.empty() || pieces.back().drawnCurveId != segment.drawnCurveId)
                pieces.push_back({segment.drawnCurveId, 0.0});
            pieces.back().length += length;
        }
        // A straight side keeps its points: the sizing takes it as one step.
        if (std::vector<int> turning = WithoutPointsAlong(drawn, side->pointIds); turning.size() > 2)
            side->pointIds = std::move(turning);
        const T_SCURVE_D* drawnCurve = drawn.FindCurve(first.drawnCurveId);
        if (drawnCurve && drawnCurve->pointIds == side->pointIds)
            *side = *drawnCurve;  // drawn as one line: as it is
        side->id = id;
        side->twinCurveId = first.twin >= 0 ? sideOf[static_cast<std::size_t>(first.twin)] : 0;
        cut_.curves[id] = std::move(side);
    }
    cut_.nextCurveId = ids.Next();
}

void SegmentedSection::WriteMeshStateTo(T_SECTION_D& drawn) const
{
    drawn.meshAlignsFacingNodes = cut_.meshAlignsFacingNodes;
    std::map<int, double> divisions;
    for (const auto& [id, pieces] : piecesOf_) {
        const T_SCURVE_D& side = *cut_.curves.at(id);
        if (pieces.size() == 1 && side.id == pieces.front().drawnCurveId) {
            if (T_SCURVE_D* curve = drawn.FindCurve(side.id); curve && curve->pointIds == side.pointIds) {
                *curve = side;
                continue;
            }
        }
        double length = 0.0;
        for (const Piece& piece : pieces)
            length += piece.length;
        for (const Piece& piece : pieces)
            divisions[piece.drawnCurveId] += length > 0.0 ? side.meshDivisions * piece.length / length : 0.0;
    }
    for (const auto& [id, count] : divisions) {
        // The pieces are of the drawn section's own curves; another
        // section takes nothing of them.
        T_SCURVE_D* curve = drawn.FindCurve(id);
        if (!curve)
            continue;
        curve->meshDivisions = std::max(1, static_cast<int>(std::lround(count)));
        curve->meshGrownSize = curve->meshGradedGrownSize = 0.0;
        curve->meshFirstSpacing = curve->meshLastSpacing = curve->meshOwnSpacing = 0.0;
        curve->meshPinches.clear();
        curve->meshNodeIds.clear();
        curve->meshNodeWork.clear();
    }
}
