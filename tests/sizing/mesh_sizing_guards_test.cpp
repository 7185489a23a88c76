// Rules of the mesh sizing, each on a section that needs it: a curve
// passing close to another part of the boundary is graded finer there (a
// pinch); points of two closed curves that coincide but for rounding are no
// gap to size the mesh by; walls that carry little of the torsion take fewer
// elements through them, and a compact flange more, by its outstand, and a
// web between flanges by half its length; a curve is graded only beside a
// markedly finer neighbour, and stays graded at the finer levels; a disc or
// an ellipse meshes at its coarsest level as at its second, is sized by its
// width from the third, is a wall only where its rectangle would be, and its
// uneven facet pairs take any even count; and
// a coarse arc's facet asks the mesh for the arc's spacing at every level,
// and takes its share of the arc's divisions. The corners round the core of a
// star whose points carry little of the torsion are graded finer.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <vector>

#include "mesh/CurveGrading.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/PlaneMeshSizing.h"
#include "sizing/SegmentedSection.h"
#include "sections/SectionTestSupport.h"
#include "support/StarOutline.h"

namespace {

class MeshSizingGuardTest : public SectionTest {
protected:
    // The section's curve that runs between the two points, either way.
    const T_SCURVE_D& CurveBetween(const T_SECTION_D& section, const double a[2], const double b[2]) const
    {
        const auto at = [&section](int pointId, const double xy[2]) {
            const T_POINT_D* point = section.FindPoint(pointId);
            return point && point->xy[0] == xy[0] && point->xy[1] == xy[1];
        };
        for (const auto& [id, curve] : section.curves) {
            const int first = curve->pointIds.front(), last = curve->pointIds.back();
            if ((at(first, a) && at(last, b)) || (at(first, b) && at(last, a)))
                return *curve;
        }
        ADD_FAILURE() << "no curve between the points";
        return *section.curves.begin()->second;
    }

    // A polygon drawn a line a side.
    std::vector<int> DrawLines(const Polyline& corners)
    {
        std::vector<int> ids;
        for (std::size_t i = 0; i + 1 < corners.size(); ++i)
            ids.push_back(Draw({corners[i], corners[i + 1]}));
        return ids;
    }

    // The polygon drawn a line a side and cut into sides as it is meshed,
    // sized at each level in turn, each sizing handed to `check`.
    void SizeEveryLevelOfCut(const Polyline& outline, const std::function<void(const T_SECTION_D&, int)>& check)
    {
        const int id = GeneratePlane(DrawLines(outline));
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        SegmentedSection segmented(*model.FindSection(id));
        T_SECTION_D& cut = segmented.Section();
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(level);
            AssignMeshDivisions(cut, level, 0.0);
            check(cut, level);
        }
    }

    // A block 100 wide and `height` high with a fin `fin` thick standing 40
    // high on the middle of its top, drawn a line a side; none when refused.
    T_SECTION_D* BlockWithFin(double height, double fin)
    {
        const double left = 50 - fin / 2, right = 50 + fin / 2;
        const int id = GeneratePlane(DrawLines({{0, 0},
                                                {100, 0},
                                                {100, height},
                                                {right, height},
                                                {right, height + 40},
                                                {left, height + 40},
                                                {left, height},
                                                {0, height},
                                                {0, 0}}));
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        return model.FindSection(id);
    }

    // An I `width` wide and `depth` deep, its flanges `flange` thick on a web
    // `web` thick in the middle, drawn a line a side; none when refused.
    T_SECTION_D* ISection(double width, double depth, double flange, double web)
    {
        const double left = (width - web) / 2, right = left + web;
        const int id = GeneratePlane(DrawLines({{0, 0}, {width, 0}, {width, flange}, {right, flange},
                                                {right, depth - flange}, {width, depth - flange}, {width, depth},
                                                {0, depth}, {0, depth - flange}, {left, depth - flange},
                                                {left, flange}, {0, flange}, {0, 0}}));
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        return model.FindSection(id);
    }
};

// A plate 100 square with a round hole of radius 20 that comes within 2 of
// its bottom side at x = 50: the bottom side is graded finer there, at
// least twice as finely as along the rest of it; the top side, far from
// the hole, keeps its plain divisions.
TEST_F(MeshSizingGuardTest, ASideBesideANarrowLigamentIsGradedThere)
{
    std::vector<int> curves = DrawRectangle(0, 0, 100, 100);
    curves.push_back(DrawCircle(50, 22, 20, 36));
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    T_SECTION_D& section = *model.FindSection(id);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        AssignMeshDivisions(section, level, 0.0);
        const double lowerLeft[2] = {0, 0}, lowerRight[2] = {100, 0}, upperLeft[2] = {0, 100},
                     upperRight[2] = {100, 100};
        const T_SCURVE_D& bottom = CurveBetween(section, lowerLeft, lowerRight);
        const T_SCURVE_D& top = CurveBetween(section, upperLeft, upperRight);
        EXPECT_TRUE(top.meshPinches.empty());
        const double own = bottom.meshOwnSpacing;
        ASSERT_GT(own, 0.0);
        bool nearLigament = false;
        for (const auto& [at, spacing] : bottom.meshPinches) {
            EXPECT_LT(spacing, own / 2.0);
            nearLigament = nearLigament || std::fabs(at - 50.0) <= own;
        }
        EXPECT_TRUE(nearLigament) << ::testing::PrintToString(bottom.meshPinches) << " own " << own;
    }
}

