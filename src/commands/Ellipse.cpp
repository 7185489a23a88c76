// Curve > Create > Ellipse: semi-axes along the axes of the work UCS.

#include "commands/CreationSupport.h"
#include "commands/DividedShapes.h"
#include "model/TextFormat.h"

bool CSectModel::CreateEllipse(const double center[2], double xRadius, double yRadius, int alignment, double width)
{
    // The 1e-6 test comes first, so a zero or negative radius gets its own message before the
    // tolerance test.
    if (xRadius < 1e-6)
        return m_reporter.ShowWarning(CurveRefusal("ellipse", "x-radius should be greater than 0."));
    if (xRadius < m_tolerance)
        return m_reporter.ShowWarning(CurveRefusal("ellipse", "x-radius is too small. It is less than the tolerance."));
    if (yRadius < 1e-6)
        return m_reporter.ShowWarning(CurveRefusal("ellipse", "y-radius should be greater than 0."));
    if (yRadius < m_tolerance)
        return m_reporter.ShowWarning(CurveRefusal("ellipse", "y-radius is too small. It is less than the tolerance."));

    // One full closed turn from parameter angle 0, so the first vertex is the end of the x
    // semi-axis. DivisionCount gives at least two segments.
    const int curveId = CreateDividedEllipticCurve(*this, "ellipse", center, xRadius, yRadius, 0.0, 360.0,
                                                   DivisionCount(360.0, m_angleStep, true), true, alignment, width);
    // 0 means the curve was refused, and its warning was already shown.
    if (curveId == 0)
        return false;
    // The title is set only after creation, because it needs the new curve's id.
    SetUndoActionTitle(FormatText("Create new curve (ellipse) [%d]", curveId));
    m_reporter.PrintOutput(FormatText("New curve (ellipse) [%d] is created with a x-radius %.3lf and a y-radius %.3lf.",
                                      curveId, xRadius, yRadius));
    return true;
}
