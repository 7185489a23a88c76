// Forcing segments into the constrained triangulation: a segment it cannot
// keep is named, never dropped without a word.

#include "sections/ConstrainedTriangulation.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

// Two rows of points, at y = 49 and y = 53, every 10 from x = 10 to 190,
// and the ends of a long segment between them at y = 51: the rows' points
// are joined across the gap, so the segment crosses some thirty sides.
struct RowsAcrossASegment {
    std::vector<std::array<double, 2>> points;
    int start = 0;  // the long segment's ends
    int end = 0;
    int lowerFirst = 0;  // the first two points of the lower row
    int lowerSecond = 0;

    RowsAcrossASegment()
    {
        for (double y : {49.0, 53.0}) {
            for (int x = 10; x <= 190; x += 10)
                points.push_back({double(x), y});
        }
        lowerFirst = 0;
        lowerSecond = 1;
        start = static_cast<int>(points.size());
        points.push_back({10.0, 51.0});
        end = static_cast<int>(points.size());
        points.push_back({190.0, 51.0});
    }
};

const auto kNeverCancelled = [] { return false; };

TEST(ConstrainedTriangulationTest, LongSegmentAcrossManySidesIsForcedIn)
{
    const RowsAcrossASegment rows;
    ConstrainedTriangulation triangulation(rows.points);
    ASSERT_EQ(triangulation.Build({{rows.start, rows.end}}, kNeverCancelled),
              ConstrainedTriangulation::Outcome::Built);
    EXPECT_TRUE(triangulation.IsSegment(rows.start, rows.end));
    // The triangles on its two sides reach the upper and the lower row.
    EXPECT_EQ(rows.points[static_cast<size_t>(triangulation.ThirdPointLeftOf(rows.start, rows.end))][1], 53.0);
    EXPECT_EQ(rows.points[static_cast<size_t>(triangulation.ThirdPointLeftOf(rows.end, rows.start))][1], 49.0);
}

// With the flips per segment capped at one try, the long segment reaches
// the limit: it is named, after the short one before it went in.
TEST(ConstrainedTriangulationTest, SegmentAtTheFlipLimitIsNamed)
{
    const RowsAcrossASegment rows;
    ConstrainedTriangulation triangulation(rows.points);
    ASSERT_EQ(triangulation.Build({{rows.lowerFirst, rows.lowerSecond}, {rows.start, rows.end}}, kNeverCancelled, 1),
              ConstrainedTriangulation::Outcome::SegmentLeftOut);
    EXPECT_EQ(triangulation.LeftOutSegment(), 1u);
    EXPECT_TRUE(triangulation.IsSegment(rows.lowerFirst, rows.lowerSecond));
    EXPECT_FALSE(triangulation.IsSegment(rows.start, rows.end));
}

TEST(ConstrainedTriangulationTest, SegmentCuttingAnEarlierOneIsNamed)
{
    ConstrainedTriangulation triangulation({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ASSERT_EQ(triangulation.Build({{0, 1}, {0, 2}, {1, 3}}, kNeverCancelled),
              ConstrainedTriangulation::Outcome::SegmentLeftOut);
    EXPECT_EQ(triangulation.LeftOutSegment(), 2u);
    EXPECT_TRUE(triangulation.IsSegment(0, 2));
}

TEST(ConstrainedTriangulationTest, CancelledBuildSaysSo)
{
    const RowsAcrossASegment rows;
    ConstrainedTriangulation triangulation(rows.points);
    EXPECT_EQ(triangulation.Build({{rows.start, rows.end}}, [] { return true; }),
              ConstrainedTriangulation::Outcome::Cancelled);
}

}  // namespace
