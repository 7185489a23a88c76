// Outlines whose elements should follow their material, each drawn every
// way the program offers and calculated at every level: calculated, the
// area exact, no level with fewer elements than the one before, every
// drawing within the level's gate of the drawing of a line a side, and J
// and the shear areas within the level's gates of an independent solver's
// values. Small members of each family; the benchmarks run the large ones
// and the seeded families at length.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "LevelRunChecks.h"
#include "MaterialFamilies.h"
#include "PropsShapes.h"

namespace {

using namespace material_families;
using outline_sweep::SweepResult;

// How far the independent values may lie from the exact ones: the
// extrapolation over three meshes is good to about this.
constexpr double kReferenceSpread = 1e-3;

// The gates by level: J's, and the shear areas' (none at level 1, whose two
// elements through a wall are meant for J).
double ShearAreaGate(int level)
{
    return level >= 5 ? 0.01 : level >= 3 ? 0.02 : 0.0;
}

struct FamilyRow {
    FamilyCase section;
    std::vector<int> levels;  // ascending
    // The ways drawn, every way of the case when empty: fewer where its
    // mesh is large, to keep the test quick.
    std::vector<Way> ways = {};
};

void PrintTo(const FamilyRow& row, std::ostream* os) { *os << row.section.shape.name; }

// Displacement-based elements give J and the shear areas from above.
void ExpectWithinGate(double value, double reference, double gate, const char* what)
{
    if (reference <= 0.0 || gate <= 0.0)
        return;
    EXPECT_GE(value, reference * (1.0 - kReferenceSpread)) << what;
    EXPECT_LE(value, reference * (1.0 + gate + kReferenceSpread)) << what;
}

class MaterialFamily : public ::testing::TestWithParam<FamilyRow> {};

TEST_P(MaterialFamily, EveryDrawingCalculatesInLevelOrderWithinTheGates)
{
    const FamilyRow& row = GetParam();
    const FamilyCase& c = row.section;
    const warping::Properties reference = ReferenceProperties(c);
    std::vector<drawing_ways::DrawingResult> lines;
    for (const Way way : row.ways.empty() ? WaysOf(c) : row.ways) {
        int fewest = 0;
        for (std::size_t i = 0; i < row.levels.size(); ++i) {
            const int level = row.levels[i];
            SCOPED_TRACE(std::string(drawing_ways::NameOf(way)) + " at level " + std::to_string(level));
            const auto calculated = drawing_ways::CalculateNextLevel(c.shape, way, level, c.angleStep, fewest);
            ASSERT_TRUE(calculated);
            const drawing_ways::DrawingResult& drawn = *calculated;
            if (way == Way::Lines)
                lines.push_back(drawn);
            else
                EXPECT_NEAR(drawn.result.torsion / lines[i].result.torsion, 1.0,
                            outline_sweep::TorsionBound(level));
            if (!drawing_ways::SamePoints(drawn.loops, lines[i].loops, c.shape.tolerance))
                continue;
            ExpectWithinGate(drawn.result.torsion, reference.torsion, outline_sweep::TorsionBound(level), "J");
            ExpectWithinGate(drawn.result.shearAreaX, reference.shearAreaX, ShearAreaGate(level), "Asx");
            ExpectWithinGate(drawn.result.shearAreaY, reference.shearAreaY, ShearAreaGate(level), "Asy");
        }
    }
}

const std::vector<int> kEveryLevel = {1, 2, 3, 4, 5};
const std::vector<Way> kLinesAndOneCurve = {Way::Lines, Way::Merged};

// The first case of a family that the seed draws.
template <typename Draw>
FamilyCase FirstDrawn(std::uint32_t seed, Draw draw)
{
    Draws draws(seed);
    return draw(draws);
}

// Holes whose sharp tips lie a few tolerances from the outline, five named
// and four from a seed. The tip's sides, divided at the level's spacing up
// to it, faced the outline's fine divisions across the gap: the coarse
// levels' meshes were poor, and the finer ones asked ends finer than the
// mesher can place, so that some calculated at no level.
std::vector<FamilyCase> HolesNearTheOutline()
{
    std::vector<FamilyCase> holes = {HoleNearOutlineCase(false, 1.5, 8.972, 18.0, 19.509),
                                     HoleNearOutlineCase(false, 1.0, 9.724, 7.8, 31.504),
                                     HoleNearOutlineCase(true, 1.77, 18.456, 7.1, 0.0),
                                     HoleNearOutlineCase(true, 1.2, 34.074, 6.1, 0.0),
                                     HoleNearOutlineCase(true, 1.5, 30.0, 30.0, 0.0)};
    Draws draws(20261216u);
    for (int i = 0; i < 4; ++i)
        holes.push_back(DrawnHoleNearOutline(draws));
    return holes;
}

// The finer levels of the nearly round wavy circle, of the one of 37 bumps
// and of the star with 2-degree tips, whose meshes are large, are left out;
// see the benchmarks. The slender ellipses, 3:1 to 5:1, are checked at
// every level: sized by their width from the third on, they take elements
// enough across their short axis for their shear areas; the 4:1 one, sized
// by 4 A / P, came 2.1 % over its shear area at the third level. Two of
// them are drawn in an odd number of sides, a short side across each end
// whose corners turn by more than an arc's facets do. One of 2.8:1 and 45
// sides, sized by a width as slender as the 2:1 ellipse's, came 2.35 % over
// its shear area at the third level. The seeded I's have flanges of near-square section on
// a thin web (2) and on a thick one (40); two more have webs about a tenth
// of their depth, on wide flanges and on flanges thinner than the web. The
// slots a few tenths wide, their ends in facets of 10 degrees, are the
// most finely faceted of the seeded ones, the short one with the most
// elements at level 5. The stars of 8, 10 and 11 points are the seeded
// ones; the sharp many-pointed two keep to levels 1-4, their finest level
// (and a star of 12 points) is in the benchmarks. So does a star of nine
// points, whose points carry a profile's share of the torsion and whose
// core's finest level missed its gate by a hair; its points of 4 degrees
// are slender, and take fewer elements through them than a profile's
// walls, nearest their gates at the second level. Rectangles, two and
// twelve drawn from a seed, square to 8:1, every way: sized by their
// mean side, those of 2.3:1 to 4:1, a little too thick to be walls, took two
// to four elements through them at the first four levels, J up to 9 % high
// at the coarse level and 0.85 % at the finest, the shear areas up to 5 % at
// the third, and fewer elements at a finer level than at the one before
// (155 x 44.7: 12, 61, 48); flat bars of 4:1 to 5.2:1, walls, took two at
// the coarse level, J 6.9 % high. Drawn as one curve split along its
// sides, a rectangle was measured across its split points as if they were
// corners, thicker than it is, and kept each split point as a node, the
// side's nodes bunched beside it: 1.2:1 came 7 % over J at the coarse
// level, 2.3:1 to 3.9:1 up to 2.4 % over their shear areas at the third.
std::vector<FamilyRow> Rows()
{
    std::vector<FamilyRow> rows = {
        {RoundCase(100, 45.0), kEveryLevel},
        {RoundCase(100, 30.0), kEveryLevel},
        {RoundCase(100, 10.0), kEveryLevel},
        {EllipticCase(50, 25, 12), kEveryLevel},
        {EllipticCase(50, 25, 36), kEveryLevel},
        {EllipticCase(60, 20, 36), kEveryLevel},
        {EllipticCase(100, 25, 36), kEveryLevel},
        {EllipticCase(100, 20, 36), kEveryLevel},
        {EllipticCase(66.5, 23.2, 29), kEveryLevel},
        {EllipticCase(81.5, 23.95, 25), kEveryLevel},
        {EllipticCase(52.5, 18.9, 45), kEveryLevel},
        {WavyCase(100, 7), {1, 2}, kLinesAndOneCurve},
        {WavyCase(300, 37), {1, 2}, kLinesAndOneCurve},
        {WavyCase(300, 20), kEveryLevel, {Way::Lines, Way::Dxf}},
        {FirstDrawn(20261214u, [](Draws& d) { return DrawnWavy(d, 1000); }), kEveryLevel, kLinesAndOneCurve},
        {ICase(200, 100, 10, 7), {1, 3, 5}, {Way::Lines}},
        {ICase(356, 58, 45, 11.1), kEveryLevel, kLinesAndOneCurve},
        {FirstDrawn(2, DrawnI), kEveryLevel, {Way::Lines}},
        {FirstDrawn(40, DrawnI), kEveryLevel, {Way::Lines}},
        {ICase(329.5, 268, 39.8, 28.9), {1, 3, 5}, {Way::Lines}},
        {ICase(167.5, 43.2, 13.9, 15.6), {1, 3, 5}, {Way::Lines}},
        {SlitCase(1, 10), kEveryLevel, kLinesAndOneCurve},
        {SlantedSlitCase(1, 10, 45), kEveryLevel},
        {SlotCase(20, 4, 30.0), kEveryLevel, {Way::Lines, Way::Arcs}},
        {SlotCase(35.6, 0.6, 10.0), kEveryLevel},
        {SlotCase(6.4, 0.4, 10.0), kEveryLevel},
        {HeatSinkCase(5, 1, 10), kEveryLevel, kLinesAndOneCurve},
        {FirstDrawn(11, DrawnHeatSink), kEveryLevel, {Way::Lines}},  // five fins 0.2 x 15
        {StarCase(5, 20), kEveryLevel, kLinesAndOneCurve},
        {StarCase(6, 2), {1, 2, 3}, {Way::Lines, Way::SplitMerged}},
        {StarCase(8, 18), kEveryLevel, {Way::Lines}},
        {StarCase(9, 4), {1, 2, 3, 4}, {Way::Lines}},
        {StarCase(9, 14), {1, 2, 3, 4}, {Way::Lines}},
        {StarCase(10, 4), {1, 2, 3, 4}, {Way::Lines}},
        {StarCase(11, 2), {1, 2, 3, 4}, {Way::Lines}},
        {ExtraPointsCase(100, 50, 4, 7), kEveryLevel},
        {ExtraPointsCase(200, 100, 36, 7), kEveryLevel, kLinesAndOneCurve},
        {ExtraPointsCase(124, 90, 30, 5), kEveryLevel},
        {ManyPointCircleCase(300, 20), kEveryLevel, kLinesAndOneCurve},
        {BlockCase(155, 44.7), kEveryLevel},
        {BlockCase(204.9, 48.8), kEveryLevel},
    };
    Draws blocks(20261215u);
    for (int i = 0; i < 12; ++i)
        rows.push_back({DrawnBlock(blocks), kEveryLevel});
    const std::vector<Way> linesCurveSplit = {Way::Lines, Way::Merged, Way::SplitMerged};
    for (const FamilyCase& hole : HolesNearTheOutline())
        rows.push_back({hole, kEveryLevel, linesCurveSplit});
    return rows;
}

std::string TestName(const std::string& text)
{
    std::string name = text;
    for (char& ch : name)
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Outlines, MaterialFamily, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return TestName(info.param.section.shape.name); });

