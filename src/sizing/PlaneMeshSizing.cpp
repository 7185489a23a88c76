// Mesh size and the even division counts of a plane section's curves.

#include "sizing/PlaneMeshSizing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <map>
#include <set>
#include <vector>

#include "sizing/ArcFacets.h"
#include "sizing/BoundaryPinches.h"
#include "sizing/MeshElementLimit.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/ToothedOutlines.h"
#include "sizing/WallLimbs.h"
#include "sizing/WallThickness.h"
#include "mesh/CurveGrading.h"
#include "mesh/DomainBoundaryInput.h"
#include "model/BoundingBox.h"
#include "model/Geometry.h"
#include "model/TextFormat.h"

namespace {

struct CurveShape {
    double length = 0.0;  // along its points
    int segments = 0;
    // Its length over the mean length of its segments had the curve been
    // drawn in steps of at least kFacetStep: a faceted arc takes as many
    // steps as the same arc drawn coarsely, a straight run of short lines
    // as many as one line over the run.
    double steps = 0.0;
};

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

// The length of every side of every loop as if its arcs were drawn in steps
// of kArcSizingStep: a facet of an arc (ArcRunsOf) on a stretch between
// corners whose sides turn by less than kFacetStep on average counts as
// longer by the ratio of that step to their mean turn, and at most as long as
// the stretch; a side off arcs counts as drawn. A side drawn with points
// along it is one step, as drawn without them. Keyed by curve, the lengths
// of its sides in order.
class FacetSteps {
public:
    explicit FacetSteps(const T_SECTION_D& section)
    {
        for (const auto& [id, loop] : section.loops)
            AddLoop(section, *loop);
    }

    // The curve's length over its mean facet step; `segments` when it lies
    // in no loop.
    double StepsOf(int curveId, int segments) const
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

    // Whether a segment of the curve is a facet of an arc drawn in even
    // steps, as the program draws arcs: a polygon that turns gently, its
    // sides unlike, is sized as an arc, but its sides are no such facets.
    bool OnArc(int curveId) const { return onArcs_.count(curveId) != 0; }

    // Whether a segment of the curve is a facet of a wave: an arc that turns
    // back and forth (OneWayPieces), its bumps drawn in whatever points; or
    // a side of a toothed rim (ToothedCoreRadius).
    bool OnWave(int curveId) const { return onWaves_.count(curveId) != 0; }

    // The narrowest side of the toothed rim (ToothedCoreRadius) the curve
    // draws a side of; 0 for any other curve.
    double NarrowestToothSide(int curveId) const
    {
        const auto found = narrowestToothSides_.find(curveId);
        return found == narrowestToothSides_.end() ? 0.0 : found->second;
    }

private:
    void AddLoop(const T_SECTION_D& section, const T_LOOP_D& loop)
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

