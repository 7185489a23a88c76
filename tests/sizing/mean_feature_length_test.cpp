// The feature length a density level divides into the mesh size: the mean
// length of the sides of a section's outlines, where a fillet is one side as
// long as its diameter however many facets draw it, a disc alone drawn in
// 10-degree steps or coarser is one side as long as its diameter, a round
// hole or a finely drawn disc one side at its step (at most 10-degree steps
// however finely drawn), and the holes weigh together, each way, no more
// than the outlines.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "sections/SectionTestSupport.h"
#include "sizing/OutlineFeatureLength.h"

namespace {

constexpr double kPi = std::numbers::pi;

class MeanFeatureLengthTest : public SectionTest {
public:
    using SectionTest::DrawRectangle;

    // Closed polygon of straight lines, one curve per side.
    std::vector<int> DrawPolygon(const std::vector<std::array<double, 2>>& corners)
    {
        std::vector<int> curves;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto& a = corners[i];
            const auto& b = corners[(i + 1) % corners.size()];
            curves.push_back(Draw({{a[0], a[1]}, {b[0], b[1]}}));
        }
        return curves;
    }

    // n lines on a circle of radius r about (cx, cy).
    std::vector<int> DrawRegularPolygon(double cx, double cy, double r, int n)
    {
        std::vector<std::array<double, 2>> corners;
        for (int k = 0; k < n; ++k)
            corners.push_back({cx + r * std::cos(2.0 * kPi * k / n), cy + r * std::sin(2.0 * kPi * k / n)});
        return DrawPolygon(corners);
    }

    // A square of side a whose corners are rounded to radius r, each fillet
    // drawn as `facets` lines whose ends lie on the fillet.
    std::vector<int> DrawRoundedSquare(double a, double r, int facets)
    {
        const std::array<std::array<double, 2>, 4> centres = {{{a - r, r}, {a - r, a - r}, {r, a - r}, {r, r}}};
        std::vector<std::array<double, 2>> corners;
        for (int c = 0; c < 4; ++c) {
            // The fillet at corner c turns from -90 + 90c degrees to 90c.
            for (int k = 0; k <= facets; ++k) {
                const double angle = kPi / 2.0 * (c - 1) + kPi / 2.0 * k / facets;
                corners.push_back({centres[c][0] + r * std::cos(angle), centres[c][1] + r * std::sin(angle)});
            }
        }
        return DrawPolygon(corners);
    }

    // A square 200 with a hole of n lines on a circle of radius 50 at its middle.
    std::vector<int> SquareWithRoundHole(int n)
    {
        std::vector<int> curves = DrawRectangle(0, 0, 200, 200);
        for (int curve : DrawRegularPolygon(100, 100, 50, n))
            curves.push_back(curve);
        return curves;
    }

    double FeatureLengthOf(const std::vector<int>& curves)
    {
        model.SetTolerance(0.001);  // below the finest facets' length
        const int id = GeneratePlane(curves);
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        return id != 0 ? MeanFeatureLength(Section(id)) : NAN;
    }
};

// The length a fillet of radius r and quarter turn counts as, drawn in
// `facets` equal chords: their total length over their total turn, twice.
double FilletSide(double r, int facets)
{
    const double turn = kPi / 2.0 / facets;
    return 2.0 * facets * 2.0 * r * std::sin(turn / 2.0) / (kPi / 2.0);
}

struct FeatureCase {
    const char* name;
    std::function<std::vector<int>(MeanFeatureLengthTest&)> draw;
    double length;  // worked out by hand
};

void PrintTo(const FeatureCase& c, std::ostream* os) { *os << c.name; }

