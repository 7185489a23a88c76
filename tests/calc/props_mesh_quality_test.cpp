// The mesh quality check on single hand-made elements.

#include <gtest/gtest.h>

#include "calc/MeshQualityCheck.h"
#include "calc/PropsShapes.h"
#include "calc/PropsTestSupport.h"
#include "calc/StructuredPlaneMeshes.h"

namespace {

using plane_meshes::AddElement;
using plane_meshes::AddNode;

struct ElementCase {
    const char* name;
    std::vector<std::array<double, 2>> corners;  // in the element's node order
    bool passes;
};

class MeshQualityTest : public ::testing::TestWithParam<ElementCase> {};

TEST_P(MeshQualityTest, JudgesOneElement)
{
    CSectModel model;
    std::vector<int> nodes;
    for (const auto& [x, y] : GetParam().corners)
        nodes.push_back(AddNode(model, x, y));
    AddElement(model, nodes);
    EXPECT_EQ(model.CheckMeshQuality(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, MeshQualityTest,
    ::testing::Values(ElementCase{"RightIsoscelesTriangle", {{0, 0}, {10, 0}, {0, 10}}, true},
                      // Ratios about 0.012, 0.046 and 0.046: poor from every edge.
                      ElementCase{"FlatTriangle", {{0, 0}, {10, 0}, {5, 0.1}}, false},
                      ElementCase{"CollinearTriangle", {{0, 0}, {10, 0}, {5, 0}}, false},
                      ElementCase{"CollapsedTriangle", {{1, 1}, {1, 1}, {1, 1}}, false},
                      ElementCase{"Square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
                      ElementCase{"Rectangle10By1", {{0, 0}, {10, 0}, {10, 1}, {0, 1}}, true},
                      ElementCase{"Rectangle20By1", {{0, 0}, {20, 0}, {20, 1}, {0, 1}}, false},
                      ElementCase{"ClockwiseSquare", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, false},
                      ElementCase{"NonConvexQuadrilateral", {{0, 0}, {10, 0}, {3, 3}, {0, 10}}, false},
                      ElementCase{"DegenerateCornerPasses", {{0, 0}, {10, 0}, {10, 10}, {10, 10}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshQuality, EmptyMeshPassesAndOneBadElementFailsTheMesh)
{
    CSectModel model;
    EXPECT_TRUE(model.CheckMeshQuality());
    plane_meshes::AddGrid(model, 3, 3, plane_meshes::Rectangle(30, 30));
    EXPECT_TRUE(model.CheckMeshQuality());
    AddElement(model, {AddNode(model, 100, 0), AddNode(model, 110, 0), AddNode(model, 105, 0.1)});
    EXPECT_FALSE(model.CheckMeshQuality());
}

// Of two poor elements the one furthest below the threshold is named, with
// its centre and longest edge, though the other comes first; none in a mesh
// that passes. A flat triangle of base b and height h measures at best, from
// a side about b / 2 long, 2h / (b / 2 × √3/2): 0.046 for the first (b = 10,
// h = 0.1) and 0.023 for the second (b = 20), both below 1/15.
TEST(MeshQuality, PoorestElementIsTheOneFurthestBelowTheThreshold)
{
    CSectModel model;
    plane_meshes::AddGrid(model, 3, 3, plane_meshes::Rectangle(30, 30));
    EXPECT_FALSE(PoorestElement(model, nullptr).has_value());
    AddElement(model, {AddNode(model, 100, 0), AddNode(model, 110, 0), AddNode(model, 105, 0.1)});
    AddElement(model, {AddNode(model, 200, 0), AddNode(model, 220, 0), AddNode(model, 210, 0.1)});
    const std::optional<PoorElement> poorest = PoorestElement(model, nullptr);
    ASSERT_TRUE(poorest.has_value());
    EXPECT_DOUBLE_EQ(poorest->centre[0], 210.0);
    EXPECT_DOUBLE_EQ(poorest->centre[1], 0.1 / 3.0);
    EXPECT_DOUBLE_EQ(poorest->longestEdge, 20.0);
}

TEST(MeshQuality, ElementsWithAMissingNodeOrAnOddNodeCountAreSkipped)
{
    CSectModel model;
    const int a = AddNode(model, 0, 0), b = AddNode(model, 10, 0), c = AddNode(model, 5, 0.1);
    AddElement(model, {a, b});
    AddElement(model, {a, b, c, a, b});
    auto missing = std::make_unique<T_FEELEM_D>();
    missing->id = 3;
    missing->nodeIds = {a, b, 99};
    model.m_feElements[3] = std::move(missing);
    EXPECT_TRUE(model.CheckMeshQuality());
}

// Near a sharp or blunted tip the outline leaves no room for well-shaped
// elements, so an element lying wholly within a tip is judged against what
// the tip's angle allows, and every other element against the usual one. The
// fin on the block narrows from 2 to a point over 100: its tip allows a
// ratio of tan(0.57 degrees) = 0.01. Each quadrilateral below has the ratio
// of its half-width over its half-length.
struct TipElementCase {
    const char* name;
    std::vector<std::array<double, 2>> outline;
    std::vector<std::array<double, 2>> corners;
    bool passes;
};

void PrintTo(const TipElementCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::array<double, 2>> kBlockWithASharpFin = {{0, 0},   {100, 0},  {100, 100}, {51, 100},
                                                                {50, 200}, {49, 100}, {0, 100}};

const std::vector<std::array<double, 2>> kWedgeWithAFlat = {{0, 0}, {17.5, 0}, {8.7505, 100}, {8.7495, 100}};

class TipElementTest : public PropsTest, public ::testing::WithParamInterface<TipElementCase> {};

TEST_P(TipElementTest, IsJudgedByTheTipOnlyWithinIt)
{
    model.SetTolerance(1e-5);  // below the flat's width and the needle's
    const int id = GeneratePlane(props_shapes::DrawPolygon(model, GetParam().outline));
    ASSERT_NE(id, 0);
    std::vector<int> nodes;
    for (const auto& [x, y] : GetParam().corners)
        nodes.push_back(AddNode(model, x, y));
    AddElement(model, nodes);
    EXPECT_EQ(model.CheckMeshQuality(&Section(id)), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, TipElementTest,
    ::testing::Values(
        // 0.05: poor in a section without a tip.
        TipElementCase{"LongQuadInASquare", {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                       {{10, 10}, {30, 10}, {30, 11}, {10, 11}}, false},
        TipElementCase{"LongQuadInTheBlockUnderTheFin", kBlockWithASharpFin,
                       {{10, 10}, {30, 10}, {30, 11}, {10, 11}}, false},
        // 0.035 within the fin.
        TipElementCase{"LongQuadAlongTheFin", kBlockWithASharpFin,
                       {{49.6, 140}, {50.4, 140}, {50.3, 160}, {49.7, 160}}, true},
        // 0.04, its lower corners in the block.
        TipElementCase{"LongQuadAcrossTheFinsFoot", kBlockWithASharpFin,
                       {{49.6, 95}, {50.4, 95}, {50.4, 115}, {49.6, 115}}, false},
        // 0.0067, poorer than the tip allows.
        TipElementCase{"NeedleQuadAlongTheFin", kBlockWithASharpFin,
                       {{49.9, 140}, {50.1, 140}, {50.1, 170}, {49.9, 170}}, false},
        // Flat from every edge (at best 0.035), within the fin.
        TipElementCase{"FlatTriangleAlongTheFin", kBlockWithASharpFin, {{49.7, 130}, {50.3, 130}, {50, 150}}, true},
        // A 10-degree wedge cut by a flat 0.001 wide: its sides meet beyond
        // the flat, and an element across half its width from the flat
        // down, 0.045, is within the tan(5 degrees) / 2 = 0.044 it allows.
        // Uncut, the wedge's tip is no tip to the check.
        TipElementCase{"HalfQuadFromTheFlat", kWedgeWithAFlat,
                       {{8.75, 99.5}, {8.7942, 99.5}, {8.7505, 100}, {8.75, 100}}, true},
        TipElementCase{"HalfQuadInTheUncutWedge", {{0, 0}, {17.5, 0}, {8.75, 100}},
                       {{8.75, 99.5}, {8.7937, 99.5}, {8.7504, 99.995}, {8.75, 99.995}}, false},
        // 0.0004, poorer than the flat's tip allows.
        TipElementCase{"NeedleQuadFromTheFlat", kWedgeWithAFlat,
                       {{8.7499, 99.5}, {8.7501, 99.5}, {8.7501, 100}, {8.7499, 100}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
