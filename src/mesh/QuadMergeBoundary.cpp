// Clean-ups after the merging passes along the boundary: straight stretches
// where a quadrilateral or a triangle pair sits badly, and the corrections of
// boundary triangles and quadrilaterals curve by curve.

#include "mesh/QuadMergeSteps.h"
#include "mesh/QuadTopology.h"

#include <algorithm>

namespace {

// Widest corner, in degrees, that SplitLoneQuad and MergeTrianglePair accept at the corners they
// check.
constexpr double kNarrowCornerLimit = 120.0;
// A quadrilateral next to a boundary triangle gives up a corner only when the
// triangle of its far corners is not too stretched.
constexpr double kStretchLimit = 1.5;
// Marks where ShiftNodeOffBoundary's new node goes in the shapes handed to ChangeCheck. It is
// swapped for the real id only after the check passes, so a refused change adds no node.
constexpr int kStandIn = -1;

// Element of the node's list whose side from `from` runs to `to`; 0 when none.
int ElementWithSide(const CMeshStore& store, int node, int from, int to)
{
    const T_MESHNODE_D* n = store.FindMeshNode(node);
    if (n == nullptr)
        return 0;
    for (const int id : n->elements) {
        const T_MESHELEM_D* element = store.FindMeshElement(id);
        if (element != nullptr && Holds(element->nodes, from) && NodeAfter(*element, from, 1) == to)
            return id;
    }
    return 0;
}

// Works over the ids of all nodes on the boundary curves, in ascending order. Every fix updates
// the node-element lists of the nodes it touches by hand, so later tests in the same cycle read
// current lists.
class BoundaryCleaner {
public:
    BoundaryCleaner(CMeshStore& store, const CBoundaryCurves& curves, StageLooks& looks);

    // One cycle; true when it changed anything. False, unfinished, once the
    // looks find a stop.
    bool Cycle();

private:
    T_MESHELEM_D* Element(int id) { return m_store.FindMeshElement(id); }
    T_MESHNODE_D& Node(int id) { return *m_store.FindMeshNode(id); }
    bool SplitLoneQuad(int v);
    bool MendFlatNode(int v);
    bool MergeTrianglePair(int v, int x1, int x2, int f1, int f2);
    bool ShiftNodeOffBoundary(int v, int x1, int x2, int e1, int e2, int f1, int f2);
    bool TurnPentagon(int v, int x1, int x2, int e1, int e2, int f1, int f2);

