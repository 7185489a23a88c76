// The document's Section > Generate with its questions and the calculation
// at once, and its Section > Redefine.

#include <gtest/gtest.h>

#include "calc/PropsTestSupport.h"
#include "calc/ReferenceSections.h"
#include "workflow/GenerationFrontEnd.h"

namespace {

// Exercises the section generation and redefinition commands end to end, using a recording user
// and host. Each test draws curves and calls GenerateSection or RedefineSection on the document.
// It then checks the model's sections, the questions asked, the boxes and lines shown, the host
// events and the undo stack. Answers to yes/no questions are queued on the user before the call,
// so a queued false plays a No reply. After every test, TearDown checks that busy is back to 0 and
// m_feNodes is empty. RedefineFrontEndTest starts from two named, located sections, and
// ImmediateLevelTest feeds ImmediateMeshLevel mixes of straight and curved curves.
class GenerationFrontEndTest : public PropsTest {
protected:
    void TearDown() override
    {
        EXPECT_EQ(busy, 0);
        EXPECT_TRUE(model.m_feNodes.empty());
    }

    // Clears the user's records first, so assertions see only this call's questions, boxes and
    // lines. The colour is always kGrey and the last two arguments are fixed at false and 0.0.
    void Generate(const std::vector<int>& curves, int type, bool calculateNow, const std::string& name = "",
                  bool hasLocation = false, double location = 0.0)
    {
        user.ClearRecords();
        GenerateSection(document, name, type, curves, hasLocation, location, kGrey, "", calculateNow, false, 0.0);
    }

    // Section ids are map keys, so rbegin gives the highest id, which the tests take as the
    // newest; 0 means the model has no section.
    int LastSectionId() const { return model.m_sections.empty() ? 0 : model.m_sections.rbegin()->first; }

    // Draws one horizontal line, 100 long, at height y. A width of 0.0 is what the width question
    // below reports as not assigned.
    std::vector<int> Walls(double y, double width)
    {
        const int a = Draw({{0, y}, {100, y}});
        model.FindCurve(a)->width = width;
        return {a};
    }
};

TEST_F(GenerationFrontEndTest, PlaneSectionIsCalculatedAtOnceInsideTheGenerationsUndoAction)
{
    Generate(DrawRectangle(0, 0, 100, 50), SECTION_PLANE, true);
    const int id = LastSectionId();
    ASSERT_NE(id, 0);
    EXPECT_TRUE(Section(id).propertiesCalculated);
    // A 100 by 50 rectangle gives an area of 100 * 50 = 5000.
    EXPECT_DOUBLE_EQ(Section(id).results[RESULT_A], 5000.0);
    EXPECT_EQ(user.LastLine(), "New plane section [Section-P1] is generated and its properties are calculated.");
    EXPECT_EQ(host.holds, std::vector<int>{1000});
    EXPECT_TRUE(user.questions.empty());  // an empty name asks nothing
    const int centroid = Section(id).centroidPointId;
    ASSERT_NE(model.FindPoint(centroid), nullptr);

    // A single undo removes both the section and its centroid point, which shows the calculation
    // was filed in the same undo action as the generation.
    ASSERT_TRUE(model.Undo(false));
    EXPECT_EQ(model.FindSection(id), nullptr);
    EXPECT_EQ(model.FindPoint(centroid), nullptr);
}

// Generation picks level 3 for a section of straight lines, and the walls
// of the I still get enough elements through them.
TEST_F(GenerationFrontEndTest, ISectionOfLinesCalculatedAtOnceHasItsTorsionWithinTwoPercent)
{
    const reference_sections::ReferenceSection& reference = reference_sections::Sections()[0];
    std::vector<int> lines;
    // Joins each outline vertex to the next, and the modulo wraps the last vertex back to the
    // first, so the outline is closed from straight lines only.
    for (std::size_t i = 0; i < reference.outline.size(); ++i) {
        const auto& a = reference.outline[i];
        const auto& b = reference.outline[(i + 1) % reference.outline.size()];
        lines.push_back(Draw({{a[0], a[1]}, {b[0], b[1]}}));
    }
    Generate(lines, SECTION_PLANE, true);
    const T_SECTION_D& section = Section(LastSectionId());
    ASSERT_TRUE(section.propertiesCalculated);
    EXPECT_EQ(ImmediateMeshLevel(model, section), 3);
    // IsNear with 0.02 checks the torsion result against the reference within the two percent
    // named in the test.
    EXPECT_PRED3(IsNear, section.results[RESULT_J], reference.torsion, 0.02);
}

TEST_F(GenerationFrontEndTest, LineSectionIsCalculatedAtOnce)
{
    Generate(Walls(0, 10), SECTION_LINE, true);
    EXPECT_TRUE(Section(LastSectionId()).propertiesCalculated);
    EXPECT_EQ(user.LastLine(), "New line section [Section-L1] is generated and its properties are calculated.");
}

TEST_F(GenerationFrontEndTest, NameClashInAnotherCaseIsAskedAndNoCreatesNothing)
{
    Generate(DrawRectangle(0, 0, 100, 50), SECTION_PLANE, false, "Beam");
    const int sections = static_cast<int>(model.m_sections.size());
    user.QueueAnswers({false});
    // "BEAM" differs from "Beam" only in case and still clashes. The queued No leaves the section
    // count unchanged.
    Generate(DrawRectangle(200, 0, 300, 50), SECTION_PLANE, false, "BEAM");
    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text,
              "Name \"BEAM\" is already used by the section [Beam].\n\nCreate the new conflicting one anyway?");
    // No is the default answer, so simply confirming the question does not create the duplicate.
    EXPECT_FALSE(user.questions[0].yesIsDefault);
    EXPECT_EQ(static_cast<int>(model.m_sections.size()), sections);
}