// A disc of radius 50 with a hole of radius 10 drawn beside its edge, both
// closed curves of 36 segments; the hole's start is then moved to 1e-8 from
// the disc's start at (50, 0), where the two coincide but for rounding
// (within 1e-9 of the extent). The curves are sized by their own segments,
// not by that hair of a gap: tens of divisions each, not billions.
TEST_F(MeshSizingGuardTest, PointsCoincidingButForRoundingAreNoGap)
{
    const int disc = DrawCircle(0, 0, 50, 36);
    const int hole = DrawCircle(30, 0, 10, 36);
    const int id = GeneratePlane({disc, hole});
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    T_SECTION_D& section = *model.FindSection(id);
    int moved = 0;
    for (auto& [pointId, point] : section.points) {
        if (point->xy[0] == 40.0 && point->xy[1] == 0.0) {
            point->xy[0] = 50.0 - 1e-8;
            ++moved;
        }
    }
    ASSERT_EQ(moved, 1);
    for (int level = 1; level <= 5; ++level) {
        AssignMeshDivisions(section, level, 0.0);
        for (const auto& [curveId, curve] : section.curves) {
            EXPECT_GT(curve->meshDivisions, 0) << "level " << level;
            EXPECT_LT(curve->meshDivisions, 1000) << "level " << level;
        }
    }
}

// A wall's faces are divided so that a level's number of elements goes
// through it: 2, 3.5, 5.5, 7.5 and 10.5 at levels 1 to 5. Walls carrying
// under 5 % of the section's torsion, as a fin on a block does, take the
// coarse level's 2 and only 0.4 of each finer level's step: 2, 2.6, 3.4,
// 4.2 and 5.4. The fin faces are 40 long, their count rounded up to even.
// A fin 16 thick on a block 30 high carries about 4 % of the torsion, one
// 20 thick about 7 %: the two lie either side of that share.
TEST_F(MeshSizingGuardTest, WallsCarryingLittleTorsionTakeFewerElementsThroughThem)
{
    struct Case {
        double fin;
        bool minor;
        std::vector<double> elementsThrough;  // levels 1 to 5
    };
    const Case cases[] = {
        {16.0, true, {2.0, 2.6, 3.4, 4.2, 5.4}},
        {20.0, false, {2.0, 3.5, 5.5, 7.5, 10.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fin);
        T_SECTION_D* generated = BlockWithFin(30, c.fin);
        ASSERT_NE(generated, nullptr);
        T_SECTION_D& section = *generated;
        const double foot[2] = {50 + c.fin / 2, 30}, top[2] = {50 + c.fin / 2, 70};
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(level);
            AssignMeshDivisions(section, level, 0.0);
            const int atLeast = static_cast<int>(std::ceil(40.0 * c.elementsThrough[level - 1] / c.fin - 1e-9));
            EXPECT_EQ(CurveBetween(section, foot, top).meshDivisions, atLeast + atLeast % 2);
            EXPECT_EQ(section.meshAlignsFacingNodes, c.minor);
        }
    }
}

// Fins 30 high on a plate 100 x 10, itself a wall carrying nearly all the
// torsion: five fins 2 thick carry near 1 % of it and are judged with the
// plate, taking a profile's 2, 3.5, 5.5, 7.5 and 10.5 elements through them;
// five fins 0.2 thick carry a thousand times less, are judged by that, and
// take about the coarse level's 2 at every level, their faces not graded
// finer across their own thickness.
TEST_F(MeshSizingGuardTest, FinsOnAWallTakeTheElementsOfWhatTheyCarry)
{
    struct Case {
        double fin;
        std::vector<double> leastThrough;  // levels 1 to 5
        std::vector<double> mostThrough;
        bool minor;
    };
    const std::vector<double> profile = {2.0, 3.5, 5.5, 7.5, 10.5};
    model.SetTolerance(0.01);
    const Case cases[] = {
        {2.0, profile, profile, false},
        {0.2, {2.0, 2.0, 2.0, 2.0, 2.0}, {2.0, 2.2, 2.3, 2.4, 2.6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fin);
        Polyline outline = {{0, 0}, {100, 0}, {100, 10}};
        for (int k = 4; k >= 0; --k) {
            const double x = 20.0 * k + 10.0;
            outline.insert(outline.end(), {{x + c.fin / 2, 10}, {x + c.fin / 2, 40}, {x - c.fin / 2, 40},
                                           {x - c.fin / 2, 10}});
        }
        outline.insert(outline.end(), {{0, 10}, {0, 0}});
        const int id = GeneratePlane(DrawLines(outline));
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        T_SECTION_D& section = *model.FindSection(id);
        const double foot[2] = {50 + c.fin / 2, 10}, top[2] = {50 + c.fin / 2, 40};
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(level);
            AssignMeshDivisions(section, level, 0.0);
            const T_SCURVE_D& face = CurveBetween(section, foot, top);
            const auto divisions = [&c](double through) {
                const int atLeast = static_cast<int>(std::ceil(30.0 * through / c.fin - 1e-9));
                return atLeast + atLeast % 2;
            };
            EXPECT_GE(face.meshDivisions, divisions(c.leastThrough[level - 1]));
            EXPECT_LE(face.meshDivisions, divisions(c.mostThrough[level - 1]));
            if (c.minor) {
                EXPECT_EQ(face.meshOwnSpacing, 0.0);
            }
            EXPECT_EQ(section.meshAlignsFacingNodes, c.minor);
        }
    }
}

// An I 329.5 deep with flanges 268 x 39.8 on a web 28.9: its walls carry
// under half of its compact shape's torsion, and each flange is two
// outstands of (268 - 28.9) / 2, a third as thick as they are long, each
// flange carrying over a quarter of the walls' torsion. At level 1 a
// flange takes 2 x (1 + 1.4 (39.8 / 119.55 - 0.1) / 0.9) = 2.72 elements
// through it, not the 2 of a thin wall, nor the 2.15 its width would give:
// 18.3 along its outer face against 13.5 and 14.5.
TEST_F(MeshSizingGuardTest, AFlangeTakesElementsThroughItByItsOutstand)
{
    const double depth = 329.5, width = 268, flange = 39.8, web = 28.9;
    const double left = (width - web) / 2;
    T_SECTION_D* generated = ISection(width, depth, flange, web);
    ASSERT_NE(generated, nullptr);
    T_SECTION_D& section = *generated;
    AssignMeshDivisions(section, 1, 0.0);
    const double through = 2.0 * (1.0 + 1.4 * (flange / left - 0.1) / 0.9);
    const double corner[2] = {0, 0}, end[2] = {width, 0};
    // Within one even step of its outer face's length over that size.
    EXPECT_NEAR(CurveBetween(section, corner, end).meshDivisions, width * through / flange, 2.0);
}

