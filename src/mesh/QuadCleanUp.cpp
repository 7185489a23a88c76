/*
 * Tidies a quadrilateral mesh by local rewrites of a few elements at a time. Each rewrite is
 * refused unless a ChangeCheck of its planned shapes, moves and removals comes back sound.
 * CleanUpQuads rebuilds the node element lists, runs one pass of WideAngleCollapse, then sweeps
 * four rules (doublet removal, diagonal collapse, side swap, pair removal) over one id list until
 * a sweep changes nothing, and fails once kMaxCleanUpSweeps runs out. Every rule calls Reach and
 * then edits the element node lists and node element lists by hand. A final walk swaps at nearly
 * flat fixed corners, and SplitFlatCornerQuads separately cuts quads with a nearly flat corner
 * into triangles.
 */
#include "mesh/QuadCleanUp.h"

#include "mesh/QuadMergeSteps.h"
#include "mesh/QuadTopology.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// WideAngleCollapse starts at a fixed q0 whose angle between q1 and q3 is at least 145. It refuses
// when the corner that a fixed q1 or q3 would have afterwards is above 150.
constexpr double kWideBoundaryAngle = 145.0;
constexpr double kWideNeighbourLimit = 150.0;
// SwapSide needs at least 9 elements at the two ends of the side together. The new side's ends
// must have at least 3 fewer elements.
constexpr int kSwapMinimumCount = 9;
constexpr int kSwapGain = 3;
// FlatAngleSwaps acts at fixed corners of at least 175. SplitFlatCornerQuads cuts only at corners
// of at least 179.
constexpr double kFlatBoundaryAngle = 175.0;
constexpr double kFlatCornerAngle = 179.0;

// The four nodes of an element taken cyclically from position i.
struct Corners {
    int q0, q1, q2, q3;
};

class QuadCleaner {
public:
    QuadCleaner(CMeshStore& store, const CBoundaryCurves& curves, StageLooks& looks)
        : m_store(store), m_curves(curves), m_looks(looks)
    {
        // The corner list stays as it is through the clean-up, and it is
        // asked of every node round both ends of every side weighed for a swap.
        for (const int corner : store.cornerNodes) {
            // Non-positive ids are skipped, and the table grows to the highest corner id.
            if (corner <= 0)
                continue;
            if (static_cast<std::size_t>(corner) >= m_isCorner.size())
                m_isCorner.resize(static_cast<std::size_t>(corner) + 1, false);
            m_isCorner[static_cast<std::size_t>(corner)] = true;
        }
    }

    using Rule = bool (QuadCleaner::*)(T_MESHELEM_D&, const Corners&);
    // Tries the rule at positions 0..3 of every element of the list; acts at
    // the first position where it applies. True when anything changed. Ends
    // early when the looks find a stop, as FlatAngleSwaps does. With
    // `settled`, an element the rule left as it was, and that no change has
    // reached since, is passed over: the rule would leave it so again.
    bool Pass(const std::vector<int>& ids, Rule rule, ChangeReach::Settled* settled = nullptr);

    bool WideAngleCollapse(T_MESHELEM_D& e, const Corners& q);
    bool RemoveDoublet(T_MESHELEM_D& e, const Corners& q);
    bool CollapseDiagonal(T_MESHELEM_D& e, const Corners& q);
    bool SwapSide(T_MESHELEM_D& e, const Corners& q);
    bool RemovePair(T_MESHELEM_D& e, const Corners& q);
    void FlatAngleSwaps(const std::vector<int>& ids);

private:
    int Count(int node) const { return ElementCountAt(m_store, node); }
    // Dereferences without a check, so callers first confirm that the node exists, as Pass does
    // for every corner.
    T_MESHNODE_D& Node(int id) { return *m_store.FindMeshNode(id); }
    T_MESHELEM_D* Element(int id) { return m_store.FindMeshElement(id); }
    int Other(int a, int b, int e) const { return ElementAround(m_store, a, b, e); }
    int FixedCount(std::initializer_list<int> nodes) const
    {
        return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [&](int n) { return IsFixed(m_store, n); }));
    }
    bool Share(int a, int b) const { return m_curves.ShareACurve(a, b); }
    bool TouchesCorner(int node) const;
    // Flat-angle swap at one position; true when it changed E.
    bool FlatAngleSwap(T_MESHELEM_D& e, const Corners& q);
    // Before every change: see ChangeReach.
    void Reach(std::initializer_list<int> touched) { m_reach.Reach(m_store, touched); }

    CMeshStore& m_store;
    const CBoundaryCurves& m_curves;
    StageLooks& m_looks;
    std::vector<bool> m_isCorner;  // by node id
    ChangeReach m_reach;
};

