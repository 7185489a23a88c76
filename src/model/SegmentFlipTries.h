#pragma once
// Keeping a segment in a triangulation by flips, as the sections' faceting
// and the mesher both do: the sides the segment crosses wait in a queue; one
// whose quadrilateral is convex is flipped, one whose is not goes back to the
// end, as does a new side that still crosses. Among the crossed sides one
// always has a convex quadrilateral, so every round of the queue flips at
// least one and the flips end: a segment that crosses c sides takes of the
// order of c * c tries at the worst, and far fewer as drawn sections and
// meshes go (about c). Reaching the limit means the flips go round in
// circles, which only a fault, or rounding where the orientation is not
// decided exactly, makes: the segment is given up rather than the queue
// left turning.

#include <cstddef>

// Room for a few crossings more, for the smallest queues, where a side may
// wait a round or two.
inline constexpr std::size_t kSegmentFlipCrossingAllowance = 4;

// The tries after which keeping a segment that crosses `crossed` sides is
// given up.
constexpr std::size_t SegmentFlipTries(std::size_t crossed)
{
    const std::size_t counted = crossed + kSegmentFlipCrossingAllowance;
    return counted * counted;
}
