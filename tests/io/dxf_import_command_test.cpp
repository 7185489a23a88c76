/*
 * Runs the whole DXF import command on drawings written to a scratch folder. The calls go in
 * order: BeginDxfImport, ReadDxfFile, then FinishDxfImport, with the scripted user answering
 * whether to check the result. The tests check what the command leaves behind. That is an undo
 * action titled for the import, and a group named after the drawing that holds the curves and
 * points made. When asked for, the check cuts crossings, deletes duplicates and may open a second
 * action. At 500 curves and above it is only advised.
 */
#include "dxf_test_support.h"

namespace {

const char* const kCheckQuestion = "Check the intersection and/or duplication of the imported DXF model data?";

class DxfImportCommand : public ::testing::Test {
protected:
    // The model reports to the scripted user, so every question, box and line it shows is
    // recorded.
    DxfImportCommand() { model.m_reporter.SetPorts(user.Ports()); }

    // The command's three steps on the drawing, answering the check's
    // question when it is asked.
    void Import(const std::string& text, const char* name, bool checkAnswer)
    {
        const std::filesystem::path path = folder.Path("drawing.dxf");
        WriteWholeFile(path, text);
        ImportPath(path, name, checkAnswer);
    }

    void ImportPath(const std::filesystem::path& path, const char* name, bool checkAnswer)
    {
        // The answer is queued before the run; when the question is never asked, it stays unused.
        user.QueueAnswers({checkAnswer});
        const double shift[2] = {0.0, 0.0};
        model.BeginDxfImport();
        // FinishDxfImport runs after the read, and the check uses the tolerance set when it is
        // called, as the equalizing test shows.
        model.ReadDxfFile(path.string().c_str(), shift, 0.0);
        model.FinishDxfImport(name);
    }

    // m_groups is ordered by id, so its last entry is the group with the highest id.
    const T_GROUP_D& LastGroup() const { return *model.m_groups.rbegin()->second; }

    // Ids from first to last inclusive; empty when last is below first.
    static std::vector<int> Ids(int first, int last)
    {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }

    ScriptedUserPorts user;
    CSectModel model;
    ScratchFolder folder;
};

// count horizontal lines, 5 long and 10 apart, so that no two share an end: 2 * count points.
std::string Lines(int count)
{
    DxfBuilder dxf;
    dxf.Section("ENTITIES");
    for (int i = 0; i < count; ++i)
        dxf.Line(0.0, 10.0 * i, 5.0, 10.0 * i);
    return dxf.EndSection().Eof().text;
}

TEST_F(DxfImportCommand, WithoutTheCheckIsOneActionWithItsGroup)
{
    // An action already open before the import. The import makes its own action, and undoing that
    // makes this one current again.
    model.BeginUndoAction();
    model.SetUndoActionTitle("Earlier work");
    DxfBuilder dxf;
    dxf.Section("ENTITIES").Line(0, 0, 100, 0).Line(100, 0, 100, 100).Point(500, 500).EndSection().Eof();
    Import(dxf.text, "plan", false);

    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text, kCheckQuestion);
    EXPECT_TRUE(user.questions[0].yesIsDefault);
    EXPECT_EQ(model.GetCurrentUndoAction()->title, "Import DXF file");
    ASSERT_EQ(model.m_groups.size(), 1u);
    EXPECT_EQ(LastGroup().name, "DXF:plan");
    EXPECT_EQ(LastGroup().curveIds, Ids(1, 2));
    // Four points: the two lines share (100, 0), and the POINT adds one more.
    EXPECT_EQ(LastGroup().pointIds, Ids(1, 4));
    EXPECT_TRUE(LastGroup().sectionIds.empty());
    EXPECT_EQ(model.m_newcomerCurves, Ids(1, 2));
    EXPECT_EQ(model.m_newcomerPoints, Ids(1, 4));

    ASSERT_TRUE(model.Undo(false));
    EXPECT_TRUE(model.m_curves.empty());
    EXPECT_TRUE(model.m_points.empty());
    EXPECT_TRUE(model.m_groups.empty());
    EXPECT_EQ(model.GetCurrentUndoAction()->title, "Earlier work");
}

