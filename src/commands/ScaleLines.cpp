// Curve > Scale Line: lengthening or shortening lines about their midpoints.

#include "commands/CreationSupport.h"
#include "commands/IdLists.h"
#include "model/Geometry.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"
#include "model/UnchangedActionGuard.h"

#include <array>
#include <cmath>

namespace {

// The ends of the line (its points known to exist) scaled by ratio about its
// midpoint.
std::array<XyPosition, 2> ScaledEndsOf(const CSectModel& model, const std::vector<int>& pointIds, double ratio)
{
    // The front and back ids are the line's ends. For a one-point curve both name the same point.
    const double* start = model.FindPoint(pointIds.front())->xy;
    const double* end = model.FindPoint(pointIds.back())->xy;
    std::array<XyPosition, 2> ends;
    for (int i = 0; i < 2; ++i) {
        // For example, start (0,0), end (4,2) and ratio 1.5 give middle (2,1), half spans (3,1.5)
        // and ends (-1,-0.5),(5,2.5). With ratio -1, the ends swap to (4,2),(0,0).
        const double middle = (start[i] + end[i]) / 2.0;
        const double halfSpan = ratio * (end[i] - start[i]) / 2.0;
        ends[0][i] = middle - halfSpan;
        ends[1][i] = middle + halfSpan;
    }
    return ends;
}

} // namespace

bool CSectModel::ScaleLines(std::vector<int> curveIds, double ratio)
{
    // A ratio of 0 would collapse the line to its midpoint, and a ratio of 1 would leave it
    // unchanged.
    if (std::fabs(ratio) < 1e-6)
        return m_reporter.ShowWarning("Ratio cannot be 0.");
    if (std::fabs(1.0 - ratio) < 1e-6)
        return m_reporter.ShowWarning("Ratio cannot be 1.");
    DropRepeatedIds(curveIds);
    // A curve of three or more points is no line and is passed over.
    std::vector<int> lineIds;
    for (int curveId : curveIds) {
        const T_CURVE_D* curve = FindCurve(curveId);
        if (!curve)
            return m_reporter.ReportCurveNotFound(curveId);
        // Curves of three or more points are skipped silently. A missing curve or point stops the
        // whole command.
        if (curve->pointIds.size() >= 3)
            continue;
        if (!AllPointsExist(*this, curve->pointIds))
            return false;
        lineIds.push_back(curveId);
    }
    const bool skippedSection = RemoveSectionCurves(lineIds);
    const bool skippedLoop = RemoveClosedLoopCurves(lineIds);
    if (skippedSection || skippedLoop)
        m_reporter.ShowInfo("Line belonging to the section or the closed loop will be skipped in this operation.");
    if (lineIds.empty())
        return false;
    const int count = static_cast<int>(lineIds.size());
    // Each line may need copies of both its ends, hence two points per line.
    if (!CheckIdLimit(IdKind::Point, 2 * count))
        return false;
    for (int lineId : lineIds) {
        const std::vector<int>& ids = FindCurve(lineId)->pointIds;
        if (ids.empty())
            continue;
        // All scaled ends are checked before the action begins, so a refusal changes nothing.
        for (const XyPosition& end : ScaledEndsOf(*this, ids, ratio)) {
            if (!CheckHeldPosition(*this, end.data()))
                return false;
        }
    }

    const UnchangedActionGuard noEmptyStep(*this);
    BeginUndoAction();
    SetUndoActionTitle(count == 1 ? std::string("Scale 1 line") : FormatText("Scale %d lines", count));
    // Each line in turn takes a copy of an end that anything else holds, so
    // no other curve, and no centroid point, moves with it.
    std::vector<int> newPoints;
    // Every line is detached before any end moves.
    for (int lineId : lineIds) {
        for (const PointCopy& copy : DetachPointsOfMovingCurves({lineId}, {}, FindCurve(lineId)->pointIds))
            newPoints.push_back(copy.copyId);
    }
    if (!newPoints.empty())
        AddNewcomerPoints(newPoints, true);

    for (int lineId : lineIds) {
        // The ids are read again after detaching instead of being kept from the loop before it.
        const std::vector<int>& ids = FindCurve(lineId)->pointIds;
        if (ids.empty())
            continue;
        const std::array<XyPosition, 2> ends = ScaledEndsOf(*this, ids, ratio);
        T_POINT_D* start = FindPoint(ids.front());
        T_POINT_D* end = FindPoint(ids.back());
        // Both ends are saved before either is overwritten.
        SavePointForUndo(start, false);
        SavePointForUndo(end, false);
        CopyPoint2(ends[0].data(), start->xy);
        CopyPoint2(ends[1].data(), end->xy);
    }
    // A line whose ends coincide has no span, so scaling leaves it unchanged.
    if (noEmptyStep.ReportIfNothingChanged("every line has no length to scale"))
        return true;
    // For example, ratio 1.5 prints 150.0%.
    const double percent = ratio * 100.0;
    m_reporter.PrintOutput(count == 1 ? FormatText("1 line is scaled to %.1lf%%.", percent)
                                      : FormatText("%d lines are scaled to %.1lf%%.", count, percent));
    return true;
}
