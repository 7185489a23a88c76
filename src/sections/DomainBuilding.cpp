// The loops and domains of a new plane section: every face of the curve
// network is traced once with the face on its left, curves run backwards get
// reversed twins, each loop is classified by its winding, and each domain
// outline becomes a domain holding the holes directly inside it.

#include "model/Geometry.h"
#include "model/SectModel.h"
#include "sections/SectionLoopGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr double kInsideWinding = 350.0;
constexpr double kOutsideWinding = 10.0;
constexpr double kFacetInsideWinding = 345.0;
constexpr double kFacetOutsideWinding = 15.0;

int UnsignedId(int signedCurveId)
{
    return signedCurveId < 0 ? -signedCurveId : signedCurveId;
}

bool IsLoopKindBothWays(int kind)
{
    return kind == LOOP_OPEN_CHAIN || kind == LOOP_UNCLASSIFIED;
}

T_LOOP_D& SectionLoop(const T_SECTION_D& section, int loopId)
{
    T_LOOP_D* loop = section.FindLoop(loopId);
    if (!loop)
        throw MissingSectionCurve{};
    return *loop;
}

// The curves of every domain's loops, each once, in domain, loop and curve
// order, with their tracing fields reset for the loop kind they sit in.
std::vector<T_SCURVE_D*> PrepareTracing(const T_SECTION_D& section)
{
    std::vector<T_SCURVE_D*> curves;
    std::unordered_set<const T_SCURVE_D*> listed;
    for (const auto& [domainId, domain] : section.domains) {
        for (int loopId : domain->loopIds) {
            const T_LOOP_D& loop = SectionLoop(section, loopId);
            for (int entry : loop.curveIds) {
                T_SCURVE_D& curve = SectionCurveOf(section, entry);
                const bool inner = IsLoopKindBothWays(loop.kind);
                curve.twoSided = inner;
                curve.tracingState = inner ? TRACE_BOTH_WAYS : TRACE_FORWARD_ONLY;
                curve.firstPointJunctions.clear();
                curve.lastPointJunctions.clear();
                if (listed.insert(&curve).second)
                    curves.push_back(&curve);
            }
        }
    }
    return curves;
}

// Which curves each curve can continue into at its ends. A boundary curve is
// only ever entered forwards, and only a two-sided curve is left through its
// first point.
void LinkJunctions(const std::vector<T_SCURVE_D*>& curves)
{
    // The curves ending at each point, by their place in the list, so that
    // each curve meets only those that share an end with it, in list order.
    std::unordered_map<int, std::vector<size_t>> endingAt;
    for (size_t k = 0; k < curves.size(); ++k) {
        const T_SCURVE_D* c = curves[k];
        if (c->pointIds.size() < 2)
            throw MissingSectionPoint{};
        endingAt[c->pointIds.front()].push_back(k);
        if (c->pointIds.back() != c->pointIds.front())
            endingAt[c->pointIds.back()].push_back(k);
    }
    std::vector<size_t> meeting;
    for (T_SCURVE_D* a : curves) {
        const std::vector<size_t>& atFirst = endingAt[a->pointIds.front()];
        const std::vector<size_t>& atLast = endingAt[a->pointIds.back()];
        meeting.clear();
        std::set_union(atFirst.begin(), atFirst.end(), atLast.begin(), atLast.end(), std::back_inserter(meeting));
        for (const size_t k : meeting) {
            const T_SCURVE_D* c = curves[k];
            if (c->id == a->id)
                continue;
            const int aFirst = a->pointIds.front();
            const int aLast = a->pointIds.back();
            const int cFirst = c->pointIds.front();
            const int cLast = c->pointIds.back();
            if (aFirst == cFirst && a->twoSided)
                a->firstPointJunctions.push_back({c->id, true});
            if (aFirst == cLast && a->twoSided && c->twoSided)
                a->firstPointJunctions.push_back({c->id, false});
            if (aLast == cLast && c->twoSided)
                a->lastPointJunctions.push_back({c->id, false});
            if (aLast == cFirst && a->pointIds[a->pointIds.size() - 2] != c->pointIds[1])
                a->lastPointJunctions.push_back({c->id, true});
        }
    }
}

bool ListsCurve(const std::vector<CurveJunction>& junctions, int curveId, bool availableOnly,
                const T_SECTION_D& section)
{
    for (const CurveJunction& junction : junctions) {
        if (junction.curveId != curveId)
            continue;
        if (!availableOnly)
            return true;
        const T_SCURVE_D* curve = section.FindCurve(junction.curveId);
        if (curve && curve->tracingState != TRACE_USED_UP)
            return true;
    }
    return false;
}

