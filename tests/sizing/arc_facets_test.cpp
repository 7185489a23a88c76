// Where an outline is an arc drawn in facets: runs of facets drawn in equal
// and unequal steps, a fillet between two lines, polygons of few and many
// sides and a row of real corners, each answer worked out from the outline's
// geometry; and the sizing asking that one rule, so that a straight line
// beside a fillet is sized as a line however finely the fillet is drawn,
// every facet of a shape round all the way is sized alike, and a side bent a
// little between two corners is sized as its lines; a disc is sides of two
// facets whose mesh follows the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "sections/SectionTestSupport.h"
#include "sizing/ArcFacets.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/PlaneMeshSizing.h"
#include "sizing/SegmentedSection.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

using Point = std::array<double, 2>;
using Outline = std::vector<Point>;

// Points on a circle about (cx, cy) at these angles, in degrees.
Outline OnCircle(double cx, double cy, double r, const std::vector<double>& degrees)
{
    Outline points;
    for (const double a : degrees)
        points.push_back({cx + r * std::cos(a * kDegree), cy + r * std::sin(a * kDegree)});
    return points;
}

// The angles from `from` degrees on, one step after another.
std::vector<double> Stepped(double from, const std::vector<double>& steps)
{
    std::vector<double> angles{from};
    for (const double step : steps)
        angles.push_back(angles.back() + step);
    return angles;
}

Outline Joined(std::vector<Outline> pieces)
{
    Outline outline;
    for (const Outline& piece : pieces)
        outline.insert(outline.end(), piece.begin(), piece.end());
    return outline;
}

Outline RegularPolygon(int sides)
{
    std::vector<double> angles;
    for (int k = 0; k < sides; ++k)
        angles.push_back(360.0 * k / sides);
    return OnCircle(0, 0, 50, angles);
}

// A closed outline's sides: side i from point i to the next, its length and
// the turn, by the directions of the two sides, from side i - 1 to it.
struct Sides {
    std::vector<double> lengths;
    std::vector<double> turns;
};

Sides SidesOf(const Outline& outline)
{
    const std::size_t n = outline.size();
    const auto direction = [&](std::size_t i) {
        const Point& a = outline[i % n];
        const Point& b = outline[(i + 1) % n];
        return std::atan2(b[1] - a[1], b[0] - a[0]);
    };
    Sides sides;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % n];
        sides.lengths.push_back(std::hypot(b[0] - a[0], b[1] - a[1]));
        const double turn = std::remainder(direction(i) - direction(i + n - 1), 2.0 * kPi);
        sides.turns.push_back(std::fabs(turn));
    }
    return sides;
}

// One arc expected: its first side (any, for a loop that is an arc all
// round), how many sides it has, and how far it turns between them, at one
// fewer turns than it has sides.
struct ExpectedArc {
    int first;  // -1: any
    std::size_t sides;
    double turnDegrees;
};

struct FacetRunCase {
    const char* name;
    Outline outline;
    std::vector<ExpectedArc> arcs;  // in the order of their first sides
};

void PrintTo(const FacetRunCase& c, std::ostream* os) { *os << c.name; }

class FacetRuns : public ::testing::TestWithParam<FacetRunCase> {};

TEST_P(FacetRuns, AreTheArcsOfTheOutline)
{
    const FacetRunCase& c = GetParam();
    const Sides sides = SidesOf(c.outline);
    std::vector<ArcRun> arcs = ArcRunsOf(sides.lengths, sides.turns);
    std::sort(arcs.begin(), arcs.end(), [](const ArcRun& a, const ArcRun& b) { return a.first < b.first; });
    ASSERT_EQ(arcs.size(), c.arcs.size());
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        SCOPED_TRACE(k);
        if (c.arcs[k].first >= 0) {
            EXPECT_EQ(arcs[k].first, static_cast<std::size_t>(c.arcs[k].first));
        }
        EXPECT_EQ(arcs[k].sides, c.arcs[k].sides);
        EXPECT_NEAR(arcs[k].turn, c.arcs[k].turnDegrees * kDegree, 1e-9);
    }
}

