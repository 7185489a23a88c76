// A deleted object stays listed in its groups, out of sight, so that undoing
// the delete brings it back into them whatever was done in between.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a model of two lines meeting at one point and groups both as "Frame". The tests check
// that deleting a curve hides it from the group's getters and its query, while the group's stored
// list keeps it. Undo then brings the curve back into the group, whether a save, the getters, a
// query, an export or a merge-and-undo came in between.
class GroupMembersUndoTest : public testing::Test {
protected:
    GroupMembersUndoTest()
    {
        const double a[2] = {0.0, 0.0};
        const double b[2] = {100.0, 0.0};
        const double c[2] = {100.0, 50.0};
        EXPECT_TRUE(reporting.model.CreateLine(a, b, ALIGN_CENTER, 0.0));
        EXPECT_TRUE(reporting.model.CreateLine(b, c, ALIGN_CENTER, 0.0));
        // The ids {1, 2} assume the two lines got curve ids 1 and 2 in the order they were made.
        EXPECT_TRUE(reporting.model.AddToGroup("Frame", {}, {1, 2}, {}, true));
    }

    // Gives live members only, unlike FindGroup()->curveIds, which still lists deleted curves.
    std::vector<int> LiveCurves(const std::string& group)
    {
        std::vector<int> curves;
        reporting.model.GetGroupCurves(group, curves);
        return curves;
    }

    ScratchFolder folder;
    ReportingModel reporting;
};

TEST_F(GroupMembersUndoTest, UndoingADeleteBringsTheCurveBackIntoItsGroup)
{
    const std::string path = folder.Path("saved.klx").string();
    const std::vector<std::pair<const char*, std::function<void(CSectModel&)>>> betweens = {
        {"save", [&path](CSectModel& m) { EXPECT_TRUE(m.WriteProjectFile(path)); }},
        {"combo getters",
         [](CSectModel& m) {
             std::vector<int> ids;
             m.GetGroupSections("Frame", ids);
             m.GetGroupCurves("Frame", ids);
             m.GetGroupPoints("Frame", ids);
             m.GetGroupClosedLoops("Frame", ids);
         }},
        {"query", [](CSectModel& m) { EXPECT_TRUE(m.QueryGroup("Frame")); }},
        {"group export",
         [this](CSectModel& m) {
             EXPECT_TRUE(m.ExportGroupToProjectFile("Frame", folder.Path("group.klx").string().c_str()));
         }},
        {"merge into another group",
         [](CSectModel& m) {
             EXPECT_TRUE(m.CreateGroup("Other"));
             EXPECT_TRUE(m.MergeGroups("Other", "Frame", true));
             // Two undos reverse the merge and then the group's creation, so the loop's next Undo
             // reverses the delete.
             EXPECT_TRUE(m.Undo(false));
             EXPECT_TRUE(m.Undo(false));
         }},
    };
    for (const auto& [name, between] : betweens) {
        SCOPED_TRACE(name);
        // The delete runs again each round because the previous round's undo restored curve 1.
        ASSERT_TRUE(reporting.model.DeleteCurves({1}, false, true));
        EXPECT_EQ(LiveCurves("Frame"), std::vector<int>{2});
        between(reporting.model);
        ASSERT_TRUE(reporting.model.Undo(false));
        ASSERT_NE(reporting.model.FindCurve(1), nullptr);
        EXPECT_EQ(LiveCurves("Frame"), (std::vector<int>{1, 2}));
        reporting.user.ClearRecords();
        ASSERT_TRUE(reporting.model.QueryGroup("Frame"));
        // Point: 3 counts the shared corner b once.
        EXPECT_EQ(reporting.user.lines, std::vector<std::string>{"Group [Frame] - Section: 0, Curve: 2, Point: 3"});
    }

    // The file written while the curve was deleted lists only the live one.
    ReportingModel opened;
    // The file is from the "save" round, written while curve 1 was deleted.
    ASSERT_TRUE(opened.model.ReadProjectFile(path, false));
    EXPECT_EQ(opened.model.FindGroup(1)->curveIds, std::vector<int>{2});
    EXPECT_EQ(opened.model.FindCurve(1), nullptr);
}

TEST_F(GroupMembersUndoTest, TheQueryCountsOnlyLiveMembers)
{
    ASSERT_TRUE(reporting.model.DeleteCurves({2}, true, true));
    reporting.user.ClearRecords();
    // The lowercase name still finds "Frame", so the lookup ignores case.
    ASSERT_TRUE(reporting.model.QueryGroup("frame"));
    EXPECT_EQ(reporting.user.lines, std::vector<std::string>{"Group [Frame] - Section: 0, Curve: 1, Point: 2"});
    EXPECT_EQ(reporting.model.FindGroup(1)->curveIds, (std::vector<int>{1, 2}));
}

} // namespace
