// The plane-section mesh driver: mesh size from the density level or the
// given size, even division counts on the section's curves, a mesh of every
// used domain, the quality check (a poor mesh gives way to finer levels and
// sizes), and the nodes renumbered for a small stiffness profile.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "model/CalculationCancel.h"
#include "calc/MeshCoverCheck.h"
#include "calc/MeshQualityCheck.h"
#include "calc/PinchedMeshNodes.h"
#include "calc/PlaneMeshRenumbering.h"
#include "sizing/MeshElementLimit.h"
#include "sizing/PlaneMeshSizing.h"
#include "calc/PoorMeshPlace.h"
#include "calc/SectionLocalOrigin.h"
#include "sizing/SegmentedSection.h"
#include "calc/SectionMoments.h"
#include "sections/TouchingLoops.h"
#include "mesh/DomainMeshDriver.h"
#include "model/Geometry.h"
#include "model/TextFormat.h"

namespace {

// Plane sections are always meshed in all-quadrilateral mode.
constexpr int kAllQuadrilateralMode = 1;
constexpr int kFinestLevel = 5;
// Escape between the stages after the mesher counts as cancelling the mesh.
constexpr int kMeshCancelMode = 1;
// The fans parted at pinch nodes, the renumbering and the three rewrite
// steps after the quality check.
constexpr int kStepsAfterQualityCheck = 5;
// Past the finest level, mesh sizes from half the poorest element's longest
// edge are tried, halving down to this share of it: each try meshes the
// whole section with four times the elements of the one before, and a mesh
// that still fails so fine needs a redrawn shape.
constexpr double kFinerSizesSpan = 4.0;

// The most elements a section's mesh may take: what the memory the program
// may use allows, or less where the model's work limits say so.
int ElementLimitOf(const CSectModel& model)
{
    return std::min(MeshElementLimit(), model.m_workLimits.meshElements);
}

// A count of elements as a box shows it.
std::string ElementCountText(double elements)
{
    return FormatText(elements < 1e15 ? "%.0f" : "%.3g", elements);
}

// What the user is told of a mesh size whose mesh would pass the limit:
// about how many elements it takes, the limit, and the least size that fits.
std::string SizePastLimitText(const T_SECTION_D& cut, const std::string& sectionName, double meshSize,
                              int elementLimit)
{
    return FormatText("Mesh size %.4g would mesh plane section [%s] into about %s elements, more than the "
                      "limit of %d that the memory allows. The smallest mesh size within the limit is %.4g.",
                      meshSize, sectionName.c_str(), ElementCountText(ElementsAtMeshSize(cut, meshSize)).c_str(),
                      elementLimit, LeastFittingMeshSize(cut, elementLimit));
}

// The size rounded to the four significant digits its text shows (%.4g).
double ToShownDigits(double size)
{
    const double unit = std::pow(10.0, std::floor(std::log10(size)) - 3.0);
    return std::round(size / unit) * unit;
}

// The warning of a mesh that stays poor: where its poorest element lies, and
// the finer size that meshes, or the finest that was tried in vain, and the
// sentence on the next finer size, held at the element limit, if any.
std::string PoorMeshText(const CSectModel& model, const T_SECTION_D& section, int level, double meshSize,
                         const std::optional<PoorElement>& poorest, double workingSize, double finestSizeTried,
                         const std::string& heldAtLimit)
{
    std::string text = PoorMeshWarning(level, meshSize);
    if (poorest)
        text += "\n\n" + PoorMeshPlaceText(model, section, *poorest);
    if (workingSize > 0.0)
        text += FormatText(" The [Mesh Size] option with %.4g gives a usable mesh.", workingSize);
    else if (finestSizeTried > 0.0)
        text += FormatText(" Mesh sizes down to %.4g give no usable mesh either: redraw the section there.",
                           finestSizeTried);
    if (workingSize == 0.0)
        text += heldAtLimit;
    return text;
}

// Parts the fans of elements that meet at a node only, renumbers the usable
// mesh's nodes for a small stiffness profile and rewrites the mesh in that
// order. The renumbering and the rewrite walk the
// whole mesh; they look for Escape as they go, through the watch, and stop
// unfinished, the mesh cleared. The progress shows the steps done.
bool OrderMesh(CSectModel& model, const std::string& sectionName)
{
    ProgressScope progress = model.m_reporter.StartProgress(CancelWatch::kProgressRange, "Ordering the mesh");
    const CancelWatch escape([&model] { return model.PollUserCancel(kMeshCancelMode); },
                             [&progress](int position) { progress.SetPosition(position); },
                             model.m_workLimits.cancelLookInterval,
                             model.m_workLimits.itemsBetweenLooks);
    CancelWatch::BeginStage(kStepsAfterQualityCheck);
    if (model.PollUserCancel(kMeshCancelMode)) {
        model.ClearFeMesh();
        return false;
    }
    const bool parted = SeparateFansAtNodes(model);
    CancelWatch::AdvanceStage();
    const bool renumbered = parted && RenumberNodes(model);
    if (escape.Cancelled()) {
        model.ClearFeMesh();
        return false;
    }
    if (!renumbered) {
        model.ClearFeMesh();
        return model.m_reporter.ShowError(FormatText(
            "Error occurred while ordering the mesh of plane section [%s].\n\nThis section cannot be calculated.",
            sectionName.c_str()));
    }
    // Each step over a large mesh takes seconds.
    for (bool (*step)(CSectModel&) : {RenameNodes, ListElementsOfNodes, MarkBoundaryNodes}) {
        CancelWatch::AdvanceStage();
        if (!step(model)) {
            model.ClearFeMesh();
            return false;
        }
    }
    return true;
}

// The wall search walks every segment of the boundary; it looks for Escape
// as it goes, through the watch, and stops unfinished: no walls then.
std::optional<SectionWalls> SearchWalls(CSectModel& model, const T_SECTION_D& cut)
{
    const CancelWatch escape([&model] { return model.PollUserCancel(kMeshCancelMode); },
                             model.m_workLimits.cancelLookInterval, model.m_workLimits.itemsBetweenLooks);
    std::optional<SectionWalls> searched = WallsForMeshing(cut);
    if (!searched || escape.Cancelled())
        return std::nullopt;
    return searched;
}

// The tries that mesh a section's cut copy, each at a level or a size, until
// one gives a mesh that passes the quality check.
class PlaneMeshTries {
public:
    PlaneMeshTries(CSectModel& model, T_SECTION_D& section, SegmentedSection& segmented,
                   const SectionLocalOrigin& local, const SectionWalls& walls, int elementLimit)
        : m_model(model), m_section(section), m_segmented(segmented), m_cut(segmented.Section()), m_local(local),
          m_walls(walls), m_elementLimit(elementLimit)
    {
    }

