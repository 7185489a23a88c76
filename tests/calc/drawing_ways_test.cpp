// One outline, every way of drawing it: a line a side, the Rectangle
// command, loops merged into one curve, curves split at points along them,
// arcs and circles by their commands or as ellipses, fillets, straight sides
// as Bezier and cubic curves, and what the DXF import makes of lines, arcs,
// circles and ellipses. Every drawing meshes and calculates as its own points
// joined by lines do, level by level: the area exact, about the same
// elements; and J and the shear areas within the level's gate of the drawing
// of a line a side and of the closed forms. The benchmarks run every level
// of every row, and arcs drawn as many short lines, another outline.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "DrawingWays.h"
#include "ReferenceSections.h"

namespace {

using namespace drawing_ways;
using outline_sweep::SweepResult;
using outline_sweep::TorsionBound;

// The shear areas' gate at the finest level.
constexpr double kShearAreaGate = 0.01;
// How far a drawing's element count may stray from that of its own points
// joined by lines: the curves come to the mesher in another order, and its
// ties fall otherwise.
constexpr double kElementShare = 0.06;

struct DrawingRow {
    Shape shape;
    std::vector<int> levels;  // few and coarse where a row is large, to keep the test quick
    // Independent values, 0 when none is known: J, and the shear areas.
    double torsion = 0.0;
    double shearAreaX = 0.0;
    double shearAreaY = 0.0;
};

void PrintTo(const DrawingRow& row, std::ostream* os) { *os << row.shape.name; }

std::vector<DrawingRow> Rows()
{
    const auto& i300 = reference_sections::Sections()[0];
    // A rectangle's flexural shear at Poisson's ratio 0 is parabolic: 5/6 A.
    // The README's rectangle merged into one curve is its "merged" way.
    const double readmeArea = 200.0 * 100.0;
    return {
        {RectangleShape(200, 100), {1, 3, 5}, props_shapes::RectangleTorsion(200, 100), readmeArea * 5.0 / 6.0,
         readmeArea * 5.0 / 6.0},
        {IShape(300, 150, 10, 7.5), {1, 3}, i300.torsion, i300.shearAreaX, i300.shearAreaY},
        {HollowBoxShape(200, 100, 8), {1}},
        {DiscShape(100), {1}, props_shapes::Disc36Torsion(100)},
        {PlateWithHolesShape(200, 80, 3, 15), {1}},
        {RoundedRectangleShape(200, 100, 20), {1}},
    };
}

// The drawing's figures against those of its own points joined by lines
// (`sameAsLines`) and of the drawing of a line a side (`lines`).
void ExpectAsTheLines(const DrawingResult& drawn, const SweepResult& sameAsLines, const SweepResult& lines,
                      int level)
{
    ASSERT_EQ(drawn.result.outcome, SweepResult::Calculated) << drawn.result.why;
    EXPECT_NEAR(drawn.result.area, drawn.drawnArea, 1e-9 * drawn.drawnArea);
    EXPECT_NEAR(drawn.result.elements, sameAsLines.elements, kElementShare * sameAsLines.elements);
    EXPECT_NEAR(drawn.result.torsion / lines.torsion, 1.0, TorsionBound(level));
    if (level == 5) {
        EXPECT_NEAR(drawn.result.shearAreaX / lines.shearAreaX, 1.0, kShearAreaGate);
        EXPECT_NEAR(drawn.result.shearAreaY / lines.shearAreaY, 1.0, kShearAreaGate);
    }
}

void ExpectAsTheClosedForms(const SweepResult& result, const DrawingRow& row, int level)
{
    if (row.torsion > 0.0) {
        EXPECT_GT(result.torsion, row.torsion * (1.0 - 1e-3));
        EXPECT_LT(result.torsion, row.torsion * (1.0 + TorsionBound(level)));
    }
    if (level == 5 && row.shearAreaX > 0.0) {
        EXPECT_NEAR(result.shearAreaX / row.shearAreaX, 1.0, kShearAreaGate);
        EXPECT_NEAR(result.shearAreaY / row.shearAreaY, 1.0, kShearAreaGate);
    }
}

class EveryWayOfDrawing : public ::testing::TestWithParam<DrawingRow> {};

TEST_P(EveryWayOfDrawing, MeshesAndCalculatesAsTheLines)
{
    const DrawingRow& row = GetParam();
    for (const int level : row.levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        const DrawingResult lines = CalculateWay(row.shape, Way::Lines, level);
        ASSERT_EQ(lines.result.outcome, SweepResult::Calculated) << lines.result.why;
        EXPECT_NEAR(lines.result.area, lines.drawnArea, 1e-9 * lines.drawnArea);
        ExpectAsTheClosedForms(lines.result, row, level);
        for (const Way way : kAllWays) {
            if (way == Way::Lines || way == Way::ManyShortLines || !DrawsOtherwise(row.shape, way))
                continue;
            SCOPED_TRACE(NameOf(way));
            const DrawingResult drawn = CalculateWay(row.shape, way, level);
            const bool samePoints = SamePoints(drawn.loops, lines.loops, row.shape.tolerance);
            const SweepResult sameAsLines = samePoints ? lines.result : CalculateAsLines(row.shape, drawn, level);
            ExpectAsTheLines(drawn, sameAsLines, lines.result, level);
            if (samePoints)
                ExpectAsTheClosedForms(drawn.result, row, level);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, EveryWayOfDrawing, ::testing::ValuesIn(Rows()), [](const auto& info) {
    std::string name = info.param.shape.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace

namespace {

// A few outlines of the seeded family, each drawn in every way of the
// family at the coarse levels: calculated, the area exact, J within the
// level's gate of the drawing of a line a side, and no level with fewer
// elements than the one before. The benchmarks run many more, at every
// level and with arcs as many short lines too, as the sanitizers would take
// many minutes over those.
constexpr int kGeneratedLevels = 3;

// The family's first outlines; the third, a slot 148 x 42, is one whose
// arcs' facets once took the same divisions at every level, its level 3
// then meshing with fewer elements than its level 2.
std::vector<Shape> TestedOutlines()
{
    return GeneratedShapes(20261213u, 3);
}

class GeneratedDrawings : public ::testing::TestWithParam<Shape> {};

TEST_P(GeneratedDrawings, CalculateAsTheLinesAtEveryLevelInOrder)
{
    const Shape& shape = GetParam();
    std::vector<SweepResult> lines;
    for (int level = 1; level <= kGeneratedLevels; ++level)
        lines.push_back(CalculateDrawing(shape, Way::Lines, level));
    for (const Way way : kGeneratedWays) {
        if (way == Way::ManyShortLines || !DrawsOtherwise(shape, way))
            continue;
        int fewest = 0;
        for (int level = 1; level <= kGeneratedLevels; ++level) {
            SCOPED_TRACE(std::string(NameOf(way)) + " at level " + std::to_string(level));
            const DrawingResult drawn = CalculateWay(shape, way, level);
            ASSERT_EQ(drawn.result.outcome, SweepResult::Calculated) << drawn.result.why;
            EXPECT_NEAR(drawn.result.area, drawn.drawnArea, 1e-9 * drawn.drawnArea);
            EXPECT_GE(drawn.result.elements, fewest);
            fewest = drawn.result.elements;
            EXPECT_NEAR(drawn.result.torsion / lines[level - 1].torsion, 1.0, TorsionBound(level));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Family, GeneratedDrawings, ::testing::ValuesIn(TestedOutlines()),
                         [](const auto& info) { return "outline_" + std::to_string(info.index); });

}  // namespace
