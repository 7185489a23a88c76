/*
 * Calculates section properties for a list of section ids. CalculateProperties finds the sections
 * and, unless recalculating, drops those already calculated. It then drops the refused ones with
 * warnings and, under a CommandRollback, settles hand-edited sections, invalidates old results and
 * calculates the rest. CalculationRun carries state across these steps: one undo action opened on
 * the first change, the plane total and index for the pause question, the pause switch and the
 * count of calculated sections. Planes are meshed and calculated one at a time, lines by the
 * model. An Escape during the run rolls everything back; otherwise the rollback commits and the
 * count is printed.
 */
#include "workflow/CalculationDriver.h"

#include <algorithm>
#include <string>

#include "calc/SectionMoments.h"
#include "commands/CommandRollback.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"
#include "sections/PlaneSectionChecks.h"
#include "workflow/EscapeWitness.h"
#include "workflow/PlaneCalculationOnScreen.h"

namespace {

// "[A:B:C" for the names, the caller closing the bracket with its own text.
std::string NameList(const std::vector<T_SECTION_D*>& sections)
{
    // The names are joined with colons and nothing else, e.g. sections P1 and P2 give "P1:P2",
    // which lands between the brackets of the format text; an empty list gives an empty string.
    std::string names;
    for (std::size_t i = 0; i < sections.size(); ++i)
        names += (i == 0 ? "" : ":") + sections[i]->name;
    return names;
}

// Plane sections whose used domains have materials must have all of them,
// and defined; sections without any material are calculated.
bool HasAllMaterials(const CSectModel& model, const T_SECTION_D& section)
{
    // Only used domains count. E.g. domains {used, material 3} and {used, material 0}: anyMaterial
    // is true, then all_of fails on the second, so the section is refused; with material 3 in
    // both, it passes only if the model finds material 3.
    const bool anyMaterial = std::any_of(section.domains.begin(), section.domains.end(), [](const auto& entry) {
        return entry.second->used && entry.second->materialId != 0;
    });
    if (!anyMaterial)
        return true;
    return std::all_of(section.domains.begin(), section.domains.end(), [&model](const auto& entry) {
        const T_DOMAIN_D& domain = *entry.second;
        return !domain.used || (domain.materialId != 0 && model.FindMaterial(domain.materialId));
    });
}

class CalculationRun {
public:
    // The run keeps references into the document, its model and host, so it must not outlive them;
    // the escape witness is built on the model's reporter.
    CalculationRun(DocumentContext& document, int meshLevel, double meshSize, bool pauseAfterEach)
        : m_document(document), m_model(document.model), m_host(document.host), m_meshLevel(meshLevel),
          m_meshSize(meshSize), m_pause(pauseAfterEach), m_escape(document.model.m_reporter)
    {
    }

    // The user pressed Escape during the run; it stopped there.
    bool Cancelled() const { return m_escape.Escaped(); }

    // The sections of the ids; false (after the not-found box) when one is missing.
    bool FindSections(const std::vector<int>& ids, std::vector<T_SECTION_D*>& sections) const
    {
        // Stops at the first missing id and returns what the reporter returns; sections found
        // before it are already in the output.
        for (int id : ids) {
            T_SECTION_D* section = m_model.FindSection(id);
            if (!section)
                return m_model.m_reporter.ReportSectionNotFound(id);
            sections.push_back(section);
        }
        return true;
    }

    // Drops the sections whose materials or widths are missing, with one
    // warning per kind, and the plane sections whose curves Generate would
    // refuse now (an earlier build may have generated them), with its
    // refusal each. False when a curve is missing (reported).
    bool DropRefusedSections(std::vector<T_SECTION_D*>& sections) const
    {
        std::vector<T_SECTION_D*> refusedPlanes, refusedLines;
        for (T_SECTION_D* section : sections) {
            // workMark serves as the keep flag for this pass: it is set to the id, and a refusal
            // sets it to 0, which the erase at the end removes.
            section->workMark = section->id;
            if (section->type == SECTION_PLANE && !HasAllMaterials(m_model, *section)) {
                refusedPlanes.push_back(section);
                section->workMark = 0;
            }
            // The curve check runs only for planes still kept, so a plane missing materials gets
            // the material warning and not a curve refusal as well.
            if (section->type == SECTION_PLANE && section->workMark != 0 &&
                !CheckGeneratedPlaneSectionCurves(m_model, *section))
                section->workMark = 0;
            if (section->type != SECTION_LINE)
                continue;
            // One curve with a width below 1e-6 is enough to refuse the line section; the break
            // stops at that curve.
            for (int curveId : section->curveIds) {
                const T_CURVE_D* curve = m_model.FindCurve(curveId);
                if (!curve)
                    return m_model.m_reporter.ReportCurveNotFound(curveId);
                if (curve->width < 1e-6) {
                    refusedLines.push_back(section);
                    section->workMark = 0;
                    break;
                }
            }
        }
        // At most one warning per kind, in singular or plural wording, so several refused sections
        // give one box listing their names.
        if (refusedPlanes.size() == 1)
            m_model.m_reporter.ShowWarning(FormatText(
                "Plane section [%s] cannot be calculated because not all its materials are defined.",
                refusedPlanes.front()->name.c_str()));
        else if (!refusedPlanes.empty())
            m_model.m_reporter.ShowWarning(FormatText(
                "Plane sections [%s] cannot be calculated because not all their materials are defined.",
                NameList(refusedPlanes).c_str()));
        if (refusedLines.size() == 1)
            m_model.m_reporter.ShowWarning(
                FormatText("Line section [%s] cannot be calculated because the corresponding widths are not "
                           "assigned to all the curves.",
                           refusedLines.front()->name.c_str()));
        else if (!refusedLines.empty())
            m_model.m_reporter.ShowWarning(
                FormatText("Line sections [%s] cannot be calculated because the corresponding widths are not "
                           "assigned to all the curves",
                           NameList(refusedLines).c_str()));
        std::erase_if(sections, [](const T_SECTION_D* section) { return section->workMark == 0; });
        return true;
    }