    // By curve of a toothed rim, the rim's narrowest side.
    std::map<int, double> narrowestToothSides_;
    // By curve: each side's own length and its length as a facet step.
    std::map<int, std::vector<std::pair<double, double>>> stepLengths_;
    std::set<int> onArcs_;
    std::set<int> onWaves_;
};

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

// Levels run from 1, the coarsest, to this.
constexpr int kFinestSizingLevel = 5;

// What a level means to the sizing.
struct SizingLevel {
    // The level's size is the feature length over this. J's error falls
    // with the square of the size: the squares, 16 to 196, follow the
    // levels' J gates, 6 % down to 0.5 %, gate times square 100 to 130.
    double divisor;
    // A section of curves alone is sized by its mean facet step (or least
    // gap between closed curves) times this: two steps at the coarse level,
    // half a step at the fine one.
    double stepFactor;
    // Elements through a wall, chosen by measuring J and the shear areas
    // of thin-walled sections against independent values.
    double elementsThroughWall;
    // Divisions of each drawn step of a curve drawn finer than the level's
    // size, so that it still gets more nodes, and the mesh beside it a finer
    // spacing, from level to level; the coarse level merges the steps well
    // under its size (DivisionsPerShortStep).
    double divisionsPerStep;
};

constexpr SizingLevel kSizingLevels[kFinestSizingLevel] = {
    {4.0, 2.0, 2.0, 1.0},
    {6.0, 1.5, 3.5, 1.0},
    {8.0, 1.0, 5.5, 1.5},
    {10.0, 1.0 / 1.5, 7.5, 1.75},
    {14.0, 0.5, 10.5, 2.0},
};

// A level past the table sizes as the middle one.
constexpr const SizingLevel& SizingLevelOf(int level)
{
    return kSizingLevels[level >= 1 && level <= kFinestSizingLevel ? level - 1 : 2];
}

double LevelDivisor(int level)
{
    return SizingLevelOf(level).divisor;
}

// A count of divisions, truncated; past the most a curve may take (or not
// a number, from lengths that overflow) it is one more than that, which
// the mesher refuses.
int CountOf(double divisions)
{
    return divisions <= kMostCurveDivisions ? static_cast<int>(divisions) : kMostCurveDivisions + 1;
}

// Points closer than this share of the section's extent are one point drawn twice.
constexpr double kCoincidentShare = 1e-9;

// The larger side of the box around the section's points.
double ExtentOf(const T_SECTION_D& section)
{
    if (section.points.empty())
        return 0.0;
    BoundingBox box;
    for (const auto& [id, point] : section.points)
        box.Add(point->xy);
    return box.LargerSide();
}

// Least distance between points of two distinct closed curves (twins left
// out), points that coincide but for rounding aside; 1e35 when the curves
// are not all closed.
double LeastGapBetweenClosedCurves(const T_SECTION_D& section)
{
    const double coincident = kCoincidentShare * ExtentOf(section);
    double gap = 1e35;
    for (const auto& [id, curve] : section.curves) {
        if (curve->pointIds.empty() || curve->pointIds.front() != curve->pointIds.back())
            return gap;
    }
    for (auto first = section.curves.begin(); first != section.curves.end(); ++first) {
        for (auto second = std::next(first); second != section.curves.end(); ++second) {
            if (second->second->twinCurveId == first->first)
                continue;
            const std::vector<int>& ids1 = first->second->pointIds;
            const std::vector<int>& ids2 = second->second->pointIds;
            for (std::size_t i = 0; i + 1 < ids1.size(); ++i) {
                const T_POINT_D* p = section.FindPoint(ids1[i]);
                for (std::size_t j = 0; p && j + 1 < ids2.size(); ++j) {
                    const T_POINT_D* q = section.FindPoint(ids2[j]);
                    const double d = q ? Distance(p->xy, q->xy) : 0.0;
                    if (d > coincident && d < gap)
                        gap = d;
                }
            }
        }
    }
    return gap;
}

double LevelFactor(int level)
{
    return SizingLevelOf(level).stepFactor;
}

// For sections without straight curves: the mean facet step, or the
// least gap between closed curves when that is smaller, scaled by the level.
double SizeFromCurvedShapes(const T_SECTION_D& section, int level, const FacetSteps& facets)
{
    double meanSegment = 0.0;
    for (const auto& [id, curve] : section.curves) {
        const CurveShape shape = ShapeOf(section, *curve, facets);
        if (shape.segments > 0 && shape.steps > 0.0)
            meanSegment += shape.length / shape.steps;
    }
    if (!section.curves.empty())
        meanSegment /= static_cast<double>(section.curves.size());
    const double gap = LeastGapBetweenClosedCurves(section);
    return (gap < meanSegment ? gap : meanSegment) * LevelFactor(level);
}

double ElementsThroughWall(int level)
{
    return SizingLevelOf(level).elementsThroughWall;
}

// Walls that, with every thinner wall, carry under this share of the
// section's torsion (a star's points, a fin on a block or on a heat sink's
// base) need fewer elements through them than the walls of a profile: from
// the coarse level's elements through them, they take only kMinorWallsStep
// of each finer level's step. A star of fifty sharp points, its points walls
// all along, otherwise meshes at the finest level in about a million
// elements. A smaller step is not enough: the points carry little torsion of
// their own (0.15 % of it), but the warping they relieve is
// some three times the star's J, and the finest level needs this step to
// bring J within half a percent. So small a step from level to level is
// lost where the nodes of a wall's two faces drift in and out of step along
// it, and the mesher stands them opposite each other.
constexpr double kMinorWallsShare = 0.05;
constexpr double kMinorWallsStep = 0.4;
// Walls carrying under this share beside walls that carry the torsion are
// minor however much the section's walls carry together, and take a step
// smaller by the square root of their share over it: the J a
// wall adds comes out high by about the square of its thickness over its
// elements' size, so a wall carrying a hundredth as much needs a tenth of the
// step to move J as little. Thirty fins 0.2 thick on a heat sink's base carry
// some 5e-5 of its torsion and take under three elements through them at the
// finest level, not 5.4: those brought a quarter of a million elements,
// nearly all in the fins, for a change in J under 0.01 %. Where no wall
// carries the torsion (a star's points round its core, a ligament beside a
// hole) the minor walls keep the whole step, which their J needs.
constexpr double kMinorWallsFullStepShare = 1e-3;

bool AreMinorWalls(double torsionShare) { return torsionShare < kMinorWallsShare; }

// The share of the torsion the section's walls carry together, as the
// elements through them are judged: all of it when one even wall is the
// whole section. Judged beside a compact shape, a strip wound in five turns
// carried under 2 % and its walls were taken as minor: at the finest level
// its J came out 0.6 % high.
double WallsShare(const SectionWalls& walls) { return walls.oneEvenWall ? 1.0 : walls.torsionShare; }

double ElementsThroughWalls(int level, double torsionShare, double step = kMinorWallsStep)
{
    const double coarse = ElementsThroughWall(1);
    const double elementsThroughWall = ElementsThroughWall(level);
    return AreMinorWalls(torsionShare) ? coarse + step * (elementsThroughWall - coarse) : elementsThroughWall;
}

// The share of the walls no thicker than the curve's when it is under
// kMinorWallsFullStepShare and the thicker walls beside them carry the
// torsion (a fin on a heat sink's base); none when the section's walls are
// judged together.
std::optional<double> ShareBesideCarryingWalls(const SectionWalls& walls, int curveId)
{
    const auto found = walls.thinnerWallsShare.find(curveId);
    if (found == walls.thinnerWallsShare.end() || !(found->second < kMinorWallsFullStepShare)
        || walls.torsionShare - found->second < kMinorWallsShare)
        return std::nullopt;
    return found->second;
}

// A slender point standing out of a core (a star's sharp point) whose walls
// are not minor takes only kSlenderPointStep of each finer level's step
// through it. Along a wedge the warping is about the product of the
// distances along and across it, which needs no profile's count through
// the wall; what the point's J needs lies where it meets the core, whose
// corners keep the full count's spacing (SpacingsAtCornersRoundCores). The
// nine 2-degree points of a star, carrying just over kMinorWallsShare, took
// the full count: 235,000 elements at the finest level, four fifths of them
// in the points, and 1.7 GB; at this step 92,000 and 0.55 GB, J 0.35 %
// high against 0.27 %. The minor walls' step took nine 4-degree points past
// the finest level's gate.
constexpr double kSlenderPointStep = 0.5;

double ElementsThroughWallOf(int level, const SectionWalls& walls, int curveId)
{
    const std::optional<double> share = ShareBesideCarryingWalls(walls, curveId);
    if (share)
        return ElementsThroughWalls(level, *share, kMinorWallsStep * std::sqrt(*share / kMinorWallsFullStepShare));
    if (walls.slenderPoints.count(curveId) != 0 && !AreMinorWalls(WallsShare(walls)))
        return ElementsThroughWalls(level, 0.0, kSlenderPointStep);
    return ElementsThroughWalls(level, WallsShare(walls));
}

// Whether some curve bounds a minor wall.
bool HasMinorWalls(const SectionWalls& walls)
{
    return AreMinorWalls(WallsShare(walls))
           || std::any_of(walls.thinnerWallsShare.begin(), walls.thinnerWallsShare.end(), [&](const auto& entry) {
                  return ShareBesideCarryingWalls(walls, entry.first).has_value();
              });
}

// In a section whose walls carry at least kWallsCarryingShare of its torsion
// (an I, a channel; not a fin on a block), a joined limb of the walls
// (WallLimbs.h) thicker than kThinLimbShare of its reach takes more
// elements through it than a thin wall does, up to kCompactLimbGain times
// more for a square block, in full when it carries kCarryingShare of the
// walls' torsion and in proportion when less. The warping of a thin wall varies through it and
// along it as the elements do, but for about a thickness from its ends and
// joints; a compact limb is all ends and joints. I sections with flanges
// from thin plates to near-square blocks and webs from a tenth to a
// thirtieth of their depth needed this to bring J within each level's
// bound; flanges of thin plates, twenty times as wide as thick, keep their
// mesh. The walls of an I with a web a tenth of its depth carry 0.46 of
// its compact shape's torsion (WallThickness.h), yet carry the section's;
// a slit tube's carry a third, and the facets of its faces, drawn as lines,
// are no limbs that need more.
constexpr double kWallsCarryingShare = 0.4;
constexpr double kThinLimbShare = 0.1;
constexpr double kCompactLimbGain = 1.4;
constexpr double kCarryingShare = 0.25;

double ElementsThroughLimb(double elementsThroughWall, double thickness, const WallLimb& limb)
{
    if (!limb.joined)
        return elementsThroughWall;
    // A web's face is disturbed at both of its joints: the torsion passes
    // through them into the flanges. A flange is disturbed at its joint and
    // its free ends: an I's is two outstands, however wide.
    const double reach = limb.outstand > 0.0 ? limb.outstand : limb.length;
    const double length = limb.betweenJoints ? limb.length / 2.0 : reach;
    const double compactness = length > 0.0 ? std::min(1.0, thickness / length) : 1.0;
    const double beyondThin = std::max(0.0, compactness - kThinLimbShare) / (1.0 - kThinLimbShare);
    const double carried = std::min(1.0, limb.torsionShare / kCarryingShare);
    return elementsThroughWall * (1.0 + kCompactLimbGain * beyondThin * carried);
}

// Only walls this thin beside the section's extent count: a compact shape (a
// rectangle 2:1, an ellipse, a disc) keeps the level's own mesh, which puts
// enough elements across it sized by its width (MeanFeatureLength).
constexpr double kWallShareOfExtent = 0.25;

// A sliver thinner than this share of the section's extent is refused at
// once: at the finest level it would bring about the element limit or more.
// Measured on strips 1000 long: 0.5 thick calculates at the finest level
// with 414,000 elements (minutes on a loaded machine), 0.2 thick is still
// meshing there after four minutes, though the coarse level takes it.
constexpr double kLeastSolvableWallShare = 1.0 / 4'000.0;

// What to do with such a wall, and with one that no mesh size resolves.
const char* const kSliverAdvice = "Redraw the section without that sliver, or model thin walls as a line section "
                                  "with widths.";

// Elements a wall's faces bring per square of their size: the mesher
// triangulates at twice the size and splits each triangle into three
// quadrilaterals (1.7), and grades the rest (measured on strips and tubes).
constexpr double kElementsPerSquareSize = 2.0;

// The walls thinner than `limit` and than a quarter of the section's extent,
// by curve.
std::map<int, double> ThinWallsOfCurves(const T_SECTION_D& section, const SectionWalls& walls, double limit)
{
    const double thinnerThan = std::min(limit, kWallShareOfExtent * ExtentOf(section));
    std::map<int, double> thin;
    for (const auto& [curveId, thickness] : walls.ofCurves) {
        if (thickness < thinnerThan)
            thin.emplace(curveId, thickness);
    }
    return thin;
}

double ThinnestOf(const std::map<int, double>& walls)
{
    double thinnest = 0.0;
    for (const auto& [curveId, thickness] : walls)
        thinnest = thinnest == 0.0 ? thickness : std::min(thinnest, thickness);
    return thinnest;
}

// Area of the used domains: each outline less the loops inside it.
double AreaOfUsedDomains(const T_SECTION_D& section)
{
    double area = 0.0;
    for (const auto& [id, domain] : section.domains) {
        if (!domain->used)
            continue;
        for (std::size_t i = 0; i < domain->loopIds.size(); ++i) {
            const T_LOOP_D* loop = section.FindLoop(domain->loopIds[i]);
            if (!loop)
                continue;
            double twiceArea = 0.0;
            for (int entry : loop->curveIds) {
                const T_SCURVE_D* curve = section.FindCurve(std::abs(entry));
                for (std::size_t k = 0; curve && k + 1 < curve->pointIds.size(); ++k) {
                    const T_POINT_D* from = section.FindPoint(curve->pointIds[k]);
                    const T_POINT_D* to = section.FindPoint(curve->pointIds[k + 1]);
                    if (from && to)
                        twiceArea += (entry > 0 ? 1.0 : -1.0) * (from->xy[0] * to->xy[1] - to->xy[0] * from->xy[1]);
                }
            }
            area += (i == 0 ? 0.5 : -0.5) * std::fabs(twiceArea);
        }
    }
    return area;
}

// Three steps to two divisions: how both the size rule and the coarse levels
// merge the steps of a curve drawn much finer than the mesh.
constexpr double kStepsPerMergedDivision = 1.5;

// Under a given size, a curve drawn in steps shorter than the size takes a
// division a step, as drawn; steps much shorter than the size share
// divisions, so that a finely drawn curve does not pull the user's mesh far
// below the size asked: kStepsPerMergedDivision under kShortStepShare of the
// size, two steps to one under kVeryShortStepShare.
constexpr double kShortStepShare = 0.25;
constexpr double kVeryShortStepShare = 0.1;
constexpr int kStepsPerVeryShortStepDivision = 2;

int DivisionsBySize(const CurveShape& shape, double size)
{
    const double meanSegment = shape.length / shape.segments;
    int count = RoundToInt(shape.length / size);
    if (meanSegment < size)
        count = shape.segments;
    if (meanSegment < kShortStepShare * size)
        count = static_cast<int>(shape.segments / kStepsPerMergedDivision);
    if (meanSegment < kVeryShortStepShare * size)
        count = shape.segments / kStepsPerVeryShortStepDivision;
    return count == 0 ? 2 : count;
}

// Whether the [Mesh Size] option with `size` gives a mesh the mesher takes
// (no curve past its divisions) and the machine holds (within the limit).
double ElementsAtSize(const T_SECTION_D& section, double size)
{
    return kElementsPerSquareSize * AreaOfUsedDomains(section) / (size * size);
}

bool SizeFits(const T_SECTION_D& section, double size, int elementLimit)
{
    if (!(size > 0.0) || !(ElementsAtSize(section, size) <= elementLimit))
        return false;
    return std::all_of(section.curves.begin(), section.curves.end(), [&](const auto& entry) {
        const CurveShape shape = ShapeOf(section, *entry.second);
        return shape.segments < 1 || DivisionsBySize(shape, size) <= kMostCurveDivisions;
    });
}

// The size that puts `elementsThroughWall` elements through the thinnest wall, when it fits; 0 when not.
double ResolvingSize(const T_SECTION_D& section, double thinnest, double elementsThroughWall, int elementLimit)
{
    const double size = thinnest / elementsThroughWall;
    return SizeFits(section, size, elementLimit) ? size : 0.0;
}

// Walls that would bring more than the element limit have their sizes grown
// by this factor at a time: fine enough steps that the mesh lands near the
// limit, few enough that the search stays quick.
constexpr double kCoarseningStep = 1.1;

// A closed wall that turns round without a corner (a tube) carries its
// torsion as a shear flow that runs round it, even through its thickness,
// and its warping varies along it over lengths of its radius, not of its
// thickness: its elements may be this many times longer along it than
// through it. J is then Bredt's, the shear areas within 0.01 % at every
// level; square elements brought a tube whose wall is a 3,000th of its
// diameter 77,760 elements at the coarse level and half a million at the
// middle one. The mesh's quality check takes elements up to 15 times as long
// as wide: the coarse level's two elements through the wall keep them
// within 8.
constexpr double kClosedWallStretch = 8.0;
// A wall is closed where every curve of a round loop bounds a wall no
// thicker than this share of the loop's length.
constexpr double kClosedWallShareOfLength = 0.01;

// The curves of the faces of closed walls (kClosedWallStretch), and their
// twins.
std::set<int> CurvesOfClosedWalls(const T_SECTION_D& section, const SectionWalls& walls)
{
    std::set<int> curves;
    for (const auto& [id, loop] : section.loops) {
        double length = 0.0, thickest = 0.0;
        bool walled = !loop->curveIds.empty();
        for (const int entry : loop->curveIds) {
            const T_SCURVE_D* curve = section.FindCurve(UnsignedCurveId(entry));
            const auto wall = walls.ofCurves.find(UnsignedCurveId(entry));
            walled = walled && curve != nullptr && wall != walls.ofCurves.end();
            if (!walled)
                break;
            length += ShapeOf(section, *curve).length;
            thickest = std::max(thickest, wall->second);
        }
        if (!walled || !(thickest < kClosedWallShareOfLength * length) || !IsRoundWithoutCorner(section, *loop))
            continue;
        for (const int entry : loop->curveIds) {
            curves.insert(UnsignedCurveId(entry));
            curves.insert(section.FindCurve(UnsignedCurveId(entry))->twinCurveId);
        }
    }
    return curves;
}

// The level's size near the walls of a section. A wall that the level's size
// would cross with fewer than its elements gives the curves of its faces its
// thickness over those elements as their size, whatever the wall's length, so
// the mesh is fine through the wall and grades to the level's size away from
// it; every other curve keeps the level's size. A wall takes the level's
// elements, more for a compact limb that carries the torsion, fewer for a
// minor wall (its torsion share). When the walls would bring more than the
// element limit, all their sizes grow by one factor until they bring about
// that many.
class WallSizes {
public:
    WallSizes(const T_SECTION_D& section, const SectionWalls& walls, double levelSize, int level, int elementLimit)
        : levelSize_(levelSize), elementsThroughWall_(ElementsThroughWalls(level, WallsShare(walls))),
          elementLimit_(elementLimit)
    {
        const std::map<int, double> all = ThinWallsOfCurves(section, walls, std::numeric_limits<double>::infinity());
        const std::map<int, WallLimb> limbs = walls.torsionShare >= kWallsCarryingShare ? LimbsOfWalls(section, all)
                                                                                         : std::map<int, WallLimb>();
        const std::set<int> closed = CurvesOfClosedWalls(section, walls);
        for (const auto& [curveId, thickness] : all) {
            const double own = ElementsThroughWallOf(level, walls, curveId);
            const auto limb = limbs.find(curveId);
            const double through = limb == limbs.end() ? own : ElementsThroughLimb(own, thickness, limb->second);
            const double stretch = closed.count(curveId) != 0 ? kClosedWallStretch : 1.0;
            if (stretch * thickness < through * levelSize_)
                walls_.emplace(curveId, Wall{thickness, through, stretch});
        }
        // Past `most` every face has the level's size, and growing the
        // sizes further changes nothing.
        double most = 1.0;
        for (const auto& [id, curve] : section.curves) {
            const Wall wall = WallBeside(*curve);
            if (wall.Size() < levelSize_) {
                faces_.push_back({ShapeOf(section, *curve).length, wall});
                most = std::max(most, levelSize_ / wall.Size());
            }
        }
        while (coarsening_ < most && WallElements(coarsening_) > elementLimit_)
            coarsening_ *= kCoarseningStep;
    }

