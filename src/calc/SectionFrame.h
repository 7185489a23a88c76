#pragma once

// The frame in which a section is thinnest: the sides of the narrowest
// rectangle that holds its nodes. A wide thin section drawn at a slant
// (a strip or a sheet turned by 30°) fills its x/y bounding box no better
// than a compact one does, but the solid model must size its cantilevers to
// its own length and thickness.

#include <vector>

#include "calc/SectPropFem.h"

struct NarrowestFrame {
    double angle = 0.0;   // radians from x to the rectangle's long side
    double length = 0.0;  // the long side
    double width = 0.0;   // the short side
};

// Found on the convex hull of the nodes (the narrowest rectangle has one
// side along a hull edge). Fewer than three distinct nodes, or nodes all in
// one line, give a frame of no extent.
NarrowestFrame NarrowestRectangle(const std::vector<T_NODE_D>& nodes);
