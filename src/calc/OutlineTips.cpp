// Sharp corners of an outline, each with the straight run of its sides.

#include "calc/OutlineTips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/WallThickness.h"

namespace {

using Corner = std::array<double, 2>;

// A side runs on straight while its segments turn by less than this (radians).
constexpr double kStraightTurn = 1e-6;
// Points on a side, off it by rounding only, still lie within the tip.
constexpr double kSideSine = 1e-9;

// How far the loop runs straight from corner `from` in steps of `step` (+1
// or -1) round the loop, and its unit direction.
double StraightRun(const std::vector<Corner>& loop, std::size_t from, int step, double direction[2])
{
    const long n = static_cast<long>(loop.size());
    const auto at = [&](long k) -> const Corner& {
        return loop[static_cast<std::size_t>(((static_cast<long>(from) + step * k) % n + n) % n)];
    };
    const Corner& apex = loop[from];
    const Corner& first = at(1);
    double run = std::hypot(first[0] - apex[0], first[1] - apex[1]);
    direction[0] = (first[0] - apex[0]) / run;
    direction[1] = (first[1] - apex[1]) / run;
    for (long k = 2; k < n; ++k) {
        const Corner& a = at(k - 1);
        const Corner& b = at(k);
        const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
        const double sine = ((b[0] - a[0]) * direction[1] - (b[1] - a[1]) * direction[0]) / length;
        const double cosine = ((b[0] - a[0]) * direction[0] + (b[1] - a[1]) * direction[1]) / length;
        if (!(cosine > 0.0 && std::fabs(sine) < kStraightTurn))
            break;
        run += length;
    }
    return run;
}

}  // namespace

std::vector<OutlineTip> SharpTipsOf(const T_SECTION_D& section, double sharpest)
{
    std::vector<OutlineTip> tips;
    for (const std::vector<Corner>& loop : MaterialLeftLoops(section)) {
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Corner& p = loop[i];
            const Corner& next = loop[(i + 1) % n];
            const Corner& previous = loop[(i + n - 1) % n];
            const double out[2] = {next[0] - p[0], next[1] - p[1]};
            const double back[2] = {previous[0] - p[0], previous[1] - p[1]};
            // The material turns anticlockwise from the outgoing side to the incoming one.
            double angle = std::atan2(out[0] * back[1] - out[1] * back[0], out[0] * back[0] + out[1] * back[1]);
            if (angle < 0.0)
                angle += 2.0 * std::numbers::pi;
            if (!(angle > 0.0 && angle < sharpest))
                continue;
            OutlineTip tip;
            tip.apex[0] = p[0];
            tip.apex[1] = p[1];
            tip.angle = angle;
            tip.reach = std::min(StraightRun(loop, i, 1, tip.alongSides[0]), StraightRun(loop, i, -1, tip.alongSides[1]));
            tips.push_back(tip);
        }
    }
    return tips;
}

bool IsWithinTip(const OutlineTip& tip, const double point[2])
{
    const double r[2] = {point[0] - tip.apex[0], point[1] - tip.apex[1]};
    const double distance = std::hypot(r[0], r[1]);
    if (distance > tip.reach)
        return false;
    const double* first = tip.alongSides[0];
    const double* second = tip.alongSides[1];
    return first[0] * r[1] - first[1] * r[0] >= -kSideSine * distance &&
           r[0] * second[1] - r[1] * second[0] >= -kSideSine * distance;
}
