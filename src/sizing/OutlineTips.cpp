// Sharp and blunted tips of an outline, each with the straight run of its sides.

#include "sizing/OutlineTips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sizing/ArcFacets.h"
#include "sizing/WallThickness.h"
#include "model/Geometry.h"

namespace {

using Corner = std::array<double, 2>;

// Points on a side, off it by rounding only, still lie within the tip.
constexpr double kSideSine = 1e-9;
// A flat across a tip's apex shorter than this share of its sides blunts
// the tip; a longer one is an end of its own.
constexpr double kBluntingFlatShare = 0.1;

// The unit direction from corner `from` to the next corner `step` (+1 or -1)
// round the loop.
void SideDirection(const std::vector<Corner>& loop, std::size_t from, int step, double direction[2])
{
    const std::size_t n = loop.size();
    const Corner& apex = loop[from];
    const Corner& next = loop[(from + n + static_cast<std::size_t>(step)) % n];
    const double length = std::hypot(next[0] - apex[0], next[1] - apex[1]);
    direction[0] = (next[0] - apex[0]) / length;
    direction[1] = (next[1] - apex[1]) / length;
}

// How far the loop runs straight from corner `from` in steps of `step` (+1
// or -1) round the loop, along `direction`, the side's SideDirection.
double StraightRun(const std::vector<Corner>& loop, std::size_t from, int step, const double direction[2])
{
    const long n = static_cast<long>(loop.size());
    const auto at = [&](long k) -> const Corner& {
        return loop[static_cast<std::size_t>(((static_cast<long>(from) + step * k) % n + n) % n)];
    };
    double run = 0.0;
    for (long k = 1; k < n; ++k) {
        const Corner& a = at(k - 1);
        const Corner& b = at(k);
        const double along[2] = {b[0] - a[0], b[1] - a[1]};
        if (!RunsStraightOn(direction, along))
            break;
        run += std::hypot(along[0], along[1]);
    }
    return run;
}

// The angle the material turns through, anticlockwise from direction `from`
// to direction `to`, 0 to 2 pi.
double AngleBetween(const double from[2], const double to[2])
{
    const double angle = TurnRadians(from, to);
    return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

}  // namespace

double NarrowestElementWithin(const OutlineTip& tip)
{
    return std::tan(tip.angle / 2.0) / (tip.blunted ? 2.0 : 1.0);
}

std::vector<OutlineTip> TipsNarrowerThan(const T_SECTION_D& section, double ratio)
{
    // The sides are walked only for a corner whose angle makes it such a tip.
    const auto narrow = [ratio](const OutlineTip& tip) {
        return tip.angle > 0.0 && tip.angle < std::numbers::pi && NarrowestElementWithin(tip) < ratio;
    };
    std::vector<OutlineTip> tips;
    for (const std::vector<Corner>& loop : MaterialLeftLoops(section)) {
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A sharp tip at corner i.
            OutlineTip sharp;
            sharp.apex[0] = loop[i][0];
            sharp.apex[1] = loop[i][1];
            SideDirection(loop, i, 1, sharp.alongSides[0]);
            SideDirection(loop, i, -1, sharp.alongSides[1]);
            sharp.angle = AngleBetween(sharp.alongSides[0], sharp.alongSides[1]);
            if (narrow(sharp)) {
                sharp.reach = std::min(StraightRun(loop, i, 1, sharp.alongSides[0]),
                                       StraightRun(loop, i, -1, sharp.alongSides[1]));
                tips.push_back(sharp);
            }

            // A tip blunted by the flat from corner i to corner i + 1, much
            // shorter than the sides: they meet beyond it.
            const std::size_t j = (i + 1) % n;
            OutlineTip blunted;
            blunted.blunted = true;
            SideDirection(loop, j, 1, blunted.alongSides[0]);
            SideDirection(loop, i, -1, blunted.alongSides[1]);
            blunted.angle = AngleBetween(blunted.alongSides[0], blunted.alongSides[1]);
            if (n < 4 || !narrow(blunted))
                continue;
            const double out = StraightRun(loop, j, 1, blunted.alongSides[0]);
            const double in = StraightRun(loop, i, -1, blunted.alongSides[1]);
            const double flat = std::hypot(loop[j][0] - loop[i][0], loop[j][1] - loop[i][1]);
            if (!(flat < kBluntingFlatShare * std::min(out, in)))
                continue;
            // Back from corner j along the outgoing side to where the sides meet.
            const double* d = blunted.alongSides[0];
            const double* e = blunted.alongSides[1];
            const double gap[2] = {loop[j][0] - loop[i][0], loop[j][1] - loop[i][1]};
            const double back = (gap[0] * e[1] - gap[1] * e[0]) / (d[0] * e[1] - d[1] * e[0]);
            if (!(back >= 0.0))
                continue;
            blunted.apex[0] = loop[j][0] - back * d[0];
            blunted.apex[1] = loop[j][1] - back * d[1];
            blunted.reach = std::min(out, in) + back;
            tips.push_back(blunted);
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