// A disc or an ellipse costs about what the square or rectangle of its
// extent does: at every level, however drawn, at most kMostShare times its
// elements. Each drawn point stays a node, so a circle
// of a step of a few degrees, or a slender ellipse's short facets at its
// ends, take more at the coarse levels; the 10-degree step is the circle's
// own. Ellipses 4:1 and 5:1 took five times their rectangle's elements or
// more, 4:1 at the finer levels and 5:1 at the coarsest, sized as walls
// thinner than they are. The 4:1 ellipse drawn as one curve took 54 at the
// coarsest level, its 36 points all nodes, when its rectangle, sized by its
// mean side, took 12.
// Ellipses 2.9:1 to 3.4:1 of an odd number of sides, a short side across
// each end, were sized by their sides and took four to ten times their
// rectangle's elements at most levels.
TEST(MaterialFamilyRoundSections, CostAboutWhatTheRectangleOfTheirExtentDoes)
{
    constexpr double kMostShare = 4.0;
    const auto rectangle = [](double width, double height) {
        return PolygonCase("round", "rectangle", outline_sweep::Rectangle(0, 0, width, height));
    };
    const struct {
        FamilyCase round;
        double width, height;
        std::vector<Way> ways = {};  // every way of the case when empty
    } cases[] = {
        {RoundCase(100, 10.0), 100, 100},
        {RoundCase(100, 30.0), 100, 100},
        {RoundCase(100, 45.0), 100, 100},
        {RoundCase(40, 10.0), 40, 40},
        {EllipticCase(50, 25, 36), 100, 50},
        {EllipticCase(40, 25, 36), 80, 50},
        {EllipticCase(60, 20, 36), 120, 40},
        {EllipticCase(100, 25, 36), 200, 50},
        {EllipticCase(100, 20, 36), 200, 40},
        {EllipticCase(66.5, 23.2, 29), 133, 46.4},
        {EllipticCase(81.5, 23.95, 25), 163, 47.9},
        {EllipticCase(113.5, 42.6, 29), 227, 85.2},
    };
    for (const auto& c : cases) {
        const FamilyCase box = rectangle(c.width, c.height);
        for (const int level : kEveryLevel) {
            const SweepResult boxResult = drawing_ways::CalculateDrawing(box.shape, Way::Lines, level);
            ASSERT_EQ(boxResult.outcome, SweepResult::Calculated) << boxResult.why;
            for (const Way way : c.ways.empty() ? WaysOf(c.round) : c.ways) {
                SCOPED_TRACE(c.round.shape.name + ", " + drawing_ways::NameOf(way) + " at level "
                             + std::to_string(level));
                const SweepResult round = drawing_ways::CalculateDrawing(c.round.shape, way, level, c.round.angleStep);
                ASSERT_EQ(round.outcome, SweepResult::Calculated) << round.why;
                EXPECT_LE(round.elements, kMostShare * boxResult.elements);
            }
        }
    }
}

