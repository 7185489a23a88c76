// The plane-section mesh driver: division counts by level and by size, the
// meshing of used domains, the refusal of poor meshes and the renumbering.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <regex>
#include <set>

#include "sizing/MeshElementLimit.h"
#include "calc/MeshQualityCheck.h"
#include "sizing/PlaneMeshSizing.h"
#include "calc/PropsShapes.h"
#include "calc/PropsTestSupport.h"

namespace {

class MeshDriverTest : public PropsTest {
protected:
    // Divisions of the section's curves in their point order, keyed by the
    // lengths they span, after a mesh of the given level or size.
    std::multiset<std::pair<double, int>> Divisions(int sectionId) const
    {
        std::multiset<std::pair<double, int>> out;
        const T_SECTION_D* found = model.FindSection(sectionId);
        if (found == nullptr)
            return out;  // the generation failed, and said so
        const T_SECTION_D& section = *found;
        for (const auto& [id, curve] : section.curves) {
            double length = 0.0;
            for (std::size_t i = 0; i + 1 < curve->pointIds.size(); ++i)
                length += Distance(section.FindPoint(curve->pointIds[i])->xy,
                                   section.FindPoint(curve->pointIds[i + 1])->xy);
            out.insert({std::round(length * 1000.0) / 1000.0, curve->meshDivisions});
        }
        return out;
    }

    // The section of the curves with its divisions assigned.
    int Size(const std::vector<int>& curves, int level, double size)
    {
        const int id = GeneratePlane(curves);
        EXPECT_NE(id, 0);
        if (id != 0)
            AssignMeshDivisions(*model.FindSection(id), level, size);
        return id;
    }

    int Mesh(const std::vector<int>& curves, int level, double size)
    {
        const int id = GeneratePlane(curves);
        EXPECT_NE(id, 0);
        lastResult = id != 0 && model.MeshPlaneSection(model.FindSection(id), level, size);
        return id;
    }

