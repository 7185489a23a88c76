// A level's size of a plane section: its feature length over the level's
// divisor, or for a section of curves alone, their steps and gaps.

#include "sizing/SizingLevels.h"

#include <iterator>
#include <vector>

#include "sizing/SectionExtent.h"
#include "model/Geometry.h"

namespace mesh_sizing {

namespace {

double LevelDivisor(int level)
{
    return SizingLevelOf(level).divisor;
}

// Points closer than this share of the section's extent are one point drawn twice.
constexpr double kCoincidentShare = 1e-9;

// Least distance between points of two distinct closed curves (twins left
// out), points that coincide but for rounding aside; 1e35 when the curves
// are not all closed.
double LeastGapBetweenClosedCurves(const T_SECTION_D& section)
{
    const double coincident = kCoincidentShare * ExtentOf(section);
    double gap = 1e35;
    for (const auto& [id, curve] : section.curves) {
        if (curve->pointIds.empty() || curve->pointIds.front() != curve->pointIds.back())
            return gap;
    }
    for (auto first = section.curves.begin(); first != section.curves.end(); ++first) {
        for (auto second = std::next(first); second != section.curves.end(); ++second) {
            if (second->second->twinCurveId == first->first)
                continue;
            const std::vector<int>& ids1 = first->second->pointIds;
            const std::vector<int>& ids2 = second->second->pointIds;
            for (std::size_t i = 0; i + 1 < ids1.size(); ++i) {
                const T_POINT_D* p = section.FindPoint(ids1[i]);
                for (std::size_t j = 0; p && j + 1 < ids2.size(); ++j) {
                    const T_POINT_D* q = section.FindPoint(ids2[j]);
                    const double d = q ? Distance(p->xy, q->xy) : 0.0;
                    if (d > coincident && d < gap)
                        gap = d;
                }
            }
        }
    }
    return gap;
}

double LevelFactor(int level)
{
    return SizingLevelOf(level).stepFactor;
}

// For sections without straight curves: the mean facet step, or the
// least gap between closed curves when that is smaller, scaled by the level.
double SizeFromCurvedShapes(const T_SECTION_D& section, int level, const FacetSteps& facets)
{
    double meanSegment = 0.0;
    for (const auto& [id, curve] : section.curves) {
        const CurveShape shape = ShapeOf(section, *curve, facets);
        if (shape.segments > 0 && shape.steps > 0.0)
            meanSegment += shape.length / shape.steps;
    }
    if (!section.curves.empty())
        meanSegment /= static_cast<double>(section.curves.size());
    const double gap = LeastGapBetweenClosedCurves(section);
    return (gap < meanSegment ? gap : meanSegment) * LevelFactor(level);
}

}  // namespace

double ElementsThroughWall(int level)
{
    return SizingLevelOf(level).elementsThroughWall;
}

double LevelSize(const T_SECTION_D& section, int level, double featureLength, const FacetSteps& facets)
{
    const double size = featureLength > 0.0 ? featureLength / LevelDivisor(level) : 0.0;
    return size > 0.0 ? size : SizeFromCurvedShapes(section, level, facets);
}

}  // namespace mesh_sizing