bool QuadCleaner::Pass(const std::vector<int>& ids, Rule rule, ChangeReach::Settled* settled)
{
    bool changed = false;
    for (const int id : ids) {
        // A stop ends the pass early, and the result then covers only the elements done.
        // CleanUpQuads asks about the stop again before trusting the result.
        if (m_looks.StopAtItem())
            break;
        if (settled != nullptr && m_reach.PassOver(*settled, id))
            continue;
        T_MESHELEM_D* e = Element(id);
        if (!IsQuadrilateral(e))
            continue;
        // A copy: a rule may reshape the element.
        std::array<int, 4> nodes;
        std::copy_n(e->nodes.begin(), 4, nodes.begin());
        for (int i = 0; i < 4; ++i) {
            const Corners q{nodes[i], nodes[(i + 1) % 4], nodes[(i + 2) % 4], nodes[(i + 3) % 4]};
            // An earlier rewrite in this pass may have removed one of these nodes; that position
            // is skipped.
            if (!m_store.FindMeshNode(q.q0) || !m_store.FindMeshNode(q.q1) || !m_store.FindMeshNode(q.q2) ||
                !m_store.FindMeshNode(q.q3))
                continue;
            // Only the first position where the rule acts is used. After a rewrite the copied
            // corners no longer match the element.
            if ((this->*rule)(*e, q)) {
                changed = true;
                break;
            }
        }
    }
    return changed;
}

bool QuadCleaner::WideAngleCollapse(T_MESHELEM_D& e, const Corners& q)
{
    // Merges a free q2 that has exactly three elements into a fixed, wide-angled q0 across from
    // it, and removes E.
    if (!IsFixed(m_store, q.q0) || !IsFree(m_store, q.q2) || Count(q.q2) != 3 ||
        CornerAngle(m_store, q.q0, q.q1, q.q3) < kWideBoundaryAngle)
        return false;
    // X lies across side q1–q2 and Y across q2–q3. In X the side runs q2 to q1, so xn follows q1.
    // In Y the side runs q3 to q2, so yn is two after q2.
    const int x = Other(q.q1, q.q2, e.id), y = Other(q.q2, q.q3, e.id);
    if (x == 0 || y == 0)
        return false;
    const int xn = NodeAfter(*Element(x), q.q1, 1), yn = NodeAfter(*Element(y), q.q2, 2);
    if (!IsFixed(m_store, xn) || !IsFixed(m_store, yn))
        return false;
    // X and Y must close around q2 with E (a side from q2 to their common node).
    if (NodeAfter(*Element(x), q.q1, -1) != q.q2 || NodeAfter(*Element(y), q.q2, 1) != NodeAfter(*Element(x), q.q2, -1))
        return false;
    // The angle at q1 between xn and q0 is the corner q1 will have in X once q2 becomes q0.
    if (IsFixed(m_store, q.q1) && CornerAngle(m_store, q.q1, xn, q.q0) > kWideNeighbourLimit)
        return false;
    if (IsFixed(m_store, q.q3) && CornerAngle(m_store, q.q3, q.q0, yn) > kWideNeighbourLimit)
        return false;
    // X goes from q2, q1, xn, c to q0, q1, xn, c, where c is the common node. With Y reshaped the
    // same way, X and Y cover E's area.
    std::vector<int> newX = Element(x)->nodes, newY = Element(y)->nodes;
    ReplaceFirst(newX, q.q2, q.q0);
    ReplaceFirst(newY, q.q2, q.q0);
    if (!ChangeCheck(m_store).Shape(x, newX).Shape(y, newY).Remove(e.id).Sound())
        return false;
    // Reach is told of every touched element before any edit is made.
    Reach({e.id, x, y});
    Element(x)->nodes = newX;
    Element(y)->nodes = newY;
    // E leaves the lists of its surviving corners and q0 gains X and Y. The common node, xn and yn
    // already list X and Y.
    for (const int n : {q.q0, q.q1, q.q3})
        RemoveFirst(Node(n).elements, e.id);
    Node(q.q0).elements.push_back(x);
    Node(q.q0).elements.push_back(y);
    m_store.RemoveNode(q.q2);
    m_store.RemoveElement(e.id);
    return true;
}

