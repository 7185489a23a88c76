// File > Import > KLX Project over the fake frame hooks, with project files
// written by our own writer.

#include "frame/TarvokrtDoc.h"

#include "io/ProjectFileRead.h"
#include "saved_project.h"
#include "support/ScriptedUserPorts.h"
#include "support/SectionCentre.h"
#include "support/TestScratchFolder.h"
#include "view/support/RecordingDocumentFrame.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Prompts double for the import command: every open-files request is logged as "title|filter" in
// asked and answered with whatever chosen holds, while the save questions answer Cancel or an
// empty path.
struct ChoosingPrompts : IDocumentPrompts {
    SaveAnswer AskSaveChanges(const std::string&) override { return SaveAnswer::Cancel; }
    std::string AskSavePath(const std::string&) override { return {}; }
    std::string AskSaveFile(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return {};
    }
    std::vector<std::string> AskOpenFiles(const std::string& title, const std::string& filter) override
    {
        // One entry per call, so a test can check both the dialog title and the file filter the
        // command passed, and how many times it asked.
        asked.push_back(title + "|" + filter);
        return chosen;
    }
    std::vector<std::string> chosen;
    std::vector<std::string> asked;
};

// Each test starts from a fresh scratch folder holding a two-section beam project written by the
// shared writer, and an empty new project whose message, box and frame records are cleared.
class ProjectImportCommand : public testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshTestFolder("klx-import");
        // The file is named Beam-1.klx, and the tests expect its upper-case stem BEAM-1 in the
        // group name, the material and UCS prefixes and the numbered import line.
        beam = SaveTwoSectionProject(folder / "Beam-1.klx");
        // NewProject prints the banner, so the records are cleared after it; user.lines then holds
        // only what the import itself prints.
        document.NewProject();
        user.ClearRecords();
        frame.calls.clear();
    }
    void TearDown() override { fs::remove_all(folder); }

    CSectModel& Model() { return *document.GetModel(); }

    // Names come out in m_groups iteration order, which the tests compare against the order the
    // files were imported in.
    std::vector<std::string> GroupNames()
    {
        std::vector<std::string> names;
        for (const auto& [id, group] : Model().m_groups)
            names.push_back(group->name);
        return names;
    }

    // A file the reader refuses for its version word.
    std::string UnknownVersionFile(const std::string& name)
    {
        const std::string path = (folder / name).string();
        // Writes four version bytes the reader refuses, then 100 zero bytes; the temporary stream
        // is closed at the end of the statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << std::string("\x01\x02\x03\x04", 4) << std::string(100, '\0');
        return path;
    }

    fs::path folder;
    std::string beam;
    ScriptedUserPorts user;
    RecordingDocumentFrame frame;
    ChoosingPrompts prompts;
    // Declared after user, frame and prompts so those members exist before the document takes
    // their ports and pointers.
    CTarvokrtDoc document{user.Ports(), &frame, &prompts};
};

TEST_F(ProjectImportCommand, ABeamFileArrivesNamedAfterItselfAndBecomesTheNewcomers)
{
    document.ImportProjects({beam});

    // A header line, one numbered line per accepted file, then a summary line with the counts the
    // model holds after the import.
    EXPECT_EQ(user.lines, (std::vector<std::string>{
                              "Import KLX project",
                              "(1) Imported KLX project [BEAM-1]: Section [2], Curve [8], Point [8]",
                              "- Integrated KLX project: Section [2], Curve [8], Point [8]",
                          }));
    EXPECT_TRUE(user.boxes.empty());
    ASSERT_EQ(Model().m_materials.size(), 1u);
    EXPECT_EQ(Model().m_materials.begin()->second->name, "BEAM-1-Steel");
    // Two UCS: the one the new project already had and the imported one; rbegin picks the highest
    // id, which is the imported UCS with its prefixed name.
    ASSERT_EQ(Model().m_ucs.size(), 2u);
    EXPECT_EQ(Model().m_ucs.rbegin()->second->name, "BEAM-1-U1");
    std::vector<std::string> sectionNames;
    for (const auto& [id, section] : Model().m_sections)
        sectionNames.push_back(section->name);
    EXPECT_EQ(sectionNames, (std::vector<std::string>{"Left", "Right"}));
    // Every imported section, curve and point lands in a single group named "KLX:" plus the stem.
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"KLX:BEAM-1"}));
    const T_GROUP_D& group = *Model().m_groups.begin()->second;
    EXPECT_EQ(group.sectionIds.size(), 2u);
    EXPECT_EQ(group.curveIds.size(), 8u);
    EXPECT_EQ(group.pointIds.size(), 8u);

    // The new project had no sections, so the imported ones get ids 1 and 2; the newcomer curve
    // and point lists match the group's lists in the same order.
    std::vector<int> ids;
    Model().GetNewcomerSections(ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    Model().GetNewcomerCurves(ids);
    EXPECT_EQ(ids, group.curveIds);
    Model().GetNewcomerPoints(ids);
    EXPECT_EQ(ids, group.pointIds);
    Model().GetNewcomerClosedLoops(ids);
    EXPECT_TRUE(ids.empty());

    // A successful import rebuilds the views as well as redrawing them, then fits and repaints, in
    // this order.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"RedrawViews", "RebuildViews", "ZoomFitViews", "RepaintMainWindow"}));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Model().GetCurrentUndoAction()->title, "Import KLX project");
}

