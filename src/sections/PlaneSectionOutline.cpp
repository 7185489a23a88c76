// One island of a plane section: its own copy of the curves and points in
// coordinates normalised by the curves' extent, the outer loop traced around
// them, the inner curves as loops of their own, then facets and domains.

#include "model/Geometry.h"
#include "model/HeldValueChecks.h"
#include "model/PointGrid.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"
#include "sections/CurvesLeftForIslands.h"
#include "sections/PlaneFaceting.h"
#include "sections/PlaneSectionChecks.h"
#include "sections/SectionLoopGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kProgressAbovePointCount = 150;

const char* const kFacetingFailedText = "Failed to generate a new section";
const char* const kDomainsFailedText = "Failed to generate a new section.";
const char* const kNotSimplyConnectedText =
    "Plane section should have a clear simply-connected geometry.\n\n(All its domains should be defined by "
    "simply-connected curve-loops)";

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const double* PointXY(const T_SECTION_D& section, int pointId)
{
    const T_POINT_D* point = section.FindPoint(pointId);
    return point ? point->xy : nullptr;
}

bool IsClosed(const T_SCURVE_D& curve)
{
    return curve.pointIds.front() == curve.pointIds.back();
}

// The section point within the coincidence distance of xy, the first in
// ascending id; a new one when none is, whose id `created` is set to.
int SectionPointAt(T_SECTION_D& section, PointGrid& filed, const double xy[2], double sum[2], int& count,
                   bool& created)
{
    const int found = filed.FindLowest(xy);
    created = found <= 0;
    if (!created)
        return found;
    auto point = std::make_unique<T_POINT_D>();
    point->id = section.nextPointId++;
    CopyPoint2(xy, point->xy);
    filed.Insert(point->id, xy);
    sum[0] += xy[0];
    sum[1] += xy[1];
    ++count;
    const int id = point->id;
    section.points.emplace_hint(section.points.end(), id, std::move(point));
    return id;
}

// Copies every listed model curve into the section, remembering each copy's
// id in the model curve's work field, and each new section point's drawn
// coordinates, given back as they were when the section is done; false after
// reporting a missing record or a step too short. The points are scaled from
// the curves' box to the unit square, so that every distance and angle test
// while the section is built is relative to the extent, wherever the section
// is drawn.
bool CopyCurvesIntoSection(CSectModel& model, T_SECTION_D& section, const std::vector<int>& curveIds,
                           const BoundingBox& box, std::vector<std::array<double, 2>>& drawn, double centroid[2])
{
    double sum[2] = {0.0, 0.0};
    int count = 0;
    PointGrid filed;
    filed.Reset(kCoincidentSectionPoints, 2 * curveIds.size());
    // A model point met again maps to the section point it mapped to: no
    // point made since has a lower id.
    std::unordered_map<int, int> copyOfModelPoint;
    copyOfModelPoint.reserve(2 * curveIds.size());
    for (int curveId : curveIds) {
        T_CURVE_D* modelCurve = model.FindCurve(curveId);
        if (!modelCurve)
            return model.m_reporter.ReportCurveNotFound(curveId);
        section.curveIds.push_back(curveId);
        auto curve = std::make_unique<T_SCURVE_D>();
        curve->id = section.nextCurveId++;
        modelCurve->work = curve->id;
        curve->pointIds.reserve(modelCurve->pointIds.size());
        int previousId = 0;
        for (int pointId : modelCurve->pointIds) {
            const auto [copy, first] = copyOfModelPoint.try_emplace(pointId, 0);
            if (first) {
                const T_POINT_D* point = model.FindPoint(pointId);
                if (!point)
                    return model.m_reporter.ReportPointNotFound(pointId);
                const double normalised[2] = {(point->xy[0] - box.low[0]) / box.Side(0),
                                              (point->xy[1] - box.low[1]) / box.Side(1)};
                bool created = false;
                copy->second = SectionPointAt(section, filed, normalised, sum, count, created);
                if (created)
                    drawn.push_back({point->xy[0], point->xy[1]});
            }
            // Two points of a step that the section takes as one would leave
            // a segment that goes nowhere.
            if (!curve->pointIds.empty() && curve->pointIds.back() == copy->second && previousId != pointId)
                return ReportStepTooShort(model, *modelCurve, *model.FindPoint(previousId), *model.FindPoint(pointId),
                                          box);
            curve->pointIds.push_back(copy->second);
            previousId = pointId;
        }
        const int id = curve->id;
        section.curves.emplace_hint(section.curves.end(), id, std::move(curve));
    }
    centroid[0] = count > 0 ? sum[0] / count : 0.0;
    centroid[1] = count > 0 ? sum[1] / count : 0.0;
    return true;
}