// The run closes on a curve it already holds at position k: the loop is the
// rest of the run, or starts one later where the run's last curve can turn
// straight into the curve after k.
void CloseRun(T_SECTION_D& section, const std::vector<int>& run, size_t k)
{
    const T_SCURVE_D& last = SectionCurveOf(section, run.back());
    const bool leavesByFirstPoint =
        last.tracingState == TRACE_BACKWARD_ONLY || last.tracingState == TRACE_BOTH_WAYS;
    const std::vector<CurveJunction>& junctions =
        leavesByFirstPoint ? last.firstPointJunctions : last.lastPointJunctions;
    size_t from = k;
    if (k + 1 < run.size() && run.size() != 3 && ListsCurve(junctions, UnsignedId(run[k + 1]), false, section))
        from = k + 1;
    section.AddTracedLoop(std::vector<int>(run.begin() + static_cast<std::ptrdiff_t>(from), run.end()));
}

// The run ended without closing. The chain is the part after the last place
// where the run passed another way on; what comes before is traced again.
void EndRunAsChain(T_SECTION_D& section, const std::vector<int>& run)
{
    size_t from = 0;
    for (size_t i = run.size() - 1; i-- > 0;) {
        const T_SCURVE_D& curve = SectionCurveOf(section, run[i]);
        const std::vector<CurveJunction>& junctions =
            run[i] > 0 ? curve.lastPointJunctions : curve.firstPointJunctions;
        const int nextCurveId = UnsignedId(run[i + 1]);
        const bool otherWayOn = std::any_of(junctions.begin(), junctions.end(), [&](const CurveJunction& junction) {
            const T_SCURVE_D* other = section.FindCurve(junction.curveId);
            return junction.curveId != nextCurveId && other && other->tracingState != TRACE_USED_UP;
        });
        if (otherWayOn) {
            from = i + 1;
            break;
        }
    }
    section.AddTracedChain(std::vector<int>(run.begin() + static_cast<std::ptrdiff_t>(from), run.end()));
}

// Traces every loop and chain, always taking the sharpest left turn.
void TraceLoopsAndChains(T_SECTION_D& section)
{
    const std::vector<int> order = section.CurvesInTracingOrder();
    size_t next = 0;
    for (;;) {
        const int startId = section.FindAvailableCurve(order, next);
        if (startId == 0)
            return;
        const T_SCURVE_D& start = SectionCurveOf(section, startId);
        int c = start.tracingState == TRACE_BACKWARD_ONLY ? -startId : startId;
        if (start.pointIds.front() == start.pointIds.back()) {
            section.AddTracedLoop({c});
            continue;
        }
        std::vector<int> run;
        std::unordered_map<int, size_t> placeInRun;  // by unsigned curve id
        for (;;) {
            const auto held = placeInRun.find(UnsignedId(c));
            if (held != placeInRun.end()) {
                CloseRun(section, run, held->second);
                break;
            }
            placeInRun[UnsignedId(c)] = run.size();
            run.push_back(c);
            c = section.FindNextLoopCurve(c);
            if (c == 0) {
                EndRunAsChain(section, run);
                break;
            }
        }
    }
}

// Gives each backward entry of the traced loops a reversed twin and
// classifies the loops by the winding about their probe points.
void MakeTwinsAndClassify(T_SECTION_D& section)
{
    // A twin runs along its curve's segments, which are already filed.
    const SegmentTree curveSegments = section.CurveSegmentTree();
    for (auto& [tracedId, loop] : section.tracedLoops) {
        for (int& entry : loop->curveIds) {
            if (entry > 0)
                continue;
            T_SCURVE_D& curve = SectionCurveOf(section, entry);
            auto twin = std::make_unique<T_SCURVE_D>();
            twin->id = section.nextCurveId++;
            twin->meshDivisions = curve.meshDivisions;
            twin->pointIds.assign(curve.pointIds.rbegin(), curve.pointIds.rend());
            twin->twinCurveId = curve.id;
            twin->tracingState = TRACE_USED_UP;
            curve.twinCurveId = twin->id;
            entry = twin->id;
            section.curves[twin->id] = std::move(twin);
        }
        loop->kind = LOOP_UNCLASSIFIED;
        double probe[2];
        if (!section.GetLoopProbePoint(loop.get(), probe, curveSegments))
            throw MissingSectionPoint{};
        const double winding = std::fabs(LoopAngleSum(section, *loop, probe));
        if (winding > kInsideWinding)
            loop->kind = LOOP_DOMAIN_OUTLINE;
        else if (winding < kOutsideWinding)
            loop->kind = LOOP_HOLE_OUTLINE;
    }
}