TEST_F(DxfImportCommand, TheCheckCutsCrossingsAndGroupsWhatRemains)
{
    // Two crossing lines, and a third on the second half of the first one.
    DxfBuilder dxf;
    dxf.Section("ENTITIES").Line(0, 0, 10, 0).Line(5, -5, 5, 5).Line(5, 0, 10, 0).EndSection().Eof();
    Import(dxf.text, "cross", true);

    // The first line is cut at (5, 0) into (0, 0)-(5, 0) and a piece over
    // the third line, which is deleted as its duplicate; the second line is
    // cut into two.
    EXPECT_EQ(model.m_undoActions.size(), 1u);
    EXPECT_EQ(model.m_curves.size(), 4u);
    EXPECT_EQ(model.m_points.size(), 5u);
    // Id 4, the deleted duplicate piece, is absent, and every id listed still names a curve. The
    // five points are (0, 0), (10, 0), (5, -5), (5, 5) and (5, 0).
    EXPECT_EQ(LastGroup().curveIds, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(LastGroup().pointIds, Ids(1, 5));
    for (int id : LastGroup().curveIds)
        EXPECT_NE(model.FindCurve(id), nullptr) << id;
    EXPECT_EQ(user.LastLine(), "1 duplicate curve is deleted.");

    ASSERT_TRUE(model.Undo(false));
    EXPECT_TRUE(model.m_curves.empty());
    EXPECT_TRUE(model.m_points.empty());
    EXPECT_TRUE(model.m_groups.empty());
    // No action was open before, so the import's action was the only one.
    EXPECT_TRUE(model.IsUndoEmpty());
}

TEST_F(DxfImportCommand, EqualizingOpensASecondActionThatUndoesFirst)
{
    // Read with a fine tolerance, checked with a coarse one: the two ends
    // 0.8 apart are merged.
    DxfBuilder dxf;
    dxf.Section("ENTITIES").Line(0, 0, 10, 0).Line(10.8, 0, 20, 0).EndSection().Eof();
    const std::filesystem::path path = folder.Path("gap.dxf");
    WriteWholeFile(path, dxf.text);
    user.QueueAnswers({true});
    const double shift[2] = {0.0, 0.0};
    // Read at 0.5, the ends at 10 and 10.8 stay apart; at the tolerance 1 set before
    // FinishDxfImport, the check merges them.
    model.SetTolerance(0.5);
    model.BeginDxfImport();
    ASSERT_TRUE(model.ReadDxfFile(path.string().c_str(), shift, 0.0));
    model.SetTolerance(1.0);
    model.FinishDxfImport("gap");

    ASSERT_EQ(model.m_undoActions.size(), 2u);
    EXPECT_EQ(model.GetCurrentUndoAction()->title, "Equalize 4 points in tolerance");
    // Four points become three once (10, 0) and (10.8, 0) are merged.
    EXPECT_EQ(model.m_points.size(), 3u);
    EXPECT_EQ(LastGroup().curveIds, Ids(1, 2));
    EXPECT_EQ(LastGroup().pointIds.size(), 3u);

    // The first undo takes back the merge and the group with it, leaving the import's own action
    // current.
    ASSERT_TRUE(model.Undo(false));
    EXPECT_TRUE(model.m_groups.empty());
    EXPECT_EQ(model.m_points.size(), 4u);
    EXPECT_EQ(model.m_curves.size(), 2u);
    EXPECT_EQ(model.GetCurrentUndoAction()->title, "Import DXF file");
    ASSERT_TRUE(model.Undo(false));
    EXPECT_TRUE(model.m_points.empty());
    EXPECT_TRUE(model.m_curves.empty());
}

TEST_F(DxfImportCommand, OffersTheCheckOnlyBelow500Curves)
{
    Import(Lines(499), "below", false);
    EXPECT_EQ(user.questions.size(), 1u);
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(LastGroup().curveIds.size(), 499u);

    user.ClearRecords();
    const std::filesystem::path path = folder.Path("many.dxf");
    WriteWholeFile(path, Lines(500));
    // Shifted by 1000 so none of its points fall on the first import's. Its 500 curves are
    // numbered on from 499.
    const double shift[2] = {1000.0, 0.0};
    model.BeginDxfImport();
    model.ReadDxfFile(path.string().c_str(), shift, 0.0);
    model.FinishDxfImport("many");
    // At 500 curves the question is not asked; an information box advises checking part by part
    // instead.
    EXPECT_TRUE(user.questions.empty());
    EXPECT_EQ(user.BoxTexts(),
              std::vector<std::string>{
                  "500 curves are imported from the DXF file.\n\nIt will take a very long time for checking the "
                  "entire curves.\n\nCheck the intersection and/or duplication of the curves part-by-part "
                  "manually.\n\n(Use [Model]-[Curve]-[Intersect] and [Model]-[Point]-[Equalize])"});
    EXPECT_EQ(user.boxes[0].kind, BoxKind::Information);
    EXPECT_EQ(LastGroup().name, "DXF:many");
    EXPECT_EQ(LastGroup().curveIds, Ids(500, 999));
}

TEST_F(DxfImportCommand, AFailedReadStillMakesItsEmptyGroup)
{
    // The file does not exist, so the read fails and the queued answer is never used.
    ImportPath(folder.Path("missing.dxf"), "none", true);
    EXPECT_TRUE(user.questions.empty());
    ASSERT_EQ(model.m_groups.size(), 1u);
    EXPECT_EQ(LastGroup().name, "DXF:none");
    EXPECT_TRUE(LastGroup().curveIds.empty());
    EXPECT_TRUE(LastGroup().pointIds.empty());
    const T_ACTION_D* action = model.GetCurrentUndoAction();
    EXPECT_EQ(action->title, "Import DXF file");
    // The action is still titled for the import and records the group it created, though no curve
    // was made.
    EXPECT_EQ(action->groups.created, std::vector<int>{1});
    EXPECT_TRUE(action->curves.created.empty());
}

// A closed outline written as one polyline is not among the kinds read.
TEST_F(DxfImportCommand, NoCheckIsOfferedWhenNothingWasPlaced)
{
    DxfBuilder dxf;
    dxf.Section("ENTITIES")
        .Group(0, "LWPOLYLINE").Group(8, "0").Group(90, "4").Group(70, "1")
        .Group(10, 0.0).Group(20, 0.0).Group(10, 100.0).Group(20, 0.0)
        .Group(10, 100.0).Group(20, 50.0).Group(10, 0.0).Group(20, 50.0)
        .EndSection()
        .Eof();
    const std::filesystem::path path = folder.Path("outline.dxf");
    WriteWholeFile(path, dxf.text);
    const double shift[2] = {0.0, 0.0};
    model.BeginDxfImport();
    model.ReadDxfFile(path.string().c_str(), shift, 0.0);
    model.FinishDxfImport("outline");

    EXPECT_TRUE(user.questions.empty());
    EXPECT_TRUE(model.m_curves.empty());
    EXPECT_TRUE(model.m_points.empty());
    ASSERT_EQ(model.m_groups.size(), 1u);
    EXPECT_TRUE(LastGroup().curveIds.empty());
}

TEST_F(DxfImportCommand, ASecondImportReusesPointsAndMakesASecondGroup)
{
    DxfBuilder dxf;
    // The third line repeats the first, so one import makes 2 curves on 3 points.
    dxf.Section("ENTITIES").Line(0, 0, 100, 0).Line(100, 0, 100, 100).Line(0, 0, 100, 0).EndSection().Eof();
    Import(dxf.text, "twice", false);
    // The first import's curves are not among this import's newcomers, so curves 3 and 4 are made
    // again on the existing points, and no point is added.
    Import(dxf.text, "twice", false);
    ASSERT_EQ(model.m_groups.size(), 2u);
    EXPECT_EQ(model.m_groups.begin()->second->name, "DXF:twice");
    // Group names are looked up without case: the second needs a name of its own.
    EXPECT_EQ(LastGroup().name, "DXF:twice (2)");
    EXPECT_EQ(model.m_points.size(), 3u);
    EXPECT_EQ(model.m_curves.size(), 4u);
    EXPECT_EQ(LastGroup().curveIds, Ids(3, 4));
    EXPECT_TRUE(LastGroup().pointIds.empty());
}

} // namespace