// An I 100 wide and 120 deep, flanges 10 thick on a web 24 thick: each face
// of the web runs 100 from one flange to the other and carries over a
// quarter of the walls' torsion. Disturbed at both of its joints, it is as
// compact as half its length, 24 / 50, not 24 / 100, and takes
// 1 + 1.4 (0.48 - 0.1) / 0.9 = 1.59 times the level's elements through
// it: 100 x 2 x 1.59 / 24 = 13.3 divisions at level 1, not the 10.1 its
// whole length would give, and 10.5 x 1.59 at level 5.
TEST_F(MeshSizingGuardTest, AWebBetweenFlangesIsAsCompactAsHalfItsLength)
{
    const double width = 100, depth = 120, flange = 10, web = 24;
    const double right = (width + web) / 2;
    T_SECTION_D* generated = ISection(width, depth, flange, web);
    ASSERT_NE(generated, nullptr);
    T_SECTION_D& section = *generated;
    const double gain = 1.0 + 1.4 * (web / ((depth - 2 * flange) / 2) - 0.1) / 0.9;
    const double foot[2] = {right, flange}, head[2] = {right, depth - flange};
    struct Case {
        int level;
        double elementsThrough;  // of a thin wall
    };
    for (const Case c : {Case{1, 2.0}, Case{3, 5.5}, Case{5, 10.5}}) {
        SCOPED_TRACE(c.level);
        AssignMeshDivisions(section, c.level, 0.0);
        // Rounded, then up to even.
        EXPECT_NEAR(CurveBetween(section, foot, head).meshDivisions, 100 * c.elementsThrough * gain / web, 1.5);
    }
}

// The block's top beside a fin is graded from the fin face's spacing at
// their corner where that spacing is under half the top's own (the level's
// size there), and at every finer level after, its spacing there never
// coarser than the level before asked. A fin 11 thick at level 5 (faces
// divided at 2 against the top's 4.45) grades it. A fin 12 thick grades it
// at level 3 (3.33 against 7.33) and keeps it graded at level 4, where
// 2.86 is not under half of 5.5: evenly divided, the top took 5.5 at the
// corner where level 3 had asked 3.33. A fin 20 thick leaves the top its
// plain even divisions at every level, as the block's sides beside the top
// and bottom, divided alike, are left.
TEST_F(MeshSizingGuardTest, ACurveIsGradedOnlyBesideAMarkedlyFinerNeighbour)
{
    struct Case {
        double fin;
        int level;
        bool graded;
    };
    for (const Case& c : {Case{11.0, 5, true}, Case{12.0, 4, true}, Case{20.0, 5, false}}) {
        SCOPED_TRACE(c.fin);
        T_SECTION_D* generated = BlockWithFin(100, c.fin);
        ASSERT_NE(generated, nullptr);
        T_SECTION_D& section = *generated;
        const double corner[2] = {100, 100}, foot[2] = {50 + c.fin / 2, 100}, tip[2] = {50 + c.fin / 2, 140},
                     lowerRight[2] = {100, 0};
        double coarserAtFoot = std::numeric_limits<double>::infinity();
        for (int level = 1; level <= c.level; ++level) {
            SCOPED_TRACE(level);
            AssignMeshDivisions(section, level, 0.0);
            const T_SCURVE_D& top = CurveBetween(section, corner, foot);
            const T_SCURVE_D& fin = CurveBetween(section, foot, tip);
            const T_POINT_D* first = section.FindPoint(top.pointIds.front());
            ASSERT_NE(first, nullptr);
            const bool footFirst = first->xy[0] == foot[0];
            const double finSpacing = 40.0 / fin.meshDivisions;
            const double topLength = 100.0 - foot[0];
            if (top.meshOwnSpacing > 0.0) {
                const double atFoot = footFirst ? top.meshFirstSpacing : top.meshLastSpacing;
                EXPECT_DOUBLE_EQ(atFoot, std::min(finSpacing, coarserAtFoot));
                coarserAtFoot = atFoot;
            } else {
                EXPECT_GE(finSpacing, topLength / top.meshDivisions / 2.0);
                EXPECT_EQ(top.meshDivisions % 2, 0);
                EXPECT_LE(topLength / top.meshDivisions, coarserAtFoot);
                coarserAtFoot = topLength / top.meshDivisions;
            }
            if (level == c.level) {
                EXPECT_EQ(top.meshOwnSpacing > 0.0, c.graded);
            }
            EXPECT_EQ(CurveBetween(section, lowerRight, corner).meshOwnSpacing, 0.0);
        }
    }
}

// What the sizing asks of a curve at a level: its divisions, the spacing at
// its first and last point, and the size the mesh takes away from it. A
// count of 0 (a facet the mesher settles as one division) and 2 alike give
// one division, halved.
struct AskedOfCurve {
    int divisions;
    double first, last, away;
};

// The length of a curve along its points.
double LengthOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < curve.pointIds.size(); ++i) {
        const T_POINT_D* a = section.FindPoint(curve.pointIds[i]);
        const T_POINT_D* b = section.FindPoint(curve.pointIds[i + 1]);
        if (a == nullptr || b == nullptr) {
            ADD_FAILURE() << "a point of curve " << curve.id << " is missing";
            return std::numeric_limits<double>::quiet_NaN();
        }
        length += std::hypot(b->xy[0] - a->xy[0], b->xy[1] - a->xy[1]);
    }
    return length;
}