    double SizeOf(const T_SCURVE_D& curve, double length) const
    {
        // A wall never asks a curve for more divisions than the mesher takes.
        const double finest = length / kMostCurveDivisions;
        return std::min(levelSize_, std::max(coarsening_ * WallBeside(curve).Size(), finest));
    }

    // The elements through the wall beside the curve; the level's through any other.
    double ElementsThrough(const T_SCURVE_D& curve) const { return WallBeside(curve).through; }

    // How much the walls' sizes grew to stay within the element limit; 1 when not.
    double Coarsening() const { return coarsening_; }

    MeshSizingNote Note(const T_SECTION_D& section) const
    {
        MeshSizingNote note;
        if (coarsening_ > 1.0) {
            note.kind = MeshSizingNote::HeldAtElementLimit;
            note.elementLimit = elementLimit_;
            note.thinnestWall = ThinnestWall();
            note.resolvingSize = ResolvingSize(section, note.thinnestWall, elementsThroughWall_, elementLimit_);
        }
        return note;
    }

private:
    struct Wall {
        double thickness;
        double through;  // elements
        double stretch = 1.0;  // of the elements along the wall over their size through it

        double Size() const { return stretch * thickness / through; }
    };

    struct Face {
        double length;
        Wall wall;
    };

    // The elements the faces of the walls bring at their sizes grown by
    // `coarsening`: each face carries half its wall, and at least one
    // element through it.
    double WallElements(double coarsening) const
    {
        double elements = 0.0;
        for (const Face& face : faces_) {
            const double size = std::min(levelSize_, coarsening * face.wall.Size());
            elements += kElementsPerSquareSize * face.length / size * std::max(face.wall.thickness / size, 1.0) / 2.0;
        }
        return elements;
    }

