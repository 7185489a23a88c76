#pragma once

// The length of a plane section's features, which a density level divides
// into its mesh size: the mean length of the sides of its outlines, whose
// arcs and holes count by their shape, not by how finely or how many times
// they were drawn.

#include <cstddef>
#include <vector>

#include "model/SectionRecords.h"
#include "sizing/ArcFacets.h"

// The loop's segments of positive length, in its direction. False, with no
// segment, when the loop names a curve, or a curve a point, that the section
// does not hold: the turns and lengths of the part left are not the shape's,
// so the sizing measures such a loop not at all.
bool WholeLoopSegments(const T_SECTION_D& section, const T_LOOP_D& loop, std::vector<LoopSegment>& segments);

// A loop of a used domain with its whole segments (three or more), and
// whether the material lies on their left: inside an outline, outside a
// hole.
struct MaterialLoop {
    const T_LOOP_D* loop = nullptr;
    std::vector<LoopSegment> segments;
    bool materialLeft = false;
};
std::vector<MaterialLoop> MaterialLoopsOf(const T_SECTION_D& section);

// The turn, 0 to pi, at the start of each segment of a closed loop, from
// the segment before it (the last, for the first).
std::vector<double> TurnsAtSegmentStarts(const std::vector<LoopSegment>& segments);

// A straight side of a loop: a run of its segments, of one curve, that goes
// straight on from one to the next.
struct LoopSide {
    std::size_t firstSegment = 0;
    std::size_t segments = 0;
    double length = 0.0;
    double turnIn = 0.0;  // from the side before, 0 to pi
    bool turnsLeft = true;  // there, counter-clockwise
};

// The loop's straight sides in order, from its sharpest turn; none when it
// never turns.
std::vector<LoopSide> SidesOfLoop(const std::vector<LoopSegment>& segments);

// The turn, 0 to pi, at point b of the section between the segments from a
// to b and from b to c; pi when a point is missing.
double TurnAtPoint(const T_SECTION_D& section, int a, int b, int c);

// Whether the curve runs straight from its first point to its last.
bool IsStraightCurve(const T_SECTION_D& section, const T_SCURVE_D& curve);

// Whether the curve is two facets of an arc, turning at its middle point:
// the meshing keeps such a pair as one side, and the mesh's split of its
// edge puts back the middle point, which stays a node.
bool IsFacetPair(const T_SECTION_D& section, const T_SCURVE_D& curve);

// Whether the loop is round all the way, its every side a facet of one arc
// with the side before or after it, drawn no finer than the sizing's arc
// step on average, or a circle drawn in coarse even steps (IsRoundPolygon),
// or a polygon whose corners lie on one ellipse in steps from the arc step
// to an octagon's, however sharply it turns at its ends;
// turning one way all round; and alone bounds its material: the outline of
// a used domain without holes, its curves in no other loop. Such a compact
// round loop, a disc or an ellipse, is sized by its diameter; a round hole, the
// faces of a tube, or a finely drawn outline, by their steps.
bool IsCompactRoundLoop(const T_SECTION_D& section, const T_LOOP_D& loop);

// The narrower side of the rectangle round the loop along the axes of its
// corners' second moments: an ellipse's short axis however turned, the
// thickness of the rectangle of its extent.
double LoopThickness(const T_SECTION_D& section, const T_LOOP_D& loop);

// Whether the loop turns back and forth (OneWayPieces) all round without a
// straight side: its every side a facet of one arc with the side before or
// after it, or, where it runs nearly straight on from turning one way to
// the other, no corner anywhere. A wave: the outline of a splined or
// knurled shaft.
bool IsWavyLoop(const T_SECTION_D& section, const T_LOOP_D& loop);

// Whether the loop turns one way all round without a corner: a circle or
// an oval drawn in facets, as a tube's faces are.
bool IsRoundWithoutCorner(const T_SECTION_D& section, const T_LOOP_D& loop);

// The mean length of the section's sides, over its loops' segments that its
// straight curves and facet pairs draw: a straight run is one side however
// many curves draw it; an arc between straight sides is one side as long as its
// diameter, so fillets drawn in four segments or in sixty-four weigh alike
// and a small fillet does not make the whole section fine; an arc that
// turns back and forth (a wave) counts a side for each piece of it that
// turns one way (OneWayPieces), each as long as the arc's diameter, so that
// a wave weighs as its bumps however many points draw them; a loop drawn
// without a straight side that never turns back counts as one side, its
// arc's step of kArcSizingStep, or as long as its diameter when compact (a
// disc, an ellipse; IsCompactRoundLoop); and the holes together weigh at
// most as much as the outlines, so that a hundred small holes do not set
// the size of a whole plate; the outline of an unused domain (the one drawn
// inside a hole) weighs with the holes. 0 when no such segment exists.
// Weighed by its width, a compact loop is as long as 4 A / P instead: its
// diameter for a disc, nearer the short axis for a slender ellipse; and no
// longer than 1.25 times its thickness (LoopThickness), a little under
// 4 A / P of an ellipse 2:1. A convex block weighed by its width (a
// rectangle, a trapezoid: the outline of a used domain without holes that
// turns one way all round) has sides no longer on average than that, its
// thickness taken as at least `leastBlockThickness`.
struct WeighedByWidth {
    bool compactLoops = false;
    bool convexBlocks = false;
    double leastBlockThickness = 0.0;
};
double MeanFeatureLength(const T_SECTION_D& section, WeighedByWidth byWidth = {});
