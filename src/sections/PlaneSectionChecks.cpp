#include "sections/PlaneSectionChecks.h"

#include "model/BoundingBox.h"
#include "model/Geometry.h"
#include "model/SectModel.h"
#include "model/SegmentTree.h"
#include "model/TextFormat.h"
#include "sections/SectionCurveChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

const char* const kOuterLoopNotFoundText =
    "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves correctly and then try again.";
const char* const kOuterLoopNotClosedText =
    "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves or exclude the outside curves "
    "of the closed loop in selection.";

namespace {

// Ends closer than this share of the curves' extent are one point to the
// generation, as section points are.
constexpr double kWithinSegmentShare = 1e-6;

// Half a curve must exceed the tolerance by this share of it.
constexpr double kToleranceMargin = 1e-6;

const char* const kPlaneRefusalLead = "Cannot generate a new plane section.\n\n";

// How the check's refusals are worded: Generate opens them with its lead,
// the tolerance rule and the outer loop's with none; a calculation opens
// every one with its own and closes it with what to do.
struct RefusalWords {
    std::string lead = kPlaneRefusalLead;
    std::string plainLead;
    std::string close;

    // False, after showing the body opened by the lead, or by the plain one.
    bool Refuse(const CSectModel& model, const std::string& body, bool led = true) const
    {
        return model.m_reporter.ShowWarning((led ? lead : plainLead) + body + close);
    }
};

// The listed curves with their points, looked up once.
struct CheckedCurve {
    const T_CURVE_D* curve = nullptr;
    std::vector<const T_POINT_D*> points;
};

bool SameSegment(int a1, int a2, int b1, int b2)
{
    return (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
}

// How near a point must come to a segment to lie on it: the tolerance,
// measured as a distance, so that what touches does not depend on how long
// the segment is or how the outline is split into curves; in a section so
// large that its points within a millionth of its extent are one (endGap),
// that share is the least.
struct SegmentReach {
    double endGap;
    double tolerance;
    double reach() const { return std::max(tolerance, endGap); }
};

// How far p lies from segment a-b when it lies beside it, away from both of
// its ends; infinity for a point at an end.
double DistanceInsideSegment(const double a[2], const double b[2], const double p[2], double endGap)
{
    if (Distance(p, a) < endGap || Distance(p, b) < endGap)
        return std::numeric_limits<double>::infinity();
    return DistanceToSegment(a, b, p);
}

// A figure of a refusal: three decimals where they show four digits, else
// four significant digits, so that a small length never reads 0.000.
std::string Figure(double value)
{
    return std::fabs(value) >= 1.0 ? FormatText("%.3lf", value) : FormatText("%.4g", value);
}

struct PairFault {
    enum Kind { NONE, OVERLAP, TOUCH } kind = NONE;
    const T_POINT_D* point = nullptr;  // for TOUCH, the end lying on the other segment
    double gap = 0.0;  // how near the two segments come: 0 where they cross
};

// How segment a1-a2 meets segment b1-b2 beyond sharing an end: one end lying
// on the other segment while the rest leaves its line is a touch; ends of
// both on each other's line, or a crossing, is an overlap or a cut.
PairFault SegmentsMeetInside(const T_POINT_D& a1, const T_POINT_D& a2, const T_POINT_D& b1, const T_POINT_D& b2,
                             const SegmentReach& near)
{
    const double b1ToA = DistanceInsideSegment(a1.xy, a2.xy, b1.xy, near.endGap);
    const double b2ToA = DistanceInsideSegment(a1.xy, a2.xy, b2.xy, near.endGap);
    const double a1ToB = DistanceInsideSegment(b1.xy, b2.xy, a1.xy, near.endGap);
    const double a2ToB = DistanceInsideSegment(b1.xy, b2.xy, a2.xy, near.endGap);
    const double reach = near.reach();
    const bool b1OnA = b1ToA < reach;
    const bool b2OnA = b2ToA < reach;
    const bool a1OnB = a1ToB < reach;
    const bool a2OnB = a2ToB < reach;
    const int onOther = int(b1OnA) + int(b2OnA) + int(a1OnB) + int(a2OnB);
    const double gap = std::min({b1ToA, b2ToA, a1ToB, a2ToB});
    if (onOther == 1) {
        const T_POINT_D* end = b1OnA ? &b1 : b2OnA ? &b2 : a1OnB ? &a1 : &a2;
        const T_POINT_D* farEnd = end == &b1 ? &b2 : end == &b2 ? &b1 : end == &a1 ? &a2 : &a1;
        const bool onA = b1OnA || b2OnA;
        const T_POINT_D& s1 = onA ? a1 : b1;
        const T_POINT_D& s2 = onA ? a2 : b2;
        // The far end near the line too (beyond the segment) is an overlap.
        const double farFromLine = 2.0 * std::fabs(SignedTriangleArea(s1.xy, s2.xy, farEnd->xy)) /
                                   Distance(s1.xy, s2.xy);
        if (farFromLine >= reach)
            return {PairFault::TOUCH, end, gap};
    }
    // Two segments crossing at a point inside both would cut the region
    // without a shared point to trace along.
    if (SegmentsCross(a1.xy, a2.xy, b1.xy, b2.xy))
        return {PairFault::OVERLAP, nullptr, 0.0};
    if (onOther > 0)
        return {PairFault::OVERLAP, nullptr, gap};
    return {};
}

// Whether the segments meet only within a share of the extent at which the
// section's points are one: they touch or cross where drawn.
bool MeetWhereDrawn(const PairFault& fault, const SegmentReach& near)
{
    return fault.gap < near.endGap;
}

bool ReportTouch(const CSectModel& model, const T_CURVE_D& toucher, const T_CURVE_D& touched,
                 const PairFault& fault, const SegmentReach& near, const RefusalWords& words)
{
    const T_POINT_D& point = *fault.point;
    const std::string split = FormatText("Split curve [%d] at that point, or draw the curves apart.", touched.id);
    if (MeetWhereDrawn(fault, near)) {
        return words.Refuse(
            model, FormatText("Curve [%d] touches curve [%d] at point [%d] (%.10g, %.10g), between two points of "
                              "curve [%d].\n\n",
                              toucher.id, touched.id, point.id, point.xy[0], point.xy[1], touched.id) +
                       split);
    }
    return words.Refuse(
        model,
        FormatText("Curve [%d] comes within %s of curve [%d] at point [%d] (%.10g, %.10g), between two points "
                   "of curve [%d], nearer than the tolerance %s: the curves touch there.\n\n",
                   toucher.id, Figure(fault.gap).c_str(), touched.id, point.id, point.xy[0], point.xy[1],
                   touched.id, Figure(near.tolerance).c_str()) +
        split);
}

bool ReportOverlap(const CSectModel& model, const T_CURVE_D& a, const T_CURVE_D& b, const PairFault& fault,
                   const SegmentReach& near, const RefusalWords& words)
{
    if (MeetWhereDrawn(fault, near))
        return words.Refuse(model, FormatText("Curves [%d] and [%d] overlap or cross each other.", a.id, b.id));
    return words.Refuse(
        model,
        FormatText("Curves [%d] and [%d] run within %s of each other, nearer than the tolerance %s, without "
                   "meeting at their points.\n\nDraw the curves further apart, or let them meet at their points.",
                   a.id, b.id, Figure(fault.gap).c_str(), Figure(near.tolerance).c_str()));
}

} // namespace

bool ReportStepTooShort(const CSectModel& model, const T_CURVE_D& curve, const T_POINT_D& from,
                        const T_POINT_D& to, const BoundingBox& extent)
{
    return model.m_reporter.ShowWarning(
        kPlaneRefusalLead +
        FormatText("Curve [%d] steps only %s from point [%d] to point [%d], where the tolerance is %s: in a "
                   "section %s wide and %s high, points closer than a millionth of its width or height are "
                   "one.\n\nDraw the step longer, or set the tolerance above the step so that its points are joined.",
                   curve.id, Figure(Distance(from.xy, to.xy)).c_str(), from.id, to.id,
                   Figure(model.m_tolerance).c_str(), Figure(extent.Side(0)).c_str(),
                   Figure(extent.Side(1)).c_str()));
}

bool ReportFacetingGap(const CSectModel& model, const T_CURVE_D& curve, const T_POINT_D& point)
{
    return model.m_reporter.ShowWarning(
        kPlaneRefusalLead +
        FormatText("The facets cannot follow curve [%d] from point [%d] (%.10g, %.10g).\n\n"
                   "Redraw the curves near that point and try again.",
                   curve.id, point.id, point.xy[0], point.xy[1]));
}

namespace {

// A segment of a listed curve: its curve's place in the list, its own place
// in the curve, and the box around it widened by as far as a point may lie
// from it and still count as on it.
struct FiledSegment {
    size_t curve;
    size_t index;
    BoundingBox reach;
};

// The segments, each filed in the tree as its box, so that those that may
// meet a segment are found without looking at every other one.
class NearSegments {
public:
    NearSegments(const std::vector<CheckedCurve>& curves, double reach)
    {
        std::vector<TreeSegment> boxes;
        for (size_t c = 0; c < curves.size(); ++c) {
            const std::vector<const T_POINT_D*>& points = curves[c].points;
            firstOfCurve_.push_back(segments_.size());
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                const double* a = points[i]->xy;
                const double* b = points[i + 1]->xy;
                FiledSegment segment{c, i, {}};
                segment.reach.Add(a);
                segment.reach.Add(b);
                segment.reach.Widen(reach);
                const int filed = static_cast<int>(segments_.size());
                boxes.push_back(BoxAsSegment(segment.reach, filed));
                segments_.push_back(segment);
            }
        }
        boxes_ = SegmentTree(std::move(boxes));
    }