// Points along the sides of an obround whose half circles are drawn finer
// than the arc step, or in coarse facets, drawn as one curve or as lines,
// ask for no finer mesh than the outline without them: at every level about
// its elements.
TEST(MaterialFamilyPointsAlongSides, CostAboutWhatTheOutlineWithoutThemDoes)
{
    constexpr double kMostShare = 1.5;
    struct Obround {
        int arcSides;
        std::uint32_t seed;
    };
    for (const Obround obround : {Obround{36, 7}, Obround{8, 102}}) {
        const FamilyCase extraPoints = ExtraPointsCase(200, 100, obround.arcSides, obround.seed);
        const FamilyCase plain = PlainObroundCase(200, 100, obround.arcSides);
        for (const int level : kEveryLevel) {
            const SweepResult without = drawing_ways::CalculateDrawing(plain.shape, Way::Lines, level);
            ASSERT_EQ(without.outcome, SweepResult::Calculated) << without.why;
            for (const Way way : kLinesAndOneCurve) {
                SCOPED_TRACE(extraPoints.shape.name + ", " + drawing_ways::NameOf(way) + " at level "
                             + std::to_string(level));
                const SweepResult with = drawing_ways::CalculateDrawing(extraPoints.shape, way, level);
                ASSERT_EQ(with.outcome, SweepResult::Calculated) << with.why;
                EXPECT_LE(with.elements, kMostShare * without.elements);
            }
        }
    }
}