    // A twin lies in the other domain, whose walls may differ: the one of the
    // finer size counts, as both take one count.
    Wall WallBeside(const T_SCURVE_D& curve) const
    {
        const Wall own = WallOf(curve.id), twin = WallOf(curve.twinCurveId);
        return twin.Size() < own.Size() ? twin : own;
    }

    double ThinnestWall() const
    {
        const auto thinnest = std::min_element(walls_.begin(), walls_.end(), [](const auto& a, const auto& b) {
            return a.second.thickness < b.second.thickness;
        });
        return thinnest == walls_.end() ? 0.0 : thinnest->second.thickness;
    }

    Wall WallOf(int curveId) const
    {
        const auto wall = walls_.find(curveId);
        return wall == walls_.end() ? Wall{std::numeric_limits<double>::infinity(), elementsThroughWall_}
                                    : wall->second;
    }

    double levelSize_;
    double elementsThroughWall_;
    int elementLimit_;
    std::map<int, Wall> walls_;  // by curve, the walls the level's size would cross too coarsely
    std::vector<Face> faces_;
    double coarsening_ = 1.0;
};

// A given size is the user's own and stays; a wall it puts fewer than two
// elements through is worth a note, with the size that puts the default
// level's elements through it when that size fits.
MeshSizingNote NoteOnGivenSize(const T_SECTION_D& section, const SectionWalls& walls, double size, int elementLimit)
{
    MeshSizingNote note;
    const double thinnest = ThinnestOf(ThinWallsOfCurves(section, walls, 2.0 * size));
    if (thinnest > 0.0) {
        note.kind = MeshSizingNote::GivenSizeTooCoarse;
        note.givenSize = size;
        note.thinnestWall = thinnest;
        note.resolvingSize = ResolvingSize(section, thinnest, ElementsThroughWall(3), elementLimit);
    }
    return note;
}

// Divisions per step of a curve whose steps are shorter than the level's
// size, the level's own. The coarse level follows the drawn steps, and where
// the steps are well under the size (under kMergedStepShare of it) merges
// them, kStepsPerMergedDivision, so that a finely drawn curve does not make
// a coarse mesh fine everywhere.
constexpr double ToHundredths(double share)
{
    return static_cast<int>(share * 100.0 + 0.5) / 100.0;
}
// The level takes the merge as divisions per step rounded to hundredths; steps
// under that share of the size stay about the size once merged.
constexpr double kDivisionsPerMergedStep = ToHundredths(1.0 / kStepsPerMergedDivision);
constexpr double kMergedStepShare = kDivisionsPerMergedStep;

double DivisionsPerShortStep(double meanSegment, double size, int level)
{
    if (level == 1 && meanSegment < kMergedStepShare * size)
        return kDivisionsPerMergedStep;
    return level >= 1 && level <= kFinestSizingLevel ? SizingLevelOf(level).divisionsPerStep : 1.0;
}

// A straight curve shorter than the section's feature length over this is a
// short line (a step, a notch's side, a chamfer) and gets a few divisions of
// its own, kShortLineDivisions, or kShortLineDivisionsFine at the fine levels:
// one or two elements along it would leave its corners badly shaped.
constexpr double kShortLineFraction = 5.0;
constexpr int kShortLineDivisions = 2;
constexpr int kShortLineDivisionsFine = 4;

int DivisionsByLevel(const CurveShape& shape, double size, int level, double featureLength, bool arcFacet)
{
    const double meanSegment = shape.length / shape.steps;
    const double s = shape.steps;
    if (meanSegment >= size) {
        int count = RoundToInt(shape.length / size);
        // A short line is given a few divisions of its own, a facet of an
        // arc, however coarsely drawn, only its share of the arc's.
        if (count < kShortLineDivisionsFine && shape.length < featureLength / kShortLineFraction && s >= 1.0
            && !arcFacet)
            count = level > 3 ? kShortLineDivisionsFine : kShortLineDivisions;
        return count;
    }
    return CountOf(s * DivisionsPerShortStep(meanSegment, size, level));
}

// Whether the facet pair's two facets are even. The mesher places a pair's
// nodes evenly along it, and along each facet where that misses the middle
// point: an even pair keeps its middle at counts that put a node there
// (CountKeepingMiddle), an uneven one at any even count.
bool HasEvenFacets(const T_SECTION_D& section, const T_SCURVE_D& pair)
{
    const T_POINT_D* a = section.FindPoint(pair.pointIds[0]);
    const T_POINT_D* m = section.FindPoint(pair.pointIds[1]);
    const T_POINT_D* b = section.FindPoint(pair.pointIds[2]);
    return a && m && b && AreEvenFacets(Distance(a->xy, m->xy), Distance(m->xy, b->xy));
}

// A count for an even facet pair that keeps its middle point a node, the
// mesher halving it: 0 or 2 (one edge, split at that point), else a
// multiple of 4 (its nodes evenly along it, one at the middle).
int CountKeepingMiddle(int count)
{
    if (count > kMostCurveDivisions)
        return count;
    if (count <= 2)
        return count <= 0 ? 0 : 2;
    return (count + 3) / 4 * 4;
}

// Beside an arc, level 2 takes a spacing between levels 1 and 3: at a
// division a step, an arc drawn coarser than its size had the mesh of
// level 1 beside it.
constexpr double kArcSpacingsPerStepLevel2 = (SizingLevelOf(1).divisionsPerStep + SizingLevelOf(3).divisionsPerStep) / 2.0;

// The spacing a facet of a finely drawn arc would have had as a share of the
// arc drawn in facet steps: the size the mesh grows to away from its ends.
// A step no shorter than the size is divided as a shorter one is, when that
// is finer: the level's size falling below the step then never widens the
// spacing, which at the finest level jumped from half a step to the size.
double ArcSpacingOfFacet(const CurveShape& shape, double size, int level)
{
    const double meanSegment = shape.length / shape.steps;
    const double perStep = level == 2 ? kArcSpacingsPerStepLevel2 : DivisionsPerShortStep(meanSegment, size, level);
    return std::min(size, meanSegment / perStep);
}

// A hole narrower than this many of its lines' level sizes is small: the
// level's mesh would not resolve its curve.
constexpr double kSmallHoleLevelSizes = 2.0;

// The curves that draw the section's holes, and their twins, each with the
// width of its hole (the larger side of the box round it).
std::map<int, double> HoleWidthsOfCurves(const T_SECTION_D& section)
{
    std::map<int, double> widths;
    for (const auto& [id, loop] : section.loops) {
        if (loop->kind != LOOP_HOLE_OUTLINE)
            continue;
        std::vector<LoopSegment> segments;
        section.LoopSegments(*loop, segments);
        BoundingBox box;
        for (const LoopSegment& segment : segments)
            box.Add(segment.from);
        for (const int entry : loop->curveIds) {
            widths[UnsignedCurveId(entry)] = box.LargerSide();
            if (const T_SCURVE_D* curve = section.FindCurve(UnsignedCurveId(entry)))
                widths[curve->twinCurveId] = box.LargerSide();
        }
    }
    return widths;
}

// Spacing in the sizing's terms of a curve divided `count` times: the mesher
// halves the count, and divides a curve at least once.
double SpacingOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    return ShapeOf(section, curve).length / std::max(curve.meshDivisions, 2);
}

