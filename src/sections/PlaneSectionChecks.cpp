#include "sections/PlaneSectionChecks.h"

#include "model/BoundingBox.h"
#include "model/Geometry.h"
#include "model/SectModel.h"
#include "model/SegmentTree.h"
#include "model/TextFormat.h"
#include "sections/SectionCurveChecks.h"

#include <algorithm>
#include <cmath>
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
// generation, as section points are; angles within the same share of a
// straight one are straight.
constexpr double kWithinSegmentShare = 1e-6;

// How far off its line, as a share of a segment's length, a point may lie
// and still pass the cosine rule of LiesWithinSegment: a point at height h
// over the middle of a segment of length L sees its ends under an angle
// 4h/L short of straight, whose cosine is about -1 + 8h²/L², so the rule
// takes h up to L·sqrt(kWithinSegmentShare / 8), 3.5e-4 of it; a box
// around a horizontal or vertical segment, flat without it, is widened by
// this much, with room to spare, so that such a point is looked at.
constexpr double kOffLineReachShare = 1e-3;
static_assert(8.0 * kOffLineReachShare * kOffLineReachShare >= kWithinSegmentShare,
              "the segments' boxes must reach every point the cosine rule takes as on a segment");

// Half a curve must exceed the tolerance by this share of it.
constexpr double kToleranceMargin = 1e-6;

const char* const kPlaneRefusalLead = "Cannot generate a new plane section.\n\n";

// The listed curves with their points, looked up once.
struct CheckedCurve {
    const T_CURVE_D* curve = nullptr;
    std::vector<const T_POINT_D*> points;
};

bool SameSegment(int a1, int a2, int b1, int b2)
{
    return (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
}

// p lies on segment a-b, away from both of its ends; endGap is absolute, the
// straightness of a-p-b relative, so the test holds at every scale.
bool LiesWithinSegment(const double a[2], const double b[2], const double p[2], double endGap)
{
    const double toA = Distance(p, a);
    const double toB = Distance(p, b);
    if (toA < endGap || toB < endGap)
        return false;
    const double cosine = ((a[0] - p[0]) * (b[0] - p[0]) + (a[1] - p[1]) * (b[1] - p[1])) / (toA * toB);
    return cosine <= -1.0 + kWithinSegmentShare;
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
};

// How segment a1-a2 meets segment b1-b2 beyond sharing an end: one end lying
// on the other segment while the rest leaves its line is a touch; ends of
// both on each other's line, or a crossing, is an overlap or a cut.
PairFault SegmentsMeetInside(const T_POINT_D& a1, const T_POINT_D& a2, const T_POINT_D& b1, const T_POINT_D& b2,
                             double endGap)
{
    const bool b1OnA = LiesWithinSegment(a1.xy, a2.xy, b1.xy, endGap);
    const bool b2OnA = LiesWithinSegment(a1.xy, a2.xy, b2.xy, endGap);
    const bool a1OnB = LiesWithinSegment(b1.xy, b2.xy, a1.xy, endGap);
    const bool a2OnB = LiesWithinSegment(b1.xy, b2.xy, a2.xy, endGap);
    const int onOther = int(b1OnA) + int(b2OnA) + int(a1OnB) + int(a2OnB);
    if (onOther == 1) {
        const T_POINT_D* end = b1OnA ? &b1 : b2OnA ? &b2 : a1OnB ? &a1 : &a2;
        const T_POINT_D* farEnd = end == &b1 ? &b2 : end == &b2 ? &b1 : end == &a1 ? &a2 : &a1;
        const bool onA = b1OnA || b2OnA;
        const T_POINT_D& s1 = onA ? a1 : b1;
        const T_POINT_D& s2 = onA ? a2 : b2;
        // The far end on the line too (beyond the segment) is an overlap.
        const double across = SignedTriangleArea(s1.xy, s2.xy, farEnd->xy);
        const double length = Distance(s1.xy, s2.xy);
        if (std::fabs(across) > kWithinSegmentShare * length * Distance(end->xy, farEnd->xy))
            return {PairFault::TOUCH, end};
    }
    // Two segments crossing at a point inside both would cut the region
    // without a shared point to trace along.
    if (onOther > 0 || SegmentsCross(a1.xy, a2.xy, b1.xy, b2.xy))
        return {PairFault::OVERLAP, nullptr};
    return {};
}

bool ReportTouch(const CSectModel& model, const T_CURVE_D& toucher, const T_CURVE_D& touched, const T_POINT_D& point)
{
    return model.m_reporter.ShowWarning(
        kPlaneRefusalLead +
        FormatText("Curve [%d] touches curve [%d] at point [%d] (%.10g, %.10g), between two points of curve [%d].\n\n"
                   "Split curve [%d] at that point, or draw the curves apart.",
                   toucher.id, touched.id, point.id, point.xy[0], point.xy[1],
                   touched.id, touched.id));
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
    NearSegments(const std::vector<CheckedCurve>& curves, double endGap)
    {
        std::vector<TreeSegment> boxes;
        for (size_t c = 0; c < curves.size(); ++c) {
            const std::vector<const T_POINT_D*>& points = curves[c].points;
            firstOfCurve_.push_back(segments_.size());
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                const double* a = points[i]->xy;
                const double* b = points[i + 1]->xy;
                const double reach = endGap + kOffLineReachShare * Distance(a, b);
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
                          bool& endsNearlyMeet)
{
    const double endGap = kWithinSegmentShare * extent;
    const NearSegments near(curves, endGap);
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
                    return model.m_reporter.ShowWarning(
                        kPlaneRefusalLead + FormatText("Curves [%d] and [%d] coincide.", a.curve->id, b.curve->id));
                }
                const PairFault fault = SegmentsMeetInside(a1, a2, b1, b2, endGap);
                if (fault.kind == PairFault::TOUCH) {
                    const bool aTouches = fault.point == &a1 || fault.point == &a2;
                    return ReportTouch(model, aTouches ? *a.curve : *b.curve, aTouches ? *b.curve : *a.curve,
                                       *fault.point);
                }
                if (fault.kind == PairFault::OVERLAP) {
                    return model.m_reporter.ShowWarning(
                        kPlaneRefusalLead +
                        FormatText("Curves [%d] and [%d] overlap or cross each other.", a.curve->id, b.curve->id));
                }
            }
        }
        // No tolerance is small enough for a curve that goes nowhere.
        if (length == 0.0)
            return model.m_reporter.ShowWarning(kPlaneRefusalLead +
                                                FormatText("Curve [%d] has no length.", a.curve->id));
        if (length / 2.0 < model.m_tolerance * (1.0 + kToleranceMargin)) {
            return model.m_reporter.ShowWarning(
                FormatText("Tolerance [%s] is too large.\n\nIt should be less than the half of the length [%s] "
                           "of the shortest curve [%d].",
                           Figure(model.m_tolerance).c_str(), Figure(length).c_str(), a.curve->id));
        }
    }
    return true;
}

