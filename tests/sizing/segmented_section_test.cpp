// The section cut into sides for sizing and meshing: a side drawn as several
// lines gives each its share of the side's divisions by length, rounded to
// the nearest count and never below one; the two faces of a curve shared
// by two domains are cut into sides that are each other's twins, so that the
// sizing divides them alike and both drawn faces get the same counts back;
// and the unlike facets of an ellipse pair into sides, where two unlike
// lines of a bent side, or a disc's facets that turn by 20 degrees, stay a
// side each.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "sections/SectionTestSupport.h"
#include "sizing/PlaneMeshSizing.h"
#include "sizing/SegmentedSection.h"

namespace {

using Point = std::array<double, 2>;

class SegmentedSectionTest : public SectionTest {
protected:
    // The plane section of these curves, copied as the meshing is given it.
    void Generate(const std::vector<int>& curves, T_SECTION_D& drawn)
    {
        const int id = GeneratePlane(curves);
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        CSectModel::CopySection(Section(id), drawn);
    }

    // The points of a section curve, in its order.
    static std::vector<Point> PointsOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
    {
        std::vector<Point> points;
        for (const int id : curve.pointIds) {
            const T_POINT_D* point = section.FindPoint(id);
            points.push_back(point ? Point{point->xy[0], point->xy[1]} : Point{NAN, NAN});
        }
        return points;
    }

