// What the wall survey must not add up: a tapered wall is sized from its
// walls, not from its point, however finely the taper is drawn, down to a
// fifth of its thickest along a slender side, whatever the walls carry, a
// tenth elsewhere; a slender side is a point only when thin at one end; and
// a run of thin boundary is a sliver only along one loop, never where one
// loop's last segment and the next loop's first happen to be thin. Nor may
// it walk a long outline without looking for Escape, nor look into every
// box round a ray's start among long slanted sides.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "model/CancelLookSpacing.h"
#include "sizing/WallThickness.h"
#include "model/CalculationCancel.h"
#include "support/SectionOwnPoints.h"
#include "support/StarOutline.h"

namespace {

// Section records by hand, so that each loop starts where the test says:
// every polygon is one outline of a domain of its own, its first side first.
class HandSection {
public:
    HandSection() : section_(std::make_unique<T_SECTION_D>()) {}

    // A domain outlined by the polygon (counter-clockwise), one curve per
    // side unless a side is split into `pieces` (side 0 only).
    void AddOutline(const std::vector<std::array<double, 2>>& corners, int firstSidePieces = 1)
    {
        std::vector<int> pointIds;
        for (const auto& c : corners)
            pointIds.push_back(AddOwnPoint(*section_, c[0], c[1]));
        auto loop = std::make_unique<T_LOOP_D>();
        loop->id = section_->nextLoopId++;
        loop->kind = LOOP_DOMAIN_OUTLINE;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::size_t j = (i + 1) % corners.size();
            std::vector<int> along{pointIds[i]};
            const int pieces = i == 0 ? firstSidePieces : 1;
            for (int k = 1; k < pieces; ++k) {
                const double t = static_cast<double>(k) / pieces;
                along.push_back(AddOwnPoint(*section_, corners[i][0] + t * (corners[j][0] - corners[i][0]),
                                            corners[i][1] + t * (corners[j][1] - corners[i][1])));
            }
            along.push_back(pointIds[j]);
            auto curve = std::make_unique<T_SCURVE_D>();
            curve->id = section_->nextCurveId++;
            curve->pointIds = along;
            loop->curveIds.push_back(curve->id);
            section_->curves[curve->id] = std::move(curve);
        }
        auto domain = std::make_unique<T_DOMAIN_D>();
        domain->id = section_->nextDomainId++;
        domain->loopIds = {loop->id};
        section_->loops[loop->id] = std::move(loop);
        section_->domains[domain->id] = std::move(domain);
    }

    const T_SECTION_D& Section() const { return *section_; }

private:
    std::unique_ptr<T_SECTION_D> section_;
};

// A wedge of height h over its base of length L, the tip at the origin,
// its base side drawn in 1, 20 or 200 segments: at s from the tip the wall
// across it is s h / L. With walls below a share f of the side's thickest
// counted as that share, the element-weighted mean is
// L / (integral of ds / wall) = h / (1 + ln (1 / f)): a fifth along a
// slender side (h under a tenth of L), a tenth along a blunter one. The
// side is sampled at four points along it however many pieces draw it,
// within 7 % and 2 % of those means, and reads alike however drawn. Without
// its floor the slender side reads a fifth lower, the point setting the
// size; the blunt one, floored at a fifth, a fifth higher.
TEST(WallSurvey, ATaperedWallIsSizedFromItsWallsNotItsPoint)
{
    struct Case {
        double height;
        double floorShare;
        double within;
    };
    const double length = 100.0;
    for (const Case c : {Case{10.0, 0.2, 0.07}, Case{30.0, 0.1, 0.02}}) {
        const double expected = c.height / (1.0 + std::log(1.0 / c.floorShare));
        double drawnWhole = 0.0;
        for (const int pieces : {1, 20, 200}) {
            SCOPED_TRACE(std::to_string(c.height) + " high, " + std::to_string(pieces) + " pieces");
            HandSection hand;
            // Tip first, so that side 0 is the tapered base side.
            hand.AddOutline({{0, 0}, {length, 0}, {length, c.height}}, pieces);
            const std::map<int, double> walls = WallsOfCurves(hand.Section(), 1e6);
            ASSERT_EQ(walls.count(1), 1u);
            EXPECT_NEAR(walls.at(1), expected, c.within * expected);
            drawnWhole = pieces == 1 ? walls.at(1) : drawnWhole;
            EXPECT_NEAR(walls.at(1), drawnWhole, 1e-9 * drawnWhole);
        }
    }
}

