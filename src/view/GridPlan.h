#pragma once
// The plan of the grid's nodes for one frame: only the nodes the window
// shows, and on a dense grid only every second, fifth, tenth... node, so that
// drawn nodes stand at least a few pixels apart. The plan's size follows the
// window, whatever the grid counts.

#include "model/BoundingBox.h"
#include "view/DrawPlan.h"

class GlCamera;

// The least gap on screen between two drawn nodes, in pixels.
constexpr double kLeastGridNodeGapPixels = 4.0;

// The part of the drawing that the window shows, its box in drawing
// coordinates.
struct ShownDrawingArea : BoundingBox {
    double unitsPerPixel = 1.0;
};

// What the camera's window shows.
ShownDrawingArea AreaShownBy(const GlCamera& camera);

// The grid of nodes x = i * size, y = j * size, i over -countVertical..
// countVertical and j over -countHorizontal..countHorizontal: the shown ones
// as one Points primitive, i outer and both ascending, each coordinate
// rounded to single precision. The nodes drawn are those whose i and j are
// multiples of the thinning step (1, 2, 5, 10, 20, 50, ...), the least step
// that keeps them kLeastGridNodeGapPixels apart.
void PlanGridNodes(DrawPlan& plan, int countHorizontal, int countVertical, double size,
                   const ShownDrawingArea& shown);

// The thinning step for nodes `size` apart at this many drawing units per
// pixel: the least of 1, 2, 5, 10, 20, 50, ... that spaces them at least
// kLeastGridNodeGapPixels, or the first past `largestUseful` when no step up
// to it does.
long long GridThinningStep(double size, double unitsPerPixel, long long largestUseful);