// A re-entrant corner of a loop: its point, where it lies, and the angle
// through the material there, which exceeds pi.
struct ReentrantCorner {
    int pointId = 0;
    std::array<double, 2> at{};
    double angle = 0.0;
};

// The re-entrant corners of each outline and hole of the used domains, in
// order round it.
std::vector<std::vector<ReentrantCorner>> ReentrantCornersOfLoops(const T_SECTION_D& section)
{
    std::vector<std::vector<ReentrantCorner>> loops;
    for (const MaterialLoop& measured : MaterialLoopsOf(section)) {
        const T_LOOP_D& loop = *measured.loop;
        if (loop.kind != LOOP_DOMAIN_OUTLINE && loop.kind != LOOP_HOLE_OUTLINE)
            continue;
        const std::vector<LoopSegment>& segments = measured.segments;
        std::vector<ReentrantCorner>& corners = loops.emplace_back();
        const std::size_t n = segments.size();
        for (std::size_t k = 0; k < n; ++k) {
            const LoopSegment& in = segments[(k + n - 1) % n];
            const LoopSegment& out = segments[k];
            const double along[2] = {in.to[0] - in.from[0], in.to[1] - in.from[1]};
            const double next[2] = {out.to[0] - out.from[0], out.to[1] - out.from[1]};
            const double angle =
                std::numbers::pi - (measured.materialLeft ? 1.0 : -1.0) * TurnRadians(along, next);
            if (angle > std::numbers::pi)
                corners.push_back({out.fromId, {out.from[0], out.from[1]}, angle});
        }
    }
    return loops;
}

// The corners' field reaches about as far as the next corner; the mesh
// takes a corner's spacing through the whole core they ring, which is
// worth it only while their fields fill the core: while its inradius (2 A
// / P of the ring of corners) is at most this many times the corners' mean
// distance apart. Twelve points round a core ring it at 1.9 times; fifty
// points of 7 degrees ring a core eight times as wide as their gaps, which
// the finer spacing took from 103,000 elements to 250,000 at the middle
// level.
constexpr double kCoreInradiusPerCornerGap = 2.0;

bool CornersFillTheCore(const std::vector<std::array<double, 2>>& ring)
{
    if (ring.size() < 3)
        return false;
    double perimeter = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const auto& a = ring[k];
        const auto& b = ring[(k + 1) % ring.size()];
        perimeter += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    const double gap = perimeter / static_cast<double>(ring.size());
    return perimeter > 0.0 && 2.0 * std::fabs(SignedPolygonArea(ring)) / perimeter <= kCoreInradiusPerCornerGap * gap;
}

// Where walls meet round a core (the points of a star), the core carries
// most of the torsion, yet has no wall of its own: it took the walls'
// spacing from their ends. At a re-entrant corner sharper than a right
// angle where such walls end, the spacing falls to that of the level's
// full count through them (minor walls take the share r of it, slender
// points a share of their own), and again by r to the power alpha /
// (3 pi / 2), alpha the angle through the material, r falling from 1 at the
// coarsest level to about a half at the finest. The warping's gradient
// grows towards the corner as the distance to the power pi / alpha - 1, so
// J's error there falls as the spacing to the power 2 pi / alpha; the
// levels' counts were set on sections whose re-entrant corners are right
// angles, and the sharper corner's error then falls from level to level as
// a right angle's does. Without the first
// step, stars of ten or more points, their points minor, met the gates at
// no level past the third; without the second, stars of nine points, which
// carry more, missed the finest level's gate by a hair. A corner no sharper
// than a right angle keeps the level's spacing, as the foot of a fin on a
// block does. By corner point, that spacing.
constexpr double kRightAngleCorner = 1.5 * std::numbers::pi;

