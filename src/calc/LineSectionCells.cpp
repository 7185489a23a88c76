/*
 * Adds to a line section's torsion constant the part carried by its closed cells, treated as
 * thin-walled cells that may share walls. Each closed loop becomes a cell by chaining its curves'
 * points in the loop's direction, and a loop that encloses another cell is dropped, so only the
 * innermost cells remain. One equation per cell then ties the cells' shear flows to twice the
 * cell's mid-line area, and the solved flows give the torsion. A missing loop, curve or point ends
 * the work with MissingObject.
 */
#include "calc/LineSectionCells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "model/Geometry.h"
#include "model/WidthBand.h"
#include "numlib/DenseSolve.h"

namespace {

// A closed loop with its walls, each signed by the direction the loop runs it, and the outline
// chained from their points.
struct Cell {
    int loopId = 0;
    std::vector<int> signedCurveIds;
    std::vector<const T_POINT_D*> outline;  // closing point repeated at the end
};

// The sign is ignored, so a wall counts whichever way the loop runs it.
bool HoldsCurve(const Cell& cell, int curveId)
{
    return std::any_of(cell.signedCurveIds.begin(), cell.signedCurveIds.end(),
                       [curveId](int id) { return std::abs(id) == curveId; });
}

// The curve's points in the direction the loop runs it; false after the
// not-found box.
bool RunCurve(const CSectModel& model, int signedCurveId, const T_CURVE_D*& curve,
              std::vector<const T_POINT_D*>& points)
{
    curve = model.FindCurve(std::abs(signedCurveId));
    if (!curve)
        return model.m_reporter.ReportCurveNotFound(std::abs(signedCurveId));
    points.clear();
    for (int pointId : curve->pointIds) {
        const T_POINT_D* point = model.FindPoint(pointId);
        if (!point)
            return model.m_reporter.ReportPointNotFound(pointId);
        points.push_back(point);
    }
    // A negative id means the loop runs the curve against its own point order.
    if (signedCurveId < 0)
        std::reverse(points.begin(), points.end());
    return true;
}

bool BuildCell(const CSectModel& model, int loopId, Cell& cell)
{
    const T_LOOP_D* loop = model.FindClosedLoop(loopId);
    if (!loop)
        return model.m_reporter.ReportClosedLoopNotFound(loopId);
    cell.loopId = loopId;
    cell.signedCurveIds = loop->curveIds;
    for (int signedCurveId : loop->curveIds) {
        const T_CURVE_D* curve = nullptr;
        std::vector<const T_POINT_D*> points;
        if (!RunCurve(model, signedCurveId, curve, points))
            return false;
        // Each curve after the first begins on the previous curve's last point, which is skipped;
        // the last curve ends on the loop's start, which gives the repeated closing point.
        cell.outline.insert(cell.outline.end(), points.begin() + (cell.outline.empty() ? 0 : 1), points.end());
    }
    return true;
}

// Crossing count of a ray towards +x; points on the outline are not inside.
bool IsStrictlyInside(const double xy[2], const std::vector<const T_POINT_D*>& outline)
{
    bool inside = false;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        const double* a = outline[i]->xy;
        const double* b = outline[i + 1]->xy;
        if (IsPointOnSegment(a, b, xy, 1e-9))
            return false;
        // The half-open test on y counts a crossing at a vertex shared by two edges once, and
        // never admits a horizontal edge, so the division below never divides by zero.
        if ((a[1] > xy[1]) != (b[1] > xy[1])) {
            const double x = a[0] + (xy[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
            if (x > xy[0])
                inside = !inside;
        }
    }
    return inside;
}

// Whether the outer loop holds another cell: a wall of that cell which the
// outer loop does not share lies inside it.
bool Encloses(const CSectModel& model, const Cell& outer, const Cell& inner)
{
    for (int signedCurveId : inner.signedCurveIds) {
        const int curveId = std::abs(signedCurveId);
        // A wall shared with the outer loop lies on its outline, where the test always answers not
        // inside.
        if (HoldsCurve(outer, curveId))
            continue;
        const T_CURVE_D* curve = model.FindCurve(curveId);
        for (std::size_t i = 0; curve && i + 1 < curve->pointIds.size(); ++i) {
            const T_POINT_D* a = model.FindPoint(curve->pointIds[i]);
            const T_POINT_D* b = model.FindPoint(curve->pointIds[i + 1]);
            if (!a || !b)
                continue;
            const double middle[2] = {(a->xy[0] + b->xy[0]) / 2.0, (a->xy[1] + b->xy[1]) / 2.0};
            // The first segment whose points resolve decides for the whole cell.
            return IsStrictlyInside(middle, outer.outline);
        }
    }
    return false;
}

// Mid-line of the wall band at both ends of a segment, the band taken in the
// curve's own direction so that a LEFT or RIGHT band stays on its side
// whichever way the loop runs the curve.
void BandMidLine(const T_CURVE_D& curve, const double from[2], const double to[2], bool runBackwards,
                 double midFrom[2], double midTo[2])
{
    double c[4][2];
    // Corners are taken in the curve's own direction; when the loop runs it backwards the ends are
    // swapped on the way out, so midFrom still belongs to `from`.
    CurveBandCorners(runBackwards ? to : from, runBackwards ? from : to, curve, c);
    double* start = runBackwards ? midTo : midFrom;
    double* end = runBackwards ? midFrom : midTo;
    start[0] = (c[0][0] + c[1][0]) / 2.0;
    start[1] = (c[0][1] + c[1][1]) / 2.0;
    end[0] = (c[2][0] + c[3][0]) / 2.0;
    end[1] = (c[2][1] + c[3][1]) / 2.0;
}

}  // namespace

CellTorsionStatus AddClosedCellTorsion(const CSectModel& model, const std::vector<int>& loopIds, double& torsion)
{
    std::vector<Cell> candidates(loopIds.size());
    for (std::size_t k = 0; k < loopIds.size(); ++k) {
        if (!BuildCell(model, loopIds[k], candidates[k]))
            return CellTorsionStatus::MissingObject;
    }
    std::vector<Cell> cells;
    for (const Cell& cell : candidates) {
        // A loop round another candidate is the perimeter of a group of cells, not a cell of its
        // own.
        const bool enclosesAnother = std::any_of(candidates.begin(), candidates.end(), [&](const Cell& other) {
            return other.loopId != cell.loopId && Encloses(model, cell, other);
        });
        if (!enclosesAnother)
            cells.push_back(cell);
    }
    if (cells.empty())
        return CellTorsionStatus::Solved;

    const int n = static_cast<int>(cells.size());
    std::vector<double> flexibility(static_cast<std::size_t>(n) * n, 0.0), twice(n, 0.0), area(n, 0.0);
    for (int k = 0; k < n; ++k) {
        const Cell& cell = cells[k];
        std::vector<std::array<double, 2>> midLine;  // the cell's mid-line polygon, gaps at corners bridged
        for (int signedCurveId : cell.signedCurveIds) {
            const T_CURVE_D* curve = nullptr;
            std::vector<const T_POINT_D*> points;
            if (!RunCurve(model, signedCurveId, curve, points))
                return CellTorsionStatus::MissingObject;
            // Negated so that a NaN width is refused too; a zero width would make the wall term
            // below infinite.
            if (!(curve->width > 1e-6))
                return CellTorsionStatus::WallWithoutWidth;
            double length = 0.0;
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                length += Distance(points[i]->xy, points[i + 1]->xy);
                std::array<double, 2> m1, m2;
                BandMidLine(*curve, points[i]->xy, points[i + 1]->xy, signedCurveId < 0, m1.data(), m2.data());
                midLine.push_back(m1);
                midLine.push_back(m2);
            }
            const double wallTerm = length / curve->width;
            flexibility[static_cast<std::size_t>(k) * n + k] += wallTerm;
            for (int j = 0; j < n; ++j) {
                // The same wall term goes, negated, into the column of every other cell that holds
                // this wall.
                if (j != k && HoldsCurve(cells[j], curve->id))
                    flexibility[static_cast<std::size_t>(k) * n + j] -= wallTerm;
            }
        }
        // The loop may run either way round, so the sign of the area is dropped.
        area[k] = std::fabs(SignedPolygonArea(midLine));
        twice[k] = 2.0 * area[k];
    }
    std::vector<double> flow;
    const DenseSolveStatus status = SolveDenseSystem(n, flexibility, twice, flow);
    if (!status.solved)
        return CellTorsionStatus::Unsolvable;
    // Added to the caller's value, which holds the open walls' part. Example: one cell whose
    // curves and mid-line form a 100 by 50 box, walls 2 wide: 300 / 2 = 150 on the diagonal, area
    // 5000, flow 10000 / 150 ≈ 66.67, and the torsion gains 2 · 66.67 · 5000 ≈ 666,667, that is
    // 4A² over the sum of length over width.
    for (int k = 0; k < n; ++k)
        torsion += 2.0 * flow[k] * area[k];
    return CellTorsionStatus::Solved;
}
