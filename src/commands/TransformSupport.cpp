/*
 * Builds the texts, value checks and point placers that the point, curve and section transforms
 * share. TransformTextsFor assembles its seven strings from the verb, way and noun, and
 * CountedText later fills in the %d of a plural one. Each placer converts its UCS input to global
 * values once, when it is made, and captures them by value in the returned function, so a later
 * change of the work UCS does not reach it. CheckImagesHeld runs a placer over the positions that
 * PositionsOfPoints gathers, so every copy's images are tested before any point moves.
 */
#include "commands/TransformSupport.h"

#include "model/Geometry.h"
#include "model/TextFormat.h"

#include <array>
#include <climits>

TransformTexts TransformTextsFor(const char* verb, const char* way, const char* noun)
{
    const std::string one = std::string("1 ") + noun;
    const std::string many = std::string("%d ") + noun + "s";
    const std::string by = std::string(" by ") + way + ".";
    return {verb + (" " + one),     verb + (" " + many),
            one + " is moved" + by, many + " are moved" + by,
            one + " is duplicated" + by, many + " are duplicated" + by,
            std::string("the ") + way + " leaves every " + noun + " where it is"};
}

std::string CountedText(const std::string& one, const std::string& many, int count)
{
    return count == 1 ? one : FormatText(many.c_str(), count);
}

int SaturatingProduct(int a, int b)
{
    // Widened to long long before multiplying, so the product itself cannot overflow: 50000 ×
    // 50000 = 2500000000 exceeds INT_MAX and yields INT_MAX.
    const long long product = static_cast<long long>(a) * b;
    return product > INT_MAX ? INT_MAX : static_cast<int>(product);
}

bool CheckInterval(const CSectModel& model, double dx, double dy)
{
    const double interval = VectorLengthXY(dx, dy);
    // Below 1e-6 the interval counts as zero; a longer one is still refused while it is under the
    // model's tolerance.
    if (interval < 1e-6)
        return model.m_reporter.ShowWarning("Interval should be greater than 0.");
    if (interval < model.m_tolerance)
        return model.m_reporter.ShowWarning("Interval is too small. It is less than the tolerance.");
    return true;
}

bool CheckTimes(const CSectModel& model, int times)
{
    return times >= 1 || model.m_reporter.ShowWarning("Times should be greater than 0.");
}

bool CheckRotationAngle(const CSectModel& model, double angle)
{
    return !IsZero(angle) || model.m_reporter.ShowWarning("Rotation angle cannot be 0.");
}

bool CheckMirrorLine(const CSectModel& model, const double linePoint1[2], const double linePoint2[2])
{
    return !IsZero(Distance(linePoint1, linePoint2)) || model.m_reporter.ShowWarning("Mirror line is invalid.");
}

PlacePoint TranslationInWorkUcs(CSectModel& model, double dx, double dy)
{
    std::array<double, 2> shift{dx, dy};
    RotatePoint(shift.data(), model.GetCurrentUcs()->angle);
    // Copy k shifts by k times the vector from the original position: a shift of (2, 0) puts copy
    // 3 at x + 6.
    return [shift](double xy[2], int k) { TranslatePoint(xy, k * shift[0], k * shift[1]); };
}

PlacePoint RotationInWorkUcs(CSectModel& model, const double origin[2], double angle)
{
    std::array<double, 2> centre{};
    model.GetCurrentUcs()->ToGlobal(origin, centre.data());
    // Copy k turns by k times the angle about the same global centre.
    return [centre, angle](double xy[2], int k) { RotatePointAbout(xy, centre.data(), k * angle); };
}

PlacePoint MirroringInWorkUcs(CSectModel& model, const double linePoint1[2], const double linePoint2[2])
{
    const T_UCS_D* ucs = model.GetCurrentUcs();
    std::array<double, 2> point1{};
    std::array<double, 2> point2{};
    ucs->ToGlobal(linePoint1, point1.data());
    ucs->ToGlobal(linePoint2, point2.data());
    return [point1, point2](double xy[2], int) { MirrorPoint(xy, point1.data(), point2.data()); };
}

std::vector<XyPosition> PositionsOfPoints(const CSectModel& model, const std::vector<int>& pointIds)
{
    std::vector<XyPosition> positions;
    positions.reserve(pointIds.size());
    for (int id : pointIds) {
        const T_POINT_D* point = model.FindPoint(id);
        positions.push_back({point->xy[0], point->xy[1]});
    }
    return positions;
}

bool CheckImagesHeld(const CSectModel& model, const std::vector<XyPosition>& positions, int times,
                     const PlacePoint& place)
{
    for (int k = 1; k <= times; ++k) {
        // Taken by value, so each copy starts from the original position and positions stays
        // unchanged.
        for (XyPosition image : positions) {
            place(image.data(), k);
            if (!CheckHeldPosition(model, image.data()))
                return false;
        }
    }
    return true;
}
