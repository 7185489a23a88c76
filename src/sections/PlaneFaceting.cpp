// Covering a plane section with triangles for display. The triangles are
// those of the constrained Delaunay triangulation of the section's points
// with every loop segment in it, which is what an advancing front taking, for
// each edge, the point that sees it under the largest angle without crossing
// the front would make. They are handed out by such a front of directed
// edges: each edge that still needs a triangle on its left takes the
// triangulation's triangle there, and the front grows by the triangle's two
// other sides, reversed, except beside a boundary edge whose far side lies
// outside the region.

#include "model/SectModel.h"
#include "sections/ConstrainedTriangulation.h"
#include "sections/PlaneFaceting.h"
#include "sections/SectionLoopGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The front grows while it is worked off, so progress is shown as a share of
// the present front on a fixed scale.
constexpr int kProgressScale = 1000;

enum FacetingResult { FACETING_CORRUPTED = 0, FACETING_CANCELLED = 1, FACETING_DONE = 2, FACETING_GAP = 3 };

using DirectedEdge = std::pair<int, int>;  // section point ids, from and to

uint64_t EdgeKey(int from, int to)
{
    return (uint64_t{static_cast<uint32_t>(from)} << 32) | static_cast<uint32_t>(to);
}

// The loops' edges, once each; inner curves and chains in both directions.
// curveOfEdge gets the section curve of each.
std::vector<DirectedEdge> BoundaryEdges(const T_SECTION_D& section, std::vector<int>& curveOfEdge)
{
    std::vector<DirectedEdge> edges;
    std::unordered_set<uint64_t> entered;
    int curveId = 0;
    const auto addOnce = [&edges, &entered, &curveOfEdge, &curveId](int from, int to) {
        if (entered.insert(EdgeKey(from, to)).second) {
            edges.push_back({from, to});
            curveOfEdge.push_back(curveId);
        }
    };
    for (const auto& [loopId, loop] : section.loops) {
        const bool bothWays = loop->kind == LOOP_OPEN_CHAIN || loop->kind == LOOP_UNCLASSIFIED;
        for (int loopCurveId : loop->curveIds) {
            const T_SCURVE_D& curve = SectionCurveOf(section, loopCurveId);
            curveId = curve.id;
            for (size_t k = 0; k + 1 < curve.pointIds.size(); ++k) {
                addOnce(curve.pointIds[k], curve.pointIds[k + 1]);
                if (bothWays)
                    addOnce(curve.pointIds[k + 1], curve.pointIds[k]);
            }
        }
    }
    return edges;
}

class FacetFront {
public:
    FacetFront(CSectModel& model, T_SECTION_D& section) : model_(model), section_(section) {}

    // FACETING_GAP names the loop segment the triangulation could not keep in gap.
    int Run(bool showProgress, FacetingGap& gap)
    {
        std::vector<int> curveOfEdge;
        front_ = BoundaryEdges(section_, curveOfEdge);
        ProgressScope progress(showProgress ? model_.m_reporter.Ports().progress : nullptr, kProgressScale,
                               "Faceting");
        if (model_.PollUserCancel(0))
            return FACETING_CANCELLED;
        ConstrainedTriangulation triangulation(PointsOfEdges());
        const auto built = triangulation.Build(
            Segments(), CancelLooks([this] { return model_.PollUserCancel(0); }, model_.m_workLimits.itemsBetweenLooks),
            model_.m_workLimits.segmentFlipTries);
        if (built == ConstrainedTriangulation::Outcome::Cancelled)
            return FACETING_CANCELLED;
        if (built == ConstrainedTriangulation::Outcome::SegmentLeftOut) {
            // Facets without that edge would cover a region other than the one drawn.
            const size_t edge = triangulation.LeftOutSegment();
            gap = {curveOfEdge[edge], front_[edge].first};
            return FACETING_GAP;
        }

        for (const DirectedEdge& edge : front_) {
            boundary_.insert(EdgeKey(edge.first, edge.second));
            listed_.insert(EdgeKey(edge.first, edge.second));
        }
        for (size_t k = 0; k < front_.size(); ++k) {
            if (showProgress)
                progress.SetPosition(static_cast<int>(k * kProgressScale / front_.size()));
            if (model_.PollUserCancel(0))
                return FACETING_CANCELLED;
            const auto [p1, p2] = front_[k];
            if (covered_.contains(EdgeKey(p1, p2)))
                continue;
            const int third = triangulation.ThirdPointLeftOf(indexOf_.at(p1), indexOf_.at(p2));
            if (third < 0)
                continue;  // nothing lies on the edge's left: it stays open
            CoverEdge(p1, p2, pointIds_[static_cast<size_t>(third)]);
        }
        if (showProgress)
            progress.SetPosition(kProgressScale);
        return FACETING_DONE;
    }

private:
    // Every point of the front, numbered in the order met.
    std::vector<std::array<double, 2>> PointsOfEdges()
    {
        std::vector<std::array<double, 2>> points;
        for (const auto& [from, to] : front_) {
            for (int pointId : {from, to}) {
                if (indexOf_.emplace(pointId, static_cast<int>(pointIds_.size())).second) {
                    const double* xy = SectionPointXY(section_, pointId);
                    pointIds_.push_back(pointId);
                    points.push_back({xy[0], xy[1]});
                }
            }
        }
        return points;
    }

