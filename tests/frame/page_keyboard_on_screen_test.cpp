// Tab on a tool page of the real program, in the main window maximised on
// the screen (run on a 1024x768 screen as well as on the usual one): from
// the page's drop-down it comes to every field and to each radio group
// once, at its chosen button, in the order the page shows them, top to
// bottom and left to right, and then to "Apply"; and each field it comes to
// shows whole in the page's scrolled area.

#include "key_press.h"
#include "program_on_screen.h"
#include "shown_windows.h"

#include "frame/MainFrame.h"
#include "frame/ProjectWorkspace.h"
#include "frame/ToolDialogPanel.h"
#include "frame/ToolPage.h"
#include "view/support/ShownOnScreen.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PageCase {
    const char* bar;
    const char* button;  // its tooltip, the page's name
};

void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << page.bar << " > " << page.button;
}

// "wxTextCtrl "12.5" at 90x30 at (8, 40)": a control as a failure names it.
std::string Named(const wxWindow& control)
{
    const auto* labelled = dynamic_cast<const wxControl*>(&control);
    return wxString(control.GetClassInfo()->GetClassName()).utf8_string() + " \""
           + (labelled ? labelled->GetLabelText().utf8_string() : std::string()) + "\" at "
           + Described(wxRect(control.GetPosition(), control.GetSize()));
}

// Where Tab should stop on the page, in the order the page shows them: the
// page's drop-down; the dialog's controls by the middle of each from the
// top, then from the left, a radio group once, at its chosen button; then
// "Apply".
std::vector<wxWindow*> TabStops(CToolPage& page)
{
    wxWindow& dialog = *page.ShownDialog();
    std::vector<wxWindow*> fields;
    for (wxWindow* control : dialog.GetChildren()) {
        const auto* radio = dynamic_cast<wxRadioButton*>(control);
        if (control->CanAcceptFocusFromKeyboard() && (!radio || radio->GetValue()))
            fields.push_back(control);
    }
    const auto shownOrder = [](const wxWindow* control) {
        const wxRect rect(control->GetPosition(), control->GetSize());
        return std::pair{rect.y + rect.height / 2, rect.x};
    };
    std::sort(fields.begin(), fields.end(),
              [&](const wxWindow* a, const wxWindow* b) { return shownOrder(a) < shownOrder(b); });
    std::vector<wxWindow*> stops{page.Combo()};
    stops.insert(stops.end(), fields.begin(), fields.end());
    for (wxWindow* child : page.GetChildren()) {
        if (const auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == "Apply")
            stops.push_back(child);
    }
    return stops;
}

// The page's or its dialog's control that holds the focus (a composite
// control's inner window stands for the control); null when the focus is
// outside the page.
wxWindow* FocusedStop(CToolPage& page)
{
    wxWindow* focused = wxWindow::FindFocus();
    while (focused && focused->GetParent() != page.ShownDialog() && focused->GetParent() != &page)
        focused = focused->GetParent();
    return focused;
}

class PageKeyboardOnScreen : public ProgramOnScreen, public testing::WithParamInterface<PageCase> {};

TEST_P(PageKeyboardOnScreen, TabComesToEveryFieldAndRadioGroupInOrderAndShowsEach)
{
    ASSERT_TRUE(Start("KLX 1"));
    ASSERT_TRUE(Frame().IsMaximized());
    ASSERT_NO_FATAL_FAILURE(ClickBarButton(GetParam().bar, GetParam().button));
    CToolPage& page = Page();
    ASSERT_NE(page.ShownDialog(), nullptr);
    ASSERT_TRUE(RunEventsUntil(
        [&] { return SizedAsGiven(Frame().Workspace()) && SizedAsGiven(page) && LaidOut(page); }));
    // Keys go to the window that has the keyboard's focus.
    ASSERT_TRUE(WaitUntilShownAndActive(Frame()));

    const std::vector<wxWindow*> stops = TabStops(page);
    ASSERT_GE(stops.size(), 4u);
    const wxScrolledWindow& fields = *page.Fields();
    const auto showsWhole = [](const wxWindow* control) { return ShownPart(*control) == ScreenRect(*control); };
    const auto hidden = std::count_if(stops.begin(), stops.end(), [&](wxWindow* stop) { return !showsWhole(stop); });
    stops.front()->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return FocusedStop(page) == stops.front(); }));

    std::vector<std::string> expected;
    std::vector<std::string> visited;
    for (const wxWindow* stop : stops)
        expected.push_back(Named(*stop));
    visited.push_back(Named(*stops.front()));
    for (size_t tab = 1; tab < stops.size(); ++tab) {
        const wxWindow* before = FocusedStop(page);
        PressTab(Frame());
        // The focus moves at once; the area scrolls to it as the toolkit lays it out.
        wxWindow* focused = nullptr;
        const bool moved = RunEventsUntil([&] {
            focused = FocusedStop(page);
            return focused && focused != before && showsWhole(focused);
        });
        ASSERT_NE(focused, nullptr) << "Tab " << tab << " left the page; it had come to\n"
                                    << testing::PrintToString(visited);
        visited.push_back(Named(*focused));
        EXPECT_TRUE(moved) << "Tab " << tab << " came to " << Named(*focused) << ", which shows "
                           << Described(ShownPart(*focused)) << " of " << Described(ScreenRect(*focused))
                           << " in the fields' area " << Described(ShownPart(fields));
    }
    EXPECT_EQ(visited, expected);
    std::printf("%zu stops, %td of them out of sight at first\n", stops.size(), hidden);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageKeyboardOnScreen,
                         testing::Values(PageCase{"Curve", "Rectangle"}, PageCase{"Curve", "Polyline"},
                                         PageCase{"Section", "Generate"}),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.button); });

}  // namespace