    CMeshStore& m_store;
    const CBoundaryCurves& m_curves;
    StageLooks& m_looks;
    std::vector<int> m_boundaryNodes;
};

BoundaryCleaner::BoundaryCleaner(CMeshStore& store, const CBoundaryCurves& curves, StageLooks& looks)
    : m_store(store), m_curves(curves), m_looks(looks)
{
    for (const MeshLoopInput& loop : curves.Domain().loops) {
        for (const MeshCurveInput& curve : loop.curves)
            m_boundaryNodes.insert(m_boundaryNodes.end(), curve.meshNodeIds.begin(), curve.meshNodeIds.end());
    }
    // Sorting and removing duplicates lists a node shared by two curves only once.
    std::sort(m_boundaryNodes.begin(), m_boundaryNodes.end());
    m_boundaryNodes.erase(std::unique(m_boundaryNodes.begin(), m_boundaryNodes.end()), m_boundaryNodes.end());
}

bool BoundaryCleaner::SplitLoneQuad(int v)
{
    if (ElementCountAt(m_store, v) != 3)
        return false;
    int q = 0, quads = 0;
    for (const int id : Node(v).elements) {
        if (IsQuadrilateral(Element(id))) {
            q = id;
            ++quads;
        }
    }
    if (quads != 1)
        return false;
    // a, b and c follow v around q, so b is the corner opposite v.
    const int a = NodeAfter(*Element(q), v, 1), b = NodeAfter(*Element(q), v, 2), c = NodeAfter(*Element(q), v, 3);
    if (!IsFree(m_store, a) || !IsFree(m_store, b) || !IsFree(m_store, c) ||
        CornerAngle(m_store, a, b, v) > kNarrowCornerLimit || CornerAngle(m_store, c, v, b) > kNarrowCornerLimit)
        return false;
    const int t1 = ElementAround(m_store, v, a, q), t2 = ElementAround(m_store, v, c, q);
    if (!IsTriangle(Element(t1)) || !IsTriangle(Element(t2)))
        return false;
    // p and r are the triangles' nodes on either side of v. Both being fixed, with a straight
    // angle at v between them, puts v mid-stretch on a flat boundary.
    const int p = NodeAfter(*Element(t1), v, 1), r = NodeAfter(*Element(t2), c, 1);
    if (!IsFixed(m_store, p) || !IsFixed(m_store, r) || !IsStraight(CornerAngle(m_store, v, p, r)))
        return false;
    // b goes into each triangle, turning both into quadrilaterals that share side v-b. Once q
    // goes, v is left with two elements instead of three.
    std::vector<int> newT1 = Element(t1)->nodes, newT2 = Element(t2)->nodes;
    InsertAfter(newT1, a, b);
    InsertAfter(newT2, v, b);
    if (!ChangeCheck(m_store).Shape(t1, newT1).Shape(t2, newT2).Remove(q).Sound())
        return false;
    Element(t1)->nodes = newT1;
    Element(t2)->nodes = newT2;
    for (const int n : {v, a, c})
        RemoveFirst(Node(n).elements, q);
    ReplaceFirst(Node(b).elements, q, t1);
    Node(b).elements.push_back(t2);
    m_store.RemoveElement(q);
    return true;
}

bool BoundaryCleaner::MergeTrianglePair(int v, int x1, int x2, int f1, int f2)
{
    // f1 must be v, x1, y and f2 must be v, y, x2, with free y. The diagonals v-y and x1-x2 of the
    // joined quadrilateral must cross.
    const int y = NodeAfter(*Element(f1), x1, 1);
    if (!IsFree(m_store, y) || NodeAfter(*Element(f2), v, 1) != y || NodeAfter(*Element(f2), y, 1) != x2 ||
        !SegmentsCross(m_store, v, y, x1, x2) || CornerAngle(m_store, x1, y, v) > kNarrowCornerLimit ||
        CornerAngle(m_store, x2, v, y) > kNarrowCornerLimit)
        return false;
    const std::vector<int> merged{v, x1, y, x2};
    if (!ChangeCheck(m_store).Shape(f1, merged).Remove(f2).Sound())
        return false;
    // v drops from four elements to three, and x2 now holds f1 in place of f2.
    Element(f1)->nodes = merged;
    RemoveFirst(Node(v).elements, f2);
    RemoveFirst(Node(y).elements, f2);
    ReplaceFirst(Node(x2).elements, f2, f1);
    m_store.RemoveElement(f2);
    return true;
}

bool BoundaryCleaner::ShiftNodeOffBoundary(int v, int x1, int x2, int e1, int e2, int f1, int f2)
{
    // z1 and z follow x1 in f1, and w follows z in f2. All must be free, f2 must hold v, and
    // segment v-z must cross x1-x2.
    const int z1 = NodeAfter(*Element(f1), x1, 1), z = NodeAfter(*Element(f1), x1, 2);
    const int w = NodeAfter(*Element(f2), z, 1);
    if (!IsFree(m_store, z1) || !IsFree(m_store, z) || !IsFree(m_store, w) || !Holds(Element(f2)->nodes, v) ||
        !SegmentsCross(m_store, v, z, x1, x2))
        return false;
    // Each triangle among e1 and e2 takes the new node and becomes a quadrilateral. When only one
    // is a triangle, a new triangle, gap, fills the space between v, the new node and the far end
    // of the quadrilateral side.
    const bool e1Triangle = IsTriangle(Element(e1)), e2Triangle = IsTriangle(Element(e2));
    std::vector<int> newF1 = Element(f1)->nodes, newF2 = Element(f2)->nodes;
    ReplaceFirst(newF1, v, kStandIn);
    ReplaceFirst(newF2, v, kStandIn);
    std::vector<int> newE1 = Element(e1)->nodes, newE2 = Element(e2)->nodes;
    if (e1Triangle)
        InsertAfter(newE1, x1, kStandIn);
    if (e2Triangle)
        InsertAfter(newE2, v, kStandIn);
    // The new node sits at the midpoint of x1-x2 and takes the mean of their sizes.
    const MeshPoint mid = MeanPoint(m_store, {x1, x2});
    ChangeCheck check(m_store);
    check.Place(kStandIn, mid).Shape(f1, newF1).Shape(f2, newF2).Shape(e1, newE1).Shape(e2, newE2);
    std::vector<int> gap;
    if (e1Triangle != e2Triangle) {
        gap = e1Triangle ? std::vector<int>{v, kStandIn, x2} : std::vector<int>{v, x1, kStandIn};
        // Id 0 stands for the element that is created only if the check passes.
        check.Shape(0, gap);
    }
    if (!check.Sound())
        return false;
    const int m = m_store.AddNode(mid.x, mid.y, MeanSize(m_store, {x1, x2}), false).id;
    for (std::vector<int>* shape : {&newF1, &newF2, &newE1, &newE2, &gap})
        std::replace(shape->begin(), shape->end(), kStandIn, m);
    Element(f1)->nodes = newF1;
    Element(f2)->nodes = newF2;
    Element(e1)->nodes = newE1;
    Element(e2)->nodes = newE2;
    // Without gap, v keeps only e1 and e2, and the new node takes v's place in the ring e1, f1,
    // f2, e2.
    if (gap.empty()) {
        RemoveFirst(Node(v).elements, f1);
        RemoveFirst(Node(v).elements, f2);
        Node(m).elements = {e1, f1, f2, e2};
        return true;
    }
    // With gap, v keeps two of its elements plus the new triangle. The end of x1-x2 on the side of
    // the quadrilateral also gains it.
    T_MESHELEM_D& r = m_store.AddElement();
    r.nodes = gap;
    ReplaceFirst(Node(v).elements, f1, r.id);
    RemoveFirst(Node(v).elements, f2);
    Node(e1Triangle ? x2 : x1).elements.push_back(r.id);
    Node(m).elements = {e1Triangle ? e1 : e2, f1, f2, r.id};
    return true;
}

bool BoundaryCleaner::TurnPentagon(int v, int x1, int x2, int e1, int e2, int f1, int f2)
{
    // MendFlatNode calls this with exactly one of f1 and f2 a triangle. Together they form the
    // pentagon v, x1, a, b, x2, in one of the two layouts tested below.
    const T_MESHELEM_D& first = *Element(f1);
    const T_MESHELEM_D& second = *Element(f2);
    const int a = NodeAfter(first, x1, 1), b = NodeAfter(second, x2, -1);
    if (!IsFree(m_store, a) || !IsFree(m_store, b))
        return false;
    if (IsTriangle(&first)) {
        // F1 (v, x1, a) and F2 (v, a, b, x2).
        if (NodeAfter(first, a, 1) != v || NodeAfter(second, v, 1) != a || NodeAfter(second, a, 1) != b ||
            !SegmentsCross(m_store, v, a, x1, x2) || PlainAngle(m_store, x1, a, b) < 0)
            return false;
    } else {
        // F1 (v, x1, a, b) and F2 (v, b, x2).
        if (NodeAfter(first, a, 1) != b || NodeAfter(first, b, 1) != v || NodeAfter(second, v, 1) != b ||
            !SegmentsCross(m_store, v, b, x1, x2) || PlainAngle(m_store, b, x2, a) < 0)
            return false;
    }
    // The pentagon is cut along x1-x2 instead. This leaves v in a triangle and puts the
    // quadrilateral away from v, so v drops to three elements.
    const std::vector<int> newF1{v, x1, x2}, newF2{x1, a, b, x2};
    if (!ChangeCheck(m_store).Shape(f1, newF1).Shape(f2, newF2).Sound())
        return false;
    Element(f1)->nodes = newF1;
    Element(f2)->nodes = newF2;
    // Node lists are mended by a rule, not by hand. Each of the five nodes drops entries whose
    // element is gone or no longer holds it, then every node of e1, f1, f2 and e2 gains any id it
    // lacks.
    for (const int n : {v, x1, a, b, x2}) {
        std::vector<int>& list = Node(n).elements;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](int id) {
                                      const T_MESHELEM_D* element = Element(id);
                                      return element == nullptr || !Holds(element->nodes, n);
                                  }),
                   list.end());
    }
    for (const int id : {e1, f1, f2, e2}) {
        for (const int n : Element(id)->nodes) {
            if (!Holds(Node(n).elements, id))
                Node(n).elements.push_back(id);
        }
    }
    return true;
}

