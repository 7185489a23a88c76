#pragma once
// Where the cursor snaps: to the nearest grid node on screen, to the nearest
// active point, or to the point when both are equally near. Plain arithmetic
// over a projection callback, so it runs without a window; the projection
// keeps the ratios of distances (it pans, zooms and may turn or mirror), so
// the grid's nearest node is found among a few and costs the same at any
// grid count.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// A point the cursor may snap to, in current-UCS drawing coordinates.
struct SnapCandidate {
    int id = 0;
    double x = 0.0;
    double y = 0.0;
};

struct SnapRequest {
    int mouseX = 0;
    int mouseY = 0;
    // The mouse position in drawing coordinates. The grid node nearest on
    // screen is looked for around it: the view's projection only pans and
    // zooms, so the node nearest in the drawing is the one nearest on screen.
    double mouseInDrawing[2] = {0.0, 0.0};
    bool gridSnap = false;  // grid snap on and the grid shown
    bool pointSnap = false;
    int gridCountHorizontal = 0;
    int gridCountVertical = 0;
    double gridSize = 0.0;
    std::vector<SnapCandidate> points;  // the active points in key order
    // The corners of a zoom or select window snap to the endless grid, so a
    // window beyond the drawn grid keeps the size the user dragged.
    bool endlessGrid = false;
};

struct SnapResult {
    bool snapped = false;
    int screen[2] = {-1, -1};  // client pixels, truncated
    double point[2] = {0.0, 0.0};  // current-UCS drawing coordinates
    int pointId = -1;  // set only when point snap is on
};

// Client pixels (x right, y down) of a drawing-coordinate point.
using ProjectToClient = std::function<void(double x, double y, double client[2])>;

// The grid nodes that may be the nearest to a drawing-coordinate position:
// the nearest node on each axis and its neighbours, all within the grid's
// reach (x = i * size for i over -reachI..reachI, y = j * size for j over
// -reachJ..reachJ; an infinite reach is the endless grid). They come in the
// drawn grid's order, i outer, both ascending, so that a tie goes as it would
// in a walk over the whole grid. A grid of no size has the one node at the
// origin; a negative reach has none.
template <typename Visit>
void ForEachGridNodeNear(double x, double y, double size, double reachI, double reachJ, Visit&& visit)
{
    if (reachI < 0.0 || reachJ < 0.0)
        return;
    if (size == 0.0 || !std::isfinite(size)) {
        visit(0.0, 0.0);
        return;
    }
    const double nearestI = std::clamp(std::round(x / size), -reachI, reachI);
    const double nearestJ = std::clamp(std::round(y / size), -reachJ, reachJ);
    for (int stepI = -1; stepI <= 1; ++stepI) {
        const double i = nearestI + stepI;
        if (i < -reachI || i > reachI)
            continue;
        for (int stepJ = -1; stepJ <= 1; ++stepJ) {
            const double j = nearestJ + stepJ;
            if (j >= -reachJ && j <= reachJ)
                visit(i * size, j * size);
        }
    }
}

// Grid nodes: the first strictly nearest wins. Points: the last nearest in
// key order wins, and beats the grid node at an equal or smaller distance.
SnapResult SnapCursorTo(const SnapRequest& request, const ProjectToClient& project);
