/*
 * Splits a plane mesh into the parts that share no node. A first pass joins every corner of each
 * element to its first corner and counts the joins that merged two sets; only when that leaves two
 * or more parts does a second pass hand each element to the part of its first node's root, copying
 * the part's nodes in first-named order and renumbering them from 1. Element node numbers are
 * 1-based throughout.
 */
#include "calc/SeparateMeshParts.h"

#include <numeric>

#include "model/CalculationCancel.h"

namespace {

// Nodes joined by elements, found by union-find with path halving.
class NodeSets {
public:
    explicit NodeSets(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), 0); }

    int Root(int node) {
        while (parent_[node] != node) {
            // Path halving: each node visited is pointed at its grandparent, shortening later
            // walks.
            parent_[node] = parent_[parent_[node]];
            node = parent_[node];
        }
        return node;
    }
    // True when the two were apart.
    bool Join(int a, int b) {
        a = Root(a);
        b = Root(b);
        if (a == b) return false;
        // No rank is kept; b's root simply goes under a's.
        parent_[b] = a;
        return true;
    }

private:
    std::vector<int> parent_;
};

}  // namespace

std::vector<PlaneMeshPart> SeparateMeshParts(const std::vector<T_NODE_D>& nodes,
                                             const std::vector<T_ELEM_D>& elements) {
    NodeSets sets(nodes.size());
    std::vector<bool> named(nodes.size(), false);
    std::size_t joins = 0;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (CancelWatch::RequestedAt(e)) return {};
        const T_ELEM_D& element = elements[e];
        const int first = element.node[0] - 1;
        for (int a = 0; a < element.CornerCount(); ++a) {
            named[element.node[a] - 1] = true;
            if (sets.Join(first, element.node[a] - 1)) ++joins;
        }
    }
    std::size_t namedNodes = 0;
    for (const bool isNamed : named) namedNodes += isNamed ? 1 : 0;
    // Each join merges two sets: the named nodes fall into this many parts.
    if (namedNodes - joins <= 1) return {};

    // A node lies in one part only, so one array keyed by global node serves every part; 0 marks a
    // node not yet copied, since part numbers start at 1.
    std::vector<int> partOfRoot(nodes.size(), -1), numberInPart(nodes.size(), 0);
    std::vector<PlaneMeshPart> parts;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (CancelWatch::RequestedAt(e)) return {};
        // A copy, so the node numbers can be rewritten to the part's own without touching the
        // input.
        T_ELEM_D element = elements[e];
        int& part = partOfRoot[sets.Root(element.node[0] - 1)];
        if (part < 0) {
            part = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        PlaneMeshPart& into = parts[part];
        for (int a = 0; a < element.CornerCount(); ++a) {
            int& number = numberInPart[element.node[a] - 1];
            if (number == 0) {
                into.nodes.push_back(nodes[element.node[a] - 1]);
                number = static_cast<int>(into.nodes.size());
            }
            element.node[a] = number;
        }
        into.elements.push_back(element);
    }
    return parts;
}