    // A level whose mesh fails the quality check gives way to the next finer
    // one, which has at least its elements, and the finest to finer sizes; a
    // given size is the user's own, and a finer size that meshes is named.
    bool Mesh(int level, double meshSize);

private:
    // How a try ends; Stopped ends the meshing, with m_stoppedResult to return.
    enum class Try { Usable, Poor, Stopped };
    // The finer sizes tried past the finest level: the one that meshes, and
    // the finest tried; 0 for none.
    struct FinerSizes {
        double working = 0.0;
        double finestTried = 0.0;
        std::string heldAtLimit;  // a sentence on the finer size not tried, past the element limit
    };

    Try Stop(bool result)
    {
        m_stoppedResult = result;
        return Try::Stopped;
    }
    // Meshes at the level or size and checks the mesh. A poor mesh is
    // cleared, and that of the last level leaves its poorest element.
    Try MeshAndCheck(int level, double size, bool lastLevel);
    // The curves' divisions at the level or size; false when the user
    // cancels.
    bool DivideCurves(int level, double size);
    // Meshes every used domain, within the element limit together, and
    // brings the nodes back to where the section is drawn; false when a
    // domain is not meshed, the run telling how it ended.
    bool MeshDomains(DomainMeshRun& run);
    // Ends the tries on a domain not meshed, telling of a mesh stopped at
    // the element limit, or of a touch of loops that failed the mesher.
    Try StopUnmeshed(const DomainMeshRun& run);
    // Usable; Poor, the mesh cleared; or Stopped on a cancel or where loops
    // touch, which no finer mesh passes.
    Try CheckQuality(bool lastLevel);
    Try TryFinerSizes(int level, Try outcome, FinerSizes& sizes);
    // Says how a usable mesh came, after a poor one, and orders it.
    bool KeepUsable(int level, int meshedLevel, double workingSize);