// A curve that names a point twice in a row has a segment that goes nowhere,
// which the outline and the facets cannot follow. A curve that never leaves
// its point is left to the length rule.
bool CheckNoPointTwiceInARow(const CSectModel& model, const std::vector<CheckedCurve>& curves)
{
    for (const CheckedCurve& checked : curves) {
        const std::vector<int>& ids = checked.curve->pointIds;
        const auto repeated = std::adjacent_find(ids.begin(), ids.end());
        const bool staysAtOnePoint = std::all_of(ids.begin(), ids.end(), [&ids](int id) { return id == ids.front(); });
        if (repeated == ids.end() || staysAtOnePoint)
            continue;
        return model.m_reporter.ShowWarning(
            kPlaneRefusalLead +
            FormatText("Curve [%d] names point [%d] twice in a row.", checked.curve->id, *repeated));
    }
    return true;
}

// Every open curve must share both its ends with ends of other curves.
bool CheckConnections(const CSectModel& model, const std::vector<CheckedCurve>& curves)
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
            return ReportUnconnectedCurve(model, curve.id, firstJoined ? last : first);
    }
    return true;
}

// Refuses a selection of parts, curves joined through shared points, one of
// which lies narrower along x or y than the share of the selection's extent
// within which the section's points are one: far from the others, that part
// would fall flat. Its first curve is named.
bool CheckPartsNotTooFarApart(const CSectModel& model, const std::vector<CheckedCurve>& curves,
                              const BoundingBox& extent)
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
        return model.m_reporter.ShowWarning(
            kPlaneRefusalLead +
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
    return model.m_reporter.ShowWarning(
        kPlaneRefusalLead +
        FormatText("Curve [%d] is not connected with other curve(s) at point [%d].", curveId, pointId));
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

bool CheckPlaneSectionCurves(const CSectModel& model, const std::vector<int>& curveIds, BoundingBox& extent,
                             CheckedPlaneCurves& checked)
{
    checked = {};
    if (!CheckCurvesFreeForSection(model, curveIds) || !MeasureCurvesExtent(model, curveIds, extent))
        return false;
    if (!CheckExtentNotFlat(model, extent))
        return false;

    std::vector<CheckedCurve> curves;
    for (int curveId : curveIds) {
        CheckedCurve checked;
        checked.curve = model.FindCurve(curveId);
        for (int pointId : checked.curve->pointIds)
            checked.points.push_back(model.FindPoint(pointId));
        // A curve without points has no ends to join or length to measure.
        if (checked.points.empty())
            return model.m_reporter.ShowWarning(kOuterLoopNotFoundText);
        curves.push_back(std::move(checked));
    }
    bool endsNearlyMeet = false;
    if (!CheckNoPointTwiceInARow(model, curves) ||
        !CheckPairsAndLengths(model, curves, extent.LargerSide(), endsNearlyMeet) ||
        !CheckConnections(model, curves) || !CheckPartsNotTooFarApart(model, curves, extent))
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
