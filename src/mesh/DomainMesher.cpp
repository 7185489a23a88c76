/*
 * Runs one domain's meshing stages in order on the caller's store, stopping at the first stage
 * whose result is not Ok and polling for cancel between stages. The refinement inserts nodes at
 * element centres picked by a refinement front until the front has nothing left. The valence swaps
 * and smoothing follow, and then, in the quadrilateral modes, the merges and splits, each followed
 * by more smoothing. Progress positions go out through the hooks, so each mode's sequence of calls
 * sets the bar's stages.
 */
#include "mesh/DomainMesher.h"

#include "mesh/BoundaryCurveQueries.h"
#include "mesh/DelaunayInsertion.h"
#include "mesh/InitialTriangulation.h"
#include "mesh/MeshImprovement.h"
#include "mesh/QuadCleanUp.h"
#include "mesh/QuadMerge.h"
#include "mesh/QuadSplit.h"
#include "mesh/RefinementFront.h"

#include <algorithm>

namespace {

// An element picked this many more times in a row is given up.
constexpr int kMaxRepeatedPicks = 5;
// Far beyond any mesh the calculation can use; reached only by a fault.
constexpr long long kMaxRefinementSteps = 50'000'000;

// The fewest elements of the finished mesh a triangle of the refinement
// becomes, by mode: in mode 1 a merged pair is split into four
// quadrilaterals and a lone triangle into three, less what the clean-up
// joins (measured 1.5 on a small square, 2 on large meshes); in mode 2 a
// pair may become one quadrilateral.
double LeastElementsPerTriangle(int mode)
{
    switch (mode) {
    case MESH_ALL_QUADS: return 1.5;
    case MESH_QUAD_DOMINANT: return 0.5;
    default: return 1.0;
    }
}

}  // namespace

MeshStageResult RefineMesh(CMeshStore& store, const MeshCancelPoll& poll, double mostTriangles)
{
    StageLooks looks(poll);
    CRefinementFront front(store);
    int id = front.PickElementToRefine(looks);
    int repeats = 0;
    for (long long step = 0; id != 0; ++step) {
        if (step == kMaxRefinementSteps)
            return MeshStageResult::Failed("the refinement does not come to an end");
        // Checked before each insertion, so the stage stops at the first step whose store already
        // holds more than the limit.
        if (static_cast<double>(store.elements.size()) > mostTriangles)
            return MeshStageResult::PastElementLimit();
        if (looks.Stop())
            return MeshStageResult::Canceled();
        const T_MESHELEM_D* element = store.FindMeshElement(id);
        const double centre[2] = {element->centreX, element->centreY};
        // A failed insertion changes nothing, so the same element would be picked again. Giving it
        // up takes it off the front.
        if (InsertMeshNode(store, centre, 0.0, false, id) == 0)
            front.GiveUp(id);
        const int next = front.PickElementToRefine(looks);
        // Counts consecutive picks of one id. On the fifth repeat in a row that element is given
        // up, and picking starts again with a fresh count.
        repeats = next == id ? repeats + 1 : 0;
        id = next;
        if (repeats == kMaxRepeatedPicks) {
            front.GiveUp(id);
            id = front.PickElementToRefine(looks);
            repeats = 0;
        }
    }
    // Picking can end with 0 because a look said stop, so the end of the loop alone does not mean
    // success.
    return looks.Stopped() ? MeshStageResult::Canceled() : MeshStageResult{};
}

namespace {

// Merging twice, each followed by two smoothing passes.
MeshStageResult MergeTwice(CMeshStore& store, const CBoundaryCurves& curves, int mode, const MeshRunHooks& hooks,
                           bool advanceProgress)
{
    // Positions 4 and 5 are reported only when advanceProgress is set. Mode 1 passes false and
    // reports its own positions after the split and the clean-up.
    for (const int position : {4, 5}) {
        const MeshStageResult result = MergeTrianglesToQuads(store, curves, mode, hooks.poll);
        if (!result.Ok())
            return result;
        // The extra poll catches a cancel that comes just after smoothing ends.
        if (!SmoothMesh(store, 2, hooks.poll) || hooks.poll())
            return MeshStageResult::Canceled();
        if (advanceProgress)
            hooks.setProgress(position);
    }
    return {};
}

}  // namespace