    bool lastResult = false;
};

using Counts = std::multiset<std::pair<double, int>>;

TEST_F(MeshDriverTest, LevelThreeRectangleTakesAnEighthOfItsWidth)
{
    // Its mean side 75 is more than its width, 1.25 x 50: h = 62.5 / 8 (the
    // tolerance is not subtracted): 100 / h → 12.8 → 13 → 14, 50 / h → 6.4 → 6.
    const int id = Size(DrawRectangle(0, 0, 100, 50), 3, 0.0);
    EXPECT_EQ(Divisions(id), (Counts{{50, 6}, {50, 6}, {100, 14}, {100, 14}}));
}

TEST_F(MeshDriverTest, MeshSizeIsIndependentOfTheTolerance)
{
    model.SetTolerance(5.0);  // with h = m / n − tolerance the size would shrink to 2.8125
    const int id = Size(DrawRectangle(0, 0, 100, 50), 3, 0.0);
    EXPECT_EQ(Divisions(id), (Counts{{50, 6}, {50, 6}, {100, 14}, {100, 14}}));
}

TEST_F(MeshDriverTest, GivenMeshSizeRoundsAndEvensTheCounts)
{
    const int id = Size(DrawRectangle(0, 0, 100, 50), 0, 30.0);
    EXPECT_EQ(Divisions(id), (Counts{{50, 2}, {50, 2}, {100, 4}, {100, 4}}));
}

// The rectangle 100 x 50 drawn at a scale, with a size of 30 at that scale
// (2, 2, 4, 4 divisions) or at level 3 (h = 62.5 / 8: 6, 6, 14, 14): a given
// size counts as given however small the drawing units make it.
struct ScaledCase {
    const char* name;
    double scale;
    int level;
    double size;  // at scale 1
    std::multiset<int> counts;
};

void PrintTo(const ScaledCase& c, std::ostream* out) { *out << c.name; }

class ScaledRectangle : public MeshDriverTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledRectangle, IsDividedAsAtScaleOne)
{
    const ScaledCase& c = GetParam();
    model.SetTolerance(1e-4 * c.scale);
    const int id = Size(DrawRectangle(0, 0, 100 * c.scale, 50 * c.scale), c.level, c.size * c.scale);
    ASSERT_NE(id, 0);
    std::multiset<int> counts;
    for (const auto& [curveId, curve] : model.FindSection(id)->curves)
        counts.insert(curve->meshDivisions);
    EXPECT_EQ(counts, c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaledRectangle,
    ::testing::Values(ScaledCase{"SizeAtANanometre", 1e-9, 0, 30.0, {2, 2, 4, 4}},
                      ScaledCase{"SizeOfAThirdOfAMillionth", 1e-8, 0, 30.0, {2, 2, 4, 4}},
                      ScaledCase{"SizeAtAMicrometre", 1e-6, 0, 30.0, {2, 2, 4, 4}},
                      ScaledCase{"SizeAtOne", 1.0, 0, 30.0, {2, 2, 4, 4}},
                      ScaledCase{"SizeAtAMillion", 1e6, 0, 30.0, {2, 2, 4, 4}},
                      ScaledCase{"LevelAtAMicrometre", 1e-6, 3, 0.0, {6, 6, 14, 14}},
                      ScaledCase{"LevelAtAMillion", 1e6, 3, 0.0, {6, 6, 14, 14}}),
    [](const ::testing::TestParamInfo<ScaledCase>& info) { return info.param.name; });

TEST_F(MeshDriverTest, PolylineOfSegmentsFarShorterThanTheSizeHalvesItsSegmentCount)
{
    Polyline bottom;
    for (int i = 0; i <= 40; ++i)
        bottom.push_back({2.5 * i, 0.0});
    const int id = Size({Draw(bottom), Draw({{100, 0}, {100, 50}}), Draw({{100, 50}, {0, 50}}),
                         Draw({{0, 50}, {0, 0}})},
                        0, 30.0);
    EXPECT_EQ(Divisions(id), (Counts{{50, 2}, {50, 2}, {100, 4}, {100, 20}}));
}

TEST_F(MeshDriverTest, RoundHoleDrawnInLinesCountsAsOneStraightCurve)
{
    // The disc's 24 lines of 1.305 bound two loops, the plate's inner one and
    // the disc's own (its twins); each loop counts as one curve in the mean
    // straight length, (2 × 200 + 2 × 100 + 2 × 1.305) / 6 = 100.4, h =
    // 12.55 at level 3: 200 / h → 15 → 16, 100 / h → 7 → 8. Counted line by
    // line, (600 + 48 × 1.305) / 52 = 12.7, h = 1.59, would put over a
    // hundred divisions along each long side.
    model.SetTolerance(0.1);
    std::vector<int> curves = DrawRectangle(0, 0, 200, 100);
    const std::vector<int> hole = DrawPolygonOfLines(100, 50, 5, 24);
    curves.insert(curves.end(), hole.begin(), hole.end());
    const Counts counts = Divisions(Size(curves, 3, 0.0));
    EXPECT_EQ(counts.count({200, 16}), 2u);
    EXPECT_EQ(counts.count({100, 8}), 2u);
    EXPECT_EQ(counts.count({1.305, 2}), 48u);
}

TEST_F(MeshDriverTest, LevelOneLeavesAShortStraightCurveUndivided)
{
    // A square with one side drawn as 95 and 5: m = 80, h = 20; the piece of
    // 5 is below 0.67 h: 1 × 0.67 truncated is 0. The mesher divides it once,
    // so the two sides it meets grade from its 2.5 (in the sizing's terms) up
    // to their own 95 / 6 and 100 / 6 at 0.4 a unit of length: ln(95 / 6 /
    // 2.5) / 0.4 + (95 − (95 / 6 − 2.5) / 0.4) / (95 / 6) = 8.5 → 10, and
    // likewise 8.6 → 10 for the side of 100.
    const int id = Size({Draw({{0, 0}, {100, 0}}), Draw({{100, 0}, {100, 95}}), Draw({{100, 95}, {100, 100}}),
                         Draw({{100, 100}, {0, 100}}), Draw({{0, 100}, {0, 0}})},
                        1, 0.0);
    EXPECT_EQ(Divisions(id), (Counts{{5, 0}, {95, 10}, {100, 6}, {100, 6}, {100, 10}}));
}

TEST_F(MeshDriverTest, LevelsPutTheirElementsThroughAThinWall)
{
    // A strip 100 × 5 at level 1: h = 52.5 / 4 = 13.125 would leave its ends
    // undivided and one element through it; two through it make the size 2.5.
    const int id = Size(DrawRectangle(0, 0, 100, 5), 1, 0.0);
    EXPECT_EQ(Divisions(id), (Counts{{5, 2}, {5, 2}, {100, 40}, {100, 40}}));
    // A given size is the user's own: 100 / 30 → 4, and a side of 5 takes 2.
    const int sized = Size(DrawRectangle(0, 200, 100, 205), 0, 30.0);
    EXPECT_EQ(Divisions(sized), (Counts{{5, 2}, {5, 2}, {100, 4}, {100, 4}}));
}

TEST_F(MeshDriverTest, AFinTakesFewerOfTheLevelsElementsThroughItThanAWallOfTheSection)
{
    // At level 5, 10.5 elements through a wall: a strip 10 × 0.1, all wall,
    // takes 10 / (0.1 / 10.5) = 1050 along each side. The same fin on a
    // block carries next to none of its torsion and takes 0.4 of the way
    // from level 1's 2 elements through it, 2 + 0.4 × (10.5 - 2) = 5.4: 540
    // along each side; its end closes it, 0.1 / (0.1 / 5.4) → 5, odd, → 6.
    model.SetTolerance(1e-5);
    const int strip = Size(DrawRectangle(0, 0, 10, 0.1), 5, 0.0);
    EXPECT_EQ(Divisions(strip), (Counts{{0.1, 12}, {0.1, 12}, {10, 1050}, {10, 1050}}));
    const std::vector<std::array<double, 2>> blockWithFin = {
        {0, 0}, {100, 0}, {100, 100}, {50.05, 100}, {50.05, 110}, {49.95, 110}, {49.95, 100}, {0, 100}};
    const Counts counts = Divisions(Size(props_shapes::DrawPolygon(model, blockWithFin), 5, 0.0));
    EXPECT_EQ(counts.count({10, 540}), 2u);
    EXPECT_EQ(counts.count({0.1, 6}), 1u);
}

TEST_F(MeshDriverTest, ACurveTheCoarseLevelsLeaveUndividedIsGradedToTheFinerCurvesItMeets)
{
    // A notch 2.5 wide and 0.08 deep in a rectangle 100 × 50. At level 1 its
    // sides and floor are far shorter than the size and take no divisions
    // of their own; the sides' spacing, 0.08 / 2, then asks the floor for
    // nodes growing from 0.04 at its ends, 5 ln(0.54 / 0.04) = 13 → 14 of
    // them, where the mesher would have put one segment 2.5 long beside
    // them, and meshed the notch finer than at level 3.
    model.SetTolerance(1e-5);
    const std::vector<std::array<double, 2>> notched = {
        {0, 0}, {100, 0}, {100, 50}, {51.25, 50}, {51.25, 49.92}, {48.75, 49.92}, {48.75, 50}, {0, 50}};
    const Counts counts = Divisions(Size(props_shapes::DrawPolygon(model, notched), 1, 0.0));
    EXPECT_EQ(counts.count({2.5, 14}), 1u);
    EXPECT_EQ(counts.count({0.08, 0}), 2u);
}

// Shapes whose walls are thick for every level, their mean side no longer
// than 1.25 times their thickness, keep the plain level rule, so
// their meshes stay as they were: lines take RoundToInt(L / (m / n)) with n =
// 4, 6, 8, 10, 14 by level, m the mean line, or for a disc or an ellipse its
// diameter, its perimeter over pi, from level 3 on its width 4 A / P (the
// diameter of a disc, less for an ellipse); a closed curve of s segments round all
// the way, uncut into sides, is sized by its mean segment times 2, 1.5, 1,
// 2/3, 1/2 by level, and takes s / 2, 2 s / 3, s, 1.5 s, 2 s; odd counts go
// up by one. A disc or an ellipse takes at level 1 the counts of level 2,
// its two coarsest levels meshing alike.
struct CompactCase {
    const char* name;
    Polyline corners;
    std::array<int, 5> oneCurveCounts;  // by level, when drawn as one closed curve; all 0 for lines
    bool round = false;  // a disc or an ellipse, sized by its diameter
};

class CompactShapeTest : public MeshDriverTest, public ::testing::WithParamInterface<CompactCase> {};

Polyline Ellipse(double a, double b, int n)
{
    Polyline points;
    for (int k = 0; k < n; ++k)
        points.push_back({a * std::cos(2.0 * std::numbers::pi * k / n), b * std::sin(2.0 * std::numbers::pi * k / n)});
    return points;
}

// 4 pi A / P² of a closed polygon: 4 A / P over P / pi.
double RoundnessOf(const Polyline& corners)
{
    double twiceArea = 0.0, perimeter = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        twiceArea += a[0] * b[1] - b[0] * a[1];
        perimeter += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    return 2.0 * std::numbers::pi * std::fabs(twiceArea) / (perimeter * perimeter);
}

TEST_P(CompactShapeTest, KeepsThePlainLevelRuleAtEveryLevel)
{
    const CompactCase& c = GetParam();
    const bool oneCurve = c.oneCurveCounts[0] != 0;
    std::vector<int> curves;
    for (std::size_t i = 0; i < c.corners.size() && !oneCurve; ++i)
        curves.push_back(Draw({c.corners[i], c.corners[(i + 1) % c.corners.size()]}));
    if (oneCurve) {
        Polyline closed = c.corners;
        closed.push_back(c.corners.front());
        curves.push_back(Draw(closed));
    }
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0);
    const int levelDivisor[5] = {4, 6, 8, 10, 14};
    for (int level = 1; level <= 5; ++level) {
        AssignMeshDivisions(*model.FindSection(id), level, 0.0);
        const int sized = c.round ? std::max(level, 2) : level;
        const Counts counts = Divisions(id);
        double mean = 0.0;
        for (const auto& [length, count] : counts)
            mean += length / static_cast<double>(counts.size());
        if (c.round)
            mean *= static_cast<double>(counts.size()) / std::numbers::pi;
        if (c.round && sized >= 3)
            mean *= RoundnessOf(c.corners);
        for (const auto& [length, count] : counts) {
            const int expected =
                oneCurve ? c.oneCurveCounts[sized - 1] : RoundToInt(length * levelDivisor[sized - 1] / mean);
            EXPECT_EQ(count, expected + expected % 2) << "level " << level << ", curve of " << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CompactShapeTest,
    ::testing::Values(CompactCase{"Rectangle4To3", {{0, 0}, {100, 0}, {100, 75}, {0, 75}}, {}},
                      CompactCase{"Square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {}},
                      CompactCase{"EquilateralTriangle", {{0, 0}, {100, 0}, {50, 50 * std::sqrt(3.0)}}, {}},
                      CompactCase{"EllipseOfLines", Ellipse(50, 25, 48), {}, true},
                      CompactCase{"DiscOfLines", Ellipse(50, 50, 36), {}, true},
                      CompactCase{"EllipseCurve", Ellipse(50, 25, 48), {24, 32, 48, 72, 96}, true},
                      CompactCase{"DiscCurve", Ellipse(50, 50, 36), {18, 24, 36, 54, 72}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshDriverTest, RenumberedMeshNamesItsNodesByTheirNewIdsAndMarksTheBoundary)
{
    Mesh(DrawRectangle(0, 0, 100, 50), 3, 0.0);
    ASSERT_TRUE(lastResult);
    const int nodeCount = static_cast<int>(model.m_feNodes.size());
    EXPECT_EQ(model.m_feNodes.begin()->first, 1);
    EXPECT_EQ(model.m_feNodes.rbegin()->first, nodeCount);
    std::map<int, int> uses;
    for (const auto& [elementId, element] : model.m_feElements) {
        for (int node : element->nodeIds) {
            ASSERT_NE(model.FindFeNode(node), nullptr);
            ++uses[node];
            const auto& list = model.FindFeNode(node)->elementIds;
            EXPECT_NE(std::find(list.begin(), list.end(), elementId), list.end());
        }
    }
    int boundary = 0;
    for (const auto& [nodeId, node] : model.m_feNodes) {
        EXPECT_EQ(node->id, nodeId);
        EXPECT_EQ(node->renumberedIndex, nodeId);
        EXPECT_EQ(static_cast<int>(node->elementIds.size()), uses[nodeId]);
        const bool onOutline = IsZero(node->xy[0]) || IsZero(node->xy[0] - 100) || IsZero(node->xy[1]) ||
                               IsZero(node->xy[1] - 50);
        EXPECT_EQ(node->boundary, onOutline) << node->xy[0] << ", " << node->xy[1];
        boundary += node->boundary;
    }
    EXPECT_EQ(boundary, 2 * (14 + 6));
}

TEST_F(MeshDriverTest, UnusedDomainGetsNoElements)
{
    std::vector<int> curves = DrawRectangle(0, 0, 100, 100);
    const std::vector<int> inner = DrawRectangle(25, 25, 75, 75);
    curves.insert(curves.end(), inner.begin(), inner.end());
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0);
    T_SECTION_D* section = model.FindSection(id);
    ASSERT_EQ(section->domains.size(), 2u);
    for (auto& [domainId, domain] : section->domains)
        domain->used = domain->loopIds.size() != 1;  // the ring has two loops, the inner square one
    ASSERT_TRUE(model.MeshPlaneSection(section, 2, 0.0));
    for (const auto& [elementId, element] : model.m_feElements) {
        double centre[2] = {0.0, 0.0};
        for (int node : element->nodeIds) {
            centre[0] += model.FindFeNode(node)->xy[0] / element->nodeIds.size();
            centre[1] += model.FindFeNode(node)->xy[1] / element->nodeIds.size();
        }
        EXPECT_FALSE(centre[0] > 25 && centre[0] < 75 && centre[1] > 25 && centre[1] < 75);
    }
}

// The box of a poor mesh names the drawn point or curve where its poorest
// element lies and a size that meshes; the output tells of a mesh made at
// another level or size than asked.
class PoorMeshTest : public MeshDriverTest {
protected:
    // The drawn point or curve the box names, and the mesh size it gives; 0
    // for what it does not name.
    struct Named {
        int pointId = 0;
        int curveId = 0;
        double xy[2] = {0.0, 0.0};
        double size = 0.0;
    };

    static Named NamedIn(const std::string& box)
    {
        Named named;
        std::smatch match;
        const std::regex point(R"(lies at point \[(\d+)\] \(([^,]+), ([^)]+)\)\.)");
        const std::regex curve(R"(lies by curve \[(\d+)\], at \(([^,]+), ([^)]+)\)\.)");
        const std::regex size(R"(The \[Mesh Size\] option with ([^ ]+) gives a usable mesh\.$)");
        if (std::regex_search(box, match, point) || std::regex_search(box, match, curve)) {
            (match[0].str().find("point") != std::string::npos ? named.pointId : named.curveId) =
                std::stoi(match[1].str());
            named.xy[0] = std::stod(match[2].str());
            named.xy[1] = std::stod(match[3].str());
        }
        if (std::regex_search(box, match, size))
            named.size = std::stod(match[1].str());
        return named;
    }

    bool IsDrawnCurveOf(int sectionId, int curveId) const
    {
        const std::vector<int>& drawn = Section(sectionId).curveIds;
        return std::find(drawn.begin(), drawn.end(), curveId) != drawn.end();
    }
};

// Outlines whose mesh at a given size is poor whatever the mesher does with
// the divisions the size gives: elements 20 long across a strip 1 thick,
// whose side is named, and 5 long across a fin 0.3 thick, whose corner is.
// A given size is the user's own, so the size named is not used; meshed at
// that size, the section passes.
struct PoorSizeCase {
    const char* name;
    std::vector<std::array<double, 2>> outline;
    double size;
    std::array<double, 2> near;  // the drawn point named, or a point by the curve named
    double within;
    bool namesAPoint;
};

void PrintTo(const PoorSizeCase& c, std::ostream* os) { *os << c.name; }

class PoorMeshAtAGivenSize : public PoorMeshTest, public ::testing::WithParamInterface<PoorSizeCase> {};

TEST_P(PoorMeshAtAGivenSize, IsClearedWithABoxThatNamesThePlaceAndASizeThatMeshes)
{
    const PoorSizeCase& c = GetParam();
    model.SetTolerance(0.001);
    const int id = GeneratePlane(props_shapes::DrawPolygon(model, c.outline));
    ASSERT_NE(id, 0);
    user.ClearRecords();
    EXPECT_FALSE(model.MeshPlaneSection(model.FindSection(id), 0, c.size));
    EXPECT_TRUE(model.m_feNodes.empty());
    EXPECT_TRUE(model.m_feElements.empty());
    ASSERT_EQ(user.BoxTexts().size(), 1u) << ::testing::PrintToString(user.lines);
    const std::string box = user.BoxTexts()[0];
    const std::string warning = PoorMeshWarning(0, c.size);
    EXPECT_EQ(box.substr(0, warning.size()), warning);
    EXPECT_NE(box.find("The poorest element of plane section [" + Section(id).name + "] lies "), std::string::npos)
        << box;
    const Named named = NamedIn(box);
    if (c.namesAPoint) {
        ASSERT_NE(model.FindPoint(named.pointId), nullptr) << box;
        EXPECT_EQ(model.FindPoint(named.pointId)->xy[0], named.xy[0]);
        EXPECT_EQ(model.FindPoint(named.pointId)->xy[1], named.xy[1]);
    } else {
        EXPECT_TRUE(IsDrawnCurveOf(id, named.curveId)) << box;
    }
    EXPECT_LE(DistanceXY(named.xy[0], named.xy[1], c.near[0], c.near[1]), c.within) << box;
    ASSERT_GT(named.size, 0.0) << box;
    EXPECT_LT(named.size, c.size);
    user.ClearRecords();
    EXPECT_TRUE(model.MeshPlaneSection(model.FindSection(id), 0, named.size))
        << ::testing::PrintToString(user.BoxTexts());
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, PoorMeshAtAGivenSize,
    ::testing::Values(
        PoorSizeCase{"StripAtTwentyTimesItsThickness", {{0, 0}, {200, 0}, {200, 1}, {0, 1}}, 20.0, {100, 0.5}, 100,
                     false},
        PoorSizeCase{"FinOnASquare",
                     {{0, 0}, {40, 0}, {40, 40}, {20.15, 40}, {20.15, 50}, {19.85, 50}, {19.85, 40}, {0, 40}}, 30.0,
                     {20, 45}, 5.1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a level the finer levels come first, then finer sizes, and the
// section is calculated at the first that passes, with a line that says
// which. The check is made to refuse elements longer than 4: every level of
// a square 100 has longer ones (100 / 14 at the finest).
TEST_F(PoorMeshTest, PoorAtEveryLevelIsMeshedAtAFinerSizeWithALine)
{
    model.m_workLimits.longestSoundEdge = 4.0;
    const int id = GeneratePlane(DrawRectangle(0, 0, 100, 100));
    ASSERT_NE(id, 0);
    user.ClearRecords();
    ASSERT_TRUE(model.MeshPlaneSection(model.FindSection(id), 3, 0.0)) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(user.BoxTexts().empty());
    const std::string line = "* The mesh of section [" + Section(id).name +
                             "] at level 3 and every finer level was poor; it is meshed at mesh size ";
    ASSERT_EQ(user.lines.size(), 1u) << ::testing::PrintToString(user.lines);
    ASSERT_EQ(user.lines[0].substr(0, line.size()), line);
    const double size = std::stod(user.lines[0].substr(line.size()));
    EXPECT_LT(size, 4.0);
    EXPECT_TRUE(model.CheckMeshQuality(&Section(id)));
    EXPECT_GE(static_cast<double>(model.m_feElements.size()), 100.0 * 100.0 / (4.0 * 4.0));
}

// Where no size passes either, the box names the place and the finest size
// tried. The check is made to refuse every element longer than 0.001.
TEST_F(PoorMeshTest, PoorAtEverySizeLeavesABoxThatNamesThePlace)
{
    model.m_workLimits.longestSoundEdge = 0.001;
    const int id = GeneratePlane(DrawRectangle(0, 0, 100, 50));
    ASSERT_NE(id, 0);
    user.ClearRecords();
    EXPECT_FALSE(model.MeshPlaneSection(model.FindSection(id), 5, 0.0));
    EXPECT_TRUE(model.m_feElements.empty());
    ASSERT_EQ(user.BoxTexts().size(), 1u) << ::testing::PrintToString(user.lines);
    const std::string box = user.BoxTexts()[0];
    const std::string warning = PoorMeshWarning(5, 0.0);
    EXPECT_EQ(box.substr(0, warning.size()), warning);
    const Named named = NamedIn(box);
    EXPECT_TRUE(named.pointId != 0 ? model.FindPoint(named.pointId) != nullptr : IsDrawnCurveOf(id, named.curveId))
        << box;
    EXPECT_EQ(named.size, 0.0);
    EXPECT_NE(box.find(" give no usable mesh either: redraw the section there."), std::string::npos) << box;
}

// Under a level a poor mesh gives way to the finer levels, and no outline
// is known whose mesh is poor at every level (a notch tapering to 0.5, then
// 0.05, from the far edge once was): the texts by level.
TEST(PoorMeshWarningTest, NamesTheSizeOrTheLevel)
{
    const std::string given = "Very poor mesh is generated and the mesh size seems unsuitable.\n\n"
                              "Change the mesh density level (up) or mesh size (down).";
    const std::string finest = "Very poor mesh is generated and the mesh level seems unsuitable.\n\n"
                               "Use [Mesh Size] option with a smaller size.";
    const std::string other = "Very poor mesh is generated and the mesh level seems unsuitable.\n\n"
                              "Change the mesh density level (up) or mesh size (down).";
    EXPECT_EQ(PoorMeshWarning(0, 30.0), given);
    EXPECT_EQ(PoorMeshWarning(5, 2e-6), given);
    EXPECT_EQ(PoorMeshWarning(5, 0.0), finest);
    EXPECT_EQ(PoorMeshWarning(1, 0.0), other);
    EXPECT_EQ(PoorMeshWarning(4, 1e-9), given);
    EXPECT_EQ(PoorMeshWarning(4, 0.0), other);
}

// A wall of 1/500 of the section's extent takes the level's elements through
// it all along; a sliver of 1/1000000 would take billions, so its walls are
// held near the element limit, and the note says so. No mesh size resolves
// that wall within the limit, so the note's advice is to redraw.
TEST_F(MeshDriverTest, SliverPastTheElementLimitIsSizedAtTheLimitWithANote)
{
    model.SetTolerance(1e-4);
    const int strip = Size(DrawRectangle(0, 0, 500, 1), 5, 0.0);
    // 10.5 elements through the wall: 500 / (1 / 10.5) = 5250.
    EXPECT_EQ(Divisions(strip), (Counts{{1, 12}, {1, 12}, {500, 5250}, {500, 5250}}));
    ASSERT_NE(model.FindSection(strip), nullptr);
    const MeshSizingNote none = AssignMeshDivisions(*model.FindSection(strip), 5, 0.0);
    EXPECT_EQ(none.kind, MeshSizingNote::None);
    EXPECT_TRUE(MeshSizingNoteLines(none, "S").empty());

    const int sliver = GeneratePlane(DrawRectangle(0, 10, 1000, 10.001));
    ASSERT_NE(sliver, 0);
    const MeshSizingNote note = AssignMeshDivisions(*model.FindSection(sliver), 5, 0.0);
    EXPECT_EQ(note.kind, MeshSizingNote::HeldAtElementLimit);
    EXPECT_EQ(note.elementLimit, MeshElementLimit());
    EXPECT_NEAR(note.thinnestWall, 0.001, 1e-9);
    int faceDivisions = 0;
    for (const auto& [length, count] : Divisions(sliver))
        faceDivisions += length > 1.0 ? count : 0;
    // The level asks 2 × 1000 / (0.001 / 10.5) = 21 million along the faces.
    EXPECT_GT(faceDivisions, 100'000);
    EXPECT_LT(faceDivisions, 1'000'000);
    EXPECT_EQ(MeshSizingNoteLines(note, "Sliver"),
              (std::vector<std::string>{
                  "* The mesh of section [Sliver] is held at about " + std::to_string(MeshElementLimit()) +
                      " elements: its thinnest wall (0.001 thick)",
                  "  gets fewer elements through it than the level asks, so J and the shear areas may be high.",
                  "  Redraw the section without that sliver, or model thin walls as a line section with widths."}));
}

// The number after `lead` in the text; -1 when the text has no such number.
double NumberAfter(const std::string& text, const std::string& lead)
{
    const std::size_t at = text.find(lead);
    return at == std::string::npos ? -1.0 : std::stod(text.substr(at + lead.size()));
}

// A typed size whose mesh would pass the element limit is refused before
// anything is meshed, with a box that says about how many elements it
// would take (a mesh of the size holds one to three elements a square of
// it: quadrilaterals to triangles), the limit, and the smallest size within
// it. 0.05 and 0.001 ask for more than any machine's limit.
TEST_F(MeshDriverTest, TypedSizePastTheElementLimitIsRefusedBeforeMeshing)
{
    const int id = GeneratePlane(DrawRectangle(0, 0, 100, 50));
    ASSERT_NE(id, 0);
    const int limit = MeshElementLimit();
    for (const double size : {0.05, 0.001}) {
        SCOPED_TRACE(size);
        user.ClearRecords();
        EXPECT_FALSE(model.MeshPlaneSection(model.FindSection(id), 0, size));
        EXPECT_TRUE(model.m_feElements.empty());
        EXPECT_EQ(std::count(user.progressTexts.begin(), user.progressTexts.end(), "Meshing"), 0);
        ASSERT_EQ(user.BoxTexts().size(), 1u) << ::testing::PrintToString(user.lines);
        const std::string box = user.BoxTexts()[0];
        const double elements = NumberAfter(box, " into about ");
        EXPECT_GT(elements, limit) << box;
        const double squares = 100.0 * 50.0 / (size * size);
        EXPECT_GE(elements, squares) << box;
        EXPECT_LE(elements, 3.0 * squares) << box;
        EXPECT_EQ(NumberAfter(box, "more than the limit of "), limit) << box;
        // The limit's elements at the smallest size, one to three a square.
        const double least = NumberAfter(box, "The smallest mesh size within the limit is ");
        EXPECT_GE(least, std::sqrt(100.0 * 50.0 / limit)) << box;
        EXPECT_LE(least, std::sqrt(3.0 * 100.0 * 50.0 / limit)) << box;
        EXPECT_NE(box.find("This section cannot be calculated."), std::string::npos) << box;
    }
}

// Held to 2,000 elements, the smallest size the refusal names meshes the
// rectangle into about that many, and a size a tenth finer is refused.
TEST_F(MeshDriverTest, TheSmallestSizeTheRefusalNamesMeshesWithinTheLimit)
{
    model.m_workLimits.meshElements = 2'000;
    const int id = GeneratePlane(DrawRectangle(0, 0, 100, 50));
    ASSERT_NE(id, 0);
    user.ClearRecords();
    ASSERT_FALSE(model.MeshPlaneSection(model.FindSection(id), 0, 0.2));
    ASSERT_EQ(user.BoxTexts().size(), 1u);
    EXPECT_EQ(NumberAfter(user.BoxTexts()[0], "more than the limit of "), 2'000);
    const double least = NumberAfter(user.BoxTexts()[0], "The smallest mesh size within the limit is ");
    ASSERT_GT(least, 0.0) << user.BoxTexts()[0];

    user.ClearRecords();
    ASSERT_TRUE(model.MeshPlaneSection(model.FindSection(id), 0, least)) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_GT(model.m_feElements.size(), 1'500u);
    EXPECT_LT(model.m_feElements.size(), 2'200u);
    model.ClearFeMesh();

    user.ClearRecords();
    EXPECT_FALSE(model.MeshPlaneSection(model.FindSection(id), 0, 0.9 * least));
    EXPECT_EQ(user.BoxTexts().size(), 1u);
}

// A 100 x 100 block with a triangular hole whose tip lies 1.5 tolerances
// from both sides at a corner, at Fine: it calculates, and held to fewer
// elements than its mesh takes, the mesher stops at the limit and says so,
// the mesh cleared.
TEST_F(MeshDriverTest, TheMesherStopsAtTheElementLimitAndSaysSo)
{
    model.SetTolerance(0.001);
    std::vector<int> curves = DrawRectangle(0, 0, 100, 100);
    const double tip = 0.0015;
    for (const int curve : {Draw({{tip, tip}, {30, 10}}), Draw({{30, 10}, {10, 30}}), Draw({{10, 30}, {tip, tip}})})
        curves.push_back(curve);
    const int id = GeneratePlane(curves, "Pinch");
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    user.ClearRecords();
    ASSERT_TRUE(model.MeshPlaneSection(model.FindSection(id), 5, 0.0)) << ::testing::PrintToString(user.BoxTexts());
    const std::size_t elements = model.m_feElements.size();
    model.ClearFeMesh();

    model.m_workLimits.meshElements = static_cast<int>(elements / 4);
    user.ClearRecords();
    EXPECT_FALSE(model.MeshPlaneSection(model.FindSection(id), 5, 0.0));
    EXPECT_TRUE(model.m_feElements.empty());
    EXPECT_EQ(user.BoxTexts(),
              std::vector<std::string>{"The mesh of plane section [Pinch] would take more than the limit of " +
                                       std::to_string(elements / 4) +
                                       " elements that the memory allows, and its meshing is stopped. Use a coarser "
                                       "density level or a larger mesh size.\n\nThis section cannot be calculated."});
}

// A section whose loop names a curve, or whose curve a point, that it does
// not hold is reported as corrupted, in every build, and not meshed.
TEST_F(MeshDriverTest, ASectionMissingACurveOrPointIsReportedCorrupted)
{
    for (const bool missingPoint : {false, true}) {
        SCOPED_TRACE(missingPoint);
        const int id = GeneratePlane(DrawRectangle(0, 200 * missingPoint, 100, 50 + 200 * missingPoint));
        ASSERT_NE(id, 0);
        T_SECTION_D& section = *model.FindSection(id);
        if (missingPoint)
            section.points.erase(section.curves.begin()->second->pointIds.front());
        else
            section.loops.begin()->second->curveIds.push_back(section.nextCurveId + 5);
        user.ClearRecords();
        EXPECT_FALSE(model.MeshPlaneSection(&section, 3, 0.0));
        EXPECT_TRUE(model.m_feElements.empty());
        EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Internal model data of section [" + std::to_string(id) +
                                                            ":" + section.name + "] seem corrupted."});
    }
}

// A given size stays as given, however coarse for a wall; the output says
// when it puts fewer than two elements through one.
TEST_F(MeshDriverTest, GivenSizeOfOneElementThroughAWallIsKeptWithANote)
{
    model.SetTolerance(0.1);
    const int id = Mesh(DrawRectangle(0, 0, 100, 1), 0, 1.0);
    ASSERT_TRUE(lastResult) << ::testing::PrintToString(user.BoxTexts());
    // As sized, 100 and 2; the mesher triangulates at half those counts.
    EXPECT_EQ(Divisions(id), (Counts{{1, 1}, {1, 1}, {100, 50}, {100, 50}}));
    EXPECT_EQ(user.lines, (std::vector<std::string>{
                              "* Mesh size 1 puts fewer than two elements through the thinnest wall (1 thick)",
                              "  of section [" + Section(id).name + "], so J and the shear areas may be high.",
                              "  The [Mesh Size] option with 0.1818 would resolve that wall."}));

    user.ClearRecords();
    Mesh(DrawRectangle(0, 10, 100, 11), 0, 0.25);
    ASSERT_TRUE(lastResult) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(user.lines.empty()) << ::testing::PrintToString(user.lines);

    // The advised size is one the mesher takes: the wall 1 thick gets
    // 1 / 0.1818 = 5.5 elements through it, and the mesh is made.
    user.ClearRecords();
    Mesh(DrawRectangle(0, 20, 100, 21), 0, 1.0 / 5.5);
    ASSERT_TRUE(lastResult) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(user.lines.empty()) << ::testing::PrintToString(user.lines);
}

// A quarter of the memory at 5500 bytes an element, between 100,000 and a
// million: 8 GB holds 2 GiB / 5500 = 390,451 elements.
TEST(MeshElementLimit, IsAQuarterOfTheMemoryBetweenAFloorAndACeiling)
{
    constexpr std::uint64_t kGiB = 1ull << 30;
    EXPECT_EQ(MeshElementLimitFor(8 * kGiB), 390'451);
    EXPECT_EQ(MeshElementLimitFor(16 * kGiB), 780'903);
    EXPECT_EQ(MeshElementLimitFor(64 * kGiB), 1'000'000);
    EXPECT_EQ(MeshElementLimitFor(2 * kGiB), 100'000);
    EXPECT_EQ(MeshElementLimitFor(0), 100'000);
    EXPECT_GE(MeshElementLimit(), 100'000);
    EXPECT_LE(MeshElementLimit(), 1'000'000);
}

// A wall thinner than 1/4,000 of the section's extent is refused before
// anything is meshed: the mesher never starts (no progress, no poll), and
// the box names the section, the wall, where it is thinnest (the drawn
// curves of its faces and the middle of the wall) and what to do.
struct SliverCase {
    const char* name;
    Polyline outline;
    double wall;
    const char* place;
    bool oneCurve = false;  // the outline drawn as one closed curve, else one line a side
};

class OutlineTest : public MeshDriverTest {
protected:
    std::vector<int> DrawOutline(const Polyline& corners, bool oneCurve = false)
    {
        if (oneCurve) {
            Polyline closed = corners;
            closed.push_back(corners.front());
            return {Draw(closed)};
        }
        std::vector<int> ids;
        for (std::size_t i = 0; i < corners.size(); ++i)
            ids.push_back(Draw({corners[i], corners[(i + 1) % corners.size()]}));
        return ids;
    }
};

class UnsolvableWallTest : public OutlineTest, public ::testing::WithParamInterface<SliverCase> {};

TEST_P(UnsolvableWallTest, IsRefusedBeforeMeshingWithWhatToDo)
{
    model.SetTolerance(1e-5);
    const int id = GeneratePlane(DrawOutline(GetParam().outline, GetParam().oneCurve), "Sliver");
    ASSERT_NE(id, 0);
    user.ClearRecords();
    // Refused once the walls are found, before any mesh: the wall search
    // itself looks for Escape, as every long walk does.
    EXPECT_FALSE(model.MeshPlaneSection(model.FindSection(id), 1, 0.0));
    char thickness[32];
    std::snprintf(thickness, sizeof thickness, "%.4g", GetParam().wall);
    EXPECT_EQ(user.BoxTexts(),
              std::vector<std::string>{"Plane section [Sliver] has a wall " + std::string(thickness) +
                                       " thick, too thin beside its extent for the calculation to solve. " +
                                       GetParam().place + "\n\n"
                                       "Redraw the section without that sliver, or model thin walls as a line "
                                       "section with widths.\n\nThis section cannot be calculated."});
    EXPECT_TRUE(user.progressCalls.empty());
    EXPECT_TRUE(model.m_feNodes.empty());
    EXPECT_TRUE(model.m_feElements.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SliversFinsAndStrips, UnsolvableWallTest,
    // Named from the middle of the run's longest side, straight across.
    ::testing::Values(SliverCase{"Strip1000By001", {{0, 0}, {1000, 0}, {1000, 0.01}, {0, 0.01}}, 0.01,
                                 "It lies between curves [1] and [3], at (500, 0.005)."},
                      // Named by the drawn curve, not by the sides it is meshed as.
                      SliverCase{"Strip1000By001DrawnAsOneCurve",
                                 {{0, 0}, {1000, 0}, {1000, 0.01}, {0, 0.01}},
                                 0.01,
                                 "It lies along curve [1], at (500, 0.005).",
                                 true},
                      // Sized about its own corner far out, named where it is drawn.
                      SliverCase{"Strip1000By001FarOut",
                                 {{1e9, 0}, {1e9 + 1000, 0}, {1e9 + 1000, 0.01}, {1e9, 0.01}},
                                 0.01,
                                 "It lies between curves [1] and [3], at (1000000500, 0.005)."},
                      SliverCase{"UprightStrip", {{0, 0}, {0.005, 0}, {0.005, 500}, {0, 500}}, 0.005,
                                 "It lies between curves [2] and [4], at (0.0025, 250)."},
                      SliverCase{"BlockWithAFin",
                                 {{0, 0}, {100, 0}, {100, 100}, {50.001, 100}, {50.001, 150}, {49.999, 150},
                                  {49.999, 100}, {0, 100}},
                                 0.002, "It lies between curves [4] and [6], at (50, 125)."},
                      // A five- and a ten-thousandth of the extent: the finest
                      // level would need the element limit or more.
                      SliverCase{"Strip1000By02", {{0, 0}, {1000, 0}, {1000, 0.2}, {0, 0.2}}, 0.2,
                                 "It lies between curves [1] and [3], at (500, 0.1)."},
                      SliverCase{"Strip1000By01", {{0, 0}, {1000, 0}, {1000, 0.1}, {0, 0.1}}, 0.1,
                                 "It lies between curves [1] and [3], at (500, 0.05)."},
                      SliverCase{"BlockWithAFinOf001",
                                 {{0, 0}, {100, 0}, {100, 100}, {50.005, 100}, {50.005, 150}, {49.995, 150},
                                  {49.995, 100}, {0, 100}},
                                 0.01, "It lies between curves [4] and [6], at (50, 125)."},
                      // A needle 0.02 across at its base, 100 long: thin all
                      // along, measured from an eighth of the way. Across
                      // from the long side's middle (50, 0), the slanted
                      // side is met at (50, 0.01).
                      SliverCase{"Needle", {{0, 0}, {100, 0}, {100, 0.02}}, 0.0175,
                                 "It lies between curves [1] and [3], at (50, 0.005)."}),
    [](const auto& info) { return std::string(info.param.name); });

// The same shapes a little thicker, 1/2,000 of their extent, are no slivers;
// nor is a wedge's tip, sharp or blunted by a flat far thinner than that.
TEST_F(OutlineTest, WallsOfATwoThousandthOfTheExtentAndTipsAreSolvable)
{
    model.SetTolerance(1e-5);
    const int strip = GeneratePlane(DrawOutline({{0, 0}, {1000, 0}, {1000, 0.5}, {0, 0.5}}));
    const int fin = GeneratePlane(DrawOutline(
        {{0, 300}, {100, 300}, {100, 400}, {50.0375, 400}, {50.0375, 450}, {49.9625, 450}, {49.9625, 400}, {0, 400}}));
    const int wedge = GeneratePlane(DrawOutline({{0, 600}, {17.5, 600}, {8.7505, 700}, {8.7495, 700}}));
    const int sharp = GeneratePlane(DrawOutline({{0, 800}, {17.5, 800}, {8.75, 900}}));
    for (const int id : {strip, fin, wedge, sharp})
        EXPECT_EQ(UnsolvableWallOf(Section(id)), 0.0) << id;
}

// A note advises a size only when the mesh at that size is one the mesher
// takes (no curve past 1,000,000 divisions) and within the element limit,
// reckoned here from the section's own area and longest curve; otherwise it
// advises to redraw. The size puts the elements of the level through the
// wall (5.5 for a given size; fewer through a fin, which carries little of
// the block's torsion).
struct AdviceCase {
    const char* name;
    Polyline outline;
    int level;
    double size;
    double wall;         // the thinnest wall
    double through;      // elements through it that the advice asks
    double area;         // of the section
    double longestCurve;
};

class NoteAdviceTest : public OutlineTest, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(NoteAdviceTest, AdvisesOnlyASizeTheMesherTakesWithinTheLimit)
{
    const AdviceCase& c = GetParam();
    model.SetTolerance(1e-5);
    const int id = GeneratePlane(DrawOutline(c.outline), "S");
    ASSERT_NE(id, 0);
    T_SECTION_D& section = *model.FindSection(id);
    const MeshSizingNote note = AssignMeshDivisions(section, c.level, c.size);
    ASSERT_NE(note.kind, MeshSizingNote::None);
    EXPECT_NEAR(note.thinnestWall, c.wall, 1e-9 * c.wall);
    const double resolving = c.wall / c.through;
    const bool fits = 2.0 * c.area / (resolving * resolving) <= MeshElementLimit() &&
                      c.longestCurve / resolving <= 1'000'000;
    const std::vector<std::string> lines = MeshSizingNoteLines(note, "S");
    ASSERT_EQ(lines.size(), 3u);
    if (!fits) {
        EXPECT_EQ(note.resolvingSize, 0.0);
        EXPECT_EQ(lines[2], "  Redraw the section without that sliver, or model thin walls as a line section with "
                            "widths.");
        return;
    }
    EXPECT_NEAR(note.resolvingSize, resolving, 1e-9 * resolving);
    AssignMeshDivisions(section, 0, note.resolvingSize);
    for (const auto& [curveId, curve] : section.curves)
        EXPECT_LE(curve->meshDivisions, 1'000'000) << curveId;
}

INSTANTIATE_TEST_SUITE_P(
    SliversFinsAndStrips, NoteAdviceTest,
    ::testing::Values(
        AdviceCase{"StripAtACoarseSize", {{0, 0}, {100, 0}, {100, 1}, {0, 1}}, 0, 1.0, 1.0, 5.5, 100, 100},
        AdviceCase{"LongStripAtACoarseSize", {{0, 0}, {1000, 0}, {1000, 1}, {0, 1}}, 0, 5.0, 1.0, 5.5, 1000, 1000},
        AdviceCase{"ChannelAtACoarseSize",
                   {{0, 0}, {50, 0}, {50, 6}, {6, 6}, {6, 94}, {50, 94}, {50, 100}, {0, 100}},
                   0, 20.0, 6.0, 5.5, 50 * 100 - 44 * 88, 100},
        AdviceCase{"ThinStripAtACoarseSize", {{0, 0}, {1000, 0}, {1000, 0.05}, {0, 0.05}}, 0, 1.0, 0.05, 5.5, 50,
                   1000},
        AdviceCase{"BlockWithAFinAtACoarseSize",
                   {{0, 0}, {100, 0}, {100, 100}, {50.05, 100}, {50.05, 150}, {49.95, 150}, {49.95, 100}, {0, 100}},
                   0, 1.0, 0.1, 5.5, 10000 + 5, 100},
        AdviceCase{"BlockWithAFinAtLevelFive",
                   {{0, 0}, {100, 0}, {100, 100}, {50.001, 100}, {50.001, 200}, {49.999, 200}, {49.999, 100},
                    {0, 100}},
                   5, 0.0, 0.002, 4.125, 10000 + 0.2, 100},
        AdviceCase{"StripOfAThousandthAtLevelFive", {{0, 0}, {1000, 0}, {1000, 0.01}, {0, 0.01}}, 5, 0.0, 0.01, 10.5,
                   10, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshDriverTest, CancelledMeshLeavesTheMapsEmptyWithoutABox)
{
    const int id = GeneratePlane(DrawRectangle(0, 0, 100, 50));
    user.ClearRecords();
    user.QueuePendingMessages({PolledMessage::Escape});
    EXPECT_FALSE(model.MeshPlaneSection(model.FindSection(id), 3, 0.0));
    EXPECT_TRUE(model.m_feNodes.empty());
    EXPECT_TRUE(model.m_feElements.empty());
    EXPECT_TRUE(user.boxes.empty());
}

}  // namespace