    // Asks whether to skip the hand-edited calculated sections; false when
    // that leaves nothing to calculate.
    bool SettleHandEditedSections(std::vector<T_SECTION_D*>& sections)
    {
        // Only sections both calculated and edited by hand are asked about.
        std::vector<T_SECTION_D*> edited;
        for (T_SECTION_D* section : sections) {
            if (section->propertiesCalculated && section->propertiesModifiedByHand)
                edited.push_back(section);
        }
        if (edited.empty())
            return true;
        const std::string question =
            edited.size() == 1
                ? FormatText("The properties of section [%s] were modified by the user manually.\n\n"
                             "Skip this section?",
                             edited.front()->name.c_str())
                : FormatText("The properties of sections [%s] were modified by the user manually.\n\n"
                             "Skip these sections?",
                             NameList(edited).c_str());
        // An answer of 1 skips the edited sections; if that leaves no section, the caller stops.
        if (m_model.m_reporter.AskYesNo(question, 1) == 1) {
            std::erase_if(sections, [&edited](T_SECTION_D* section) {
                return std::find(edited.begin(), edited.end(), section) != edited.end();
            });
            return !sections.empty();
        }
        // Otherwise each edited section is saved for undo before its hand-edit flag is cleared,
        // all inside the run's one undo action.
        for (T_SECTION_D* section : edited) {
            OpenUndoAction();
            m_model.SaveSectionForUndo(section, false);
            section->propertiesModifiedByHand = false;
        }
        return true;
    }

    // Only sections with calculated properties are invalidated, and the host hears of it once,
    // after the loop.
    void InvalidateCalculated(const std::vector<T_SECTION_D*>& sections)
    {
        bool invalidated = false;
        for (T_SECTION_D* section : sections) {
            if (!section->propertiesCalculated)
                continue;
            OpenUndoAction();
            m_model.InvalidateSectionProperties(section);
            invalidated = true;
        }
        if (invalidated)
            m_host.OnModelChanged();
    }

    // Returns the number of sections calculated.
    int Calculate(const std::vector<T_SECTION_D*>& sections)
    {
        // The undo action may already be open from the earlier steps; OpenUndoAction then does
        // nothing.
        OpenUndoAction();
        // The plane total lets CalculatePlane tell the pause question which plane is the last.
        m_planeTotal = static_cast<int>(std::count_if(sections.begin(), sections.end(), [](const T_SECTION_D* s) {
            return s->type == SECTION_PLANE;
        }));
        for (T_SECTION_D* section : sections) {
            m_model.SaveSectionForUndo(section, false);
            if (section->type == SECTION_LINE) {
                // A line section counts only when the model reports success; a failed one keeps
                // the run going.
                if (m_model.CalcLineSectionProperties(section)) {
                    ++m_count;
                    m_host.OnModelChanged();
                }
            } else if (!CalculatePlane(section)) {
                break;  // the user chose "Stop"
            }
            // Escape is checked after each section, so the section in hand finishes before the run
            // stops.
            if (Cancelled())
                break;
        }
        return m_count;
    }

private:
    // Opens the titled undo action once per run; every later save and change joins the same
    // action.
    void OpenUndoAction()
    {
        if (m_actionOpen)
            return;
        m_model.BeginUndoAction();
        m_model.SetUndoActionTitle("Calculate sectional properties");
        m_actionOpen = true;
    }