// Each level of the drawing takes more elements than the level before.
void ExpectEveryLevelTakesMoreElements(const FamilyCase& c, Way way)
{
    int before = 0;
    for (const int level : kEveryLevel) {
        SCOPED_TRACE(c.shape.name + ", " + drawing_ways::NameOf(way) + " at level " + std::to_string(level));
        const SweepResult result = drawing_ways::CalculateDrawing(c.shape, way, level, c.angleStep);
        ASSERT_EQ(result.outcome, SweepResult::Calculated) << result.why;
        EXPECT_GT(result.elements, before);
        before = result.elements;
    }
}

// An obround drawn one way: w x h, its half circles `arcSides` lines each.
struct ObroundDrawing {
    double width;
    double height;
    int arcSides;
    std::uint32_t seed;  // of the points along the sides; 0 for none
    Way way;
};

FamilyCase CaseOf(const ObroundDrawing& d)
{
    return d.seed == 0 ? PlainObroundCase(d.width, d.height, d.arcSides)
                       : ExtraPointsCase(d.width, d.height, d.arcSides, d.seed);
}

// Obrounds whose half circles are drawn in coarse facets, 6 to 22.5
// degrees, with points along their sides and without, every way: each
// level takes more elements than the level before. Two levels used to ask
// the same sizes of the arcs' facets, and a straight side beside them was
// graded from the facets at one level and evenly divided, coarser at its
// ends, at the next: a third of such drawings had a level with fewer or as
// many elements as the one before.
TEST(MaterialFamilyCoarseObrounds, EveryLevelTakesMoreElementsThanTheOneBefore)
{
    Draws draws(20261215u);
    for (int i = 0; i < 3; ++i) {
        const double width = std::round(draws.Uniform(60.0, 200.0));
        const double height = std::round(width * draws.Uniform(0.2, 0.8));
        const int arcSides = draws.Integer(8, 30);
        const auto seed = static_cast<std::uint32_t>(draws.Integer(1, 1000));
        for (const FamilyCase& c : {ExtraPointsCase(width, height, arcSides, seed),
                                    PlainObroundCase(width, height, arcSides)}) {
            for (const Way way : WaysOf(c))
                ExpectEveryLevelTakesMoreElements(c, way);
        }
    }
}

