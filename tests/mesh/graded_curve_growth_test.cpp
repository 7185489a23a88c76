// A star drawn as the sizing hands it to the mesher: each side graded from
// a fine spacing at the core's corner to its own coarse spacing at the tip.
// Asked to, the mesh grows away from the sides' nodes to their own spacing
// by a bounded rate, so the fine spacing is paid in the rows round the
// corners alone; else the core is filled at the size of the corners.

#include "MeshFixtures.h"
#include "MeshCurveBuilders.h"

#include "mesh/CurveGrading.h"
#include "mesh/DomainMesher.h"
#include "mesh/MeshStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kPoints = 8;
constexpr double kTipRadius = 50.0;
constexpr double kCoreRadius = 5.0;
constexpr double kCornerSpacing = 0.1;
constexpr double kOwnSpacing = 5.0;
// Inside the core, an element's edges stay under this many times a spacing
// growing from the nearest corner by this much a unit: the sides' own
// grading reaches 0.4, the mesh's growth away from them less. Growing at
// once to the sides' spacing breaks it 5 times over.
constexpr double kGrowthRate = 0.4;
constexpr double kShapeMargin = 3.5;

using Point = std::array<double, 2>;

Point Polar(double radius, double angle)
{
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::vector<Point> CoreCorners()
{
    std::vector<Point> corners;
    for (int k = 0; k < kPoints; ++k)
        corners.push_back(Polar(kCoreRadius, (k + 0.5) * 2.0 * std::numbers::pi / kPoints));
    return corners;
}

MeshDomainInput GradedStar(double gradedGrownSize)
{
    MeshLoopInput loop;
    loop.kind = 1;
    const std::vector<Point> corners = CoreCorners();
    for (int k = 0; k < kPoints; ++k) {
        const Point tip = Polar(kTipRadius, k * 2.0 * std::numbers::pi / kPoints);
        const Point nextTip = Polar(kTipRadius, (k + 1) * 2.0 * std::numbers::pi / kPoints);
        const int tipId = 2 * k + 1, cornerId = 2 * k + 2, nextTipId = (2 * k + 2) % (2 * kPoints) + 1;
        for (const bool towardsCorner : {true, false}) {
            MeshCurveInput side = towardsCorner ? LineCurve(tipId, tipId, cornerId, tip, corners[k], 0)
                                                : LineCurve(cornerId, cornerId, nextTipId, corners[k], nextTip, 0);
            side.grading = towardsCorner ? CurveGrading{kOwnSpacing, kCornerSpacing, kOwnSpacing, {}}
                                         : CurveGrading{kCornerSpacing, kOwnSpacing, kOwnSpacing, {}};
            const double length = std::hypot(tip[0] - corners[k][0], tip[1] - corners[k][1]);
            side.divisions = static_cast<int>(std::ceil(GradedDivisions(length, side.grading)));
            side.divisions += side.divisions % 2;
            side.gradedGrownSize = gradedGrownSize;
            loop.curves.push_back(side);
        }
    }
    return {{loop}};
}

struct MeshedStar {
    CMeshStore store;
    MeshDomainInput domain;
    bool ok;

    explicit MeshedStar(double gradedGrownSize)
        : domain(GradedStar(gradedGrownSize)), ok(TriangulateAndRefine(store, domain, MESH_TRIANGLES))
    {
    }

    std::vector<std::array<Point, 3>> Triangles() const
    {
        std::vector<std::array<Point, 3>> triangles;
        for (const auto& [id, element] : store.elements) {
            std::array<Point, 3> at{};
            for (int k = 0; k < 3; ++k) {
                const MeshPoint p = store.NodePoint(element->nodes[k]);
                double model[2];
                store.ToModel(p.x, p.y, model);
                at[k] = {model[0], model[1]};
            }
            triangles.push_back(at);
        }
        return triangles;
    }
};

double Distance(const Point& a, const Point& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

TEST(GradedCurveGrowth, AStarsCoreGrowsAwayFromItsCornersByABoundedRate)
{
    const MeshedStar filled(0.0);
    const MeshedStar grown(kOwnSpacing);
    ASSERT_TRUE(filled.ok);
    ASSERT_TRUE(grown.ok);
    // Filled at the corners' size, the star took 11 times the elements.
    EXPECT_LT(grown.store.elements.size(), filled.store.elements.size() / 4);

    // Inside the core, the elements grow from the nearest corner's size.
    const std::vector<Point> corners = CoreCorners();
    int inside = 0;
    for (const auto& triangle : grown.Triangles()) {
        const bool inCore = std::all_of(triangle.begin(), triangle.end(),
                                        [](const Point& p) { return std::hypot(p[0], p[1]) < kCoreRadius; });
        if (!inCore)
            continue;
        ++inside;
        double nearest = kTipRadius, longest = 0.0;
        for (int k = 0; k < 3; ++k) {
            longest = std::max(longest, Distance(triangle[k], triangle[(k + 1) % 3]));
            for (const Point& corner : corners)
                nearest = std::min(nearest, Distance(triangle[k], corner));
        }
        EXPECT_LT(longest, kShapeMargin * (kCornerSpacing + kGrowthRate * nearest));
    }
    EXPECT_GT(inside, 0);
}

}  // namespace
