/*
 * Tests the project document through scripted user ports, a frame that records its calls and
 * scripted file prompts. They cover new, open and save, the save-changes question before closing,
 * undo and redo with the frame refreshes that follow, checks on setting values, and unit changes.
 * Every test starts from a new project with the records cleared, so user.lines, user.boxes and
 * host.calls hold only what the test's own calls produce. The prompts answer from queues that the
 * tests fill in advance, and any question a test did not script makes it fail.
 */
#include "frame/TarvokrtDoc.h"

#include "frame/DialogNumbers.h"
#include "saved_project.h"
#include "support/ScriptedUserPorts.h"
#include "support/TestScratchFolder.h"
#include "view/support/RecordingDocumentFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Prompts that answer from queues and log each save question in asked; a dialog the test did not
// expect records a failure.
struct ScriptedPrompts : IDocumentPrompts {
    SaveAnswer AskSaveChanges(const std::string& title) override
    {
        asked.push_back("save changes to " + title);
        // An empty queue means the document asked a question the test did not script; Cancel is
        // returned after the failure so the document keeps its project.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected save question";
            return SaveAnswer::Cancel;
        }
        const SaveAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::string AskSaveFile(const std::string& title, const std::string&, const std::string&,
                            const std::string&) override
    {
        ADD_FAILURE() << "unexpected save-file chooser " << title;
        return std::string();
    }
    std::string AskSavePath(const std::string& suggested) override
    {
        asked.push_back("save path for " + suggested);
        // Paths are handed out in the order the test queued them, and each one is used only once.
        if (paths.empty()) {
            ADD_FAILURE() << "unexpected save path question";
            return std::string();
        }
        const std::string path = paths.front();
        paths.pop_front();
        return path;
    }
    std::vector<std::string> AskOpenFiles(const std::string& title, const std::string&) override
    {
        // No test here expects the open-files dialog.
        ADD_FAILURE() << "unexpected open dialog " << title;
        return {};
    }
    std::deque<SaveAnswer> answers;
    std::deque<std::string> paths;
    std::vector<std::string> asked;
};

class DocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshTestFolder("klx-doc");
        // NewProject prints the banner, so the records are cleared after it.
        document.NewProject();
        user.ClearRecords();
        host.calls.clear();
    }
    void TearDown() override { fs::remove_all(folder); }

    // A saved project holding the given points.
    std::string SavedProject(const std::string& name, std::initializer_list<std::pair<double, double>> points)
    {
        return SaveProjectWithPoints(folder / name, points);
    }

    void AddPoint(double x, double y)
    {
        const double xy[2] = {x, y};
        ASSERT_TRUE(document.GetModel()->CreatePointByCoordinate(xy));
        // The model edit alone is not enough: OnModelChanged tells the document about it, and the
        // tests rely on that to find the project marked modified.
        document.OnModelChanged();
    }

    fs::path folder;
    ScriptedUserPorts user;
    RecordingDocumentFrame host;
    ScriptedPrompts prompts;
    // Declared last so user, host and prompts exist before the document takes their ports and
    // pointers.
    CTarvokrtDoc document{user.Ports(), &host, &prompts};
};

