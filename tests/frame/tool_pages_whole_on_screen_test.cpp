// Every tool page of the real program, each of its dialogs chosen in turn by
// its name in the page's drop-down, is whole in the main window maximised on
// the test display's screen (run on a 1024x768 screen as well as on the
// usual one): "Apply" and "Close" show whole, and every other control shows
// whole or lies in the scrolled area above them, whose scroll bar stands in
// view beside the fields (not an indicator over them that shows only under
// the pointer) and scrolls the control whole into view. Every toolbar of
// that window shows all its buttons, as first shown and with the default
// layout restored.

#include "program_on_screen.h"
#include "shown_windows.h"

#include "frame/MainFrame.h"
#include "frame/ProjectWorkspace.h"
#include "frame/ToolDialogPanel.h"
#include "frame/ToolPage.h"
#include "frame/ToolPageTable.h"
#include "frame/ToolRegistry.h"
#include "frame/ToolbarCustomizeDlg.h"
#include "frame/ToolbarTable.h"

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/display.h>
#include <wx/scrolwin.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The screen the launcher was asked for ("1024x768x24"); none when it was
// not asked.
std::string AskedScreen()
{
    const char* screen = std::getenv("KLX_SCREEN");
    return screen ? screen : "";
}

// "a wxTextCtrl "12.5"": a control as a failure names it.
std::string Named(const wxWindow& control)
{
    const auto* labelled = dynamic_cast<const wxControl*>(&control);
    return "a " + wxString(control.GetClassInfo()->GetClassName()).utf8_string() + " \""
           + (labelled ? labelled->GetLabelText().utf8_string() : std::string()) + "\"";
}

// The scrolled area's vertical scroll bar as it stands on screen; empty when
// the toolkit shows none, or shows it only as an indicator laid over the
// fields that appears under the pointer.
wxRect ScrollBarInView(wxScrolledWindow& area)
{
    GtkWidget* scrolled = area.GetHandle();
    if (!GTK_IS_SCROLLED_WINDOW(scrolled))
        return {};
    GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scrolled));
    if (!bar || !gtk_widget_get_mapped(bar) || !gtk_widget_get_child_visible(bar)
        || gtk_style_context_has_class(gtk_widget_get_style_context(bar), "overlay-indicator"))
        return {};
    int x = 0;
    int y = 0;
    if (!gtk_widget_translate_coordinates(bar, scrolled, 0, 0, &x, &y))
        return {};
    // Beside the fields: the area's client part, where they show, ends left of it.
    if (area.GetClientSize().x > x)
        return {};
    return {ScreenRect(area).GetPosition() + wxPoint(x, y),
            wxSize(gtk_widget_get_allocated_width(bar), gtk_widget_get_allocated_height(bar))};
}

// Whether the area scrolls each edge of the control into view: its upper
// edge, and its lower edge, across its whole width (at once, when the area
// is as tall). The area is left scrolled to its top.
bool ScrollsIntoView(wxScrolledWindow& area, const wxWindow& control)
{
    int unitX = 0;
    int unitY = 0;
    area.GetScrollPixelsPerUnit(&unitX, &unitY);
    int top = 0;
    area.CalcUnscrolledPosition(0, area.ScreenToClient(ScreenRect(control).GetPosition()).y, nullptr, &top);
    const int lowerEdgeInView = top + control.GetSize().y - area.GetClientSize().y;
    // Whether the control shows across its whole width, and its upper or
    // its lower edge shows.
    const auto edgeShows = [&control](bool lowerEdge) {
        const wxRect whole = ScreenRect(control);
        const wxRect shown = ShownPart(control);
        return shown.x == whole.x && shown.width == whole.width
               && (lowerEdge ? shown.GetBottom() == whole.GetBottom() : shown.y == whole.y);
    };
    area.Scroll(-1, top / unitY);
    const bool upperEdge = edgeShows(false);
    area.Scroll(-1, std::max(0, (lowerEdgeInView + unitY - 1) / unitY));
    const bool lowerEdge = edgeShows(true);
    area.Scroll(0, 0);
    return upperEdge && lowerEdge;
}

// Whether the frame's bars have their final size from the bar manager.
bool BarsSizedAsGiven(CMainFrame& frame)
{
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
        const wxWindow* bar = frame.Bars().GetPane(definition.title).window;
        if (!bar || !SizedAsGiven(*bar))
            return false;
    }
    return true;
}

class ToolPagesWholeOnScreen : public ProgramOnScreen {
protected:
    // The main window maximised on the screen, as the program first shows
    // it there, with its workspace and bars laid out.
    void StartMaximised()
    {
        ASSERT_TRUE(Start("KLX 1"));
        const wxSize screen = wxGetDisplaySize();
        if (const std::string asked = AskedScreen(); !asked.empty()) {
            ASSERT_EQ(asked.rfind(std::to_string(screen.x) + "x" + std::to_string(screen.y) + "x", 0), 0u)
                << "a screen of " << asked << " was asked for; the display has " << screen.x << "x" << screen.y;
        }
        ASSERT_TRUE(Frame().IsMaximized());
        ASSERT_TRUE(RunEventsUntil([this] { return SizedAsGiven(Frame().Workspace()) && BarsSizedAsGiven(Frame()); }));
        const wxRect workArea = wxDisplay(&Frame()).GetClientArea();
        ASSERT_EQ(Frame().GetSize(), workArea.GetSize());
    }