MeshStageResult MakeQuadDominant(CMeshStore& store, MeshDomainInput& domain, const MeshRunHooks& hooks)
{
    const CBoundaryCurves curves(domain);
    return MergeTwice(store, curves, MESH_QUAD_DOMINANT, hooks, true);
}

MeshStageResult MakeAllQuads(CMeshStore& store, MeshDomainInput& domain, const MeshRunHooks& hooks)
{
    CBoundaryCurves curves(domain);
    MeshStageResult result = MergeTwice(store, curves, MESH_ALL_QUADS, hooks, false);
    if (!result.Ok())
        return result;

    hooks.setProgress(4);
    if (!SplitAllToQuads(store, curves, hooks.poll))
        return MeshStageResult::Canceled();
    if (!SmoothMesh(store, 2, hooks.poll) || hooks.poll())
        return MeshStageResult::Canceled();

    hooks.setProgress(5);
    result = CleanUpQuads(store, curves, hooks.poll);
    if (!result.Ok())
        return result;
    if (!SmoothMesh(store, 3, hooks.poll) || hooks.poll())
        return MeshStageResult::Canceled();

    hooks.setProgress(6);
    StageLooks looks(hooks.poll);
    if (looks.Stop())
        return MeshStageResult::Canceled();
    // The split looks through the same StageLooks. Stopped tells whether it was cut short before
    // its count was complete.
    const int cuts = SplitFlatCornerQuads(store, curves, looks);
    if (looks.Stopped())
        return MeshStageResult::Canceled();
    hooks.flatCornerCuts(cuts);
    // Smoothing runs only when the split changed the mesh.
    if (cuts != 0 && !SmoothMesh(store, 2, hooks.poll))
        return MeshStageResult::Canceled();
    return {};
}

MeshStageResult MeshDomain(CMeshStore& store, MeshDomainInput& domain, int mode, const MeshRunHooks& hooks)
{
    store.ResetForNewDomain();
    hooks.setProgress(1);
    MeshStageResult result = TriangulateDomain(store, domain, mode, hooks.poll);
    if (!result.Ok())
        return result;

    hooks.setProgress(2);
    // The limit is in finished elements and the refinement counts triangles. For example,
    // mostElements 30000 gives 20000 triangles in mode 1, 60000 in mode 2 and 30000 in mode 3.
    result = RefineMesh(store, hooks.poll, hooks.mostElements / LeastElementsPerTriangle(mode));
    if (!result.Ok())
        return result;
    if (hooks.poll())
        return MeshStageResult::Canceled();

    CountValences(store);
    // In triangle mode position 3 marks the valence work. The quadrilateral modes reach 3 only
    // after smoothing.
    if (mode == MESH_TRIANGLES) {
        if (hooks.poll())
            return MeshStageResult::Canceled();
        hooks.setProgress(3);
    }
    if (!ImproveValences(store, hooks.poll))
        return MeshStageResult::Canceled();
    if (!SmoothMesh(store, 2, hooks.poll) || hooks.poll())
        return MeshStageResult::Canceled();
    hooks.setProgress(mode == MESH_TRIANGLES ? 4 : 3);

    int next = 5;
    if (mode != MESH_TRIANGLES) {
        result = mode == MESH_ALL_QUADS ? MakeAllQuads(store, domain, hooks) : MakeQuadDominant(store, domain, hooks);
        if (!result.Ok())
            return result;
        // The last position asked is 5 for triangles, 6 for quad-dominant (after merges at 4 and
        // 5) and 7 for all quadrilaterals (after 4, 5 and 6).
        next = mode == MESH_ALL_QUADS ? 7 : 6;
    }

    if (hooks.poll())
        return MeshStageResult::Canceled();
    // The 7 of mode 1 is capped to kMeshProgressRange, so the position never passes the bar's last
    // stage.
    hooks.setProgress(std::min(next, kMeshProgressRange));
    return {};
}