TEST_F(GenerationFrontEndTest, LocationClashIsAsked)
{
    Generate(DrawRectangle(0, 0, 100, 50), SECTION_PLANE, false, "", true, 2.5);
    user.QueueAnswers({true});
    // 2.5000001 counts as the same location as 2.5, and the question prints it to three decimals
    // as 2.500. The queued Yes lets the second section be created.
    Generate(DrawRectangle(200, 0, 300, 50), SECTION_PLANE, false, "", true, 2.5000001);
    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text, "Location 2.500 is already assigned to the section [Section-P1].\n\nCreate a "
                                      "new one at the same location anyway?");
    EXPECT_EQ(model.m_sections.size(), 2u);
}

TEST_F(GenerationFrontEndTest, LineSectionWithoutWidthIsGeneratedButNotCalculated)
{
    // The one Yes answers the missing-width question. The section is then created, but its
    // calculation is skipped, and a box explains how to calculate it later.
    user.QueueAnswers({true});
    Generate(Walls(0, 0.0), SECTION_LINE, true);
    const int curve = model.FindSection(LastSectionId())->curveIds.front();
    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text, "Width is not assigned to curve [" + std::to_string(curve) +
                                          "].\n\nThe curve constructing the line section should have a width.\n\n"
                                          "Create the line section anyway?");
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Assign widths to all the curves and then calculate the "
                                                         "properties.\n\n(Use [Model]-[Curve]-[Change Width] and "
                                                         "[Properties]-[Calculate])"});
    EXPECT_FALSE(Section(LastSectionId()).propertiesCalculated);
    EXPECT_EQ(user.LastLine(), "New line section [Section-L1] is generated.");
}

TEST_F(GenerationFrontEndTest, SeveralCurvesWithoutWidthAreCountedAndNoEndsTheCommand)
{
    std::vector<int> walls = Walls(0, 0.0);
    walls.push_back(Draw({{100, 0}, {100, 50}}));
    user.QueueAnswers({false});
    // Two curves without width produce one question that counts them, not one question per curve.
    // No then creates no section at all.
    Generate(walls, SECTION_LINE, false);
    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text, "Widths are not assigned to 2 curves.\n\nThe curve constructing the line "
                                      "section should have a width.\n\nCreate the line section anyway?");
    EXPECT_TRUE(model.m_sections.empty());
}