bool BoundaryCleaner::MendFlatNode(int v)
{
    // Only a node with four elements on a straight stretch of boundary is mended. Each of the
    // three fixes lowers that count.
    if (ElementCountAt(m_store, v) != 4)
        return false;
    int next = 0, prev = 0;
    // Takes v's neighbours on the first curve that lists it as an inner node. Since j starts at 1
    // and stops before the last entry, a curve end never qualifies.
    for (const MeshLoopInput& loop : m_curves.Domain().loops) {
        for (const MeshCurveInput& curve : loop.curves) {
            const std::vector<int>& list = curve.meshNodeIds;
            for (size_t j = 1; next == 0 && j + 1 < list.size(); ++j) {
                if (list[j] == v) {
                    next = list[j + 1];
                    prev = list[j - 1];
                }
            }
        }
    }
    if (next == 0 || !IsStraight(CornerAngle(m_store, v, next, prev)))
        return false;
    // e1 runs v to next and e2 runs prev to v; both are boundary elements at v. x1 is e1's node
    // after next, and x2 is e2's node before prev.
    const int e1 = ElementWithSide(m_store, v, v, next), e2 = ElementWithSide(m_store, v, prev, v);
    if (e1 == 0 || e2 == 0)
        return false;
    const int x1 = NodeAfter(*Element(e1), next, 1), x2 = NodeAfter(*Element(e2), prev, -1);
    if (!IsFree(m_store, x1) || !IsFree(m_store, x2))
        return false;
    const int f1 = ElementAround(m_store, v, x1, e1), f2 = ElementAround(m_store, v, x2, e2);
    if (f1 == 0 || f2 == 0 || f1 == f2)
        return false;
    // Two triangles merge, two non-triangles move v off the boundary unless e1 and e2 are both
    // quadrilaterals, and one of each is re-cut as a pentagon.
    const bool f1Triangle = IsTriangle(Element(f1)), f2Triangle = IsTriangle(Element(f2));
    if (f1Triangle && f2Triangle)
        return MergeTrianglePair(v, x1, x2, f1, f2);
    if (!f1Triangle && !f2Triangle) {
        if (IsQuadrilateral(Element(e1)) && IsQuadrilateral(Element(e2)))
            return false;
        return ShiftNodeOffBoundary(v, x1, x2, e1, e2, f1, f2);
    }
    return TurnPentagon(v, x1, x2, e1, e2, f1, f2);
}