AskedOfCurve AskedOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    const int divisions = std::max(curve.meshDivisions, 2);
    const double even = LengthOf(section, curve) / divisions;
    const bool graded = curve.meshOwnSpacing > 0.0;
    return {divisions, graded ? curve.meshFirstSpacing : even, graded ? curve.meshLastSpacing : even,
            curve.meshGrownSize > 0.0 ? curve.meshGrownSize : even};
}

struct Obround {
    double width, height;
    int arcSides;
};

// An obround whose half circles take `arcSides` lines each, closed.
Polyline ObroundOutline(const Obround& o)
{
    const double r = o.height / 2.0;
    Polyline points{{r, 0}, {o.width - r, 0}};
    for (int k = 1; k <= o.arcSides; ++k) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * k / o.arcSides;
        points.push_back({o.width - r + r * std::cos(t), r + r * std::sin(t)});
    }
    points.push_back({r, o.height});
    for (int k = 1; k <= o.arcSides; ++k) {
        const double t = std::numbers::pi / 2 + std::numbers::pi * k / o.arcSides;
        points.push_back({r + r * std::cos(t), r + r * std::sin(t)});
    }
    points.back() = points.front();
    return points;
}

// Obrounds whose half circles are drawn in coarse facets (6, 7.5 and 12.9
// degrees), a line a side: no level asks any curve for fewer divisions, a
// coarser spacing at either end or a coarser size away from it than the
// level before. The straight sides beside the arcs were graded from the
// facets' spacing at one level and evenly divided, coarser at their ends,
// at the next; a facet longer than the level's size was divided as a short
// line, four times at level 4.
TEST_F(MeshSizingGuardTest, EveryLevelAsksNoCoarserSizesThanTheLevelBefore)
{
    for (const Obround o : {Obround{124, 90, 30}, Obround{118, 94, 24}, Obround{151, 50, 14}}) {
        SCOPED_TRACE(::testing::Message() << "obround " << o.width << " x " << o.height << " of " << o.arcSides);
        const int id = GeneratePlane(DrawLines(ObroundOutline(o)));
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        T_SECTION_D& section = *model.FindSection(id);
        std::map<int, AskedOfCurve> before;
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(level);
            AssignMeshDivisions(section, level, 0.0);
            for (const auto& [curveId, curve] : section.curves) {
                const AskedOfCurve asked = AskedOf(section, *curve);
                if (const auto coarser = before.find(curveId); coarser != before.end()) {
                    SCOPED_TRACE(curveId);
                    EXPECT_GE(asked.divisions, coarser->second.divisions);
                    EXPECT_LE(asked.first, coarser->second.first);
                    EXPECT_LE(asked.last, coarser->second.last);
                    EXPECT_LE(asked.away, coarser->second.away);
                }
                before[curveId] = asked;
            }
        }
    }
}

// The lengths of a curve's first and last boundary segments as the mesher
// places its nodes at the level's count, halved for the quadrilateral split.
std::array<double, 2> PlacedEnds(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    const double length = LengthOf(section, curve);
    const int n = std::max(curve.meshDivisions / 2, 1);
    if (curve.meshOwnSpacing <= 0.0)
        return {length / n, length / n};
    const CurveGrading grading{curve.meshFirstSpacing, curve.meshLastSpacing, curve.meshOwnSpacing, curve.meshPinches};
    const std::vector<double> at = GradedArcLengths(length, grading, n);
    return at.empty() ? std::array<double, 2>{length, length} : std::array<double, 2>{at.front(), length - at.back()};
}

// Obrounds whose straight sides are graded beside their arcs' facets: no
// level places a curve's end nodes farther apart than the level before.
// At a count rounded up alike at two levels, the finer level's flatter
// grading spread the surplus towards the side's middle, and its ends' nodes
// moved apart (89 x 55 of 22 sides a half circle: the side's end segments
// a fifth longer at level 4 than at level 3); the nodes there asked coarser
// sizes, and the finer level meshed with fewer elements.
TEST_F(MeshSizingGuardTest, NoLevelPlacesACurvesEndNodesFartherApartThanTheLevelBefore)
{
    for (const Obround o : {Obround{89, 55, 22}, Obround{176, 81, 9}, Obround{124, 90, 30}}) {
        SCOPED_TRACE(::testing::Message() << "obround " << o.width << " x " << o.height << " of " << o.arcSides);
        const int id = GeneratePlane(DrawLines(ObroundOutline(o)));
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        T_SECTION_D& section = *model.FindSection(id);
        std::map<int, std::array<double, 2>> before;
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(level);
            AssignMeshDivisions(section, level, 0.0);
            for (const auto& [curveId, curve] : section.curves) {
                const std::array<double, 2> ends = PlacedEnds(section, *curve);
                if (const auto coarser = before.find(curveId); coarser != before.end()) {
                    SCOPED_TRACE(curveId);
                    EXPECT_LE(ends[0], coarser->second[0] * (1.0 + 1e-9));
                    EXPECT_LE(ends[1], coarser->second[1] * (1.0 + 1e-9));
                }
                before[curveId] = ends;
            }
        }
    }
}

// A bump 100 wide and 10 high on a square 10,000: its top, graded from
// its corners, takes 10 divisions and its ends' spacing from the third
// level on. A finer level that asks no more of a graded curve, neither at
// its ends nor in count, keeps the coarser level's nodes on it, so that its
// mesh does not move for nothing; the top took a finer spacing at its
// middle at the fourth level and moved its nodes towards its ends.
TEST_F(MeshSizingGuardTest, AGradedCurveAskedNoMoreKeepsItsNodes)
{
    const Polyline outline = {{0, 0},        {10000, 0},    {10000, 10000}, {5050, 10000}, {5050, 10010},
                              {4950, 10010}, {4950, 10000}, {0, 10000},     {0, 0}};
    std::map<int, std::array<double, 4>> before;
    int kept = 0;
    SizeEveryLevelOfCut(outline, [&](const T_SECTION_D& cut, int) {
        for (const auto& [curveId, curve] : cut.curves) {
            const std::array<double, 4> grading{static_cast<double>(curve->meshDivisions), curve->meshFirstSpacing,
                                                curve->meshLastSpacing, curve->meshOwnSpacing};
            const auto was = before.find(curveId);
            if (was != before.end() && was->second[3] > 0.0 && grading[0] == was->second[0]
                && grading[1] == was->second[1] && grading[2] == was->second[2]) {
                SCOPED_TRACE(curveId);
                EXPECT_EQ(grading[3], was->second[3]);
                ++kept;
            }
            before[curveId] = grading;
        }
    });
    EXPECT_GT(kept, 0);
}