TEST_F(GenerationFrontEndTest, PlaneSectionWhoseMeshFailsStaysGenerated)
{
    // The needle outline makes meshing fail; the section stays generated and only the calculation
    // is missing.
    Generate(DrawNeedle(), SECTION_PLANE, true);
    ASSERT_NE(LastSectionId(), 0);
    EXPECT_FALSE(Section(LastSectionId()).propertiesCalculated);
    EXPECT_EQ(user.LastLine(), "New plane section [Section-P1] is generated.");
}

// Each case holds the number of straight and curved curves, the mesh level expected for them, and
// a name that labels the test instance.
struct LevelCase {
    const char* name;
    int straight;
    int curved;
    int level;
};

class ImmediateLevelTest : public GenerationFrontEndTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ImmediateLevelTest, FollowsTheShareOfStraightCurves)
{
    T_SECTION_D section;
    for (int i = 0; i < GetParam().straight; ++i)
        section.curveIds.push_back(AddCurve({{0.0, i * 1.0}, {10.0, i * 1.0}}));
    for (int i = 0; i < GetParam().curved; ++i)
        section.curveIds.push_back(AddCurve({{0.0, i * 1.0}, {5.0, i + 1.0}, {10.0, i * 1.0}}));
    EXPECT_EQ(ImmediateMeshLevel(model, section), GetParam().level);
}

