/*
 * Turns a mixed mesh of triangles and quadrilaterals into quadrilaterals only. SplitAllToQuads
 * rebuilds the node element lists, gathers corner nodes from the domain's loops and treats each
 * one. At a corner, the widest quadrilateral either loses its shorter side into the corner or is
 * cut into two triangles, and each triangle is then offered a merge with a triangle across one of
 * its sides. Every element present after that is split around a new centre node, using side
 * midpoints that neighbouring elements share through SideMidpoints. Corner treatment edits the
 * node element lists along with the elements, while the split writes only element node lists.
 */
#include "mesh/QuadSplit.h"

#include "mesh/QuadTopology.h"
#include "model/CancelLookSpacing.h"
#include "model/ReleaseItemsWithLooks.h"

#include <algorithm>
#include <map>

namespace {

// A boundary node is a corner when its angle inside the domain exceeds this.
constexpr double kCornerAngle = 209.0;
// The widest quadrilateral at a corner is treated from this angle on (the
// higher one when its other three nodes are all fixed).
constexpr double kCornerQuadAngle = 130.0;
constexpr double kFixedCornerQuadAngle = 150.0;
// Sides at the corner closer in length than this factor are kept: the
// quadrilateral is cut instead of collapsed.
constexpr double kSideRatioForCut = 1.75;
// A triangle from a corner cut merges into a quadrilateral whose smallest
// angle exceeds the first and whose second smallest is below the second.
constexpr double kMergeSmallestAngle = 60.0;
constexpr double kMergeSecondAngle = 120.0;

// Pushes each inner node of the chain whose angle, turning from the next node to the previous one,
// exceeds kCornerAngle; for example, 230 counts and 180 does not. The chain's two ends are never
// tested, and a node is skipped when it or either neighbour is missing from the store.
void AppendRelevantCorners(const CMeshStore& store, const std::vector<int>& chain, std::vector<int>& corners)
{
    for (size_t j = 1; j + 1 < chain.size(); ++j) {
        const int v = chain[j], n = chain[j + 1], p = chain[j - 1];
        if (store.FindMeshNode(v) && store.FindMeshNode(n) && store.FindMeshNode(p) &&
            CornerAngle(store, v, n, p) > kCornerAngle)
            corners.push_back(v);
    }
}

// Offers a triangle of a corner cut for a merge with a triangle across one of
// its sides (the first usable side only).
void MergeCutTriangle(CMeshStore& store, int triangleId, int otherCutId)
{
    T_MESHELEM_D* triangle = store.FindMeshElement(triangleId);
    int a = 0, b = 0, c = 0, d = 0, partnerId = 0;
    // Tries each side a-b in turn, with c the opposite node, and stops at the first side whose
    // neighbour x is another triangle (not the other cut half) with an existing node d. A side
    // with both ends fixed is never crossed, and a missing node of the triangle ends the whole
    // offer.
    for (int j = 0; j < 3 && partnerId == 0; ++j) {
        a = triangle->nodes[j];
        b = triangle->nodes[(j + 1) % 3];
        c = triangle->nodes[(j + 2) % 3];
        if (!store.FindMeshNode(a) || !store.FindMeshNode(b) || !store.FindMeshNode(c))
            return;
        if (IsFixed(store, a) && IsFixed(store, b))
            continue;
        const int x = ElementAround(store, a, b, triangleId);
        if (x == 0 || x == otherCutId || x == triangleId || !IsTriangle(store.FindMeshElement(x)))
            continue;
        d = NodeAfter(*store.FindMeshElement(x), a, 1);
        if (store.FindMeshNode(d) != nullptr)
            partnerId = x;
    }
    if (partnerId == 0)
        return;
    // The merged quadrilateral runs a, d, b, c, and each of its four angles is taken at a corner
    // between its two neighbours in that order.
    if (!IsWellShapedCornerMerge({PlainAngle(store, a, d, c), PlainAngle(store, c, a, b), PlainAngle(store, b, c, d),
                                  PlainAngle(store, d, b, a)}))
        return;
    const std::vector<int> merged{a, d, b, c};
    if (!ChangeCheck(store).Shape(triangleId, merged).Remove(partnerId).Sound())
        return;
    // The triangle keeps its id and becomes the quadrilateral: a and b already list it and drop
    // the partner, d swaps the partner for it, and c's list stays as it is.
    triangle->nodes = merged;
    RemoveFirst(store.FindMeshNode(a)->elements, partnerId);
    RemoveFirst(store.FindMeshNode(b)->elements, partnerId);
    ReplaceFirst(store.FindMeshNode(d)->elements, partnerId, triangleId);
    store.RemoveElement(partnerId);
}

// Collapses the side K-S of the corner quadrilateral into K; false when that
// would leave an unsound element.
void CollapseIntoCorner(CMeshStore& store, int quadId, int k, int s)
{
    T_MESHNODE_D* side = store.FindMeshNode(s);
    ChangeCheck check(store);
    // The first pass only describes the change. Each element that s lists and that holds s is
    // handled in one of three ways: a triangle holding k that is not the corner quadrilateral
    // dies; any other element holding k loses s, which turns the corner quadrilateral into a
    // triangle; an element without k has s renamed k. Nothing is written unless every result is
    // sound.
    std::vector<int> doomed;
    std::map<int, std::vector<int>> reshaped;
    for (const int elementId : side->elements) {
        const T_MESHELEM_D* element = store.FindMeshElement(elementId);
        if (element == nullptr || !Holds(element->nodes, s))
            continue;
        std::vector<int> nodes = element->nodes;
        if (Holds(nodes, k)) {
            if (nodes.size() == 3 && elementId != quadId) {
                doomed.push_back(elementId);
                check.Remove(elementId);
                continue;
            }
            RemoveFirst(nodes, s);
        } else {
            ReplaceFirst(nodes, s, k);
        }
        check.Shape(elementId, nodes);
        reshaped[elementId] = nodes;
    }
    if (!check.Sound())
        return;
    T_MESHNODE_D* corner = store.FindMeshNode(k);
    // The second pass applies the reshapes; an element that did not hold k is added to k's list,
    // while those that already held k are listed there.
    for (const int elementId : side->elements) {
        const auto shape = reshaped.find(elementId);
        if (shape == reshaped.end())
            continue;
        T_MESHELEM_D* element = store.FindMeshElement(elementId);
        if (!Holds(element->nodes, k))
            corner->elements.push_back(elementId);
        element->nodes = shape->second;
    }
    // Dying triangles leave the lists of all their nodes before they are removed, and node s goes
    // last.
    for (const int elementId : doomed) {
        for (const int nodeId : store.FindMeshElement(elementId)->nodes) {
            if (T_MESHNODE_D* node = store.FindMeshNode(nodeId))
                RemoveFirst(node->elements, elementId);
        }
        store.RemoveElement(elementId);
    }
    store.RemoveNode(s);
}

void TreatCorner(CMeshStore& store, int k)
{
    const T_MESHNODE_D* corner = store.FindMeshNode(k);
    if (corner == nullptr)
        return;
    int chosen = 0, p = 0, q = 0, r = 0;
    double best = 0.0;
    // Among the quadrilaterals at k, it picks the one with the widest angle at k between its
    // neighbours p and r (q lies across from k). That angle must reach 130 degrees, or 150 when p,
    // q and r are all fixed, and on equal angles the first one found is kept.
    for (const int elementId : corner->elements) {
        const T_MESHELEM_D* element = store.FindMeshElement(elementId);
        if (!IsQuadrilateral(element))
            continue;
        const int ep = NodeAfter(*element, k, 1), eq = NodeAfter(*element, k, 2), er = NodeAfter(*element, k, 3);
        if (!store.FindMeshNode(ep) || !store.FindMeshNode(eq) || !store.FindMeshNode(er))
            continue;
        const bool othersFixed = IsFixed(store, ep) && IsFixed(store, eq) && IsFixed(store, er);
        const double threshold = othersFixed ? kFixedCornerQuadAngle : kCornerQuadAngle;
        const double angle = CornerAngle(store, k, ep, er);
        if (angle >= threshold && angle > best) {
            best = angle;
            chosen = elementId;
            p = ep;
            q = eq;
            r = er;
        }
    }
    if (chosen == 0)
        return;

    const double dP = MeshDistance(store.NodePoint(k), store.NodePoint(p));
    const double dR = MeshDistance(store.NodePoint(k), store.NodePoint(r));
    const bool pFixed = IsFixed(store, p), rFixed = IsFixed(store, r);
    // A cut is chosen when both sides end at fixed nodes, when the corner is under 180 and the
    // sides are close, or when the node a collapse would remove is fixed. Sides of 1 and 1.5 are
    // close, since 1.75 x 1 > 1.5, but 1 and 2 are not. A collapse removes the end of the shorter
    // side (r on a tie), so with dP = 1, dR = 2 and p fixed, the last term makes it a cut and the
    // removed node is never fixed.
    const bool cut = (pFixed && rFixed) ||
                     (best < 180.0 && kSideRatioForCut * std::min(dP, dR) > std::max(dP, dR)) ||
                     (dP >= dR && rFixed) || (dR >= dP && pFixed);
    if (!cut) {
        CollapseIntoCorner(store, chosen, k, dP < dR ? p : r);
        return;
    }
    // The cut makes triangle k, p, q under the quadrilateral's id and a new triangle k, q, r; both
    // must be sound before anything is written.
    if (!ChangeCheck(store).Shape(chosen, {k, p, q}).Shape(0, {k, q, r}).Sound())
        return;
    store.FindMeshElement(chosen)->nodes = {k, p, q};
    T_MESHELEM_D& second = store.AddElement();
    second.nodes = {k, q, r};
    // Node p keeps its entry, k and q gain the new triangle, and r's entry moves from the old id
    // to the new one.
    store.FindMeshNode(k)->elements.push_back(second.id);
    store.FindMeshNode(q)->elements.push_back(second.id);
    ReplaceFirst(store.FindMeshNode(r)->elements, chosen, second.id);
    const int secondId = second.id;
    // Each half may merge with a triangle across one of its sides, but never with the other half.
    MergeCutTriangle(store, chosen, secondId);
    MergeCutTriangle(store, secondId, chosen);
}

// Midpoint nodes of the split, by the pair of corner nodes of their side.
class SideMidpoints {
public:
    SideMidpoints(CMeshStore& store, CBoundaryCurves& curves) : m_store(store), m_curves(curves) {}

