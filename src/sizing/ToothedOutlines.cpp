#include "sizing/ToothedOutlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/Geometry.h"
#include "sizing/ArcFacets.h"
#include "sizing/OutlineFeatureLength.h"

namespace {

// A tooth no deeper than this share of the core's radius: the core, not the
// teeth, then sets J. A star's points reach several times deeper.
constexpr double kToothDepthShare = 0.2;

// Fewer teeth, each wide beside the core, are sized as the outline's sides
// are: a shaft with a few keyways is no gear.
constexpr std::size_t kFewestTeeth = 12;

}  // namespace

double ToothedCoreRadius(const T_SECTION_D& section, const T_LOOP_D& loop)
{
    const auto usedOutline = [&loop](const auto& entry) {
        const T_DOMAIN_D& domain = *entry.second;
        return domain.used && !domain.loopIds.empty() && domain.loopIds.front() == loop.id;
    };
    if (loop.kind != LOOP_DOMAIN_OUTLINE || std::none_of(section.domains.begin(), section.domains.end(), usedOutline))
        return 0.0;
    std::vector<LoopSegment> segments;
    if (!WholeLoopSegments(section, loop, segments) || segments.size() < 2 * kFewestTeeth)
        return 0.0;
    double middle[2] = {0.0, 0.0};
    for (const LoopSegment& s : segments) {
        middle[0] += s.from[0] / static_cast<double>(segments.size());
        middle[1] += s.from[1] / static_cast<double>(segments.size());
    }
    double inner = HUGE_VAL, outer = 0.0, around = 0.0;
    std::vector<double> swept;
    for (const LoopSegment& s : segments) {
        const double a[2] = {s.from[0] - middle[0], s.from[1] - middle[1]};
        const double b[2] = {s.to[0] - middle[0], s.to[1] - middle[1]};
        const double r = std::hypot(a[0], a[1]);
        inner = std::min(inner, r);
        outer = std::max(outer, r);
        swept.push_back(std::atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1]));
        around += swept.back();
    }
    // Round the middle one way: a flank may run straight out from it.
    const double way = around > 0.0 ? 1.0 : -1.0;
    if (std::any_of(swept.begin(), swept.end(), [way](double s) { return way * s < -kStraightOnTurn; }))
        return 0.0;
    if (!(std::fabs(std::fabs(around) - 2.0 * std::numbers::pi) < 1e-6) || !(outer - inner <= kToothDepthShare * inner))
        return 0.0;
    std::vector<double> turns;
    bool corner = false;
    for (const double turn : TurnsAtSegmentStarts(segments))
        corner = corner || IsCornerTurn(turn);
    const std::vector<LoopSide> sides = SidesOfLoop(segments);
    for (const LoopSide& side : sides)
        turns.push_back(side.turnsLeft ? side.turnIn : -side.turnIn);
    if (!corner || OneWayPieces(turns) < 2 * kFewestTeeth || IsWavyLoop(section, loop))
        return 0.0;
    return inner;
}
