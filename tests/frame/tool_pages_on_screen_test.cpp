// The project workspace in the real program: the model tree, a test page
// registered as a page's table, its dialog's pick fields, and the ports the
// pages use (the save-file chooser, the command sender, the query hook).

#include "program_on_screen.h"
#include "tabs_on_screen.h"

#include "frame/MainFrame.h"
#include "frame/ModelMenuTab.h"
#include "frame/ProjectWorkspace.h"
#include "frame/TabCtrlBase.h"
#include "frame/ToolDocument.h"
#include "frame/ToolPage.h"
#include "frame/ToolPageContext.h"
#include "frame/ToolbarTable.h"
#include "view/TarvokrtView.h"
#include "view/support/TestToolPage.h"

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace {

// A command id no tool uses; the tests register a handler for it.
constexpr int TEST_COMMAND = 32990;
// Opens the test page's first row (tool id 1000, Point > Create > Coordinate)
// from the menu.
constexpr int TEST_PAGE_COMMAND = 32825;

// Fixture for the workspace tests: it starts the program and drives its tabs, page, dialog fields
// and menu commands the way the user would, from inside the test process.
class ToolPagesOnScreen : public ProgramOnScreen {
protected:
    // Starts the program with the test page as the Point page's table.
    void StartWithTestPage()
    {
        // The lambda gets the tool registry that Start passes it, so the test table and command
        // replace what the Point page would otherwise register.
        ASSERT_TRUE(Start("KLX 1", [this](CToolRegistry& tools) {
            ToolPageTable table = page.StandardTable();
            table.rows[0].commandId = TEST_PAGE_COMMAND;
            // The view asks for the query after a pick under tool id 1014.
            while (table.rows.size() < 14) {
                ToolPageRow plain;
                plain.text = "row " + std::to_string(table.rows.size());
                table.rows.push_back(plain);
            }
            table.rows.push_back(page.DialogRow(14, "Test Query Point", 30000, ToolRowRole::Query));
            tools.RegisterPage(ToolPageKind::Point, table);
            // The handler only logs "test command", so a test can see where the command ran among
            // the page's own log entries.
            tools.RegisterCommand(TEST_COMMAND, [this](const ToolCommandContext&) { page.log.push_back("test command"); });
        }));
    }

    CProjectWorkspace& Workspace() { return Frame().Workspace(); }
    CTabCtrlBase& Tabs() { return Workspace().Tabs(); }
    // Returns the page window the workspace has open; when no page is open, the expectation fails.
    CToolPage& OpenPage()
    {
        CToolPage* shown = Workspace().OpenPageWindow();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    // Callers pass only the ids of text fields, because the window is cast to wxTextCtrl without a
    // check.
    wxTextCtrl& DialogField(int id)
    {
        wxWindow* field = OpenPage().ShownDialog()->FindWindow(id);
        EXPECT_NE(field, nullptr);
        return *static_cast<wxTextCtrl*>(field);
    }
    // The click is queued, not handled at once, so it arrives through the event loop as a real
    // click would; Settle lets it run before the caller checks the results.
    void Press(wxWindow& button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button.GetId());
        click.SetEventObject(&button);
        button.GetEventHandler()->AddPendingEvent(click);
        Settle();
    }
    // Maps the program's command id to the toolkit id and posts it to the frame, as a menu choice
    // would reach it.
    void Command(int commandId)
    {
        wxCommandEvent command(wxEVT_MENU, WxCommandId(commandId));
        wxPostEvent(&Frame(), command);
        Settle();
    }
    // Collects the tab titles as UTF-8, in tab order, so a test can compare them with a plain
    // vector of strings.
    std::vector<std::string> TabTitles()
    {
        std::vector<std::string> titles;
        for (size_t i = 0; i < Tabs().GetPageCount(); ++i)
            titles.push_back(Tabs().GetPageText(i).utf8_string());
        return titles;
    }

    // The test page shared by the fixture's tests; its log records the dialogs shown, the applies
    // and the test command in the order they happen.
    TestToolPage page;
};

// Registers a handler for the Curve > Closed Loop > Register command and checks that activating
// that leaf in the tree runs it once, with a view and a document in its context.
TEST_F(ToolPagesOnScreen, TheWorkspaceShowsModelWithTheTreeAndRegisterRunsItsHandler)
{
    int runs = 0;
    ASSERT_TRUE(Start("KLX 1", [&runs](CToolRegistry& tools) {
        tools.RegisterCommand(32880, [&runs](const ToolCommandContext& context) {
            ++runs;
            EXPECT_NE(context.view, nullptr);
            EXPECT_NE(context.document, nullptr);
        });
    }));
    EXPECT_EQ(TabTitles(), std::vector<std::string>{"Model"});
    CModelMenuTab& tree = Workspace().Tree();
    EXPECT_EQ(Tabs().GetPage(0), &tree);
    const wxTreeItemId curve = tree.FindItem("Curve");
    ASSERT_TRUE(curve.IsOk());
    EXPECT_TRUE(tree.IsExpanded(tree.FindItem("Point")));
    EXPECT_TRUE(tree.IsExpanded(curve));
    EXPECT_TRUE(tree.IsExpanded(tree.FindItem("Section")));
    const wxTreeItemId loop = tree.FindItem("Closed Loop", curve);
    const wxTreeItemId reg = tree.FindItem("Register", loop);
    ASSERT_TRUE(reg.IsOk());

    // The activation event is processed directly rather than posted, so the handler has already
    // run once Settle returns.
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, &tree, reg);
    tree.GetEventHandler()->ProcessEvent(activate);
    Settle();
    EXPECT_EQ(runs, 1);

    // An item with children is left to the tree, which expands or collapses
    // it on a double-click that nobody handled. (No real mouse here: the
    // window tests share one display.)
    const wxTreeItemId create = tree.FindItem("Create", curve);
    // ProcessEvent returns false for items that have children, meaning nobody handled them; that
    // leaves the toolkit free to expand or collapse them, and no handler runs.
    wxTreeEvent activateGroup(wxEVT_TREE_ITEM_ACTIVATED, &tree, create);
    EXPECT_FALSE(tree.GetEventHandler()->ProcessEvent(activateGroup));
    wxTreeEvent activateTop(wxEVT_TREE_ITEM_ACTIVATED, &tree, curve);
    EXPECT_FALSE(tree.GetEventHandler()->ProcessEvent(activateTop));
    Settle();
    EXPECT_EQ(runs, 1);

    EXPECT_EQ(runs, 1);
}