    // Returns the node at the middle of side a-b, which is made on the first ask and shared
    // afterwards, since the key ignores the side's direction. When both ends are fixed, the curves
    // may supply a boundary point and a curve id. A nonzero id makes the node fixed and files it
    // on that curve between a and b on every such ask, and a reused node keeps the place it got
    // first.
    int At(int a, int b)
    {
        const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
        const MeshPoint pa = m_store.NodePoint(a), pb = m_store.NodePoint(b);
        double mid[2] = {(pa.x + pb.x) / 2.0, (pa.y + pb.y) / 2.0};
        int curveId = 0;
        if (IsFixed(m_store, a) && IsFixed(m_store, b)) {
            const double p1[2] = {pa.x, pa.y}, p2[2] = {pb.x, pb.y};
            curveId = m_curves.GetBoundaryMidpoint(m_store, a, p1, b, p2, mid);
        }
        int nodeId = 0;
        const auto known = m_nodes.find(key);
        if (known == m_nodes.end()) {
            nodeId = m_store.AddNode(mid[0], mid[1], MeanSize(m_store, {a, b}), curveId != 0).id;
            m_nodes.emplace(key, nodeId);
        } else {
            nodeId = known->second;
            if (curveId != 0)
                m_store.FindMeshNode(nodeId)->fixed = true;
        }
        if (curveId != 0)
            m_curves.InsertBetween(curveId, a, b, nodeId);
        return nodeId;
    }

