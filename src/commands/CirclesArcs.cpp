// Curve > Create > Circle and Arc, each in three definitions.

#include "commands/CreationSupport.h"
#include "commands/DividedShapes.h"
#include "commands/SmallLinearSystems.h"
#include "model/Geometry.h"
#include "model/TextFormat.h"

#include <cmath>

namespace {

// Texts of the three-point definitions, which differ between circle and arc.
struct ThreePointTexts {
    const char* kind;
    // Indexed like the point pairs that CircleThroughThreePoints checks, so message i names pair
    // i.
    const char* identical[3];  // pairs (1, 2), (1, 3), (2, 3)
};

const ThreePointTexts kCircleTexts = {
    "circle", {"Point 1 and 2 are identical.", "Point 1 and 3 are identical.", "Point 2 and 3 are identical."}};
const ThreePointTexts kArcTexts = {"arc",
                                   {"Start and second point are identical.", "Start and end point are identical.",
                                    "Second and end point are identical."}};

// The circle through three points, after the checks that refuse it; false
// once a warning has been shown.
bool CircleThroughThreePoints(const CSectModel& model, const ThreePointTexts& texts, const double p1[2],
                              const double p2[2], const double p3[2], double centre[2], double* radius)
{
    const double* pairs[3][2] = {{p1, p2}, {p1, p3}, {p2, p3}};
    for (int i = 0; i < 3; ++i) {
        if (IsZero(Distance(pairs[i][0], pairs[i][1])))
            return model.m_reporter.ShowWarning(CurveRefusal(texts.kind, texts.identical[i]));
    }
    // Collinearity is judged against a fixed 1e-6, not the model tolerance, and only after every
    // pair has been found distinct.
    if (DistanceToLine(p1, p2, p3) < 1e-6)
        return model.m_reporter.ShowWarning(CurveRefusal(texts.kind, "Given three points are collinear."));

    // x^2 + y^2 + a x + b y + c = 0 through the three points.
    const double matrix[9] = {p1[0], p1[1], 1.0, p2[0], p2[1], 1.0, p3[0], p3[1], 1.0};
    // Each row puts one point into x^2 + y^2 + a x + b y + c = 0: the matrix holds x, y, 1 and the
    // right side holds -(x^2 + y^2). For (1, 0), (0, 1) and (-1, 0) the system gives a = b = 0 and
    // c = -1.
    const double rhs[3] = {-(std::pow(p1[0], 2.0) + std::pow(p1[1], 2.0)),
                           -(std::pow(p2[0], 2.0) + std::pow(p2[1], 2.0)),
                           -(std::pow(p3[0], 2.0) + std::pow(p3[1], 2.0))};
    double abc[3];
    // When SolveByCramer reports no solution, the warning's false becomes the result.
    if (!SolveByCramer(matrix, rhs, 3, abc))
        return model.m_reporter.ShowWarning(CurveRefusal(texts.kind, "Condition seems quite improper."));
    // Completing the square gives the centre (-a/2, -b/2) and radius squared cx^2 + cy^2 - c. The
    // example above yields centre (0, 0) and radius sqrt(0 + 0 + 1) = 1.
    centre[0] = abc[0] / -2.0;
    centre[1] = abc[1] / -2.0;
    *radius = std::sqrt(centre[0] * centre[0] + centre[1] * centre[1] - abc[2]);
    // A circle through three distinct points can still be smaller than the model tolerance, and is
    // refused then.
    if (*radius < model.m_tolerance)
        return model.m_reporter.ShowWarning(CurveRefusal(texts.kind, "Radius.is less than the tolerance"));
    return true;
}

// Direction of the point seen from the centre, degrees from the x-axis.
double AngleFromCentre(const double centre[2], const double point[2])
{
    // The reference point one unit along +x from the centre makes the vertex angle a direction
    // measured from the x-axis.
    return AngleAtVertexXY(centre[0], centre[1], centre[0] + 1.0, centre[1], point[0], point[1]);
}

// Counter-clockwise angle from direction a to direction b, in [0, 360).
double CounterClockwiseTurn(double a, double b)
{
    // fmod keeps the sign of b - a, so a negative remainder is lifted by 360: a = 350 and b = 10
    // give fmod(-340, 360) = -340, then 20.
    const double turn = std::fmod(b - a, 360.0);
    return turn < 0.0 ? turn + 360.0 : turn;
}

// Checks a radius against 1e-6 and the tolerance; false once refused.
bool CheckRadius(const CSectModel& model, const char* kind, double radius)
{
    // The fixed 1e-6 is checked first, so a radius below both limits gets the "greater than 0"
    // message.
    if (radius < 1e-6)
        return model.m_reporter.ShowWarning(CurveRefusal(kind, "Radius should be greater than 0."));
    if (radius < model.m_tolerance)
        return model.m_reporter.ShowWarning(CurveRefusal(kind, "Radius is too small. It is less than the tolerance."));
    return true;
}

} // namespace