// How far the curve's segments at the point turn away from the direction to
// the centroid, in degrees [0, 180]; -1 when the curve misses the point.
double TurnAwayFromCentroid(const T_SECTION_D& section, const T_SCURVE_D& curve, int pointId, const double centroid[2])
{
    double largest = -1.0;
    const double* at = PointXY(section, pointId);
    for (size_t k = 0; k < curve.pointIds.size(); ++k) {
        if (curve.pointIds[k] != pointId)
            continue;
        for (size_t neighbour : {k - 1, k + 1}) {
            if (neighbour >= curve.pointIds.size())  // k - 1 wraps for k = 0
                continue;
            const double* next = PointXY(section, curve.pointIds[neighbour]);
            if (at && next)
                largest = std::max(largest, std::fabs(WindingAngle(at, centroid, next)));
        }
    }
    return largest;
}

bool IsEndOfOtherCurve(const T_SECTION_D& section, int curveId, int pointId, const std::vector<int>& excluded)
{
    for (const auto& [id, other] : section.curves) {
        if (id != curveId && !Contains(excluded, id) &&
            (other->pointIds.front() == pointId || other->pointIds.back() == pointId))
            return true;
    }
    return false;
}

// The curve the outer loop starts with and the boundary point it is chosen
// at. The point farthest from the centroid lies on the outer boundary; of the
// curves there, the one turning farthest away from the centroid runs along
// the boundary, so an inner curve ending at that point is never taken. An
// open curve must be joined at both ends, else the search goes on without it.
int ChooseStartCurve(const T_SECTION_D& section, const double centroid[2], int& startPoint)
{
    std::vector<int> excluded;
    for (;;) {
        std::vector<bool> onAvailableCurve(static_cast<size_t>(section.nextPointId), false);
        for (const auto& [id, curve] : section.curves) {
            if (Contains(excluded, id))
                continue;
            for (int pointId : curve->pointIds) {
                if (pointId > 0 && pointId < section.nextPointId)
                    onAvailableCurve[static_cast<size_t>(pointId)] = true;
            }
        }
        int farthest = 0;
        double farthestDistance = -1.0;
        for (const auto& [id, point] : section.points) {
            const double distance = Distance(point->xy, centroid);
            if (onAvailableCurve[static_cast<size_t>(id)] && distance > farthestDistance) {
                farthest = id;
                farthestDistance = distance;
            }
        }
        if (farthest == 0)
            return 0;

        int chosen = 0;
        double chosenTurn = -1.0;
        for (const auto& [id, curve] : section.curves) {
            if (Contains(excluded, id))
                continue;
            const double turn = TurnAwayFromCentroid(section, *curve, farthest, centroid);
            if (turn > chosenTurn) {
                chosen = id;
                chosenTurn = turn;
            }
        }
        const T_SCURVE_D& curve = *section.FindCurve(chosen);
        if (IsClosed(curve) || (IsEndOfOtherCurve(section, chosen, curve.pointIds.front(), excluded) &&
                                IsEndOfOtherCurve(section, chosen, curve.pointIds.back(), excluded))) {
            startPoint = farthest;
            return chosen;
        }
        excluded.push_back(chosen);
    }
}

// Turns an open start curve so that the walk from it goes counter-clockwise:
// at the boundary point it was chosen at, the centroid must lie on the left of
// the curve's direction.
void OrientStartCurve(const T_SECTION_D& section, T_SCURVE_D& curve, int startPoint, const double centroid[2])
{
    const auto position = std::find(curve.pointIds.begin(), curve.pointIds.end(), startPoint);
    if (position == curve.pointIds.end())
        return;
    const size_t k = static_cast<size_t>(position - curve.pointIds.begin());
    const size_t from = k + 1 < curve.pointIds.size() ? k : k - 1;
    const double* a = PointXY(section, curve.pointIds[from]);
    const double* b = PointXY(section, curve.pointIds[from + 1]);
    if (a && b && SignedTriangleArea(a, b, centroid) < 0.0)
        std::reverse(curve.pointIds.begin(), curve.pointIds.end());
}