std::map<int, double> SpacingsAtCornersRoundCores(const T_SECTION_D& section, const SectionWalls& walls, int level)
{
    std::map<int, double> spacings;
    const double wallsElements = ElementsThroughWalls(level, WallsShare(walls));
    const double wallsShare = wallsElements / ElementsThroughWall(level);
    const double minorShare = ElementsThroughWalls(level, 0.0) / ElementsThroughWall(level);
    // By point, the finest spacing of the walls' sides ending there, at the
    // walls' count through them (a slender point takes fewer).
    std::map<int, double> sideSpacings;
    for (const auto& [id, curve] : section.curves) {
        if (curve->pointIds.size() < 2 || walls.ofCurves.count(id) == 0)
            continue;
        const double spacing = SpacingOf(section, *curve) * (ElementsThroughWallOf(level, walls, id) / wallsElements);
        for (const int end : {curve->pointIds.front(), curve->pointIds.back()}) {
            const auto known = sideSpacings.try_emplace(end, spacing).first;
            known->second = std::min(known->second, spacing);
        }
    }
    for (const std::vector<ReentrantCorner>& loop : ReentrantCornersOfLoops(section)) {
        std::vector<const ReentrantCorner*> sharp;
        std::vector<std::array<double, 2>> ring;
        for (const ReentrantCorner& corner : loop) {
            if (corner.angle > kRightAngleCorner + kStraightOnTurn && sideSpacings.count(corner.pointId) != 0) {
                sharp.push_back(&corner);
                ring.push_back(corner.at);
            }
        }
        if (!CornersFillTheCore(ring))
            continue;
        for (const ReentrantCorner* corner : sharp)
            spacings[corner->pointId] = sideSpacings.at(corner->pointId) * wallsShare
                                        * std::pow(minorShare, corner->angle / kRightAngleCorner);
    }
    return spacings;
}

// A curve divided more coarsely than a curve it meets, or than the spacing
// asked at one of its ends (SpacingsAtCornersRoundCores), takes that
// spacing at their common point, and a curve passing close to another part
// of the boundary takes its `elementsAcross` divisions across the gap there
// (under a level; a given size asks none); from those places it grows along its
// length, at most kBoundaryGrowthRate, to its own spacing. The refinement
// then never meets a long boundary segment beside short ones or across a
// narrow gap from them: it left nodes a hair's breadth from such a
// segment, and the mesh was refused as poor. Only a spacing under
// 1 / kMarkedlyFiner of the curve's own counts: neighbouring counts
// rounded to even ones differ by less, and a compact shape keeps its plain
// level rule. A curve the next coarser level graded keeps that grading
// wherever its own spacing is coarser, so that no level is coarser anywhere
// along a curve than the level before: a straight side beside a coarse
// arc's facets went from graded at one level to evenly divided, in fewer
// divisions, at the next.
constexpr double kMarkedlyFiner = 2.0;
// A few steps draw a curve's end nodes in to where the coarser level
// placed them: each asks the ends finer by a power of the share they lie
// too far.
constexpr int kEndTighteningSteps = 16;
constexpr double kEndTighteningPower = 4.0;

// The lengths of a graded curve's first and last segments as the mesher
// places its nodes at the count, halved for the quadrilateral split.
std::array<double, 2> PlacedEnds(double length, const CurveGrading& grading, int count)
{
    const std::vector<double> at = GradedArcLengths(length, grading, std::max(count / 2, 1));
    return at.empty() ? std::array<double, 2>{length, length} : std::array<double, 2>{at.front(), length - at.back()};
}

// A curve's grading, the count it placed its nodes with and where they lie
// at its ends.
struct PlacedGrading {
    CurveGrading grading;
    int count = 0;
    std::array<double, 2> ends{};
};

// By curve, the grading the sizing gave it.
std::map<int, PlacedGrading> GradingsOfCurves(const T_SECTION_D& section)
{
    std::map<int, PlacedGrading> gradings;
    for (const auto& [id, curve] : section.curves) {
        if (curve->meshOwnSpacing > 0.0) {
            const CurveGrading grading{curve->meshFirstSpacing, curve->meshLastSpacing, curve->meshOwnSpacing,
                                       curve->meshPinches};
            gradings[id] = {grading, curve->meshDivisions,
                            PlacedEnds(ShapeOf(section, *curve).length, grading, curve->meshDivisions)};
        }
    }
    return gradings;
}

void GradeCurvesBesideFinerOnes(T_SECTION_D& section, const std::function<double(int)>& elementsAcross,
                                const std::map<int, PlacedGrading>& coarser, std::map<int, double> finestAtPoint,
                                const std::function<bool(int)>& keptEven)
{
    std::map<int, double> spacingOf;
    for (const auto& [id, curve] : section.curves) {
        const double spacing = SpacingOf(section, *curve);
        if (curve->pointIds.size() < 2 || !(spacing > 0.0))
            continue;
        spacingOf[id] = spacing;
        for (const int end : {curve->pointIds.front(), curve->pointIds.back()}) {
            const auto known = finestAtPoint.try_emplace(end, spacing).first;
            known->second = std::min(known->second, spacing);
        }
    }
    auto found = PinchesOfCurves(
        section, [&spacingOf](int id) { return spacingOf.count(id) ? spacingOf.at(id) : 0.0; }, elementsAcross);
    // Escape: the caller's watch tells, and the divisions are not used.
    if (!found)
        return;
    const std::map<int, std::vector<std::array<double, 2>>> pinches = std::move(*found);
    std::set<int> graded;
    for (auto& [id, curve] : section.curves) {
        // A facet pair's middle point stays a node only evenly divided.
        if (curve->pointIds.size() < 2 || graded.count(id) != 0 || IsFacetPair(section, *curve) || keptEven(id))
            continue;
        const double length = ShapeOf(section, *curve).length;
        const double own = SpacingOf(section, *curve);
        const double finer = own / kMarkedlyFiner;
        CurveGrading grading{std::min(own, finestAtPoint[curve->pointIds.front()]),
                             std::min(own, finestAtPoint[curve->pointIds.back()]), own, {}};
        if (const auto found = pinches.find(id); found != pinches.end()) {
            for (const auto& pinch : found->second) {
                if (pinch[1] < finer)
                    grading.pinches.push_back(pinch);
            }
        }
        bool gradedBefore = false;
        const auto before = coarser.find(id);
        if (before != coarser.end()) {
            grading.first = std::min(grading.first, before->second.grading.first);
            grading.last = std::min(grading.last, before->second.grading.last);
            gradedBefore = grading.first < own || grading.last < own;
        }
        if (!(grading.first < finer || grading.last < finer || !grading.pinches.empty() || gradedBefore))
            continue;
        int count = CountOf(std::ceil(GradedDivisions(length, grading)));
        count += count % 2;
        // A count rounded up spreads its surplus along the whole curve, the
        // more towards the middle the finer the curve's own spacing: this
        // level's flatter grading put the end nodes farther apart than the
        // coarser level had, and the nodes there asked coarser sizes. A
        // curve that asks nothing finer at its ends and takes no more
        // divisions keeps the coarser level's nodes; else it asks its ends
        // finer until they lie no farther apart.
        const bool endsAsBefore = before != coarser.end() && grading.first == before->second.grading.first
                                  && grading.last == before->second.grading.last;
        if (endsAsBefore && count <= before->second.count) {
            grading = before->second.grading;
            count = before->second.count;
        } else if (before != coarser.end()) {
            const std::array<double, 2>& limit = before->second.ends;
            for (int step = 0; step < kEndTighteningSteps; ++step) {
                const std::array<double, 2> ends = PlacedEnds(length, grading, count);
                if (ends[0] <= limit[0] && ends[1] <= limit[1])
                    break;
                // An end moves in by much less than its asked spacing shrinks.
                grading.first *= std::pow(std::min(1.0, limit[0] / ends[0]), kEndTighteningPower);
                grading.last *= std::pow(std::min(1.0, limit[1] / ends[1]), kEndTighteningPower);
            }
        }
        const auto grade = [count](T_SCURVE_D& graded, const CurveGrading& grading) {
            graded.meshDivisions = count;
            graded.meshFirstSpacing = grading.first;
            graded.meshLastSpacing = grading.last;
            graded.meshOwnSpacing = grading.most;
            graded.meshPinches = grading.pinches;
        };
        grade(*curve, grading);
        graded.insert(id);
        if (T_SCURVE_D* twin = section.FindCurve(curve->twinCurveId)) {
            grade(*twin, Mirrored(grading, length));
            graded.insert(twin->id);
        }
    }
}

