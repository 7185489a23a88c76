/*
 * Checks that CMessageReporter sends its boxes, questions, output lines and progress calls to the
 * ports of a ScriptedUserPorts, which records each of them so a test can compare kind and exact
 * text. The fixture gives the scripted ports to the reporter in SetUp, and one test uses a
 * reporter with no ports to see what it answers on its own. The progress tests trace how a
 * ProgressRun maps the positions of several ProgressScope stages onto one bar of
 * ProgressRun::kRange steps. FormatText is checked against printf-style output.
 */
#include "model/MessageReporter.h"
#include "model/ProgressRun.h"
#include "model/TextFormat.h"
#include "support/ScriptedUserPorts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ReporterTest : public ::testing::Test {
protected:
    // Runs before every test body, so each report in the fixture's tests reaches the recording
    // ports instead of the no-port fallback tested in ReporterWithoutPorts.
    void SetUp() override { reporter.SetPorts(user.Ports()); }

    // Declared before the reporter, so it is destroyed after it and outlives the ports the
    // reporter was given.
    ScriptedUserPorts user;
    CMessageReporter reporter;
};

// Each fixed report builds its message from the id or name passed in, shows it as one Error box
// and returns false.
TEST_F(ReporterTest, FixedReportsShowTheirTextAsErrorAndFail)
{
    struct Case {
        std::function<bool(const CMessageReporter&)> report;
        std::string text;
    };
    const Case cases[] = {
        {[](const CMessageReporter& r) { return r.ReportSectionNotFound(3); }, "Cannot find section [ID:3] object."},
        {[](const CMessageReporter& r) { return r.ReportClosedLoopNotFound(4); }, "Cannot find closed loop [ID:4] object."},
        {[](const CMessageReporter& r) { return r.ReportCurveNotFound(5); }, "Cannot find curve [ID:5] object."},
        {[](const CMessageReporter& r) { return r.ReportPointNotFound(12); }, "Cannot find point [ID:12] object."},
        {[](const CMessageReporter& r) { return r.ReportMaterialNotFound(6); }, "Cannot find material [ID:6] data."},
        {[](const CMessageReporter& r) { return r.ReportUcsNotFound(7); }, "Cannot find ucs [ID:7] definition."},
        {[](const CMessageReporter& r) { return r.ReportSectionCorrupted(7, "Web"); },
         "Internal model data of section [7:Web] seem corrupted."},
        {[](const CMessageReporter& r) { return r.ReportFileOpenError("/tmp/a b.klx"); },
         "Cannot open the file [/tmp/a b.klx]."},
    };
    // Records are cleared per case so the size check of 1 sees only this case's box.
    for (const Case& c : cases) {
        user.ClearRecords();
        EXPECT_FALSE(c.report(reporter));
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(user.boxes[0].text, c.text);
    }
}

