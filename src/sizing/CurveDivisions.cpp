// How many divisions a plane section's curves take, by a given size or by
// the level's.

#include "sizing/CurveDivisions.h"

#include <algorithm>

#include "sizing/ArcFacets.h"
#include "sizing/SizingLevels.h"
#include "mesh/DomainBoundaryInput.h"
#include "model/Geometry.h"

namespace mesh_sizing {

namespace {

// Three steps to two divisions: how both the size rule and the coarse levels
// merge the steps of a curve drawn much finer than the mesh.
constexpr double kStepsPerMergedDivision = 1.5;

// Under a given size, a curve drawn in steps shorter than the size takes a
// division a step, as drawn; steps much shorter than the size share
// divisions, so that a finely drawn curve does not pull the user's mesh far
// below the size asked: kStepsPerMergedDivision under kShortStepShare of the
// size, two steps to one under kVeryShortStepShare.
constexpr double kShortStepShare = 0.25;
constexpr double kVeryShortStepShare = 0.1;
constexpr int kStepsPerVeryShortStepDivision = 2;

// Divisions per step of a curve whose steps are shorter than the level's
// size, the level's own. The coarse level follows the drawn steps, and where
// the steps are well under the size (under kMergedStepShare of it) merges
// them, kStepsPerMergedDivision, so that a finely drawn curve does not make
// a coarse mesh fine everywhere.
constexpr double ToHundredths(double share)
{
    return static_cast<int>(share * 100.0 + 0.5) / 100.0;
}
// The level takes the merge as divisions per step rounded to hundredths; steps
// under that share of the size stay about the size once merged.
constexpr double kDivisionsPerMergedStep = ToHundredths(1.0 / kStepsPerMergedDivision);
constexpr double kMergedStepShare = kDivisionsPerMergedStep;

double DivisionsPerShortStep(double meanSegment, double size, int level)
{
    if (level == 1 && meanSegment < kMergedStepShare * size)
        return kDivisionsPerMergedStep;
    return level >= 1 && level <= kFinestSizingLevel ? SizingLevelOf(level).divisionsPerStep : 1.0;
}

// A straight curve shorter than the section's feature length over this is a
// short line (a step, a notch's side, a chamfer) and gets a few divisions of
// its own, kShortLineDivisions, or kShortLineDivisionsFine at the fine levels:
// one or two elements along it would leave its corners badly shaped.
constexpr double kShortLineFraction = 5.0;
constexpr int kShortLineDivisions = 2;
constexpr int kShortLineDivisionsFine = 4;

// Beside an arc, level 2 takes a spacing between levels 1 and 3: at a
// division a step, an arc drawn coarser than its size had the mesh of
// level 1 beside it.
constexpr double kArcSpacingsPerStepLevel2 = (SizingLevelOf(1).divisionsPerStep + SizingLevelOf(3).divisionsPerStep) / 2.0;

}  // namespace

int CountOf(double divisions)
{
    return divisions <= kMostCurveDivisions ? static_cast<int>(divisions) : kMostCurveDivisions + 1;
}

int DivisionsBySize(const CurveShape& shape, double size)
{
    const double meanSegment = shape.length / shape.segments;
    int count = RoundToInt(shape.length / size);
    if (meanSegment < size)
        count = shape.segments;
    if (meanSegment < kShortStepShare * size)
        count = static_cast<int>(shape.segments / kStepsPerMergedDivision);
    if (meanSegment < kVeryShortStepShare * size)
        count = shape.segments / kStepsPerVeryShortStepDivision;
    return count == 0 ? 2 : count;
}

int DivisionsByLevel(const CurveShape& shape, double size, int level, double featureLength, bool arcFacet)
{
    const double meanSegment = shape.length / shape.steps;
    const double s = shape.steps;
    if (meanSegment >= size) {
        int count = RoundToInt(shape.length / size);
        // A short line is given a few divisions of its own, a facet of an
        // arc, however coarsely drawn, only its share of the arc's.
        if (count < kShortLineDivisionsFine && shape.length < featureLength / kShortLineFraction && s >= 1.0
            && !arcFacet)
            count = level > 3 ? kShortLineDivisionsFine : kShortLineDivisions;
        return count;
    }
    return CountOf(s * DivisionsPerShortStep(meanSegment, size, level));
}

bool HasEvenFacets(const T_SECTION_D& section, const T_SCURVE_D& pair)
{
    const T_POINT_D* a = section.FindPoint(pair.pointIds[0]);
    const T_POINT_D* m = section.FindPoint(pair.pointIds[1]);
    const T_POINT_D* b = section.FindPoint(pair.pointIds[2]);
    return a && m && b && AreEvenFacets(Distance(a->xy, m->xy), Distance(m->xy, b->xy));
}

int CountKeepingMiddle(int count)
{
    if (count > kMostCurveDivisions)
        return count;
    if (count <= 2)
        return count <= 0 ? 0 : 2;
    return (count + 3) / 4 * 4;
}

double ArcSpacingOfFacet(const CurveShape& shape, double size, int level)
{
    const double meanSegment = shape.length / shape.steps;
    const double perStep = level == 2 ? kArcSpacingsPerStepLevel2 : DivisionsPerShortStep(meanSegment, size, level);
    return std::min(size, meanSegment / perStep);
}

double SpacingOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    return ShapeOf(section, curve).length / std::max(curve.meshDivisions, 2);
}

}  // namespace mesh_sizing