TEST_F(DocumentTest, ANewProjectClearsTheOutputAndPrintsTheBannerAlone)
{
    // A line left in the output must be gone after NewProject, which leaves only the banner.
    user.AddMessage("left over");
    document.NewProject();
    EXPECT_EQ(user.lines, (std::vector<std::string>{"TARVO/KLX V 1.3.0 - Profilor"}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.GetPathName().empty());
    // An untitled project's title starts with "KLX".
    EXPECT_EQ(document.GetTitle().rfind("KLX", 0), 0u);
    EXPECT_TRUE(document.GetModel()->m_points.empty());
}

TEST_F(DocumentTest, OpeningClearsTheOutputThenBannerThenTheReadersLines)
{
    const std::string path = SavedProject("beam.klx", {{0, 0}, {100, 0}});
    AddPoint(5, 5);
    // The point added beforehand is dropped: the opened file's two points replace the model.
    ASSERT_TRUE(document.OpenProject(path));
    ASSERT_EQ(user.lines.size(), 3u);
    EXPECT_EQ(user.lines[0], "TARVO/KLX V 1.3.0 - Profilor");
    EXPECT_EQ(user.lines[1].rfind("KLX project is retrieved from [", 0), 0u) << user.lines[1];
    EXPECT_EQ(document.GetModel()->m_points.size(), 2u);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(document.GetTitle(), "beam.klx");
    // The project is opened but the views are marked out of date.
    EXPECT_TRUE(document.IsDisplayOutOfDate());
}

TEST_F(DocumentTest, AFileThatCannotBeReadLeavesTheOpenProjectAsItWas)
{
    const std::string good = SavedProject("good.klx", {{1, 2}});
    ASSERT_TRUE(document.OpenProject(good));
    AddPoint(7, 7);
    CSectModel* before = document.GetModel();
    const std::vector<std::string> linesBefore = user.lines;

    const std::string damaged = (folder / "damaged.klx").string();
    std::ofstream(damaged, std::ios::binary) << "this is no project";
    // An unreadable file gives one error box and changes nothing: the model object is the same one
    // (compared by pointer), and its points, modified flag, path and output lines are all kept.
    EXPECT_FALSE(document.OpenProject(damaged));
    EXPECT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(document.GetModel(), before);
    EXPECT_EQ(document.GetModel()->m_points.size(), 2u);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), good);
    EXPECT_EQ(user.lines, linesBefore);

    // A missing file also fails and keeps the model.
    EXPECT_FALSE(document.OpenProject((folder / "missing.klx").string()));
    EXPECT_EQ(document.GetModel(), before);
}

TEST_F(DocumentTest, AFailedSaveKeepsTheModifiedFlagAndThePath)
{
    const std::string good = SavedProject("kept.klx", {{1, 2}});
    ASSERT_TRUE(document.OpenProject(good));
    AddPoint(3, 3);
    // The target folder does not exist, so the write fails, and the flag, path, title and an error
    // box show that nothing changed.
    EXPECT_FALSE(document.SaveProject((folder / "no-such-folder" / "x.klx").string()));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), good);
    EXPECT_EQ(document.GetTitle(), "kept.klx");
    EXPECT_FALSE(user.boxes.empty());

    // OnFileSave writes to the kept path; a separate model with quiet ports reads the file back
    // and finds the opened point plus the added one.
    ASSERT_TRUE(document.OnFileSave());
    EXPECT_FALSE(document.IsModified());
    CSectModel reread;
    ScriptedUserPorts quiet;
    reread.m_reporter.SetPorts(quiet.Ports());
    ASSERT_TRUE(reread.ReadProjectFile(good, false));
    EXPECT_EQ(reread.m_points.size(), 2u);
}

TEST_F(DocumentTest, TheSaveQuestionDecidesWhetherTheProjectMayClose)
{
    EXPECT_TRUE(document.SaveModified());  // nothing changed: no question
    EXPECT_TRUE(prompts.asked.empty());

    AddPoint(1, 1);
    // Cancel refuses the close; No allows it without saving, so the project is still modified.
    prompts.answers = {SaveAnswer::Cancel, SaveAnswer::No};
    EXPECT_FALSE(document.SaveModified());
    EXPECT_TRUE(document.SaveModified());
    EXPECT_TRUE(document.IsModified());

    // Yes on an untitled project asks for a path; cancelling it keeps the project.
    prompts.answers = {SaveAnswer::Yes};
    prompts.paths = {""};
    // Yes with no path given stops the close.
    EXPECT_FALSE(document.SaveModified());

    // A write that fails keeps the project open and modified.
    prompts.answers = {SaveAnswer::Yes};
    prompts.paths = {(folder / "missing" / "a.klx").string()};
    EXPECT_FALSE(document.SaveModified());
    EXPECT_TRUE(document.IsModified());

    const std::string path = (folder / "saved.klx").string();
    prompts.answers = {SaveAnswer::Yes};
    prompts.paths = {path};
    EXPECT_TRUE(document.SaveModified());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), "saved.klx");
    EXPECT_TRUE(fs::exists(path));
}

