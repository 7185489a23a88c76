// Commands that change the work UCS and create, redefine and delete a UCS.

#include "model/SectModel.h"

#include "model/Geometry.h"
#include "model/HeldValueChecks.h"
#include "model/NameLookup.h"
#include "model/TextFormat.h"
#include "model/UnchangedActionGuard.h"

#include <cmath>

namespace {

// Both CreateUcs and RedefineUcs show this before looking up any UCS, so a coincident pair is
// refused even when the id to redefine does not exist.
constexpr const char* kIdenticalAxisPoints = "Two points defining the x-axis are indentical.";

// What one create or redefine makes of its arguments.
struct ResolvedUcs {
    // The global origin: the first axis point once converted in the two-point mode, the typed
    // origin otherwise.
    double origin[2] = {0.0, 0.0};
    // The angle from the global x axis to the new x axis. In the two-point mode it comes from
    // SignedAngle; otherwise it is the typed value.
    double angle = 0.0;
    // Both axis points keep their zeros in the origin-and-angle mode, so a stored record shows
    // which mode filled it.
    double axisPoint1[2] = {0.0, 0.0};
    double axisPoint2[2] = {0.0, 0.0};
};

bool IsKnownMode(int definitionMode)
{
    // Any other code makes create and redefine return false before they warn or ask anything.
    return definitionMode == UCS_BY_ORIGIN_AND_ANGLE || definitionMode == UCS_BY_TWO_AXIS_POINTS;
}

bool AxisPointsCoincide(int definitionMode, const double axisPoint1[2], const double axisPoint2[2])
{
    // Only the two-point mode can coincide. The points are compared as typed, in the work UCS,
    // before ResolveDefinition converts them.
    return definitionMode == UCS_BY_TWO_AXIS_POINTS && IsZero(Distance(axisPoint1, axisPoint2));
}

// The origin-and-angle definition is global as typed; the two points are read
// in the work UCS as it stands when the command runs.
ResolvedUcs ResolveDefinition(const T_UCS_D& workUcs, int definitionMode, const double origin[2], double angle,
                              const double axisPoint1[2], const double axisPoint2[2])
{
    // Fields that the mode does not fill keep their zero defaults.
    ResolvedUcs resolved;
    if (definitionMode == UCS_BY_TWO_AXIS_POINTS) {
        workUcs.ToGlobal(axisPoint1, resolved.axisPoint1);
        workUcs.ToGlobal(axisPoint2, resolved.axisPoint2);
        // The first axis point becomes the origin, so the new x axis runs from it toward the
        // second point.
        CopyPoint2(resolved.axisPoint1, resolved.origin);
        const double direction[2] = {resolved.axisPoint2[0] - resolved.axisPoint1[0],
                                     resolved.axisPoint2[1] - resolved.axisPoint1[1]};
        const double globalX[2] = {1.0, 0.0};
        // The direction is measured in global coordinates because both points were converted
        // first, so the work UCS's own rotation is already included in the angle.
        resolved.angle = SignedAngle(globalX, direction);
    } else {
        CopyPoint2(origin, resolved.origin);
        // Unlike the axis points, the typed angle and origin are not passed through the work UCS.
        resolved.angle = angle;
    }
    return resolved;
}

// The origin and the second axis point (zeros for an origin and an angle)
// are what the model keeps in global coordinates; the origin and the angle as
// entered are kept for the dialogs. A project file holds each within the
// same bounds.
bool CheckStoredHeld(const CSectModel& model, const double enteredOrigin[2], double enteredAngle,
                     const ResolvedUcs& resolved)
{
    // The resolved first axis point is not checked on its own: it is either the resolved origin or
    // zeros.
    return CheckHeldPosition(model, enteredOrigin) && CheckHeldAngle(model, enteredAngle) &&
           CheckHeldPosition(model, resolved.origin) && CheckHeldPosition(model, resolved.axisPoint2);
}

void StoreDefinition(T_UCS_D& ucs, int definitionMode, const double origin[2], double angle,
                     const ResolvedUcs& resolved)
{
    // Every definition field is overwritten, while the name is left to the caller; RedefineUcs
    // sets it just before this.
    ucs.definitionMode = definitionMode;
    CopyPoint2(origin, ucs.enteredOrigin);
    ucs.enteredAngle = angle;
    CopyPoint2(resolved.axisPoint1, ucs.axisPoint1);
    CopyPoint2(resolved.axisPoint2, ucs.axisPoint2);
    CopyPoint2(resolved.origin, ucs.origin);
    ucs.angle = resolved.angle;
}

// Angles compare as stored: 0 and 360 differ.
bool IsIdentical(const T_UCS_D& ucs, const ResolvedUcs& resolved)
{
    // Both the origin distance and the angle difference must pass IsZero. The name plays no part.
    return IsZero(Distance(ucs.origin, resolved.origin)) && IsZero(std::fabs(ucs.angle - resolved.angle));
}

const T_UCS_D* FindIdenticalUcs(const CSectModel& model, const ResolvedUcs& resolved, int skipId)
{
    // GCS (id 0) takes part, so a definition that matches it prompts its own question. The first
    // match in the map's order is returned. skipId leaves out the UCS being redefined; create
    // passes kSkipNoRecord.
    for (const auto& [id, ucs] : model.m_ucs) {
        if (id != skipId && IsIdentical(*ucs, resolved))
            return ucs.get();
    }
    return nullptr;
}

bool UserAgrees(const CSectModel& model, const std::string& question)
{
    // Only an answer of 1 counts as agreement. Any other answer makes the asking command return
    // false with nothing changed.
    return model.m_reporter.AskYesNo(question, 2) == 1;
}

} // namespace