TEST_F(ProjectImportCommand, ARejectedFileGetsTheReadersBoxAndOursAndTheNextIsNumberedOne)
{
    const std::string rejected = UnknownVersionFile("old.klx");
    // The rejected file comes first so the test can check that it uses up no number in the import
    // lines.
    document.ImportProjects({rejected, beam});
    // A refused file gives two boxes: the reader's own, then the import's, which names the full
    // path.
    EXPECT_EQ(user.BoxTexts(), (std::vector<std::string>{
                                   "Cannot read the TARVO/KLX project file.\n\n(Unknown file format)",
                                   "Cannot recognize the file format of " + FullFilePath(rejected),
                               }));
    ASSERT_GE(user.lines.size(), 2u);
    EXPECT_EQ(user.lines[1], "(1) Imported KLX project [BEAM-1]: Section [2], Curve [8], Point [8]");
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"KLX:BEAM-1"}));
}

TEST_F(ProjectImportCommand, AFileThatCannotBeOpenedGetsOnlyTheReadersBox)
{
    const std::string missing = (folder / "missing.klx").string();
    document.ImportProjects({missing, beam});
    // A file that cannot be opened gets only the reader's box, without the import's format box;
    // the beam file after it still brings in its two sections.
    EXPECT_EQ(user.BoxTexts(), (std::vector<std::string>{"Cannot open the file [" + FullFilePath(missing) + "]."}));
    EXPECT_EQ(Model().m_sections.size(), 2u);
}

TEST_F(ProjectImportCommand, WhenEveryFileIsRejectedAnEmptyActionAndTheIntegratedLineRemain)
{
    const double xy[2] = {7.0, 7.0};
    ASSERT_TRUE(Model().CreatePointByCoordinate(xy));
    // The point is added before the import and the flag is cleared, so the test can see that an
    // import with nothing accepted leaves the project unmodified.
    document.SetModifiedFlag(false);
    user.ClearRecords();

    document.ImportProjects({UnknownVersionFile("a.klx"), UnknownVersionFile("b.klx")});
    // Two boxes for each of the two refused files.
    EXPECT_EQ(user.boxes.size(), 4u);
    // The summary counts the whole model, so the point made before the import shows as Point [1]
    // even though no file was read.
    EXPECT_EQ(user.lines, (std::vector<std::string>{
                              "Import KLX project",
                              "- Integrated KLX project: Section [0], Curve [0], Point [1]",
                          }));
    EXPECT_TRUE(Model().m_groups.empty());
    std::vector<int> newcomers;
    Model().GetNewcomerPoints(newcomers);
    // With nothing imported, the newcomer list still holds the point that existed before the
    // import.
    EXPECT_EQ(newcomers, (std::vector<int>{1}));
    // An undo action titled for the import is still on the stack, but it created no points, the
    // modified flag stays clear and the frame gets no calls.
    const T_ACTION_D* action = Model().GetCurrentUndoAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->title, "Import KLX project");
    EXPECT_TRUE(action->points.created.empty());
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(ProjectImportCommand, OneUndoRemovesBothFilesAndTheirGroups)
{
    const std::string points = SaveProjectWithPoints(folder / "points.klx", {{500, 500}, {600, 500}});
    // Both files go in one call, so they share one undo action; 8 beam points plus 2 points from
    // the second file make 10.
    document.ImportProjects({beam, points});
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"KLX:BEAM-1", "KLX:POINTS"}));
    EXPECT_EQ(Model().m_points.size(), 10u);

    // One undo removes the two files' objects and their groups and material; only the new
    // project's own UCS is left.
    document.OnEditUndo();
    EXPECT_EQ(user.LastLine(), "Undo: Import KLX project");
    EXPECT_TRUE(Model().m_sections.empty());
    EXPECT_TRUE(Model().m_curves.empty());
    EXPECT_TRUE(Model().m_points.empty());
    EXPECT_TRUE(Model().m_materials.empty());
    EXPECT_EQ(Model().m_ucs.size(), 1u);
    EXPECT_TRUE(Model().m_groups.empty());
}

