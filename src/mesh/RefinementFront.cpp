/*
 * Decides which mesh element to refine next by keeping, for each element id, the result of its
 * size test, whether it has a constrained side, and its ratio of circumradius to asked size. It
 * also keeps a set of front elements ordered by falling ratio, then rising id. Each pick refreshes
 * the facts of the elements the store reports changed, plus those kept from the previous pick. It
 * then tests those elements and their neighbours in ascending id, and re-queues only higher-id
 * neighbours when a state changes. SetState keeps the front set in step with element states.
 * GiveUp marks the element changed so that the next pick re-tests its surroundings.
 */
#include "mesh/RefinementFront.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace {

// The size h of a node corresponds to an equilateral triangle of side h,
// circumradius h / sqrt(3).
const double kSqrt3 = std::sqrt(3.0);

}  // namespace

CRefinementFront::ElementFacts& CRefinementFront::Facts(int elementId)
{
    // The table grows to at least double its size, so a run of new ids costs amortised constant
    // time; with 4 entries, id 9 resizes to max(10, 8) = 10.
    if (static_cast<size_t>(elementId) >= m_facts.size())
        m_facts.resize(std::max<size_t>(elementId + 1, m_facts.size() * 2));
    return m_facts[elementId];
}

void CRefinementFront::UpdateFacts(const T_MESHELEM_D& element)
{
    ElementFacts& facts = Facts(element.id);
    // The corners' sizes; the smallest corner's tells how much larger than
    // it the element may be.
    double h[3];
    // A corner the store cannot find counts as size 0. min_element then takes it as the smallest,
    // leaving `smallest` null and the unequal allowance in force.
    const T_MESHNODE_D* corners[3];
    for (int i = 0; i < 3; ++i) {
        corners[i] = m_store.FindMeshNode(element.nodes[i]);
        h[i] = corners[i] == nullptr ? 0.0 : corners[i]->size;
    }
    const T_MESHNODE_D* smallest = corners[std::min_element(h, h + 3) - h];
    const bool growing = smallest != nullptr && smallest->grownSize > smallest->size;
    const double allowance = growing ? kGrowingCornerAllowance : kUnequalCornerAllowance;
    facts.constrained = false;
    for (const int edgeId : element.edges) {
        const T_MESHEDGE_D* edge = m_store.FindMeshEdge(edgeId);
        if (edge != nullptr && edge->constrained)
            facts.constrained = true;
    }

    // With corners sized 1, 2 and 4 and no growing corner, allowed = min(1.5 × 1, 4) = 1.5, so the
    // element passes while its circumradius is at most 1.5 / √3 ≈ 0.866; a growing smallest corner
    // gives min(3, 4) = 3.
    const double allowed = std::min(allowance * std::min({h[0], h[1], h[2]}), std::max({h[0], h[1], h[2]}));
    const bool small = allowed / kSqrt3 >= element.radius;

    // A given-up element keeps that state, and an accepted element with a constrained side keeps
    // it too, whatever its size now says.
    if (element.state == ELEM_GIVEN_UP)
        facts.sizeState = ELEM_GIVEN_UP;
    else if (element.state == ELEM_ACCEPTED && facts.constrained)
        facts.sizeState = ELEM_ACCEPTED;  // stays accepted for good
    else
        facts.sizeState = small ? ELEM_ACCEPTED : ELEM_WAITING;
    // With every corner of size 1 and circumradius 0.866, the ratio is 0.866 / 0.577 = 1.5; the
    // front refines the largest ratio first.
    facts.ratio = element.radius / (((h[0] + h[1] + h[2]) / 3.0) / kSqrt3);
}