bool CSectModel::CreateCircle(const double center[2], double radius, int alignment, double width, double startAngle)
{
    if (!CheckRadius(*this, "circle", radius))
        return false;
    // A full 360-degree sweep is divided. The same division supplies the curve's segment count and
    // is reported once the curve exists.
    const ArcDivision division = DivideCircularArc(*this, radius, 360.0, true);
    const int curveId = CreateDividedEllipticCurve(*this, "circle", center, radius, radius, startAngle, 360.0,
                                                   division.segments, true, alignment, width);
    // An id of 0 means no curve was made; no undo title or output follows then.
    if (curveId == 0)
        return false;
    SetUndoActionTitle(FormatText("Create new curve (circle) [%d]", curveId));
    m_reporter.PrintOutput(FormatText("New curve (circle) [%d] is created with a radius %.3lf.", curveId, radius));
    ReportArcDivision(*this, curveId, division);
    return true;
}

bool CSectModel::CreateCircleByTwoPoints(const double point1[2], const double point2[2], int alignment, double width)
{
    if (IsZero(Distance(point1, point2)))
        return m_reporter.ShowWarning(CurveRefusal("circle", "Point 1 and 2 are identical."));
    // The two points are the ends of a diameter. The centre is their midpoint and the radius is
    // half their distance, so (0, 0) and (4, 0) give centre (2, 0) and radius 2.
    const double centre[2] = {(point1[0] + point2[0]) / 2.0, (point1[1] + point2[1]) / 2.0};
    // Starting at point1's direction puts the circle's start on point1.
    return CreateCircle(centre, Distance(point1, point2) / 2.0, alignment, width, AngleFromCentre(centre, point1));
}

bool CSectModel::CreateCircleByThreePoints(const double p1[2], const double p2[2], const double p3[2], int alignment,
                                           double width)
{
    double centre[2], radius = 0.0;
    if (!CircleThroughThreePoints(*this, kCircleTexts, p1, p2, p3, centre, &radius))
        return false;
    // The circle starts at the x-axis direction, not at any of the three points.
    return CreateCircle(centre, radius, alignment, width, 0.0);
}

bool CSectModel::CreateArc(const double center[2], double radius, double angle, int alignment, double width,
                           double startAngle)
{
    if (!CheckRadius(*this, "arc", radius))
        return false;
    // The angle may be negative, since the three-point arc passes negative angles for clockwise
    // sweeps; only a zero angle is refused here.
    if (IsZero(angle))
        return m_reporter.ShowWarning(CurveRefusal("arc", "Angle cannot be 0."));
    // Unlike the circle, the division covers only the given angle.
    const ArcDivision division = DivideCircularArc(*this, radius, angle, false);
    const int curveId = CreateDividedEllipticCurve(*this, "arc", center, radius, radius, startAngle, angle,
                                                   division.segments, false, alignment, width);
    if (curveId == 0)
        return false;
    SetUndoActionTitle(FormatText("Create new curve (arc) [%d]", curveId));
    m_reporter.PrintOutput(FormatText("New curve (arc) [%d] is created with a radius %.3lf and an angle %.2lf degree..",
                                      curveId, radius, angle));
    ReportArcDivision(*this, curveId, division);
    return true;
}

bool CSectModel::CreateArcByCenterStartEnd(const double center[2], const double start[2], const double end[2],
                                           int alignment, double width)
{
    const double startRadius = Distance(center, start);
    const double endRadius = Distance(center, end);
    if (IsZero(startRadius))
        return m_reporter.ShowWarning(CurveRefusal("arc", "Center and start points are identical."));
    if (IsZero(endRadius))
        return m_reporter.ShowWarning(CurveRefusal("arc", "Center and end points are identical."));
    // Both distances must agree within the tolerance; the arc takes the start distance as its
    // radius.
    if (std::fabs(startRadius - endRadius) > m_tolerance)
        return m_reporter.ShowWarning(FormatText("Cennot create a new curve (arc).\n\nDistances from the center to the "
                                                 "start [%.3lf] and to the end [%.3lf] are different.",
                                                 startRadius, endRadius));

    double sweep = AngleAtVertexXY(center[0], center[1], start[0], start[1], end[0], end[1]);
    // A sweep at or below 1e-6 is turned positive by 360 - |sweep|: -90 gives 270, and 0, with
    // start and end in one direction, gives a full 360.
    if (sweep < 1e-6)
        sweep = 360.0 - std::fabs(sweep);
    return CreateArc(center, startRadius, sweep, alignment, width, AngleFromCentre(center, start));
}

bool CSectModel::CreateArcByThreePoints(const double start[2], const double second[2], const double end[2],
                                        int alignment, double width)
{
    double centre[2], radius = 0.0;
    if (!CircleThroughThreePoints(*this, kArcTexts, start, second, end, centre, &radius))
        return false;

    // The arc runs from start to end the way that passes the second point.
    const double startAngle = AngleFromCentre(centre, start);
    // This is the counter-clockwise turn from start to end. An end lying in start's direction
    // counts as a whole turn of 360.
    double toEnd = CounterClockwiseTurn(startAngle, AngleFromCentre(centre, end));
    if (toEnd < 1e-6)
        toEnd = 360.0;
    const double toSecond = CounterClockwiseTurn(startAngle, AngleFromCentre(centre, second));
    // If the second point comes before the end going counter-clockwise, the arc runs that way;
    // otherwise it runs clockwise with a negative sweep. With start at 0 and end at 90, a second
    // point at 45 gives 90, and one at 180 gives -270.
    const double sweep = toSecond < toEnd ? toEnd : toEnd - 360.0;
    return CreateArc(centre, radius, sweep, alignment, width, startAngle);
}