TEST_F(ToolPagesOnScreen, ATestPageOpensBarsModelAndClosesBackToIt)
{
    StartWithTestPage();
    // Opening from the menu adds the Point tab and selects it (index 1), sets the page code to
    // 20001 and the view's tool to 1000, and selects the first of the 15 names. It also makes form
    // 0 the pick target.
    Command(TEST_PAGE_COMMAND);
    EXPECT_EQ(TabTitles(), (std::vector<std::string>{"Model", "Point"}));
    EXPECT_EQ(Tabs().GetSelection(), 1);
    EXPECT_EQ(Workspace().OpenPageCode(), 20001);
    EXPECT_EQ(Frame().View().m_toolCommandId, 1000);
    EXPECT_EQ(OpenPage().Combo()->GetSelection(), 0);
    EXPECT_EQ(OpenPage().Combo()->GetCount(), 15u);
    ASSERT_NE(OpenPage().ShownDialog(), nullptr);
    EXPECT_EQ(Workspace().ShownPickTarget(), &page.Form(0));

    // Choosing a command in the combo shows its dialog in place of the first.
    wxChoice& combo = *OpenPage().Combo();
    // SetSelection sends no event, so the choice event is built by hand with SetInt(3) matching
    // the index. The page then shows row 3: tool 1003, form 3 and a single "dialog 3" log entry.
    combo.SetSelection(3);
    wxCommandEvent choose(wxEVT_CHOICE, combo.GetId());
    choose.SetEventObject(&combo);
    choose.SetInt(3);
    combo.GetEventHandler()->ProcessEvent(choose);
    Settle();
    EXPECT_EQ(Frame().View().m_toolCommandId, 1003);
    EXPECT_EQ(Workspace().ShownPickTarget(), &page.Form(3));
    EXPECT_EQ(std::count(page.log.begin(), page.log.end(), "dialog 3"), 1);

        // Choosing "Model" is refused while the page is open.
    Tabs().SetSelection(0);
    Settle();
    // The selection is read only after Settle, so a refusal that takes effect later in the event
    // loop still shows here.
    EXPECT_EQ(Tabs().GetSelection(), 1);

    // Window 1004 is the page's Close button. Pressing it removes the Point tab, returns the page
    // code to 20000 and clears both the pick target and the view's tool id.
    Press(*OpenPage().FindWindow(1004));
    EXPECT_EQ(TabTitles(), std::vector<std::string>{"Model"});
    EXPECT_EQ(Tabs().GetSelection(), 0);
    EXPECT_EQ(Workspace().OpenPageCode(), 20000);
    EXPECT_EQ(Workspace().ShownPickTarget(), nullptr);
    EXPECT_EQ(Frame().View().m_toolCommandId, 0);
}