int CRefinementFront::FrontState(const T_MESHELEM_D& element)
{
    const ElementFacts& facts = Facts(element.id);
    // Only elements the size test left waiting are tested against their sides.
    if (facts.sizeState != ELEM_WAITING)
        return facts.sizeState;
    // A side is closed on the boundary, on a constrained edge, or against an accepted or given-up
    // neighbour. Three closed sides accept the element, some closed sides put it on the front, and
    // none leaves it waiting.
    int closedSides = 0;
    for (int i = 0; i < 3; ++i) {
        const T_MESHEDGE_D* edge = m_store.FindMeshEdge(element.edges[i]);
        const T_MESHELEM_D* neighbour = m_store.FindMeshElement(element.neighbours[i]);
        bool closed = neighbour == nullptr || (edge != nullptr && edge->constrained);
        if (!closed) {
            // Lower ids were tested before this one in the same pick; higher
            // ids still show their size-tested state.
            const int seen = neighbour->id < element.id ? neighbour->state : Facts(neighbour->id).sizeState;
            closed = seen == ELEM_GIVEN_UP || seen == ELEM_ACCEPTED;
        }
        if (closed)
            ++closedSides;
    }
    if (closedSides == 3)
        return ELEM_ACCEPTED;
    return closedSides > 0 ? ELEM_FRONT : ELEM_WAITING;
}

void CRefinementFront::SetState(T_MESHELEM_D& element, int state)
{
    // The front entry is erased by the ratio in the facts now, so it must be the ratio it was
    // inserted under.
    const double ratio = Facts(element.id).ratio;
    if (element.state == ELEM_FRONT)
        m_front.erase({ratio, element.id});
    element.state = state;
    if (state == ELEM_FRONT)
        m_front.insert({ratio, element.id});
}

int CRefinementFront::PickElementToRefine(StageLooks& looks)
{
    // Elements kept at the last pick are tested again, even if the store reports no change for
    // them.
    std::set<int> changed = m_store.TakeChangedElements();
    changed.insert(m_stickyNextPick.begin(), m_stickyNextPick.end());
    m_stickyNextPick.clear();

    // A min-heap gives ascending ids. Ids pushed more than once come out one after another and are
    // skipped by lastTested.
    std::priority_queue<int, std::vector<int>, std::greater<int>> toTest;
    for (const int id : changed) {
        if (looks.StopAtItem())
            return 0;
        T_MESHELEM_D* element = m_store.FindMeshElement(id);
        if (element == nullptr)
            continue;
        // The front entry was filed under the old ratio.
        if (element->state == ELEM_FRONT)
            m_front.erase({Facts(id).ratio, id});
        UpdateFacts(*element);
        if (element->state == ELEM_FRONT)
            m_front.insert({Facts(id).ratio, id});
        toTest.push(id);
        for (const int neighbour : element->neighbours) {
            if (neighbour != 0)
                toTest.push(neighbour);
        }
    }

    // Ascending id: a test sees the final state of every lower id.
    int lastTested = 0;
    while (!toTest.empty()) {
        if (looks.StopAtItem())
            return 0;
        const int id = toTest.top();
        toTest.pop();
        if (id == lastTested)
            continue;
        lastTested = id;
        T_MESHELEM_D* element = m_store.FindMeshElement(id);
        if (element == nullptr)
            continue;
        const int state = FrontState(*element);
        // Accepted only because its sides are closed, with a constrained side but not by size. It
        // is kept so that the next pick tests it again.
        if (state == ELEM_ACCEPTED && Facts(id).constrained && Facts(id).sizeState != ELEM_ACCEPTED)
            m_stickyNextPick.insert(id);
        if (state == element->state)
            continue;
        SetState(*element, state);
        for (const int neighbour : element->neighbours) {
            // Only higher ids are queued, because a lower-id neighbour reads this element's
            // sizeState, which has not changed here, not its state.
            if (neighbour > id)
                toTest.push(neighbour);
        }
    }
    // ByRatio puts the largest ratio first, and the lowest id among equal ratios.
    return m_front.empty() ? 0 : m_front.begin()->second;
}

void CRefinementFront::GiveUp(int elementId)
{
    T_MESHELEM_D* element = m_store.FindMeshElement(elementId);
    if (element == nullptr)
        return;
    // Taking it off the front happens here. Marking it changed makes the next pick refresh its
    // facts, which keep ELEM_GIVEN_UP, and re-test its neighbours, which now see a closed side.
    SetState(*element, ELEM_GIVEN_UP);
    m_store.MarkElementChanged(elementId);
}
