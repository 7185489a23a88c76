// The plane-section mesh driver: mesh size from the density level or the
// given size, even division counts on the section's curves, a mesh of every
// used domain, the quality check, and the nodes renumbered for a small
// stiffness profile.

#include <cmath>
#include <string>

#include "calc/CalculationCancel.h"
#include "calc/PlaneMeshRenumbering.h"
#include "calc/PlaneMeshSizing.h"
#include "calc/SectionMoments.h"
#include "calc/TouchingLoops.h"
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

}  // namespace

const char* PoorMeshWarning(int level, double meshSize)
{
    if (std::fabs(meshSize) > 1e-6)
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
    const SectionWalls walls = WallsForMeshing(*section);
    if (const double sliver = UnsolvableWallOf(walls); sliver > 0.0)
        return ReportSectionNotCalculable(*this, UnsolvableWallText(section->name, sliver));
    if (!IsMeasurable(*section))
        return ReportSectionNotCalculable(*this, UnmeasurableSectionText(section->name));
    // A level whose mesh fails the quality check gives way to the next finer
    // one, which has at least its elements; a given size is the user's own.
    const bool sizeGiven = std::fabs(meshSize) > 1e-6;
    const int finestTried = sizeGiven || level < 1 || level > kFinestLevel ? level : kFinestLevel;
    MeshSizingNote note;
    int meshedLevel = level;
    for (;; ++meshedLevel) {
        note = AssignMeshDivisions(*section, meshedLevel, meshSize, walls);
        for (const auto& [id, domain] : section->domains) {
            bool stageFailed = false;
            if (domain->used && !GenerateDomainMesh(*this, section, domain.get(), kAllQuadrilateralMode, &stageFailed)) {
                ClearFeMesh();
                // The mesher's own words are in the output; the box tells of a touch.
                const std::string touch = stageFailed ? TouchingLoopsText(*this, *section) : std::string();
                return touch.empty() ? false : ReportSectionNotCalculable(*this, touch);
            }
        }
        // The quality check walks the whole mesh; it looks for Escape as it
        // goes, through the watch, and stops unfinished. The progress shows
        // how far it is.
        bool usable = false;
        {
            ProgressScope progress = m_reporter.StartProgress(CancelWatch::kProgressRange);
            const CancelWatch escape([this] { return PollUserCancel(kMeshCancelMode); },
                                     [&progress](int position) { progress.SetPosition(position); });
            CancelWatch::BeginStage(1);
            usable = CheckMeshQuality(section);
            if (escape.Cancelled()) {
                ClearFeMesh();
                return false;
            }
        }
        if (usable)
            break;
        ClearFeMesh();
        // A finer level passes no better where loops touch.
        if (const std::string touch = TouchingLoopsText(*this, *section); !touch.empty())
            return ReportSectionNotCalculable(*this, touch);
        if (meshedLevel >= finestTried)
            return m_reporter.ShowWarning(PoorMeshWarning(level, meshSize));
    }
    if (meshedLevel != level)
        m_reporter.PrintOutput(FormatText("* The mesh of section [%s] at level %d was poor; it is meshed at level %d.",
                                          section->name.c_str(), level, meshedLevel));
    // The renumbering and the rewrite walk the whole mesh; they look for
    // Escape as they go, through the watch, and stop unfinished. The progress
    // shows the steps done.
    ProgressScope progress = m_reporter.StartProgress(CancelWatch::kProgressRange);
    const CancelWatch escape([this] { return PollUserCancel(kMeshCancelMode); },
                             [&progress](int position) { progress.SetPosition(position); });
    CancelWatch::BeginStage(kStepsAfterQualityCheck);
    if (PollUserCancel(kMeshCancelMode)) {
        ClearFeMesh();
        return false;
    }
    const bool renumbered = RenumberNodes(*this);
    if (escape.Cancelled()) {
        ClearFeMesh();
        return false;
    }
    if (!renumbered) {
        ClearFeMesh();
        return m_reporter.ShowError(FormatText(
            "Error occurred while ordering the mesh of plane section [%s].\n\nThis section cannot be calculated.",
            section->name.c_str()));
    }
    // Each step over a large mesh takes seconds.
    for (bool (*step)(CSectModel&) : {RenameNodes, ListElementsOfNodes, MarkBoundaryNodes}) {
        CancelWatch::AdvanceStage();
        if (!step(*this)) {
            ClearFeMesh();
            return false;
        }
    }
    for (const std::string& line : MeshSizingNoteLines(note, section->name))
        m_reporter.PrintOutput(line);
    return true;
}