// Chains run every curve forwards in the curve's own point order.
void StraightenChains(T_SECTION_D& section)
{
    for (auto& [tracedId, chain] : section.tracedChains) {
        for (int& entry : chain->curveIds) {
            if (entry > 0)
                continue;
            T_SCURVE_D& curve = SectionCurveOf(section, entry);
            std::reverse(curve.pointIds.begin(), curve.pointIds.end());
            entry = curve.id;
        }
    }
}

void ReplaceSectionLoops(T_SECTION_D& section)
{
    section.loops.clear();
    section.nextLoopId = 1;
    const auto addLoops = [&section](const IdMap<T_LOOP_D>& traced, bool chains) {
        for (const auto& [tracedId, run] : traced) {
            auto loop = std::make_unique<T_LOOP_D>();
            loop->id = section.nextLoopId++;
            loop->kind = chains ? LOOP_OPEN_CHAIN : run->kind;
            loop->curveIds = run->curveIds;
            for (int curveId : loop->curveIds)
                SectionCurveOf(section, curveId);
            section.loops[loop->id] = std::move(loop);
        }
    };
    addLoops(section.tracedLoops, false);
    addLoops(section.tracedChains, true);
    section.ClearTracedLoops();
}

bool IsFinitePoint(const double pt[2])
{
    return std::isfinite(pt[0]) && std::isfinite(pt[1]);
}

// Each loop's probe point, taken once.
std::map<int, std::array<double, 2>> LoopProbes(const T_SECTION_D& section)
{
    const SegmentTree curveSegments = section.CurveSegmentTree();
    std::map<int, std::array<double, 2>> probes;
    for (const auto& [loopId, loop] : section.loops) {
        std::array<double, 2> probe{};
        if (section.GetLoopProbePoint(loop.get(), probe.data(), curveSegments))
            probes[loopId] = probe;
    }
    return probes;
}

// The box each loop spans, so that a point outside it, which the loop does
// not wind round, is told without walking the loop. A loop that cannot be
// walked has none.
class LoopBoxes {
public:
    explicit LoopBoxes(const T_SECTION_D& section)
    {
        std::vector<LoopSegment> segments;
        for (const auto& [loopId, loop] : section.loops) {
            if (section.LoopSegments(*loop, segments) && !segments.empty())
                boxes_[loopId] = BoxOfSegments(segments);
        }
    }

    // Whether pt lies outside the loop's box; false when the loop has none.
    bool Outside(int loopId, const double pt[2]) const
    {
        const auto found = boxes_.find(loopId);
        if (found == boxes_.end())
            return false;
        return found->second.Outside(pt);
    }