// Chords of a circle turn from one to the next by the mean of their two
// steps; a regular polygon of n sides turns 360 / n degrees at each corner,
// a corner from 30 degrees (12 sides or fewer).
INSTANTIATE_TEST_SUITE_P(
    Geometry, FacetRuns,
    ::testing::Values(
        // The centre, then a quarter arc in nine 10-degree steps: the radii
        // meet it at 95 degrees and each other at 90, and the nine facets
        // turn by 10 degrees eight times.
        FacetRunCase{"SectorInEqualSteps",
                     Joined({{{0, 0}}, OnCircle(0, 0, 10, Stepped(0, std::vector<double>(9, 10.0)))}),
                     {{1, 9, 80.0}}},
        // The same quarter in steps of 12 and 18 degrees: chords 0.67 of
        // each other, turning 15 degrees five times.
        FacetRunCase{"SectorInUnequalSteps",
                     Joined({{{0, 0}}, OnCircle(0, 0, 10, Stepped(0, {12, 18, 12, 18, 12, 18}))}),
                     {{1, 6, 75.0}}},
        // Steps of 3 and 9 degrees: each chord three times, or a third of,
        // the next; no two are facets of one arc, though they turn gently.
        FacetRunCase{"SectorInStepsThreeTimesApart",
                     Joined({{{0, 0}}, OnCircle(0, 0, 10, Stepped(0, {3, 9, 3, 9, 3, 9, 3, 9}))}),
                     {}},
        // A rectangle 100 x 60 whose corner at (100, 60) is a fillet of
        // radius 20 in nine steps: the lines meet it at 5 degrees, but are
        // far longer than its facets, which turn 10 degrees eight times.
        FacetRunCase{"FilletBetweenTwoLines",
                     Joined({{{0, 0}, {100, 0}}, OnCircle(80, 40, 20, Stepped(0, std::vector<double>(9, 10.0))),
                             {{0, 60}}}),
                     {{2, 9, 80.0}}},
        // A slot's round ends, each a half circle in five steps of 36
        // degrees: every turn a corner, no arc.
        FacetRunCase{"SlotEndsInCoarseSteps",
                     Joined({OnCircle(0, 0, 10, Stepped(-90, std::vector<double>(5, 36.0))),
                             OnCircle(-50, 0, 10, Stepped(90, std::vector<double>(5, 36.0)))}),
                     {}},
        // Both ends of a slot in twelve 15-degree steps: two arcs, each of
        // twelve facets, turning 15 degrees eleven times; the slot's
        // straight sides meet them at 7.5 degrees, far longer than they.
        FacetRunCase{"SlotEndsInFifteenDegreeSteps",
                     Joined({OnCircle(0, 0, 10, Stepped(-90, std::vector<double>(12, 15.0))),
                             OnCircle(-50, 0, 10, Stepped(90, std::vector<double>(12, 15.0)))}),
                     {{0, 12, 165.0}, {13, 12, 165.0}}},
        FacetRunCase{"PolygonOf5Sides", RegularPolygon(5), {}},
        FacetRunCase{"PolygonOf6Sides", RegularPolygon(6), {}},
        FacetRunCase{"PolygonOf11Sides", RegularPolygon(11), {}},
        // Round all the way: one arc, opened at one of its turns.
        FacetRunCase{"PolygonOf13Sides", RegularPolygon(13), {{-1, 13, 12.0 * 360.0 / 13.0}}},
        FacetRunCase{"PolygonOf36Sides", RegularPolygon(36), {{-1, 36, 350.0}}},
        FacetRunCase{"PolygonOf360Sides", RegularPolygon(360), {{-1, 360, 359.0}}},
        FacetRunCase{"PolygonOf1000Sides", RegularPolygon(1000), {{-1, 1000, 359.64}}},
        // A staircase of ten equal steps: sides alike, every turn square.
        FacetRunCase{"RowOfRealCorners",
                     [] {
                         Outline stairs{{0, 0}, {10, 0}};
                         for (int k = 1; k <= 10; ++k) {
                             stairs.push_back({10.0 - k + 1.0, static_cast<double>(k)});
                             stairs.push_back({10.0 - k, static_cast<double>(k)});
                         }
                         return stairs;
                     }(),
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PiecesCase {
    const char* name;
    std::vector<double> turnDegrees;  // counter-clockwise positive
    std::size_t pieces;
};

void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }

class TurnPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(TurnPieces, AreTheRunsThatTurnOneWay)
{
    std::vector<double> turns;
    for (const double degrees : GetParam().turnDegrees)
        turns.push_back(degrees * kDegree);
    EXPECT_EQ(OneWayPieces(turns), GetParam().pieces);
}

// The chords of a wave r = 1 + 0.2 cos(bumps t) drawn at `points` angles t:
// the turn at each point from one to the next.
std::vector<double> WaveTurnDegrees(int bumps, int points)
{
    Outline wave;
    for (int k = 0; k < points; ++k) {
        const double t = 2.0 * kPi * k / points;
        const double r = 1.0 + 0.2 * std::cos(bumps * t);
        wave.push_back({r * std::cos(t), r * std::sin(t)});
    }
    std::vector<double> turns;
    for (int k = 0; k < points; ++k) {
        const Point& a = wave[(k + points - 1) % points];
        const Point& b = wave[k];
        const Point& c = wave[(k + 1) % points];
        turns.push_back(std::remainder(std::atan2(c[1] - b[1], c[0] - b[0]) - std::atan2(b[1] - a[1], b[0] - a[0]),
                                       2.0 * kPi) / kDegree);
    }
    return turns;
}

// A turn back of 5 degrees or more in all, less the turn on meanwhile,
// starts a piece; a closed wave, started at a crest, has two a bump and the
// first again at its end.
INSTANTIATE_TEST_SUITE_P(
    ByHand, TurnPieces,
    ::testing::Values(PiecesCase{"FilletOneWay", std::vector<double>(9, 10.0), 1},
                      PiecesCase{"FilletTheOtherWay", std::vector<double>(9, -10.0), 1},
                      PiecesCase{"NoTurns", {}, 1},
                      PiecesCase{"ZigzagUnderTheTurnBack", {2, -2, 2, -2, 2, -2, 2, -2}, 1},
                      PiecesCase{"BackByLessThenOn", {10, -4, 10, -4, 10}, 1},
                      PiecesCase{"BackAndOnCancel", {10, -3, 1, -1.5, 10}, 1},
                      PiecesCase{"BackInTwoTurnsLessTheTurnOn", {10, -3, 1, -3.5}, 2},
                      PiecesCase{"OneBump", {10, 10, -6, -10, -6, 10, 10}, 3},
                      PiecesCase{"WaveOfFiveBumpsIn60Points", WaveTurnDegrees(5, 60), 11},
                      PiecesCase{"WaveOfFiveBumpsIn600Points", WaveTurnDegrees(5, 600), 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcFacets, StraightOnIsNoArcAndACornerEndsOne)
{
    // A side split where it runs straight on, and two facets meeting at
    // more than a corner's turn, are no facets of an arc; a gentle turn
    // between sides alike in length, up to twice as long, is.
    EXPECT_FALSE(AreArcFacets(0.0, 1.0, 1.0));
    EXPECT_FALSE(AreArcFacets(31.0 * kDegree, 1.0, 1.0));
    EXPECT_FALSE(AreArcFacets(kCornerTurn + 1e-4, 1.0, 1.0));
    EXPECT_TRUE(AreArcFacets(20.0 * kDegree, 1.0, 2.0));
    EXPECT_FALSE(AreArcFacets(20.0 * kDegree, 1.0, 2.01));
    // Fine facets are those of an arc drawn in steps under the sizing's.
    EXPECT_TRUE(AreFineArcFacets(5.0 * kDegree, 1.0, 1.5));
    EXPECT_FALSE(AreFineArcFacets(10.0 * kDegree, 1.0, 1.0));
    EXPECT_FALSE(AreFineArcFacets(5.0 * kDegree, 1.0, 3.0));
    // Even facets are as alike as the program draws them.
    EXPECT_TRUE(AreEvenFacets(1.0, 1.0 + 1e-12));
    EXPECT_FALSE(AreEvenFacets(1.0, 1.0 + 1e-6));
}

// A 12-gon drawn at 30-degree steps turns by a corner's turn at every
// vertex, worked out from its points a hair either side of it: each vertex
// is judged alike, all of them facets of one arc.
TEST(ArcFacets, ARegularPolygonAtTheCornerTurnIsJudgedAlikeAtEveryVertex)
{
    constexpr int kSides = 12;
    constexpr double kRadius = 50.0;
    std::vector<std::array<double, 2>> points;
    for (int i = 0; i < kSides; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kSides;
        points.push_back({kRadius * std::cos(angle), kRadius * std::sin(angle)});
    }
    for (int i = 0; i < kSides; ++i) {
        const auto& a = points[static_cast<std::size_t>((i + kSides - 1) % kSides)];
        const auto& b = points[static_cast<std::size_t>(i)];
        const auto& c = points[static_cast<std::size_t>((i + 1) % kSides)];
        const double turn = std::remainder(std::atan2(c[1] - b[1], c[0] - b[0]) - std::atan2(b[1] - a[1], b[0] - a[0]),
                                           2.0 * std::numbers::pi);
        const double before = std::hypot(b[0] - a[0], b[1] - a[1]);
        const double after = std::hypot(c[0] - b[0], c[1] - b[1]);
        EXPECT_TRUE(AreArcFacets(turn, before, after)) << "vertex " << i << ", turn off by " << turn - kCornerTurn;
    }
}

// A regular polygon of 8 to 36 sides, its sides and turns worked out from
// points on one circle, is a circle drawn in coarse steps; one of fewer
// sides turns by corners, one of more is drawn finer than the arc step,
// and an octagon one of whose points is moved a hair off the circle is no
// regular polygon.
TEST(ArcFacets, ARegularPolygonOfEightTo36SidesIsACircleInCoarseSteps)
{
    const struct {
        int sides;
        bool round;
    } cases[] = {{4, false}, {6, false}, {8, true}, {12, true}, {36, true}, {72, false}};
    for (const auto& c : cases) {
        const Sides sides = SidesOf(RegularPolygon(c.sides));
        EXPECT_EQ(IsRoundPolygon(sides.lengths, sides.turns), c.round) << c.sides << " sides";
    }
    Outline moved = RegularPolygon(8);
    moved[3][0] += 1e-6;
    const Sides sides = SidesOf(moved);
    EXPECT_FALSE(IsRoundPolygon(sides.lengths, sides.turns));
}

class ArcFacetSizing : public SectionTest {
protected:
    // The outline drawn one line a side, moved `dx` along, generated and
    // cut into sides; the cut sized at the level. Outlines drawn in one
    // test lie far apart.
    SegmentedSection& SizeOutline(const Outline& outline, double dx, int level)
    {
        model.SetTolerance(0.001);
        std::vector<int> curves;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Point& a = outline[i];
            const Point& b = outline[(i + 1) % outline.size()];
            curves.push_back(Draw({{a[0] + dx, a[1]}, {b[0] + dx, b[1]}}));
        }
        const int id = GeneratePlane(curves);
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        cuts_.push_back(std::make_unique<SegmentedSection>(Section(id)));
        AssignMeshDivisions(cuts_.back()->Section(), level, 0.0);
        return *cuts_.back();
    }

    // The curve of the section from a to b, either way round, a and b moved
    // `dx` along.
    static const T_SCURVE_D* SideFromTo(const T_SECTION_D& section, Point a, Point b, double dx)
    {
        a[0] += dx;
        b[0] += dx;
        const auto at = [&section](int id, const Point& p) {
            const T_POINT_D* point = section.FindPoint(id);
            return point && std::hypot(point->xy[0] - p[0], point->xy[1] - p[1]) < 1e-9;
        };
        for (const auto& [id, curve] : section.curves) {
            const std::vector<int>& ids = curve->pointIds;
            if ((at(ids.front(), a) && at(ids.back(), b)) || (at(ids.front(), b) && at(ids.back(), a)))
                return curve.get();
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<SegmentedSection>> cuts_;
};

// A square 100 notched at its top left: the top line runs from (100, 100)
// to a quarter fillet of radius 10 about (20, 90) in `filletSteps` equal
// steps, which ends in a line 6 long down to a square step back to x = 0.
// The short line is more than twice as long as the fillet's coarsest facets.
Outline NotchedSquare(int filletSteps)
{
    const std::vector<double> steps(static_cast<std::size_t>(filletSteps), 90.0 / filletSteps);
    return Joined({{{0, 0}, {100, 0}, {100, 100}}, OnCircle(20, 90, 10, Stepped(90, steps)), {{10, 84}, {0, 84}}});
}

TEST_F(ArcFacetSizing, ALineBesideAFilletIsSizedAsALineHoweverFinelyTheFilletIsDrawn)
{
    // The lines are straight sides, no facets of the fillet, whether its
    // steps are 15, 5 or 2.5 degrees: neither asks the mesh to grow away
    // from it as a facet does, and the short line keeps a short line's
    // divisions of its own, two or more.
    double dx = 0.0;
    for (const int level : {1, 3, 5}) {
        for (const int steps : {6, 18, 36}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << ", " << steps << " steps");
            dx += 1000.0;
            const T_SECTION_D& cut = SizeOutline(NotchedSquare(steps), dx, level).Section();
            const T_SCURVE_D* shortLine = SideFromTo(cut, {10, 90}, {10, 84}, dx);
            const T_SCURVE_D* top = SideFromTo(cut, {100, 100}, {20, 100}, dx);
            ASSERT_TRUE(shortLine && top);
            EXPECT_GE(shortLine->meshDivisions, 2);
            EXPECT_EQ(shortLine->meshGrownSize, 0.0);
            EXPECT_EQ(top->meshGrownSize, 0.0);
        }
    }
}

// A regular hexagon of circumradius 50 whose corners are rounded to radius
// 5, each in three steps of 20 degrees: its sharpest turns are those between
// facets, none a corner.
Outline RoundedHexagon()
{
    const double r = 5.0, fromCorner = r / std::sin(60.0 * kDegree);
    Outline outline;
    for (int k = 0; k < 6; ++k) {
        const double centre = 50.0 - fromCorner, c = 60.0 * k * kDegree;
        const double cx = centre * std::cos(c), cy = centre * std::sin(c);
        const Outline fillet = OnCircle(cx, cy, r, Stepped(60.0 * k - 30.0, {20, 20, 20}));
        outline.insert(outline.end(), fillet.begin(), fillet.end());
    }
    return outline;
}

TEST_F(ArcFacetSizing, EveryFacetOfAShapeRoundAllTheWayIsSizedAsAFacet)
{
    // Each of the eighteen facets, well under the level's size, asks the
    // mesh to grow away from it to the arc's spacing at the level, wherever
    // the loop is taken up: the six fillets are alike. The coarse level
    // merges such steps, two divisions to three steps (0.67 a step, to
    // hundredths); the middle level divides each 1.5 times.
    const Outline hexagon = RoundedHexagon();
    for (const auto& [level, divisionsPerStep] : {std::pair{1, 0.67}, std::pair{3, 1.5}}) {
        SCOPED_TRACE(level);
        const double dx = 1000.0 * level;
        const T_SECTION_D& cut = SizeOutline(hexagon, dx, level).Section();
        for (std::size_t k = 0; k < hexagon.size(); k += 4) {
            for (std::size_t j = k; j < k + 3; ++j) {
                SCOPED_TRACE(j);
                const T_SCURVE_D* facet = SideFromTo(cut, hexagon[j], hexagon[j + 1], dx);
                ASSERT_TRUE(facet);
                const double length =
                    std::hypot(hexagon[j + 1][0] - hexagon[j][0], hexagon[j + 1][1] - hexagon[j][1]);
                EXPECT_NEAR(facet->meshGrownSize, length / divisionsPerStep, 1e-9 * length);
            }
        }
    }
}

TEST_F(ArcFacetSizing, ADiscIsSidesOfTwoFacetsFromWhichTheMeshGrowsLevelByLevel)
{
    // A circle of 36 lines alone is a disc: eighteen sides of two facets,
    // its points all kept. No side takes fewer divisions at a finer level,
    // and each lets the mesh grow away from it to no more than twice a
    // facet and no less at a coarser level.
    const Outline disc = RegularPolygon(36);
    const double facet = 2.0 * 50.0 * std::sin(5.0 * kDegree);
    int fewest = 0;
    double grown = 2.0 * facet;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const T_SECTION_D& cut = SizeOutline(disc, 1000.0 * level, level).Section();
        ASSERT_EQ(cut.curves.size(), 18u);
        int most = 0;
        double largest = 0.0;
        for (const auto& [id, side] : cut.curves) {
            EXPECT_EQ(side->pointIds.size(), 3u);
            EXPECT_GE(side->meshDivisions, fewest);
            EXPECT_GT(side->meshGrownSize, 0.0);
            EXPECT_LE(side->meshGrownSize, grown * (1.0 + 1e-12));
            most = std::max(most, side->meshDivisions);
            largest = std::max(largest, side->meshGrownSize);
        }
        fewest = most;
        grown = largest;
    }
}

TEST_F(ArcFacetSizing, ASideBentALittleBetweenTwoCornersIsSizedAsItsTwoLines)
{
    // A square 100 whose top is bent 2.5 up at 40 from its right end: two
    // lines of 40.1 and 60.1 turning 6 degrees, under an arc's sizing step,
    // between two corners. A bent side, not an arc drawn in fine steps:
    // neither line asks the mesh to grow away from it as a facet does.
    const Outline square{{0, 0}, {100, 0}, {100, 100}, {60, 102.5}, {0, 100}};
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        const double dx = 1000.0 * level;
        const T_SECTION_D& cut = SizeOutline(square, dx, level).Section();
        for (const auto& [from, to] : {std::pair<Point, Point>{{100, 100}, {60, 102.5}}, {{60, 102.5}, {0, 100}}}) {
            const T_SCURVE_D* line = SideFromTo(cut, from, to, dx);
            ASSERT_TRUE(line);
            EXPECT_EQ(line->meshGrownSize, 0.0);
        }
    }
}

TEST_F(ArcFacetSizing, ASideBentByAHairWhereAnotherDomainMeetsItIsNoArc)
{
    // A block 20 x 20 on the top of a plate 100 x 50, its right corner a
    // hair, 1e-7, above the plate's top: the plate's top is three straight
    // sides of 40, 20 and 40, bent where the block's sides end by less than
    // a side runs straight on, no facets of an arc. The ten sides, the
    // plate's six and the block's four, weigh alike.
    model.SetTolerance(0.001);
    const double hair = 1e-7;
    const std::vector<int> curves = {
        Draw({{0, 0}, {100, 0}}),     Draw({{100, 0}, {100, 50}}),        Draw({{100, 50}, {60, 50 + hair}}),
        Draw({{60, 50 + hair}, {40, 50}}), Draw({{40, 50}, {0, 50}}),     Draw({{0, 50}, {0, 0}}),
        Draw({{60, 50 + hair}, {60, 70}}), Draw({{60, 70}, {40, 70}}),    Draw({{40, 70}, {40, 50}})};
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    const double sides = 100 + 50 + 40 + 20 + 40 + 50 + 4 * 20;
    EXPECT_NEAR(MeanFeatureLength(SegmentedSection(Section(id)).Section()), sides / 10.0, 1e-6);
}

}  // namespace
