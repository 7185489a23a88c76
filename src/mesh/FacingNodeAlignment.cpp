#include "mesh/FacingNodeAlignment.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "model/CancelLookSpacing.h"
#include "model/PointGrid.h"

namespace {

// A gap narrower than this many spacings of a curve has the first triangles
// run across it, each from one face to the other.
constexpr double kAlignedGapSpacings = 3.0;
// A node moves at most this share of its spacing, and keeps at least this
// share from its neighbours.
constexpr double kMostShift = 0.5;
constexpr double kLeastSpacingKept = 0.5;
// Node sizes this close are the same spacing, rounded to two counts.
constexpr double kSameSpacing = 0.01;

bool IsMovable(const AlignableCurve& curve)
{
    return curve.evenlyDivided && curve.points->size() == 2 && curve.nodes->size() >= 3;
}

bool Meet(const AlignableCurve& a, const AlignableCurve& b)
{
    for (const int p : {a.firstPointId, a.lastPointId}) {
        if (p != 0 && (p == b.firstPointId || p == b.lastPointId))
            return true;
    }
    return false;
}

// A straight curve as a line: its start, unit direction and node spacing.
struct Line {
    MeshPoint start;
    double dx = 0.0, dy = 0.0;
    double spacing = 0.0;

    explicit Line(const AlignableCurve& curve)
    {
        start = curve.points->front();
        const MeshPoint& end = curve.points->back();
        const double length = MeshDistance(start, end);
        dx = (end.x - start.x) / length;
        dy = (end.y - start.y) / length;
        spacing = length / static_cast<double>(curve.nodes->size() - 1);
    }
    double Along(const MeshPoint& p) const { return (p.x - start.x) * dx + (p.y - start.y) * dy; }
    double Across(const MeshPoint& p) const { return std::fabs((p.x - start.x) * dy - (p.y - start.y) * dx); }
    MeshPoint At(double along) const { return {start.x + dx * along, start.y + dy * along}; }
};

struct Move {
    int node = 0;
    double along = 0.0;
    double shift = 0.0;
};

}  // namespace

bool AlignNodesAcrossGaps(std::vector<AlignableCurve>& curves, const MeshCancelPoll& poll)
{
    // The movable nodes, filed by position; a node is moved once, and a node
    // another was moved to stays.
    std::vector<Line> lines;
    std::vector<int> lineOf(curves.size(), -1);
    std::vector<size_t> firstSlot(curves.size(), 0);
    std::vector<std::pair<int, int>> slots;  // curve, node
    double widest = 0.0;
    for (size_t c = 0; c < curves.size(); ++c) {
        if (!IsMovable(curves[c]))
            continue;
        lineOf[c] = static_cast<int>(lines.size());
        lines.emplace_back(curves[c]);
        widest = std::max(widest, lines.back().spacing);
        firstSlot[c] = slots.size();
        for (size_t i = 1; i + 1 < curves[c].nodes->size(); ++i)
            slots.emplace_back(static_cast<int>(c), static_cast<int>(i));
    }
    if (slots.empty() || !(widest > 0.0))
        return true;
    PointGrid grid;
    grid.Reset(kAlignedGapSpacings * widest, slots.size());
    for (size_t s = 0; s < slots.size(); ++s) {
        const MeshPoint& p = (*curves[slots[s].first].nodes)[slots[s].second];
        const double xy[2] = {p.x, p.y};
        grid.Insert(static_cast<int>(s), xy);
    }
    std::vector<char> moved(slots.size(), 0), kept(slots.size(), 0);
    const auto slotOf = [&](size_t c, size_t i) -> int {
        return lineOf[c] >= 0 && i > 0 && i + 1 < curves[c].nodes->size() ? static_cast<int>(firstSlot[c] + i - 1)
                                                                              : -1;
    };

    std::set<std::pair<size_t, size_t>> aligned;  // curves moved, curves moved to
    // A node's work is the nodes filed near it: few where the spacings are
    // alike, many where one curve's are far wider than the rest.
    CancelLookSpacing::WorkBetweenLooks looks = poll.WorkLooks();
    for (size_t b = 0; b < curves.size(); ++b) {
        for (size_t j = 0; j < curves[b].nodes->size(); ++j) {
            const MeshPoint p = (*curves[b].nodes)[j];
            const double xy[2] = {p.x, p.y};
            if (looks.IsLookBefore(1 + grid.CountNear(xy)) && poll())
                return false;
            const int own = slotOf(b, j);
            if (own >= 0 && moved[own])
                continue;
            std::map<int, Move> best;  // by curve
            grid.VisitNear(xy, [&](int s, const double*) {
                const auto [a, k] = slots[s];
                if (static_cast<size_t>(a) == b || moved[s] || kept[s] || Meet(curves[a], curves[b]))
                    return;
                const Line& line = lines[lineOf[a]];
                const double gap = line.Across(p);
                if (!(gap > 0.0 && gap < kAlignedGapSpacings * line.spacing))
                    return;
                const std::vector<MeshPoint>& nodes = *curves[a].nodes;
                const double along = line.Along(p);
                const double shift = along - line.Along(nodes[k]);
                if (std::fabs(shift) > kMostShift * line.spacing ||
                    along - line.Along(nodes[k - 1]) < kLeastSpacingKept * line.spacing ||
                    line.Along(nodes[k + 1]) - along < kLeastSpacingKept * line.spacing)
                    return;
                const auto found = best.find(a);
                if (found == best.end() || std::fabs(shift) < std::fabs(found->second.shift))
                    best[a] = Move{k, along, shift};
            });
            for (const auto& [a, move] : best) {
                (*curves[a].nodes)[move.node] = lines[lineOf[a]].At(move.along);
                moved[slotOf(a, move.node)] = 1;
                if (own >= 0)
                    kept[own] = 1;
                aligned.emplace(a, b);
            }
        }
    }
    for (const auto& [a, b] : aligned) {
        double* sizeA = curves[a].nodeSize;
        double* sizeB = curves[b].nodeSize;
        if (sizeA != nullptr && sizeB != nullptr && std::fabs(*sizeA - *sizeB) <= kSameSpacing * std::max(*sizeA, *sizeB))
            *sizeA = *sizeB = std::min(*sizeA, *sizeB);
    }
    return true;
}