bool BoundaryCleaner::Cycle()
{
    bool changed = false;
    // At most one split and one mend happen per cycle. The mend walk runs even after a split, and
    // the first mend ends the cycle.
    for (const int v : m_boundaryNodes) {
        if (m_looks.StopAtItem())
            return false;
        if (SplitLoneQuad(v)) {
            changed = true;
            break;
        }
    }
    for (const int v : m_boundaryNodes) {
        if (m_looks.StopAtItem())
            return false;
        if (MendFlatNode(v))
            return true;
    }
    return changed;
}

// Corrects one curve's side pk to pk1 at a time. A triangle on it takes a corner from a
// neighbouring quadrilateral, or a quadrilateral on it is shared out between the two triangles
// beside it.
class CurveCorrector {
public:
    CurveCorrector(CMeshStore& store, const MeshCurveInput& curve) : m_store(store), m_curve(curve) {}

    void TriangleOnSide(int pk, int pk1);
    void QuadOnSide(int pk, int pk1);

private:
    T_MESHELEM_D* Element(int id) { return m_store.FindMeshElement(id); }
    T_MESHNODE_D& Node(int id) { return *m_store.FindMeshNode(id); }
    // True for a node on the curve other than its first or last entry; false for an empty list.
    bool InnerNode(int node) const
    {
        const std::vector<int>& list = m_curve.meshNodeIds;
        return !list.empty() && node != list.front() && node != list.back() && Holds(list, node);
    }
    // The element of either node that runs from pk to pk1 and has `corners` nodes.
    int HolderOfSide(int pk, int pk1, size_t corners);
    // The quadrilateral across (end, r) of E that may give E its corner next
    // to the end; 0 when none qualifies.
    int Donor(int e, int end, int r, bool atNext, int& corner);

