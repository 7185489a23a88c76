// The box of the shown entities for the view's zoom fit.

#include "model/SectModel.h"
#include "model/WidthBand.h"
#include "view/GlCamera.h"
#include "view/Scene.h"

#include <cmath>

namespace {

// Widens the box by the point (x, y) as the matrix carries it.
void Widen(const CTGLMatrix& matrix, double x, double y, BoundingBox& box)
{
    // The point goes in with z 0 and w 1, and only the x and y of the result are added to the box.
    const CHomoPoint p = matrix.Mult3DPoint(CHomoPoint{x, y, 0.0, 1.0});
    const double carried[2] = {p.x, p.y};
    box.Add(carried);
}

}  // namespace

// Starts from an empty box, so the result covers only what this call adds. Each point is first
// taken to the current UCS and then through the matrix. Returns false with no model, or when
// nothing was added.
bool CScene::GetActiveExtents(CTGLMatrix matrix, BoundingBox& box)
{
    box = BoundingBox();
    CSectModel* model = Model();
    if (!model)
        return false;
    auto widenByPoint = [&](const T_POINT_D& point) {
        double local[2];
        ToCurrentUcs(point.xy, local);
        Widen(matrix, local[0], local[1], box);
    };
    // Without curve widths, each active point found in the model widens the box; keys with no
    // point are skipped.
    if (!m_showCurveWidths) {
        for (int key : m_active[KIND_POINT]) {
            if (const T_POINT_D* point = model->FindPoint(IdOfKey(key)))
                widenByPoint(*point);
        }
    } else {
        // The work field marks points. Every active point starts at 1, and each band segment sets
        // its two ends to 0. The last pass then widens only the points still at 1.
        for (int key : m_active[KIND_POINT]) {
            if (T_POINT_D* point = model->FindPoint(IdOfKey(key)))
                point->work = 1;
        }
        // A banded curve adds the box of each band segment instead of its ends.
        for (int key : m_active[KIND_CURVE]) {
            const T_CURVE_D* curve = model->FindCurve(IdOfKey(key));
            // A curve whose width is within 1e-6 of zero adds no band, so its end points keep mark
            // 1 and count as plain points.
            if (!curve || std::fabs(curve->width) <= 1e-6)
                continue;
            // The test i + 1 < size also holds for an empty list. A curve of 3 points gives the
            // segments 0-1 and 1-2.
            for (size_t i = 0; i + 1 < curve->pointIds.size(); ++i) {
                T_POINT_D* a = model->FindPoint(curve->pointIds[i]);
                T_POINT_D* b = model->FindPoint(curve->pointIds[i + 1]);
                if (!a || !b)
                    continue;
                a->work = 0;
                b->work = 0;
                double corners[4][2];
                CurveBandCorners(a->xy, b->xy, *curve, corners);
                // The four corners are boxed in UCS coordinates first. Only that box's low and
                // high corners are then carried through the matrix.
                BoundingBox band;
                for (const double* corner : corners) {
                    double local[2];
                    ToCurrentUcs(corner, local);
                    band.Add(local);
                }
                Widen(matrix, band.low[0], band.low[1], box);
                Widen(matrix, band.high[0], band.high[1], box);
            }
        }
        for (int key : m_active[KIND_POINT]) {
            const T_POINT_D* point = model->FindPoint(IdOfKey(key));
            if (point && point->work == 1)
                widenByPoint(*point);
        }
    }
    return !box.Empty();
}

// Always clears the box and returns false, so UpdateExtents takes its default frame.
bool CScene::GetDepthExtents(BoundingBox& box) const
{
    box = BoundingBox();
    return false;
}
