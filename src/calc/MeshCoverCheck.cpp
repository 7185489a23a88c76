// The mesh's cover of its section, checked before any property is taken
// from it: the quality check judges each element's shape, this one what the
// elements cover together.

#include "calc/MeshCoverCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/SectionMoments.h"
#include "model/BoundingBox.h"
#include "model/CalculationCancel.h"
#include "model/Geometry.h"
#include "model/SectModel.h"
#include "model/SegmentTree.h"
#include "model/TextFormat.h"
#include "sizing/ArcFacets.h"
#include "sizing/OutlineFeatureLength.h"

namespace {

// The share of the section's area that rounding of the nodes may leave
// between the elements' area and the section's.
constexpr double kAreaRounding = 1e-9;
// Where along a rim edge its distance from the outline is measured.
constexpr double kRimSamples[] = {0.25, 0.5, 0.75};

// The outline of the section's used domains: its segments, filed for
// nearness, their length, and the area they enclose, each measured from a
// point of the section so that a section far from the origin loses no
// digits.
struct Outline {
    std::vector<TreeSegment> segments;
    double length = 0.0;
    double area = 0.0;
    double origin[2] = {0.0, 0.0};
    BoundingBox box;
};

double TwiceArea(const double origin[2], const double* a, const double* b)
{
    return (a[0] - origin[0]) * (b[1] - origin[1]) - (b[0] - origin[0]) * (a[1] - origin[1]);
}

Outline OutlineOf(const T_SECTION_D& section)
{
    Outline outline;
    const std::vector<MaterialLoop> loops = MaterialLoopsOf(section);
    if (!loops.empty()) {
        outline.origin[0] = loops.front().segments.front().from[0];
        outline.origin[1] = loops.front().segments.front().from[1];
    }
    for (const MaterialLoop& loop : loops) {
        double twiceArea = 0.0;
        for (const LoopSegment& s : loop.segments) {
            outline.segments.push_back({{s.from[0], s.from[1]}, {s.to[0], s.to[1]}, s.fromId, s.toId});
            outline.length += Distance(s.from, s.to);
            twiceArea += TwiceArea(outline.origin, s.from, s.to);
            outline.box.Add(s.from);
        }
        outline.area += 0.5 * (loop.materialLeft ? twiceArea : -twiceArea);
    }
    return outline;
}

// A directed edge of an element, from node to node, packed for sorting.
std::uint64_t EdgeKey(int from, int to)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
}

int FromOf(std::uint64_t key) { return static_cast<int>(key >> 32); }
int ToOf(std::uint64_t key) { return static_cast<int>(key & 0xffffffffu); }

MeshCoverFault FaultAt(MeshCoverFault::Kind kind, const double* a, const double* b)
{
    MeshCoverFault fault;
    fault.kind = kind;
    fault.at[0] = 0.5 * (a[0] + b[0]);
    fault.at[1] = 0.5 * (a[1] + b[1]);
    return fault;
}

}  // namespace