    CSectModel& m_model;
    T_SECTION_D& m_section;
    SegmentedSection& m_segmented;
    T_SECTION_D& m_cut;
    const SectionLocalOrigin& m_local;
    const SectionWalls& m_walls;
    const int m_elementLimit;
    MeshSizingNote m_note;
    std::optional<PoorElement> m_poorest;
    bool m_stoppedResult = false;
};

bool PlaneMeshTries::Mesh(int level, double meshSize)
{
    const bool sizeGiven = IsMeshSizeGiven(meshSize);
    const int finestTried = sizeGiven || level < 1 || level > kFinestLevel ? level : kFinestLevel;
    int meshedLevel = level;
    Try outcome = MeshAndCheck(meshedLevel, meshSize, meshedLevel >= finestTried);
    while (outcome == Try::Poor && meshedLevel < finestTried) {
        ++meshedLevel;
        outcome = MeshAndCheck(meshedLevel, meshSize, meshedLevel >= finestTried);
    }
    if (outcome == Try::Stopped)
        return m_stoppedResult;
    FinerSizes sizes;
    outcome = TryFinerSizes(level, outcome, sizes);
    if (outcome == Try::Stopped)
        return m_stoppedResult;
    if (sizeGiven && sizes.working > 0.0) {
        m_model.ClearFeMesh();
        outcome = Try::Poor;
    }
    if (outcome == Try::Poor)
        return m_model.m_reporter.ShowWarning(
            PoorMeshText(m_model, m_section, level, meshSize, m_poorest, sizes.working, sizes.finestTried,
                         sizes.heldAtLimit));
    return KeepUsable(level, meshedLevel, sizes.working);
}

PlaneMeshTries::Try PlaneMeshTries::MeshAndCheck(int level, double size, bool lastLevel)
{
    if (!DivideCurves(level, size))
        return Stop(false);
    DomainMeshRun run;
    if (!MeshDomains(run))
        return StopUnmeshed(run);
    return CheckQuality(lastLevel);
}

bool PlaneMeshTries::DivideCurves(int level, double size)
{
    const CancelWatch escape([this] { return m_model.PollUserCancel(kMeshCancelMode); },
                             m_model.m_workLimits.cancelLookInterval, m_model.m_workLimits.itemsBetweenLooks);
    m_note = AssignMeshDivisions(m_cut, level, size, m_walls);
    return !escape.Cancelled();
}

bool PlaneMeshTries::MeshDomains(DomainMeshRun& run)
{
    bool meshed = true;
    for (auto domain = m_cut.domains.begin(); meshed && domain != m_cut.domains.end(); ++domain) {
        run.mostElements = static_cast<double>(m_elementLimit) - static_cast<double>(m_model.m_feElements.size());
        meshed = !domain->second->used ||
                 GenerateDomainMesh(m_model, &m_cut, domain->second.get(), kAllQuadrilateralMode, &run);
    }
    m_local.MoveToModel(m_model.m_feNodes);
    m_segmented.WriteMeshStateTo(m_section);
    return meshed;
}

PlaneMeshTries::Try PlaneMeshTries::StopUnmeshed(const DomainMeshRun& run)
{
    m_model.ClearFeMesh();
    if (run.pastElementLimit)
        return Stop(ReportSectionNotCalculable(
            m_model, FormatText("The mesh of plane section [%s] would take more than the limit of %d elements "
                                "that the memory allows, and its meshing is stopped. Use a coarser density level "
                                "or a larger mesh size.",
                                m_section.name.c_str(), m_elementLimit)));
    // The mesher's own words are in the output; the box tells of a touch the
    // copy still has between a curve's ends, where the drawing has it.
    m_local.MoveToModel(m_cut);
    const std::string touch = run.stageFailed ? TouchingLoopsText(m_model, m_cut) : std::string();
    return Stop(touch.empty() ? false : ReportSectionNotCalculable(m_model, touch));
}

PlaneMeshTries::Try PlaneMeshTries::CheckQuality(bool lastLevel)
{
    // The quality check walks the whole mesh; it looks for Escape as it goes,
    // through the watch, and stops unfinished. The progress shows how far it
    // is.
    {
        ProgressScope progress = m_model.m_reporter.StartProgress(CancelWatch::kProgressRange, "Checking the mesh");
        const CancelWatch escape([this] { return m_model.PollUserCancel(kMeshCancelMode); },
                                 [&progress](int position) { progress.SetPosition(position); },
                                 m_model.m_workLimits.cancelLookInterval, m_model.m_workLimits.itemsBetweenLooks);
        CancelWatch::BeginStage(1);
        const bool usable = m_model.CheckMeshQuality(&m_section);
        if (!usable && lastLevel && !escape.Cancelled())
            m_poorest = PoorestElement(m_model, &m_section);
        // Good elements that cover another shape than the section's give
        // another shape's properties: no level or size is tried instead.
        const std::optional<MeshCoverFault> fault =
            usable && !escape.Cancelled() ? MeshCoverFaultOf(m_model, m_section) : std::nullopt;
        if (escape.Cancelled()) {
            m_model.ClearFeMesh();
            return Stop(false);
        }
        if (fault) {
            m_model.ClearFeMesh();
            return Stop(ReportSectionNotCalculable(m_model, MeshCoverFaultText(m_section, *fault)));
        }
        if (usable)
            return Try::Usable;
    }
    m_model.ClearFeMesh();
    // A finer mesh passes no better where loops touch.
    if (const std::string touch = TouchingLoopsText(m_model, m_section); !touch.empty())
        return Stop(ReportSectionNotCalculable(m_model, touch));
    return Try::Poor;
}

// Past the finest level, sizes finer than the poorest element's; under a
// given size they are only named, as the size is the user's own.
PlaneMeshTries::Try PlaneMeshTries::TryFinerSizes(int level, Try outcome, FinerSizes& sizes)
{
    for (double size = m_poorest ? m_poorest->longestEdge / 2.0 : 0.0;
         outcome == Try::Poor && m_poorest && size >= m_poorest->longestEdge / kFinerSizesSpan; size /= 2.0) {
        // The size is tried as the user would type it from the box.
        const double shown = ToShownDigits(size);
        if (!MeshSizeFits(m_cut, shown, m_elementLimit)) {
            sizes.heldAtLimit = FormatText(" Mesh size %.4g would take about %s elements, more than the limit of "
                                           "%d that the memory allows.",
                                           shown, ElementCountText(ElementsAtMeshSize(m_cut, shown)).c_str(),
                                           m_elementLimit);
            break;
        }
        sizes.finestTried = shown;
        outcome = MeshAndCheck(level, shown, false);
        if (outcome == Try::Stopped)
            return outcome;
        if (outcome == Try::Usable)
            sizes.working = shown;
    }
    return outcome;
}

bool PlaneMeshTries::KeepUsable(int level, int meshedLevel, double workingSize)
{
    const char* const finerLevels = level < kFinestLevel ? " and every finer level" : "";
    if (workingSize > 0.0)
        m_model.m_reporter.PrintOutput(FormatText("* The mesh of section [%s] at level %d%s was poor; "
                                                  "it is meshed at mesh size %.4g.",
                                                  m_section.name.c_str(), level, finerLevels, workingSize));
    else if (meshedLevel != level)
        m_model.m_reporter.PrintOutput(
            FormatText("* The mesh of section [%s] at level %d was poor; it is meshed at level %d.",
                       m_section.name.c_str(), level, meshedLevel));
    if (!OrderMesh(m_model, m_section.name))
        return false;
    for (const std::string& line : MeshSizingNoteLines(m_note, m_section.name))
        m_model.m_reporter.PrintOutput(line);
    return true;
}

}  // namespace