// A straight side drawn as two curves, cut anywhere, on the line or a hair
// off it, is one side: each curve reads the wall of the side drawn whole and
// the share of the walls no thicker, so where it is cut decides nothing.
// Measured along each curve's own length, the curve nearer the wedge's tip
// read the thinner walls there, and the other the thicker.
TEST(WallSurvey, AStraightSideCutIntoCurvesReadsAsDrawnWhole)
{
    const double length = 100.0, height = 10.0;
    HandSection whole;
    whole.AddOutline({{0, 0}, {length, 0}, {length, height}});
    const std::optional<SectionWalls> drawnWhole = SurveyWalls(whole.Section(), 1e6, 0.0);
    ASSERT_TRUE(drawnWhole.has_value());
    ASSERT_EQ(drawnWhole->ofCurves.count(1), 1u);
    ASSERT_EQ(drawnWhole->thinnerWallsShare.count(1), 1u);
    const double wall = drawnWhole->ofCurves.at(1), share = drawnWhole->thinnerWallsShare.at(1);
    for (const double cut : {30.0, 50.0, 99.0}) {
        for (const double off : {0.0, 1e-5, -1e-5}) {
            SCOPED_TRACE(std::to_string(cut) + " off " + std::to_string(off));
            HandSection hand;
            hand.AddOutline({{0, 0}, {cut, off}, {length, 0}, {length, height}});
            const std::optional<SectionWalls> walls = SurveyWalls(hand.Section(), 1e6, 0.0);
            ASSERT_TRUE(walls.has_value());
            for (const int curve : {1, 2}) {
                ASSERT_EQ(walls->ofCurves.count(curve), 1u);
                ASSERT_EQ(walls->thinnerWallsShare.count(curve), 1u);
                EXPECT_NEAR(walls->ofCurves.at(curve), wall, 1e-4 * wall);
                EXPECT_NEAR(walls->thinnerWallsShare.at(curve), share, 1e-4 * share);
            }
        }
    }
}

// Where a straight side's walls below a fifth of its thickest ask no more:
// only along a slender side, its thickest wall under a tenth of its length
// (the thickest of its four samples: seven eighths of a wedge's base),
// whether the walls carry the torsion or a block beside them does. Else the
// floor is a tenth of the thickest, h / (1 + ln 10) for a side tapering
// from nothing to h, against h / (1 + ln 5) with the fifth, each within the
// 7 % of four samples. Each side tapers from its tip, drawn in 200 pieces;
// the walls met beyond 50 are not counted, so the block's own walls, 100
// across, are none.
TEST(WallSurvey, OnlyASlenderSideIsFlooredAtAFifthWhateverItsWallsCarry)
{
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> outline;  // tip first
        double thickest;
        bool floored;
        bool wallsCarry;  // at least 5 % of the section's torsion
    };
    const Case cases[] = {
        {"wedge 9 thick and 100 long", {{0, 0}, {100, 0}, {100, 9}}, 9.0, true, true},
        {"wedge 12 thick and 100 long", {{0, 0}, {100, 0}, {100, 12}}, 12.0, false, true},
        // A wedge as slender as the first, standing 100 high on a block 100
        // square that carries nearly all of the torsion.
        {"wedge 9 thick on a block",
         {{50, 200}, {50, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}, {59, 100}},
         9.0,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandSection hand;
        hand.AddOutline(c.outline, 200);
        const std::optional<SectionWalls> walls = SurveyWalls(hand.Section(), 50.0, 0.0);
        ASSERT_TRUE(walls.has_value());
        EXPECT_EQ(walls->torsionShare >= 0.05, c.wallsCarry) << walls->torsionShare;
        ASSERT_EQ(walls->ofCurves.count(1), 1u);
        const double expected = c.thickest / (1.0 + std::log(c.floored ? 5.0 : 10.0));
        EXPECT_NEAR(walls->ofCurves.at(1), expected, 0.07 * expected);
    }
}