bool QuadCleaner::RemoveDoublet(T_MESHELEM_D& e, const Corners& q)
{
    // A free node with exactly two elements is a doublet only when E and O meet along both of its
    // sides.
    if (!IsFree(m_store, q.q1) || Count(q.q1) != 2)
        return false;
    const std::vector<int>& list = Node(q.q1).elements;
    const int o = list[0] == e.id ? list[1] : list[0];
    // The two must share both sides at the node; elsewhere the node is no
    // doublet and the merge would drop an element's area.
    if (o == e.id || Element(o) == nullptr || NodeAfter(*Element(o), q.q2, 1) != q.q1 ||
        NodeAfter(*Element(o), q.q1, 1) != q.q0)
        return false;
    // O runs q2, q1, q0, d, so d is its fourth corner. E takes d in place of q1 and covers O's
    // area as well.
    const int d = NodeAfter(*Element(o), q.q0, 1);
    if (m_store.FindMeshNode(d) == nullptr)
        return false;
    const std::vector<int> merged{q.q0, d, q.q2, q.q3};
    if (!ChangeCheck(m_store).Shape(e.id, merged).Remove(o).Sound())
        return false;
    Reach({e.id, o});
    e.nodes = merged;
    // q0 and q2 lose O, and d swaps O for E. q3 already lists E.
    RemoveFirst(Node(q.q0).elements, o);
    RemoveFirst(Node(q.q2).elements, o);
    ReplaceFirst(Node(d).elements, o, e.id);
    m_store.RemoveNode(q.q1);
    m_store.RemoveElement(o);
    return true;
}