// Obrounds whose straight sides are graded beside their arcs' facets, drawn
// as lines, took fewer elements at a finer level: the sides' counts,
// rounded up alike at two levels, spread their surplus towards the sides'
// middles the more at the finer level, whose ends' nodes then lay farther
// apart and asked coarser sizes (89 x 55: 1,276 elements at level 3, 1,270
// at level 4; 176 x 81: 160 at level 1, 158 at level 2).
TEST(MaterialFamilyCoarseObrounds, AFinerLevelPlacesNoSideEndsFartherApart)
{
    for (const ObroundDrawing& d :
         {ObroundDrawing{89, 55, 22, 0, Way::Lines}, ObroundDrawing{176, 81, 9, 0, Way::Lines},
          ObroundDrawing{176, 81, 9, 894, Way::Lines}})
        ExpectEveryLevelTakesMoreElements(CaseOf(d), d.way);
}

// Obrounds whose half circles are drawn in facets well under the coarse
// level's size: each level takes more elements than the level before. The
// coarse level grew the mesh away from each facet to no more than the
// facet's length, one division a step as level 2 does, and the straight
// sides, graded up from the facets, took the same nodes at both levels:
// 185 x 108 with points along its sides took 903 elements at level 1 and
// 886 at level 2 drawn as lines, 912 and 852 drawn as one curve split in
// three; 151 x 50 split in three, 348 and 344.
TEST(MaterialFamilyCoarseObrounds, TheCoarseLevelGrowsAwayFromCoarseFacetsAtItsOwnSpacing)
{
    for (const ObroundDrawing& d :
         {ObroundDrawing{185, 108, 23, 345, Way::Lines}, ObroundDrawing{185, 108, 23, 345, Way::Dxf},
          ObroundDrawing{185, 108, 23, 345, Way::SplitMerged}, ObroundDrawing{185, 108, 23, 0, Way::SplitMerged},
          ObroundDrawing{151, 50, 14, 0, Way::SplitMerged}})
        ExpectEveryLevelTakesMoreElements(CaseOf(d), d.way);
}

