// The calculation's stages that walk the whole plane mesh or solid model look
// for Escape as they go: with looks every few items, each asks the cancel
// watch at least once per so many items of each of its walks, and one whose
// watch has found Escape stops unfinished, after no more than one spacing's
// worth of work where that work shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "SolidSectionModels.h"
#include "StructuredPlaneMeshes.h"
#include "model/CalculationCancel.h"
#include "calc/PlaneMeshRenumbering.h"
#include "solver/SkylineProfile.h"
#include "model/CancelLookSpacing.h"

namespace {

constexpr std::size_t kSpacing = 4;

// Watches the calculation, its loops asking every kSpacing items, and looks
// at every ask; Escape is found from the escapeFrom-th look on (never when 0).
struct LookCounter {
    explicit LookCounter(int from = 0) : escapeFrom(from) {}

    int escapeFrom;
    int looks = 0;
    const CancelWatch watch{[this] { return ++looks >= escapeFrom && escapeFrom > 0; }, std::chrono::milliseconds(0),
                            kSpacing};
};

// Looks a stage makes at least: one per spacing of each walk.
int LeastLooks(const std::vector<std::size_t>& walks)
{
    std::size_t least = 0;
    for (std::size_t items : walks)
        least += items / kSpacing;
    return static_cast<int>(least);
}

// The plane mesh's stages, in the order the mesh driver runs them; each
// finds the mesh as the ones before it leave it.
struct PlaneStage {
    std::string name;
    std::function<bool(CSectModel&)> run;
    std::function<std::vector<std::size_t>(std::size_t nodes, std::size_t elements)> walks;
};

const std::vector<PlaneStage>& PlaneStages()
{
    static const std::vector<PlaneStage> stages = {
        {"mesh quality check", [](CSectModel& model) { return model.CheckMeshQuality(); },
         [](std::size_t, std::size_t elements) { return std::vector{elements}; }},
        // Gathers the element lists, finds each node's elements and its
        // neighbours, numbers the nodes and writes their new numbers.
        {"renumbering", RenumberNodes,
         [](std::size_t nodes, std::size_t elements) { return std::vector{elements, elements, nodes, nodes, nodes}; }},
        {"renaming under the new numbers", RenameNodes,
         [](std::size_t nodes, std::size_t elements) { return std::vector{elements, nodes}; }},
        {"elements of the nodes", ListElementsOfNodes,
         [](std::size_t, std::size_t elements) { return std::vector{elements}; }},
        {"boundary nodes", MarkBoundaryNodes, [](std::size_t, std::size_t elements) { return std::vector{elements}; }},
    };
    return stages;
}

class PlaneStageLooks : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override
    {
        plane_meshes::AddGrid(model, 16, 12, plane_meshes::Rectangle(160.0, 120.0));
        model.m_nextFeNodeId = static_cast<int>(model.m_feNodes.size()) + 1;
        model.m_nextFeElementId = static_cast<int>(model.m_feElements.size()) + 1;
        for (std::size_t before = 0; before < GetParam(); ++before)
            ASSERT_TRUE(PlaneStages()[before].run(model)) << PlaneStages()[before].name;
    }

    const PlaneStage& Stage() const { return PlaneStages()[GetParam()]; }

    CSectModel model;
};

TEST_P(PlaneStageLooks, LooksOnceEverySoManyItemsOfEachWalk)
{
    const int least = LeastLooks(Stage().walks(model.m_feNodes.size(), model.m_feElements.size()));
    ASSERT_GT(least, 20);
    const LookCounter counter;
    EXPECT_TRUE(Stage().run(model));
    EXPECT_GE(counter.looks, least);
}

