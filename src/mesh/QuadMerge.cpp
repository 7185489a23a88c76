/*
 * Turns a triangle mesh into one made mostly of quadrilaterals. First, interior nodes ringed by
 * four triangles are removed. Then MergingPasses joins each remaining triangle to the neighbour
 * across its best-scoring side, using windows of allowed angles that widen from pass to pass. A
 * merge rewrites the kept triangle in place and only empties its partner, so partners are removed
 * and node-element lists rebuilt after all passes. The clean-up steps that follow run in a fixed
 * order; a stop ends the stage as canceled, and a step whose sweeps do not end makes it fail.
 */
#include "mesh/QuadMerge.h"

#include "mesh/QuadMergeSteps.h"
#include "mesh/QuadTopology.h"

#include <array>
#include <cmath>

namespace {

struct PassWindow {
    double lower;  // degrees; every angle of a candidate lies strictly inside
    double upper;
};

// Pass p accepts a merged quadrilateral only when all four of its angles lie inside window p. Each
// window is wider than the one before, so early passes take only near-square pairs.
constexpr std::array<PassWindow, 5> kPassWindows{{{79, 101}, {59, 121}, {44, 136}, {29, 151}, {9, 171}}};
// Number of passes run when mode is not 1; mode 1 runs all five windows.
constexpr size_t kQuadDominantPasses = 3;
// From this pass on, a corner between boundary midpoints wider than this
// rejects a candidate.
constexpr size_t kFirstMidpointTestPass = 3;
// Degrees.
constexpr double kBoundaryCornerLimit = 150.0;
// The pass in which a near-right angle at a fixed far corner earns no bonus.
constexpr size_t kPassWithoutBonus = 3;
// Sentinel above any real score. A score is a mean of |90 - angle| over angles strictly inside a
// window, so it always stays below 90.
constexpr double kNoScore = 1e35;

// An interior node with exactly four triangles around it goes; the four become
// one quadrilateral. Ends early when the looks find a stop.
void RemoveNodesOfFourTriangles(CMeshStore& store, const std::vector<int>& elementIds, StageLooks& looks)
{
    // The ids are taken before any removal, so later entries may name triangles already removed
    // here.
    for (const int id : elementIds) {
        if (looks.StopAtItem())
            return;
        T_MESHELEM_D* t = store.FindMeshElement(id);
        if (!IsTriangle(t))
            continue;
        // Tries each corner as a, with the next corner b as the node to remove. b must be free and
        // touch exactly four elements.
        for (int i = 0; i < 3; ++i) {
            const int a = t->nodes[i], b = t->nodes[(i + 1) % 3], c = t->nodes[(i + 2) % 3];
            if (!IsFree(store, b) || ElementCountAt(store, b) != 4)
                continue;
            // t2 shares side b-c with the triangle and t3 shares side a-b; d and e below are their
            // far nodes.
            const int t2 = ElementAround(store, b, c, id);
            const int t3 = ElementAround(store, a, b, id);
            if (!IsTriangle(store.FindMeshElement(t2)) || !IsTriangle(store.FindMeshElement(t3)))
                continue;
            const int d = NodeAfter(*store.FindMeshElement(t2), b, 1);
            const int e = NodeAfter(*store.FindMeshElement(t3), a, 1);
            // t4 must touch both d-b and b-e, which closes the ring of four triangles around b.
            const int t4 = ElementAround(store, d, b, t2);
            if (!IsTriangle(store.FindMeshElement(t4)) || ElementAround(store, b, e, t3) != t4)
                continue;
            if (PlainAngle(store, a, e, c) < 0 || PlainAngle(store, c, a, d) < 0 || PlainAngle(store, d, c, e) < 0 ||
                PlainAngle(store, e, d, a) < 0)
                continue;
            if (!ChangeCheck(store).Shape(id, {a, e, d, c}).Remove(t2).Remove(t3).Remove(t4).Sound())
                continue;
            // The triangle is reshaped in place into a, e, d, c. Then a loses t3 and c loses t2,
            // while e and d hand their entry over to id and lose t4.
            t->nodes = {a, e, d, c};
            RemoveFirst(store.FindMeshNode(a)->elements, t3);
            RemoveFirst(store.FindMeshNode(c)->elements, t2);
            T_MESHNODE_D* ne = store.FindMeshNode(e);
            ReplaceFirst(ne->elements, t3, id);
            RemoveFirst(ne->elements, t4);
            T_MESHNODE_D* nd = store.FindMeshNode(d);
            ReplaceFirst(nd->elements, t2, id);
            RemoveFirst(nd->elements, t4);
            store.RemoveNode(b);
            store.RemoveElement(t2);
            store.RemoveElement(t3);
            store.RemoveElement(t4);
            // t now has four nodes, so its other corners are not tried.
            break;
        }
    }
}

// Side i runs from nodes[i] to nodes[i+1]. Its entry is the element across that side other than
// this one; Run reads 0 as none.
void ComputeNeighbours(const CMeshStore& store, T_MESHELEM_D& element)
{
    const size_t n = element.nodes.size();
    element.neighbours.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        element.neighbours[i] = ElementAround(store, element.nodes[i], element.nodes[(i + 1) % n], element.id);
}

class MergingPasses {
public:
    MergingPasses(CMeshStore& store, const CBoundaryCurves& curves, StageLooks& looks)
        : m_store(store), m_curves(curves), m_looks(looks)
    {
    }

