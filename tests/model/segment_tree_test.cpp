// The nearest segment found through the tree of boxes is the one a look at
// every segment finds: in a seeded scatter of short and long segments, with
// the segment between two given ends passed over, and below a bound.

#include "model/SegmentTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Distance from q to segment a-b, by projection clamped to the segment.
double PointSegmentDistance(const double a[2], const double b[2], const double q[2])
{
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0.0 ? std::clamp(((q[0] - a[0]) * dx + (q[1] - a[1]) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    return std::hypot(q[0] - (a[0] + t * dx), q[1] - (a[1] + t * dy));
}

TEST(SegmentTree, FindsTheNearestSegmentALookAtEveryOneFinds)
{
    std::mt19937 random(80);
    std::uniform_real_distribution<double> position(-100.0, 100.0);
    std::uniform_real_distribution<double> shortStep(-1.0, 1.0);
    std::vector<TreeSegment> segments;
    for (int k = 0; k < 600; ++k) {
        const double x = position(random), y = position(random);
        // Every tenth segment runs far across the scatter.
        const double reach = k % 10 == 0 ? 80.0 : 1.0;
        segments.push_back({{x, y}, {x + reach * shortStep(random), y + reach * shortStep(random)}, 2 * k, 2 * k + 1});
    }
    const SegmentTree tree(segments);

    for (int query = 0; query < 300; ++query) {
        const double pt[2] = {position(random), position(random)};
        const TreeSegment& skipped = segments[static_cast<size_t>(query) % segments.size()];
        // Each ends order of the passed-over segment is passed over alike.
        const int p = query % 2 == 0 ? skipped.aId : skipped.bId;
        const int q = query % 2 == 0 ? skipped.bId : skipped.aId;
        const double bound = query % 3 == 0 ? 2.0 : std::numeric_limits<double>::infinity();
        double expected = bound;
        for (const TreeSegment& s : segments) {
            if (&s != &skipped)
                expected = std::min(expected, PointSegmentDistance(s.a, s.b, pt));
        }
        EXPECT_NEAR(tree.NearestDistance(pt, p, q, bound), expected, 1e-12 * (1.0 + expected)) << "query " << query;
    }
}

TEST(SegmentTree, WithoutSegmentsGivesTheBound)
{
    const SegmentTree tree({});
    const double pt[2] = {1.0, 2.0};
    EXPECT_EQ(tree.NearestDistance(pt, 0, 0, 5.0), 5.0);
}

} // namespace
