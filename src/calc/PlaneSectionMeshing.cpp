// The plane-section mesh driver: mesh size from the density level or the
// given size, even division counts on the section's curves, a mesh of every
// used domain, the quality check (a poor mesh gives way to finer levels and
// sizes), and the nodes renumbered for a small stiffness profile.

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "model/CalculationCancel.h"
#include "calc/MeshQualityCheck.h"
#include "calc/PlaneMeshRenumbering.h"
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
// The renumbering and the three rewrite steps after the quality check.
constexpr int kStepsAfterQualityCheck = 4;
// Past the finest level, mesh sizes from half the poorest element's longest
// edge are tried, halving down to this share of it: each try meshes the
// whole section with four times the elements of the one before, and a mesh
// that still fails so fine needs a redrawn shape.
constexpr double kFinerSizesSpan = 4.0;

// The size rounded to the four significant digits its text shows (%.4g).
double ToShownDigits(double size)
{
    const double unit = std::pow(10.0, std::floor(std::log10(size)) - 3.0);
    return std::round(size / unit) * unit;
}

// The warning of a mesh that stays poor: where its poorest element lies, and
// the finer size that meshes, or the finest that was tried in vain.
std::string PoorMeshText(const CSectModel& model, const T_SECTION_D& section, int level, double meshSize,
                         const std::optional<PoorElement>& poorest, double workingSize, double finestSizeTried)
{
    std::string text = PoorMeshWarning(level, meshSize);
    if (poorest)
        text += "\n\n" + PoorMeshPlaceText(model, section, *poorest);
    if (workingSize > 0.0)
        text += FormatText(" The [Mesh Size] option with %.4g gives a usable mesh.", workingSize);
    else if (finestSizeTried > 0.0)
        text += FormatText(" Mesh sizes down to %.4g give no usable mesh either: redraw the section there.",
                           finestSizeTried);
    return text;
}

// Renumbers the usable mesh's nodes for a small stiffness profile and
// rewrites the mesh in that order. The renumbering and the rewrite walk the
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
    const bool renumbered = RenumberNodes(model);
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

}  // namespace