    CMeshStore& m_store;
    const MeshCurveInput& m_curve;
};

int CurveCorrector::HolderOfSide(int pk, int pk1, size_t corners)
{
    for (const int node : {pk, pk1}) {
        for (const int id : Node(node).elements) {
            const T_MESHELEM_D* element = Element(id);
            if (element != nullptr && element->nodes.size() == corners && Holds(element->nodes, pk) &&
                NodeAfter(*element, pk, 1) == pk1)
                return id;
        }
    }
    return 0;
}

int CurveCorrector::Donor(int e, int end, int r, bool atNext, int& corner)
{
    // Curve ends never give up their donor.
    if (!InnerNode(end))
        return 0;
    const int x = ElementAround(m_store, end, r, e);
    if (!IsQuadrilateral(Element(x)))
        return 0;
    // near is the donor's node beside end towards the chosen side, and far is the one opposite
    // end. near must not lie on the curve.
    const int near = NodeAfter(*Element(x), end, atNext ? 1 : -1);
    const int far = NodeAfter(*Element(x), end, atNext ? 2 : -2);
    if (!m_store.FindMeshNode(near) || !m_store.FindMeshNode(far) || Holds(m_curve.meshNodeIds, near))
        return 0;
    // When far is fixed, the triangle r, near, far must not be stretched. For sides 1.0, 1.2 and
    // 1.6, 1.6 > 1.5 × 1.0 rejects it.
    if (IsFixed(m_store, far)) {
        const MeshPoint pr = m_store.NodePoint(r), pn = m_store.NodePoint(near), pf = m_store.NodePoint(far);
        const double sides[3] = {MeshDistance(pr, pn), MeshDistance(pn, pf), MeshDistance(pf, pr)};
        if (*std::max_element(sides, sides + 3) > kStretchLimit * *std::min_element(sides, sides + 3))
            return 0;
    }
    corner = near;
    return x;
}

void CurveCorrector::TriangleOnSide(int pk, int pk1)
{
    // e is the triangle running pk to pk1, and r is its third node.
    const int e = HolderOfSide(pk, pk1, 3);
    if (e == 0)
        return;
    const int r = NodeAfter(*Element(e), pk1, 1);
    if (!IsFree(m_store, r))
        return;
    int x = 0, y = 0;
    const int atNext = Donor(e, pk1, r, true, x);
    const int atPrev = Donor(e, pk, r, false, y);
    if (atNext == 0 && atPrev == 0)
        return;
    // With donors at both ends, the one at pk1 wins when r's angle towards pk and x is no wider
    // than its angle towards y and pk1. Ties go to pk1.
    bool takeNext = atNext != 0;
    if (atNext != 0 && atPrev != 0)
        takeNext = CornerAngle(m_store, r, pk, x) <= CornerAngle(m_store, r, y, pk1);
    const int donor = takeNext ? atNext : atPrev;
    const int end = takeNext ? pk1 : pk;
    const int corner = takeNext ? x : y;
    // e gains the donor's near node, after pk1 for the next end or after r for the previous one,
    // and becomes a quadrilateral. The donor loses end and becomes a triangle.
    std::vector<int> newE = Element(e)->nodes, newDonor = Element(donor)->nodes;
    InsertAfter(newE, takeNext ? pk1 : r, corner);
    RemoveFirst(newDonor, end);
    if (!ChangeCheck(m_store).Shape(e, newE).Shape(donor, newDonor).Sound())
        return;
    Element(e)->nodes = newE;
    Element(donor)->nodes = newDonor;
    RemoveFirst(Node(end).elements, donor);
    Node(corner).elements.push_back(e);
}

