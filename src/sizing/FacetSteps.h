#pragma once

// A plane section's curves as the sizing counts them: their lengths and
// segments, and their steps, the facets of a finely drawn arc counting as
// the coarser steps of the same arc drawn as the program draws arcs.

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "model/SectionRecords.h"

namespace mesh_sizing {

struct CurveShape {
    double length = 0.0;  // along its points
    int segments = 0;
    // Its length over the mean length of its segments had the curve been
    // drawn in steps of at least kFacetStep: a faceted arc takes as many
    // steps as the same arc drawn coarsely, a straight run of short lines
    // as many as one line over the run.
    double steps = 0.0;
};

// The length of every side of every loop as if its arcs were drawn in steps
// of kArcSizingStep: a facet of an arc (ArcRunsOf) on a stretch between
// corners whose sides turn by less than kFacetStep on average counts as
// longer by the ratio of that step to their mean turn, and at most as long as
// the stretch; a side off arcs counts as drawn. A side drawn with points
// along it is one step, as drawn without them. Keyed by curve, the lengths
// of its sides in order.
class FacetSteps {
public:
    explicit FacetSteps(const T_SECTION_D& section);

    // The curve's length over its mean facet step; `segments` when it lies
    // in no loop.
    double StepsOf(int curveId, int segments) const;

    // Whether a segment of the curve is a facet of an arc drawn in even
    // steps, as the program draws arcs: a polygon that turns gently, its
    // sides unlike, is sized as an arc, but its sides are no such facets.
    bool OnArc(int curveId) const { return onArcs_.count(curveId) != 0; }

    // Whether a segment of the curve is a facet of a wave: an arc that turns
    // back and forth (OneWayPieces), its bumps drawn in whatever points; or
    // a side of a toothed rim (ToothedCoreRadius).
    bool OnWave(int curveId) const { return onWaves_.count(curveId) != 0; }

    // The narrowest side of the toothed rim (ToothedCoreRadius) the curve
    // draws a side of; 0 for any other curve.
    double NarrowestToothSide(int curveId) const;

private:
    void AddLoop(const T_SECTION_D& section, const T_LOOP_D& loop);

    // By curve of a toothed rim, the rim's narrowest side.
    std::map<int, double> narrowestToothSides_;
    // By curve: each side's own length and its length as a facet step.
    std::map<int, std::vector<std::pair<double, double>>> stepLengths_;
    std::set<int> onArcs_;
    std::set<int> onWaves_;
};

// The curve's length along its points and its segments, each one step.
CurveShape ShapeOf(const T_SECTION_D& section, const T_SCURVE_D& curve);
// The same with the steps its facets count as (FacetSteps).
CurveShape ShapeOf(const T_SECTION_D& section, const T_SCURVE_D& curve, const FacetSteps& facets);

}  // namespace mesh_sizing