// An ellipse of semi-axes a and b drawn in n points at even steps of its
// angle parameter, closed.
Polyline EllipseOutline(double a, double b, int n)
{
    Polyline outline;
    for (int k = 0; k <= n; ++k) {
        const double t = 2.0 * std::numbers::pi * (k % n) / n;
        outline.push_back({a * std::cos(t), b * std::sin(t)});
    }
    return outline;
}

// The length round a closed polygon, P.
double LengthRoundOf(const Polyline& outline)
{
    double perimeter = 0.0;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        perimeter += std::hypot(outline[i + 1][0] - outline[i][0], outline[i + 1][1] - outline[i][1]);
    return perimeter;
}

// The width of a closed polygon, 4 A / P: a disc's diameter, nearer the
// short axis for a slender ellipse.
double WidthOf(const Polyline& outline)
{
    double twiceArea = 0.0;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        twiceArea += outline[i][0] * outline[i + 1][1] - outline[i + 1][0] * outline[i][1];
    return 2.0 * std::fabs(twiceArea) / LengthRoundOf(outline);
}

// A disc drawn in 12 lines of 30 degrees and an ellipse of semi-axes 60 and
// 20 in 36, each alone, cut into sides as they are meshed: level 1 asks each
// side for what level 2 asks, its divisions, its spacing at its ends and the
// size the mesh grows to away from it. Level 1's own size, half the disc's
// width, would grow the mesh from the disc's long facets to 24.7, not 16.5,
// and left a fan of long facets.
TEST_F(MeshSizingGuardTest, ADiscOrAnEllipseMeshesAtItsCoarsestLevelAsAtItsSecond)
{
    struct Case {
        const char* name;
        Polyline outline;
    };
    for (const Case& c : {Case{"disc", EllipseOutline(50, 50, 12)}, Case{"ellipse", EllipseOutline(60, 20, 36)}}) {
        SCOPED_TRACE(c.name);
        const int id = GeneratePlane(DrawLines(c.outline));
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        SegmentedSection segmented(*model.FindSection(id));
        T_SECTION_D& cut = segmented.Section();
        AssignMeshDivisions(cut, 2, 0.0);
        std::map<int, AskedOfCurve> second;
        for (const auto& [curveId, curve] : cut.curves)
            second[curveId] = AskedOf(cut, *curve);
        AssignMeshDivisions(cut, 1, 0.0);
        for (const auto& [curveId, curve] : cut.curves) {
            SCOPED_TRACE(curveId);
            const AskedOfCurve first = AskedOf(cut, *curve);
            EXPECT_EQ(first.divisions, second.at(curveId).divisions);
            EXPECT_DOUBLE_EQ(first.first, second.at(curveId).first);
            EXPECT_DOUBLE_EQ(first.last, second.at(curveId).last);
            EXPECT_DOUBLE_EQ(first.away, second.at(curveId).away);
        }
    }
}

// A slender ellipse's width is at most 1.25 times its thickness, a little
// under 4 A / P of an ellipse 2:1.
double SlenderWidthOf(const Polyline& outline, double thickness)
{
    return std::min(WidthOf(outline), 1.25 * thickness);
}

// The size of a disc or an ellipse `thickness` thick by level: P / pi over
// the second level's 6 at the first two, its width over 8, 10 and 14 at the
// third to the fifth.
std::array<double, 5> RoundSizesByLevel(const Polyline& outline, double thickness)
{
    const double round = LengthRoundOf(outline) / std::numbers::pi, width = SlenderWidthOf(outline, thickness);
    return {round / 6.0, round / 6.0, width / 8.0, width / 10.0, width / 14.0};
}

// The ellipse of semi-axes 60 and 20 drawn in 36 lines, cut into sides as it
// is meshed. Its size is its length round over pi, P / pi, at the first two
// levels over 6 (the second level's); from the third level on its width
// over the level's 8, 10 and 14: 4 A / P of the drawn polygon, 56.2, but no
// more than 1.25 times its thickness, 50; not 85.0. The mesh grows away from
// its longer facets to that size, from none further.
TEST_F(MeshSizingGuardTest, AnEllipseIsSizedByItsWidthFromTheThirdLevel)
{
    const Polyline outline = EllipseOutline(60, 20, 36);
    const std::array<double, 5> sizes = RoundSizesByLevel(outline, 40.0);
    SizeEveryLevelOfCut(outline, [&sizes](const T_SECTION_D& cut, int level) {
        double grownTo = 0.0;
        for (const auto& [curveId, curve] : cut.curves)
            grownTo = std::max(grownTo, curve->meshGrownSize);
        EXPECT_NEAR(grownTo, sizes[level - 1], 1e-9 * sizes[level - 1]);
    });
}

// The outline as drawn and turned by 30 degrees.
std::vector<Polyline> AsDrawnAndTurned(const Polyline& drawn)
{
    const double turn = 30.0 * std::numbers::pi / 180.0;
    Polyline turned;
    for (const auto& p : drawn)
        turned.push_back({p[0] * std::cos(turn) - p[1] * std::sin(turn), p[0] * std::sin(turn) + p[1] * std::cos(turn)});
    return {drawn, turned};
}