T_UCS_D* CSectModel::SetCurrentUcs(int ucsId)
{
    // The id is stored without being looked up; the returned record is whatever GetCurrentUcs
    // finds for it.
    m_currentUcsId = ucsId;
    return GetCurrentUcs();
}

T_UCS_D* CSectModel::SetGcsCurrent()
{
    // Id 0 is the GCS, which the record map holds like any UCS.
    m_currentUcsId = 0;
    return FindUcs(0);
}

bool CSectModel::CreateUcs(int definitionMode, const std::string& name, const double origin[2], double angle,
                           const double axisPoint1[2], const double axisPoint2[2])
{
    if (!IsKnownMode(definitionMode))
        return false;
    if (AxisPointsCoincide(definitionMode, axisPoint1, axisPoint2))
        return m_reporter.ShowWarning(kIdenticalAxisPoints);
    // Checked before anything is resolved or asked, so a full id range ends the command quietly.
    if (!CheckIdLimit(IdKind::Ucs, 1))
        return false;
    const ResolvedUcs resolved =
        ResolveDefinition(*GetCurrentUcs(), definitionMode, origin, angle, axisPoint1, axisPoint2);
    if (!CheckStoredHeld(*this, origin, angle, resolved))
        return false;

    // An empty name skips the clash question. The record is then named "UCS-<id>", and that name
    // is not checked against other names.
    if (!name.empty()) {
        if (const T_UCS_D* other = FindRecordNamed(m_ucs, name, kSkipNoRecord)) {
            const std::string question =
                other->id == 0
                    ? FormatText("Name \"%s\" is already used by GCS.\n\nCreate tne new conflicting UCS anyway?",
                                 name.c_str())
                    : FormatText("Name \"%s\" is already used by UCS [%s].\n\nCreate the new conflicting UCS anyway?",
                                 name.c_str(), other->name.c_str());
            if (!UserAgrees(*this, question))
                return false;
        }
    }

    // Asked after the name question, so refusing either one stores nothing.
    if (const T_UCS_D* other = FindIdenticalUcs(*this, resolved, kSkipNoRecord)) {
        const std::string question =
            other->id == 0
                ? std::string("New UCS will be identical with GCS.\n\nCreate the new conflicting UCS anyway?")
                : FormatText("New UCS will be identical with UCS [%s].\n\nCreate the new conflicting UCS anyway?",
                             other->name.c_str());
        if (!UserAgrees(*this, question))
            return false;
    }

    auto ucs = std::make_unique<T_UCS_D>();
    // The id is taken from the counter, which then moves on.
    ucs->id = m_nextUcsId++;
    ucs->name = name.empty() ? FormatText("UCS-%d", ucs->id) : name;
    StoreDefinition(*ucs, definitionMode, origin, angle, resolved);
    // The id and name are copied before the move, because ucs is empty afterwards.
    const int id = ucs->id;
    const std::string finalName = ucs->name;
    m_ucs[id] = std::move(ucs);

    RecordCreatedUcs(id, true);
    SetUndoActionTitle(FormatText("Create new UCS [%s]", finalName.c_str()));
    m_reporter.PrintOutput(FormatText("New UCS [%s] is created.", finalName.c_str()));
    return true;
}