// A fixture of its own name for the pointer tests; it adds nothing to ToolPagesOnScreen.
class WorkspaceTabsUnderThePointer : public ToolPagesOnScreen {};

TEST_F(WorkspaceTabsUnderThePointer, ModelIsGreyAndUnlitUnderThePointerWhileAPageIsOpen)
{
    StartWithTestPage();
    CTabCtrlBase& tabs = Tabs();
    EXPECT_TRUE(tabs.IsTabEnabled(0));
    Command(TEST_PAGE_COMMAND);
    ASSERT_EQ(TabTitles(), (std::vector<std::string>{"Model", "Point"}));
    EXPECT_FALSE(tabs.IsTabEnabled(0));
    // While a page is open, the Model tab is disabled and its text uses the system grey-text
    // colour.
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    EXPECT_EQ(tabs.TabTextColour(0), grey);
    TabsOnScreen screen(tabs);
    // The lambda describes the image to wait for: Model drawn in grey and the Point tab in its own
    // text colour. The later looks are compared against this image.
    const wxImage away = screen.Picture([&](const wxImage& shown) {
        return DrawnIn(screen.Look(shown, 0), grey) && DrawnIn(screen.Look(shown, 1), tabs.TabTextColour(1));
    });
    const TabLook modelAway = screen.Look(away, 0);
    const TabLook pageAway = screen.Look(away, 1);
    ASSERT_TRUE(DrawnIn(modelAway, grey));

    // The theme lights the page's tab under the pointer; going on to "Model"
    // unlights it, and "Model" stays as it was.
    screen.PointAt(1,
                   [&](const wxImage& shown) { return screen.Look(shown, 1).background != pageAway.background; });
    // Moving the pointer to Model waits until the Point tab's background is unlit again. Model's
    // background must then equal its look away from the pointer, since a disabled tab does not
    // light.
    const wxImage under =
        screen.PointAt(0, [&](const wxImage& shown) { return screen.Look(shown, 1).background == pageAway.background; });
    ASSERT_EQ(screen.Look(under, 1).background, pageAway.background);
    const TabLook modelUnder = screen.Look(under, 0);
    EXPECT_TRUE(DrawnIn(modelUnder, grey));
    EXPECT_EQ(modelUnder.background, modelAway.background);
    EXPECT_EQ(tabs.TabTextColour(0), grey);
}