// A slender point is a slender side thin at its tip alone that stands out
// of a re-entrant corner at its other end: a wedge's on a block, drawn
// whole or in 200 pieces, and a sharp star's off its core; not a blunter
// wedge's or star's, nor a lone wedge's (its thick end closed by a convex
// corner), nor a strip's even side, nor the underside of a long plate 4
// thick under a rib 30 high (walls 4 at both ends, under a fifth of its
// thickest 30, itself under a tenth of the side's 400), even where it ends
// at a re-entrant corner.
TEST(WallSurvey, ASlenderPointIsASlenderSideStandingOutOfAReentrantCorner)
{
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> outline;  // the side asked about first
        int pieces;
        bool point;
    };
    const auto star = [](int points, double tipDegrees) {
        std::vector<std::array<double, 2>> corners;
        for (const auto& corner : StarOutline(points, tipDegrees))
            corners.push_back({corner[0], corner[1]});
        return corners;
    };
    const std::vector<std::array<double, 2>> wedgeOnBlock = {{50, 200}, {50, 100}, {0, 100}, {0, 0},
                                                             {100, 0},  {100, 100}, {59, 100}};
    const Case cases[] = {
        {"wedge 9 thick on a block", wedgeOnBlock, 1, true},
        {"wedge 9 thick on a block in pieces", wedgeOnBlock, 200, true},
        {"star of nine 2-degree points", star(9, 2.0), 1, true},
        {"star of nine 14-degree points", star(9, 14.0), 1, false},
        {"wedge 12 thick on a block",
         {{50, 200}, {50, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}, {62, 100}},
         200,
         false},
        {"lone wedge 9 thick", {{0, 0}, {100, 0}, {100, 9}}, 200, false},
        {"strip 100 x 5", {{0, 0}, {100, 0}, {100, 5}, {0, 5}}, 200, false},
        {"plate 400 x 4 under a rib",
         {{0, 0}, {400, 0}, {400, 4}, {210, 4}, {210, 30}, {190, 30}, {190, 4}, {0, 4}},
         200,
         false},
        {"plate 400 x 4 under a rib, on a block at its end",
         {{0, 0}, {400, 0}, {400, -50}, {450, -50}, {450, 4}, {210, 4}, {210, 30}, {190, 30}, {190, 4}, {0, 4}},
         200,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandSection hand;
        hand.AddOutline(c.outline, c.pieces);
        const std::optional<SectionWalls> walls = SurveyWalls(hand.Section(), 50.0, 0.0);
        ASSERT_TRUE(walls.has_value());
        EXPECT_EQ(walls->slenderPoints.count(1), c.point ? 1u : 0u);
    }
}

struct SliverCase {
    const char* name;
    std::vector<std::vector<std::array<double, 2>>> outlines;  // each a domain, first side first
    double sliver;
};

void PrintTo(const SliverCase& c, std::ostream* os) { *os << c.name; }

class SliverRunTest : public ::testing::TestWithParam<SliverCase> {};