std::optional<MeshCoverFault> MeshCoverFaultOf(const CSectModel& model, const T_SECTION_D& section)
{
    std::vector<T_FENODE_D*> nodes;
    if (model.m_feElements.empty() || !IndexById(model.m_feNodes, nodes, CancelWatch::Looks()))
        return std::nullopt;
    const Outline outline = OutlineOf(section);
    // Every element counter-clockwise, each of its edges once that way.
    double meshArea = 0.0;
    std::vector<std::uint64_t> edges;
    edges.reserve(4 * model.m_feElements.size());
    std::size_t checked = 0;
    for (const auto& [id, element] : model.m_feElements) {
        if (CancelWatch::RequestedAt(checked++))
            return std::nullopt;
        const double* corner[4] = {};
        const int count = ElementCorners(nodes, *element, corner);
        if (count == 0)
            continue;
        // Turned over, it lies on its neighbours.
        double ownTwiceArea = 0.0;
        for (int i = 1; i + 1 < count; ++i)
            ownTwiceArea += TwiceArea(corner[0], corner[i], corner[i + 1]);
        if (!(ownTwiceArea > 0.0))
            return FaultAt(MeshCoverFault::Kind::Overlap, corner[0], corner[count / 2]);
        // Measured from the outline's point, as the section's area is.
        double twiceArea = 0.0;
        for (int i = 0; i < count; ++i)
            twiceArea += TwiceArea(outline.origin, corner[i], corner[(i + 1) % count]);
        meshArea += 0.5 * twiceArea;
        for (int i = 0; i < count; ++i)
            edges.push_back(EdgeKey(element->nodeIds[static_cast<std::size_t>(i)],
                                    element->nodeIds[static_cast<std::size_t>((i + 1) % count)]));
    }
    std::sort(edges.begin(), edges.end());
    // An edge that two elements run the same way lies under both: they overlap.
    if (const auto twice = std::adjacent_find(edges.begin(), edges.end()); twice != edges.end()) {
        const T_FENODE_D* from = FindIndexed(nodes, FromOf(*twice));
        const T_FENODE_D* to = FindIndexed(nodes, ToOf(*twice));
        return FaultAt(MeshCoverFault::Kind::Overlap, from->xy, to->xy);
    }
    // An edge no element runs back is on the mesh's rim, which must lie on
    // the outline: off it, the mesh reaches across a gap or leaves material
    // bare. The rim may stray by the tolerance, and across a drawn point
    // that a side runs straight on through by the turn taken as straight.
    const std::optional<SegmentTree> tree = SegmentTree::FiledWithLooks(outline.segments, CancelWatch::Looks());
    if (!tree)
        return std::nullopt;
    const double allowance = model.m_tolerance + kStraightOnTurn * outline.box.LargerSide();
    double strayArea = 0.0;  // the area the rim's stray from the outline accounts for
    for (const std::uint64_t edge : edges) {
        if (CancelWatch::RequestedAt(checked++))
            return std::nullopt;
        if (std::binary_search(edges.begin(), edges.end(), EdgeKey(ToOf(edge), FromOf(edge))))
            continue;
        const double* a = FindIndexed(nodes, FromOf(edge))->xy;
        const double* b = FindIndexed(nodes, ToOf(edge))->xy;
        double stray = 0.0;
        for (const double t : kRimSamples) {
            const double at[2] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
            stray = std::max(stray, tree->NearestDistance(at, 0, 0, 2.0 * allowance));
        }
        if (stray > allowance)
            return FaultAt(MeshCoverFault::Kind::OffOutline, a, b);
        strayArea += stray * Distance(a, b);
    }
    if (std::fabs(meshArea - outline.area) > kAreaRounding * outline.area + strayArea) {
        MeshCoverFault fault;
        fault.kind = MeshCoverFault::Kind::Area;
        fault.meshArea = meshArea;
        fault.sectionArea = outline.area;
        return fault;
    }
    return std::nullopt;
}

std::string MeshCoverFaultText(const T_SECTION_D& section, const MeshCoverFault& fault)
{
    const std::string mesh = FormatText("The mesh of plane section [%s] ", section.name.c_str());
    const char* const advice = "\n\nCalculate it at another mesh density level or mesh size.";
    switch (fault.kind) {
    case MeshCoverFault::Kind::Overlap:
        return mesh + FormatText("has elements lying over each other at (%.10g, %.10g).", fault.at[0], fault.at[1])
               + advice;
    case MeshCoverFault::Kind::OffOutline:
        return mesh
               + FormatText("reaches off the section's outline at (%.10g, %.10g): it joins what the section "
                            "leaves apart, or leaves part of it bare.",
                            fault.at[0], fault.at[1])
               + advice;
    default:
        return mesh
               + FormatText("covers an area of %.10g, where the section's is %.10g.", fault.meshArea,
                            fault.sectionArea)
               + advice;
    }
}