// The level's size: the feature length over the level's divisor, else
// from the curved shapes. A section of any scale sizes alike: only a
// missing size counts as none.
double LevelSize(const T_SECTION_D& section, int level, double featureLength, const FacetSteps& facets)
{
    const double size = featureLength > 0.0 ? featureLength / LevelDivisor(level) : 0.0;
    return size > 0.0 ? size : SizeFromCurvedShapes(section, level, facets);
}

// How many times its facets' length the mesh grows to away from a disc's or
// an ellipse's side: just under the second level's size over a facet of
// the circle's 10-degree step, so that its two coarsest levels mesh alike,
// not a hair apart, where a hair's difference gave the coarser level more
// elements.
constexpr double kCompactRoundGrowth = 1.9;

// The curves of the section's compact round loops (IsCompactRoundLoop),
// each with its loop's thickness (LoopThickness).
std::map<int, double> CurvesOfCompactRoundLoops(const T_SECTION_D& section)
{
    std::map<int, double> curves;
    for (const auto& [id, loop] : section.loops) {
        if (!IsCompactRoundLoop(section, *loop))
            continue;
        const double thickness = LoopThickness(section, *loop);
        for (const int entry : loop->curveIds)
            curves.emplace(UnsignedCurveId(entry), thickness);
    }
    return curves;
}

// A disc or an ellipse is one wall as thick as it is, a wall where any is
// (ThinWallsOfCurves): where the rectangle of its extent would be one. Its
// faces meet at a slant at its ends, and measured from there they make a
// wall thinner than the shape: an ellipse 4:1, thinner by a hair than a
// quarter of its length, had sizes a third of its thickness's from its
// ends, and five times the elements of its rectangle at the finer levels.
SectionWalls WithCompactRoundLoopsAsWalls(SectionWalls walls, const std::map<int, double>& compactRound)
{
    for (const auto& [curveId, thickness] : compactRound)
        walls.ofCurves[curveId] = thickness;
    return walls;
}

}  // namespace

bool IsMeasurable(const T_SECTION_D& section)
{
    // Lengths are square roots of squares, which must not overflow.
    const double extent = ExtentOf(section);
    return std::isfinite(extent * extent);
}

std::string UnmeasurableSectionText(const std::string& sectionName)
{
    return FormatText("Plane section [%s] reaches too far for its lengths to be measured.\n\n"
                      "Move its points nearer to the origin, or draw it in larger units.",
                      sectionName.c_str());
}

std::optional<SectionWalls> WallsForMeshing(const T_SECTION_D& section)
{
    const double extent = ExtentOf(section);
    return SurveyWalls(section, kWallShareOfExtent * extent, kLeastSolvableWallShare * extent);
}

double UnsolvableWallOf(const SectionWalls& walls) { return walls.sliver; }

double UnsolvableWallOf(const T_SECTION_D& section)
{
    const std::optional<SectionWalls> walls = WallsForMeshing(section);
    return walls ? UnsolvableWallOf(*walls) : 0.0;
}

std::string UnsolvableWallText(const std::string& sectionName, double thickness, const std::string& place)
{
    return FormatText("Plane section [%s] has a wall %.4g thick, too thin beside its extent for the calculation "
                      "to solve. %s\n\n%s",
                      sectionName.c_str(), thickness, place.c_str(), kSliverAdvice);
}

std::vector<std::string> MeshSizingNoteLines(const MeshSizingNote& note, const std::string& sectionName)
{
    const std::string advice =
        note.resolvingSize > 0.0
            ? FormatText("  The [Mesh Size] option with %.4g would resolve that wall.", note.resolvingSize)
            : std::string("  ") + kSliverAdvice;
    switch (note.kind) {
    case MeshSizingNote::HeldAtElementLimit:
        return {FormatText("* The mesh of section [%s] is held at about %d elements: its thinnest wall (%.4g thick)",
                           sectionName.c_str(), note.elementLimit, note.thinnestWall),
                "  gets fewer elements through it than the level asks, so J and the shear areas may be high.",
                advice};
    case MeshSizingNote::GivenSizeTooCoarse:
        return {FormatText("* Mesh size %.4g puts fewer than two elements through the thinnest wall (%.4g thick)",
                           note.givenSize, note.thinnestWall),
                FormatText("  of section [%s], so J and the shear areas may be high.", sectionName.c_str()), advice};
    default: return {};
    }
}

bool IsMeshSizeGiven(double meshSize)
{
    return meshSize > 0.0;
}

MeshSizingNote AssignMeshDivisions(T_SECTION_D& section, int level, double meshSize)
{
    const std::optional<SectionWalls> walls = WallsForMeshing(section);
    return walls ? AssignMeshDivisions(section, level, meshSize, *walls) : MeshSizingNote();
}

