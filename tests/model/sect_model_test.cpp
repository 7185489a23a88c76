/*
 * Checks CSectModel's defaults, the validation its setters do with an information box, exact-id
 * lookups, picking a point within the tolerance, the fallback of the current UCS and two helpers.
 * Tests fill the model by writing straight into its public maps, such as m_points and m_ucs, and
 * attach scripted ports to m_reporter only where a box must be seen. Each case builds a fresh
 * model, so a value taken by one setter does not carry into the next check.
 */
#include "model/SectModel.h"
#include "RecordBuilders.h"
#include "support/ScriptedUserPorts.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Assigns through operator[], so a point already filed under id is replaced.
void AddPoint(CSectModel& model, int id, double x, double y)
{
    model.m_points[id] = MakePoint(id, x, y);
}

TEST(SectModelTest, NewModelHoldsOnlyTheGcsAndTheDefaults)
{
    CSectModel model;
    // A new model holds one UCS, the GCS at id 0 with zero origin and angle, and makes it current.
    ASSERT_EQ(model.m_ucs.size(), 1u);
    const T_UCS_D* gcs = model.FindUcs(0);
    ASSERT_NE(gcs, nullptr);
    EXPECT_EQ(gcs->name, "GCS");
    EXPECT_EQ(gcs->definitionMode, UCS_BY_ORIGIN_AND_ANGLE);
    EXPECT_EQ(gcs->origin[0], 0.0);
    EXPECT_EQ(gcs->angle, 0.0);
    EXPECT_EQ(model.m_currentUcsId, 0);

    EXPECT_TRUE(model.m_sections.empty() && model.m_closedLoops.empty() && model.m_curves.empty()
                && model.m_points.empty() && model.m_materials.empty() && model.m_groups.empty()
                && model.m_feNodes.empty() && model.m_feElements.empty());
    EXPECT_TRUE(model.IsUndoEmpty() && model.IsRedoEmpty());
    EXPECT_EQ(model.m_lengthUnit, 3);
    EXPECT_EQ(model.m_forceUnit, 3);
    EXPECT_EQ(model.m_tolerance, 1.0);
    EXPECT_EQ(model.m_angleStep, 10.0);
    EXPECT_EQ(model.m_gridCountX, 50);
    EXPECT_EQ(model.m_gridCountY, 50);
    EXPECT_EQ(model.m_gridSize, 100.0);
    EXPECT_EQ(model.m_versionWord, 20051227);
    EXPECT_EQ(model.m_headerValue, 0);
    EXPECT_EQ(model.m_lastQueriedPointId, 0);
    // Every next-id counter of a new model starts at 1.
    for (int counter : {model.m_nextSectionId, model.m_nextClosedLoopId, model.m_nextCurveId, model.m_nextPointId,
                        model.m_nextFeNodeId, model.m_nextFeElementId, model.m_nextMaterialId, model.m_nextUcsId,
                        model.m_nextGroupId})
        EXPECT_EQ(counter, 1);
}

// An odd count is rounded up to the next even number (7 to 8, 1 to 2) and any count past
// kLargestGridCount is clamped; kLargestGridCount - 1 rising to the bound shows the bound is even.
TEST(SectModelTest, SetGridMakesOddCountsEvenAndHoldsThemToTheBound)
{
    struct Case {
        int countX, countY;
        int expectedX, expectedY;
    };
    // INT_MAX, where adding one for evenness would overflow an int, still comes out at the bound.
    const Case cases[] = {
        {7, 10, 8, 10},
        {1, 1, 2, 2},
        {CSectModel::kLargestGridCount - 1, 4, CSectModel::kLargestGridCount, 4},
        {CSectModel::kLargestGridCount, 2, CSectModel::kLargestGridCount, 2},
        {CSectModel::kLargestGridCount + 1, 2, CSectModel::kLargestGridCount, 2},
        {2, CSectModel::kLargestGridCount + 2, 2, CSectModel::kLargestGridCount},
        {INT_MAX, 2, CSectModel::kLargestGridCount, 2},
    };
    for (const Case& c : cases) {
        CSectModel model;
        EXPECT_TRUE(model.SetGrid(c.countX, c.countY, 20.0));
        EXPECT_EQ(model.m_gridCountX, c.expectedX) << c.countX;
        EXPECT_EQ(model.m_gridCountY, c.expectedY) << c.countY;
        EXPECT_EQ(model.m_gridSize, 20.0);
    }
}

