// One outline, every way of drawing it: a line a side, the Rectangle
// command, loops merged into one curve, curves split at points along them,
// arcs and circles as arcs or as lines through the same points. Every
// drawing meshes and calculates as the drawing in lines does, level by
// level: the area exact, about the same elements, J and the shear areas
// within the level's gate of the lines and of the closed forms. The
// benchmarks run every level of every row.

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
// How far a drawing's element count may stray from the lines drawing's: the
// curves come to the mesher in another order, and its ties fall otherwise.
constexpr double kElementShare = 0.06;

// The ways through the points of the lines drawing.
constexpr Way kSamePointWays[] = {Way::Rectangle, Way::Merged, Way::SplitMerged, Way::Arcs, Way::MergedArcs};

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
        {HollowBoxShape(200, 100, 8), {1, 3}},
        {DiscShape(100), {1}, props_shapes::Disc36Torsion(100)},
        {PlateWithHolesShape(200, 80, 3, 15), {1}},
    };
}

class EveryWayOfDrawing : public ::testing::TestWithParam<DrawingRow> {};

TEST_P(EveryWayOfDrawing, MeshesAndCalculatesAsTheLines)
{
    const DrawingRow& row = GetParam();
    const double area = DrawnArea(row.shape, 10.0);
    for (const int level : row.levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        const SweepResult lines = CalculateDrawing(row.shape, Way::Lines, level);
        ASSERT_EQ(lines.outcome, SweepResult::Calculated) << lines.why;
        for (const Way way : kSamePointWays) {
            SCOPED_TRACE(NameOf(way));
            const SweepResult drawn = CalculateDrawing(row.shape, way, level);
            ASSERT_EQ(drawn.outcome, SweepResult::Calculated) << drawn.why;
            EXPECT_NEAR(drawn.area, area, 1e-9 * area);
            EXPECT_NEAR(drawn.elements, lines.elements, kElementShare * lines.elements);
            EXPECT_NEAR(drawn.torsion / lines.torsion, 1.0, TorsionBound(level));
            if (row.torsion > 0.0) {
                EXPECT_GT(drawn.torsion, row.torsion * (1.0 - 1e-3));
                EXPECT_LT(drawn.torsion, row.torsion * (1.0 + TorsionBound(level)));
            }
            if (level == 5) {
                EXPECT_NEAR(drawn.shearAreaX / lines.shearAreaX, 1.0, kShearAreaGate);
                EXPECT_NEAR(drawn.shearAreaY / lines.shearAreaY, 1.0, kShearAreaGate);
                if (row.shearAreaX > 0.0) {
                    EXPECT_NEAR(drawn.shearAreaX / row.shearAreaX, 1.0, kShearAreaGate);
                    EXPECT_NEAR(drawn.shearAreaY / row.shearAreaY, 1.0, kShearAreaGate);
                }
            }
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
// level's gate of the lines drawing, and no level with fewer elements than
// the one before. The benchmarks run many more, at every level.
constexpr int kGeneratedLevels = 3;

class GeneratedDrawings : public ::testing::TestWithParam<Shape> {};

TEST_P(GeneratedDrawings, CalculateAsTheLinesAtEveryLevelInOrder)
{
    const Shape& shape = GetParam();
    const double area = DrawnArea(shape, 10.0);
    std::vector<SweepResult> lines;
    for (int level = 1; level <= kGeneratedLevels; ++level)
        lines.push_back(CalculateDrawing(shape, Way::Lines, level));
    for (const Way way : kGeneratedWays) {
        int fewest = 0;
        for (int level = 1; level <= kGeneratedLevels; ++level) {
            SCOPED_TRACE(std::string(NameOf(way)) + " at level " + std::to_string(level));
            const SweepResult drawn = way == Way::Lines ? lines[level - 1] : CalculateDrawing(shape, way, level);
            ASSERT_EQ(drawn.outcome, SweepResult::Calculated) << drawn.why;
            EXPECT_NEAR(drawn.area, area, 1e-9 * area);
            EXPECT_GE(drawn.elements, fewest);
            fewest = drawn.elements;
            EXPECT_NEAR(drawn.torsion / lines[level - 1].torsion, 1.0, TorsionBound(level));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Family, GeneratedDrawings, ::testing::ValuesIn(GeneratedShapes(20261213u, 2)),
                         [](const auto& info) { return "outline_" + std::to_string(info.index); });

}  // namespace