const char* PoorMeshWarning(int level, double meshSize)
{
    if (IsMeshSizeGiven(meshSize))
        return "Very poor mesh is generated and the mesh size seems unsuitable.\n\n"
               "Change the mesh density level (up) or mesh size (down).";
    if (level == kFinestLevel)
        return "Very poor mesh is generated and the mesh level seems unsuitable.\n\n"
               "Use [Mesh Size] option with a smaller size.";
    return "Very poor mesh is generated and the mesh level seems unsuitable.\n\n"
           "Change the mesh density level (up) or mesh size (down).";
}

bool CSectModel::MeshPlaneSection(T_SECTION_D* section, int level, double meshSize)
{
    ClearFeMesh();
    if (!section)
        return false;
    // Sized and meshed curve segment by curve segment, whatever drew them.
    std::optional<SegmentedSection> segmented;
    try {
        segmented.emplace(*section);
    } catch (const SectionNotWhole&) {
        return m_reporter.ReportSectionCorrupted(section->id, section->name);
    }
    T_SECTION_D& cut = segmented->Section();
    // The copy is sized and meshed about its own origin when it lies far
    // out; each try's mesh nodes, and the places the boxes name, go back to
    // where the section is drawn.
    const SectionLocalOrigin local(cut);
    local.MoveToLocal(cut);
    const std::optional<SectionWalls> walls = SearchWalls(*this, cut);
    if (!walls)
        return false;
    if (const double sliver = UnsolvableWallOf(*walls); sliver > 0.0) {
        SectionWalls placed = *walls;
        for (std::array<double, 2>& face : placed.sliverFaces)
            local.MoveToModel(face.data());
        return ReportSectionNotCalculable(
            *this, UnsolvableWallText(section->name, sliver, SliverPlaceText(*this, *section, placed)));
    }
    if (!IsMeasurable(*section))
        return ReportSectionNotCalculable(*this, UnmeasurableSectionText(section->name));
    // A given size is the user's own, but never past the element limit: the
    // mesher would run out of memory long before it ended.
    const int elementLimit = ElementLimitOf(*this);
    if (IsMeshSizeGiven(meshSize) && !MeshSizeFits(cut, meshSize, elementLimit))
        return ReportSectionNotCalculable(*this, SizePastLimitText(cut, section->name, meshSize, elementLimit));
    return PlaneMeshTries(*this, *section, *segmented, local, *walls, elementLimit).Mesh(level, meshSize);
}
