// The initial triangulation of a domain with a long boundary looks for Escape
// often: the self-crossing check and the removal of the elements outside the
// domain, whose work once grew with the square of the boundary, and every
// walk over the boundary's curves and nodes. The work between two looks is
// counted in the items of the loops that do it and the records the mesher
// makes, not timed, so the measure holds on a busy machine: with the looks
// of the long loops brought closer, no run of work between two looks passes
// a bound that grows with the spacing, not with the boundary, and what shows
// is work that does not look at all; and a look comes for each spacing's
// worth of the boundary's segments that each walk passes. A disc of 50,000
// sides and a star of as many segments.

#include "mesh/BoundaryCrossings.h"
#include "mesh/InitialTriangulation.h"
#include "model/CancelLookSpacing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using CancelLookSpacing::LookWorkTally;

constexpr std::size_t kItemsBetweenLooks = 16;
// A looking loop passes kItemsBetweenLooks items between two looks, each of
// which may make a few mesh records: the longest such run is XX items. Work
// that does not look grows with the boundary, to tens of thousands of items
// here.
constexpr std::size_t kLongestRun = 8 * kItemsBetweenLooks;
constexpr int kSides = 50000;

// A closed polygon of two-point curves, one division each, through corners
// at the given radius of each angle step in turn.
MeshDomainInput Polygon(int sides, const std::vector<double>& radii)
{
    MeshLoopInput loop;
    loop.kind = 1;
    const auto corner = [&](int k) {
        const double angle = 2.0 * std::numbers::pi * k / sides;
        const double r = radii[static_cast<std::size_t>(k % sides) % radii.size()];
        return std::array<double, 2>{r * std::cos(angle), r * std::sin(angle)};
    };
    for (int k = 0; k < sides; ++k) {
        MeshCurveInput curve;
        curve.curveId = k + 1;
        curve.divisions = 1;
        curve.pointIds = {k + 1, (k + 1) % sides + 1};
        curve.points = {corner(k), corner(k + 1)};
        loop.curves.push_back(curve);
    }
    return {{loop}};
}

// Counts the looks, and ends the tally's run of work at each.
struct LookCounter {
    std::size_t looks = 0;

    bool Look()
    {
        ++looks;
        LookWorkTally::Looked();
        return false;
    }
    // Look, asked every kItemsBetweenLooks items.
    MeshCancelPoll Poll()
    {
        return MeshCancelPoll([this] { return Look(); }, kItemsBetweenLooks);
    }
};

// Runs `run` with a counter to look at, and expects no run of work between
// two looks longer than kLongestRun, and at least `leastLooks` looks.
template <class Run>
void ExpectLooksEverySoManyItems(Run&& run, std::size_t leastLooks)
{
    LookCounter counter;
    LookWorkTally::Restart();
    run(counter);
    LookWorkTally::Looked();
    EXPECT_LE(LookWorkTally::Longest(), kLongestRun)
        << "a run of " << LookWorkTally::Longest() << " items without looks, ending after "
        << LookWorkTally::LongestEndsAt() << " of " << LookWorkTally::Total();
    EXPECT_GE(counter.looks, leastLooks);
}

// The walks over the boundary's curves and nodes pass each side at least
// once: a look for each spacing's worth of sides.
TEST(TriangulationLookStretches, DiscOfManySidesLooksEverySoManyItems)
{
    MeshDomainInput domain = Polygon(kSides, {100.0});
    CMeshStore store;
    bool triangulated = false;
    ExpectLooksEverySoManyItems(
        [&](LookCounter& counter) {
            triangulated = TriangulateDomain(store, domain, 3, counter.Poll()).Ok();
        },
        kSides / kItemsBetweenLooks);
    ASSERT_TRUE(triangulated);
    // No element outside the disc is left, and its triangles fill it.
    double area = 0.0, polygonArea = 0.0;
    for (const auto& [id, element] : store.elements) {
        ASSERT_EQ(element->nodes.size(), 3u);
        area += TwiceSignedArea(store.NodePoint(element->nodes[0]), store.NodePoint(element->nodes[1]),
                                store.NodePoint(element->nodes[2])) / 2.0;
    }
    for (const MeshCurveInput& curve : domain.loops[0].curves) {
        const MeshPoint a = store.NodePoint(curve.meshNodeIds.front());
        const MeshPoint b = store.NodePoint(curve.meshNodeIds.back());
        polygonArea += (a.x * b.y - b.x * a.y) / 2.0;
    }
    EXPECT_NEAR(area, polygonArea, 1e-9 * polygonArea);
}

// The self-crossing check on a star, where every ray spans much of the
// width, looked at on its own: the star's triangulation after it is another
// matter. It passes each segment at least once.
TEST(TriangulationLookStretches, SelfCrossingCheckOfAStarLooksEverySoManyItems)
{
    const MeshDomainInput star = Polygon(kSides, {100.0, 30.0});
    std::vector<std::vector<MeshPoint>> polylines;
    for (const MeshCurveInput& curve : star.loops[0].curves)
        polylines.push_back({{curve.points[0][0], curve.points[0][1]}, {curve.points[1][0], curve.points[1][1]}});
    std::optional<bool> crosses;
    ExpectLooksEverySoManyItems(
        [&](LookCounter& counter) {
            crosses = BoundaryCrossesItself(polylines, counter.Poll());
        },
        kSides / kItemsBetweenLooks);
    EXPECT_EQ(crosses, false);
}

}  // namespace
