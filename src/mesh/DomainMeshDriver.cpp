#include "mesh/DomainMeshDriver.h"

#include "mesh/DomainMeshExport.h"
#include "mesh/DomainMesher.h"
#include "mesh/SectionDomainInput.h"
#include "model/CancelLookSpacing.h"
#include "model/StepShareAfterLooks.h"

#include <cstdlib>
#include <set>

namespace {

constexpr int kMeshCancelMode = 1;

// The bar of a domain run: a span for each of the mesher's stages and one
// for the export and the freeing of the store. Within a span the bar stands
// at the share of it that its looks so far give (StepShareAfterLooks): it
// moves while a long stage works, however densely the stage looks (the
// refinement looks at every node, the other stages every so many items), and
// never reaches the span's end before the stage does.
class StageProgress {
public:
    static constexpr int kStages = kMeshProgressRange + 1;

    explicit StageProgress(ProgressScope& scope) : m_scope(scope) {}
    // A stage told again (the last one is) keeps the bar where it is.
    void StageReached(int stage)
    {
        if (stage <= m_stage)
            return;
        m_stage = stage;
        m_looks = 0.0;
        Show();
    }
    void Looked()
    {
        m_looks += 1.0;
        Show();
    }
    void Ended() { m_scope.SetPosition(Range()); }
    static constexpr int Range() { return kStages * kSpan; }

private:
    // The window hears of at most this many positions in a stage, however
    // often the stage looks: a position shown costs a repaint.
    static constexpr int kSpan = 1000;

    // The window hears of a position once.
    void Show()
    {
        const int position =
            m_stage * kSpan + static_cast<int>(kSpan * StepShareAfterLooks(m_looks));
        if (position != m_shown)
            m_scope.SetPosition(position);
        m_shown = position;
    }

    ProgressScope& m_scope;
    int m_stage = 0;
    double m_looks = 0.0;
    int m_shown = -1;
};

// Models with a meshing run in progress: a poll can dispatch a request that
// would start a second run on the same model.
std::set<const CSectModel*>& ModelsBeingMeshed()
{
    static std::set<const CSectModel*> models;
    return models;
}

class RunMark {
public:
    explicit RunMark(const CSectModel& model) : m_model(model) { ModelsBeingMeshed().insert(&model); }
    ~RunMark() { ModelsBeingMeshed().erase(&m_model); }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

private:
    const CSectModel& m_model;
};

// The allocator sets small freed pieces aside and gathers them all at its
// next large request or release: after a large mesh's store, a tenth of a
// second in one go. A large request now and then has it gather them in
// pieces instead.
void GatherFreedPieces()
{
    constexpr std::size_t kLargeRequest = 16 * 1024;
    // Kept in a volatile so that the request is made.
    void* volatile block = std::malloc(kLargeRequest);
    std::free(block);
}

// Frees the store's records one after another, looking for Escape between
// many of them: a large mesh's store takes a good part of a second to free.
// False when the poll says stop.
bool FreeStore(CMeshStore& store, const MeshCancelPoll& poll)
{
    std::size_t freed = 0;
    const auto look = [&] {
        if (!poll.IsLookAt(freed++))
            return false;
        GatherFreedPieces();
        return poll();
    };
    while (!store.elements.empty()) {
        if (look())
            return false;
        store.RemoveElement(store.elements.begin()->first);
    }
    while (!store.edges.empty()) {
        if (look())
            return false;
        store.RemoveEdge(store.edges.begin()->first);
    }
    while (!store.nodes.empty()) {
        if (look())
            return false;
        store.RemoveNode(store.nodes.begin()->first);
    }
    do {
        if (look())
            return false;
    } while (store.ReleaseNodeGridCell());
    return true;
}

bool ReportFailure(const CSectModel& model, const T_SECTION_D& section, const T_DOMAIN_D& domain,
                   const std::string& why, DomainMeshRun& run)
{
    run.stageFailed = true;
    model.m_reporter.PrintOutput("* Mesh generation failed in domain [" + std::to_string(domain.id) +
                                 "] of section [" + section.name + "]: " + why + ".");
    return false;
}

}  // namespace

bool GenerateDomainMesh(CSectModel& model, T_SECTION_D* section, T_DOMAIN_D* domain, int mode,
                        DomainMeshRun* asked)
{
    DomainMeshRun unlimited;
    DomainMeshRun& run = asked != nullptr ? *asked : unlimited;
    run.stageFailed = run.pastElementLimit = false;
    if (ModelsBeingMeshed().count(&model) != 0 || section == nullptr || domain == nullptr)
        return false;
    const RunMark mark(model);

    if (model.m_feNodes.empty())
        ForgetPlacedCurves(*section);
    MeshDomainInput input;
    std::string failure;
    if (!ReadDomainBoundary(*section, *domain, mode, input, failure))
        return ReportFailure(model, *section, *domain, failure, run);

    ProgressScope scope = model.m_reporter.StartProgress(StageProgress::Range(), "Meshing");
    StageProgress progress(scope);
    MeshRunHooks hooks;
    hooks.poll = MeshCancelPoll(
        [&model, &progress] {
            progress.Looked();
            return model.PollUserCancel(kMeshCancelMode);
        },
        model.m_workLimits.itemsBetweenLooks);
    hooks.setProgress = [&progress](int stage) { progress.StageReached(stage); };
    hooks.mostElements = run.mostElements;

    CMeshStore store;
    MeshStageResult result = MeshDomain(store, input, mode, hooks);
    WriteBackPlacedCurves(*section, input);
    progress.StageReached(kMeshProgressRange);
    if (result.Ok())
        result = ExportDomainMesh(model, section, domain, store, hooks.poll);
    if (result.Ok() && !FreeStore(store, hooks.poll))
        result = MeshStageResult::Canceled();
    if (result.status == MeshStatus::Canceled)
        return false;
    if (result.status == MeshStatus::PastElementLimit) {
        run.pastElementLimit = true;
        return false;
    }
    if (!result.Ok())
        return ReportFailure(model, *section, *domain, result.failure, run);
    progress.Ended();
    return true;
}