// The flag is cleared first, so the test can see that undo sets it again; undo and redo of a point
// only redraw.
TEST_F(DocumentTest, UndoAndRedoRefreshTheViewsAndMarkTheProject)
{
    AddPoint(1, 1);
    document.SetModifiedFlag(false);
    host.calls.clear();
    ASSERT_TRUE(document.CanUndo());
    document.OnEditUndo();
    EXPECT_TRUE(document.GetModel()->m_points.empty());
    EXPECT_EQ(user.LastLine().rfind("Undo: ", 0), 0u) << user.LastLine();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawViews"}));
    EXPECT_TRUE(document.CanRedo());
    document.OnEditRedo();
    EXPECT_EQ(document.GetModel()->m_points.size(), 1u);
    EXPECT_EQ(user.LastLine().rfind("Redo: ", 0), 0u) << user.LastLine();

    // Nothing to redo: nothing happens.
    host.calls.clear();
    // With nothing left to redo, the frame gets no calls.
    document.OnEditRedo();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DocumentTest, UndoOfTheOnlyGroupRefreshesTheGroupPanelsAndLeavesSelectGroup)
{
    ASSERT_TRUE(document.GetModel()->CreateGroup("G1"));
    document.OnModelChanged();
    host.calls.clear();
    // Undo removes the only group, so the group combos and tool dialogs are refreshed and
    // select-group mode is left; redo refreshes them but does not leave the mode.
    document.OnEditUndo();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawViews", "RefreshGroupCombos", "LeaveSelectGroupMode",
                                                    "RefreshGroupToolDialogs"}));
    host.calls.clear();
    document.OnEditRedo();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawViews", "RefreshGroupCombos", "RefreshGroupToolDialogs"}));
}

TEST_F(DocumentTest, UndoOfTheCurrentUcsShowsGlobalCoordinates)
{
    const double origin[2] = {10, 0};
    const double axis[2] = {0, 0};
    ASSERT_TRUE(document.GetModel()->CreateUcs(0, "U1", origin, 0.0, axis, axis));
    const int ucsId = document.GetModel()->m_ucs.rbegin()->first;
    document.GetModel()->SetCurrentUcs(ucsId);
    host.calls.clear();
    // Undo removes the current UCS, so the frame switches to global coordinates and refreshes the
    // UCS dialogs.
    document.OnEditUndo();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawViews", "ShowGlobalCoordinates", "RefreshUcsToolDialogs"}));
}

TEST_F(DocumentTest, ClearingTheStoresSaysSo)
{
    AddPoint(1, 1);
    document.OnClearUndoStorage();
    EXPECT_FALSE(document.CanUndo());
    EXPECT_EQ(user.LastLine(), "Undo storage is cleared.");
    document.OnClearRedoStorage();
    EXPECT_EQ(user.LastLine(), "Redo storage is cleared.");
}

// Infinite and NaN inputs are checked against the same messages as zero and negative ones.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// One row: a setter call, the box texts it must show and whether the project ends up modified.
struct SettingCase {
    const char* name;
    void (*apply)(CTarvokrtDoc&);
    std::vector<std::string> boxes;
    bool modified;
};

// Gives googletest the row's name to print when a row fails.
void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.name; }

class DocumentSettings : public DocumentTest, public testing::WithParamInterface<SettingCase> {};