    std::vector<std::pair<int, int>> Segments() const
    {
        std::vector<std::pair<int, int>> segments;
        segments.reserve(front_.size());
        for (const auto& [from, to] : front_)
            segments.push_back({indexOf_.at(from), indexOf_.at(to)});
        return segments;
    }

    void CoverEdge(int p1, int p2, int p3)
    {
        auto facet = std::make_unique<T_FACET_D>();
        facet->id = section_.nextFacetId++;
        facet->pointIds[0] = p1;
        facet->pointIds[1] = p2;
        facet->pointIds[2] = p3;
        section_.facets[facet->id] = std::move(facet);
        for (const DirectedEdge& side : {DirectedEdge{p1, p2}, DirectedEdge{p2, p3}, DirectedEdge{p3, p1}})
            covered_.insert(EdgeKey(side.first, side.second));
        // The reverse of a new side still needs a triangle, unless the side
        // is a boundary edge (its far side is outside, or its reverse is
        // listed already) or the reverse is on the front.
        for (const DirectedEdge& side : {DirectedEdge{p2, p3}, DirectedEdge{p3, p1}}) {
            if (boundary_.contains(EdgeKey(side.first, side.second)))
                continue;
            if (listed_.insert(EdgeKey(side.second, side.first)).second)
                front_.push_back({side.second, side.first});
        }
    }

    CSectModel& model_;
    T_SECTION_D& section_;
    std::vector<DirectedEdge> front_;
    std::unordered_map<int, int> indexOf_;  // section point id -> triangulation point
    std::vector<int> pointIds_;             // triangulation point -> section point id
    std::unordered_set<uint64_t> boundary_;
    std::unordered_set<uint64_t> listed_;
    std::unordered_set<uint64_t> covered_;  // edges with their triangle on the left made
};

} // namespace

int FacetPlaneSectionOrFindGap(CSectModel& model, T_SECTION_D& section, bool showProgress, FacetingGap& gap)
{
    try {
        const int result = FacetFront(model, section).Run(showProgress, gap);
        return result == FACETING_GAP ? FACETING_CORRUPTED : result;
    } catch (const MissingSectionCurve&) {
    } catch (const MissingSectionPoint&) {
    }
    model.m_reporter.ReportSectionCorrupted(section.id, section.name);
    return FACETING_CORRUPTED;
}

// A loop segment the facets cannot follow is, to a caller that cannot name
// it to the user, data the faceting cannot work with.
int CSectModel::FacetPlaneSection(T_SECTION_D* section, bool showProgress)
{
    FacetingGap gap;
    const int result = FacetPlaneSectionOrFindGap(*this, *section, showProgress, gap);
    if (result == FACETING_CORRUPTED && gap.curveId != 0)
        m_reporter.ReportSectionCorrupted(section->id, section->name);
    return result;
}