    // Frees the midpoints, one for each side of a large mesh, with looks
    // between many of them; false when the poll says stop.
    bool Forget(const MeshCancelPoll& poll) { return ReleaseItemsWithLooks(m_nodes, poll); }

private:
    CMeshStore& m_store;
    CBoundaryCurves& m_curves;
    // The key is the side's smaller node id, then its larger one.
    std::map<std::pair<int, int>, int> m_nodes;
};

// Splits a triangle into three quadrilaterals or a quadrilateral into four, around a new free
// centre node placed at the corners' mean. Any other element, or one with a missing node, is left
// as it is. The element's id goes to the piece at its first corner, and each piece runs corner,
// midpoint, centre, midpoint in the element's own order, so a counter-clockwise element gives
// counter-clockwise pieces.
void SplitElement(CMeshStore& store, SideMidpoints& midpoints, int elementId)
{
    T_MESHELEM_D* element = store.FindMeshElement(elementId);
    const std::vector<int> corners = element->nodes;
    const size_t n = corners.size();
    if ((n != 3 && n != 4) ||
        !std::all_of(corners.begin(), corners.end(), [&](int id) { return store.FindMeshNode(id) != nullptr; }))
        return;
    const MeshPoint centre = MeanPoint(store, corners);
    const int ctr = store.AddNode(centre.x, centre.y, MeanSize(store, corners), false).id;
    std::vector<int> mids;
    // mids[i] lies on side corners[i]-corners[i+1], and the last one lies on the side closing back
    // to corners[0].
    for (size_t i = 0; i < n; ++i)
        mids.push_back(midpoints.At(corners[i], corners[(i + 1) % n]));
    // Each new quadrilateral holds one corner, its two side midpoints and the centre.
    store.FindMeshElement(elementId)->nodes = {corners[0], mids[0], ctr, mids[n - 1]};
    store.AddElement().nodes = {mids[0], corners[1], mids[1], ctr};
    store.AddElement().nodes = {ctr, mids[1], corners[2], mids[2]};
    if (n == 4)
        store.AddElement().nodes = {mids[3], ctr, mids[2], corners[3]};
}

}  // namespace

