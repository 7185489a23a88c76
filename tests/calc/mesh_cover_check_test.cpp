// The check that a mesh covers exactly the section it was made for, on
// hand-made meshes of a channel whose flanges face each other across a gap,
// as the turns of a spiral do: the mesh of the channel passes; one that
// bridges the gap between the flanges, leaves a flange bare, lays an element
// over another or turns one over is refused, and the box says where.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "calc/MeshCoverCheck.h"
#include "calc/PropsShapes.h"
#include "calc/StructuredPlaneMeshes.h"

namespace {

// A channel 20 long, flanges and web 1 thick, the flanges 4 apart: cells of
// 1 x 1 over its box, (i, j) the cell from (i, j).
bool InChannel(int i, int j)
{
    return i == 0 || j == 0 || j == 5;
}

struct CoverCase {
    const char* name;
    std::function<bool(int, int)> cells;
    // Changes to the mesh after the cells: none, or one element laid over
    // another, or one turned over.
    std::function<void(CSectModel&)> change;
    bool covers;
    MeshCoverFault::Kind kind;
    double within[4];  // the box, x0 y0 x1 y1, where the fault is named
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class MeshCoverCheckTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(MeshCoverCheckTest, RefusesAMeshThatCoversAnotherShape)
{
    const CoverCase& c = GetParam();
    CSectModel model;
    model.SetTolerance(1e-3);
    const int id = props_shapes::GenerateSteelSection(
        model, props_shapes::DrawPolygon(model, {{0, 0}, {20, 0}, {20, 1}, {1, 1}, {1, 5}, {20, 5}, {20, 6}, {0, 6}}));
    const T_SECTION_D* section = model.FindSection(id);
    ASSERT_NE(section, nullptr);
    plane_meshes::AddGrid(model, 20, 6, plane_meshes::Rectangle(20, 6), plane_meshes::Cells::Quadrilaterals, c.cells);
    if (c.change)
        c.change(model);
    const std::optional<MeshCoverFault> fault = MeshCoverFaultOf(model, *section);
    ASSERT_EQ(!fault, c.covers);
    if (!fault)
        return;
    EXPECT_EQ(fault->kind, c.kind);
    EXPECT_TRUE(fault->at[0] >= c.within[0] && fault->at[1] >= c.within[1] && fault->at[0] <= c.within[2]
                && fault->at[1] <= c.within[3])
        << fault->at[0] << ", " << fault->at[1];
    const std::string text = MeshCoverFaultText(*section, *fault);
    EXPECT_NE(text.find("[" + section->name + "]"), std::string::npos) << text;
}

// The node of the mesh at (x, y).
int NodeAt(const CSectModel& model, double x, double y)
{
    for (const auto& [id, node] : model.m_feNodes) {
        if (node->xy[0] == x && node->xy[1] == y)
            return id;
    }
    return 0;
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshCoverCheckTest,
    ::testing::Values(
        CoverCase{"TheChannel", InChannel, {}, true, {}, {}},
        // A column of elements across the gap, from flange to flange.
        CoverCase{"BridgesTheGap", [](int i, int j) { return InChannel(i, j) || i == 15; }, {},
                  false, MeshCoverFault::Kind::OffOutline, {15, 1, 16, 5}},
        // A flange with a cell missing: material bare.
        CoverCase{"LeavesAFlangeBare", [](int i, int j) { return InChannel(i, j) && !(i == 10 && j == 0); }, {},
                  false, MeshCoverFault::Kind::OffOutline, {10, 0, 11, 1}},
        // A second element over the web's corner cell.
        CoverCase{"LaysAnElementOverAnother", InChannel,
                  [](CSectModel& model) {
                      plane_meshes::AddElement(model, {NodeAt(model, 0, 0), NodeAt(model, 1, 0), NodeAt(model, 1, 1),
                                                       NodeAt(model, 0, 1)});
                  },
                  false, MeshCoverFault::Kind::Overlap, {0, 0, 1, 1}},
        // One element turned over, its corners clockwise.
        CoverCase{"TurnsAnElementOver", InChannel,
                  [](CSectModel& model) {
                      std::vector<int>& corners = model.m_feElements.begin()->second->nodeIds;
                      std::reverse(corners.begin(), corners.end());
                  },
                  false, MeshCoverFault::Kind::Overlap, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A mesh whose rim lies on the outline but that covers a hole it should
// leave open is refused by its area: a plate 10 x 10 drawn with a square
// hole 2 x 2, meshed solid.
TEST(MeshCoverCheck, RefusesAMeshOverAHoleByItsArea)
{
    CSectModel model;
    model.SetTolerance(1e-3);
    std::vector<int> curves = props_shapes::DrawPolygon(model, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::vector<int> hole = props_shapes::DrawPolygon(model, {{4, 4}, {4, 6}, {6, 6}, {6, 4}});
    curves.insert(curves.end(), hole.begin(), hole.end());
    const T_SECTION_D* section = model.FindSection(props_shapes::GenerateSteelSection(model, curves));
    ASSERT_NE(section, nullptr);
    plane_meshes::AddGrid(model, 10, 10, plane_meshes::Rectangle(10, 10));
    const std::optional<MeshCoverFault> fault = MeshCoverFaultOf(model, *section);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, MeshCoverFault::Kind::Area);
    EXPECT_NEAR(fault->meshArea, 100.0, 1e-9);
    EXPECT_NEAR(fault->sectionArea, 96.0, 1e-9);
}

}  // namespace