TEST_F(ToolPagesOnScreen, APageRowsCommandIsEnabledOnceTheRowHasADialog)
{
    ASSERT_TRUE(Start("KLX 1", [this](CToolRegistry& tools) {
        ToolPageTable table = page.StandardTable();
        table.rows[0].commandId = TEST_PAGE_COMMAND;
        table.rows[1].commandId = 32829;
        table.rows[1].dialog = ToolRowDialog{};
        tools.RegisterPage(ToolPageKind::Point, table);
    }));
    // Row 0 keeps the standard dialog, so its command is enabled on the toolbar. Row 1 gets an
    // empty ToolRowDialog with no dialog maker, so its command stays disabled.
    EXPECT_EQ(ToolbarEnables(TEST_PAGE_COMMAND), std::optional<bool>(true));
    EXPECT_EQ(ToolbarEnables(32829), std::optional<bool>(false));
    EXPECT_EQ(ToolbarEnables(32835), std::optional<bool>(false));
}

TEST_F(ToolPagesOnScreen, TheGroupAndUcsRefreshesRunOnlyWhileTheirPageIsOpen)
{
    std::vector<std::string> refreshes;
    ASSERT_TRUE(Start("KLX 1", [this, &refreshes](CToolRegistry& tools) {
        tools.RegisterPage(ToolPageKind::Group, page.StandardTable());
        tools.hooks.refreshGroupDialogs = [&refreshes] { refreshes.push_back("group"); };
        tools.hooks.refreshUcsDialogs = [&refreshes] { refreshes.push_back("ucs"); };
    }));
    Frame().RefreshGroupToolDialogs();
    Frame().RefreshUcsToolDialogs();
    // ShowGroupTool(5000) opens the Group page, whose code is 20005. Only the calls made while it
    // is open count, and with it open the UCS refresh still does not run, so the log holds a
    // single "group".
    Workspace().ShowGroupTool(5000);
    Settle();
    ASSERT_EQ(Workspace().OpenPageCode(), 20005);
    Frame().RefreshGroupToolDialogs();
    Frame().RefreshUcsToolDialogs();
    Workspace().CloseAllTools();
    Frame().RefreshGroupToolDialogs();
    EXPECT_EQ(refreshes, std::vector<std::string>{"group"});
}

TEST_F(ToolPagesOnScreen, TheMaterialListRefreshesOnlyWhileTheSectionPageIsOpenAndThePauseAsksTheTool)
{
    std::vector<std::string> calls;
    ASSERT_TRUE(Start("KLX 1", [this, &calls](CToolRegistry& tools) {
        tools.RegisterPage(ToolPageKind::Section, page.StandardTable());
        tools.hooks.updateMaterialList = [&calls] { calls.push_back("materials"); };
        tools.hooks.askCalcPause = nullptr;
    }));
    // Without a pause dialog the calculation goes on.
    EXPECT_EQ(Frame().AskCalcPause("Section [A]", false), PAUSE_CONTINUE);
    Frame().UpdateMaterialList();
    // ShowSectTool(3000) opens the Section page (code 20003); the material list refreshes only
    // between opening it and CloseAllTools.
    Workspace().ShowSectTool(3000);
    Settle();
    ASSERT_EQ(Workspace().OpenPageCode(), 20003);
    Frame().UpdateMaterialList();
    Workspace().CloseAllTools();
    Frame().UpdateMaterialList();
    EXPECT_EQ(calls, std::vector<std::string>{"materials"});
}

TEST_F(ToolPagesOnScreen, ThePauseQuestionIsAnsweredByTheToolsDialog)
{
    std::vector<std::string> asked;
    ASSERT_TRUE(Start("KLX 1", [&asked](CToolRegistry& tools) {
        tools.hooks.askCalcPause = [&asked](const std::string& text, bool lastSection) {
            asked.push_back(text + (lastSection ? " last" : ""));
            return static_cast<int>(PAUSE_STOP);
        };
    }));
    // The hook's answer becomes the frame's answer, and the hook receives the text together with
    // the last-section flag.
    EXPECT_EQ(Frame().AskCalcPause("Section [A]", true), PAUSE_STOP);
    EXPECT_EQ(asked, std::vector<std::string>{"Section [A] last"});
}