    // The section curve running through exactly these points, in this order.
    static T_SCURVE_D* CurveThrough(const T_SECTION_D& section, const std::vector<Point>& points)
    {
        for (const auto& [id, curve] : section.curves) {
            if (PointsOf(section, *curve) == points)
                return curve.get();
        }
        return nullptr;
    }
};

struct ShareCase {
    const char* name;
    double width;   // of a rectangle of height 4, its bottom drawn as two lines
    double split;   // where the bottom's two lines meet
    int divisions;  // given to the bottom side
    int left, right;  // the counts each line gets back
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class DivisionShares : public SegmentedSectionTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(DivisionShares, EachLineOfASideGetsItsShareByLength)
{
    const ShareCase& c = GetParam();
    model.SetTolerance(0.01);
    const std::vector<int> curves = {Draw({{0, 0}, {c.split, 0}}), Draw({{c.split, 0}, {c.width, 0}}),
                                     Draw({{c.width, 0}, {c.width, 4}}), Draw({{c.width, 4}, {0, 4}}),
                                     Draw({{0, 4}, {0, 0}})};
    T_SECTION_D drawn;
    ASSERT_NO_FATAL_FAILURE(Generate(curves, drawn));

    SegmentedSection segmented(drawn);
    T_SECTION_D& cut = segmented.Section();
    ASSERT_EQ(cut.curves.size(), 4u) << "the bottom's two lines are one side";
    T_SCURVE_D* bottom = CurveThrough(cut, {{0, 0}, {c.split, 0}, {c.width, 0}});
    ASSERT_NE(bottom, nullptr);
    for (auto& [sideId, side] : cut.curves)
        side->meshDivisions = 2;
    bottom->meshDivisions = c.divisions;
    segmented.WriteMeshStateTo(drawn);

    const T_SCURVE_D* left = CurveThrough(drawn, {{0, 0}, {c.split, 0}});
    const T_SCURVE_D* right = CurveThrough(drawn, {{c.split, 0}, {c.width, 0}});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->meshDivisions, c.left);
    EXPECT_EQ(right->meshDivisions, c.right);
    // A side drawn as one line keeps what the side was given.
    EXPECT_EQ(CurveThrough(drawn, {{c.width, 0}, {c.width, 4}})->meshDivisions, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, DivisionShares,
    ::testing::Values(
        // Three tenths and seven tenths of ten, where equal shares give five each.
        ShareCase{"ByLength", 10, 3, 10, 3, 7},
        // 4/3 and 8/3: the nearest counts, where whole parts give 1 and 2 and
        // the next counts up 2 and 3.
        ShareCase{"RoundedToNearest", 9, 3, 4, 1, 3},
        // 0.04 and 3.96: a line of the side keeps at least one division.
        ShareCase{"AtLeastOne", 10, 0.1, 4, 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Two rectangles side by side share their middle line, drawn as a polyline
// and a line: each domain runs it its own way, one through the drawn curves,
// the other through their reversed copies. Cut into sides, the middle is one side in each
// loop, each the other's twin and running its points backwards; sized, the
// two agree, and each drawn face gets its twin's counts back.
TEST_F(SegmentedSectionTest, TheFacesOfASharedCurveAreTwinSidesDividedAlike)
{
    std::vector<int> curves = {Draw({{0, 0}, {10, 0}}),  Draw({{10, 0}, {25, 0}}),  Draw({{25, 0}, {25, 10}}),
                               Draw({{25, 10}, {10, 10}}), Draw({{10, 10}, {0, 10}}), Draw({{0, 10}, {0, 0}}),
                               Draw({{10, 0}, {10, 3}, {10, 6}}), Draw({{10, 6}, {10, 10}})};
    T_SECTION_D drawn;
    ASSERT_NO_FATAL_FAILURE(Generate(curves, drawn));

    SegmentedSection segmented(drawn);
    T_SECTION_D& cut = segmented.Section();
    const T_SCURVE_D* up = CurveThrough(cut, {{10, 0}, {10, 3}, {10, 6}, {10, 10}});
    const T_SCURVE_D* down = CurveThrough(cut, {{10, 10}, {10, 6}, {10, 3}, {10, 0}});
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_NE(up->id, down->id);
    EXPECT_EQ(up->twinCurveId, down->id);
    EXPECT_EQ(down->twinCurveId, up->id);
    for (const auto& [sideId, side] : cut.curves) {
        if (side.get() != up && side.get() != down) {
            EXPECT_EQ(side->twinCurveId, 0) << "side " << sideId;
        }
    }

    AssignMeshDivisions(cut, 3, 0.0);
    ASSERT_GT(up->meshDivisions, 1);
    EXPECT_EQ(up->meshDivisions, down->meshDivisions);
    segmented.WriteMeshStateTo(drawn);
    const std::vector<std::vector<Point>> pieces = {{{10, 0}, {10, 3}, {10, 6}}, {{10, 6}, {10, 10}}};
    for (const std::vector<Point>& piece : pieces) {
        const T_SCURVE_D* face = CurveThrough(drawn, piece);
        const T_SCURVE_D* twin = CurveThrough(drawn, {piece.rbegin(), piece.rend()});
        ASSERT_NE(face, nullptr);
        ASSERT_NE(twin, nullptr);
        EXPECT_GE(face->meshDivisions, 1);
        EXPECT_EQ(face->meshDivisions, twin->meshDivisions);
    }
}

// The turn, 0 to pi, at b from the line a-b to the line b-c.
double TurnAt(const Point& a, const Point& b, const Point& c)
{
    const double in = std::atan2(b[1] - a[1], b[0] - a[0]), out = std::atan2(c[1] - b[1], c[0] - b[0]);
    return std::fabs(std::remainder(out - in, 2.0 * std::numbers::pi));
}

struct PairingCase {
    const char* name;
    Polyline outline;  // drawn a line a side, closed
    // Whether some side is two facets of unlike length.
    bool pairsUnlikeFacets;
};

void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }

// An ellipse of semi-axes 60 and 20 drawn as 36 lines at even steps of its
// angle parameter: its facets run from 3.6 long at the ends of its long axis
// to 10.4 beside its short axis, each unlike the next but for the two
// either side of a short axis' end. As a disc's do, its facets pair into sides
// however unlike in length wherever two meet at a turn under 15 degrees, so
// that the mesher keeps their drawn common point a node; only at its sharp
// ends do they stay a side each. A rectangle 100 x 40 whose bottom is bent
// by 3 degrees at a point 40 along it is no arc: its two unlike lines stay a
// side each.
Polyline EllipseOutline()
{
    Polyline outline;
    for (int k = 0; k <= 36; ++k) {
        const double t = 2.0 * std::numbers::pi * (k % 36) / 36.0;
        outline.push_back({60.0 * std::cos(t), 20.0 * std::sin(t)});
    }
    return outline;
}

Polyline BentRectangle()
{
    const double dip = 40.0 * std::tan(3.0 * std::numbers::pi / 180.0) * 60.0 / 100.0;
    return {{0, 0}, {40, -dip}, {100, 0}, {100, 40}, {0, 40}, {0, 0}};
}

// A disc drawn as 18 lines: its facets turn by 20 degrees where they meet,
// more than a disc's facets pair across, so each line is a side of its own.
Polyline DiscOutline(int lines, double radius)
{
    Polyline outline;
    for (int k = 0; k <= lines; ++k) {
        const double t = 2.0 * std::numbers::pi * (k % lines) / lines;
        outline.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    return outline;
}

class FacetPairing : public SegmentedSectionTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(FacetPairing, UnlikeFacetsPairOnlyRoundADiscOrAnEllipse)
{
    const PairingCase& c = GetParam();
    model.SetTolerance(0.01);
    std::vector<int> curves;
    for (std::size_t i = 0; i + 1 < c.outline.size(); ++i)
        curves.push_back(Draw({c.outline[i], c.outline[i + 1]}));
    T_SECTION_D drawn;
    ASSERT_NO_FATAL_FAILURE(Generate(curves, drawn));

    SegmentedSection segmented(drawn);
    const T_SECTION_D& cut = segmented.Section();
    ASSERT_EQ(cut.loops.size(), 1u);
    // The loop's sides, each's points in the loop's direction.
    std::vector<std::vector<Point>> sides;
    for (const int entry : cut.loops.begin()->second->curveIds) {
        const T_SCURVE_D* side = cut.FindCurve(std::abs(entry));
        ASSERT_NE(side, nullptr);
        std::vector<Point> points = PointsOf(cut, *side);
        if (entry < 0)
            std::reverse(points.begin(), points.end());
        sides.push_back(points);
    }
    bool unlikePair = false;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const std::vector<Point>& side = sides[i];
        ASSERT_LE(side.size(), 3u) << "a side is one line or two facets";
        if (side.size() == 3) {
            const double first = std::hypot(side[1][0] - side[0][0], side[1][1] - side[0][1]);
            const double second = std::hypot(side[2][0] - side[1][0], side[2][1] - side[1][1]);
            unlikePair = unlikePair || std::fabs(first - second) > 0.01 * (first + second);
        }
        // Two lines, each a side alone, meet at a turn a disc's facets
        // would not pair across.
        const std::vector<Point>& next = sides[(i + 1) % sides.size()];
        if (side.size() == 2 && next.size() == 2 && c.pairsUnlikeFacets) {
            EXPECT_GE(TurnAt(side[0], side[1], next[1]), std::numbers::pi / 12.0) << "at side " << i;
        }
    }
    EXPECT_EQ(unlikePair, c.pairsUnlikeFacets);
    if (!c.pairsUnlikeFacets) {
        EXPECT_EQ(sides.size(), c.outline.size() - 1) << "a side a line";
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, FacetPairing,
                         ::testing::Values(PairingCase{"Ellipse", EllipseOutline(), true},
                                           PairingCase{"BentSide", BentRectangle(), false},
                                           PairingCase{"Disc18Lines", DiscOutline(18, 50.0), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A section whose loop names a curve, or whose curve names a point, that it
// does not hold has no outline to cut: the cut refuses it before cutting
// anything, in every build, rather than cutting a side too short or
// leaving it out.
TEST(SegmentedSectionRefusal, AMissingCurveOrPointIsNoSectionToCut)
{
    const auto square = [](const std::vector<int>& curveIds, const std::vector<int>& pointIds) {
        T_SECTION_D section;
        const Point corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int id = 1; id <= 4; ++id) {
            auto point = std::make_unique<T_POINT_D>();
            point->id = id;
            point->xy[0] = corners[id - 1][0];
            point->xy[1] = corners[id - 1][1];
            section.points[id] = std::move(point);
        }
        auto curve = std::make_unique<T_SCURVE_D>();
        curve->id = 1;
        curve->pointIds = pointIds;
        section.curves[1] = std::move(curve);
        auto loop = std::make_unique<T_LOOP_D>();
        loop->id = 1;
        loop->kind = LOOP_DOMAIN_OUTLINE;
        loop->curveIds = curveIds;
        section.loops[1] = std::move(loop);
        return section;
    };
    const T_SECTION_D whole = square({1}, {1, 2, 3, 4, 1});
    EXPECT_EQ(SegmentedSection(whole).Section().curves.size(), 4u) << "the square's four sides";
    const T_SECTION_D missingCurve = square({1, 2}, {1, 2, 3, 4, 1});
    EXPECT_THROW(SegmentedSection{missingCurve}, SectionNotWhole);
    const T_SECTION_D missingPoint = square({1}, {1, 2, 3, 5, 1});
    EXPECT_THROW(SegmentedSection{missingPoint}, SectionNotWhole);
}

}  // namespace