// ShowError and ShowWarning return false; ShowInfo's result is not checked.
TEST_F(ReporterTest, BoxKindsAndResults)
{
    EXPECT_FALSE(reporter.ShowError("e"));
    EXPECT_FALSE(reporter.ShowWarning("w"));
    reporter.ShowInfo("i");
    ASSERT_EQ(user.boxes.size(), 3u);
    EXPECT_EQ(user.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(user.boxes[1].kind, BoxKind::Warning);
    EXPECT_EQ(user.boxes[2].kind, BoxKind::Information);
}

TEST_F(ReporterTest, YesNoReturnsOneOrTwoAndPassesTheDefaultButton)
{
    // Answers are taken in order: true makes AskYesNo return 1 and false makes it return 2.
    user.QueueAnswers({true, false});
    // A second argument of 1 marks Yes as the default button and 0 does not, as the recorded
    // yesIsDefault flags show.
    EXPECT_EQ(reporter.AskYesNo("first?", 1), 1);
    EXPECT_EQ(reporter.AskYesNo("second?", 0), 2);
    ASSERT_EQ(user.questions.size(), 2u);
    EXPECT_TRUE(user.questions[0].yesIsDefault);
    EXPECT_FALSE(user.questions[1].yesIsDefault);
}

// With no ports set, AskYesNo returns the default button (1 gives 1, 0 gives 2), a report still
// returns false, output is dropped and PollCancel gives QueueEmpty.
TEST(ReporterWithoutPorts, QuestionsTakeTheDefaultButtonAndNothingFails)
{
    CMessageReporter reporter;
    EXPECT_EQ(reporter.AskYesNo("q", 1), 1);
    EXPECT_EQ(reporter.AskYesNo("q", 0), 2);
    EXPECT_FALSE(reporter.ReportPointNotFound(1));
    reporter.PrintOutput("dropped");
    EXPECT_EQ(reporter.PollCancel(), PolledMessage::QueueEmpty);
}

// Mode 0 appends a line, mode 1 replaces the last line, and modes 2 and -1 leave the lines as they
// are.
TEST_F(ReporterTest, PrintOutputModes)
{
    reporter.PrintOutput("one", 0);
    reporter.PrintOutput("two", 0);
    reporter.PrintOutput("three", 0);
    EXPECT_EQ(user.lines, (std::vector<std::string>{"one", "two", "three"}));

    reporter.PrintOutput("replaced", 1);
    EXPECT_EQ(user.lines, (std::vector<std::string>{"one", "two", "replaced"}));

    reporter.PrintOutput("ignored", 2);
    reporter.PrintOutput("ignored", -1);
    EXPECT_EQ(user.lines.size(), 3u);
}

TEST_F(ReporterTest, ProgressEndsOnEveryPath)
{
    try {
        // The scope's destructor ends the progress while the exception unwinds, so "end" is
        // recorded even though the body never finishes.
        ProgressScope progress = reporter.StartProgress(10, "Working");
        progress.SetPosition(4);
        throw std::runtime_error("stage failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(user.progressCalls, (std::vector<std::string>{"begin 10", "set 4", "end"}));
    // The shown text is the given caption with "… (Esc to stop)" appended.
    EXPECT_EQ(user.progressTexts, (std::vector<std::string>{"Working\u2026 (Esc to stop)"}));
}

// Stages under one run share one bar: each fills its share of the room left
// in the phase, a stage whose positions start again goes on from where the
// bar stands, and the window hears of one begin and one end.
TEST_F(ReporterTest, StagesOfARunShareOneBarThatNeverFalls)
{
    {
        ProgressRun run(reporter);
        // After Phase(0.5, 0.5), First takes half the room left below 0.5 (0 to 2500) and Second
        // half of what then remains (2500 to 3750).
        run.Phase(0.5, 0.5);
        {
            ProgressScope first = reporter.StartProgress(10, "First");
            first.SetPosition(5);
            first.SetPosition(10);
        }
        {
            ProgressScope second = reporter.StartProgress(4, "Second");
            second.SetPosition(4);
        }
        run.Phase(1.0, 1.0);
        // After Phase(1.0, 1.0), Last takes all the room from 3750 to 10000, so position 50 of 100
        // gives 3750 + 0.5 × 6250 = 6875.
        ProgressScope last = reporter.StartProgress(100, "Last");
        last.SetPosition(50);
        last.SetPosition(10);  // a stage of it starts again
        last.SetPosition(100);
    }
    // First fills [0, 1/4], Second [1/4, 3/8], Last [3/8, 1]; started again
    // at a tenth, Last stands a tenth of the way from 11/16 to the end.
    ASSERT_EQ(ProgressRun::kRange, 10000);
    // One begin with the whole range and one end for three stages; the restart at 10 gives 6875 +
    // 0.1 × 3125 = 7187.5, shown as 7188.
    EXPECT_EQ(user.progressCalls, (std::vector<std::string>{"begin 10000", "set 1250", "set 2500", "set 3750",
                                                            "set 6875", "set 7188", "set 10000", "end"}));
    EXPECT_EQ(user.progressTexts, (std::vector<std::string>{"First\u2026 (Esc to stop)", "Second\u2026 (Esc to stop)",
                                                            "Last\u2026 (Esc to stop)"}));
    // The reporter has its port back.
    user.ClearRecords();
    // Once the run is gone, a stage's raw range and position reach the port again.
    reporter.StartProgress(1, "After").SetPosition(1);
    EXPECT_EQ(user.progressCalls, (std::vector<std::string>{"begin 1", "set 1", "end"}));
}

TEST(TextFormat, FormatsLikePrintfWithoutLengthLimit)
{
    // %.3lf gives three decimals, so 1.0 shows as 1.000 and -2.5 as -2.500.
    EXPECT_EQ(FormatText("Point [%d] - UCS: (%.3lf, %.3lf)", 7, 1.0, -2.5), "Point [7] - UCS: (1.000, -2.500)");
    const std::string longName(3000, 'x');
    // 3000 characters plus two brackets: the result is not cut at any buffer length.
    EXPECT_EQ(FormatText("[%s]", longName.c_str()).size(), 3002u);
    EXPECT_EQ(FormatText("%s", ""), "");
}

} // namespace