TEST_F(ProjectImportCommand, AFileThatWouldPassTheSectionLimitIsSkippedWithTheWarningAlone)
{
    // One id below the bound leaves no room for the beam's two sections, while the points-only
    // file needs no section ids and is accepted.
    Model().m_nextSectionId = IdUpperBound(IdKind::Section) - 1;
    const std::string points = SaveProjectWithPoints(folder / "points.klx", {{500, 500}});
    document.ImportProjects({beam, points});
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, BoxKind::Warning);
    EXPECT_TRUE(Model().m_sections.empty());
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"KLX:POINTS"}));
    // The skipped beam file takes no number, so the points file is line (1).
    EXPECT_EQ(user.lines[1], "(1) Imported KLX project [POINTS]: Section [0], Curve [0], Point [1]");
}

// 9e149 m is 9e152 mm, past the largest coordinate: a file drawn there in
// metres is left out whole, and the next file is numbered one.
TEST_F(ProjectImportCommand, AFileThisProjectsUnitsCannotHoldIsSkippedWithTheWarningAlone)
{
    // A separate model with its own quiet ports writes the far file, so its messages never reach
    // user's records.
    ScriptedUserPorts quiet;
    CSectModel metres;
    metres.m_reporter.SetPorts(quiet.Ports());
    metres.m_lengthUnit = 1;
    const double far[2] = {9e149, 0.0};
    ASSERT_TRUE(metres.CreatePointByCoordinate(far));
    const std::string farFile = (folder / "far.klx").string();
    ASSERT_TRUE(metres.WriteProjectFile(farFile));

    document.ImportProjects({farFile, beam});
    const std::string notHeld = "Coordinate is invalid.\n\nIt should be a number between -1e+150 and 1e+150.";
    // Only the coordinate box appears: the reader accepted the file, and the refusal comes when
    // the far file is brought into this project's units.
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{notHeld});
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"KLX:BEAM-1"}));
    ASSERT_GE(user.lines.size(), 2u);
    EXPECT_EQ(user.lines[1], "(1) Imported KLX project [BEAM-1]: Section [2], Curve [8], Point [8]");
    // The far file adds no point, so only the beam's 8 points are in the model.
    EXPECT_EQ(Model().m_points.size(), 8u);
}

// The open project's own 100 x 50 rectangle section at (1000, 1000), then
// the two of the beam file: three active sections after the import.
class ProjectImportArrangement : public ProjectImportCommand {
protected:
    // The rectangle gives points and curves 1 to 4, and GenerateSection must return 1 as the new
    // section id; the point positions and the undo top are kept for comparison after undo.
    void SetUp() override
    {
        ProjectImportCommand::SetUp();
        const double corner1[2] = {1000.0, 1000.0};
        const double corner2[2] = {1100.0, 1050.0};
        ASSERT_TRUE(Model().CreateRectangle(corner1, corner2, ALIGN_CENTER, 0.0));
        const int colour[3] = {0, 0, 0};
        ASSERT_EQ(Model().GenerateSection("Own", SECTION_PLANE, {1, 2, 3, 4}, false, 0.0, colour, nullptr, false, 0.0),
                  1);
        ownPoints = PointPositions();
        undoTop = Model().m_undoTopId;
        // The frame reports three active sections, which is what makes the import offer to arrange
        // them.
        frame.activeSectionIds = {1, 2, 3};
        user.ClearRecords();
    }

    std::map<int, std::array<double, 2>> PointPositions()
    {
        std::map<int, std::array<double, 2>> positions;
        for (const auto& [id, point] : Model().m_points)
            positions[id] = {point->xy[0], point->xy[1]};
        return positions;
    }

    std::array<double, 2> SectionCentre(int sectionId) { return SectionCurveCentre(Model(), sectionId); }