// A check that each side asks the mesh to grow away from it to the level's
// size or to 1.9 times its facets' mean length, whichever is less.
std::function<void(const T_SECTION_D&, int)> EverySideGrowsTo(const std::array<double, 5>& sizes)
{
    return [sizes](const T_SECTION_D& cut, int level) {
        for (const auto& [curveId, curve] : cut.curves) {
            SCOPED_TRACE(curveId);
            const double meanFacet = LengthOf(cut, *curve) / static_cast<double>(curve->pointIds.size() - 1);
            const double grownTo = std::min(sizes[level - 1], 1.9 * meanFacet);
            EXPECT_NEAR(curve->meshGrownSize, grownTo, 1e-9 * grownTo);
        }
    };
}

// An ellipse 4:1, semi-axes 100 and 25, drawn in 36 lines, as drawn and
// turned, cut into sides as it is meshed: its thickness, 50, is a quarter
// of its length, as its rectangle's is, and no wall of it is thinner, so
// its sides take the level's size. Measured from near its
// ends, where its faces meet at a slant, its walls were 32 to 48 thick and
// asked a third of that size at the finest level: five times the elements
// of its rectangle.
TEST_F(MeshSizingGuardTest, AnEllipseAsThickAsAQuarterOfItsLengthIsNoWall)
{
    const Polyline drawn = EllipseOutline(100, 25, 36);
    for (const Polyline& outline : AsDrawnAndTurned(drawn)) {
        SCOPED_TRACE(outline == drawn ? "as drawn" : "turned");
        SizeEveryLevelOfCut(outline, EverySideGrowsTo(RoundSizesByLevel(drawn, 50.0)));
    }
}

// An ellipse 5:1, semi-axes 100 and 20: 40 thick, under a quarter of its
// length, it is one wall as thick as it is, which takes a profile's 3.5,
// 5.5, 7.5 and 10.5 elements through it at levels 2 to 5 (level 1 takes
// level 2's): at the first two levels that is finer than P / pi over 6.
// Left out of the walls, it took the coarser size there, and its J came out
// of its gate at the first level.
TEST_F(MeshSizingGuardTest, AnEllipseThinnerThanAQuarterOfItsLengthIsAWallAsThickAsItIs)
{
    const Polyline drawn = EllipseOutline(100, 20, 36);
    std::array<double, 5> sizes = RoundSizesByLevel(drawn, 40.0);
    const std::array<double, 5> throughWall = {3.5, 3.5, 5.5, 7.5, 10.5};
    for (std::size_t k = 0; k < sizes.size(); ++k)
        sizes[k] = std::min(sizes[k], 40.0 / throughWall[k]);
    for (const Polyline& outline : AsDrawnAndTurned(drawn)) {
        SCOPED_TRACE(outline == drawn ? "as drawn" : "turned");
        SizeEveryLevelOfCut(outline, EverySideGrowsTo(sizes));
    }
}

// The thickness of an ellipse drawn about the x axis: its extent across it.
double ThicknessAcrossXOf(const Polyline& outline)
{
    const auto [low, high] = std::minmax_element(outline.begin(), outline.end(),
                                                 [](const auto& a, const auto& b) { return a[1] < b[1]; });
    return (*high)[1] - (*low)[1];
}

// Ellipses 2.9:1 and 3:1 drawn in an odd number of lines, as drawn and
// turned: a short side stands across each end, turning by 35 and 38 to 42
// degrees at its corners, more than a corner of an arc's facets. They are
// sized as discs and ellipses are, as one of an even number of lines is;
// sized by their sides, they took four to ten times their rectangle's
// elements at every level.
TEST_F(MeshSizingGuardTest, AnEllipseOfOddSidesIsSizedAsOneOfEvenSides)
{
    for (const Polyline& drawn : {EllipseOutline(66.5, 23.2, 29), EllipseOutline(75, 25, 25)}) {
        SCOPED_TRACE(drawn.size() - 1);
        const std::array<double, 5> sizes = RoundSizesByLevel(drawn, ThicknessAcrossXOf(drawn));
        for (const Polyline& outline : AsDrawnAndTurned(drawn)) {
            SCOPED_TRACE(outline == drawn ? "as drawn" : "turned");
            SizeEveryLevelOfCut(outline, EverySideGrowsTo(sizes));
        }
    }
}

// The polygon with a point added at the middle of each side.
Polyline WithMiddlesOfSides(const Polyline& outline)
{
    Polyline points;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        points.push_back(outline[i]);
        points.push_back({(outline[i][0] + outline[i + 1][0]) / 2, (outline[i][1] + outline[i + 1][1]) / 2});
    }
    points.push_back(outline.back());
    return points;
}

// Corners on the ellipse of semi-axes a and b at the angles given (degrees,
// counter-clockwise), closed.
Polyline OnEllipseAt(double a, double b, const std::vector<double>& degrees)
{
    Polyline outline;
    for (const double d : degrees) {
        const double t = d * std::numbers::pi / 180.0;
        outline.push_back({a * std::cos(t), b * std::sin(t)});
    }
    outline.push_back(outline.front());
    return outline;
}