MeshSizingNote AssignMeshDivisions(T_SECTION_D& section, int level, double meshSize, const SectionWalls& walls)
{
    const bool sizeGiven = IsMeshSizeGiven(meshSize);
    // The gradings of the next coarser level, which this one keeps.
    std::map<int, PlacedGrading> coarser;
    if (!sizeGiven && level > 1 && level <= kFinestSizingLevel) {
        AssignMeshDivisions(section, level - 1, meshSize, walls);
        coarser = GradingsOfCurves(section);
    }
    for (auto& [id, curve] : section.curves) {
        curve->meshDivisions = 0;
        curve->meshGrownSize = 0.0;
        curve->meshFirstSpacing = curve->meshLastSpacing = curve->meshOwnSpacing = 0.0;
        curve->meshPinches.clear();
        curve->meshNodeIds.clear();
    }
    const FacetSteps facets(section);
    // From the third level on, where the shear gates tighten, a disc or an
    // ellipse is sized by its width: by its length round over pi, a slender
    // ellipse took too few elements across its short axis for its shear
    // area; at the coarse levels, which gate J alone, that width cost two to
    // three times the elements for a J already within its gate. A convex block
    // is sized by its width at every level, a wall taken as thick as walls
    // come: a rectangle 3.5:1, a little too thick to be a wall and sized by
    // its mean side, took two elements through it at the coarse level (J
    // 8 % high) and four at the next three, over the gates of J and the
    // shear areas from the third level on, and fewer elements at the third
    // than at the second; a flat bar of 4.2:1, a wall, took two at the
    // coarse level, J 7 % high.
    const double featureLength =
        MeanFeatureLength(section, {.compactLoops = !sizeGiven && level >= 3,
                                    .convexBlocks = !sizeGiven,
                                    .leastBlockThickness = kWallShareOfExtent * ExtentOf(section)});
    const double size = sizeGiven ? meshSize : LevelSize(section, level, featureLength, facets);
    const int elementLimit = MeshElementLimit();
    section.meshAlignsFacingNodes = !sizeGiven && HasMinorWalls(walls);
    const std::map<int, double> compactRound = CurvesOfCompactRoundLoops(section);
    const SectionWalls sizedWalls = WithCompactRoundLoopsAsWalls(walls, compactRound);
    const WallSizes wallSizes(section, sizedWalls, sizeGiven ? 0.0 : size, level, elementLimit);
    const std::map<int, double> holeWidths = HoleWidthsOfCurves(section);
    // A disc or an ellipse meshes alike at its two coarsest levels: the
    // coarsest takes the second's sizes. A hair's difference between them,
    // on an ellipse's unlike facets, gave the coarser level more elements;
    // and the coarsest level's size, half the disc's width, left a polygon
    // of long facets a fan, and J over a percent under its value.
    const bool roundAsSecond = !sizeGiven && level == 1 && !compactRound.empty();
    const std::optional<WallSizes> secondLevelSizes =
        roundAsSecond ? std::optional<WallSizes>(std::in_place, section, sizedWalls,
                                                 LevelSize(section, 2, featureLength, facets), 2, elementLimit)
                      : std::nullopt;
    const WallSizes& roundSizes = secondLevelSizes ? *secondLevelSizes : wallSizes;

    for (auto& [id, curve] : section.curves) {
        if (curve->meshDivisions != 0)
            continue;
        const CurveShape shape = ShapeOf(section, *curve, facets);
        if (shape.segments < 1)
            continue;
        const double levelSize = sizeGiven ? size : wallSizes.SizeOf(*curve, shape.length);
        const bool pair = IsFacetPair(section, *curve);
        const bool facet = pair || IsStraightCurve(section, *curve);
        const bool arcFacet = facet && facets.OnArc(id);
        int count = sizeGiven ? DivisionsBySize(shape, size)
                              : DivisionsByLevel(shape, levelSize, level, featureLength, arcFacet);
        // A count past the most a curve may take stays as it is, and the
        // mesher refuses it. A facet of a fine drawing of one division
        // keeps 0, which the mesher settles as one. Every facet of an arc
        // asks the mesh to take the arc's spacing away from its ends, finer
        // or coarser than the facet: the inside then follows the level,
        // where the facets' own lengths gave every level the same mesh
        // beside an arc, and a finer level fewer elements. Held to no more
        // than a facet's length, the coarse level, which merges short
        // steps, grew beside coarsely drawn arcs as level 2 does, a division
        // a step, and the two levels meshed so alike that the second could
        // take fewer elements. A facet of a small hole, however finely
        // drawn, keeps its points as nodes and lets the mesh grow away from
        // it to the level's size: a plate's hundred small 12-gons otherwise
        // set the size all through it. A side drawn with points along it is
        // a facet as the side drawn without them is.
        const bool fineFacet = facet && shape.steps < 1.0;
        const auto hole = holeWidths.find(id);
        const bool smallHoleFacet = facet && hole != holeWidths.end()
                                    && hole->second < kSmallHoleLevelSizes * levelSize && shape.length < levelSize;
        if (!sizeGiven && compactRound.count(id) != 0) {
            // A side of a disc or an ellipse takes the level's size, its
            // points kept as nodes, and lets the mesh grow away from it to
            // that size, to no more than kCompactRoundGrowth times its
            // facets' length: the level's size alone left a fan of slivers
            // about one node. Its divisions and the size grown to follow
            // the level.
            const double roundSize = roundSizes.SizeOf(*curve, shape.length);
            count = RoundToInt(shape.length / roundSize);
            curve->meshGrownSize = std::min(roundSize, kCompactRoundGrowth * shape.length / shape.segments);
        } else if (!sizeGiven && facet && facets.OnWave(id)) {
            // The level sizes a wave by its bumps: a facet of one is divided at
            // the size, a short one keeping its points as nodes, and the mesh
            // grows away from it to the size, however many points draw the wave.
            count = RoundToInt(shape.length / levelSize);
            curve->meshGrownSize = levelSize;
            if (const double narrowest = facets.NarrowestToothSide(id); narrowest > 0.0) {
                // A tooth's side is divided evenly, as finely as the gap
                // beside it asks (the rim's narrowest side across, the
                // wall's elements through it), and the mesh grows away to
                // the core's size: graded across the gaps, the nodes ask
                // their spacing and let the mesh grow no further, and 200
                // teeth 1.5 deep took 300,000 elements at the coarse level.
                const double across = std::max(1.0, wallSizes.ElementsThrough(*curve) / wallSizes.Coarsening());
                count = RoundToInt(shape.length / std::min(levelSize, narrowest / across));
                curve->meshGrownSize = size;
            }
        } else if (!sizeGiven
                   && (fineFacet || smallHoleFacet || arcFacet)) {
            if (count <= 1 && fineFacet)
                count = 0;
            curve->meshGrownSize = smallHoleFacet ? levelSize : ArcSpacingOfFacet(shape, levelSize, level);
        }
        if (pair && HasEvenFacets(section, *curve))
            count = CountKeepingMiddle(count);
        else if (count % 2 != 0 && count < kMostCurveDivisions)
            ++count;
        curve->meshDivisions = count;
        if (T_SCURVE_D* twin = section.FindCurve(curve->twinCurveId)) {
            twin->meshDivisions = count;
            twin->meshGrownSize = curve->meshGrownSize;
        }
    }
    // A given size is the user's own, curve by curve.
    if (!sizeGiven)
        GradeCurvesBesideFinerOnes(
            section,
            [&](int curveId) {
                return wallSizes.ElementsThrough(*section.FindCurve(curveId)) / wallSizes.Coarsening();
            },
            coarser, SpacingsAtCornersRoundCores(section, walls, level),
            [&facets](int curveId) { return facets.NarrowestToothSide(curveId) > 0.0; });
    return sizeGiven ? NoteOnGivenSize(section, walls, size, elementLimit) : wallSizes.Note(section);
}

bool MeshSizeFits(const T_SECTION_D& section, double meshSize, int elementLimit)
{
    return SizeFits(section, meshSize, elementLimit);
}

double ElementsAtMeshSize(const T_SECTION_D& section, double meshSize)
{
    return ElementsAtSize(section, meshSize);
}

double LeastFittingMeshSize(const T_SECTION_D& section, int elementLimit)
{
    // The size at the limit, and no finer than the most divisions a curve
    // takes.
    double size = std::sqrt(kElementsPerSquareSize * AreaOfUsedDomains(section) / std::max(elementLimit, 1));
    for (const auto& [id, curve] : section.curves)
        size = std::max(size, ShapeOf(section, *curve).length / kMostCurveDivisions);
    if (!(size > 0.0) || !std::isfinite(size))
        return size;
    // Up to the next size of four significant digits, a step at a time until
    // it fits: a curve drawn in steps finer than the size may ask more.
    const auto up = [](double at) {
        const double unit = std::pow(10.0, std::floor(std::log10(at)) - 3.0);
        return (std::floor(at / unit) + 1.0) * unit;
    };
    constexpr int kMostSteps = 100;
    size = up(size * (1.0 - 1e-12));
    for (int step = 0; step < kMostSteps && !SizeFits(section, size, elementLimit); ++step)
        size = up(size);
    return size;
}