TEST_P(DocumentSettings, RefuseBadValuesWithTheirMessagesAndChangeNothing)
{
    const SettingCase& c = GetParam();
    // The three values are kept so that a refused row can prove none of them moved, not only the
    // one it tried to set.
    const double tolerance = document.GetModel()->m_tolerance;
    const double angleStep = document.GetModel()->m_angleStep;
    const double gridSize = document.GetModel()->m_gridSize;
    c.apply(document);
    EXPECT_EQ(user.BoxTexts(), c.boxes);
    EXPECT_EQ(document.IsModified(), c.modified);
    if (!c.boxes.empty()) {
        EXPECT_EQ(document.GetModel()->m_tolerance, tolerance);
        EXPECT_EQ(document.GetModel()->m_angleStep, angleStep);
        EXPECT_EQ(document.GetModel()->m_gridSize, gridSize);
    }
    EXPECT_TRUE(user.questions.empty());
}

// Grid sizes of 0.999 and 1.0 bracket the new project's tolerance: the first is refused, the
// second accepted. Setting units 3, 3 leaves the project unmodified, the same as setting a value
// it already holds.
INSTANTIATE_TEST_SUITE_P(
    Table, DocumentSettings,
    testing::Values(
        SettingCase{"ZeroTolerance", [](CTarvokrtDoc& d) { d.SetTolerance(0.0); },
                    {"Tolerance should be greater than 0."}, false},
        SettingCase{"NegativeTolerance", [](CTarvokrtDoc& d) { d.SetTolerance(-0.5); },
                    {"Tolerance should be greater than 0."}, false},
        SettingCase{"InfiniteTolerance", [](CTarvokrtDoc& d) { d.SetTolerance(INF); },
                    {"Tolerance should be greater than 0."}, false},
        SettingCase{"NanTolerance", [](CTarvokrtDoc& d) { d.SetTolerance(NAN_VALUE); },
                    {"Tolerance should be greater than 0."}, false},
        SettingCase{"NewTolerance", [](CTarvokrtDoc& d) { d.SetTolerance(0.01); }, {}, true},
        SettingCase{"ZeroAngleStep", [](CTarvokrtDoc& d) { d.SetAngleStep(0.0); },
                    {"Angle step should be greater than 0."}, false},
        SettingCase{"InfiniteAngleStep", [](CTarvokrtDoc& d) { d.SetAngleStep(INF); },
                    {"Angle step should be greater than 0."}, false},
        SettingCase{"NanAngleStep", [](CTarvokrtDoc& d) { d.SetAngleStep(NAN_VALUE); },
                    {"Angle step should be greater than 0."}, false},
        SettingCase{"NewAngleStep", [](CTarvokrtDoc& d) { d.SetAngleStep(5.0); }, {}, true},
        SettingCase{"NoGrids", [](CTarvokrtDoc& d) { d.SetGrid(0, 10, 0.5); },
                    {"The number of grids should be greater than 0."}, false},
        SettingCase{"GridsPastTheBound", [](CTarvokrtDoc& d) { d.SetGrid(10, 10001, 5.0); },
                    {"The number of grids should not be greater than 10000."}, false},
        SettingCase{"GridBelowTolerance", [](CTarvokrtDoc& d) { d.SetGrid(10, 10, 0.999); },
                    {"Grid size should be greater than the tolerance."}, false},
        SettingCase{"InfiniteGridSize", [](CTarvokrtDoc& d) { d.SetGrid(10, 10, INF); },
                    {"Grid size should be greater than the tolerance."}, false},
        SettingCase{"NanGridSize", [](CTarvokrtDoc& d) { d.SetGrid(10, 10, NAN_VALUE); },
                    {"Grid size should be greater than the tolerance."}, false},
        SettingCase{"GridAtTolerance", [](CTarvokrtDoc& d) { d.SetGrid(10, 10, 1.0); }, {}, true},
        SettingCase{"SameUnits", [](CTarvokrtDoc& d) { d.SetUnits(3, 3); }, {}, false}),
    [](const testing::TestParamInfo<SettingCase>& info) { return info.param.name; });

