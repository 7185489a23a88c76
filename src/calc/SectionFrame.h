#pragma once

// The frame in which a section is thinnest: the sides of the narrowest
// rectangle that holds its nodes. A wide thin section drawn at a slant
// (a strip or a sheet turned by 30°) fills its x/y bounding box no better
// than a compact one does, but the solid model must size its cantilevers to
// its own length and thickness.

#include <optional>
#include <vector>

#include "calc/SectPropFem.h"
#include "calc/SectionMoments.h"

struct NarrowestFrame {
    double angle = 0.0;   // radians from x to the rectangle's long side
    double length = 0.0;  // the long side
    double width = 0.0;   // the short side
};

// Found on the convex hull of the nodes (the narrowest rectangle has one
// side along a hull edge). Fewer than three distinct nodes, or nodes all in
// one line, give a frame of no extent; so does a cancel of the watched
// calculation (CancelWatch) while the nodes are sorted.
NarrowestFrame NarrowestRectangle(const std::vector<T_NODE_D>& nodes);

// One element's area and moments, its area weighted by its modulus.
void AddElementMoments(const std::vector<T_NODE_D>& nodes, const T_ELEM_D& element, double modulus,
                       SectionMomentSums& sums);

// The turn (radians, from x) of the frame in which a long section's shear
// flows split (TwoPassShearAreas): its short axis is the bending-stress
// gradient whose flow stays local. Cut across the long axis (longAxis 0 x,
// 1 y) at each element, the first moments Q(ξ) of the part before the cut,
// about the centroid, build up along the length as a parabola for the
// gradient along it (the flow a long pass must carry) and, for the gradient
// across, stay within the section's depth where the section's centreline
// runs along the axis (a sheet's waves, a deck's ribs: a constant share of
// Q only turns the section's plane). The turn is the least-squares fit of
// the across moments to the along ones and a constant: 0 for a sheet drawn
// along x, the slant for a strip or a sheet drawn at one, and the wedge's
// own axis for a wedge, whichever side its narrowest rectangle lies along.
// elementModuli weights each element's area. The walks over a large mesh
// look as they go: no turn at all, unfinished, once the calculation is
// cancelled.
std::optional<double> LocalFlowTurn(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements,
                                    const std::vector<double>& elementModuli, int longAxis);
