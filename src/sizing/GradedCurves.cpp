// The gradings of a plane section's curves beside finer ones.

#include "sizing/GradedCurves.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "sizing/BoundaryPinches.h"
#include "sizing/CurveDivisions.h"
#include "sizing/FacetSteps.h"
#include "sizing/OutlineFeatureLength.h"

namespace mesh_sizing {

namespace {

// The lengths of a graded curve's first and last segments as the mesher
// places its nodes at the count, halved for the quadrilateral split.
std::array<double, 2> PlacedEnds(double length, const CurveGrading& grading, int count)
{
    const std::vector<double> at = GradedArcLengths(length, grading, std::max(count / 2, 1));
    return at.empty() ? std::array<double, 2>{length, length} : std::array<double, 2>{at.front(), length - at.back()};
}

}  // namespace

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

}  // namespace mesh_sizing
