/*
 * Validates values a command is about to store against what the model can hold, and warns through
 * the model's reporter when it refuses one. Each check returns true for an accepted value and
 * otherwise passes on ShowWarning's false, so a caller can test and return in one statement.
 */
#include "model/HeldValueChecks.h"

#include "model/CoordinateLimits.h"
#include "model/SectModel.h"
#include "model/StoredValues.h"
#include "model/TextFormat.h"

namespace {

// "<what> is invalid." with the range the model holds.
bool RefuseUnheld(const CSectModel& model, const char* what)
{
    // Always yields ShowWarning's false, which makes each caller's `||` give false on a refusal.
    // The text states the bound on both sides.
    return model.m_reporter.ShowWarning(FormatText("%s is invalid.\n\nIt should be a number between -%g and %g.",
                                                   what, kLargestCoordinate, kLargestCoordinate));
}

} // namespace

bool CheckHeldPosition(const CSectModel& model, const double global[2])
{
    // Both components must pass. A single warning covers either one failing and does not say
    // which.
    if (IsHeldCoordinate(global[0]) && IsHeldCoordinate(global[1]))
        return true;
    return RefuseUnheld(model, "Coordinate");
}

bool CheckHeldWidth(const CSectModel& model, double width)
{
    return IsHeldCoordinate(width) || RefuseUnheld(model, "Width");
}

bool CheckHeldAngle(const CSectModel& model, double angle)
{
    return IsHeldCoordinate(angle) || RefuseUnheld(model, "Angle");
}

bool CheckCurveWall(const CSectModel& model, int alignment, double width)
{
    // An unknown alignment is refused before the width is examined, so at most one warning shows.
    if (!IsCurveAlignment(alignment))
        return model.m_reporter.ShowWarning("Alignment is invalid.\n\nIt should be 1 (center), 2 (left) or 3 (right).");
    return CheckHeldWidth(model, width);
}

bool CheckHeldLocation(const CSectModel& model, double location)
{
    // Uses its own acceptance test rather than the coordinate bound, so its warning asks only for
    // a number.
    return IsAcceptedLocation(location) || model.m_reporter.ShowWarning("Location is invalid.\n\nIt should be a number.");
}