// Among curves leaving the joint, the sharpest turn to the right of the
// incoming direction; 0 when none turns by more than 0 degrees.
int SharpestRightTurn(const T_SECTION_D& section, const T_SCURVE_D& incoming, const std::vector<int>& candidates)
{
    const size_t n = incoming.pointIds.size();
    const double* joint = PointXY(section, incoming.pointIds[n - 1]);
    const double* before = PointXY(section, incoming.pointIds[n - 2]);
    int chosen = 0;
    double bestTurn = 0.0;
    for (int id : candidates) {
        const T_SCURVE_D& candidate = *section.FindCurve(id);
        const double* next = PointXY(section, candidate.pointIds[1]);
        if (!joint || !before || !next)
            continue;
        double turn = WindingAngle(joint, next, before);
        if (turn < 0.0)
            turn += 360.0;
        if (turn > bestTurn) {
            bestTurn = turn;
            chosen = id;
        }
    }
    return chosen;
}

// The curves ending at each section point, in ascending id, kept as runs of
// one list in the order of the points' ids; turning a curve round keeps its
// ends.
class CurvesEndingAt {
public:
    explicit CurvesEndingAt(const T_SECTION_D& section)
    {
        int highest = 0;
        for (const auto& [id, curve] : section.curves)
            highest = std::max({highest, curve->pointIds.front(), curve->pointIds.back()});
        firstOfPoint_.assign(static_cast<size_t>(highest) + 2, 0);
        const auto forEachEnd = [&section](auto visit) {
            for (const auto& [id, curve] : section.curves) {
                visit(curve->pointIds.front(), id);
                if (curve->pointIds.back() != curve->pointIds.front())
                    visit(curve->pointIds.back(), id);
            }
        };
        forEachEnd([this](int pointId, int) { ++firstOfPoint_[static_cast<size_t>(pointId) + 1]; });
        for (size_t k = 1; k < firstOfPoint_.size(); ++k)
            firstOfPoint_[k] += firstOfPoint_[k - 1];
        curveIds_.resize(firstOfPoint_.back());
        std::vector<size_t> next(firstOfPoint_.begin(), firstOfPoint_.end() - 1);
        forEachEnd([this, &next](int pointId, int curveId) { curveIds_[next[static_cast<size_t>(pointId)]++] = curveId; });
    }

    std::span<const int> At(int pointId) const
    {
        if (pointId < 0 || static_cast<size_t>(pointId) + 1 >= firstOfPoint_.size())
            return {};
        const size_t p = static_cast<size_t>(pointId);
        return {curveIds_.data() + firstOfPoint_[p], firstOfPoint_[p + 1] - firstOfPoint_[p]};
    }

private:
    std::vector<size_t> firstOfPoint_;
    std::vector<int> curveIds_;
};

// Walks from the start curve's last point along the outside of the curves
// until it comes back to the start curve's first point or runs out of curves.
void TraceOuterLoop(T_SECTION_D& section, T_LOOP_D& outerLoop)
{
    const T_SCURVE_D& start = *section.FindCurve(outerLoop.curveIds.front());
    const int startPoint = start.pointIds.front();
    int endPoint = start.pointIds.back();
    const CurvesEndingAt curvesEndingAt(section);
    std::set<int> visited{start.id};
    for (;;) {
        std::vector<int> candidates;
        for (int id : curvesEndingAt.At(endPoint)) {
            if (visited.contains(id))
                continue;
            T_SCURVE_D& curve = *section.FindCurve(id);
            if (curve.pointIds.back() == endPoint)
                std::reverse(curve.pointIds.begin(), curve.pointIds.end());
            if (curve.pointIds.front() == endPoint)
                candidates.push_back(id);
        }
        if (candidates.empty())
            return;
        const int chosen = candidates.size() == 1
            ? candidates.front()
            : SharpestRightTurn(section, *section.FindCurve(outerLoop.curveIds.back()), candidates);
        if (chosen == 0)
            return;  // every way on doubles back: the loop stays open
        outerLoop.curveIds.push_back(chosen);
        visited.insert(chosen);
        endPoint = section.FindCurve(chosen)->pointIds.back();
        if (endPoint == startPoint)
            return;
    }
}

