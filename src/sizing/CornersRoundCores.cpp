// The finer spacing at the sharp corners round a core that walls ring.

#include "sizing/CornersRoundCores.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "sizing/ArcFacets.h"
#include "sizing/CurveDivisions.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/SizingLevels.h"
#include "sizing/WallSizes.h"
#include "model/Geometry.h"

namespace mesh_sizing {

namespace {

// A re-entrant corner of a loop: its point, where it lies, and the angle
// through the material there, which exceeds pi.
struct ReentrantCorner {
    int pointId = 0;
    std::array<double, 2> at{};
    double angle = 0.0;
};

// The re-entrant corners of each outline and hole of the used domains, in
// order round it.
std::vector<std::vector<ReentrantCorner>> ReentrantCornersOfLoops(const T_SECTION_D& section)
{
    std::vector<std::vector<ReentrantCorner>> loops;
    for (const MaterialLoop& measured : MaterialLoopsOf(section)) {
        const T_LOOP_D& loop = *measured.loop;
        if (loop.kind != LOOP_DOMAIN_OUTLINE && loop.kind != LOOP_HOLE_OUTLINE)
            continue;
        const std::vector<LoopSegment>& segments = measured.segments;
        std::vector<ReentrantCorner>& corners = loops.emplace_back();
        const std::size_t n = segments.size();
        for (std::size_t k = 0; k < n; ++k) {
            const LoopSegment& in = segments[(k + n - 1) % n];
            const LoopSegment& out = segments[k];
            const double along[2] = {in.to[0] - in.from[0], in.to[1] - in.from[1]};
            const double next[2] = {out.to[0] - out.from[0], out.to[1] - out.from[1]};
            const double angle =
                std::numbers::pi - (measured.materialLeft ? 1.0 : -1.0) * TurnRadians(along, next);
            if (angle > std::numbers::pi)
                corners.push_back({out.fromId, {out.from[0], out.from[1]}, angle});
        }
    }
    return loops;
}

// The corners' field reaches about as far as the next corner; the mesh
// takes a corner's spacing through the whole core they ring, which is
// worth it only while their fields fill the core: while its inradius (2 A
// / P of the ring of corners) is at most this many times the corners' mean
// distance apart. Twelve points round a core ring it at 1.9 times; fifty
// points of 7 degrees ring a core eight times as wide as their gaps, which
// the finer spacing took from 103,000 elements to 250,000 at the middle
// level.
constexpr double kCoreInradiusPerCornerGap = 2.0;

bool CornersFillTheCore(const std::vector<std::array<double, 2>>& ring)
{
    if (ring.size() < 3)
        return false;
    double perimeter = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const auto& a = ring[k];
        const auto& b = ring[(k + 1) % ring.size()];
        perimeter += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    const double gap = perimeter / static_cast<double>(ring.size());
    return perimeter > 0.0 && 2.0 * std::fabs(SignedPolygonArea(ring)) / perimeter <= kCoreInradiusPerCornerGap * gap;
}

}  // namespace

// Where walls meet round a core (the points of a star), the core carries
// most of the torsion, yet has no wall of its own: it took the walls'
// spacing from their ends. At a re-entrant corner sharper than a right
// angle where such walls end, the spacing falls to that of the level's
// full count through them (minor walls take the share r of it, slender
// points a share of their own), and again by r to the power alpha /
// (3 pi / 2), alpha the angle through the material, r falling from 1 at the
// coarsest level to about a half at the finest. The warping's gradient
// grows towards the corner as the distance to the power pi / alpha - 1, so
// J's error there falls as the spacing to the power 2 pi / alpha; the
// levels' counts were set on sections whose re-entrant corners are right
// angles, and the sharper corner's error then falls from level to level as
// a right angle's does. Without the first
// step, stars of ten or more points, their points minor, met the gates at
// no level past the third; without the second, stars of nine points, which
// carry more, missed the finest level's gate by a hair. A corner no sharper
// than a right angle keeps the level's spacing, as the foot of a fin on a
// block does. By corner point, that spacing.
constexpr double kRightAngleCorner = 1.5 * std::numbers::pi;

// The core grows away from its corners (the curves ending there ask the mesh
// to grow to their own spacing), so a finer spacing at the corners is paid
// only in the rows round them: from the second level on, half of it took the
// stars of ten and eleven points of 5 to 6 degrees under the finest level's
// gate with 45 % fewer elements than the whole core at the full spacing. The
// coarsest level keeps the full spacing: half there cost stars of seven
// points of 27 degrees 10 to 14 % more elements for an error already well
// within its gate.
constexpr double GradedCornerShare(int level)
{
    return level <= 1 ? 1.0 : 0.5;
}

std::map<int, double> SpacingsAtCornersRoundCores(const T_SECTION_D& section, const SectionWalls& walls, int level)
{
    std::map<int, double> spacings;
    const double wallsElements = ElementsThroughWalls(level, WallsShare(walls));
    const double wallsShare = wallsElements / ElementsThroughWall(level);
    const double minorShare = ElementsThroughWalls(level, 0.0) / ElementsThroughWall(level);
    // By point, the finest spacing of the walls' sides ending there, at the
    // walls' count through them (a slender point takes fewer).
    std::map<int, double> sideSpacings;
    for (const auto& [id, curve] : section.curves) {
        if (curve->pointIds.size() < 2 || walls.ofCurves.count(id) == 0)
            continue;
        const double spacing = SpacingOf(section, *curve) * (ElementsThroughWallOf(level, walls, id) / wallsElements);
        for (const int end : {curve->pointIds.front(), curve->pointIds.back()}) {
            const auto known = sideSpacings.try_emplace(end, spacing).first;
            known->second = std::min(known->second, spacing);
        }
    }
    for (const std::vector<ReentrantCorner>& loop : ReentrantCornersOfLoops(section)) {
        std::vector<const ReentrantCorner*> sharp;
        std::vector<std::array<double, 2>> ring;
        for (const ReentrantCorner& corner : loop) {
            if (corner.angle > kRightAngleCorner + kStraightOnTurn && sideSpacings.count(corner.pointId) != 0) {
                sharp.push_back(&corner);
                ring.push_back(corner.at);
            }
        }
        if (!CornersFillTheCore(ring))
            continue;
        for (const ReentrantCorner* corner : sharp)
            spacings[corner->pointId] = GradedCornerShare(level) * sideSpacings.at(corner->pointId) * wallsShare
                                        * std::pow(minorShare, corner->angle / kRightAngleCorner);
    }
    return spacings;
}

}  // namespace mesh_sizing