// What a project file could not hold is refused by the setter itself, with
// the setting's box, and the setting stays; so is a grid finer than the
// tolerance.
TEST(SectModelTest, SettersRefuseWhatAProjectFileCannotHold)
{
    // NaN and infinities are refused like zero and negatives, while tiny (1e-300) and huge (1e300)
    // finite values are taken.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::string tolerance = "Tolerance should be greater than 0.";
    const std::string angleStep = "Angle step should be greater than 0.";
    const std::string counts = "The number of grids should be greater than 0.";
    const std::string size = "Grid size should be greater than the tolerance.";
    struct Case {
        const char* name;
        std::function<bool(CSectModel&)> set;
        std::string box;  // empty when the value is taken
    };
    // "grid counts before size" shows SetGrid checks the counts first: with a zero count and a NaN
    // size only the counts box appears.
    const Case cases[] = {
        {"tolerance -0.5", [](CSectModel& m) { return m.SetTolerance(-0.5); }, tolerance},
        {"tolerance 0", [](CSectModel& m) { return m.SetTolerance(0.0); }, tolerance},
        {"tolerance NaN", [nan](CSectModel& m) { return m.SetTolerance(nan); }, tolerance},
        {"tolerance inf", [inf](CSectModel& m) { return m.SetTolerance(inf); }, tolerance},
        {"tolerance 1e-300", [](CSectModel& m) { return m.SetTolerance(1e-300); }, ""},
        {"angle step 0", [](CSectModel& m) { return m.SetAngleStep(0.0); }, angleStep},
        {"angle step NaN", [nan](CSectModel& m) { return m.SetAngleStep(nan); }, angleStep},
        {"angle step -inf", [inf](CSectModel& m) { return m.SetAngleStep(-inf); }, angleStep},
        {"angle step 1e300", [](CSectModel& m) { return m.SetAngleStep(1e300); }, ""},
        {"grid -3 by 4", [](CSectModel& m) { return m.SetGrid(-3, 4, 20.0); }, counts},
        {"grid 1 by 0", [](CSectModel& m) { return m.SetGrid(1, 0, 20.0); }, counts},
        {"grid counts before size", [nan](CSectModel& m) { return m.SetGrid(0, 4, nan); }, counts},
        {"grid size NaN", [nan](CSectModel& m) { return m.SetGrid(4, 4, nan); }, size},
        {"grid size inf", [inf](CSectModel& m) { return m.SetGrid(4, 4, inf); }, size},
        {"grid size below the tolerance", [](CSectModel& m) { return m.SetGrid(4, 4, 0.999); }, size},
        {"grid size at the tolerance", [](CSectModel& m) { return m.SetGrid(4, 4, 1.0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserPorts user;
        CSectModel model;
        model.m_reporter.SetPorts(user.Ports());
        // A setter returns true exactly when it takes the value and shows no box.
        EXPECT_EQ(c.set(model), c.box.empty());
        if (c.box.empty()) {
            EXPECT_TRUE(user.boxes.empty());
            continue;
        }
        // Exactly one box, an Information box, for a refused value.
        EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(user.boxes[0].kind, BoxKind::Information);
        // After a refusal all five settings still hold the defaults of a new model.
        EXPECT_EQ(model.m_tolerance, 1.0);
        EXPECT_EQ(model.m_angleStep, 10.0);
        EXPECT_EQ(model.m_gridCountX, 50);
        EXPECT_EQ(model.m_gridCountY, 50);
        EXPECT_EQ(model.m_gridSize, 100.0);
    }
}

// Lookups match the stored id only: 0 and -3 find nothing, and point 3 is not found as curve 3.
TEST(SectModelTest, LookupsFindExactIdsOnly)
{
    CSectModel model;
    AddPoint(model, 3, 1.0, 2.0);
    EXPECT_EQ(model.FindPoint(3)->xy[1], 2.0);
    EXPECT_EQ(model.FindPoint(0), nullptr);
    EXPECT_EQ(model.FindPoint(-3), nullptr);
    EXPECT_EQ(model.FindCurve(3), nullptr);
    EXPECT_EQ(model.FindSection(1), nullptr);
    EXPECT_EQ(model.FindMaterial(1), nullptr);
    EXPECT_EQ(model.FindGroup(1), nullptr);
    EXPECT_EQ(model.FindFeNode(1), nullptr);
    EXPECT_EQ(model.GetCurrentUndoAction(), nullptr);
    EXPECT_EQ(model.GetCurrentRedoAction(), nullptr);
}

TEST(SectModelTest, FindPointAtIsStrictAtTheToleranceAndTakesTheLowestId)
{
    CSectModel model;
    const double origin[2] = {0.0, 0.0};
    AddPoint(model, 1, 1.0, 0.0);  // exactly at the tolerance
    // A point exactly the tolerance (1.0) away is not picked, and 0 means no point.
    EXPECT_EQ(model.FindPointAt(origin), 0);
    AddPoint(model, 7, 0.1, 0.0);
    AddPoint(model, 4, 0.5, 0.5);  // about 0.707 away, farther than point 7
    // Both 7 (0.1 away) and 4 (about 0.707) lie within 1.0; 4 is returned for its lower id though
    // 7 is nearer.
    EXPECT_EQ(model.FindPointAt(origin), 4);
    model.SetTolerance(0.2);
    // With tolerance 0.2 only point 7 is within reach.
    EXPECT_EQ(model.FindPointAt(origin), 7);
    model.SetTolerance(0.05);
    // With tolerance 0.05 no point is within reach, so 0 comes back.
    EXPECT_EQ(model.FindPointAt(origin), 0);
}

// When m_currentUcsId names a UCS that is no longer stored, GetCurrentUcs returns the GCS and also
// resets the current id to 0.
TEST(SectModelTest, CurrentUcsFallsBackToGcs)
{
    CSectModel model;
    auto ucs = std::make_unique<T_UCS_D>();
    ucs->id = 2;
    ucs->name = "UCS-2";
    model.m_ucs[2] = std::move(ucs);
    model.m_currentUcsId = 2;
    EXPECT_EQ(model.GetCurrentUcs()->name, "UCS-2");
    model.m_ucs.erase(2);
    EXPECT_EQ(model.GetCurrentUcs()->name, "GCS");
    EXPECT_EQ(model.m_currentUcsId, 0);
}

TEST(SectModelTest, ToLowerCaseChangesOnlyAsciiLetters)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Section-P12", "section-p12"},
        {"WEB flange_2 (A+B)", "web flange_2 (a+b)"},
        {"\xC3\x84pfel", "\xC3\x84pfel"},  // non-ASCII bytes stay as they are
        {"", ""},
    };
    for (const auto& [name, expected] : cases) {
        // The output string starts non-empty to show ToLowerCase overwrites it, not appends.
        std::string out = "stale";
        CSectModel::ToLowerCase(name, out);
        EXPECT_EQ(out, expected);
    }
}

// ClearFeMesh acts only when nodes exist: with elements but no nodes both the elements and their
// counter stay.
TEST(SectModelTest, ClearFeMeshEmptiesBothMapsAndRestartsIds)
{
    CSectModel model;
    auto element = std::make_unique<T_FEELEM_D>();
    element->id = 1;
    model.m_feElements[1] = std::move(element);
    model.m_nextFeElementId = 2;
    model.ClearFeMesh();  // no nodes: nothing happens
    EXPECT_EQ(model.m_feElements.size(), 1u);
    EXPECT_EQ(model.m_nextFeElementId, 2);

    auto node = std::make_unique<T_FENODE_D>();
    node->id = 1;
    model.m_feNodes[1] = std::move(node);
    model.m_nextFeNodeId = 2;
    // With nodes present, both maps are emptied and both counters return to 1.
    model.ClearFeMesh();
    EXPECT_TRUE(model.m_feNodes.empty());
    EXPECT_TRUE(model.m_feElements.empty());
    EXPECT_EQ(model.m_nextFeNodeId, 1);
    EXPECT_EQ(model.m_nextFeElementId, 1);
}

} // namespace