    // The other segments, of its own curve too, whose boxes overlap that of
    // segment `index` of curve `curve`, in list order: curve by curve,
    // segment by segment.
    std::vector<const FiledSegment*> Near(size_t curve, size_t index) const
    {
        const size_t self = firstOfCurve_[curve] + index;
        const BoundingBox& reach = segments_[self].reach;
        std::vector<int> found = boxes_.Overlapping(reach.low, reach.high);
        std::sort(found.begin(), found.end());
        std::vector<const FiledSegment*> near;
        for (const int k : found) {
            if (static_cast<size_t>(k) != self)
                near.push_back(&segments_[static_cast<size_t>(k)]);
        }
        return near;
    }

private:
    std::vector<FiledSegment> segments_;  // curve by curve, segment by segment
    std::vector<size_t> firstOfCurve_;
    SegmentTree boxes_{{}};
};

// Whether an end of one segment lies nearer than endGap to an end of the
// other without being that point.
bool EndsNearlyMeet(const T_POINT_D& a1, const T_POINT_D& a2, const T_POINT_D& b1, const T_POINT_D& b2, double endGap)
{
    for (const T_POINT_D* a : {&a1, &a2}) {
        for (const T_POINT_D* b : {&b1, &b2}) {
            if (a->id != b->id && Distance(a->xy, b->xy) < endGap)
                return true;
        }
    }
    return false;
}

// Pairwise segment tests and the tolerance rule, curve by curve. Notes in
// endsNearlyMeet whether the ends of two segments tested lie nearer than the
// end gap without being one point.
bool CheckPairsAndLengths(const CSectModel& model, const std::vector<CheckedCurve>& curves, double extent,
                          const RefusalWords& words, bool& endsNearlyMeet)
{
    const SegmentReach reach{kWithinSegmentShare * extent, model.m_tolerance};
    const double endGap = reach.endGap;
    const NearSegments near(curves, reach.reach());
    for (size_t c = 0; c < curves.size(); ++c) {
        const CheckedCurve& a = curves[c];
        double length = 0.0;
        for (size_t i = 0; i + 1 < a.points.size(); ++i) {
            const T_POINT_D& a1 = *a.points[i];
            const T_POINT_D& a2 = *a.points[i + 1];
            length += Distance(a1.xy, a2.xy);
            for (const FiledSegment* other : near.Near(c, i)) {
                // A curve meets its own segments as it meets other curves'
                // (a curve listed twice is not compared with itself).
                const CheckedCurve& b = curves[other->curve];
                if (other->curve != c && b.curve->id == a.curve->id)
                    continue;
                const T_POINT_D& b1 = *b.points[other->index];
                const T_POINT_D& b2 = *b.points[other->index + 1];
                endsNearlyMeet = endsNearlyMeet || EndsNearlyMeet(a1, a2, b1, b2, endGap);
                if (SameSegment(a1.id, a2.id, b1.id, b2.id)) {
                    return words.Refuse(model,
                                        FormatText("Curves [%d] and [%d] coincide.", a.curve->id, b.curve->id));
                }
                const PairFault fault = SegmentsMeetInside(a1, a2, b1, b2, reach);
                if (fault.kind == PairFault::TOUCH) {
                    const bool aTouches = fault.point == &a1 || fault.point == &a2;
                    return ReportTouch(model, aTouches ? *a.curve : *b.curve, aTouches ? *b.curve : *a.curve,
                                       fault, reach, words);
                }
                if (fault.kind == PairFault::OVERLAP)
                    return ReportOverlap(model, *a.curve, *b.curve, fault, reach, words);
            }
        }
        // No tolerance is small enough for a curve that goes nowhere.
        if (length == 0.0)
            return words.Refuse(model, FormatText("Curve [%d] has no length.", a.curve->id));
        if (length / 2.0 < model.m_tolerance * (1.0 + kToleranceMargin)) {
            return words.Refuse(
                model,
                FormatText("Tolerance [%s] is too large.\n\nIt should be less than the half of the length [%s] "
                           "of the shortest curve [%d].",
                           Figure(model.m_tolerance).c_str(), Figure(length).c_str(), a.curve->id),
                false);
        }
    }
    return true;
}

// A curve that names a point twice in a row has a segment that goes nowhere,
// which the outline and the facets cannot follow. A curve that never leaves
// its point is left to the length rule.
bool CheckNoPointTwiceInARow(const CSectModel& model, const std::vector<CheckedCurve>& curves,
                             const RefusalWords& words)
{
    for (const CheckedCurve& checked : curves) {
        const std::vector<int>& ids = checked.curve->pointIds;
        const auto repeated = std::adjacent_find(ids.begin(), ids.end());
        const bool staysAtOnePoint = std::all_of(ids.begin(), ids.end(), [&ids](int id) { return id == ids.front(); });
        if (repeated == ids.end() || staysAtOnePoint)
            continue;
        return words.Refuse(model,
                            FormatText("Curve [%d] names point [%d] twice in a row.", checked.curve->id, *repeated));
    }
    return true;
}

std::string UnconnectedCurveText(int curveId, int pointId)
{
    return FormatText("Curve [%d] is not connected with other curve(s) at point [%d].", curveId, pointId);
}

// Every open curve must share both its ends with ends of other curves.
bool CheckConnections(const CSectModel& model, const std::vector<CheckedCurve>& curves, const RefusalWords& words)
{
    if (curves.size() < 2)
        return true;
    // How many curves end at each point, each curve counted once.
    std::unordered_map<int, int> curvesEndingAt;
    std::unordered_set<int> counted;
    for (const CheckedCurve& checked : curves) {
        const T_CURVE_D& curve = *checked.curve;
        if (!counted.insert(curve.id).second)
            continue;
        ++curvesEndingAt[curve.pointIds.front()];
        if (curve.pointIds.back() != curve.pointIds.front())
            ++curvesEndingAt[curve.pointIds.back()];
    }
    for (const CheckedCurve& checked : curves) {
        const T_CURVE_D& curve = *checked.curve;
        const int first = curve.pointIds.front();
        const int last = curve.pointIds.back();
        if (first == last)
            continue;
        const bool firstJoined = curvesEndingAt[first] > 1;
        const bool lastJoined = curvesEndingAt[last] > 1;
        if (!firstJoined || !lastJoined)
            return words.Refuse(model, UnconnectedCurveText(curve.id, firstJoined ? last : first));
    }
    return true;
}

// Refuses a selection of parts, curves joined through shared points, one of
// which lies narrower along x or y than the share of the selection's extent
// within which the section's points are one: far from the others, that part
// would fall flat. Its first curve is named.
bool CheckPartsNotTooFarApart(const CSectModel& model, const std::vector<CheckedCurve>& curves,
                              const BoundingBox& extent, const RefusalWords& words)
{
    std::vector<size_t> parent(curves.size());
    for (size_t c = 0; c < curves.size(); ++c)
        parent[c] = c;
    const auto root = [&parent](size_t c) {
        while (parent[c] != c)
            c = parent[c] = parent[parent[c]];
        return c;
    };
    std::unordered_map<int, size_t> curveOfPoint;
    for (size_t c = 0; c < curves.size(); ++c) {
        for (const T_POINT_D* point : curves[c].points) {
            const auto [first, isNew] = curveOfPoint.try_emplace(point->id, c);
            if (!isNew)
                parent[root(c)] = root(first->second);
        }
    }
    std::vector<BoundingBox> partBox(curves.size());
    for (size_t c = 0; c < curves.size(); ++c) {
        for (const T_POINT_D* point : curves[c].points)
            partBox[root(c)].Add(point->xy);
    }
    for (size_t c = 0; c < curves.size(); ++c) {
        const BoundingBox& box = partBox[root(c)];
        if (box.Side(0) >= kCoincidentSectionPoints * extent.Side(0) &&
            box.Side(1) >= kCoincidentSectionPoints * extent.Side(1))
            continue;
        return words.Refuse(
            model,
            FormatText("The parts lie too far apart for their size: the part of curve [%d] is %s wide and %s high, "
                       "in a selection %s wide and %s high, where points closer than a millionth of its width or "
                       "height are one.\n\nGenerate the far parts as sections of their own, or draw them nearer.",
                       curves[c].curve->id, Figure(box.Side(0)).c_str(), Figure(box.Side(1)).c_str(),
                       Figure(extent.Side(0)).c_str(), Figure(extent.Side(1)).c_str()));
    }
    return true;
}

} // namespace