// A short dialog has the buttons right under it, 35 pixels or more below the
// page's top edge; a dialog longer than the page scrolls in the room above
// the buttons, which stand whole at the page's foot.
TEST_F(ToolPagesOnScreen, ATallDialogScrollsAboveTheButtonsAtThePagesFoot)
{
    StartWithTestPage();
    for (const int extraHeight : {0, 3000}) {
        // CloseAllTools runs before each ShowPointTool, so the page is built again with the new
        // extra height instead of reusing the last round's layout.
        page.extraHeight = extraHeight;
        Workspace().CloseAllTools();
        Workspace().ShowPointTool(1001);
        Settle();
        CToolPage& shown = OpenPage();
        wxScrolledWindow& fields = *shown.Fields();
        int unitX = 0;
        int unitY = 0;
        fields.GetScrollPixelsPerUnit(&unitX, &unitY);
        // The fields scroll 8 pixels per unit across and 4 pixels per unit down; the offsets below
        // are counted in these units.
        EXPECT_EQ(unitX, 8);
        EXPECT_EQ(unitY, 4);
        int dialogTop = 0;
        // CalcUnscrolledPosition takes away the current scroll, so the dialog's top is measured in
        // the area's full height; adding the area's own y gives the top within the page.
        fields.CalcUnscrolledPosition(0, shown.ShownDialog()->GetPosition().y, nullptr, &dialogTop);
        dialogTop += fields.GetPosition().y;
        EXPECT_GE(dialogTop, 35) << extraHeight;
        const wxRect apply = shown.FindWindow(1003)->GetRect();
        const wxRect close = shown.FindWindow(1004)->GetRect();
        EXPECT_EQ(close.y, apply.y) << extraHeight;
        // Apply and Close share a row directly under the scrolled area, and that row ends inside
        // the page's client area.
        EXPECT_EQ(apply.y, fields.GetPosition().y + fields.GetSize().y) << extraHeight;
        EXPECT_LE(apply.GetBottom(), shown.GetClientSize().y - 1) << extraHeight;
        if (extraHeight == 0) {
            // With no extra height the area is exactly as tall as its content, and the buttons sit
            // directly under the dialog. With 3000 extra pixels the content is taller than the
            // area, so it gets a scroll range.
            EXPECT_EQ(fields.GetVirtualSize().y, fields.GetClientSize().y);
            EXPECT_EQ(apply.y, dialogTop + shown.ShownDialog()->GetSize().y);
        } else {
            EXPECT_GT(fields.GetVirtualSize().y, fields.GetClientSize().y);
            EXPECT_GT(fields.GetScrollRange(wxVERTICAL), 0);
        }
    }
}

TEST_F(ToolPagesOnScreen, AfterAFileNewNoPageIsOpen)
{
    StartWithTestPage();
    Workspace().ShowPointTool(1003);
    Settle();
    ASSERT_EQ(Workspace().OpenPageCode(), 20001);
    // File New closes the open page: the page code goes from 20001 back to 20000 and only the
    // Model tab is left.
    Command(CMD_FILE_NEW);
    EXPECT_EQ(Workspace().OpenPageCode(), 20000);
    EXPECT_EQ(TabTitles(), std::vector<std::string>{"Model"});
}