TEST_P(PlaneStageLooks, StopsUnfinishedOnceEscapeIsFound)
{
    const LookCounter counter(1);
    EXPECT_FALSE(Stage().run(model));
    EXPECT_EQ(counter.looks, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, PlaneStageLooks, ::testing::Range<std::size_t>(0, 5),
                         [](const auto& info) {
                             std::string name = PlaneStages()[info.param].name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The solid model of a 12 x 12 grid, built and numbered as the calculation
// builds it, the stages after the mesh's copy run on it one by one.
class SolidStageLooks : public ::testing::Test {
protected:
    // The connectivity of the solid model, formed as the calculation forms it.
    ConnectivityDescription FormedConnectivity() const
    {
        solid_sections::SolidModel solid = solid_sections::Extrude(mesh, 0.5, 0.5, 0.3);
        SolidEquationTables equations;
        ConnectivityDescription description;
        ElementStream stream;
        EXPECT_TRUE(solid_sections::FormSystem(solid, equations, description, stream));
        return description;
    }

    const solid_sections::PlaneMesh mesh = solid_sections::UnitSquareGrid(12);
};

// The plane mesh's nodes and elements are copied first; an element naming a
// node the mesh lacks, last in the map, ends the calculation right after the
// copy, so the looks counted are the copy's.
TEST(SolidModelCopyLooks, CopyOfThePlaneMeshLooksEverySoManyNodesAndElements)
{
    CSectModel model;
    plane_meshes::AddGrid(model, 16, 12, plane_meshes::Rectangle(160.0, 120.0));
    model.m_feElements.rbegin()->second->nodeIds.back() = static_cast<int>(model.m_feNodes.size()) + 1;
    const std::size_t nodes = model.m_feNodes.size(), elements = model.m_feElements.size();
    const LookCounter counter;
    const double centroid[2] = {80.0, 60.0};
    double torsion = 0.0, shearAreaX = 0.0, shearAreaY = 0.0;
    EXPECT_FALSE(CSectPropFem().Calculate(model.m_feNodes, model.m_feElements, model.m_materials, plane_meshes::kSteelId,
                                          centroid, torsion, shearAreaX, shearAreaY));
    EXPECT_GE(counter.looks, LeastLooks({nodes, elements}));
}

TEST_F(SolidStageLooks, CopyIntoTheSolidModelLooksAndStopsWithinOneSpacing)
{
    constexpr int kCopies = CSectPropFem::kCopies, kLayers = CSectPropFem::kLayers;
    const std::size_t nodes = mesh.nodes.size(), elements = mesh.elements.size();
    std::vector<double> coordinates;
    std::vector<int> rows;
    {
        const LookCounter counter;
        CSectPropFem::ExtrudeMesh(mesh.nodes, mesh.elements, kCopies, kLayers, 0.5, 0.5, 1.0, 1.0, coordinates, rows);
        EXPECT_GT(coordinates.size(), 3 * nodes * kCopies * (kLayers + 1));
        EXPECT_EQ(rows.size() / kElementColumns, elements * kCopies * kLayers);
        EXPECT_GE(counter.looks, LeastLooks({nodes * kCopies * (kLayers + 1) + elements * kCopies * kLayers}));
    }
    const LookCounter counter(1);
    std::vector<double> stoppedCoordinates;
    std::vector<int> stoppedRows;
    CSectPropFem::ExtrudeMesh(mesh.nodes, mesh.elements, kCopies, kLayers, 0.5, 0.5, 1.0, 1.0, stoppedCoordinates,
                              stoppedRows);
    EXPECT_LE(stoppedCoordinates.size(), 3 * kSpacing);
    EXPECT_TRUE(stoppedRows.empty());
}

TEST_F(SolidStageLooks, ConnectivityLooksAndStopsWithinOneSpacing)
{
    const solid_sections::SolidModel solid = solid_sections::Extrude(mesh, 0.5, 0.5, 0.3);
    const SolidModelTables tables = solid.Tables();
    SolidEquationTables equations;
    NumberEquations(tables, equations);
    const auto elements = static_cast<std::size_t>(tables.ElementCount());
    const auto nodes = static_cast<std::size_t>(tables.NodeCount());
    {
        const LookCounter counter;
        ConnectivityDescription description;
        ElementStream stream;
        EXPECT_TRUE(AssembleElementSystem(tables, equations, description, stream));
        EXPECT_GE(counter.looks, LeastLooks({elements, nodes}));
    }
    const LookCounter counter(1);
    ConnectivityDescription description;
    ElementStream stream;
    EXPECT_FALSE(AssembleElementSystem(tables, equations, description, stream));
    EXPECT_LE(description.elementNodes.size(), kSpacing);
    EXPECT_TRUE(description.nodeEquations.empty());
}

// The stream's records are laid out before the workers write them: wherever
// Escape is found, the stream keeps only the records it held before, none
// laid out and left unwritten. One thread, so that each look falls at the
// same place on every run.
TEST_F(SolidStageLooks, AStreamStoppedAtAnyLookHoldsNoUnwrittenRecord)
{
    const solid_sections::SolidModel solid = solid_sections::Extrude(mesh, 0.5, 0.5, 0.3);
    const SolidModelTables tables = solid.Tables();
    SolidEquationTables equations;
    NumberEquations(tables, equations);
    const std::vector<int> given{1, 2};
    const std::vector<double> givenTriangle{2.0, -1.0, 2.0};
    int looks = 0;
    {
        const LookCounter counter;
        ConnectivityDescription description;
        ElementStream stream;
        ASSERT_TRUE(AssembleElementSystem(tables, equations, description, stream, 1));
        looks = counter.looks;
    }
    ASSERT_GT(looks, 64);
    for (int from = 1; from <= looks; from += looks / 64) {
        SCOPED_TRACE("Escape from look " + std::to_string(from) + " of " + std::to_string(looks));
        const LookCounter counter(from);
        ConnectivityDescription description;
        ElementStream stream;
        stream.AppendElement(given, givenTriangle);
        EXPECT_FALSE(AssembleElementSystem(tables, equations, description, stream, 1));
        ASSERT_EQ(stream.ElementCount(), 1);
        EXPECT_EQ(stream.UpperTriangle(0)[1], -1.0);
    }
}

// The node order is the first of the equation order's five steps and the
// longest of them: the bar moves within it as its walks look, and the
// second step's start shows only once the order is found.
TEST_F(SolidStageLooks, TheBarMovesWithinTheNodeOrder)
{
    const ConnectivityDescription description = FormedConnectivity();
    SolverGraph graph;
    ASSERT_TRUE(BuildSolverGraph(description, graph));

    std::vector<int> shown;
    {
        const CancelWatch watch([] { return false; }, [&shown](int position) { shown.push_back(position); },
                                std::chrono::milliseconds(0), kSpacing);
        SkylineProfile profile;
        ASSERT_TRUE(OrderSolverEquations(graph, profile));
    }
    constexpr int kFirstStepEnd = CancelWatch::kProgressRange / 5;
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    const auto withinFirstStep = std::count_if(shown.begin(), shown.end(), [](int p) { return p < kFirstStepEnd; });
    EXPECT_GE(withinFirstStep, 10) << ::testing::PrintToString(shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), kFirstStepEnd), shown.end());
}

TEST_F(SolidStageLooks, SolverGraphAndEquationOrderLookAsTheyGo)
{
    const ConnectivityDescription description = FormedConnectivity();
    const std::size_t elements = description.elementNodes.size(), nodes = description.nodeEquations.size();

    SolverGraph graph;
    {
        const LookCounter counter;
        ASSERT_TRUE(BuildSolverGraph(description, graph));
        EXPECT_GE(counter.looks, LeastLooks({elements, nodes}));
    }
    {
        // The adjacency walks the records and the nodes, the labelling the
        // nodes; then, under the reducing order and under the given one, the
        // equations' numbering walks the nodes and the profile the records.
        const LookCounter counter;
        SkylineProfile profile;
        ASSERT_TRUE(OrderSolverEquations(graph, profile));
        EXPECT_GE(counter.looks, LeastLooks({elements, nodes, nodes, nodes, elements, nodes, elements}));
    }
    const LookCounter counter(1);
    SolverGraph stopped;
    EXPECT_FALSE(BuildSolverGraph(description, stopped));
    EXPECT_LE(static_cast<std::size_t>(stopped.records.ElementCount()), kSpacing);
    SkylineProfile profile;
    EXPECT_FALSE(OrderSolverEquations(graph, profile));
}

}  // namespace