bool ReportUnconnectedCurve(const CSectModel& model, int curveId, int pointId)
{
    return RefusalWords().Refuse(model, UnconnectedCurveText(curveId, pointId));
}

bool MeasureCurvesExtent(const CSectModel& model, const std::vector<int>& curveIds, BoundingBox& extent)
{
    extent = {};
    for (int curveId : curveIds) {
        const T_CURVE_D* curve = model.FindCurve(curveId);
        if (!curve)
            return model.m_reporter.ReportCurveNotFound(curveId);
        for (int pointId : curve->pointIds) {
            const T_POINT_D* point = model.FindPoint(pointId);
            if (!point)
                return model.m_reporter.ReportPointNotFound(pointId);
            extent.Add(point->xy);
        }
    }
    return true;
}

bool CheckExtentNotFlat(const CSectModel& model, const BoundingBox& extent)
{
    if (extent.Side(0) > 0.0 && extent.Side(1) > 0.0)
        return true;
    return model.m_reporter.ShowWarning(kOuterLoopNotFoundText);
}

namespace {

// Every check of the curves that their geometry decides, each refusal
// worded by words; the box around the curves comes back in extent, the
// curves with their points in curves.
bool CheckCurveGeometry(const CSectModel& model, const std::vector<int>& curveIds, const RefusalWords& words,
                        BoundingBox& extent, std::vector<CheckedCurve>& curves, bool& endsNearlyMeet)
{
    if (!MeasureCurvesExtent(model, curveIds, extent))
        return false;
    if (!(extent.Side(0) > 0.0 && extent.Side(1) > 0.0))
        return words.Refuse(model, kOuterLoopNotFoundText, false);
    for (int curveId : curveIds) {
        CheckedCurve checked;
        checked.curve = model.FindCurve(curveId);
        for (int pointId : checked.curve->pointIds)
            checked.points.push_back(model.FindPoint(pointId));
        // A curve without points has no ends to join or length to measure.
        if (checked.points.empty())
            return words.Refuse(model, kOuterLoopNotFoundText, false);
        curves.push_back(std::move(checked));
    }
    return CheckNoPointTwiceInARow(model, curves, words) &&
           CheckPairsAndLengths(model, curves, extent.LargerSide(), words, endsNearlyMeet) &&
           CheckConnections(model, curves, words) && CheckPartsNotTooFarApart(model, curves, extent, words);
}

} // namespace