const char* PoorMeshWarning(int level, double meshSize)
{
    if (IsMeshSizeGiven(meshSize))
        return "Very poor mesh is generated and the mesh size seems unsuitable.\n\n"
               "Change the mesh density level (up) or mesh size (down).";
    if (level == 5)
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
    SegmentedSection segmented(*section);
    T_SECTION_D& cut = segmented.Section();
    // The copy is sized and meshed about its own origin when it lies far
    // out; each try's mesh nodes, and the places the boxes name, go back to
    // where the section is drawn.
    const SectionLocalOrigin local(cut);
    local.MoveToLocal(cut);
    // The wall search walks every segment of the boundary; it looks for
    // Escape as it goes, through the watch, and stops unfinished.
    std::optional<SectionWalls> searched;
    {
        const CancelWatch escape([this] { return PollUserCancel(kMeshCancelMode); },
                                 m_workLimits.cancelLookInterval,
                                 m_workLimits.itemsBetweenLooks);
        searched = WallsForMeshing(cut);
        if (!searched || escape.Cancelled())
            return false;
    }
    const SectionWalls& walls = *searched;
    if (const double sliver = UnsolvableWallOf(walls); sliver > 0.0) {
        SectionWalls placed = walls;
        for (std::array<double, 2>& face : placed.sliverFaces)
            local.MoveToModel(face.data());
        return ReportSectionNotCalculable(
            *this, UnsolvableWallText(section->name, sliver, SliverPlaceText(*this, *section, placed)));
    }
    if (!IsMeasurable(*section))
        return ReportSectionNotCalculable(*this, UnmeasurableSectionText(section->name));
    // A level whose mesh fails the quality check gives way to the next finer
    // one, which has at least its elements, and the finest to finer sizes; a
    // given size is the user's own, and a finer size that meshes is named.
    const bool sizeGiven = IsMeshSizeGiven(meshSize);
    const int finestTried = sizeGiven || level < 1 || level > kFinestLevel ? level : kFinestLevel;
    MeshSizingNote note;
    std::optional<PoorElement> poorest;
    // Meshes at the level or size and checks the mesh. A poor mesh is
    // cleared, and that of the last level leaves its poorest element;
    // Stopped ends the meshing, with `stoppedResult` to return.
    enum class Try { Usable, Poor, Stopped };
    bool stoppedResult = false;
    const auto stop = [&stoppedResult](bool result) {
        stoppedResult = result;
        return Try::Stopped;
    };
    const auto meshAndCheck = [&](int tryLevel, double trySize, bool lastLevel) {
        {
            const CancelWatch escape([this] { return PollUserCancel(kMeshCancelMode); },
                                     m_workLimits.cancelLookInterval,
                                     m_workLimits.itemsBetweenLooks);
            note = AssignMeshDivisions(cut, tryLevel, trySize, walls);
            if (escape.Cancelled())
                return stop(false);
        }
        bool meshed = true, stageFailed = false;
        for (auto domain = cut.domains.begin(); meshed && domain != cut.domains.end(); ++domain) {
            meshed = !domain->second->used ||
                     GenerateDomainMesh(*this, &cut, domain->second.get(), kAllQuadrilateralMode, &stageFailed);
        }
        local.MoveToModel(m_feNodes);
        segmented.WriteMeshStateTo(*section);
        if (!meshed) {
            ClearFeMesh();
            // The mesher's own words are in the output; the box tells of a
            // touch the copy still has between a curve's ends, where the
            // drawing has it.
            local.MoveToModel(cut);
            const std::string touch = stageFailed ? TouchingLoopsText(*this, cut) : std::string();
            return stop(touch.empty() ? false : ReportSectionNotCalculable(*this, touch));
        }
        // The quality check walks the whole mesh; it looks for Escape as it
        // goes, through the watch, and stops unfinished. The progress shows
        // how far it is.
        {
            ProgressScope progress = m_reporter.StartProgress(CancelWatch::kProgressRange, "Checking the mesh");
            const CancelWatch escape([this] { return PollUserCancel(kMeshCancelMode); },
                                     [&progress](int position) { progress.SetPosition(position); },
                                     m_workLimits.cancelLookInterval,
                                     m_workLimits.itemsBetweenLooks);
            CancelWatch::BeginStage(1);
            const bool usable = CheckMeshQuality(section);
            if (!usable && lastLevel && !escape.Cancelled())
                poorest = PoorestElement(*this, section);
            if (escape.Cancelled()) {
                ClearFeMesh();
                return stop(false);
            }
            if (usable)
                return Try::Usable;
        }
        ClearFeMesh();
        // A finer mesh passes no better where loops touch.
        if (const std::string touch = TouchingLoopsText(*this, *section); !touch.empty())
            return stop(ReportSectionNotCalculable(*this, touch));
        return Try::Poor;
    };
    int meshedLevel = level;
    Try outcome = meshAndCheck(meshedLevel, meshSize, meshedLevel >= finestTried);
    while (outcome == Try::Poor && meshedLevel < finestTried) {
        ++meshedLevel;
        outcome = meshAndCheck(meshedLevel, meshSize, meshedLevel >= finestTried);
    }
    if (outcome == Try::Stopped)
        return stoppedResult;
    // Past the finest level, sizes finer than the poorest element's; under a
    // given size they are only named, as the size is the user's own.
    double workingSize = 0.0, finestSizeTried = 0.0;
    for (double size = poorest ? poorest->longestEdge / 2.0 : 0.0;
         outcome == Try::Poor && poorest && size >= poorest->longestEdge / kFinerSizesSpan; size /= 2.0) {
        // The size is tried as the user would type it from the box.
        const double shown = ToShownDigits(size);
        if (!MeshSizeFits(cut, shown))
            break;
        finestSizeTried = shown;
        outcome = meshAndCheck(level, shown, false);
        if (outcome == Try::Stopped)
            return stoppedResult;
        if (outcome == Try::Usable)
            workingSize = shown;
    }
    if (sizeGiven && workingSize > 0.0) {
        ClearFeMesh();
        outcome = Try::Poor;
    }
    if (outcome == Try::Poor)
        return m_reporter.ShowWarning(
            PoorMeshText(*this, *section, level, meshSize, poorest, workingSize, finestSizeTried));
    const char* const finerLevels = level < kFinestLevel ? " and every finer level" : "";
    if (workingSize > 0.0)
        m_reporter.PrintOutput(FormatText("* The mesh of section [%s] at level %d%s was poor; "
                                          "it is meshed at mesh size %.4g.",
                                          section->name.c_str(), level, finerLevels, workingSize));
    else if (meshedLevel != level)
        m_reporter.PrintOutput(FormatText("* The mesh of section [%s] at level %d was poor; it is meshed at level %d.",
                                          section->name.c_str(), level, meshedLevel));
    if (!OrderMesh(*this, section->name))
        return false;
    for (const std::string& line : MeshSizingNoteLines(note, section->name))
        m_reporter.PrintOutput(line);
    return true;
}
