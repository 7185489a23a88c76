#pragma once

// The gradings of a plane section's curves under a level: a curve grows
// along its length from the finer spacing of a curve it meets, of a corner
// at its end or of a narrow gap beside it, and keeps the grading the next
// coarser level gave it.

#include <array>
#include <functional>
#include <map>

#include "mesh/CurveGrading.h"
#include "model/SectionRecords.h"

namespace mesh_sizing {

// A curve's grading, the count it placed its nodes with and where they lie
// at its ends.
struct PlacedGrading {
    CurveGrading grading;
    int count = 0;
    std::array<double, 2> ends{};
};

// By curve, the grading the sizing gave it.
std::map<int, PlacedGrading> GradingsOfCurves(const T_SECTION_D& section);

// Grades the curves beside finer ones (kMarkedlyFiner): at their ends, the
// finest spacing of the curves meeting there or `finestAtPoint`; where a
// curve passes close to the boundary, its `elementsAcross` divisions across
// the gap; the gradings of the next coarser level, `coarser`, kept. A curve
// `keptEven` stays evenly divided. Once the user cancels (CancelWatch) the
// divisions are unfinished.
void GradeCurvesBesideFinerOnes(T_SECTION_D& section, const std::function<double(int)>& elementsAcross,
                                const std::map<int, PlacedGrading>& coarser, std::map<int, double> finestAtPoint,
                                const std::function<bool(int)>& keptEven);

}  // namespace mesh_sizing