TEST_F(ToolPagesOnScreen, AFocusedPickFieldIsHighlightedAndEnterOrEscapeInItDoNothing)
{
    StartWithTestPage();
    Workspace().ShowPointTool(1000);
    Settle();
    wxTextCtrl& first = DialogField(TEST_FIRST_FIELD);
    EXPECT_EQ(first.GetValue(), "0.000, 0.000");
    wxFocusEvent focus(wxEVT_SET_FOCUS, first.GetId());
    focus.SetEventObject(&first);
    // The focus event is processed directly; it highlights the field in (192, 220, 192) with black
    // text and tells the view that pick field 10037 is active.
    first.GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(first.GetBackgroundColour(), wxColour(192, 220, 192));
    EXPECT_EQ(first.GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(Frame().View().m_pickFieldCode, 10037);

    // A pick moves the focus to the second field, as the dispatch does.
    page.Form(0).SetPickFieldText(10037, "100.000, 200.000");
    page.Form(0).FocusPickField(10038);
    Settle();
    EXPECT_EQ(first.GetValue(), "100.000, 200.000");
    EXPECT_NE(first.GetBackgroundColour(), wxColour(192, 220, 192));
    EXPECT_EQ(DialogField(TEST_SECOND_FIELD).GetBackgroundColour(), wxColour(192, 220, 192));
    EXPECT_EQ(Frame().View().m_pickFieldCode, 10038);

    for (int key : {WXK_RETURN, WXK_NUMPAD_ENTER, WXK_ESCAPE}) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(&first);
        // Propagation is set to the maximum so the char-hook event can travel up from the field to
        // the dialog and the page. ProcessEvent returning true shows the key was handled there: no
        // apply runs, the page stays open and the text stays as it was.
        press.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        EXPECT_TRUE(first.GetEventHandler()->ProcessEvent(press)) << key;
        Settle();
    }
    EXPECT_EQ(std::count(page.log.begin(), page.log.end(), "apply 0"), 0);
    EXPECT_EQ(Workspace().OpenPageCode(), 20001);
    EXPECT_EQ(first.GetValue(), "100.000, 200.000");
}

TEST_F(ToolPagesOnScreen, TheCommandSenderRunsTheCommandBeforeTheApplyGoesOn)
{
    StartWithTestPage();
    // The apply hook sends TEST_COMMAND partway through. The log order "apply 0", "test command",
    // "after send" shows that the command finished before sendCommand returned, and the view
    // re-renders once.
    page.onApply = [this](int, TestDialogForm&, ToolPageContext& context) {
        EXPECT_EQ(context.document, static_cast<IToolDocument*>(&Frame().Document()));
        context.sendCommand(TEST_COMMAND);
        page.log.push_back("after send");
    };
    Workspace().ShowPointTool(1000);
    Settle();
    // The log is cleared after opening, so only the entries from the Apply press are compared.
    page.log.clear();
    Press(*OpenPage().FindWindow(1003));
    EXPECT_EQ(page.log, (std::vector<std::string>{"apply 0", "test command", "after send"}));
    EXPECT_EQ(Frame().View().m_reRender, 1);
}

TEST_F(ToolPagesOnScreen, TheViewsQueryAfterAPickRunsTheShownQueryRow)
{
    StartWithTestPage();
    // With the query row (tool 1014) shown, RunQueryAfterPick applies row 14 once. With row 0
    // shown, it does not apply row 0.
    Workspace().ShowPointTool(1014);
    Settle();
    Frame().View().RunQueryAfterPick();
    Workspace().ShowPointTool(1000);
    Frame().View().RunQueryAfterPick();
    EXPECT_EQ(std::count(page.log.begin(), page.log.end(), "apply 14"), 1);
    EXPECT_EQ(std::count(page.log.begin(), page.log.end(), "apply 0"), 0);
}

TEST_F(ToolPagesOnScreen, TheSaveFileChooserAddsTheDefaultExtension)
{
    ASSERT_TRUE(Start("KLX 1"));
    // The answers are used in order. "plan" gets the default extension and becomes plan.dxf,
    // "plan.txt" is kept as it is, and the empty answer comes back empty.
    prompts.savedFiles = {(folder / "plan").string(), (folder / "plan.txt").string(), ""};
    IDocumentPrompts& chooser = Frame().Ports();
    const std::string filter = "AutoCAD DXF Files (*.dxf)|*.dxf";
    EXPECT_EQ(chooser.AskSaveFile("Export", filter, "dxf", "section"), (folder / "plan.dxf").string());
    EXPECT_EQ(chooser.AskSaveFile("Export", filter, "dxf", "section"), (folder / "plan.txt").string());
    EXPECT_EQ(chooser.AskSaveFile("Export", filter, "dxf", "section"), "");
    ASSERT_EQ(prompts.fileRequests.size(), 3u);
    // Each request is recorded as its title, filter, extension and default name joined by "|".
    EXPECT_EQ(prompts.fileRequests[0], "Export|" + filter + "|dxf|section");
}

}  // namespace
