#pragma once

// Where an outline drawn in straight segments is an arc drawn in facets: the
// one rule the sizing, its feature length and the cutting of a section into
// sides all ask, so that an outline is an arc to all of them or to none.

#include <cstddef>
#include <numbers>
#include <vector>

// A turn of more than this between two segments is a corner.
constexpr double kCornerTurn = std::numbers::pi / 6.0;
// How far a turn worked out from a drawing's points may stray from the turn
// drawn: a regular polygon whose turns are kCornerTurn (the circle command's
// 30-degree step) has its turns on both sides of it by rounding, and is to
// be judged the same at every vertex.
constexpr double kTurnRounding = 1e-6;
// An arc counts as if drawn in steps of this turn, however it is drawn.
constexpr double kArcSizingStep = 10.0 * std::numbers::pi / 180.0;
// An arc whose facets turn by less than this on average is drawn finer than
// the sizing asks, and counts as drawn in steps of kArcSizingStep: however
// finely an arc is drawn, it is sized as the same arc drawn in 10-degree
// steps. Coarser steps are taken as drawn, so an arc brings at most twice the
// elements of the 10-degree one.
constexpr double kFacetStep = 10.0 / std::numbers::sqrt2 * std::numbers::pi / 180.0;
// Two even facets of a disc (a compact round loop) that turn by less than
// this where they meet are one side, however coarsely drawn: the coarse
// mesh's edge across them turns by less than a corner where it meets the
// next.
constexpr double kPairedFacetTurn = kCornerTurn / 2.0;
// A loop of even facets that turn alike, each by no more than this, is a
// circle drawn in coarse steps (the circle command's 45-degree step draws
// an octagon): its points lie on one circle, and its corners, convex and
// blunt, ask no finer mesh than the disc's, the shear stress of torsion
// vanishing at a convex corner. A square's turns are corners.
constexpr double kRoundPolygonTurn = std::numbers::pi / 4.0;
// Segments that turn by less than this run on straight: a side split at a
// point, or drawn as several lines, is one side. A point typed to three
// decimals on a slanted side lies up to 0.0007 off it, which turns a side
// some 15 long or more by less; no arc is drawn in steps this fine (a
// circle of 10,000 points turns by 6e-4 a step).
constexpr double kStraightOnTurn = 1e-4;
// An outline that turns back, against the way it was turning, by this or
// more in all has turned round a bump: well above the turns that rounding
// leaves between facets, and below a bump of a splined or knurled shaft.
constexpr double kTurnBack = 5.0 * std::numbers::pi / 180.0;
// Neighbouring facets of an arc are no more than this many times longer
// than each other: a fillet's facets beside the long lines it joins are not.
constexpr double kArcFacetLengthRatio = 2.0;

// Whether a turn (0 to pi) between two segments is a corner: more than
// kCornerTurn beyond rounding.
bool IsCornerTurn(double turn);

// Whether two segments that turn by `turn` (0 to pi) where they meet run
// straight on, and whether segments along `before` and then `after` do:
// the one rule of every part of the sizing that joins segments into sides.
bool IsStraightOnTurn(double turn);
bool RunsStraightOn(const double before[2], const double after[2]);

// Whether two neighbouring straight sides of an outline, of the lengths
// given, that turn by `turn` (0 to pi) where they meet, are facets of one
// arc: they turn, but by no corner, and neither is more than
// kArcFacetLengthRatio times the other.
bool AreArcFacets(double turn, double lengthBefore, double lengthAfter);

// Whether such facets are drawn finer than the sizing's arc step.
bool AreFineArcFacets(double turn, double lengthBefore, double lengthAfter);

// Whether two facets of an arc are even, alike in length as the facets of an
// arc the program draws are: within so small a share of their sum that the middle of
// the two lands on their common point.
bool AreEvenFacets(double lengthBefore, double lengthAfter);

// Whether a closed loop's sides, of the lengths given and turning by the
// turns given (0 to pi) where each starts, are a regular polygon drawn no
// finer than the sizing's arc step, of turns from kFacetStep up to
// kRoundPolygonTurn: every side even with the next and every turn alike,
// beyond rounding.
bool IsRoundPolygon(const std::vector<double>& lengths, const std::vector<double>& turns);

// The pieces of a run of turns (counter-clockwise positive), in order, that
// each turn one way: turning back by kTurnBack or more in all, less what it
// turned on meanwhile, starts the next. A wave has two a bump, however many
// points draw it; an arc, or a round loop drawn a hair astray, has one.
std::size_t OneWayPieces(const std::vector<double>& turns);

// A run of a closed loop's sides that are facets of one arc, side by side.
struct ArcRun {
    std::size_t first = 0;  // its first side
    std::size_t sides = 0;  // two or more
    double turn = 0.0;      // the sum of the turns between its sides
    bool round = false;     // the whole loop, its last side a facet beside its first
};

// The arcs of a closed loop of straight sides, side i `lengths[i]` long and
// turning by `turns[i]` (0 to pi) from side i - 1 at its start (the last,
// for the first). A loop that is one arc all round is one run, opened at its
// sharpest turn, which its turn leaves out.
std::vector<ArcRun> ArcRunsOf(const std::vector<double>& lengths, const std::vector<double>& turns);
