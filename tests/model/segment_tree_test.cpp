// The nearest segment found through the tree of boxes is the one a look at
// every segment finds: in a seeded scatter of short and long segments, with
// the segment between two given ends passed over, and below a bound; so are
// the segments whose boxes meet a box or hold a point, and the first segment
// a ray meets.

#include "model/CancelLookSpacing.h"
#include "model/SegmentTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <utility>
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

// 600 seeded segments across the square of side 200 about the origin, short
// but for every tenth, which runs far across the scatter; with points, every
// tenth from the fifth has no length, as a loop's probe is filed.
std::vector<TreeSegment> SeededScatter(std::mt19937& random, bool withPoints)
{
    std::uniform_real_distribution<double> position(-100.0, 100.0);
    std::uniform_real_distribution<double> shortStep(-1.0, 1.0);
    std::vector<TreeSegment> segments;
    for (int k = 0; k < 600; ++k) {
        const double x = position(random), y = position(random);
        const double reach = k % 10 == 0 ? 80.0 : withPoints && k % 10 == 5 ? 0.0 : 1.0;
        segments.push_back({{x, y}, {x + reach * shortStep(random), y + reach * shortStep(random)}, 2 * k, 2 * k + 1});
    }
    return segments;
}

TEST(SegmentTree, FindsTheNearestSegmentALookAtEveryOneFinds)
{
    std::mt19937 random(80);
    std::uniform_real_distribution<double> position(-100.0, 100.0);
    const std::vector<TreeSegment> segments = SeededScatter(random, false);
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

TEST(SegmentTree, FindsTheSegmentsInABoxALookAtEveryOneFinds)
{
    std::mt19937 random(93);
    std::uniform_real_distribution<double> position(-100.0, 100.0);
    std::uniform_real_distribution<double> step(0.0, 30.0);
    std::vector<TreeSegment> segments = SeededScatter(random, true);
    // A segment's corner exactly on the box's edge counts.
    segments.push_back({{5.0, 5.0}, {7.0, 9.0}, 1200, 1201});
    const SegmentTree tree(segments);

    for (int query = 0; query <= 300; ++query) {
        double low[2] = {position(random), position(random)};
        double high[2] = {low[0] + step(random), low[1] + step(random)};
        if (query % 4 == 0)
            high[0] = low[0], high[1] = low[1];  // a point
        if (query == 299)  // the place of a segment without length
            low[0] = high[0] = segments[5].a[0], low[1] = high[1] = segments[5].a[1];
        if (query == 300)
            low[0] = high[0] = 7.0, low[1] = 0.0, high[1] = 5.0;
        std::vector<int> expected;
        for (const TreeSegment& s : segments) {
            if (std::min(s.a[0], s.b[0]) <= high[0] && low[0] <= std::max(s.a[0], s.b[0]) &&
                std::min(s.a[1], s.b[1]) <= high[1] && low[1] <= std::max(s.a[1], s.b[1]))
                expected.push_back(s.aId);
        }
        std::vector<int> found = tree.Overlapping(low, high);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "query " << query;
    }
}

// Where the ray from `from` along `direction` crosses segment s, solved as
// two lines meeting; negative when it passes by.
double RayHits(const double from[2], const double direction[2], const TreeSegment& s)
{
    const double ex = s.b[0] - s.a[0], ey = s.b[1] - s.a[1];
    const double determinant = ex * direction[1] - ey * direction[0];
    if (determinant == 0.0)
        return -1.0;
    const double rx = s.a[0] - from[0], ry = s.a[1] - from[1];
    const double along = (ex * ry - ey * rx) / determinant;
    const double share = (direction[0] * ry - direction[1] * rx) / determinant;
    return share < 0.0 || share > 1.0 ? -1.0 : along;
}

// The first segment a look at every one finds along the ray, and how far;
// -1 and `reach` when none.
std::pair<int, double> FirstHit(const std::vector<TreeSegment>& segments, const double from[2],
                                const double direction[2], double reach, const std::function<bool(int)>& counts)
{
    int first = -1;
    double nearest = reach;
    for (const TreeSegment& s : segments) {
        const double at = RayHits(from, direction, s);
        if (counts(s.aId) && at > 0.0 && (at < nearest || (at == nearest && first >= 0 && s.aId < first)))
            nearest = at, first = s.aId;
    }
    return {first, nearest};
}

// Either filing, with the scatter where it is drawn and moved far out, where
// the boxes' and bands' edges round at a larger scale.
TEST(SegmentTree, FindsTheFirstSegmentAlongARayALookAtEveryOneFinds)
{
    for (const SegmentTree::Filing filing : {SegmentTree::Filing::ForBoxes, SegmentTree::Filing::ForRays}) {
        for (const double offset : {0.0, 1e6}) {
            SCOPED_TRACE(testing::Message() << "filed for rays " << (filing == SegmentTree::Filing::ForRays)
                                            << ", moved " << offset);
            std::mt19937 random(95);
            std::uniform_real_distribution<double> position(-100.0, 100.0);
            std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
            std::vector<TreeSegment> segments = SeededScatter(random, false);
            // A segment met exactly at its end, and one met as far at its start.
            segments.push_back({{20.0, -10.0}, {20.0, 10.0}, 1200, 1201});
            segments.push_back({{20.0, 10.0}, {30.0, 20.0}, 1204, 1205});
            for (TreeSegment& s : segments) {
                s.a[0] += offset, s.a[1] += offset;
                s.b[0] += offset, s.b[1] += offset;
            }
            const SegmentTree tree(segments, filing);
            for (int query = 0; query <= 300; ++query) {
                double from[2] = {offset + position(random), offset + position(random)};
                const double turn = angle(random);
                double direction[2] = {std::cos(turn), std::sin(turn)};
                if (query % 7 == 0)
                    direction[0] = 0.0, direction[1] = query % 2 == 0 ? 1.0 : -1.0;  // straight up or down
                if (query == 300)
                    from[0] = offset, from[1] = offset + 10.0, direction[0] = 1.0, direction[1] = 0.0;
                const double reach = query % 3 == 0 ? 25.0 : 400.0;
                // Every segment with an odd aId / 2 is passed over.
                const auto counts = [](int aId) { return (aId / 2) % 2 == 0; };
                const auto [expected, nearest] = FirstHit(segments, from, direction, reach, counts);
                const auto [met, distance] = tree.FirstMet(from, direction, reach, counts);
                EXPECT_EQ(met, expected) << "query " << query;
                EXPECT_NEAR(distance, nearest, 1e-9 * (1.0 + nearest)) << "query " << query;
            }
        }
    }
}

// The outline of a star of `points` points alternately 100 and 10 from the
// middle, each segment numbered by its place: long slanted segments side by
// side, whose boxes each hold the start of a ray across a spike far off.
std::vector<TreeSegment> StarOutline(int points)
{
    std::vector<TreeSegment> segments;
    const auto corner = [points](int k) {
        const double angle = 2.0 * std::numbers::pi * k / points;
        const double radius = k % 2 == 1 ? 10.0 : 100.0;
        return std::array<double, 2>{radius * std::cos(angle), radius * std::sin(angle)};
    };
    for (int k = 0; k < points; ++k) {
        const std::array<double, 2> a = corner(k), b = corner(k + 1);
        segments.push_back({{a[0], a[1]}, {b[0], b[1]}, k, k});
    }
    return segments;
}

// Rays across the spikes of a star, from four points of each side straight
// into the material, meet the spike's other side, the first segment a look
// at every one finds, and a tree filed for rays looks into a few dozen boxes
// for each, as for a disc: one filed for boxes looks into most of the boxes
// round the ray's start, about a thousand here.
TEST(SegmentTree, FiledForRaysLooksIntoFewBoxesForARayAcrossAStarsSpike)
{
    using CancelLookSpacing::LookWorkTally;
    constexpr int kPoints = 20000;
    const std::vector<TreeSegment> star = StarOutline(kPoints);
    const SegmentTree tree(star, SegmentTree::Filing::ForRays);
    LookWorkTally::Restart();
    int rays = 0;
    for (const TreeSegment& s : star) {
        const double along[2] = {s.b[0] - s.a[0], s.b[1] - s.a[1]};
        const double length = std::hypot(along[0], along[1]);
        const double inward[2] = {-along[1] / length, along[0] / length};  // the outline turns anticlockwise
        const auto counts = [own = s.aId](int other) { return other != own; };
        for (const double share : {0.125, 0.375, 0.625, 0.875}) {
            const double from[2] = {s.a[0] + share * along[0], s.a[1] + share * along[1]};
            const auto [met, distance] = tree.FirstMet(from, inward, 50.0, counts);
            ++rays;
            // Segment k runs out to the spike at corner k + 1 when k is odd,
            // back from the spike at corner k when even.
            EXPECT_EQ(met, s.aId % 2 == 1 ? (s.aId + 1) % kPoints : (s.aId + kPoints - 1) % kPoints) << "segment " << s.aId;
            if (s.aId % 101 == 0) {
                EXPECT_EQ(std::make_pair(met, distance), FirstHit(star, from, inward, 50.0, counts))
                    << "segment " << s.aId;
            }
        }
    }
    EXPECT_LT(LookWorkTally::Total(), 40u * static_cast<std::size_t>(rays));
}

TEST(SegmentTree, WithoutSegmentsGivesTheBoundAndNoneInABox)
{
    const SegmentTree tree({});
    const double pt[2] = {1.0, 2.0};
    const double up[2] = {0.0, 1.0};
    EXPECT_EQ(tree.NearestDistance(pt, 0, 0, 5.0), 5.0);
    EXPECT_TRUE(tree.Overlapping(pt, pt).empty());
    EXPECT_EQ(tree.FirstMet(pt, up, 5.0, [](int) { return true; }), std::make_pair(-1, 5.0));
}

// Many segments of one centre are split as evenly as others: the filing
// ends, and finds them all.
TEST(SegmentTree, FilesManySegmentsOfOneCentre)
{
    std::vector<TreeSegment> same;
    for (int k = 0; k < 5000; ++k)
        same.push_back({{-1.0, 0.0}, {1.0, 0.0}, k, k});
    const SegmentTree tree(same);
    const double centre[2] = {0.0, 0.0};
    EXPECT_EQ(tree.Overlapping(centre, centre).size(), same.size());
}

// The sides of a regular polygon of circumradius 100, each of which lies
// cos(pi / n) * 100 from the middle.
std::vector<TreeSegment> RegularPolygonSides(int sides)
{
    const auto corner = [sides](int k) {
        const double angle = 2.0 * std::numbers::pi * k / sides;
        return std::array<double, 2>{100.0 * std::cos(angle), 100.0 * std::sin(angle)};
    };
    std::vector<TreeSegment> segments;
    for (int k = 0; k < sides; ++k) {
        const std::array<double, 2> a = corner(k), b = corner(k + 1);
        segments.push_back({{a[0], a[1]}, {b[0], b[1]}, k, (k + 1) % sides});
    }
    return segments;
}

// Filing a long boundary looks every so many segments it passes: no run of
// work between two looks longer than the spacing, a look for each spacing's
// worth of the walks every filing makes (each level of boxes scans every
// segment, and each split passes over its segments at least once), and a
// stop ends the filing with nothing.
TEST(SegmentTree, FilingALongBoundaryLooksEverySoManySegmentsAndStopsWhenAsked)
{
    using CancelLookSpacing::LookWorkTally;
    constexpr std::size_t kSpacing = 64;
    constexpr int kSides = 200000;
    const std::vector<TreeSegment> sides = RegularPolygonSides(kSides);
    // Boxes of more than 8 segments are split in halves: levels of boxes
    // while n / 2^level > 8, and the level of the boxes left.
    std::size_t splitLevels = 0;
    while (kSides >> splitLevels > 8)
        ++splitLevels;
    const std::size_t leastWork = kSides * (splitLevels + 1) + kSides * splitLevels;

    // Filed for rays, each box's bands are three more walks over its segments.
    for (const SegmentTree::Filing filing : {SegmentTree::Filing::ForBoxes, SegmentTree::Filing::ForRays}) {
        SCOPED_TRACE(testing::Message() << "filed for rays " << (filing == SegmentTree::Filing::ForRays));
        std::size_t looks = 0;
        LookWorkTally::Restart();
        const std::optional<SegmentTree> tree = SegmentTree::FiledWithLooks(
            sides,
            CancelLooks(
                [&looks] {
                    ++looks;
                    LookWorkTally::Looked();
                    return false;
                },
                kSpacing),
            filing);
        LookWorkTally::Looked();
        ASSERT_TRUE(tree.has_value());
        EXPECT_LE(LookWorkTally::Longest(), kSpacing);
        EXPECT_GE(looks, leastWork / kSpacing);
        const double middle[2] = {0.0, 0.0};
        EXPECT_NEAR(tree->NearestDistance(middle, -1, -1, HUGE_VAL), 100.0 * std::cos(std::numbers::pi / kSides),
                    1e-9);

        looks = 0;
        EXPECT_FALSE(
            SegmentTree::FiledWithLooks(sides, CancelLooks([&looks] { return ++looks >= 3; }, kSpacing), filing)
                .has_value());
        EXPECT_EQ(looks, 3u);
    }
}

} // namespace