// I sections drawn from a seed across the family's range, at the coarse
// level, where thick webs and compact flanges part most from the
// reference. The draws of seed 2 include an I 201 deep with flanges
// 146.2 x 20.7 on a web 16.2: seven times as wide as they are thick, but
// each two outstands three times as long as they are thick.
TEST(MaterialFamilyISections, SeededDrawsComeWithinTheCoarseLevelsGate)
{
    constexpr int kDraws = 16;
    constexpr int kLevel = 1;
    Draws draws(2);
    for (int i = 0; i < kDraws; ++i) {
        const FamilyCase c = DrawnI(draws);
        SCOPED_TRACE(c.shape.name);
        const drawing_ways::DrawingResult drawn = drawing_ways::CalculateWay(c.shape, Way::Lines, kLevel, c.angleStep);
        ASSERT_EQ(drawn.result.outcome, SweepResult::Calculated) << drawn.result.why;
        ExpectWithinGate(drawn.result.torsion, ReferenceProperties(c).torsion, outline_sweep::TorsionBound(kLevel),
                         "J");
    }
}

// Each hole near the outline that the family test draws has its J stored:
// a hole drawn otherwise, by a changed seed or generator, would go
// unchecked.
TEST(MaterialFamilyReferences, EveryHoleNearTheOutlineHasItsJ)
{
    for (const FamilyCase& hole : HolesNearTheOutline())
        EXPECT_GT(ReferenceProperties(hole).torsion, 0.0) << hole.shape.name;
}

// The independent solver against closed forms: a disc drawn as a polygon
// of 90 sides (J as the disc's scaled by the square of the polygon's share
// of its area, and Cowper's 6/7 A at Poisson's ratio 0), an ellipse alike,
// and a rectangle (Saint-Venant's series and 5/6 A).
TEST(MaterialFamilyReferences, MeetTheClosedForms)
{
    const double pi = std::numbers::pi;
    const int sides = 90;
    const double share = sides * std::sin(2 * pi / sides) / (2 * pi);
    const warping::Properties disc = ReferenceProperties(EllipticCase(50, 50, sides));
    EXPECT_NEAR(disc.torsion / props_shapes::InscribedPolygonTorsion(100, sides), 1.0, kReferenceSpread);
    EXPECT_NEAR(disc.shearAreaX / (6.0 / 7.0 * share * pi * 50 * 50), 1.0, kReferenceSpread);
    EXPECT_NEAR(disc.shearAreaY / (6.0 / 7.0 * share * pi * 50 * 50), 1.0, kReferenceSpread);

    const double a = 50, b = 20;
    const warping::Properties ellipse = ReferenceProperties(EllipticCase(a, b, sides));
    EXPECT_NEAR(ellipse.torsion / (pi * a * a * a * b * b * b / (a * a + b * b) * share * share), 1.0,
                kReferenceSpread);

    FamilyCase rectangle = PolygonCase("rectangles", "rectangle 200 x 100", outline_sweep::Rectangle(0, 0, 200, 100));
    rectangle.region = {};
    rectangle.region.rectangles = {{0, 0, 200, 100}};
    rectangle.region.cell = 10;
    const warping::Properties rectangleValues = ReferenceProperties(rectangle);
    EXPECT_NEAR(rectangleValues.torsion / props_shapes::RectangleTorsion(200, 100), 1.0, kReferenceSpread);
    EXPECT_NEAR(rectangleValues.shearAreaX / (5.0 / 6.0 * 20000), 1.0, kReferenceSpread);
    EXPECT_NEAR(rectangleValues.shearAreaY / (5.0 / 6.0 * 20000), 1.0, kReferenceSpread);
}