bool QuadCleaner::CollapseDiagonal(T_MESHELEM_D& e, const Corners& q)
{
    // q0 and q2 sit diagonally across E, with three elements each. q2 goes and q0 stays, moved to
    // their midpoint when q0 is free.
    if (!IsFree(m_store, q.q2) || Count(q.q0) != 3 || Count(q.q2) != 3)
        return false;
    const int e1 = Other(q.q0, q.q3, e.id), e2 = Other(q.q0, q.q1, e.id);
    if (e1 == 0 || e2 == 0)
        return false;
    // E1 runs q0, q3, then two more nodes, so x is the neighbour of q0 in E1. E2 must also hold
    // the side q0–x, which makes E, E1 and E2 the three elements at q0.
    const int x = NodeAfter(*Element(e1), q.q3, 2);
    if (m_store.FindMeshNode(x) == nullptr || Other(q.q0, x, e1) != e2)
        return false;
    const int e3 = Other(q.q1, q.q2, e.id), e4 = Other(q.q2, q.q3, e.id);
    if (e3 == 0 || e4 == 0)
        return false;
    // The same test around q2: E3, E4 and E must be its three elements, meeting at y.
    const int y = NodeAfter(*Element(e3), q.q1, 2);
    if (m_store.FindMeshNode(y) == nullptr || Other(q.q2, y, e3) != e4)
        return false;
    const bool q0Free = IsFree(m_store, q.q0);
    if (!q0Free && ((IsFixed(m_store, q.q1) && Share(q.q0, q.q1)) || (IsFixed(m_store, q.q3) && Share(q.q3, q.q0))))
        return false;
    const MeshPoint to = q0Free ? MeanPoint(m_store, {q.q0, q.q2}) : m_store.NodePoint(q.q0);
    std::vector<int> newE3 = Element(e3)->nodes, newE4 = Element(e4)->nodes;
    ReplaceFirst(newE3, q.q2, q.q0);
    ReplaceFirst(newE4, q.q2, q.q0);
    // The move goes into the check with the reshapes, so the new shapes are judged at q0's new
    // place.
    if (!ChangeCheck(m_store).Move(q.q0, to).Shape(e3, newE3).Shape(e4, newE4).Remove(e.id).Sound())
        return false;
    Reach({e.id, e3, e4});
    if (q0Free)
        MoveToMeanOf(m_store, q.q0, {q.q0, q.q2});
    T_MESHNODE_D& kept = Node(q.q0);
    Element(e3)->nodes = newE3;
    Element(e4)->nodes = newE4;
    // q0 keeps E1 and E2, swaps E for E3 and gains E4, so its count goes from 3 to 4.
    ReplaceFirst(kept.elements, e.id, e3);
    kept.elements.push_back(e4);
    RemoveFirst(Node(q.q1).elements, e.id);
    RemoveFirst(Node(q.q3).elements, e.id);
    m_store.RemoveNode(q.q2);
    m_store.RemoveElement(e.id);
    return true;
}

bool QuadCleaner::TouchesCorner(int node) const
{
    // True when any element at the node has a corner-list node among its nodes, that is, when the
    // node is a corner or shares an element with one. This reads the node's element list, so the
    // list must be current.
    for (const int elementId : m_store.FindMeshNode(node)->elements) {
        const T_MESHELEM_D* element = m_store.FindMeshElement(elementId);
        if (element == nullptr)
            continue;
        for (const int n : element->nodes) {
            if (n > 0 && static_cast<std::size_t>(n) < m_isCorner.size() && m_isCorner[static_cast<std::size_t>(n)])
                return true;
        }
    }
    return false;
}