// A polygon is round when its corners lie on one ellipse in steps from the
// sizing's arc step to an octagon's, its sides alike, however its sides turn
// at the ends and whatever points lie along its sides; not a rectangle,
// whose four corners lie on an ellipse too, nor a square with its corners
// cut off (its eight corners on a circle), nor a hexagon, coarser than an
// octagon, nor an ellipse drawn finer than the arc step, nor one with a
// corner a hundredth of its radius astray.
TEST_F(MeshSizingGuardTest, APolygonWhoseCornersLieOnOneEllipseInArcStepsIsRound)
{
    Polyline astray = EllipseOutline(66.5, 23.2, 29);
    astray[7] = {astray[7][0] * 1.01, astray[7][1] * 1.01};
    const Polyline cutSquare = OnEllipseAt(50, 50, {-10, 10, 80, 100, 170, 190, 260, 280});
    const struct {
        const char* name;
        Polyline outline;
        bool round;
    } cases[] = {
        {"ellipse 2.9:1 of 29 sides", EllipseOutline(66.5, 23.2, 29), true},
        {"ellipse 4:1 of 37 sides", EllipseOutline(100, 25, 37), true},
        {"the same with points along its sides", WithMiddlesOfSides(EllipseOutline(100, 25, 37)), true},
        {"ellipse 5:1 of 24 sides", EllipseOutline(100, 20, 24), true},
        {"rectangle 200 x 50", {{-100, -25}, {100, -25}, {100, 25}, {-100, 25}, {-100, -25}}, false},
        {"square with its corners cut off", cutSquare, false},
        {"hexagon", EllipseOutline(50, 50, 6), false},
        {"ellipse 4:1 of 72 sides", EllipseOutline(100, 25, 72), false},
        {"ellipse 2.9:1 of 29 sides, a corner astray", astray, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = GeneratePlane(DrawLines(c.outline));
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        const T_SECTION_D& section = *model.FindSection(id);
        ASSERT_EQ(section.loops.size(), 1u);
        EXPECT_EQ(IsCompactRoundLoop(section, *section.loops.begin()->second), c.round);
    }
}

// The sides of two facets of the ellipse of semi-axes 60 and 20, at the
// finest level, its size 1.25 times its thickness over 14, 3.57. The mesher
// places a pair's nodes evenly along it and keeps the middle point a node: a pair of even facets takes 2 or a
// multiple of 4 divisions, one node at the middle; a pair of unlike facets,
// placed along each facet where that misses the middle, takes the even
// count nearest its length over the size, not one pushed up to a multiple of
// 4: under two past that length's.
TEST_F(MeshSizingGuardTest, AnEllipsesUnlikeFacetPairsTakeAnyEvenCount)
{
    const Polyline outline = EllipseOutline(60, 20, 36);
    const int id = GeneratePlane(DrawLines(outline));
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    SegmentedSection segmented(*model.FindSection(id));
    T_SECTION_D& cut = segmented.Section();
    AssignMeshDivisions(cut, 5, 0.0);
    const double size = SlenderWidthOf(outline, 40.0) / 14.0;
    int even = 0, unlike = 0;
    for (const auto& [curveId, curve] : cut.curves) {
        if (curve->pointIds.size() != 3)
            continue;
        SCOPED_TRACE(curveId);
        const T_POINT_D* a = cut.FindPoint(curve->pointIds[0]);
        const T_POINT_D* m = cut.FindPoint(curve->pointIds[1]);
        const T_POINT_D* b = cut.FindPoint(curve->pointIds[2]);
        ASSERT_TRUE(a != nullptr && m != nullptr && b != nullptr);
        const double first = std::hypot(m->xy[0] - a->xy[0], m->xy[1] - a->xy[1]);
        const double second = std::hypot(b->xy[0] - m->xy[0], b->xy[1] - m->xy[1]);
        const int divisions = curve->meshDivisions;
        EXPECT_EQ(divisions % 2, 0);
        if (std::fabs(first - second) <= 1e-6 * (first + second)) {
            ++even;
            EXPECT_TRUE(divisions <= 2 || divisions % 4 == 0) << divisions;
        } else {
            ++unlike;
            const double bySize = (first + second) / size;
            EXPECT_GE(divisions, bySize - 0.5);
            EXPECT_LT(divisions, bySize + 2.0);
        }
    }
    EXPECT_GT(even, 0);
    EXPECT_GT(unlike, 0);
}

// An obround 151 x 50 whose half circles are drawn in 14 facets, 5.60 long
// and turning 12.9 degrees, coarser than the sizing's 10-degree step: each
// facet is one step of its arc. Its feature length is (2 x 101 + 2 x 49.9)
// / 4 = 75.4, each half circle one side as long as twice its facets'
// length over their turn, so that each level's size, 18.9 down to 5.39, is
// above a facet but at level 5, just under it. At every level each facet
// asks the mesh to grow away from it to the arc's spacing, finer level by
// level: at level 1, whose size is over 1.5 facets, the coarse level's
// merged steps, two divisions to three (0.67 a step, to hundredths); over
// 1.25 divisions at level 2, between one a step and level 3's 1.5, then
// 1.75 and 2. Held to the facet itself at level 1, the obround drawn as one
// curve split in three took fewer elements at level 2 than at level 1. And
// each takes its share of the arc's divisions, one division (2, halved) at
// every level, at level 5 too, where as a short line, under a fifth of the
// feature length, it would take four.
TEST_F(MeshSizingGuardTest, ACoarseArcsFacetAsksTheArcsSpacingAtEveryLevel)
{
    const double width = 151, height = 50, r = height / 2.0;
    const int steps = 14;
    Polyline points{{r, 0}, {width - r, 0}};
    for (int k = 1; k <= steps; ++k) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * k / steps;
        points.push_back({width - r + r * std::cos(t), r + r * std::sin(t)});
    }
    points.push_back({r, height});
    for (int k = 1; k <= steps; ++k) {
        const double t = std::numbers::pi / 2 + std::numbers::pi * k / steps;
        points.push_back({r + r * std::cos(t), r + r * std::sin(t)});
    }
    points.back() = points.front();
    const int id = GeneratePlane(DrawLines(points));
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    T_SECTION_D& section = *model.FindSection(id);
    const double facet = 2.0 * r * std::sin(std::numbers::pi / steps / 2.0);
    const double featureLength = (2.0 * (width - height) + 2.0 * 2.0 * steps * facet / std::numbers::pi) / 4.0;
    ASSERT_GT(facet, featureLength / 14.0) << "longer than level 5's size";
    ASSERT_LT(facet, featureLength / 5.0) << "as short as a short line";
    ASSERT_LT(facet, 0.67 * featureLength / 4.0) << "not merged at level 1";
    const double divisionsPerStep[] = {0.67, 1.25, 1.5, 1.75, 2.0};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        AssignMeshDivisions(section, level, 0.0);
        int facets = 0;
        for (const auto& [curveId, curve] : section.curves) {
            if (std::fabs(LengthOf(section, *curve) - facet) > 1e-9 * facet)
                continue;
            SCOPED_TRACE(curveId);
            ++facets;
            EXPECT_NEAR(curve->meshGrownSize, facet / divisionsPerStep[level - 1], 1e-9 * facet);
            EXPECT_EQ(AskedOf(section, *curve).divisions, 2);
        }
        EXPECT_EQ(facets, 2 * steps);
    }
}

