// The initial triangulation of a domain with a long boundary looks for Escape
// often: the self-crossing check and the removal of the elements outside the
// domain, whose work once grew with the square of the boundary, and every
// walk over the boundary's curves and nodes leave no stretch between two
// looks of a tenth of a second of processor time. The looks of the long loops
// are brought closer, so a stretch that looks every so many items stays short
// even in a sanitizer build, and what shows is work that does not look at
// all. A disc of 50,000 sides and a star of as many segments take seconds
// each under the sanitizers; their quadratic stretches of old took seconds.

#include "mesh/BoundaryCrossings.h"
#include "mesh/InitialTriangulation.h"
#include "model/CancelLookSpacing.h"
#include "support/FreshProcess.h"
#include "support/ProcessorTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double kLongestStretch = 0.1;  // seconds of processor time
constexpr int kSides = 50000;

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

// Notes the longest stretch of processor time between two of its calls.
struct StretchClock {
    double last = ThreadSeconds();
    double longest = 0.0;

    bool Look()
    {
        const double now = ThreadSeconds();
        longest = std::max(longest, now - last);
        last = now;
        return false;
    }
};

// Runs `prepare`, then `run` with a clock to look at, then asks `right`
// whether the result is right, and expects no stretch between two looks of
// a tenth of a second. The measure runs in a fresh process of its own
// (gtest's threadsafe death-test style executes the test again up to
// here): in a process that has run many tests, the sanitizer's allocator
// recycles what they freed in pauses long enough to be taken for a stretch
// without looks. A stretch without looks is in the code and shows in every
// run, a pause of a busy machine falls on one run only, so a run over the
// limit is made once more and the better of the two counts.
template <class Prepare, class Run, class Right>
void ExpectLooksEveryTenthOfASecond(Prepare&& prepare, Run&& run, Right&& right)
{
    const auto measure = [&]() -> int {
        double longest = INFINITY;
        for (int attempt = 0; attempt < 2 && !(longest < kLongestStretch); ++attempt) {
            prepare();
            StretchClock clock;
            run(clock);
            clock.Look();
            longest = std::min(longest, clock.longest);
            if (!right())
                return 2;
        }
        if (!(longest < kLongestStretch)) {
            std::fprintf(stderr, "a stretch of %g s without looks\n", longest);
            return 1;
        }
        return 0;
    };
    ExpectZeroFromAFreshProcess(measure);
}

TEST(TriangulationLookStretches, DiscOfManySidesLooksEveryTenthOfASecond)
{
    const CloserCancelLooks closerLooks(16);
    MeshDomainInput domain;
    std::unique_ptr<CMeshStore> store;
    bool triangulated = false;
    const auto prepare = [&] {
        domain = Polygon(kSides, {100.0});
        store = std::make_unique<CMeshStore>();
    };
    const auto triangulate = [&](StretchClock& clock) {
        triangulated = TriangulateDomain(*store, domain, 3, [&clock] { return clock.Look(); }).Ok();
    };
    // No element outside the disc is left, and its triangles fill it.
    const auto fillsTheDisc = [&] {
        if (!triangulated)
            return false;
        double area = 0.0, polygonArea = 0.0;
        for (const auto& [id, element] : store->elements) {
            if (element->nodes.size() != 3u)
                return false;
            area += TwiceSignedArea(store->NodePoint(element->nodes[0]), store->NodePoint(element->nodes[1]),
                                    store->NodePoint(element->nodes[2])) / 2.0;
        }
        for (const MeshCurveInput& curve : domain.loops[0].curves) {
            const MeshPoint a = store->NodePoint(curve.meshNodeIds.front());
            const MeshPoint b = store->NodePoint(curve.meshNodeIds.back());
            polygonArea += (a.x * b.y - b.x * a.y) / 2.0;
        }
        return std::fabs(area - polygonArea) <= 1e-9 * polygonArea;
    };
    ExpectLooksEveryTenthOfASecond(prepare, triangulate, fillsTheDisc);
}

// The self-crossing check on a star, where every ray spans much of the
// width, looked at on its own: the star's triangulation after it is another
// matter.
TEST(TriangulationLookStretches, SelfCrossingCheckOfAStarLooksEveryTenthOfASecond)
{
    const CloserCancelLooks closerLooks(16);
    const MeshDomainInput star = Polygon(kSides, {100.0, 30.0});
    std::vector<std::vector<MeshPoint>> polylines;
    for (const MeshCurveInput& curve : star.loops[0].curves)
        polylines.push_back({{curve.points[0][0], curve.points[0][1]}, {curve.points[1][0], curve.points[1][1]}});
    std::optional<bool> crosses;
    const auto check = [&](StretchClock& clock) {
        crosses = BoundaryCrossesItself(polylines, [&clock] { return clock.Look(); });
    };
    ExpectLooksEveryTenthOfASecond([] {}, check, [&] { return crosses == false; });
}

}  // namespace
