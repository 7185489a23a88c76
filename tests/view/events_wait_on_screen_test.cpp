// The window tests' wait for what the toolkit and the X server do in their
// own time (RunEventsUntil): it ends at its limit, a modal loop run inside it
// included.

#include "view/support/GuiTestEnvironment.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>

#include <chrono>

namespace {

// A modal dialog whose end was asked for before its loop ran (so nobody ends
// it) used to keep the wait for ever: the wait's limit was looked at only
// while no modal loop ran inside it.
TEST(EventsWait, AModalLoopNobodyEndsFailsTheWaitAtItsLimitAndIsEnded)
{
    ASSERT_TRUE(RequireDisplay());
    wxDialog dialog(nullptr, wxID_ANY, "Left open");
    bool returned = false;
    wxTheApp->CallAfter([&dialog, &returned] {
        dialog.ShowModal();
        returned = true;
    });
    bool reached = true;
    EXPECT_NONFATAL_FAILURE(reached = RunEventsUntil([] { return false; }, std::chrono::milliseconds(300)),
                            "modal dialogs open: \"Left open\"");
    EXPECT_FALSE(reached);
    EXPECT_TRUE(returned);
}

}  // namespace