bool CSectModel::RedefineUcs(int ucsId, int definitionMode, const std::string& name, const double origin[2],
                             double angle, const double axisPoint1[2], const double axisPoint2[2])
{
    // Id 0 is the GCS, and it can never be redefined.
    if (ucsId == 0 || !IsKnownMode(definitionMode))
        return false;
    if (AxisPointsCoincide(definitionMode, axisPoint1, axisPoint2))
        return m_reporter.ShowWarning(kIdenticalAxisPoints);
    T_UCS_D* ucs = FindUcs(ucsId);
    if (!ucs)
        return m_reporter.ReportUcsNotFound(ucsId);
    // The work UCS may be the one being redefined: its old definition applies.
    const ResolvedUcs resolved =
        ResolveDefinition(*GetCurrentUcs(), definitionMode, origin, angle, axisPoint1, axisPoint2);
    if (!CheckStoredHeld(*this, origin, angle, resolved))
        return false;
    // The name is copied before any rename, so the questions, undo title and messages name the UCS
    // as it was. currentName points into this copy and stays valid after ucs->name changes.
    const std::string oldName = ucs->name;
    const char* currentName = oldName.c_str();

    if (!name.empty()) {
        // The UCS itself is skipped, so keeping its own name is not treated as a clash.
        if (const T_UCS_D* other = FindRecordNamed(m_ucs, name, ucsId)) {
            const std::string question =
                other->id == 0
                    ? FormatText("Name \"%s\" is already used by GCS.\n\nRename UCS [%s] anyway?", name.c_str(),
                                 currentName)
                    : FormatText("Name \"%s\" is already used by UCS [%s].\n\nRename UCS [%s] anyway?",
                                 name.c_str(), other->name.c_str(), currentName);
            if (!UserAgrees(*this, question))
                return false;
        }
    }

    if (const T_UCS_D* other = FindIdenticalUcs(*this, resolved, ucsId)) {
        const std::string question =
            other->id == 0
                ? FormatText("This redefinition will make UCS [%s] be identical with GCS.\n\n"
                             "Redefine UCS [%s] anyway?",
                             currentName, currentName)
                : FormatText("This redefinition will make UCS [%s] be identical with UCS [%s].\n\n"
                             "Redefine UCS [%s] anyway?",
                             currentName, other->name.c_str(), currentName);
        if (!UserAgrees(*this, question))
            return false;
    }

    // The guard is built before the undo copy. The "redefined" line is printed only when its
    // ReportIfNothingChanged returns false.
    const UnchangedActionGuard noEmptyStep(*this);
    // The undo copy is saved before any field changes, so undo brings back the old name and
    // definition.
    SaveUcsForUndo(ucs, true);
    SetUndoActionTitle(FormatText("Redefine UCS [%s]", currentName));
    // An empty name keeps the current name.
    if (!name.empty())
        ucs->name = name;
    StoreDefinition(*ucs, definitionMode, origin, angle, resolved);
    if (!noEmptyStep.ReportIfNothingChanged("the UCS already has this definition"))
        m_reporter.PrintOutput(FormatText("UCS [%s] is redefined.", ucs->name.c_str()));
    return true;
}

bool CSectModel::DeleteUcs(int ucsId)
{
    if (ucsId == 0)
        return false;
    const auto found = m_ucs.find(ucsId);
    if (found == m_ucs.end())
        return m_reporter.ReportUcsNotFound(ucsId);

    // The undo copy, title and message all read the record before erase destroys it.
    SaveUcsForUndo(found->second.get(), true);
    SetUndoActionTitle(FormatText("Delete UCS [%s]", found->second->name.c_str()));
    m_reporter.PrintOutput(FormatText("UCS [%s] is deleted.", found->second->name.c_str()));
    m_ucs.erase(found);
    // Deleting the work UCS makes the GCS the work UCS, so the current id never names a missing
    // record.
    if (m_currentUcsId == ucsId)
        m_currentUcsId = 0;
    return true;
}