bool CheckPlaneSectionCurves(const CSectModel& model, const std::vector<int>& curveIds, BoundingBox& extent,
                             CheckedPlaneCurves& checked)
{
    checked = {};
    if (!CheckCurvesFreeForSection(model, curveIds))
        return false;
    std::vector<CheckedCurve> curves;
    bool endsNearlyMeet = false;
    if (!CheckCurveGeometry(model, curveIds, RefusalWords(), extent, curves, endsNearlyMeet))
        return false;
    for (const CheckedCurve& curve : curves) {
        BoundingBox box;
        for (const T_POINT_D* point : curve.points)
            box.Add(point->xy);
        checked.boxes.emplace(curve.curve->id, box);
    }
    checked.partsPassPairs = !endsNearlyMeet;
    return true;
}

bool CheckGeneratedPlaneSectionCurves(const CSectModel& model, const T_SECTION_D& section)
{
    RefusalWords words;
    words.lead = FormatText("Cannot calculate plane section [%s]: its curves do not pass the check that Generate "
                            "makes of them.\n\n",
                            section.name.c_str());
    words.plainLead = words.lead;
    words.close = "\n\n(Delete the section, keeping its curves, to mend them; then generate it again.)";
    BoundingBox extent;
    std::vector<CheckedCurve> curves;
    bool endsNearlyMeet = false;
    return CheckCurveGeometry(model, section.curveIds, words, extent, curves, endsNearlyMeet);
}