void CurveCorrector::QuadOnSide(int pk, int pk1)
{
    const int q = HolderOfSide(pk, pk1, 4);
    if (q == 0)
        return;
    // q runs pk, pk1, s, t, and both of its inner nodes must be free.
    const int s = NodeAfter(*Element(q), pk1, 1), t = NodeAfter(*Element(q), pk1, 2);
    if (!IsFree(m_store, s) || !IsFree(m_store, t))
        return;
    // t1 and t2 lie across q's sides pk1-s and t-pk, and must be two different triangles.
    const int t1 = ElementAround(m_store, pk1, s, q), t2 = ElementAround(m_store, t, pk, q);
    if (!IsTriangle(Element(t1)) || !IsTriangle(Element(t2)) || t1 == t2)
        return;
    const int u = NodeAfter(*Element(t1), pk1, 1);
    // u must lie in line with pk at pk1, so that the boundary runs straight through pk1.
    if (!m_store.FindMeshNode(u) || !IsStraight(CornerAngle(m_store, pk1, u, pk)))
        return;
    const int w = NodeAfter(*Element(t2), t, 1);
    if (!IsFree(m_store, w))
        return;
    // Each triangle takes one node of q and becomes a quadrilateral: t goes into t1 after s, and
    // pk1 goes into t2 after w. Then q is removed.
    std::vector<int> newT1 = Element(t1)->nodes, newT2 = Element(t2)->nodes;
    InsertAfter(newT1, s, t);
    InsertAfter(newT2, w, pk1);
    if (!ChangeCheck(m_store).Shape(t1, newT1).Shape(t2, newT2).Remove(q).Sound())
        return;
    Element(t1)->nodes = newT1;
    Element(t2)->nodes = newT2;
    RemoveFirst(Node(pk).elements, q);
    RemoveFirst(Node(s).elements, q);
    ReplaceFirst(Node(pk1).elements, q, t2);
    ReplaceFirst(Node(t).elements, q, t1);
    m_store.RemoveElement(q);
}

}  // namespace

// Repeats cycles until one changes nothing, which returns true. If kMaxCleanUpSweeps cycles all
// change something, it returns false, which MergeTrianglesToQuads turns into Failed. A stop also
// makes Cycle return false, so this returns true and the caller's own stop check catches it.
bool CleanUpAlongBoundary(CMeshStore& store, const CBoundaryCurves& curves, StageLooks& looks)
{
    BoundaryCleaner cleaner(store, curves, looks);
    for (int cycle = 0; cycle < kMaxCleanUpSweeps; ++cycle) {
        if (!cleaner.Cycle())
            return true;
    }
    return false;
}

// For each curve, every triangle correction along the walk runs before any quadrilateral
// correction, each on consecutive pairs of the walk.
void CorrectAlongCurves(CMeshStore& store, const CBoundaryCurves& curves, StageLooks& looks)
{
    for (const MeshLoopInput& loop : curves.Domain().loops) {
        for (const MeshCurveInput& curve : loop.curves) {
            // Both sides of an open chain are walked.
            std::vector<int> walk = curve.meshNodeIds;
            // For loop kind 3 the walk gains a 0 and then the curve's nodes reversed, so each pair
            // is also visited in the opposite direction. The 0 keeps the forward run's last node
            // and the reversed run's first node from forming a pair.
            if (loop.kind == 3) {
                walk.push_back(0);
                walk.insert(walk.end(), curve.meshNodeIds.rbegin(), curve.meshNodeIds.rend());
            }
            CurveCorrector corrector(store, curve);
            for (size_t k = 0; k + 1 < walk.size(); ++k) {
                if (looks.StopAtItem())
                    return;
                if (store.FindMeshNode(walk[k]) && store.FindMeshNode(walk[k + 1]))
                    corrector.TriangleOnSide(walk[k], walk[k + 1]);
            }
            for (size_t k = 0; k + 1 < walk.size(); ++k) {
                if (looks.StopAtItem())
                    return;
                if (store.FindMeshNode(walk[k]) && store.FindMeshNode(walk[k + 1]))
                    corrector.QuadOnSide(walk[k], walk[k + 1]);
            }
        }
    }
}