    void FinishPlane()
    {
        ++m_count;
        m_model.ClearFeMesh();
        m_host.OnModelChanged();
    }

    // A cancelled or failed section keeps nothing of an earlier calculation:
    // whatever reads its results without the flag finds zeros.
    void DropResults(T_SECTION_D* section)
    {
        ResetSectionProperties(*section);
        m_model.ClearFeMesh();
    }

    // False when the run is to stop here.
    bool CalculatePlane(T_SECTION_D* section)
    {
        // The index advances before meshing. A mesh failure takes the plane out of both index and
        // total: with three planes and the second failing, the total becomes 2 and the third plane
        // gets index 2, which marks it as the last.
        ++m_planeIndex;
        double start = 0.0;
        const PlaneCalculation outcome = MeshAndCalculatePlane(m_document, section, m_meshLevel, m_meshSize, start);
        if (outcome != PlaneCalculation::Calculated) {
            DropResults(section);
            if (outcome == PlaneCalculation::MeshFailed) {
                --m_planeTotal;
                --m_planeIndex;
            }
            // A plane that was not calculated does not stop the run; a cancel is caught by the
            // check in Calculate.
            return true;
        }
        if (!m_pause) {
            // HoldRestOfSecond gets start as MeshAndCalculatePlane left it.
            HoldRestOfSecond(m_host, start);
            FinishPlane();
            return true;
        }
        // The element count is read for the message before FinishPlane clears the mesh.
        m_host.RedrawAllViews();
        const int choice = m_host.AskCalcPause(FormatText("Plane section [%s] is calculated using %d elements.",
                                                          section->name.c_str(),
                                                          static_cast<int>(m_model.m_feElements.size())),
                                               m_planeIndex == m_planeTotal);
        // The plane counts as calculated whatever the choice, Stop included.
        FinishPlane();
        if (choice == PAUSE_STOP)
            return false;
        // No further pauses for the rest of this run.
        if (choice == PAUSE_NO_MORE)
            m_pause = false;
        return true;
    }

    DocumentContext& m_document;
    CSectModel& m_model;
    IDocumentHost& m_host;
    int m_meshLevel;
    double m_meshSize;
    bool m_pause;
    EscapeWitness m_escape;
    bool m_actionOpen = false;
    int m_planeTotal = 0;
    int m_planeIndex = 0;
    int m_count = 0;
};

}  // namespace

void CalculateProperties(DocumentContext& document, const std::vector<int>& sectionIds, int meshLevel,
                         double meshSize, bool recalculate, bool pauseAfterEach)
{
    // The busy scope spans the whole call, every early return included.
    const BusyScope busy(document.busy);
    document.host.RedrawAllViews();
    document.host.RepaintMainWindow();

    CalculationRun run(document, meshLevel, meshSize, pauseAfterEach);
    std::vector<T_SECTION_D*> sections;
    if (!run.FindSections(sectionIds, sections))
        return;
    if (!recalculate) {
        // The info box chooses its wording by the number of ids given, not the number of sections
        // found.
        std::erase_if(sections, [](const T_SECTION_D* section) { return section->propertiesCalculated; });
        if (sections.empty()) {
            document.model.m_reporter.ShowInfo(
                sectionIds.size() == 1
                    ? "The selected section is already calculated.\n\n"
                      "If you wish to re-calculate this section, turn on the [Re-calculate] option."
                    : "All selected sections are already calculated.\n\n"
                      "If you wish to re-calculate these sections, turn on the [Re-calculate] option.");
            return;
        }
    }
    // Refusals come before any question or change, so a refused section
    // keeps the results it has.
    if (!run.DropRefusedSections(sections) || sections.empty())
        return;
    // A cancel takes back all that the run did, as if it had never started,
    // and gives back the ids of the centroid points it placed; the line that
    // tells of the cancel stays.
    CommandRollback rollback(document.model, CommandLines::ShownAtOnce);
    // The next point id is kept from before any change so that a cancel can give back the ids of
    // centroid points the run placed.
    const int nextPointId = document.model.m_nextPointId;
    if (recalculate) {
        if (!run.SettleHandEditedSections(sections))
            return;
        run.InvalidateCalculated(sections);
    }
    const int count = run.Calculate(sections);
    // Cancellation is read once, after all calculation, to choose between rollback and commit.
    if (run.Cancelled()) {
        rollback.RollBack();
        document.model.m_nextPointId = nextPointId;
        document.host.RedrawAllViews();
        return;
    }
    rollback.Commit();
    // A count of 0 prints nothing.
    if (count == 1)
        document.model.m_reporter.PrintOutput("The properties of 1 section are calculated.");
    else if (count > 1)
        document.model.m_reporter.PrintOutput(FormatText("The properties of %d sections are calculated.", count));
}