    std::map<int, std::array<double, 2>> ownPoints;
    int undoTop = 0;
};

TEST_F(ProjectImportArrangement, NoKeepsTheLayoutAsImported)
{
    // A No answer is queued for the arrange question.
    user.QueueAnswers({false});
    document.ImportProjects({beam});

    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text, "Arrange the 3 sections?");
    // The question names the count of active sections and defaults to Yes.
    EXPECT_TRUE(user.questions[0].yesIsDefault);
    const T_ACTION_D& action = *Model().GetCurrentUndoAction();
    // With No, nothing is saved for restoring positions.
    EXPECT_TRUE(action.points.saved.empty());
    EXPECT_TRUE(action.sections.saved.empty());
    // Section 1 stays centred at x = (1000 + 1100) / 2 = 1050; imported section 2 keeps the centre
    // it has in the file.
    EXPECT_EQ(SectionCentre(1)[0], 1050.0);
    EXPECT_EQ(SectionCentre(2)[0], 50.0);
    // 1 + 2 sections, 4 + 8 curves and 4 + 8 points: the summary counts the project's own
    // rectangle too.
    EXPECT_EQ(user.LastLine(), "- Integrated KLX project: Section [3], Curve [12], Point [12]");
}

TEST_F(ProjectImportArrangement, YesArrangesInsideTheImportAndOneUndoTakesAllBack)
{
    user.QueueAnswers({true});
    document.ImportProjects({beam});

    // Cells of 105 by 55 in 2 rows of 2, in creation order.
    const std::vector<std::array<double, 2>> centres = {{-52.5, 27.5}, {52.5, 27.5}, {-52.5, -27.5}};
    // The grid is centred on the origin: x is ±105/2 = ±52.5 and y is ±55/2 = ±27.5; section 3
    // takes the lower-left cell.
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(SectionCentre(id)[0], centres[id - 1][0], 1e-9);
        EXPECT_NEAR(SectionCentre(id)[1], centres[id - 1][1], 1e-9);
    }
    // The arrangement adds no undo action of its own; it goes into the import's action, so the top
    // moves up by only one.
    EXPECT_EQ(Model().m_undoTopId, undoTop + 1);
    EXPECT_EQ(Model().GetCurrentUndoAction()->title, "Import KLX project");
    EXPECT_EQ(user.LastLine(), "- Integrated KLX project: Section [3], Curve [12], Point [12]");
    ASSERT_GE(frame.calls.size(), 3u);
    // After arranging, the last three frame calls are a redraw, a zoom fit and a repaint.
    EXPECT_EQ(std::vector<std::string>(frame.calls.end() - 3, frame.calls.end()),
              (std::vector<std::string>{"RedrawViews", "ZoomFitViews", "RepaintMainWindow"}));

    // One undo puts the own rectangle back at its positions from before the arrangement, and
    // removes the imported sections and group.
    document.OnEditUndo();
    EXPECT_EQ(PointPositions(), ownPoints);
    EXPECT_EQ(Model().m_sections.size(), 1u);
    EXPECT_TRUE(Model().m_groups.empty());
    EXPECT_EQ(Model().m_undoTopId, undoTop);
}

TEST_F(ProjectImportArrangement, FewerThanTwoActiveSectionsAreNotOffered)
{
    // Only one active section, so the arrange question is never asked and no positions are saved.
    frame.activeSectionIds = {2};
    document.ImportProjects({beam});
    EXPECT_TRUE(user.questions.empty());
    EXPECT_TRUE(Model().GetCurrentUndoAction()->points.saved.empty());
}

TEST_F(ProjectImportCommand, TheCommandAsksForExistingProjectFilesAndACancelDoesNothing)
{
    // Empty chosen acts as a cancel: the command prints nothing and leaves nothing to undo.
    document.OnFileImportProject();
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"Open|KLX Project Files (*.klx)|*.klx"}));
    EXPECT_TRUE(user.lines.empty());
    EXPECT_FALSE(document.CanUndo());

    // The same file chosen twice is imported twice; the second group gets " (2)" added to its
    // name, and its line, after the header and line (1), is numbered (2).
    prompts.chosen = {beam, beam};
    document.OnFileImportProject();
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"KLX:BEAM-1", "KLX:BEAM-1 (2)"}));
    EXPECT_EQ(user.lines[2], "(2) Imported KLX project [BEAM-1]: Section [2], Curve [8], Point [8]");
}

}  // namespace