// Makes the outer loop run counter-clockwise; false when it has no probe point.
bool OrientOuterLoop(T_SECTION_D& section, T_LOOP_D& outerLoop)
{
    double probe[2];
    if (!section.GetLoopProbePoint(&outerLoop, probe))
        return false;
    if (std::fabs(LoopAngleSum(section, outerLoop, probe)) >= 350.0)
        return true;
    for (int id : outerLoop.curveIds) {
        T_SCURVE_D& curve = *section.FindCurve(id);
        std::reverse(curve.pointIds.begin(), curve.pointIds.end());
    }
    std::reverse(outerLoop.curveIds.begin(), outerLoop.curveIds.end());
    return true;
}

// Removes the curves with a point outside the outer loop; they belong to
// another island. Curves cross neither the loop nor each other, so the first
// point of a curve off the loop tells where the whole curve lies. A point
// outside the loop's box lies outside without walking the loop: the loop
// winds round it by nothing.
void DropOutsideCurves(T_SECTION_D& section, const T_LOOP_D& outerLoop)
{
    const std::set<int> outerCurves(outerLoop.curveIds.begin(), outerLoop.curveIds.end());
    std::unordered_set<int> onLoop;
    for (int id : outerLoop.curveIds) {
        if (const T_SCURVE_D* curve = section.FindCurve(id))
            onLoop.insert(curve->pointIds.begin(), curve->pointIds.end());
    }
    std::vector<LoopSegment> loopSegments;
    if (!section.LoopSegments(outerLoop, loopSegments))
        LoopAngleSum(section, outerLoop, nullptr);  // throws; the loop was walked when it was oriented
    const BoundingBox loopBox = BoxOfSegments(loopSegments);
    const auto windsRound = [&loopSegments](const double at[2]) {
        double sum = 0.0;
        for (const LoopSegment& segment : loopSegments)
            sum += WindingAngle(at, segment.from, segment.to);
        return !(std::fabs(sum) < 10.0);
    };
    std::vector<int> outside;
    for (const auto& [id, curve] : section.curves) {
        if (outerCurves.contains(id))
            continue;
        for (int pointId : curve->pointIds) {
            const double* at = PointXY(section, pointId);
            if (!at || onLoop.contains(pointId))
                continue;
            if (loopBox.Outside(at) || !windsRound(at))
                outside.push_back(id);
            break;
        }
    }
    for (int id : outside)
        section.curves.erase(id);
}

// A domain running along the outer boundary is used; a hole, or an island
// inside one, is not, also where it touches the boundary at a point.
void DecideDomainUse(T_SECTION_D& section, const std::vector<int>& outerCurveIds)
{
    if (section.domains.size() < 2)
        return;
    for (auto& [id, domain] : section.domains) {
        domain->used = false;
        for (int loopId : domain->loopIds) {
            const T_LOOP_D* loop = section.FindLoop(loopId);
            if (!loop)
                continue;
            for (int curveId : loop->curveIds) {
                if (std::binary_search(outerCurveIds.begin(), outerCurveIds.end(), std::abs(curveId)))
                    domain->used = true;
            }
        }
    }
}

// Refuses the section at a loop segment its facets cannot follow, naming
// the model curve it was copied from and that curve's point nearest the
// segment's start as drawn.
void ReportFacetingGapAsDrawn(const CSectModel& model, const T_SECTION_D& section, const FacetingGap& gap,
                              const std::map<int, int>& drawnCurveOf,
                              const std::vector<std::array<double, 2>>& drawn)
{
    const auto curveId = drawnCurveOf.find(gap.curveId);
    const bool drawnPoint = gap.pointId >= 1 && static_cast<size_t>(gap.pointId) <= drawn.size();
    const T_CURVE_D* curve = curveId == drawnCurveOf.end() ? nullptr : model.FindCurve(curveId->second);
    const T_POINT_D* nearest = nullptr;
    if (curve && drawnPoint) {
        const double* at = drawn[static_cast<size_t>(gap.pointId) - 1].data();
        for (int pointId : curve->pointIds) {
            const T_POINT_D* point = model.FindPoint(pointId);
            if (point && (!nearest || Distance(point->xy, at) < Distance(nearest->xy, at)))
                nearest = point;
        }
    }
    if (nearest)
        ReportFacetingGap(model, *curve, *nearest);
    else
        model.m_reporter.ReportSectionCorrupted(section.id, section.name);
}

// A new plane section record under the model's next section id, with no
// curves yet.
std::unique_ptr<T_SECTION_D> NewPlaneSection(CSectModel& model, const std::string& name, bool hasLocation,
                                             double location, const int colour[3])
{
    auto section = std::make_unique<T_SECTION_D>();
    section->id = model.m_nextSectionId++;
    section->name = name.empty() ? FormatText("Section-P%d", section->id) : name;
    section->type = SECTION_PLANE;
    section->propertiesCalculated = false;
    for (int k = 0; k < 3; ++k)
        section->colour[k] = colour[k];
    section->hasLocation = hasLocation;
    section->location = location;
    return section;
}