class MeanFeatureLengthCases : public MeanFeatureLengthTest, public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(MeanFeatureLengthCases, IsTheMeanSideByShape)
{
    EXPECT_NEAR(FeatureLengthOf(GetParam().draw(*this)), GetParam().length, 1e-9 * GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, MeanFeatureLengthCases,
    ::testing::Values(
        // Four sides: (2 x 150 + 2 x 6) / 4.
        FeatureCase{"Strip",
                    [](MeanFeatureLengthTest& t) { return t.DrawRectangle(0, 0, 150, 6); }, 78.0},
        // An L: six sides of 120, 10, 110, 70, 10 and 80.
        FeatureCase{"Angle",
                    [](MeanFeatureLengthTest& t) {
                        return t.DrawPolygon({{0, 0}, {120, 0}, {120, 10}, {10, 10}, {10, 80}, {0, 80}});
                    },
                    400.0 / 6.0},
        // A disc in 10-degree steps or coarser is one side as long as its
        // diameter, its perimeter over pi.
        FeatureCase{"DiscIn36Steps",
                    [](MeanFeatureLengthTest& t) { return t.DrawRegularPolygon(0, 0, 50, 36); },
                    36.0 * 2.0 * 50.0 * std::sin(kPi / 36.0) / kPi},
        FeatureCase{"DiscIn24Steps",
                    [](MeanFeatureLengthTest& t) { return t.DrawRegularPolygon(0, 0, 50, 24); },
                    24.0 * 2.0 * 50.0 * std::sin(kPi / 24.0) / kPi},
        // The circle drawn in 45-degree steps, an octagon, is a disc too;
        // a hexagon's and a square's turns are corners, each side one side.
        FeatureCase{"DiscIn8Steps",
                    [](MeanFeatureLengthTest& t) { return t.DrawRegularPolygon(0, 0, 50, 8); },
                    8.0 * 2.0 * 50.0 * std::sin(kPi / 8.0) / kPi},
        FeatureCase{"Hexagon",
                    [](MeanFeatureLengthTest& t) { return t.DrawRegularPolygon(0, 0, 50, 6); }, 50.0},
        FeatureCase{"SquareOnItsCorner",
                    [](MeanFeatureLengthTest& t) { return t.DrawRegularPolygon(0, 0, 50, 4); },
                    50.0 * std::numbers::sqrt2},
        // Drawn finer, one side at its step, counted as a 10-degree step:
        // the perimeter over 36.
        FeatureCase{"DiscIn72Steps",
                    [](MeanFeatureLengthTest& t) { return t.DrawRegularPolygon(0, 0, 50, 72); },
                    72.0 * 2.0 * 50.0 * std::sin(kPi / 72.0) / 36.0},
        FeatureCase{"DiscIn360Steps",
                    [](MeanFeatureLengthTest& t) { return t.DrawRegularPolygon(0, 0, 50, 360); },
                    360.0 * 2.0 * 50.0 * std::sin(kPi / 360.0) / 36.0},
        // A round hole in a square 200 is one side at its step, and again
        // as the outline of the unused domain in it: 10-degree steps as
        // drawn, finer ones as 10-degree steps, the perimeter over 36.
        FeatureCase{"HoleIn36Steps",
                    [](MeanFeatureLengthTest& t) { return t.SquareWithRoundHole(36); },
                    (800.0 + 2.0 * 2.0 * 50.0 * std::sin(kPi / 36.0)) / 6.0},
        FeatureCase{"HoleIn24Steps",
                    [](MeanFeatureLengthTest& t) { return t.SquareWithRoundHole(24); },
                    (800.0 + 2.0 * 2.0 * 50.0 * std::sin(kPi / 24.0)) / 6.0},
        FeatureCase{"HoleIn72Steps",
                    [](MeanFeatureLengthTest& t) { return t.SquareWithRoundHole(72); },
                    (800.0 + 2.0 * 72.0 * 2.0 * 50.0 * std::sin(kPi / 72.0) / 36.0) / 6.0},
        // An octagonal hole is no disc: its eight sides, twice, weigh half
        // each, as much as the square's four.
        FeatureCase{"HoleIn8Steps",
                    [](MeanFeatureLengthTest& t) { return t.SquareWithRoundHole(8); },
                    (800.0 + 8.0 * 2.0 * 50.0 * std::sin(kPi / 8.0)) / 12.0},
        // Four straight sides of 100 - 2 x 10 and four fillets.
        FeatureCase{"FilletsInFourFacets",
                    [](MeanFeatureLengthTest& t) { return t.DrawRoundedSquare(100, 10, 4); },
                    (4.0 * 80.0 + 4.0 * FilletSide(10, 4)) / 8.0},
        FeatureCase{"FilletsInSixteenFacets",
                    [](MeanFeatureLengthTest& t) { return t.DrawRoundedSquare(100, 10, 16); },
                    (4.0 * 80.0 + 4.0 * FilletSide(10, 16)) / 8.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A convex block weighed by its width: its mean side, at most 1.25 times its
// thickness along its principal axes, taken as at least the least
// thickness given (a wall's, when it is one); other outlines keep their
// mean side.
struct BlockCase {
    const char* name;
    std::function<std::vector<int>(MeanFeatureLengthTest&)> draw;
    double leastThickness;
    double length;  // worked out by hand
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class ConvexBlockCases : public MeanFeatureLengthTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ConvexBlockCases, AreWeighedByTheirWidth)
{
    model.SetTolerance(0.001);
    const int id = GeneratePlane(GetParam().draw(*this));
    ASSERT_NE(id, 0);
    const double length =
        MeanFeatureLength(Section(id), {.convexBlocks = true, .leastBlockThickness = GetParam().leastThickness});
    EXPECT_NEAR(length, GetParam().length, 1e-9 * GetParam().length);
}

// The corners of a rectangle w x h about the origin, turned by `degrees`.
std::vector<std::array<double, 2>> TurnedRectangle(double w, double h, double degrees)
{
    const double c = std::cos(degrees * kPi / 180.0), s = std::sin(degrees * kPi / 180.0);
    std::vector<std::array<double, 2>> corners;
    for (const auto& [x, y] : {std::array<double, 2>{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
        corners.push_back({c * x - s * y, s * x + c * y});
    return corners;
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, ConvexBlockCases,
    ::testing::Values(
        // Mean side 120.2 against 1.25 x 53.4.
        BlockCase{"FlatBar", [](MeanFeatureLengthTest& t) { return t.DrawRectangle(0, 0, 187, 53.4); }, 0.0,
                  66.75},
        BlockCase{"TurnedFlatBar", [](MeanFeatureLengthTest& t) { return t.DrawPolygon(TurnedRectangle(187, 53.4, 30)); },
                  0.0, 66.75},
        // Points it runs straight on through, where a curve drawn round it
        // was split, are no corners: it is as thick as drawn a line a side.
        BlockCase{"FlatBarWithPointsAlongItsSides",
                  [](MeanFeatureLengthTest& t) {
                      return t.DrawPolygon({{0, 0}, {140, 0}, {187, 0}, {187, 53.4}, {20, 53.4}, {0, 53.4}, {0, 10}});
                  },
                  0.0, 66.75},
        // Its mean side is under 1.25 times its side.
        BlockCase{"Square", [](MeanFeatureLengthTest& t) { return t.DrawRectangle(0, 0, 100, 100); }, 0.0, 100.0},
        // A wall 6 thick taken as 37.5, a quarter of its length.
        BlockCase{"Strip", [](MeanFeatureLengthTest& t) { return t.DrawRectangle(0, 0, 150, 6); }, 37.5, 46.875},
        // Symmetric about x = 100, so 50 thick across its principal axis.
        BlockCase{"Trapezoid",
                  [](MeanFeatureLengthTest& t) { return t.DrawPolygon({{0, 0}, {200, 0}, {150, 50}, {50, 50}}); },
                  0.0, 62.5},
        // Not convex, a notch in its top: its mean side 72.6 stays, though
        // longer than 1.25 x 50.
        BlockCase{"NotchedFlatBar",
                  [](MeanFeatureLengthTest& t) {
                      return t.DrawPolygon({{0, 0}, {200, 0}, {200, 50}, {110, 50}, {100, 40}, {90, 50}, {0, 50}});
                  },
                  0.0, (480.0 + 20.0 * std::numbers::sqrt2) / 7.0},
        // Its outline bounds the material with the hole: four sides of
        // 200 and 50, and four of 20 twice.
        BlockCase{"FlatBarWithAHole",
                  [](MeanFeatureLengthTest& t) {
                      std::vector<int> curves = t.DrawRectangle(0, 0, 200, 50);
                      for (int curve : t.DrawRectangle(90, 15, 110, 35))
                          curves.push_back(curve);
                      return curves;
                  },
                  0.0, (500.0 + 2.0 * 80.0) / 12.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeanFeatureLengthTest, AHoleCountsAlsoAsTheOutlineOfTheUnusedDomainInIt)
{
    // A square 100 with a square hole 20: four sides of 100, and four of 20
    // twice.
    std::vector<int> curves = DrawRectangle(0, 0, 100, 100);
    for (int curve : DrawRectangle(40, 40, 60, 60))
        curves.push_back(curve);
    EXPECT_NEAR(FeatureLengthOf(curves), (400.0 + 2.0 * 80.0) / 12.0, 1e-9);
}

TEST_F(MeanFeatureLengthTest, ManyHolesWeighTogetherAsMuchAsTheOutlineEachWay)
{
    // Eight square holes of 4 (32 sides, and as many of the unused domains in
    // them) beside the square's four sides: each of their sides counts 4 / 32.
    std::vector<int> curves = DrawRectangle(0, 0, 100, 100);
    for (int h = 0; h < 8; ++h) {
        for (int curve : DrawRectangle(10.0 + 10.0 * h, 50, 14.0 + 10.0 * h, 54))
            curves.push_back(curve);
    }
    const double share = 4.0 / 32.0;
    EXPECT_NEAR(FeatureLengthOf(curves), (400.0 + share * 2.0 * 32.0 * 4.0) / (4.0 + share * 2.0 * 32.0), 1e-9);
}

}  // namespace