bool QuadCleaner::SwapSide(T_MESHELEM_D& e, const Corners& q)
{
    if (IsFixed(m_store, q.q0) && IsFixed(m_store, q.q1) && Share(q.q0, q.q1))
        return false;
    const int s = Count(q.q0) + Count(q.q1);
    if (s < kSwapMinimumCount)
        return false;
    const int f = Other(q.q0, q.q1, e.id);
    if (!IsQuadrilateral(Element(f)))
        return false;
    // F runs q1, q0, m1, m2 around the side it shares with E.
    const int m1 = NodeAfter(*Element(f), q.q0, 1), m2 = NodeAfter(*Element(f), q.q0, 2);
    if (!m_store.FindMeshNode(m1) || !m_store.FindMeshNode(m2))
        return false;
    const int sa = Count(q.q2) + Count(m1), sb = Count(q.q3) + Count(m2);
    // Example: counts of 5 at q0 and 5 at q1 give s = 10. With sa = 3 + 3 = 6 and sb = 4 + 4 = 8,
    // towardsM1 holds (10 >= 9 and 8 >= 6) and towardsM2 does not (10 < 11). The side q0–q1
    // becomes m1–q2: q0 and q1 lose one element each and q2 and m1 gain one, so both sums become
    // 8. When sa equals sb both hold, and the m1 branch is taken.
    const bool towardsM1 = s >= sa + kSwapGain && sb >= sa;
    const bool towardsM2 = s >= sb + kSwapGain && sa >= sb;
    // Asked only of a swap the counts call for: most sides get no further,
    // and the walk round both ends is the dearest of the tests.
    if ((!towardsM1 && !towardsM2) || TouchesCorner(q.q0) || TouchesCorner(q.q1))
        return false;
    std::vector<int> newE, newF;
    if (towardsM1) {
        // Besides the shared-curve tests, neither new element may have more than two fixed
        // corners.
        if (Share(q.q1, q.q2) || Share(q.q2, q.q3) || Share(q.q0, m1) || Share(m1, m2) ||
            FixedCount({q.q0, m1, q.q2, q.q3}) > 2 || FixedCount({m1, m2, q.q1, q.q2}) > 2)
            return false;
        newE = {q.q0, m1, q.q2, q.q3};
        newF = {m1, m2, q.q1, q.q2};
        if (!ChangeCheck(m_store).Shape(e.id, newE).Shape(f, newF).Sound())
            return false;
        Reach({e.id, f});
        RemoveFirst(Node(q.q0).elements, f);
        RemoveFirst(Node(q.q1).elements, e.id);
        Node(q.q2).elements.push_back(f);
        Node(m1).elements.push_back(e.id);
    } else {
        if (Share(q.q2, q.q3) || Share(q.q3, q.q0) || Share(q.q1, m2) || Share(m2, m1) ||
            FixedCount({m2, q.q1, q.q2, q.q3}) > 2 || FixedCount({q.q0, m1, m2, q.q3}) > 2)
            return false;
        newE = {m2, q.q1, q.q2, q.q3};
        newF = {q.q0, m1, m2, q.q3};
        if (!ChangeCheck(m_store).Shape(e.id, newE).Shape(f, newF).Sound())
            return false;
        Reach({e.id, f});
        RemoveFirst(Node(q.q0).elements, e.id);
        RemoveFirst(Node(q.q1).elements, f);
        Node(q.q3).elements.push_back(f);
        Node(m2).elements.push_back(e.id);
    }
    e.nodes = newE;
    Element(f)->nodes = newF;
    return true;
}

