// Section > Redefine: a new name, location and/or colour for one section.
// None of them affects the calculated properties, which stay valid.

#include "model/HeldValueChecks.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"
#include "model/UnchangedActionGuard.h"
#include "sections/SectionClashes.h"

// Returns false when nothing is asked, the section is missing, the location is refused, or the
// user declines every asked change and no colour is given. Otherwise it opens an undo step and
// returns true, even when the values were already those given. With clashesSettled set, the caller
// has already dealt with clashes, so no question is asked.
bool CSectModel::RedefineSection(int sectionId, std::string name, bool redefineLocation, double location,
                                 bool redefineColor, const int color[3], bool clashesSettled)
{
    // An empty name means the name stays as it is, so with no location or colour either there is
    // nothing to do.
    if (name.empty() && !redefineLocation && !redefineColor)
        return false;
    T_SECTION_D* section = FindSection(sectionId);
    if (!section)
        return m_reporter.ReportSectionNotFound(sectionId);
    // The location is checked before any question or undo step, so a refused value changes
    // nothing.
    if (redefineLocation && !CheckHeldLocation(*this, location))
        return false;

    bool rename = !name.empty();
    if (rename && !clashesSettled) {
        // The section itself is excluded from the search, so keeping its own name never asks. Only
        // an answer of 1 counts as yes. Any other answer drops just the rename, and the other
        // changes still go ahead.
        if (const T_SECTION_D* other = FindSectionNamed(*this, name, sectionId))
            rename = m_reporter.AskYesNo(FormatText("Name \"%s\" is already used by the section [%s].\n\n"
                                                    "Rename the section [%s] anyway?",
                                                    name.c_str(), other->name.c_str(), section->name.c_str()),
                                         0) == 1;
    }
    bool relocate = redefineLocation;
    if (relocate && !clashesSettled) {
        if (const T_SECTION_D* other = FindSectionLocatedAt(*this, location, sectionId))
            relocate = m_reporter.AskYesNo(FormatText("Location %.3lf is already assigned to the section [%s].\n\n"
                                                      "Relocate the section [%s] to the same location anyway?",
                                                      location, other->name.c_str(), section->name.c_str()),
                                           0) == 1;
    }
    // Declining both questions with no colour given leaves no step to record.
    if (!rename && !relocate && !redefineColor)
        return false;

    const UnchangedActionGuard noEmptyStep(*this);
    // The section is saved before any field is assigned, so that undo restores its old values.
    SaveSectionForUndo(section, true);
    // The title names the section by its old name, because the rename comes after.
    SetUndoActionTitle(FormatText("Redefine section [%s]", section->name.c_str()));
    if (rename)
        section->name = name;
    if (relocate) {
        // Setting the flag lets a section that had no location gain one.
        section->hasLocation = true;
        section->location = location;
    }
    if (redefineColor) {
        for (int i = 0; i < 3; ++i)
            section->colour[i] = color[i];
    }
    if (!noEmptyStep.ReportIfNothingChanged("the section already has these values"))
        m_reporter.PrintOutput(FormatText("Section [%s] is redefined.", section->name.c_str()));
    return true;
}