    // Ends early when the looks find a stop.
    void Run(size_t pass);
    // Ids of partners emptied by Merge. They stay in the store until MergeTrianglesToQuads removes
    // them after the last pass.
    const std::vector<int>& MergedPartners() const { return m_merged; }

private:
    // Score of merging the triangle across side i (kNoScore when no candidate).
    double Score(size_t pass, const T_MESHELEM_D& t, int i) const;
    bool WideBoundaryCorner(int apex, int first, int second) const;
    void Merge(T_MESHELEM_D& t, T_MESHELEM_D& partner);

    CMeshStore& m_store;
    const CBoundaryCurves& m_curves;
    StageLooks& m_looks;
    std::vector<int> m_merged;
};

// True when the corner at apex, taken between the boundary midpoints towards its two ends, is
// wider than kBoundaryCornerLimit.
bool MergingPasses::WideBoundaryCorner(int apex, int first, int second) const
{
    // The angle at the apex from the boundary midpoint towards `second` to
    // the one towards `first`.
    const MeshPoint pa = m_store.NodePoint(apex);
    const double pApex[2] = {pa.x, pa.y};
    double towards[2][2];
    const int ends[2] = {second, first};
    for (int k = 0; k < 2; ++k) {
        const MeshPoint pe = m_store.NodePoint(ends[k]);
        const double pEnd[2] = {pe.x, pe.y};
        m_curves.GetBoundaryMidpoint(m_store, apex, pApex, ends[k], pEnd, towards[k]);
    }
    return MeshAngleAt(pa, MeshPoint{towards[0][0], towards[0][1]}, MeshPoint{towards[1][0], towards[1][1]}) >
           kBoundaryCornerLimit;
}

double MergingPasses::Score(size_t pass, const T_MESHELEM_D& t, int i) const
{
    const int a = t.nodes[i], b = t.nodes[(i + 1) % 3], c = t.nodes[(i + 2) % 3];
    // A side between two fixed nodes on one curve is boundary, so it is never merged across.
    if (IsFixed(m_store, a) && IsFixed(m_store, b) && m_curves.ShareACurve(a, b))
        return kNoScore;
    const T_MESHELEM_D* partner = m_store.FindMeshElement(t.neighbours[i]);
    if (!IsTriangle(partner) || !Holds(partner->nodes, a) || !Holds(partner->nodes, b))
        return kNoScore;
    // The partner must run the shared side as b to a, which makes d its third node. If d comes out
    // as b, the partner runs the side the same way as t and is refused.
    const int d = NodeAfter(*partner, a, 1);
    if (d == b || m_store.FindMeshNode(d) == nullptr)
        return kNoScore;

    if (pass >= kFirstMidpointTestPass) {
        const bool cdFixed = IsFixed(m_store, c) && IsFixed(m_store, d);
        if (cdFixed && IsFixed(m_store, a) && WideBoundaryCorner(a, c, d))
            return kNoScore;
        if (cdFixed && IsFixed(m_store, b) && WideBoundaryCorner(b, d, c))
            return kNoScore;
    }

    // The candidate quadrilateral is a, d, b, c, and the angle at b comes from the sum of 360.
    // Example: 88 at c, 95 at d and 90 at a give 87 at b.
    const double angC = PlainAngle(m_store, c, a, b);
    const double angD = PlainAngle(m_store, d, b, a);
    const double angA = PlainAngle(m_store, a, d, c);
    const double angB = 360.0 - (angC + angD + angA);
    const PassWindow window = kPassWindows[pass];
    for (const double angle : {angA, angB, angC, angD}) {
        if (!(window.lower < angle && angle < window.upper))
            return kNoScore;
    }
    if (!ChangeCheck(m_store).Shape(t.id, {a, d, b, c}).Remove(partner->id).Sound())
        return kNoScore;
    // Mean departure from right angles: angles 90, 90, 80, 100 give 5. The lowest score wins.
    double score = (std::fabs(90 - angC) + std::fabs(90 - angD) + std::fabs(90 - angA) + std::fabs(90 - angB)) / 4;
    // With a, b and d fixed and d near-right, the score halves, for example from 5 to 2.5, which
    // favours such merges in every pass but pass 3.
    if (pass != kPassWithoutBonus && IsFixed(m_store, a) && IsFixed(m_store, b) && IsFixed(m_store, d) &&
        80 < angD && angD < 100)
        score /= 2;
    return score;
}

void MergingPasses::Merge(T_MESHELEM_D& t, T_MESHELEM_D& partner)
{
    // The merged element and every neighbour of either triangle except each other need fresh
    // neighbour lists afterwards.
    std::vector<int> affected{t.id};
    for (int i = 0; i < 3; ++i) {
        if (t.neighbours[i] != partner.id)
            affected.push_back(t.neighbours[i]);
        if (partner.neighbours.size() == 3 && partner.neighbours[i] != t.id)
            affected.push_back(partner.neighbours[i]);
    }
    // Finds the side x0-x1 that the partner runs as x1 to x0. The partner's node after x0 is its
    // third node y2, which goes between x0 and x1.
    for (int i = 0; i < 3; ++i) {
        const int x0 = t.nodes[i], x1 = t.nodes[(i + 1) % 3], x2 = t.nodes[(i + 2) % 3];
        const int y2 = NodeAfter(partner, x0, 1);
        if (NodeAfter(partner, x1, 1) == x0) {
            t.nodes = {x0, y2, x1, x2};
            break;
        }
    }
    // An empty partner is skipped by Run. Its id is kept for removal later.
    partner.nodes.clear();
    m_merged.push_back(partner.id);
    for (const int id : affected) {
        if (T_MESHELEM_D* element = m_store.FindMeshElement(id))
            ComputeNeighbours(m_store, *element);
    }
}

void MergingPasses::Run(size_t pass)
{
    // Walks elements in id order. An element merged earlier in this pass has four nodes and an
    // emptied partner has none, so both are skipped.
    for (T_MESHELEM_D& t : m_store.ElementsById()) {
        if (m_looks.StopAtItem())
            return;
        if (t.nodes.size() != 3 || t.neighbours.size() != 3)
            continue;
        double best = kNoScore;
        int bestSide = -1;
        for (int i = 0; i < 3; ++i) {
            if (t.neighbours[i] == 0)
                continue;
            const double score = Score(pass, t, i);
            // The strict comparison keeps the first side on a tie.
            if (score < best) {
                best = score;
                bestSide = i;
            }
        }
        if (bestSide >= 0)
            Merge(t, *m_store.FindMeshElement(t.neighbours[bestSide]));
    }
}

}  // namespace

