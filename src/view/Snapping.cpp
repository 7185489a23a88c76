/*
 * Implements SnapCursorTo with all distances measured in client pixels through the projection
 * callback. Grid snap tests only the few nodes ForEachGridNodeNear gives around the mouse's
 * drawing position. Point snap then scans every candidate and replaces the grid result when its
 * truncated screen distance is no greater. The result carries both the truncated pixel and the
 * drawing coordinates of the winner.
 */
#include "view/Snapping.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

double Distance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x1 - x2, y1 - y2);
}

}  // namespace

SnapResult SnapCursorTo(const SnapRequest& request, const ProjectToClient& project)
{
    SnapResult result;
    const double mx = request.mouseX;
    const double my = request.mouseY;
    // best stays DBL_MAX when grid snap is off or finds no node, so any point then wins.
    double best = DBL_MAX;
    if (request.gridSnap) {
        double nearest = DBL_MAX;
        const auto visitNode = [&](double x, double y) {
            double client[2];
            project(x, y, client);
            const double distance = Distance(client[0], client[1], mx, my);
            // Strict < keeps the first of equally near nodes.
            if (distance < nearest) {
                nearest = distance;
                result.screen[0] = static_cast<int>(client[0]);
                result.screen[1] = static_cast<int>(client[1]);
                result.point[0] = x;
                result.point[1] = y;
            }
        };
        // An endless grid passes an infinite reach on both axes, so the clamp never limits the
        // nearest index.
        const double endless = std::numeric_limits<double>::infinity();
        ForEachGridNodeNear(request.mouseInDrawing[0], request.mouseInDrawing[1], request.gridSize,
                            request.endlessGrid ? endless : request.gridCountVertical,
                            request.endlessGrid ? endless : request.gridCountHorizontal, visitNode);
        if (nearest < DBL_MAX) {
            // best is measured again from the truncated pixel, the same way the point test below
            // measures, so both compare on equal terms. For example, a node at client (10.7, 5.2)
            // is measured from (10, 5).
            best = Distance(result.screen[0], result.screen[1], mx, my);
            result.snapped = true;
        }
    }
    if (request.pointSnap) {
        // pointId is reset to -1 only when point snap runs.
        result.pointId = -1;
        double nearest = DBL_MAX;
        int screen[2] = {0, 0};
        const SnapCandidate* winner = nullptr;
        for (const SnapCandidate& candidate : request.points) {
            double client[2];
            project(candidate.x, candidate.y, client);
            const double distance = Distance(client[0], client[1], mx, my);
            // With <=, the later of equally near candidates wins.
            if (distance <= nearest) {
                nearest = distance;
                screen[0] = static_cast<int>(client[0]);
                screen[1] = static_cast<int>(client[1]);
                winner = &candidate;
            }
        }
        // A point beats the grid on a tie. With no candidates, winner stays null and the grid
        // result stands.
        if (winner && Distance(screen[0], screen[1], mx, my) <= best) {
            result.screen[0] = screen[0];
            result.screen[1] = screen[1];
            result.point[0] = winner->x;
            result.point[1] = winner->y;
            result.pointId = winner->id;
            result.snapped = true;
        }
    }
    return result;
}