// Worked shares: 4 lines with 1 arc give level 3, 1 line with 4 arcs gives 1, 2 lines with 4 arcs
// give 2, and arcs alone give 3.
INSTANTIATE_TEST_SUITE_P(Shares, ImmediateLevelTest,
                         ::testing::Values(LevelCase{"FourLinesOneArc", 4, 1, 3}, LevelCase{"OneLineFourArcs", 1, 4, 1},
                                           LevelCase{"TwoLinesFourArcs", 2, 4, 2}, LevelCase{"ArcsOnly", 0, 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class RedefineFrontEndTest : public GenerationFrontEndTest {
protected:
    void SetUp() override
    {
        Generate(DrawRectangle(0, 0, 100, 50), SECTION_PLANE, false, "A", true, 1.0);
        Generate(DrawRectangle(200, 0, 300, 50), SECTION_PLANE, false, "B", true, 2.0);
        // Assumes the two generations received consecutive ids: b is the newest, and a is one
        // below it.
        a = LastSectionId() - 1;
        b = LastSectionId();
        user.ClearRecords();
    }

    int a = 0, b = 0;
    // Differs from the kGrey used at generation, so any recolouring shows in the colour checks.
    static constexpr int kRed[3] = {255, 0, 0};
};

// A No to either clash question ends the whole command: the colour asked
// for with it is not applied either, and nothing is filed or reported.
TEST_F(RedefineFrontEndTest, NoToAClashEndsTheCommandWithNothingChanged)
{
    // Each case triggers exactly one clash with section A: the name "a" matches "A" regardless of
    // case, and location 1.0 matches A's.
    const struct {
        const char* name;
        std::string newName;
        bool redefineLocation;
        const char* question;
    } cases[] = {
        {"name", "a", false,
         "Name \"a\" is already used by the section [A].\n\nRename the selected section [B] identically anyway?"},
        {"location", "", true,
         "Location 1.000 is already assigned to the section [A].\n\nAssign the same location to the selected "
         "section [B] anyway?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.ClearRecords();
        host.events.clear();
        // The undo top is recorded before the call so it can be compared afterwards, proving that
        // nothing was filed.
        const T_ACTION_D* undoTop = model.GetCurrentUndoAction();
        const int undoTopId = model.m_undoTopId;
        user.QueueAnswers({false});
        RedefineSection(document, b, c.newName, c.redefineLocation, 1.0, true, kRed);
        ASSERT_EQ(user.questions.size(), 1u);
        EXPECT_EQ(user.questions[0].text, c.question);
        EXPECT_EQ(Section(b).name, "B");
        EXPECT_EQ(Section(b).location, 2.0);
        EXPECT_EQ(Section(b).colour[0], kGrey[0]);
        EXPECT_EQ(Section(b).colour[1], kGrey[1]);
        EXPECT_EQ(Section(b).colour[2], kGrey[2]);
        EXPECT_EQ(model.m_undoTopId, undoTopId);
        EXPECT_EQ(model.GetCurrentUndoAction(), undoTop);
        // The streamed front() is evaluated only when the check fails, which means the vector is
        // non-empty at that point.
        EXPECT_TRUE(user.lines.empty()) << user.lines.front();
        EXPECT_TRUE(host.events.empty()) << host.events.front();
    }
}

TEST_F(RedefineFrontEndTest, YesToTheNameRenamesAndRecoloursAskingOnce)
{
    user.QueueAnswers({true});
    // With the location flag false, only the name clash is asked. The recolour flag applies kRed,
    // and the undo title keeps the old name B.
    RedefineSection(document, b, "a", false, 0.0, true, kRed);
    EXPECT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(Section(b).name, "a");
    EXPECT_EQ(Section(b).colour[0], 255);
    EXPECT_EQ(model.GetCurrentUndoAction()->title, "Redefine section [B]");
    EXPECT_EQ(user.LastLine(), "Section [a] is redefined.");
    EXPECT_EQ(host.events.back(), "changed");
}

TEST_F(RedefineFrontEndTest, YesToTheLocationRelocatesWithoutASecondQuestion)
{
    user.QueueAnswers({true});
    // The recolour flag is false here. The single location question is the only one asked, and Yes
    // moves B to A's location.
    RedefineSection(document, b, "", true, 1.0, false, kRed);
    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text, "Location 1.000 is already assigned to the section [A].\n\nAssign the same "
                                      "location to the selected section [B] anyway?");
    EXPECT_EQ(Section(b).location, 1.0);
    EXPECT_EQ(model.GetCurrentUndoAction()->title, "Redefine section [B]");
}

TEST_F(RedefineFrontEndTest, OwnNameInAnotherCaseAsksNothingAndEveryNoChangesNothing)
{
    // The name "a" clashes only with section A itself, so no question is asked and the rename goes
    // through.
    RedefineSection(document, a, "a", false, 0.0, false, kRed);
    EXPECT_TRUE(user.questions.empty());
    EXPECT_EQ(Section(a).name, "a");

    const int undoTop = model.m_undoTopId;
    user.QueueAnswers({false});
    // Location 2.0 belongs to B. The No leaves A at 1.0 and adds nothing to the undo stack.
    RedefineSection(document, a, "", true, 2.0, false, kRed);
    EXPECT_EQ(Section(a).location, 1.0);
    EXPECT_EQ(model.m_undoTopId, undoTop);

    // An unknown id is reported in a box instead of prompting any question.
    RedefineSection(document, 99, "x", false, 0.0, false, kRed);
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Cannot find section [ID:99] object."});
}

TEST_F(RedefineFrontEndTest, ItsOwnValuesFileNoStepAndLeaveTheProjectAsItWas)
{
    const int undoTop = model.m_undoTopId;
    host.events.clear();
    // A name and location equal to the current ones file no undo step, raise no host event, and
    // print one line.
    RedefineSection(document, a, "A", true, 1.0, false, kRed);
    EXPECT_EQ(user.lines, std::vector<std::string>{"Nothing is changed: the section already has these values."});
    EXPECT_EQ(model.m_undoTopId, undoTop);
    EXPECT_TRUE(host.events.empty()) << host.events.front();

    // Changing only the location to 3.0 files exactly one undo step and ends with a "changed"
    // event.
    RedefineSection(document, a, "A", true, 3.0, false, kRed);
    EXPECT_EQ(model.m_undoTopId, undoTop + 1);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "changed");
}

}  // namespace