    // Every button of every bar shows whole in the window, none only in its
    // bar's overflow menu.
    void ExpectEveryBarShowsAllItsButtons()
    {
        const wxRect client(Frame().ClientToScreen(wxPoint(0, 0)), Frame().GetClientSize());
        for (const ToolbarDefinition& definition : DefaultToolbars()) {
            SCOPED_TRACE(definition.title);
            auto* bar = dynamic_cast<wxAuiToolBar*>(Frame().Bars().GetPane(definition.title).window);
            ASSERT_NE(bar, nullptr);
            const bool vertical = bar->HasFlag(wxAUI_TB_VERTICAL);
            const int overflowButton =
                bar->GetOverflowVisible() ? bar->GetArtProvider()->GetElementSize(wxAUI_TBART_OVERFLOW_SIZE) : 0;
            const int room = (vertical ? bar->GetClientSize().y : bar->GetClientSize().x) - overflowButton;
            for (size_t index = 0; index < bar->GetToolCount(); ++index) {
                const wxAuiToolBarItem& button = *bar->FindToolByIndex(static_cast<int>(index));
                if (button.GetKind() == wxITEM_SEPARATOR)
                    continue;
                const wxRect rect = bar->GetToolRect(button.GetId());
                const wxRect onScreen(bar->ClientToScreen(rect.GetPosition()), rect.GetSize());
                const std::string name = "\"" + button.GetShortHelp().utf8_string() + "\" at " + Described(onScreen);
                // The bar paints a button only when it ends short of its overflow button.
                EXPECT_LT(vertical ? rect.y + rect.height : rect.x + rect.width, room) << name;
                EXPECT_TRUE(client.Contains(onScreen)) << name << " in " << Described(client);
            }
        }
    }
};

TEST_F(ToolPagesWholeOnScreen, EveryControlOfEveryDialogShowsOrScrollsIntoViewAboveTheButtons)
{
    ASSERT_NO_FATAL_FAILURE(StartMaximised());
    CProjectWorkspace& workspace = Frame().Workspace();
    int dialogs = 0;
    int scrolledTo = 0;
    for (const ToolPageShell& shell : ToolPageShells()) {
        const ToolPageTable& table = app->Tools().Page(shell.kind);
        const auto firstDialog = std::find_if(table.rows.begin(), table.rows.end(),
                                              [](const ToolPageRow& row) { return row.dialog.makeDialog != nullptr; });
        if (firstDialog == table.rows.end())
            continue;
        workspace.ShowTool(shell.kind, shell.baseId + static_cast<int>(firstDialog - table.rows.begin()));
        Settle();
        CToolPage* page = workspace.OpenPageWindow();
        ASSERT_NE(page, nullptr) << shell.title;
        for (const ToolPageRow& row : table.rows) {
            if (!row.dialog.makeDialog)
                continue;
            const std::string shown = std::string(shell.title) + " / " + row.text;
            SCOPED_TRACE(shown);
            // Chosen by its name, as the user chooses it.
            ASSERT_NE(page->Combo(), nullptr);
            wxChoice& combo = *page->Combo();
            const int index = combo.FindString(wxString::FromUTF8(row.text), true);
            ASSERT_NE(index, wxNOT_FOUND);
            combo.SetSelection(index);
            wxCommandEvent choose(wxEVT_CHOICE, combo.GetId());
            choose.SetEventObject(&combo);
            choose.SetInt(index);
            combo.GetEventHandler()->ProcessEvent(choose);
            Settle();
            ASSERT_NE(page->ShownDialog(), nullptr);
            ASSERT_TRUE(RunEventsUntil([page] { return SizedAsGiven(*page) && LaidOut(*page); }));
            ++dialogs;

            ASSERT_EQ(ShownPart(*page), ScreenRect(*page))
                << "the page " << Described(ScreenRect(*page)) << " shows " << Described(ShownPart(*page));
            for (const int buttonId : {shell.applyId, shell.closeId})
                ASSERT_NE(page->FindWindow(buttonId), nullptr);
            wxScrolledWindow& fields = *page->Fields();
            ForEachShown(*page, [&](wxWindow& control) {
                if (!dynamic_cast<wxControl*>(&control) || ShownPart(control) == ScreenRect(control))
                    return;
                const std::string cutOff =
                    Named(control) + " " + Described(ScreenRect(control)) + " shows " + Described(ShownPart(control));
                ASSERT_TRUE(fields.IsDescendant(&control)) << cutOff << " outside the scrolled area";
                const wxRect bar = ScrollBarInView(fields);
                EXPECT_FALSE(bar.IsEmpty()) << cutOff << ", and no scroll bar shows beside the fields";
                EXPECT_TRUE(ShownPart(*page).Contains(bar)) << "the scroll bar " << Described(bar);
                ++scrolledTo;
                EXPECT_TRUE(ScrollsIntoView(fields, control)) << cutOff << ", and the area does not scroll to it";
            });
        }
        workspace.CloseAllTools();
        Settle();
    }
    EXPECT_GT(dialogs, 30);
    std::printf("%d dialogs, %d controls scrolled into view\n", dialogs, scrolledTo);
}

TEST_F(ToolPagesWholeOnScreen, EveryToolbarShowsAllItsButtonsAsFirstShownAndWithTheDefaultLayoutRestored)
{
    ASSERT_NO_FATAL_FAILURE(StartMaximised());
    {
        SCOPED_TRACE("as first shown");
        ExpectEveryBarShowsAllItsButtons();
    }
    ToolbarChoice defaults = Frame().CurrentToolbarChoice();
    defaults.restoreDefaultLayout = true;
    Frame().ApplyToolbarChoice(defaults);
    ASSERT_TRUE(RunEventsUntil([this] { return BarsSizedAsGiven(Frame()); }));
    SCOPED_TRACE("with the default layout restored");
    ExpectEveryBarShowsAllItsButtons();
}

}  // namespace