// The section's one domain, whose first loop, empty yet, is the outer loop.
T_DOMAIN_D& AddDomainWithOuterLoop(T_SECTION_D& section)
{
    auto newDomain = std::make_unique<T_DOMAIN_D>();
    newDomain->id = section.nextDomainId++;
    T_DOMAIN_D& domain = *newDomain;
    section.domains[domain.id] = std::move(newDomain);
    auto outerLoop = std::make_unique<T_LOOP_D>();
    outerLoop->id = section.nextLoopId++;
    outerLoop->kind = LOOP_DOMAIN_OUTLINE;
    domain.loopIds.push_back(outerLoop->id);
    section.loops[outerLoop->id] = std::move(outerLoop);
    return domain;
}

// Traces the outer loop from the start curve chosen against the centroid
// and turns it counter-clockwise. Null when it closes, else the warning
// that refuses the section.
const char* FindOuterLoop(T_SECTION_D& section, T_LOOP_D& outerLoop, const double centroid[2])
{
    int startPoint = 0;
    const int startCurveId = ChooseStartCurve(section, centroid, startPoint);
    if (startCurveId == 0)
        return kOuterLoopNotFoundText;
    T_SCURVE_D& startCurve = *section.FindCurve(startCurveId);
    outerLoop.curveIds.push_back(startCurveId);
    if (!IsClosed(startCurve)) {
        OrientStartCurve(section, startCurve, startPoint, centroid);
        TraceOuterLoop(section, outerLoop);
        const int loopStart = section.FindCurve(outerLoop.curveIds.front())->pointIds.front();
        const int loopEnd = section.FindCurve(outerLoop.curveIds.back())->pointIds.back();
        if (loopStart != loopEnd)
            return kOuterLoopNotClosedText;
    }
    return OrientOuterLoop(section, outerLoop) ? nullptr : kOuterLoopNotFoundText;
}

// Every curve off the outer loop (outerCurveIds, sorted) becomes a loop of
// its own in the domain, classified once the domains are built.
void AddInnerCurveLoops(T_SECTION_D& section, T_DOMAIN_D& domain, const std::vector<int>& outerCurveIds)
{
    for (const auto& [id, curve] : section.curves) {
        if (std::binary_search(outerCurveIds.begin(), outerCurveIds.end(), id))
            continue;
        auto inner = std::make_unique<T_LOOP_D>();
        inner->id = section.nextLoopId++;
        inner->kind = LOOP_UNCLASSIFIED;
        inner->curveIds = {id};
        domain.loopIds.push_back(inner->id);
        section.loops[inner->id] = std::move(inner);
    }
}

// While the section is built, each model curve copied into it holds the id
// of its copy in `work`. Gives the model curves back.
void ReleaseModelCurves(CSectModel& model, const T_SECTION_D& section)
{
    for (int curveId : section.curveIds) {
        if (T_CURVE_D* curve = model.FindCurve(curveId))
            curve->work = 0;
    }
}

// Gives the model curves back and keeps in the section's list those whose
// copy the section still holds. Returns the model curve of each copy, by
// the copy's id.
std::map<int, int> ReleaseCopiedCurves(CSectModel& model, T_SECTION_D& section)
{
    std::map<int, int> drawnCurveOf;
    std::erase_if(section.curveIds, [&model, &section, &drawnCurveOf](int curveId) {
        T_CURVE_D* curve = model.FindCurve(curveId);
        const bool dropped = !curve || !section.FindCurve(curve->work);
        if (curve) {
            drawnCurveOf[curve->work] = curveId;
            curve->work = 0;
        }
        return dropped;
    });
    return drawnCurveOf;
}

// Facets the section's curves into the domain, or clears the facets when
// the section needs none. False after reporting why it could not.
bool FacetSection(CSectModel& model, T_SECTION_D& section, int domainId, const std::map<int, int>& drawnCurveOf,
                  const std::vector<std::array<double, 2>>& drawn)
{
    FacetingGap gap;
    const int faceting = FacetPlaneSectionOrFindGap(
        model, section, static_cast<int>(section.points.size()) > kProgressAbovePointCount, gap);
    if (faceting == 0) {
        if (gap.curveId != 0)
            ReportFacetingGapAsDrawn(model, section, gap, drawnCurveOf, drawn);
        else
            model.m_reporter.ShowError(kFacetingFailedText);
        return false;
    }
    if (faceting == 1) {
        section.facets.clear();
        section.nextFacetId = 1;
    } else {
        for (auto& [id, facet] : section.facets)
            facet->domainId = domainId;
    }
    return true;
}