bool QuadCleaner::RemovePair(T_MESHELEM_D& e, const Corners& q)
{
    // Removes two free nodes, q2 and q3, each with three elements and joined by a side. E, F, G
    // and H are redrawn as two quads over the hexagon q0, q1, hn, f1, f2, gn.
    if (!IsFree(m_store, q.q2) || !IsFree(m_store, q.q3) || Count(q.q2) != 3 || Count(q.q3) != 3)
        return false;
    const int f = Other(q.q2, q.q3, e.id), g = Other(q.q0, q.q3, e.id), h = Other(q.q1, q.q2, e.id);
    if (!IsQuadrilateral(Element(f)) || !IsQuadrilateral(Element(g)) || !IsQuadrilateral(Element(h)) || f == g ||
        g == h || h == f)
        return false;
    const int f1 = NodeAfter(*Element(f), q.q2, 1), f2 = NodeAfter(*Element(f), q.q2, 2);
    // F runs q3, q2, f1, f2; G runs q0, q3, f2, gn; H runs q2, q1, hn, f1.
    const int gn = NodeAfter(*Element(g), f2, 1), hn = NodeAfter(*Element(h), q.q1, 1);
    // The four elements must fill the hexagon around the two inner nodes.
    if (!m_store.FindMeshNode(f1) || !m_store.FindMeshNode(f2) || !m_store.FindMeshNode(gn) ||
        !m_store.FindMeshNode(hn) || NodeAfter(*Element(g), q.q3, 1) != f2 || NodeAfter(*Element(h), f1, 1) != q.q2)
        return false;
    // The hexagon is split along q0–f1 or along q1–f2. The diagonal's ends keep their element
    // counts and the other two corners lose one each. Example: counts 3 and 3 at q0 and f1 against
    // 4 and 5 at q1 and f2 give s1 = 6 < s2 = 9, so the split runs along q0–f1 and q1 and f2 drop
    // to 3 and 4.
    const int s1 = Count(q.q0) + Count(f1), s2 = Count(q.q1) + Count(f2);
    std::vector<int> newE, newF;
    if (s1 < s2) {
        if (FixedCount({q.q0, q.q1, hn, f1}) > 2 || FixedCount({q.q0, f1, f2, gn}) > 2)
            return false;
        newE = {q.q0, q.q1, hn, f1};
        newF = {q.q0, f1, f2, gn};
    } else {
        if (FixedCount({q.q0, q.q1, f2, gn}) > 2 || FixedCount({q.q1, hn, f1, f2}) > 2)
            return false;
        newE = {q.q0, q.q1, f2, gn};
        newF = {q.q1, hn, f1, f2};
    }
    if (!ChangeCheck(m_store).Shape(e.id, newE).Shape(f, newF).Remove(g).Remove(h).Sound())
        return false;
    Reach({e.id, f, g, h});
    if (s1 < s2) {
        ReplaceFirst(Node(q.q0).elements, g, f);
        RemoveFirst(Node(q.q1).elements, h);
        ReplaceFirst(Node(f1).elements, h, e.id);
        RemoveFirst(Node(f2).elements, g);
        ReplaceFirst(Node(gn).elements, g, f);
        ReplaceFirst(Node(hn).elements, h, e.id);
    } else {
        RemoveFirst(Node(q.q0).elements, g);
        ReplaceFirst(Node(q.q1).elements, h, f);
        RemoveFirst(Node(f1).elements, h);
        ReplaceFirst(Node(f2).elements, g, e.id);
        ReplaceFirst(Node(gn).elements, g, e.id);
        ReplaceFirst(Node(hn).elements, h, f);
    }
    e.nodes = newE;
    Element(f)->nodes = newF;
    m_store.RemoveNode(q.q2);
    m_store.RemoveNode(q.q3);
    m_store.RemoveElement(g);
    m_store.RemoveElement(h);
    return true;
}

bool QuadCleaner::FlatAngleSwap(T_MESHELEM_D& e, const Corners& q)
{
    const double d1 = MeshDistance(m_store.NodePoint(q.q0), m_store.NodePoint(q.q1));
    const double d3 = MeshDistance(m_store.NodePoint(q.q0), m_store.NodePoint(q.q3));
    int x = 0;
    std::vector<int> newE, newX;
    // The longer of q0's two sides, when it ends at a fixed node, picks the neighbour. If q1 is
    // fixed and q0–q1 is at least as long as q0–q3, X lies across q2–q3 and E gives q3 up for x1.
    // Otherwise X lies across q1–q2 and E gives q1 up for x2. In both cases X takes q0.
    if (IsFixed(m_store, q.q1) && d1 >= d3) {
        if (!IsFree(m_store, q.q2) || !IsFree(m_store, q.q3))
            return false;
        x = Other(q.q2, q.q3, e.id);
        if (!IsQuadrilateral(Element(x)))
            return false;
        const int x1 = NodeAfter(*Element(x), q.q2, 1), x2 = NodeAfter(*Element(x), q.q2, 2);
        newE = {q.q0, q.q1, q.q2, x1};
        newX = {q.q0, x1, x2, q.q3};
        if (!ChangeCheck(m_store).Shape(e.id, newE).Shape(x, newX).Sound())
            return false;
        Reach({e.id, x});
        Node(q.q0).elements.push_back(x);
        RemoveFirst(Node(q.q2).elements, x);
        RemoveFirst(Node(q.q3).elements, e.id);
        Node(x1).elements.push_back(e.id);
    } else {
        if (!IsFree(m_store, q.q1) || !IsFree(m_store, q.q2))
            return false;
        x = Other(q.q1, q.q2, e.id);
        if (!IsQuadrilateral(Element(x)))
            return false;
        const int x1 = NodeAfter(*Element(x), q.q1, 1), x2 = NodeAfter(*Element(x), q.q1, 2);
        newE = {q.q0, x2, q.q2, q.q3};
        newX = {q.q1, x1, x2, q.q0};
        if (!ChangeCheck(m_store).Shape(e.id, newE).Shape(x, newX).Sound())
            return false;
        Reach({e.id, x});
        Node(q.q0).elements.push_back(x);
        RemoveFirst(Node(q.q2).elements, x);
        RemoveFirst(Node(q.q1).elements, e.id);
        Node(x2).elements.push_back(e.id);
    }
    e.nodes = newE;
    Element(x)->nodes = newX;
    // Tag 0 keeps FlatAngleSwaps from swapping either element again in the same walk.
    e.tag = 0;
    Element(x)->tag = 0;
    return true;
}