    // The ids of the points filed in `points` (as segments from a point to
    // itself) that lie in the loop's box, ascending; none when it has no box.
    // A point the tree leaves out for not being finite lies inside no loop.
    std::vector<int> PointsWithin(int loopId, const SegmentTree& points) const
    {
        const auto found = boxes_.find(loopId);
        if (found == boxes_.end())
            return {};
        std::vector<int> ids = points.Overlapping(found->second.low, found->second.high);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The loop's box filed as the segment from its lower to its upper
    // corner, named by `id`; false when the loop has none.
    bool AddAsSegment(int loopId, int id, std::vector<TreeSegment>& segments) const
    {
        const auto found = boxes_.find(loopId);
        if (found == boxes_.end())
            return false;
        const BoundingBox& box = found->second;
        if (!IsFinitePoint(box.low) || !IsFinitePoint(box.high))
            return false;
        segments.push_back(BoxAsSegment(box, id));
        return true;
    }

private:
    std::unordered_map<int, BoundingBox> boxes_;
};

// Each loop's finite probe point filed as a segment from the point to
// itself, named by the loop's id.
SegmentTree ProbeTree(const std::map<int, std::array<double, 2>>& probes)
{
    std::vector<TreeSegment> points;
    points.reserve(probes.size());
    for (const auto& [loopId, probe] : probes) {
        if (IsFinitePoint(probe.data()))
            points.push_back({{probe[0], probe[1]}, {probe[0], probe[1]}, loopId, loopId});
    }
    return SegmentTree(std::move(points));
}

// One domain per domain outline, holding the outline and every loop inside it;
// then the loops inside an outline nested in the domain go to that outline's
// own domain. Only the loops whose probes lie in an outline's box can lie
// inside it; those are found in a tree of the probes.
void ReplaceDomains(T_SECTION_D& section, const LoopBoxes& boxes)
{
    const std::map<int, std::array<double, 2>> probes = LoopProbes(section);
    const SegmentTree probeTree = ProbeTree(probes);
    const auto isInside = [&section, &probes](int loopId, const T_LOOP_D* outer) {
        const auto probe = probes.find(loopId);
        return probe != probes.end() && section.IsPointInsideLoop(probe->second.data(), outer);
    };
    section.domains.clear();
    section.nextDomainId = 1;
    for (const auto& [loopId, loop] : section.loops) {
        if (loop->kind != LOOP_DOMAIN_OUTLINE)
            continue;
        auto domain = std::make_unique<T_DOMAIN_D>();
        domain->id = section.nextDomainId++;
        domain->loopIds.push_back(loopId);
        for (const int otherId : boxes.PointsWithin(loopId, probeTree)) {
            if (otherId != loopId && isInside(otherId, loop.get()))
                domain->loopIds.push_back(otherId);
        }
        section.domains[domain->id] = std::move(domain);
    }

    std::vector<int> emptied;
    for (auto& [domainId, domain] : section.domains) {
        std::vector<const T_LOOP_D*> outlines;
        for (int loopId : domain->loopIds) {
            const T_LOOP_D& loop = SectionLoop(section, loopId);
            if (loop.kind == LOOP_DOMAIN_OUTLINE)
                outlines.push_back(&loop);
        }
        // What a nested outline takes from the list it takes whichever
        // nested outline comes first, so the list is cut once.
        const std::unordered_set<int> listed(domain->loopIds.begin(), domain->loopIds.end());
        std::unordered_set<int> inNested;
        for (size_t k = 1; k < outlines.size(); ++k) {
            const T_LOOP_D* nested = outlines[k];
            inNested.insert(nested->id);
            for (const int loopId : boxes.PointsWithin(nested->id, probeTree)) {
                if (listed.contains(loopId) && isInside(loopId, nested))
                    inNested.insert(loopId);
            }
        }
        std::erase_if(domain->loopIds, [&inNested](int loopId) { return inNested.contains(loopId); });
        if (domain->loopIds.empty())
            emptied.push_back(domainId);
    }
    for (int domainId : emptied)
        section.domains.erase(domainId);
}

// Whether the domain's outline holds the point and none of its holes does.
bool DomainHoldsPoint(const T_SECTION_D& section, const T_DOMAIN_D& domain, const double pt[2],
                      const LoopBoxes& boxes)
{
    for (int loopId : domain.loopIds) {
        const T_LOOP_D& loop = SectionLoop(section, loopId);
        if (boxes.Outside(loopId, pt)) {
            if (loop.kind == LOOP_DOMAIN_OUTLINE)
                return false;
            continue;
        }
        if (loop.kind == LOOP_DOMAIN_OUTLINE && std::fabs(LoopAngleSum(section, loop, pt)) < kFacetOutsideWinding)
            return false;
        if (loop.kind == LOOP_HOLE_OUTLINE && std::fabs(LoopAngleSum(section, loop, pt)) > kFacetInsideWinding)
            return false;
    }
    return true;
}

uint64_t UndirectedEdgeKey(int a, int b)
{
    const auto low = static_cast<uint32_t>(std::min(a, b));
    const auto high = static_cast<uint32_t>(std::max(a, b));
    return (uint64_t{high} << 32) | low;
}

// The facets in groups that meet side to side without a curve between them:
// each group lies in one face of the curves, so one facet tells its domain.
std::vector<std::vector<T_FACET_D*>> FacetsByFace(const T_SECTION_D& section)
{
    std::unordered_set<uint64_t> curveSides;
    for (const auto& [curveId, curve] : section.curves) {
        for (size_t k = 0; k + 1 < curve->pointIds.size(); ++k)
            curveSides.insert(UndirectedEdgeKey(curve->pointIds[k], curve->pointIds[k + 1]));
    }
    std::vector<T_FACET_D*> facets;
    std::unordered_map<uint64_t, std::vector<size_t>> facetsBySide;
    for (const auto& [facetId, facet] : section.facets) {
        for (int corner = 0; corner < 3; ++corner) {
            const uint64_t side = UndirectedEdgeKey(facet->pointIds[corner], facet->pointIds[(corner + 1) % 3]);
            if (!curveSides.contains(side))
                facetsBySide[side].push_back(facets.size());
        }
        facets.push_back(facet.get());
    }
    std::vector<std::vector<T_FACET_D*>> groups;
    std::vector<bool> grouped(facets.size(), false);
    for (size_t first = 0; first < facets.size(); ++first) {
        if (grouped[first])
            continue;
        std::vector<T_FACET_D*> group;
        std::vector<size_t> pending{first};
        grouped[first] = true;
        while (!pending.empty()) {
            const size_t index = pending.back();
            pending.pop_back();
            const T_FACET_D& facet = *facets[index];
            group.push_back(facets[index]);
            for (int corner = 0; corner < 3; ++corner) {
                const auto side =
                    facetsBySide.find(UndirectedEdgeKey(facet.pointIds[corner], facet.pointIds[(corner + 1) % 3]));
                if (side == facetsBySide.end())
                    continue;
                for (size_t other : side->second) {
                    if (!grouped[other]) {
                        grouped[other] = true;
                        pending.push_back(other);
                    }
                }
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// The domains that may hold a point, found through the boxes of their
// outlines: a domain whose first loop is an outline with a box holds no
// point outside that box, and is looked at only when the box holds it.
class DomainCandidates {
public:
    DomainCandidates(const T_SECTION_D& section, const LoopBoxes& boxes)
    {
        std::vector<TreeSegment> outlineBoxes;
        for (const auto& [domainId, domain] : section.domains) {
            all_.push_back(domainId);
            const T_LOOP_D* first = domain->loopIds.empty() ? nullptr : section.FindLoop(domain->loopIds.front());
            if (first == nullptr || first->kind != LOOP_DOMAIN_OUTLINE ||
                !boxes.AddAsSegment(first->id, domainId, outlineBoxes))
                always_.push_back(domainId);
        }
        outlineBoxes_ = SegmentTree(std::move(outlineBoxes));
    }

    // In ascending domain id; all of them for a point that is not finite,
    // which no box tells apart.
    std::vector<int> Near(const double pt[2]) const
    {
        if (!IsFinitePoint(pt))
            return all_;
        std::vector<int> ids = outlineBoxes_.Overlapping(pt, pt);
        ids.insert(ids.end(), always_.begin(), always_.end());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

private:
    SegmentTree outlineBoxes_{{}};
    std::vector<int> always_;
    std::vector<int> all_;
};

// Every facet takes the first domain holding the centroid of the largest
// facet of its face; a face no domain holds keeps its domain ids.
void TagFacets(T_SECTION_D& section, const LoopBoxes& boxes)
{
    const DomainCandidates candidates(section, boxes);
    for (const std::vector<T_FACET_D*>& face : FacetsByFace(section)) {
        double largestArea = -1.0;
        double centroid[2] = {0.0, 0.0};
        for (const T_FACET_D* facet : face) {
            const double* a = SectionPointXY(section, facet->pointIds[0]);
            const double* b = SectionPointXY(section, facet->pointIds[1]);
            const double* c = SectionPointXY(section, facet->pointIds[2]);
            const double area = std::fabs(SignedTriangleArea(a, b, c));
            if (area > largestArea) {
                largestArea = area;
                centroid[0] = (a[0] + b[0] + c[0]) / 3.0;
                centroid[1] = (a[1] + b[1] + c[1]) / 3.0;
            }
        }
        for (const int domainId : candidates.Near(centroid)) {
            if (DomainHoldsPoint(section, *section.FindDomain(domainId), centroid, boxes)) {
                for (T_FACET_D* facet : face)
                    facet->domainId = domainId;
                break;
            }
        }
    }
}

int CountDomainOutlines(const T_SECTION_D& section)
{
    return static_cast<int>(std::count_if(section.loops.begin(), section.loops.end(),
                                           [](const auto& entry) { return entry.second->kind == LOOP_DOMAIN_OUTLINE; }));
}

} // namespace

bool CSectModel::BuildPlaneDomains(T_SECTION_D* section)
{
    std::optional<LoopBoxes> boxes;
    try {
        LinkJunctions(PrepareTracing(*section));
        TraceLoopsAndChains(*section);
        MakeTwinsAndClassify(*section);
        StraightenChains(*section);
        ReplaceSectionLoops(*section);
        if (!CheckIdLimit(IdKind::Domain, CountDomainOutlines(*section)))
            return false;
        boxes.emplace(*section);
        ReplaceDomains(*section, *boxes);
    } catch (const MissingSectionCurve&) {
        return m_reporter.ReportSectionCorrupted(section->id, section->name);
    } catch (const MissingSectionPoint&) {
        return m_reporter.ReportSectionCorrupted(section->id, section->name);
    }

    // A facet whose corner is missing ends the building without a word.
    try {
        TagFacets(*section, *boxes);
    } catch (const MissingSectionPoint&) {
        return false;
    } catch (const MissingSectionCurve&) {
        return m_reporter.ReportSectionCorrupted(section->id, section->name);
    }
    return true;
}
