// The spacing of a graded curve: it grows from each fine place at the
// bounded rate up to the curve's own, the divisions follow from it, and the
// curve run the other way places the same nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mesh/CurveGrading.h"

namespace {

constexpr double g = kBoundaryGrowthRate;

TEST(CurveGradingTest, DivisionsFollowTheGrowthFromTheFineEnd)
{
    // From 0.1 at the first point up to 5, then 5 on: ln(50) / g divisions
    // while it grows over (5 - 0.1) / g, the rest at 5 apiece.
    const CurveGrading grading{0.1, 5.0, 5.0, {}};
    const double growing = (5.0 - 0.1) / g;
    EXPECT_NEAR(GradedDivisions(100.0, grading), std::log(50.0) / g + (100.0 - growing) / 5.0, 1e-9);
    // Evenly spaced when nothing is finer.
    EXPECT_FALSE((CurveGrading{5.0, 5.0, 5.0, {}}).Graded());
    EXPECT_NEAR(GradedDivisions(100.0, CurveGrading{5.0, 5.0, 5.0, {}}), 20.0, 1e-12);
}

TEST(CurveGradingTest, APlaceAlongTheCurveIsFineAndGrowsBothWays)
{
    // A pinch of 0.1 at the middle of a curve 100 long whose own spacing is 5.
    const CurveGrading grading{5.0, 5.0, 5.0, {{50.0, 0.1}}};
    EXPECT_TRUE(grading.Graded());
    const double growing = (5.0 - 0.1) / g;
    EXPECT_NEAR(GradedDivisions(100.0, grading), 2.0 * std::log(50.0) / g + (100.0 - 2.0 * growing) / 5.0, 1e-9);
    const int n = 40;
    const std::vector<double> at = GradedArcLengths(100.0, grading, n);
    ASSERT_EQ(at.size(), static_cast<std::size_t>(n - 1));
    std::vector<double> nodes{0.0};
    nodes.insert(nodes.end(), at.begin(), at.end());
    nodes.push_back(100.0);
    double finest = 100.0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const double spacing = nodes[i] - nodes[i - 1];
        ASSERT_GT(spacing, 0.0);
        finest = std::min(finest, spacing);
        // Neighbouring segments differ by no more than the growth allows
        // over a segment, with the rounding of the count.
        if (i > 1) {
            const double before = nodes[i - 1] - nodes[i - 2];
            EXPECT_LT(std::max(spacing, before) / std::min(spacing, before), 1.0 + 2.0 * g) << i;
        }
    }
    // The finest segments lie at the pinch.
    EXPECT_LT(finest, 0.5);
}

TEST(CurveGradingTest, TheCurveRunTheOtherWayPlacesTheSameNodes)
{
    const double length = 37.0;
    const CurveGrading grading{0.05, 2.0, 3.0, {{12.0, 0.2}, {30.0, 0.4}}};
    const CurveGrading mirrored = Mirrored(grading, length);
    EXPECT_DOUBLE_EQ(GradedDivisions(length, grading), GradedDivisions(length, mirrored));
    const int n = 30;
    const std::vector<double> forward = GradedArcLengths(length, grading, n);
    const std::vector<double> backward = GradedArcLengths(length, mirrored, n);
    ASSERT_EQ(forward.size(), backward.size());
    for (std::size_t i = 0; i < forward.size(); ++i)
        EXPECT_NEAR(forward[i], length - backward[backward.size() - 1 - i], 1e-9 * length) << i;
}

}  // namespace