void QuadCleaner::FlatAngleSwaps(const std::vector<int>& ids)
{
    for (const int id : ids) {
        if (m_looks.StopAtItem())
            break;
        T_MESHELEM_D* e = Element(id);
        // CleanUpQuads sets every tag to the element's id first, so 0 only marks an element
        // already swapped.
        if (!IsQuadrilateral(e) || e->tag == 0)
            continue;
        for (int i = 0; i < 4; ++i) {
            // The nodes are reread on each turn, because a swap at an earlier position replaces
            // E's nodes.
            const std::vector<int>& n = e->nodes;
            const Corners q{n[i], n[(i + 1) % 4], n[(i + 2) % 4], n[(i + 3) % 4]};
            if (!m_store.FindMeshNode(q.q0) || !m_store.FindMeshNode(q.q1) || !m_store.FindMeshNode(q.q2) ||
                !m_store.FindMeshNode(q.q3))
                continue;
            if (!IsFixed(m_store, q.q0) || CornerAngle(m_store, q.q0, q.q1, q.q3) < kFlatBoundaryAngle)
                continue;
            const double d1 = MeshDistance(m_store.NodePoint(q.q0), m_store.NodePoint(q.q1));
            const double d3 = MeshDistance(m_store.NodePoint(q.q0), m_store.NodePoint(q.q3));
            const bool qualifies = (IsFixed(m_store, q.q1) && d1 >= d3) || (IsFixed(m_store, q.q3) && d3 >= d1);
            // A flat fixed corner whose longer side does not end at a fixed node ends the search
            // of this element.
            if (!qualifies)
                break;
            FlatAngleSwap(*e, q);
        }
    }
}

}  // namespace

