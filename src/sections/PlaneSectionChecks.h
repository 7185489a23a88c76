#pragma once
// The checks a plane section's curves must pass before anything is built from
// them, on the model's own points and coordinates.

#include <unordered_map>
#include <vector>

#include "model/BoundingBox.h"

class CSectModel;
struct T_CURVE_D;
struct T_POINT_D;
struct T_SECTION_D;

// The texts of the refusals of the outer-loop search, which the front end and
// the zero-extent checks use as well.
extern const char* const kOuterLoopNotFoundText;
extern const char* const kOuterLoopNotClosedText;

// The share of a section's extent, along x and along y, within which the
// points of the section built from its curves are one.
inline constexpr double kCoincidentSectionPoints = 1e-6;

// The box around every point of the curves; false after reporting a missing
// curve or point.
bool MeasureCurvesExtent(const CSectModel& model, const std::vector<int>& curveIds, BoundingBox& extent);

// Refuses, with its warning, a box that is flat in x or y: the plane builder
// divides by both sides.
bool CheckExtentNotFlat(const CSectModel& model, const BoundingBox& extent);

// What a passed check of a selection found, so that the check of a part of
// it, the curves left after an island is built, can pass over what holds for
// every part: each curve free, on found points and long enough, and no two
// meeting, where no end of a curve lies nearer to another's end than the
// whole selection's share of the extent without being that end (a smaller
// extent then finds no more). Valid while the curves are unchanged.
struct CheckedPlaneCurves {
    std::unordered_map<int, BoundingBox> boxes;  // by curve id, empty before a check passed
    bool partsPassPairs = false;
};

// Curves free for a new section, none naming a point twice in a row, neither
// coinciding with, overlapping, crossing nor touching one another or
// themselves between points (a point nearer to a segment than the tolerance
// touches it), each with a length and longer than twice the tolerance, and (for
// more than one curve) every open curve joined to another curve's end at both
// of its ends, and no part of curves joined through their points so far from
// the others that the section's points would make it flat. The box around the curves comes back in extent. Reports the
// first failure and returns false.
// What the check found is noted in `checked` when it passes.
bool CheckPlaneSectionCurves(const CSectModel& model, const std::vector<int>& curveIds, BoundingBox& extent,
                             CheckedPlaneCurves& checked);

// The same check of a plane section's own model curves, as Generate would
// make it of them now, for a section a project holds: an earlier build may
// have generated it from curves that Generate refuses today, which no mesh
// level can be trusted to mesh. Each refusal names the section and says to
// mend the curves and generate it again. False after the refusal.
bool CheckGeneratedPlaneSectionCurves(const CSectModel& model, const T_SECTION_D& section);

// Refuses, with its warning, an open curve of a plane section that shares
// the point, one of its ends, with no other curve's end; false.
bool ReportUnconnectedCurve(const CSectModel& model, int curveId, int pointId);

// Refuses, with its warning, a step of the curve from one point to the next
// too short to be told apart in a section of the extent's size.
bool ReportStepTooShort(const CSectModel& model, const T_CURVE_D& curve, const T_POINT_D& from,
                        const T_POINT_D& to, const BoundingBox& extent);

// Refuses, with its warning, a section whose facets cannot follow the
// segment of curve that starts at point; false.
bool ReportFacetingGap(const CSectModel& model, const T_CURVE_D& curve, const T_POINT_D& point);