TEST_F(DocumentTest, GridCountsAtAndPastTheBoundSaveAndOpen)
{
    // The bound is the 10000 named in the refusal text.
    constexpr int bound = CSectModel::kLargestGridCount;
    const std::string path = (folder / "grid.klx").string();

    document.SetGrid(bound, bound, 10.0);
    EXPECT_TRUE(user.BoxTexts().empty());
    ASSERT_TRUE(document.SaveProject(path));
    document.NewProject();
    ASSERT_TRUE(document.OpenProject(path));
    EXPECT_EQ(document.GetModel()->m_gridCountX, bound);
    EXPECT_EQ(document.GetModel()->m_gridCountY, bound);
    EXPECT_EQ(user.lines.size(), 3u);  // the banner and the reader's two lines

    // One past the bound is refused, and both counts keep their values.
    document.SetGrid(bound + 1, 50, 10.0);
    EXPECT_EQ(user.BoxTexts(), (std::vector<std::string>{"The number of grids should not be greater than 10000."}));
    EXPECT_EQ(document.GetModel()->m_gridCountX, bound);
    EXPECT_EQ(document.GetModel()->m_gridCountY, bound);

    // Earlier builds took any count and saved it; such a project opens.
    document.GetModel()->m_gridCountX = bound + 2;
    // The count is written straight into the model, past the setter's check, so that the saved
    // file holds 10002.
    ASSERT_TRUE(document.SaveProject(path));
    document.NewProject();
    ASSERT_TRUE(document.OpenProject(path));
    EXPECT_EQ(document.GetModel()->m_gridCountX, bound);
    EXPECT_EQ(document.GetModel()->m_gridCountY, bound);
    // The reader holds the count to the bound and says so in a fourth line, after the banner and
    // its own two lines, without marking the project modified.
    ASSERT_EQ(user.lines.size(), 4u);
    EXPECT_EQ(user.lines[3], "- The number of grids [10002, 10000] is held to [10000, 10000], the most the grid takes.");
    EXPECT_FALSE(document.IsModified());
}

// A setting typed in the Setting dialog, from the value the model holds.
struct SettingChangeCase {
    const char* name;
    // Picks which setter runs and which model field is checked.
    bool angleStep;  // else the tolerance
    // Written into the model directly before the setter runs.
    double current;
    double typed;
    const char* box;  // nullptr: no box
    // Whether the field ends up holding typed; otherwise it must still hold current and the
    // project stays unmodified.
    bool changed;
};

void PrintTo(const SettingChangeCase& c, std::ostream* out) { *out << c.name; }

class SettingChanges : public DocumentTest, public testing::WithParamInterface<SettingChangeCase> {};