MeshStageResult CleanUpQuads(CMeshStore& store, const CBoundaryCurves& curves, const MeshCancelPoll& poll)
{
    // A pass over a large mesh takes a good part of a second.
    StageLooks looks(poll);
    // The rules read and edit each node's element list, so the lists are rebuilt before any pass.
    RebuildNodeElementLists(store, looks);
    QuadCleaner cleaner(store, curves, looks);
    if (!looks.Stopped())
        cleaner.Pass(ElementIds(store, looks), &QuadCleaner::WideAngleCollapse);

    // Taken after the wide-angle pass and kept unchanged for every sweep.
    const std::vector<int> ids = ElementIds(store, looks);
    constexpr std::array steps{&QuadCleaner::RemoveDoublet, &QuadCleaner::CollapseDiagonal, &QuadCleaner::SwapSide,
                               &QuadCleaner::RemovePair};
    // One settled record per step, kept across sweeps, lets a later sweep pass over elements that
    // the step left alone and that no change has reached since.
    std::array<ChangeReach::Settled, steps.size()> settled;
    bool ended = false;
    for (int sweep = 0; sweep < kMaxCleanUpSweeps && !ended; ++sweep) {
        bool changed = false;
        for (std::size_t step = 0; step < steps.size(); ++step) {
            if (looks.Stop())
                return MeshStageResult::Canceled();
            changed = cleaner.Pass(ids, steps[step], &settled[step]) || changed;
        }
        // The sweeps end once a whole sweep of all four steps changes nothing.
        ended = !changed;
    }
    // Running out of sweeps while changes still happen is a failure, unless a stop cut the passes
    // short.
    if (!ended && !looks.Stopped())
        return MeshStageResult::Failed("the quadrilateral clean-up does not come to an end");
    // A pass cut short by a stop can report no change and end the sweeps early, so the stop is
    // asked about again before the result counts.
    if (looks.Stop())
        return MeshStageResult::Canceled();

    for (T_MESHELEM_D& element : store.ElementsById()) {
        if (looks.StopAtItem())
            return MeshStageResult::Canceled();
        // FlatAngleSwaps skips elements tagged 0 and sets the tag of each element it swaps to 0.
        // Giving every element a nonzero tag first lets each one be tried once.
        element.tag = element.id;
    }
    cleaner.FlatAngleSwaps(ElementIds(store, looks));
    return looks.Stopped() ? MeshStageResult::Canceled() : MeshStageResult{};
}

// Cuts each quad that has a corner of at least 179 into two triangles along the diagonal from its
// flattest such corner. Returns the number of cuts, which counts only those made so far when a
// stop ends the walk early.
int SplitFlatCornerQuads(CMeshStore& store, const CBoundaryCurves& curves, StageLooks& looks)
{
    int cuts = 0;
    for (const int id : ElementIds(store, looks)) {
        if (looks.StopAtItem())
            break;
        T_MESHELEM_D* e = store.FindMeshElement(id);
        if (!IsQuadrilateral(e))
            continue;
        int taken = -1;
        double best = 0.0;
        for (int i = 0; i < 4; ++i) {
            const int q0 = e->nodes[i], q1 = e->nodes[(i + 1) % 4], q2 = e->nodes[(i + 2) % 4];
            const int q3 = e->nodes[(i + 3) % 4];
            if (!store.FindMeshNode(q0) || !store.FindMeshNode(q1) || !store.FindMeshNode(q2) || !store.FindMeshNode(q3))
                continue;
            // A cut from q0 to q2 is not made when both nodes are fixed on one shared curve.
            if (IsFixed(store, q0) && IsFixed(store, q2) && curves.ShareACurve(q0, q2))
                continue;
            const double angle = CornerAngle(store, q0, q1, q3);
            // Strictly greater keeps the first position on a tie. Example: 179.5 at position 1 and
            // 179.5 at position 3 take position 1.
            if (angle >= kFlatCornerAngle && angle > best) {
                best = angle;
                taken = i;
            }
        }
        if (taken < 0)
            continue;
        const std::vector<int> n = e->nodes;
        const int q0 = n[taken], q1 = n[(taken + 1) % 4], q2 = n[(taken + 2) % 4], q3 = n[(taken + 3) % 4];
        // The new triangle has no id yet, so it goes to the check as 0, which no record uses.
        if (!ChangeCheck(store).Shape(id, {q0, q1, q2}).Shape(0, {q0, q2, q3}).Sound())
            continue;
        e->nodes = {q0, q1, q2};
        T_MESHELEM_D& cut = store.AddElement();
        cut.nodes = {q0, q2, q3};
        // q0 and q2 lie in both halves and gain the new triangle. q3 lies only in the new one, so
        // its list swaps E for it. q1 stays with E.
        store.FindMeshNode(q0)->elements.push_back(cut.id);
        store.FindMeshNode(q2)->elements.push_back(cut.id);
        ReplaceFirst(store.FindMeshNode(q3)->elements, id, cut.id);
        ++cuts;
    }
    return cuts;
}