// Stars reaching 50, a line a side. At a core's corner, alpha through the
// material (360 degrees less the two angles of a point's triangle there,
// 180 / points + tip / 2 each), a side of a point takes its own spacing
// times the share of a profile's elements its walls take, times the
// share r a minor wall takes to the power alpha / 270 degrees, past the
// coarsest level times a half, where that is markedly finer (under a half);
// it keeps its own at the tip, and asks the mesh to grow away from it to its
// own spacing. A profile
// takes 7.5 and 10.5 elements through a wall at levels 4 and 5, a minor
// wall 2 + 0.4 (n - 2) of them, a slender point (a side under a tenth as
// thick as long, tapering to its tip, standing out of the core) whose walls
// are not minor 2 + 0.5 (n - 2). Eleven points of 2 degrees carry under 5 % of the torsion round
// a core 5.8 across: minor, their corners 325 degrees. Nine of 4 degrees
// and six of 2 degrees carry more, slender points (316 and 298 degrees).
// Nine of 14 degrees carry more and are blunt: a profile's count (306
// degrees), markedly finer only for the half. Fifty points of 7 degrees
// are minor as well, but ring a core eight of their gaps across, which
// their corners' fields would not fill: their sides keep their spacing.
TEST_F(MeshSizingGuardTest, TheCoreOfAStarIsGradedFinerAtItsSharpCorners)
{
    enum Walls { Minor, SlenderPoints, Profile };
    struct Case {
        int points;
        double tipDegrees;
        int level;
        Walls walls;
        bool fillsTheCore;
    };
    const auto share = [](double profile, double step) { return (2.0 + step * (profile - 2.0)) / profile; };
    for (const Case c : {Case{11, 2.0, 5, Minor, true}, Case{9, 4.0, 5, SlenderPoints, true},
                         Case{9, 4.0, 4, SlenderPoints, true}, Case{6, 2.0, 5, SlenderPoints, true},
                         Case{9, 14.0, 5, Profile, true}, Case{9, 14.0, 4, Profile, true},
                         Case{50, 7.0, 5, Minor, false}}) {
        SCOPED_TRACE(::testing::Message() << c.points << " points of " << c.tipDegrees << " degrees, level " << c.level);
        Polyline corners;
        for (const auto& corner : StarOutline(c.points, c.tipDegrees))
            corners.push_back({corner[0], corner[1]});
        corners.push_back(corners.front());
        const int id = GeneratePlane(DrawLines(corners));
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        T_SECTION_D& section = *model.FindSection(id);
        AssignMeshDivisions(section, c.level, 0.0);
        const double tip[2] = {corners[0][0], corners[0][1]}, core[2] = {corners[1][0], corners[1][1]};
        const T_SCURVE_D& side = CurveBetween(section, tip, core);
        const AskedOfCurve asked = AskedOf(section, side);
        const T_POINT_D* first = section.FindPoint(side.pointIds.front());
        ASSERT_NE(first, nullptr);
        const bool tipFirst = first->xy[0] == tip[0] && first->xy[1] == tip[1];
        const double atCore = tipFirst ? asked.last : asked.first, atTip = tipFirst ? asked.first : asked.last;
        const double own = side.meshOwnSpacing > 0.0 ? side.meshOwnSpacing : atTip;
        EXPECT_DOUBLE_EQ(atTip, own);
        const double profile = c.level == 5 ? 10.5 : 7.5;
        const double r = share(profile, 0.4);
        const double alphaDegrees = 360.0 - 2.0 * (180.0 / c.points + c.tipDegrees / 2.0);
        const double walls = c.walls == Minor ? r : c.walls == SlenderPoints ? share(profile, 0.5) : 1.0;
        const double graded = 0.5 * walls * std::pow(r, alphaDegrees / 270.0);
        const double expected = c.fillsTheCore && graded < 0.5 ? graded : 1.0;
        EXPECT_NEAR(atCore / own, expected, 1e-9);
        EXPECT_EQ(side.meshGradedGrownSize, c.fillsTheCore ? own : 0.0);
    }
}

// Five fins 3 thick and 30 high on a block 100 square carry next to none
// of its torsion, and their feet ring nothing wide: but a fin's foot is a
// right angle through the material, whose error falls from level to level
// as the levels were set for, so its faces keep their own spacing there.
TEST_F(MeshSizingGuardTest, AFinsFootOnABlockKeepsItsSpacing)
{
    Polyline outline = {{0, 0}, {100, 0}, {100, 100}};
    for (int k = 4; k >= 0; --k) {
        const double x = 20.0 * k + 10.0;
        outline.insert(outline.end(), {{x + 1.5, 100}, {x + 1.5, 130}, {x - 1.5, 130}, {x - 1.5, 100}});
    }
    outline.insert(outline.end(), {{0, 100}, {0, 0}});
    const int id = GeneratePlane(DrawLines(outline));
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    T_SECTION_D& section = *model.FindSection(id);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        AssignMeshDivisions(section, level, 0.0);
        const double foot[2] = {51.5, 100}, top[2] = {51.5, 130};
        const T_SCURVE_D& face = CurveBetween(section, foot, top);
        const AskedOfCurve asked = AskedOf(section, face);
        const double own = face.meshOwnSpacing > 0.0 ? face.meshOwnSpacing
                                                     : LengthOf(section, face) / std::max(face.meshDivisions, 2);
        const T_POINT_D* first = section.FindPoint(face.pointIds.front());
        ASSERT_NE(first, nullptr);
        EXPECT_DOUBLE_EQ(first->xy[1] == 100 ? asked.first : asked.last, own);
    }
}

}  // namespace