TEST_P(SettingChanges, CountAtAnyScaleAndAValueOfNoneIsRefusedAloud)
{
    const SettingChangeCase& c = GetParam();
    CSectModel& model = *document.GetModel();
    // A reference to the field under test, so one exact comparison covers both settings.
    double& setting = c.angleStep ? model.m_angleStep : model.m_tolerance;
    setting = c.current;
    if (c.angleStep)
        document.SetAngleStep(c.typed);
    else
        document.SetTolerance(c.typed);
    // Exact equality: changes as small as 1e-12 must count, so the setter cannot be rounding to a
    // fixed number of digits.
    EXPECT_EQ(setting, c.changed ? c.typed : c.current);
    EXPECT_EQ(document.IsModified(), c.changed);
    EXPECT_EQ(user.BoxTexts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
}

// The text the dialog shows for a value, read back as it reads its field.
double ShownAndReadBack(double value)
{
    // strtod reads the text the field shows; the result can differ from the stored double, and the
    // ShownDigits rows check that typing it back is not taken as a change.
    return std::strtod(RealFieldText(value).c_str(), nullptr);
}

constexpr const char* TOLERANCE_REFUSAL = "Tolerance should be greater than 0.";

// The rows run from 1e-12 up to 1e6: every real change is taken at any scale, zero and negative
// values are refused with a box, and a value equal to the current one, or to the digits shown for
// it, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingChanges,
    testing::Values(
        SettingChangeCase{"HalfOfAMillionth", false, 1e-6, 5e-7, nullptr, true},
        SettingChangeCase{"ZeroFromAMillionth", false, 1e-6, 0.0, TOLERANCE_REFUSAL, false},
        SettingChangeCase{"ZeroFromBelowAMillionth", false, 5e-7, 0.0, TOLERANCE_REFUSAL, false},
        SettingChangeCase{"NegativeFromBelowAMillionth", false, 5e-7, -1e-7, TOLERANCE_REFUSAL, false},
        SettingChangeCase{"SameTinyTolerance", false, 1e-9, 1e-9, nullptr, false},
        SettingChangeCase{"TinyToleranceDoubled", false, 1e-12, 2e-12, nullptr, true},
        SettingChangeCase{"HalfAMillionthOfOne", false, 1.0, 1.0 + 5e-7, nullptr, true},
        SettingChangeCase{"ChangeInTheTwelfthDigit", false, 1.0, 1.00000000001, nullptr, true},
        SettingChangeCase{"ShownDigitsOfAThird", false, 1.0 / 3.0, ShownAndReadBack(1.0 / 3.0), nullptr, false},
        SettingChangeCase{"ShownDigitsOfAConvertedTolerance", false, 0.1 / 0.3048,
                          ShownAndReadBack(0.1 / 0.3048), nullptr, false},
        SettingChangeCase{"LargeToleranceMoved", false, 1e6, 1e6 + 0.5, nullptr, true},
        SettingChangeCase{"TinyAngleStepHalved", true, 1e-7, 5e-8, nullptr, true},
        SettingChangeCase{"ZeroAngleStepFromBelowAMillionth", true, 5e-7, 0.0,
                          "Angle step should be greater than 0.", false},
        SettingChangeCase{"ShownDigitsOfAnAngleStep", true, 10.0 / 7.0, ShownAndReadBack(10.0 / 7.0), nullptr,
                          false}),
    [](const testing::TestParamInfo<SettingChangeCase>& info) { return info.param.name; });

TEST_F(DocumentTest, ANewUnitSystemRefreshesAndFitsTheViews)
{
    document.SetUnits(2, 2);
    EXPECT_EQ(document.GetModel()->m_lengthUnit, 2);
    EXPECT_EQ(document.GetModel()->m_forceUnit, 2);
    EXPECT_TRUE(document.IsModified());
    // A unit change redraws and then fits the views.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawViews", "ZoomFitViews"}));
}

// 9e149 m is 9e152 mm, past the largest coordinate: the project keeps its
// units, its numbers and its undo store, and the views are left alone.
TEST_F(DocumentTest, AUnitChangeTheDrawingCannotTakeChangesNothing)
{
    CSectModel& model = *document.GetModel();
    model.m_lengthUnit = 1;
    const double far[2] = {9e149, 0.0};
    ASSERT_TRUE(model.CreatePointByCoordinate(far));
    document.SetModifiedFlag(false);
    host.calls.clear();
    user.ClearRecords();
    // A Yes is queued for any question the change may put, so a refusal cannot come from a No
    // answer.
    user.QueueAnswers({true});

    document.SetUnits(3, model.m_forceUnit);
    const std::string notHeld = "Coordinate is invalid.\n\nIt should be a number between -1e+150 and 1e+150.";
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{notHeld});
    EXPECT_EQ(model.m_lengthUnit, 1);
    // The point keeps its coordinate, the undo store is not cleared, and the project stays
    // unmodified with no frame calls.
    EXPECT_EQ(model.FindPoint(1)->xy[0], 9e149);
    EXPECT_FALSE(model.IsUndoEmpty());
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DocumentTest, PrintMessageAppendsReplacesOrIgnores)
{
    document.PrintMessage("a", 0);
    document.PrintMessage("b", 1);
    document.PrintMessage("c", 2);
    // "a" is appended, "b" replaces it, and "c" is ignored, leaving "b" alone in the output.
    EXPECT_EQ(user.lines, (std::vector<std::string>{"b"}));
}

}  // namespace
