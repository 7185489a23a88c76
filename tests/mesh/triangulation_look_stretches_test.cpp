// The initial triangulation of a domain with a long boundary looks for Escape
// often from its start to its end: the self-crossing check and the removal
// of the elements outside the domain, whose work once grew with the square
// of the boundary, leave no stretch between two looks of a tenth of a second
// of processor time. The looks of the long loops are brought closer, so a
// stretch that looks every so many items stays short even in a sanitizer
// build, and what shows is work that does not look at all. A disc and a star
// of 6,000 sides are the smallest whose quadratic stretches pass the tenth
// of a second under the sanitizers.

#include "mesh/InitialTriangulation.h"
#include "model/CancelLookSpacing.h"
#include "support/ProcessorTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kLongestStretch = 0.1;  // seconds of processor time
constexpr int kSides = 6000;

double ThreadSeconds()
{
    return ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
}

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

TEST(TriangulationLookStretches, LongBoundariesLookEveryTenthOfASecond)
{
    const struct {
        const char* name;
        std::vector<double> radii;
    } cases[] = {
        {"disc", {100.0}},
        {"star", {100.0, 30.0}},  // every ray spans much of the width
    };
    const CloserCancelLooks closerLooks(16);
    for (const auto& c : cases) {
        MeshDomainInput domain = Polygon(kSides, c.radii);
        CMeshStore store;
        double last = ThreadSeconds(), longest = 0.0;
        const auto look = [&] {
            const double now = ThreadSeconds();
            longest = std::max(longest, now - last);
            last = now;
            return false;
        };
        ASSERT_TRUE(TriangulateDomain(store, domain, 3, look).Ok()) << c.name;
        look();
        EXPECT_LT(longest, kLongestStretch) << c.name;
        // Every element is kept inside the polygon: none outside it is left,
        // and its triangles fill it.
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
        EXPECT_NEAR(area, polygonArea, 1e-9 * polygonArea) << c.name;
    }
}

}  // namespace
