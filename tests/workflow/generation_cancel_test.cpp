// Escape during the calculation that Generate runs at once: the new section
// stays as Generate alone makes it, byte for byte, in Generate's one undo
// step, and the calculation leaves nothing of its own behind.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "calc/PropsTestSupport.h"
#include "io/ProjectFileBytes.h"
#include "solver/NarrowedAffinity.h"
#include "workflow/GenerationFrontEnd.h"

namespace {

// A project of one rectangle 100 x 50, drawn the same way in every session so
// that their ids and counters agree.
struct GenerationSession {
    GenerationSession()
    {
        model.m_reporter.SetPorts(user.Ports());
        EXPECT_TRUE(model.CreateRectangle(P(0, 0).data(), P(100, 50).data(), ALIGN_CENTER, 0.0));
        for (const auto& [id, curve] : model.m_curves)
            curves.push_back(id);
    }

    void Generate(bool calculateNow)
    {
        user.ClearRecords();
        const int grey[3] = {128, 128, 128};
        GenerateSection(document, "Block", SECTION_PLANE, curves, false, 0.0, grey, "", calculateNow, false, 0.0);
    }

    // The project as its file holds it, byte for byte.
    std::string Bytes()
    {
        ProjectFileWriter file;
        model.WriteProjectContents(file);
        return file.Bytes();
    }

    std::string UndoTitle() const
    {
        const T_ACTION_D* action = model.GetCurrentUndoAction();
        return action ? action->title : std::string("<no action>");
    }

    ScriptedUserPorts user;
    CSectModel model;
    ScriptedDocumentHost host;
    int busy = 0;
    DocumentContext document{model, host, busy};
    std::vector<int> curves;
};

// Generate itself looks at the user's input while it builds the facets; the
// calculation's looks follow. They are counted in a session that calculates;
// as a look through the cancel watch comes once an interval, a run may look
// fewer times than that one, and an Escape no look takes lets it go through.
TEST(GenerationCancel, EscapeAtAnyLookOfTheCalculationLeavesWhatGenerateAloneLeaves)
{
    GenerationSession alone;
    alone.Generate(false);
    const int generationLooks = alone.user.polls;
    const std::string generated = alone.Bytes();
    const int undoTop = alone.model.m_undoTopId;
    const std::string title = alone.UndoTitle();
    ASSERT_TRUE(alone.model.Undo(false));
    const std::string beforeGenerate = alone.Bytes();

    GenerationSession through;
    through.Generate(true);
    ASSERT_EQ(through.user.LastLine(),
              "New plane section [Block] is generated and its properties are calculated.");
    const int looks = through.user.polls;
    ASSERT_GT(looks, generationLooks + 4);

    int cancelled = 0;
    for (int look = generationLooks + 1; look <= looks; ++look) {
        SCOPED_TRACE(look);
        GenerationSession run;
        for (int other = 1; other < look; ++other)
            run.user.QueuePendingMessages({PolledMessage::OtherMessage});
        run.user.QueuePendingMessages({PolledMessage::Escape});
        run.Generate(true);
        if (run.user.polls < look)  // no look took the Escape: the run went through
            break;
        ++cancelled;
        EXPECT_TRUE(run.Bytes() == generated) << "the project's bytes differ from Generate's alone";
        EXPECT_EQ(run.model.m_undoTopId, undoTop);
        EXPECT_EQ(run.UndoTitle(), title);
        EXPECT_TRUE(run.model.m_feNodes.empty());
        EXPECT_TRUE(run.user.boxes.empty()) << ::testing::PrintToString(run.user.BoxTexts());
        EXPECT_EQ(run.user.LastLine(), "New plane section [Block] is generated.");
        ASSERT_TRUE(run.model.Undo(false));
        EXPECT_TRUE(run.Bytes() == beforeGenerate) << "Undo leaves something of the run";
    }
    EXPECT_GT(cancelled, (looks - generationLooks) / 2);
}

// With the watches looking at every ask, on one CPU, so that the looks
// follow the work, the calculation's last look comes late in the solid
// model. An Escape there still leaves what Generate alone leaves, the
// centroid point included: it is placed only after that look.
TEST(GenerationCancel, EscapeAtTheCalculationsLastLookLeavesNoCentroidPoint)
{
    const NarrowedAffinity oneCpu(1);
    ASSERT_TRUE(oneCpu.Ok());
    GenerationSession alone;
    alone.Generate(false);
    const std::string generated = alone.Bytes();

    GenerationSession through;
    through.model.m_workLimits.cancelLookInterval = std::chrono::milliseconds(0);
    through.Generate(true);
    ASSERT_EQ(through.user.LastLine(),
              "New plane section [Block] is generated and its properties are calculated.");
    const int looks = through.user.polls;

    GenerationSession run;
    run.model.m_workLimits.cancelLookInterval = std::chrono::milliseconds(0);
    for (int other = 1; other < looks; ++other)
        run.user.QueuePendingMessages({PolledMessage::OtherMessage});
    run.user.QueuePendingMessages({PolledMessage::Escape});
    run.Generate(true);
    ASSERT_EQ(run.user.polls, looks);
    EXPECT_TRUE(run.Bytes() == generated) << "the project's bytes differ from Generate's alone";
    EXPECT_EQ(run.user.LastLine(), "New plane section [Block] is generated.");
}

}  // namespace