// The rings that follow a hole against closed forms: a tube and a hollow
// ellipse of similar outlines, each outline a polygon of 180 sides (J
// scaled as for the disc above). The tube's shear area is Cowper's
// 6 (1 + m²)² / (7 (1 + m²)² + 20 m²) A at Poisson's ratio 0, m the ratio
// of its radii; the hollow ellipse warps as the solid one, its J that of the
// solid less that of the hole.
TEST(MaterialFamilyReferences, RingsThatFollowAHoleMeetTheClosedForms)
{
    const double pi = std::numbers::pi;
    const int sides = 180;
    const double share = sides * std::sin(2 * pi / sides) / (2 * pi);
    const auto ring = [sides](double a, double b, double k) {
        FamilyCase c = PolygonCase("rings", "ring", PolygonPoints(sides, a, b), PolygonPoints(sides, k * a, k * b));
        c.region.growth = 1.4;
        return c;
    };
    const double m = 0.4, squares = (1 + m * m) * (1 + m * m);
    const warping::Properties tube = ReferenceProperties(ring(50, 50, m));
    const double tubeArea = share * pi * 50 * 50 * (1 - m * m);
    const double tubeTorsion = pi / 2 * std::pow(50, 4) * (1 - std::pow(m, 4)) * share * share;
    const double tubeShearArea = 6 * squares / (7 * squares + 20 * m * m) * tubeArea;
    EXPECT_NEAR(tube.torsion / tubeTorsion, 1.0, kReferenceSpread);
    EXPECT_NEAR(tube.shearAreaX / tubeShearArea, 1.0, kReferenceSpread);
    EXPECT_NEAR(tube.shearAreaY / tubeShearArea, 1.0, kReferenceSpread);

    const double a = 50, b = 25, k = 0.4;
    const warping::Properties hollow = ReferenceProperties(ring(a, b, k));
    EXPECT_NEAR(hollow.torsion / (pi * a * a * a * b * b * b / (a * a + b * b) * (1 - std::pow(k, 4)) * share * share),
                1.0, kReferenceSpread);
}

// A plate with a square hole, its corners sharp outside and in, the rings
// against the grid of rectangles: a ring's pieces beside a sharp corner of
// the hole must grow as the ring moves out, or the cells there stay as
// long as the ring is far from the hole however fine the mesh.
TEST(MaterialFamilyReferences, RingsThatFollowAHoleMeetTheGridOfRectangles)
{
    FamilyCase rings = PolygonCase("rings", "plate with a square hole", outline_sweep::Rectangle(0, 0, 100, 100),
                                   Reversed(outline_sweep::Rectangle(40, 40, 60, 60)));
    rings.region.centre = {50, 50};
    rings.region.growth = 1.4;
    const std::vector<std::array<double, 4>> plate = {
        {0, 0, 100, 40}, {0, 60, 100, 100}, {0, 40, 40, 60}, {60, 40, 100, 60}};
    const warping::Properties fromRings = ReferenceProperties(rings);
    const warping::Properties fromGrid = warping::ConvergedProperties(
        [&plate](int fineness) { return warping::RectanglesMesh(plate, 4.0 / fineness, 2 * fineness); }, true);
    EXPECT_NEAR(fromRings.torsion / fromGrid.torsion, 1.0, kReferenceSpread);
    EXPECT_NEAR(fromRings.shearAreaX / fromGrid.shearAreaX, 1.0, kReferenceSpread);
    EXPECT_NEAR(fromRings.shearAreaY / fromGrid.shearAreaY, 1.0, kReferenceSpread);
}

// A sharp star's reference against the stress function on a mesh twice as
// fine as the finest it extrapolates from: linear triangles give J from
// below, there a few tenths of a percent below the converged value.
TEST(MaterialFamilyReferences, SharpStarLiesJustAboveAFinerMeshsBound)
{
    const FamilyCase star = StarCase(6, 2);
    const ReferenceRegion& r = star.region;
    const double below =
        warping::StressFunctionTorsion(warping::RefinedTrianglesMesh(r.triangles, 8 * r.pieces, r.points));
    const double reference = ReferenceProperties(star).torsion;
    EXPECT_GE(reference, below);
    EXPECT_LE(reference, below * 1.003);
}

}  // namespace
