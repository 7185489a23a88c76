#pragma once
// The advancing front of Delaunay refinement: which elements are accepted,
// waiting, on the front or given up, and which front element to refine next.
//
// Every pick gives the result of re-testing all elements in ascending id (a
// side test by size, then a front test that sees the final state of lower ids
// and the size-tested state of higher ids), but only the elements that a
// change can reach are tested again, and the front is kept ordered by ratio.

#include "mesh/MeshStatus.h"
#include "mesh/MeshStore.h"

#include <set>
#include <utility>
#include <vector>

// An element is small enough for the largest size its corners ask, but
// never for more than this many times the smallest. The bound moves with the
// sizes without a step: were equal corners held to their size and unequal
// ones allowed this much at once, a level whose sides round to slightly
// different spacings would mesh coarser than the level before it.
constexpr double kUnequalCornerAllowance = 1.5;

// Beside a node that asks the mesh to grow away from it (a facet of a finely
// drawn arc, a side of a small hole), an element may be this many times its
// size: the rows along such a boundary then give way to the size grown to in
// one or two rows instead of five, so that a fillet drawn in 64 segments, or
// a plate of a hundred small 12-gon holes, costs about what its material
// needs. The coarser rows move J on those two by under 0.5 % at the coarse
// level, far inside its gate.
constexpr double kGrowingCornerAllowance = 3.0;

class CRefinementFront {
public:
    explicit CRefinementFront(CMeshStore& store) : m_store(store) {}

    // The front element to refine next (largest ratio of circumradius to the
    // size its corners ask for, lowest id on a tie); 0 when none is left, or
    // once the looks find a stop. The first pick tests every element of the
    // triangulation, so it looks as it goes.
    int PickElementToRefine(StageLooks& looks);

    // Refinement never picks the element again until a split or flip changes it.
    void GiveUp(int elementId);

private:
    struct ElementFacts {
        int sizeState = ELEM_WAITING;  // state after the size test of the current pick
        bool constrained = false;      // has a constrained side
        double ratio = 0.0;
    };
    struct ByRatio {
        bool operator()(const std::pair<double, int>& a, const std::pair<double, int>& b) const
        {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        }
    };

    ElementFacts& Facts(int elementId);
    void UpdateFacts(const T_MESHELEM_D& element);
    int FrontState(const T_MESHELEM_D& element);
    void SetState(T_MESHELEM_D& element, int state);

    CMeshStore& m_store;
    std::vector<ElementFacts> m_facts;  // by element id
    std::set<std::pair<double, int>, ByRatio> m_front;
    std::set<int> m_stickyNextPick;  // accepted by their sides, with a constrained side
};