// Strips 1 thick, their walls measured below a limit of 2: a sliver must
// run on for 1,000 of its thicknesses along one loop.
TEST_P(SliverRunTest, IsARunAlongOneLoop)
{
    HandSection hand;
    for (const auto& outline : GetParam().outlines)
        hand.AddOutline(outline);
    EXPECT_NEAR(SurveyWalls(hand.Section(), 1e6, 2.0)->sliver, GetParam().sliver, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, SliverRunTest,
    ::testing::Values(
        // The first strip ends with its top side, the second starts with its
        // bottom: 600 + 600 thin in a row of segments, but on two loops.
        SliverCase{"TwoStripsEachShort",
                   {{{0, 1}, {0, 0}, {600, 0}, {600, 1}}, {{0, 10}, {600, 10}, {600, 11}, {0, 11}}},
                   0.0},
        SliverCase{"OneStripLongEnough", {{{0, 0}, {1200, 0}, {1200, 1}, {0, 1}}}, 1.0}),
    [](const ::testing::TestParamInfo<SliverCase>& info) { return std::string(info.param.name); });

// A strip 2,000 long and 1 thick whose bottom side is drawn in 200,000
// segments: the filing of its segments and the measures from each look for
// Escape every so many segments, and a look comes for each spacing's worth
// of segments that the filing passes (at least twice: its first box, and the
// split of it) and that the measures start from. Between two looks no run of
// work passes a bound that grows with the spacing: the measures' rays look
// into a few boxes each, the filing one item at a time. An Escape at a look
// of either gives nothing, and nothing looks past it. Unwatched, the wall is
// 1 thick.
TEST(WallSurvey, ALongOutlineLooksEverySoManySegmentsAndStopsAtEscape)
{
    using CancelLookSpacing::LookWorkTally;
    constexpr std::size_t kSpacing = 64;
    constexpr int kPieces = 200000;
    constexpr std::size_t kSegments = kPieces + 3;
    // The four rays from a segment look into some 240 boxes here, the
    // longest run between two looks is 15,440 items; without the measures'
    // looks it is tens of millions.
    constexpr std::size_t kLongestRun = 400 * kSpacing;
    HandSection hand;
    hand.AddOutline({{0, 0}, {2000, 0}, {2000, 1}, {0, 1}}, kPieces);

    std::size_t looks = 0;
    std::optional<SectionWalls> walls;
    {
        const CancelWatch watch([&looks] { return ++looks == 0; }, std::chrono::milliseconds(0), kSpacing);
        LookWorkTally::Restart();
        walls = SurveyWalls(hand.Section(), 1e6, 0.0);
        LookWorkTally::Looked();
    }
    ASSERT_TRUE(walls.has_value());
    EXPECT_NEAR(walls->ofCurves.at(1), 1.0, 1e-9);
    EXPECT_LE(LookWorkTally::Longest(), kLongestRun)
        << "a run of " << LookWorkTally::Longest() << " items without looks, ending after "
        << LookWorkTally::LongestEndsAt() << " of " << LookWorkTally::Total();
    EXPECT_GE(looks, 3 * kSegments / kSpacing);

    for (const std::size_t escapeAt : {std::size_t{1}, looks / 2, looks}) {
        SCOPED_TRACE(escapeAt);
        std::size_t polls = 0;
        const CancelWatch watch([&] { return ++polls >= escapeAt; }, std::chrono::milliseconds(0), kSpacing);
        EXPECT_FALSE(SurveyWalls(hand.Section(), 1e6, 0.0).has_value());
        EXPECT_EQ(polls, escapeAt);
    }
}

// A star of 20,000 points, alternately 100 and 10 from its middle: each of
// its long slanted sides has the boxes of thousands of its neighbours round
// the starts of its rays. Every side has a wall across its spike, and the
// survey's work (the filing's items and the boxes the rays look into) stays
// at a few hundred a side, where rays looking into every box round their
// starts take thousands.
TEST(WallSurvey, RaysAcrossAStarsSpikesLookIntoAFewBoxesEach)
{
    using CancelLookSpacing::LookWorkTally;
    constexpr int kPoints = 20000;
    std::vector<std::array<double, 2>> corners;
    for (int k = 0; k < kPoints; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / kPoints;
        const double radius = k % 2 == 1 ? 10.0 : 100.0;
        corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    HandSection hand;
    hand.AddOutline(corners);
    LookWorkTally::Restart();
    const std::optional<SectionWalls> walls = SurveyWalls(hand.Section(), 1e6, 0.0);
    ASSERT_TRUE(walls.has_value());
    EXPECT_EQ(walls->ofCurves.size(), static_cast<std::size_t>(kPoints));
    EXPECT_LT(LookWorkTally::Total(), 400u * kPoints);
}

}  // namespace