MeshStageResult MergeTrianglesToQuads(CMeshStore& store, const CBoundaryCurves& curves, int mode,
                                      const MeshCancelPoll& poll)
{
    const MeshStageResult endless = MeshStageResult::Failed("the quadrilateral clean-up does not come to an end");
    // A pass over a large mesh takes a good part of a second.
    StageLooks looks(poll);
    // Node-element lists must be current before RemoveNodesOfFourTriangles counts the elements at
    // each node.
    RebuildNodeElementLists(store, looks);
    RemoveNodesOfFourTriangles(store, ElementIds(store, looks), looks);
    if (looks.Stop())
        return MeshStageResult::Canceled();

    const size_t passes = mode == 1 ? kPassWindows.size() : kQuadDominantPasses;
    // Neighbours are computed for every element once; after that, Merge keeps them current for the
    // elements it touches.
    for (T_MESHELEM_D& element : store.ElementsById()) {
        if (looks.StopAtItem())
            return MeshStageResult::Canceled();
        ComputeNeighbours(store, element);
    }
    MergingPasses merging(store, curves, looks);
    for (size_t pass = 0; pass < passes; ++pass) {
        if (looks.Stop())
            return MeshStageResult::Canceled();
        merging.Run(pass);
    }
    if (looks.Stop())
        return MeshStageResult::Canceled();
    // Half the triangles of a large mesh are partners: their removal is a
    // walk of its own.
    for (const int partner : merging.MergedPartners()) {
        if (looks.StopAtItem())
            return MeshStageResult::Canceled();
        store.RemoveElement(partner);
    }
    // Merges rewrote element nodes without updating node lists, so the lists are rebuilt for the
    // steps that follow.
    RebuildNodeElementLists(store, looks);

    RemoveTrianglePairsAtValenceFour(store, ElementIds(store, looks), looks);
    if (looks.Stop())
        return MeshStageResult::Canceled();
    // Each of these steps returns false when its sweeps hit their limit, which ends the stage as
    // Failed.
    if (!ResolveQuadsRingedByTriangles(store, curves, looks))
        return endless;
    if (looks.Stop())
        return MeshStageResult::Canceled();
    if (!CleanUpAlongBoundary(store, curves, looks))
        return endless;
    if (looks.Stop())
        return MeshStageResult::Canceled();
    if (!CollapseQuadDoublets(store, curves, looks))
        return endless;
    if (looks.Stop())
        return MeshStageResult::Canceled();
    CorrectAlongCurves(store, curves, looks);
    // CorrectAlongCurves returns nothing, so only a stop seen inside it can change the result.
    return looks.Stopped() ? MeshStageResult::Canceled() : MeshStageResult{};
}
