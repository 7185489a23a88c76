#include "commands/DividedShapes.h"

#include "commands/CreationSupport.h"
#include "model/Geometry.h"
#include "model/HeldValueChecks.h"
#include "model/IdLimits.h"
#include "model/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A sweep worked out from coordinates (a fillet's, an arc's through three
// points) misses a whole count of steps by rounding, far less than this part
// of the count; a sweep the user means to be short of it misses by more.
constexpr double kWholeCountSlack = 1e-9;

double MinimumCount(bool closed)
{
    return closed ? 2.0 : 1.0;
}

// A whole count as it is, digit for digit while a double holds every digit.
std::string CountText(double count)
{
    return count < 1e15 ? FormatText("%.0f", count) : FormatText("%.3g", count);
}

// The points the division asks for, when the model has not the ids for them:
// told as the angle, its segments and the count, however large.
std::string TooManyPointsRefusal(const CSectModel& model, const char* kind, double sweep, double segments,
                                 double vertexCount, bool closed)
{
    const std::string angle = closed ? std::string("A whole turn") : FormatText("An angle of %g degrees", sweep);
    return CurveRefusal(kind, FormatText("%s in segments of %g degrees asks for %s points: %s", angle.c_str(),
                                         std::fabs(sweep) / segments, CountText(vertexCount).c_str(),
                                         IdsLeftText(IdKind::Point, model.m_nextPointId).c_str())
                                  .c_str());
}

} // namespace

double DivisionCount(double sweep, double angleStep, bool closed)
{
    const double steps = std::fabs(sweep) / angleStep;
    const double nearest = std::round(steps);
    const double whole = std::fabs(steps - nearest) <= kWholeCountSlack * nearest ? nearest : std::trunc(steps);
    const double minimum = MinimumCount(closed);
    return whole >= minimum ? whole : minimum;
}

ArcDivision DivideCircularArc(const CSectModel& model, double radius, double sweep, bool closed)
{
    ArcDivision division;
    division.sweep = sweep;
    division.segments = DivisionCount(sweep, model.m_angleStep, closed);
    // A segment of angle a has the chord 2 r sin(a / 2); below the tolerance
    // its far end would merge into its near one.
    const double halfChordRatio = model.m_tolerance / (2.0 * radius);
    const double fewestDegrees = halfChordRatio < 1.0 ? 2.0 * RadToDeg(std::asin(halfChordRatio)) : 360.0;
    const double mostSegments = std::max(std::trunc(std::fabs(sweep) / fewestDegrees), MinimumCount(closed));
    if (mostSegments < division.segments) {
        division.segments = mostSegments;
        division.coarserThanStep = true;
    }
    return division;
}

void ReportArcDivision(const CSectModel& model, int curveId, const ArcDivision& division)
{
    if (!division.coarserThanStep)
        return;
    const std::string why = FormatText(": at the angle step of %.3lf degrees its segments would be shorter than the "
                                       "tolerance %.3lf.",
                                       model.m_angleStep, model.m_tolerance);
    const double segmentAngle = std::fabs(division.sweep) / division.segments;
    model.m_reporter.PrintOutput(
        (division.segments == 1.0
             ? FormatText("- Curve [%d] is one segment of %.3lf degrees", curveId, segmentAngle)
             : FormatText("- Curve [%d] is divided into %.0lf equal segments of %.3lf degrees", curveId,
                          division.segments, segmentAngle))
        + why);
}

int CreateDividedEllipticCurve(CSectModel& model, const char* kind, const double centre[2], double xRadius,
                               double yRadius, double startAngle, double sweep, double segments, bool closed,
                               int alignment, double width)
{
    // Far out, a start angle leaves no room for the steps after it (1e150 + 10
    // is 1e150); its part of a turn, which fmod gives exactly, starts the same shape.
    if (!CheckHeldAngle(model, startAngle))
        return 0;
    const double start = std::fmod(startAngle, 360.0);
    const double vertexCount = closed ? segments : segments + 1.0;
    // Asked before sampling, so a tiny angle step cannot run away.
    if (!IdsFit(IdKind::Point, model.m_nextPointId, vertexCount)) {
        model.m_reporter.ShowWarning(TooManyPointsRefusal(model, kind, sweep, segments, vertexCount, closed));
        return 0;
    }

    const T_UCS_D* ucs = model.GetCurrentUcs();
    const double increment = sweep / segments;
    std::vector<XyPosition> samples;
    samples.reserve(static_cast<size_t>(vertexCount));
    for (int i = 0; i < static_cast<int>(vertexCount); ++i) {
        const double t = DegToRad(start + i * increment);
        const double local[2] = {centre[0] + xRadius * std::cos(t), centre[1] + yRadius * std::sin(t)};
        XyPosition global;
        ucs->ToGlobal(local, global.data());
        samples.push_back(global);
    }
    PlannedPoints planned(model);
    const std::vector<int> pointIds = PlanSampledPointIds(planned, samples, closed);
    return CreatePlannedCurve(model, planned, pointIds, alignment, width,
                              CurveRefusal(kind, "Given points are too close."));
}