// Sorts a copy of the four angles: 70, 85, 95, 110 passes (70 > 60 and 85 < 120), while 55, 90,
// 100, 115 fails on its smallest.
bool IsWellShapedCornerMerge(std::array<double, 4> angles)
{
    std::sort(angles.begin(), angles.end());
    return angles[0] > kMergeSmallestAngle && angles[1] < kMergeSecondAngle;
}

std::vector<int> FindCornerNodes(const CMeshStore& store, const MeshDomainInput& domain)
{
    // In loops of kind 3, each curve is walked on its own and both of its end nodes count as
    // corners without a test. Other loops are walked as one chain running through their curves.
    std::vector<int> corners;
    for (const MeshLoopInput& loop : domain.loops) {
        if (loop.kind == 3) {
            for (const MeshCurveInput& curve : loop.curves) {
                if (curve.meshNodeIds.empty())
                    continue;
                corners.push_back(curve.meshNodeIds.front());
                corners.push_back(curve.meshNodeIds.back());
                AppendRelevantCorners(store, curve.meshNodeIds, corners);
            }
            continue;
        }
        if (loop.curves.empty() || loop.curves.front().meshNodeIds.size() < 2)
            continue;
        // The chain starts at the first curve's first node, then takes each curve's nodes after
        // its first, since that node repeats the previous curve's last. Closing with the first
        // curve's second node gives the loop's start, when the last curve ends there, a previous
        // and a next node, so it is tested like the rest.
        std::vector<int> chain{loop.curves.front().meshNodeIds.front()};
        for (const MeshCurveInput& curve : loop.curves)
            chain.insert(chain.end(), curve.meshNodeIds.begin() + (curve.meshNodeIds.empty() ? 0 : 1),
                         curve.meshNodeIds.end());
        chain.push_back(loop.curves.front().meshNodeIds[1]);
        AppendRelevantCorners(store, chain, corners);
    }
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    return corners;
}

bool SplitAllToQuads(CMeshStore& store, CBoundaryCurves& curves, const MeshCancelPoll& poll)
{
    StageLooks looks(poll);
    RebuildNodeElementLists(store, looks);
    if (looks.Stopped())
        return false;
    const std::vector<int> corners = FindCornerNodes(store, curves.Domain());
    // New corners are merged with any already on the store, and the list is kept sorted and free
    // of duplicates.
    store.cornerNodes.insert(store.cornerNodes.end(), corners.begin(), corners.end());
    std::sort(store.cornerNodes.begin(), store.cornerNodes.end());
    store.cornerNodes.erase(std::unique(store.cornerNodes.begin(), store.cornerNodes.end()), store.cornerNodes.end());

    // Corner treatment reads the node element lists just rebuilt and keeps them in step as it
    // edits.
    for (const int k : store.cornerNodes) {
        if (looks.StopAtItem())
            return false;
        TreatCorner(store, k);
    }

    // The ids are taken before any split, so the elements that splits add are never split again.
    const std::vector<int> ids = ElementIds(store, looks);
    if (looks.Stopped())
        return false;
    // The split of a large mesh takes seconds, and one split makes up to
    // seven records and finds or files four midpoints: it weighs as many
    // items of a walk, and the splits look as much more often.
    constexpr std::size_t kSplitWork = 16;
    CancelLookSpacing::WorkBetweenLooks splitLooks = poll.WorkLooks();
    SideMidpoints midpoints(store, curves);
    for (const int id : ids) {
        if (splitLooks.IsLookBefore(kSplitWork) && poll())
            return false;
        if (store.FindMeshElement(id) != nullptr)
            SplitElement(store, midpoints, id);
    }
    // The midpoint map is released last, and its answer becomes the stage's answer.
    return midpoints.Forget(poll);
}