// Divides the section into its domains and decides which are used. Null
// when every loop bounds a domain, else the warning that refuses the section.
const char* BuildDomains(CSectModel& model, T_SECTION_D& section, const std::vector<int>& outerCurveIds)
{
    if (!model.BuildPlaneDomains(&section))
        return kDomainsFailedText;
    for (const auto& [id, loop] : section.loops) {
        if (loop->kind == LOOP_OPEN_CHAIN || loop->kind == LOOP_UNCLASSIFIED)
            return kNotSimplyConnectedText;
    }
    DecideDomainUse(section, outerCurveIds);
    return nullptr;
}

// The section was built in coordinates normalised by the curves' extent;
// its points go back to where they were drawn.
void RestoreDrawnCoordinates(T_SECTION_D& section, const std::vector<std::array<double, 2>>& drawn)
{
    for (auto& [id, point] : section.points) {
        point->xy[0] = drawn.at(static_cast<size_t>(id) - 1)[0];
        point->xy[1] = drawn.at(static_cast<size_t>(id) - 1)[1];
    }
}

} // namespace

int CSectModel::BuildPlaneSection(std::string name, std::vector<int>* curveIds, bool hasLocation, double location,
                                  const int colour[3], bool mergeStraightLines, double mergeAngle,
                                  CurvesLeftForIslands* left)
{
    if (!CheckHeldLocation(*this, location))
        return 0;
    BoundingBox box;
    CheckedPlaneCurves ownCheck;
    // The merge changes curves that the files of the curves left hold.
    const bool byFiles = left != nullptr && !mergeStraightLines;
    if (!(byFiles ? left->Check(*this, box) : CheckPlaneSectionCurves(*this, *curveIds, box, ownCheck)) ||
        !CheckIdLimit(IdKind::Section, 1))
        return 0;
    if (mergeStraightLines)
        MergeStraightLines(*curveIds, mergeAngle);

    std::unique_ptr<T_SECTION_D> built = NewPlaneSection(*this, name, hasLocation, location, colour);
    T_SECTION_D& section = *built;
    T_DOMAIN_D& domain = AddDomainWithOuterLoop(section);
    T_LOOP_D& outerLoop = *section.FindLoop(domain.loopIds.front());

    // After its box, every failure releases the model curves and discards
    // the section, also once it has entered the model.
    const auto discard = [&] {
        ReleaseModelCurves(*this, section);
        m_sections.erase(section.id);
        return 0;
    };
    const auto fail = [&](const char* warning) {
        m_reporter.ShowWarning(warning);
        return discard();
    };

    // The start of the outer loop is sought from the mean of every point
    // left, in the island or not.
    double centroid[2];
    double meanLeft[2];
    const std::vector<int> copied = byFiles ? left->NextIslandCurves(box, meanLeft) : *curveIds;
    std::vector<std::array<double, 2>> drawn;  // by section point id, from 1
    if (!CopyCurvesIntoSection(*this, section, copied, box, drawn, centroid))
        return discard();
    if (byFiles)
        CopyPoint2(meanLeft, centroid);

    if (const char* refusal = FindOuterLoop(section, outerLoop, centroid))
        return fail(refusal);
    DropOutsideCurves(section, outerLoop);
    std::vector<int> outerCurveIds = outerLoop.curveIds;
    std::sort(outerCurveIds.begin(), outerCurveIds.end());
    AddInnerCurveLoops(section, domain, outerCurveIds);
    const std::map<int, int> drawnCurveOf = ReleaseCopiedCurves(*this, section);

    // The island's curves are left no more; once none is left, the files of
    // the curves left go before the faceting, the peak of the build.
    if (left)
        left->Take(section.curveIds);

    m_sections[section.id] = std::move(built);
    if (!FacetSection(*this, section, domain.id, drawnCurveOf, drawn))
        return discard();
    if (const char* refusal = BuildDomains(*this, section, outerCurveIds))
        return fail(refusal);
    RestoreDrawnCoordinates(section, drawn);
    return section.id;
}
