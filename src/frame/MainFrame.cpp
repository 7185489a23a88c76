/*
 * Builds and runs the main window: menus and accelerators, a three-pane status bar, the project
 * workspace and output window docked around the central view, and toolbars, all managed by a wxAUI
 * manager. The constructor's order matters: the status bar exists before GuiUserPorts takes it,
 * and the document, view and tool page context exist before the toolbars are filled. Every command
 * is bound through BindCommand, which drops commands not allowed while the view is modal, and one
 * update-UI handler enables and checks every command the menus, context menu and toolbars show.
 * Bar layout, hidden buttons and window placement go to and from wxConfig.
 */
#include "frame/MainFrame.h"

#include "frame/CommandPrompts.h"
#include "frame/DlgBases.h"
#include "frame/GroupCombos.h"
#include "frame/OutputWindow.h"
#include "frame/ProjectWorkspace.h"
#include "frame/ResultCommands.h"
#include "frame/StoredBarLayout.h"
#include "frame/TarvokrtApp.h"
#include "frame/ToolbarDropDowns.h"
#include "frame/ToolbarImages.h"
#include "frame/ToolbarTable.h"
#include "frame/ViewCommandBindings.h"
#include "frame/ViewSetDlg.h"
#include "frame/WindowManagerMaximize.h"
#include "view/EntityKeys.h"
#include "view/Scene.h"
#include "view/TarvokrtToolView.h"
#include "view/TarvokrtView.h"
#include "view/ViewContextMenu.h"

#include <wx/aui/auibar.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>

// UpdateTitle appends " - " and the document's title to this.
const char* const KLX_FRAME_TITLE = "Tarvo/KLX V1.3.0";

namespace {

// Config group and keys for the toolbar layout: the AUI perspective string and the set of hidden
// button commands, which SaveBarLayout always writes together.
const char* const BAR_LAYOUT_GROUP = "/Toolbars";
const char* const BAR_LAYOUT_KEY = "KRT_TBar";
const char* const BAR_HIDDEN_BUTTONS_KEY = "KRT_TBar_HiddenButtons";
// Config group for the window placement, whose Status entry holds a ShowCommand value.
const char* const WINDOWPOS_GROUP = "/WINDOWPOS";
// Smaller, the docked workspace's tab control and the toolbar's group
// drop-down get less room than the toolkit draws them in.
const wxSize LEAST_FRAME_SIZE(800, 600);

// SaveWindowPlacement stores maximised before minimised, so a maximised window that is iconised is
// saved as minimised only when the toolkit no longer reports it as maximised.
enum ShowCommand { SHOW_NORMAL = 1, SHOW_MINIMIZED = 2, SHOW_MAXIMIZED = 3 };

// The bars whose mode and file buttons the modal flag disables.
constexpr int FILE_BAR_ID = 59392;
// OnModalInteraction looks both ids up in toolbars_; an id that no default bar uses is skipped.
constexpr int VIEW_BAR_ID = 59397;

// Commands the frame itself binds.
bool IsFrameCommand(int id)
{
    // The recent-file commands form a block of MAX_RECENT_FILES ids starting at
    // CMD_FILE_MRU_FIRST: with a first id of 100 and four files, ids 100 to 103 pass and 104 does
    // not.
    if (id >= CMD_FILE_MRU_FIRST && id < CMD_FILE_MRU_FIRST + MAX_RECENT_FILES)
        return true;
    // A listed id counts as built in IsBuiltCommand whatever the tool registry holds. An id left
    // out, such as CMD_IMPORT_DXF, is built only if the view commands or the registry know it.
    switch (id) {
    case CMD_FILE_NEW:
    case CMD_FILE_OPEN:
    case CMD_FILE_SAVE:
    case CMD_FILE_SAVE_AS:
    case CMD_FILE_PRINT_SETUP:
    case CMD_FILE_PRINT:
    case CMD_FILE_PRINT_PREVIEW:
    case CMD_VISIT_HOMEPAGE:
    case CMD_SEND_MAIL:
    case CMD_CALCULATOR:
    case CMD_CUSTOMIZE_TOOLBAR:
    case CMD_APP_ABOUT:
    case CMD_APP_EXIT:
    case CMD_EDIT_UNDO:
    case CMD_EDIT_REDO:
    case CMD_CLEAR_UNDO_STORAGE:
    case CMD_CLEAR_REDO_STORAGE:
    case CMD_SETTING:
    case CMD_IMPORT_PROJECT:
    case CMD_EXPORT_BITMAP:
    case CMD_BEGIN_MODAL_INTERACTION:
    case CMD_END_MODAL_INTERACTION:
    case CMD_EXPORT_DXF:
        return true;
    default:
        return false;
    }
}

// Recurses into submenus and skips separators, so every command id reachable from the menu lands
// in the set; repeated ids merge.
void CollectMenuCommands(const wxMenu& menu, std::set<int>& windowIds)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu())
            CollectMenuCommands(*item->GetSubMenu(), windowIds);
        else if (!item->IsSeparator())
            windowIds.insert(item->GetId());
    }
}

// An entry with a zero command id adds nothing itself, but its children are still walked; ids are
// stored as wx ids, the form the update handler receives.
void CollectMenuEntries(const std::vector<MenuEntry>& entries, std::set<int>& windowIds)
{
    for (const MenuEntry& entry : entries) {
        if (entry.commandId)
            windowIds.insert(WxCommandId(entry.commandId));
        CollectMenuEntries(entry.children, windowIds);
    }
}

// The title is both the pane's name and its caption, and stored perspectives find panes by that
// name. Each bar goes into row 0 at the given position on its side. A topOnly bar may dock only at
// the top; other bars keep the manager's default dockability.
wxAuiPaneInfo DockedPane(const ToolbarDefinition& bar, int position)
{
    wxAuiPaneInfo pane;
    pane.Name(bar.title).Caption(bar.title).ToolbarPane().Row(0).Position(position);
    switch (bar.dockedIn) {
    case DockSide::Top:
        pane.Top();
        break;
    case DockSide::Bottom:
        pane.Bottom();
        break;
    case DockSide::Left:
        pane.Left();
        break;
    case DockSide::Right:
        pane.Right();
        break;
    }
    if (bar.topOnly)
        pane.TopDockable(true).BottomDockable(false).LeftDockable(false).RightDockable(false);
    return pane;
}

}  // namespace

// The steps run in a fixed order: the window is placed before it is shown, menus come before
// status panes, the ports come after the status bar they draw on, panes and bars exist before the
// first Update, and the built layout is captured before a stored one replaces it.
CMainFrame::CMainFrame(CTarvokrtApp& app)
    : wxFrame(nullptr, wxID_ANY, KLX_FRAME_TITLE, wxDefaultPosition, wxSize(1024, 768)), app_(app)
{
    SetMinSize(FromDIP(LEAST_FRAME_SIZE));
    RestoreWindowPlacement();
    bars_.SetManagedWindow(this);
    CreateMenus();
    CreateStatusPanes();
    ports_ = std::make_unique<GuiUserPorts>(this, GetStatusBar());
    CreateDockingPanes();
    CreateToolbars();
    bars_.Update();
    // Captured from the bars as built, before RestoreBarLayout loads any stored perspective.
    defaultBarLayout_ = bars_.SavePerspective();
    RestoreBarLayout();
    BindCommands();
    // Dropped files arrive as wxEVT_DROP_FILES, which OnDropFiles handles.
    DragAcceptFiles(true);
}

CMainFrame::~CMainFrame()
{
    // The AUI manager lets go of the frame before the view and document are torn down.
    bars_.UnInit();
    // The view keeps the document; it goes first. The document clears the
    // output window, which lives until the frame's children go.
    view_->Destroy();
    document_.reset();
}

// Builds the File and Help menus, hands the File menu to the app's recent-files history and
// installs the accelerator keys.
void CMainFrame::CreateMenus()
{
    // Each item's help is its command's status-bar prompt.
    const auto add = [](wxMenu& menu, int commandId, const char* label) {
        // Every item is added under its wx id, the id form the update and prompt handlers look up.
        menu.Append(WxCommandId(commandId), label, wxString::FromUTF8(CommandPrompt(commandId)));
    };
    auto* file = new wxMenu;
    add(*file, CMD_FILE_NEW, "&New\tCtrl+N");
    add(*file, CMD_FILE_OPEN, "&Open...\tCtrl+O");
    add(*file, CMD_FILE_SAVE, "&Save\tCtrl+S");
    add(*file, CMD_FILE_SAVE_AS, "Save &As...");
    file->AppendSeparator();
    auto* import = new wxMenu;
    add(*import, CMD_IMPORT_PROJECT, "KLX Project");
    import->AppendSeparator();
    add(*import, CMD_IMPORT_DXF, "AutoCAD DXF");
    file->AppendSubMenu(import, "Import");
    auto* exportMenu = new wxMenu;
    add(*exportMenu, CMD_EXPORT_DXF, "AutoCAD DXF");
    exportMenu->AppendSeparator();
    add(*exportMenu, CMD_EXPORT_BITMAP, "Windows Bitmap");
    file->AppendSubMenu(exportMenu, "Export");
    file->AppendSeparator();
    add(*file, CMD_FILE_PRINT_SETUP, "Print Setup...");
    add(*file, CMD_FILE_PRINT_PREVIEW, "Print Preview");
    add(*file, CMD_FILE_PRINT, "&Print...\tCtrl+P");
    file->AppendSeparator();
    add(*file, CMD_APP_EXIT, "E&xit");
    // The recent files go between separators above Exit.
    app_.RecentFiles().UseMenu(file);
    app_.RecentFiles().AddFilesToMenu(file);
    auto* menus = new wxMenuBar;
    menus->Append(file, "&File");
    auto* help = new wxMenu;
    add(*help, CMD_VISIT_HOMEPAGE, "Tarvo Homepage");
    add(*help, CMD_SEND_MAIL, "E-mail to Tarvo");
    add(*help, CMD_CALCULATOR, "Windows Calculator");
    menus->Append(help, "&Help");
    SetMenuBar(menus);

    // Besides the menu shortcuts, the table carries undo and redo, which have no menu items, with
    // Alt+Backspace as a second undo key.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'N', WxCommandId(CMD_FILE_NEW)},          {wxACCEL_CTRL, 'O', WxCommandId(CMD_FILE_OPEN)},
        {wxACCEL_CTRL, 'S', WxCommandId(CMD_FILE_SAVE)},         {wxACCEL_CTRL, 'P', WxCommandId(CMD_FILE_PRINT)},
        {wxACCEL_CTRL, 'Z', WxCommandId(CMD_EDIT_UNDO)},         {wxACCEL_ALT, WXK_BACK, WxCommandId(CMD_EDIT_UNDO)},
        // The redo keys of the desktop.
        {wxACCEL_CTRL, 'Y', WxCommandId(CMD_EDIT_REDO)},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', WxCommandId(CMD_EDIT_REDO)},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

void CMainFrame::CreateStatusPanes()
{
    // Pane 0 takes the remaining width (-1) and holds menu prompts and progress texts; panes 1 and
    // 2 hold the UCS and GCS coordinates.
    wxStatusBar* status = CreateStatusBar(3);
    // A coordinate pane holds the view's text of a coordinate of the
    // drawing's usual size whole. The bar draws a pane's text inside the
    // pane's border and a margin of 2 pixels on either side, and that of the
    // last pane beside the size grip, which is about as wide as the bar is high.
    const auto paneWidth = [status](const char* prefix, bool last) {
        constexpr int TEXT_MARGIN = 2;
        const int spaced = status->GetTextExtent(prefix + wxString(' ', 34)).x;
        // Each coordinate pane gets the wider of two widths: its prefix plus 34 spaces, or a
        // sample coordinate text plus border and margins, plus the bar height for the last pane.
        // With a sample 140 wide, a border of 1 and a bar 22 high, the GCS pane needs 140 +
        // 2*(1+2) + 22 = 168 pixels.
        const int coordinates = status->GetTextExtent(wxString(" ") + prefix + " (-0000.000,-0000.000)").x
                                + 2 * (status->GetBorderX() + TEXT_MARGIN) + (last ? status->GetSize().y : 0);
        return std::max(spaced, coordinates);
    };
    const int widths[] = {-1, paneWidth("UCS:", false), paneWidth("GCS:", true)};
    status->SetStatusWidths(3, widths);
    status->SetStatusText("UCS:", 1);
    status->SetStatusText("GCS:", 2);
}

// The output window and the workspace come first because the document's ports and the view's
// services point at them. Then come the document, the view and last the tool pages, which need the
// view.
void CMainFrame::CreateDockingPanes()
{
    output_ = new COutputControlWnd(this);
    workspace_ = new CProjectWorkspace(this, this);
    // The output window fills the second slot of the document's ports, and the GuiUserPorts object
    // fills the other three.
    UserPorts ports{ports_.get(), output_, ports_.get(), ports_.get()};
    document_ = std::make_unique<CTarvokrtDoc>(ports, this, ports_.get(), ports_.get());

    ViewServices services;
    services.document = document_.get();
    services.output = output_;
    services.status = this;
    services.workspace = workspace_;
    services.combos = this;
    services.query = this;
    services.settings = document_.get();
    services.picks = this;
    services.workspacePane = workspace_;
    view_ = new CTarvokrtView(this, services);
    CreatePageContext();

    // The output pane's best height is six lines of character height plus 4, plus 10 more: with
    // 14-pixel characters, 6 * 18 + 10 = 118 pixels. Its least height is three character heights.
    const int lineHeight = output_->GetCharHeight();
    bars_.AddPane(view_, wxAuiPaneInfo().Name("Project").CenterPane());
    bars_.AddPane(workspace_, wxAuiPaneInfo()
                                  .Name("Project Workspace")
                                  .Caption("Project Workspace")
                                  .Left()
                                  .LeftDockable(true)
                                  .RightDockable(true)
                                  .TopDockable(false)
                                  .BottomDockable(false)
                                  .BestSize(215, -1)
                                  .MinSize(120, -1)
                                  .CloseButton(false));
    bars_.AddPane(output_, wxAuiPaneInfo()
                               .Name("Output Window")
                               .Caption("Output Window")
                               .Bottom()
                               .BestSize(-1, 6 * (lineHeight + 4) + 10)
                               .MinSize(-1, 3 * lineHeight)
                               .CloseButton(false));
}

void CMainFrame::CreatePageContext()
{
    // The page context only borrows the tool view, document and ports, so these must outlive the
    // workspace's pages.
    toolView_ = std::make_unique<TarvokrtToolView>(*view_);
    pageContext_.view = toolView_.get();
    pageContext_.document = document_.get();
    pageContext_.boxes = ports_.get();
    pageContext_.prompts = ports_.get();
    pageContext_.groupCombos = this;
    pageContext_.sendCommand = [this](int commandId) { SendCommand(commandId); };
    // Each page kind's slot holds a pointer to its table in the app's tool registry, indexed by
    // the kind's value; a kind with no shell keeps the empty value from the {} initialiser.
    CToolWorkspace::PageTables tables{};
    for (const ToolPageShell& shell : ToolPageShells())
        tables[static_cast<size_t>(shell.kind)] = &app_.Tools().Page(shell.kind);
    workspace_->SetPages(tables, pageContext_);
    // Pick dispatch needs the tool view, document and workspace, so it is made last; DispatchPick
    // ignores picks until it exists.
    pickDispatch_ = std::make_unique<CPickDispatch>(*toolView_, *document_, *workspace_);
}

void CMainFrame::DispatchPick(int x, int y)
{
    if (pickDispatch_)
        pickDispatch_->DispatchPick(x, y);
}

void CMainFrame::SendCommand(int commandId)
{
    // The menu event is handled at once by the frame's own handlers, as if the menu item had been
    // chosen, so BindCommand's modal check applies to it too.
    wxCommandEvent command(wxEVT_MENU, WxCommandId(commandId));
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void CMainFrame::CreateToolbars()
{
    // Counts bars on each side, so bars on one side line up in row 0 in the order DefaultToolbars
    // lists them.
    std::map<DockSide, int> nextPosition;
    for (const ToolbarDefinition& bar : DefaultToolbars()) {
        const bool vertical = bar.dockedIn == DockSide::Left || bar.dockedIn == DockSide::Right;
        // A bar longer than the room the frame gives it shows the buttons
        // that do not fit in the menu of its overflow button. The bar manager
        // gives a docked bar its gripper; the bar has it from the start, so
        // that its length as filled here is the one it keeps.
        auto* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_OVERFLOW | wxAUI_TB_GRIPPER
                                             | (vertical ? wxAUI_TB_VERTICAL : wxAUI_TB_HORIZONTAL));
        toolbar->SetToolBitmapSize(wxSize(16, 16));
        FillToolbar(*toolbar, bar);
        // A right-click on a button or on the bar offers the customisation.
        const auto offerCustomizing = [this, toolbar](wxEvent&) { toolbar->PopupMenu(MakeToolbarContextMenu().get()); };
        // A right-click on a button and a context-menu request on the bar both open the same
        // customisation menu.
        toolbar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, offerCustomizing);
        toolbar->Bind(wxEVT_CONTEXT_MENU, offerCustomizing);
        // The overflow menu opens where the overflow button was clicked and lists the buttons the
        // bar has no room for.
        toolbar->Bind(wxEVT_AUITOOLBAR_OVERFLOW_CLICK, [toolbar](wxAuiToolBarEvent& event) {
            toolbar->PopupMenu(MakeToolbarOverflowMenu(*toolbar).get(), event.GetClickPoint());
        });
        toolbar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, [toolbar](wxAuiToolBarEvent& event) {
            const std::unique_ptr<wxMenu> menu = MakeDropDownMenu(CommandIdOfWxId(event.GetId()));
            // Only a click on the drop-down arrow of a command that has a drop-down menu opens it;
            // any other click is skipped so the button's own command runs.
            if (!menu || !event.IsDropDownClicked()) {
                event.Skip();
                return;
            }
            // The button stays pressed while the menu is open and is released when PopupMenu
            // returns.
            toolbar->SetToolSticky(event.GetId(), true);
            toolbar->PopupMenu(menu.get(), event.GetItemRect().GetBottomLeft());
            toolbar->SetToolSticky(event.GetId(), false);
        });
        // Moves put the prompt of the button under the cursor in the status bar, and leaving
        // clears it; Skip lets the toolbar handle both events too.
        toolbar->Bind(wxEVT_MOTION, [this, toolbar](wxMouseEvent& event) {
            ShowButtonPrompt(*toolbar, event.GetPosition());
            event.Skip();
        });
        toolbar->Bind(wxEVT_LEAVE_WINDOW, [this, toolbar](wxMouseEvent& event) {
            ShowButtonPrompt(*toolbar, wxDefaultPosition);
            event.Skip();
        });
        toolbars_[bar.barId] = toolbar;
        // The pane's best size is the size of the filled bar, and the ++ gives the next bar on the
        // same side the next slot.
        bars_.AddPane(toolbar, DockedPane(bar, nextPosition[bar.dockedIn]++).BestSize(toolbar->GetBestSize()));
    }
}

void CMainFrame::FillToolbar(wxAuiToolBar& toolbar, const ToolbarDefinition& bar)
{
    // Clearing keeps the group combo's window; it is added again below.
    toolbar.Clear();
    // A command id of 0 is a separator, the group combo slot gets the single shared combo, and a
    // hidden button is left out.
    for (const ToolbarButton& button : bar.buttons) {
        if (button.commandId == 0) {
            toolbar.AddSeparator();
        } else if (button.commandId == CMD_GROUP_COMBO) {
            if (!groupCombo_) {
                // Only the first bar listing the combo creates it, starting disabled; later fills
                // reuse the same window.
                groupCombo_ = new CSelectTBarComboGroup(&toolbar, GROUP_COMBO_CONTROL_ID, GROUP_COMBO_WIDTH, view_);
                groupCombo_->Disable();
            }
            toolbar.AddControl(groupCombo_);
        } else if (!hiddenButtons_.count(button.commandId)) {
            const wxBitmapBundle image = ToolbarButtonImage(button.commandId, button.tooltip);
            const ViewCommand* viewCommand = FindViewCommand(button.commandId);
            // Commands with a pressed test become check tools, whose checked state OnUpdateCommand
            // keeps up.
            const wxItemKind kind = viewCommand && viewCommand->pressed ? wxITEM_CHECK : wxITEM_NORMAL;
            toolbar.AddTool(WxCommandId(button.commandId), button.tooltip, image, button.tooltip, kind);
            // The arrow shows only when the command has drop-down commands.
            toolbar.SetToolDropDown(WxCommandId(button.commandId), !DropDownCommands(button.commandId).empty());
            // Until the first update-UI pass, a button is enabled just when its command is built.
            toolbar.EnableTool(WxCommandId(button.commandId), IsBuiltCommand(button.commandId));
        }
    }
    toolbar.Realize();
}

void CMainFrame::RestoreBarLayout()
{
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath(BAR_LAYOUT_GROUP);
    std::set<int> hiddenButtons;
    // With no stored hidden buttons, hiddenButtons stays empty, so every button shows.
    if (wxString hidden; config->Read(BAR_HIDDEN_BUTTONS_KEY, &hidden))
        hiddenButtons = ParseHiddenButtons(hidden.utf8_string());
    // A layout that the bar manager could not take leaves the default one.
    std::set<std::string> paneNames;
    const wxAuiPaneInfoArray& panes = bars_.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        paneNames.insert(panes.Item(i).name.utf8_string());
    wxString layout;
    // The stored perspective is loaded only when IsUsableBarLayout accepts it against the names of
    // the panes that exist now.
    const bool layoutRead = config->Read(BAR_LAYOUT_KEY, &layout) && IsUsableBarLayout(layout.utf8_string(), paneNames);
    if (layoutRead)
        bars_.LoadPerspective(layout, false);
    // Without a usable stored layout, the default rows are fitted to the window once, in
    // OnSizeOrMove, after the frame is first shown.
    fitBarsOnceShown_ = !layoutRead;
    // Each bar's length is that of its buttons and overflow button, not the
    // one stored with the layout, which may predate them. The bars as made
    // have it: without a layout or hidden buttons they are not filled again.
    if (layoutRead || hiddenButtons != hiddenButtons_) {
        // ApplyHiddenButtons refills the bars from hiddenButtons, and Update lays them out again.
        ApplyHiddenButtons(hiddenButtons);
        bars_.Update();
    }
    config->SetPath("/");
    // Writing back at once stores the layout as it was applied, the default one included when the
    // stored one was unusable.
    SaveBarLayout();
}

// Flush writes the config straight away instead of when the program ends.
void CMainFrame::SaveBarLayout()
{
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath(BAR_LAYOUT_GROUP);
    config->Write(BAR_LAYOUT_KEY, bars_.SavePerspective());
    config->Write(BAR_HIDDEN_BUTTONS_KEY, wxString(FormatHiddenButtons(hiddenButtons_)));
    config->SetPath("/");
    config->Flush();
}

// Reads the first display's work area and the system metrics. The icon and title-bar sizes keep
// ScreenLimits' own values when the system reports zero or less.
ScreenLimits CMainFrame::CurrentScreenLimits() const
{
    ScreenLimits screen;
    const wxRect workArea = wxDisplay(0u).GetClientArea();
    screen.workAreaX = workArea.x;
    screen.workAreaY = workArea.y;
    screen.workAreaHeight = workArea.height;
    screen.screenWidth = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    screen.screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    if (const int icon = wxSystemSettings::GetMetric(wxSYS_ICON_X); icon > 0)
        screen.iconWidth = icon;
    if (const int icon = wxSystemSettings::GetMetric(wxSYS_ICON_Y); icon > 0)
        screen.iconHeight = icon;
    // Known once the window manager has framed the window.
    if (const int titleBar = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, this); titleBar > 0)
        screen.titleBarHeight = titleBar;
    // The title-bar height is read for this window, so it counts only once the window manager has
    // framed it.
    return screen;
}

void CMainFrame::RestoreWindowPlacement()
{
    wxConfigBase* config = wxConfigBase::Get();
    SavedWindowPos saved;
    config->SetPath(WINDOWPOS_GROUP);
    // A missing key reads as -1.
    saved.status = config->ReadLong("Status", -1);
    saved.top = config->ReadLong("Top", -1);
    saved.left = config->ReadLong("Left", -1);
    saved.bottom = config->ReadLong("Bottom", -1);
    saved.right = config->ReadLong("Right", -1);
    config->SetPath("/");

    const wxRect workArea = wxDisplay(0u).GetClientArea();
    // When RestoredWindowRect has no rectangle for the saved values, the first-run rectangle
    // inside the first display's work area is used.
    const WindowRect placed = RestoredWindowRect(saved, CurrentScreenLimits())
                                  .value_or(FirstRunWindowRect({workArea.x, workArea.y, workArea.width, workArea.height}));
    SetSize(placed.x, placed.y, placed.width, placed.height);
    // normalRect_ starts as the placed rectangle, and SaveWindowPlacement writes it out.
    normalRect_ = GetRect();
}

void CMainFrame::SaveWindowPlacement()
{
    // normalRect_ is saved rather than the current rectangle, so a maximised or minimised window
    // comes back at its last normal size.
    const long status = IsMaximized() ? SHOW_MAXIMIZED : IsIconized() ? SHOW_MINIMIZED : SHOW_NORMAL;
    const SavedWindowPos saved = SavedWindowPosOf(
        status, {normalRect_.x, normalRect_.y, normalRect_.width, normalRect_.height}, CurrentScreenLimits());
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath(WINDOWPOS_GROUP);
    config->Write("Status", saved.status);
    config->Write("Top", saved.top);
    config->Write("Left", saved.left);
    config->Write("Bottom", saved.bottom);
    config->Write("Right", saved.right);
    config->SetPath("/");
    config->Flush();
}

void CMainFrame::OnSizeOrMove()
{
    // NormalRectStepFor decides from these flags whether to record the new rectangle as normal, to
    // put normalRect_ back after this event, or to leave it.
    const WindowStates states{
        wasMaximized_, IsMaximized(), IsIconized(), IsFullScreen(), restoringNormalRect_, maximizing_};
    switch (NormalRectStepFor(states)) {
    case NormalRectStep::Record: normalRect_ = GetRect(); break;
    case NormalRectStep::Restore:
        // restoringNormalRect_ stays set until the deferred SetSize runs, so the size events it
        // raises reach NormalRectStepFor with the flag set.
        restoringNormalRect_ = true;
        CallAfter([this] {
            restoringNormalRect_ = false;
            // The title bar's height, unknown when the window was placed
            // before the manager framed it, is known now.
            const WindowRect placed = WithinReach(
                {normalRect_.x, normalRect_.y, normalRect_.width, normalRect_.height}, CurrentScreenLimits());
            normalRect_ = wxRect(placed.x, placed.y, placed.width, placed.height);
            SetSize(normalRect_);
        });
        break;
    case NormalRectStep::Keep: break;
    }
    // While iconised, wasMaximized_ keeps its last value, so a maximised window that is minimised
    // still counts as maximised when it comes back.
    if (!states.iconized)
        wasMaximized_ = states.maximized;
    // maximizing_, set by ShowMaximized, ends with the first event that reports the maximised
    // state.
    if (states.maximized)
        maximizing_ = false;
    // On a small screen the default layout's rows may be longer than the
    // window: its first size on screen decides, once maximised when asked.
    // (The toolkit tells the maximised state before the size it brings.)
    const bool firstSizeShown =
        IsShown() && !maximizing_ && (!IsMaximized() || GetSize() == wxDisplay(this).GetClientArea().GetSize());
    // Both conditions are needed: a maximised window counts only once its size equals the
    // display's work area, since the maximised state arrives before the size that goes with it.
    if (fitBarsOnceShown_ && firstSizeShown) {
        fitBarsOnceShown_ = false;
        // The bars move after the current size handling has finished; this runs once, because
        // fitBarsOnceShown_ is cleared first.
        CallAfter([this] {
            MoveSqueezedBarsToNewRows();
            SaveBarLayout();
        });
    }
}

void CMainFrame::ShowMaximized()
{
    Show();
    // maximizing_ is set only when the window manager does the maximising, so OnSizeOrMove waits
    // for the maximised size instead of fitting the bars to the normal one.
    maximizing_ = !IsMaximized() && WindowManagerMaximizes();
    Maximize();
}

bool CMainFrame::IsBuiltCommand(int commandId) const
{
    // The UCS button needs the UCS page's dialogs, although the view binds it.
    if (commandId == CMD_CHANGE_TO_UCS)
        return app_.Tools().IsBuilt(commandId);
    // A command is built when the frame binds it, the view has it, or the tool registry has built
    // it.
    return IsFrameCommand(commandId) || FindViewCommand(commandId) != nullptr || app_.Tools().IsBuilt(commandId);
}

bool CMainFrame::IsCommandEnabled(int commandId) const
{
    if (!IsBuiltCommand(commandId))
        return false;
    // The checks run in order: an unbuilt command is always off, while the view is modal only
    // RunsWhileModal commands stay on, and undo, redo and their storage clears follow the
    // document's history.
    if (view_->IsModal() && !RunsWhileModal(commandId))
        return false;
    if (commandId == CMD_EDIT_UNDO || commandId == CMD_CLEAR_UNDO_STORAGE)
        return document_->CanUndo();
    if (commandId == CMD_EDIT_REDO || commandId == CMD_CLEAR_REDO_STORAGE)
        return document_->CanRedo();
    return true;
}

void CMainFrame::CollectShownCommands()
{
    // shownCommands_ restricts OnUpdateCommand to ids this frame shows, so update events for any
    // other id pass on.
    for (size_t i = 0; i < GetMenuBar()->GetMenuCount(); ++i)
        CollectMenuCommands(*GetMenuBar()->GetMenu(i), shownCommands_);
    // The recent files' items come and go with the history.
    for (int i = 0; i < MAX_RECENT_FILES; ++i)
        shownCommands_.insert(WxCommandId(CMD_FILE_MRU_FIRST + i));
    // The context menu is collected from its entry table, since that menu is not held as a wxMenu
    // here.
    CollectMenuEntries(ViewContextMenuEntries(), shownCommands_);
    for (const ToolbarDefinition& bar : DefaultToolbars()) {
        for (const ToolbarButton& button : bar.buttons) {
            if (button.commandId != 0 && button.commandId != CMD_GROUP_COMBO)
                shownCommands_.insert(WxCommandId(button.commandId));
            // Commands reached only through a button's drop-down menu are collected too, so their
            // items get enabled.
            for (int commandId : DropDownCommands(button.commandId))
                shownCommands_.insert(WxCommandId(commandId));
        }
    }
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    // An id not in the set is skipped on, leaving it to other handlers.
    if (!shownCommands_.count(event.GetId())) {
        event.Skip();
        return;
    }
    const int commandId = CommandIdOfWxId(event.GetId());
    event.Enable(IsCommandEnabled(commandId));
    // Only view commands with a pressed test are checked, and the test reads the view's state.
    if (const ViewCommand* command = FindViewCommand(commandId); command && command->pressed)
        event.Check(command->pressed(*view_));
}

void CMainFrame::ShowMenuPrompt(wxMenuEvent& event)
{
    const int id = event.GetMenuId();
    // A separator or no item at all clears the pane instead of looking up a prompt.
    const bool item = id != wxID_SEPARATOR && id != wxID_NONE;
    DoGiveHelp(item ? wxString::FromUTF8(CommandPrompt(CommandIdOfWxId(id))) : wxString(), true);
}

void CMainFrame::ShowButtonPrompt(wxAuiToolBar& toolbar, wxPoint at)
{
    // Called on every mouse move. wxDefaultPosition means the cursor left the bar, so no button is
    // under it.
    wxAuiToolBarItem* button = at == wxDefaultPosition ? nullptr : toolbar.FindToolByPosition(at.x, at.y);
    // The group combo is a control of its own, not a button.
    const bool isButton = button && button->GetKind() != wxITEM_SEPARATOR && !button->GetWindow();
    const int id = isButton ? button->GetId() : wxID_NONE;
    // The status pane changes only when the button under the cursor changes, not on every move.
    if (id == promptedButton_)
        return;
    promptedButton_ = id;
    if (id == wxID_NONE)
        DoGiveHelp(wxEmptyString, false);
    else
        DoGiveHelp(wxString::FromUTF8(CommandPrompt(CommandIdOfWxId(id))), true);
}

void CMainFrame::OnModalInteraction(bool begin)
{
    if (begin)
        view_->OnBeginModalInteraction();
    else
        view_->OnEndModalInteraction();
    // The mode buttons show their state at once, not at the next idle time.
    for (int barId : {VIEW_BAR_ID, FILE_BAR_ID}) {
        // UpdateWindowUI sends the bar's update-UI events now, so IsCommandEnabled is asked about
        // its buttons at once.
        if (const auto bar = toolbars_.find(barId); bar != toolbars_.end())
            bar->second->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    }
}

ToolCommandContext CMainFrame::CommandContext()
{
    // Built again at each call, so tool commands always get the frame's current document and view.
    return ToolCommandContext{this, document_.get(), view_, ports_.get(), workspace_};
}

void CMainFrame::BindCommand(int commandId, std::function<void()> handler)
{
    // A posted command or an accelerator arrives whatever its button shows.
    Bind(wxEVT_MENU, [this, commandId, handler = std::move(handler)](wxCommandEvent&) {
        // The event is not skipped, so after this handler no other handler sees the command,
        // whether or not it ran.
        if (!view_->IsModal() || RunsWhileModal(commandId))
            handler();
    }, WxCommandId(commandId));
}

void CMainFrame::BindCommands()
{
    // Frame, document, view and app commands are bound first, then tool and view commands and the
    // recent-file items, then the update handler, prompts, close, size, move and drop.
    BindCommand(CMD_FILE_NEW, [this] { app_.OnFileNew(); });
    BindCommand(CMD_FILE_OPEN, [this] { app_.OnFileOpen(); });
    BindCommand(CMD_FILE_SAVE, [this] { document_->OnFileSave(); });
    BindCommand(CMD_FILE_SAVE_AS, [this] { document_->OnFileSaveAs(); });
    BindCommand(CMD_APP_EXIT, [this] { Close(); });
    BindCommand(CMD_APP_ABOUT, [this] { app_.OnAppAbout(); });
    BindCommand(CMD_VISIT_HOMEPAGE, [this] { app_.OnVisitHomepage(); });
    BindCommand(CMD_SEND_MAIL, [this] { app_.OnSendMail(); });
    BindCommand(CMD_CALCULATOR, [this] { app_.OnCalculator(); });
    BindCommand(CMD_CUSTOMIZE_TOOLBAR, [this] { OnCustomizeToolbar(); });
    BindCommand(CMD_FILE_PRINT_SETUP, [this] { view_->OnFilePrintSetup(); });
    BindCommand(CMD_FILE_PRINT, [this] { view_->OnFilePrint(); });
    BindCommand(CMD_FILE_PRINT_PREVIEW, [this] { view_->OnFilePrintPreview(); });
    BindCommand(CMD_EDIT_UNDO, [this] { document_->OnEditUndo(); });
    BindCommand(CMD_EDIT_REDO, [this] { document_->OnEditRedo(); });
    BindCommand(CMD_CLEAR_UNDO_STORAGE, [this] { document_->OnClearUndoStorage(); });
    BindCommand(CMD_CLEAR_REDO_STORAGE, [this] { document_->OnClearRedoStorage(); });
    BindCommand(CMD_SETTING, [this] { OnSetting(); });
    BindCommand(CMD_EXPORT_BITMAP, [this] { view_->OnExportBitmap(); });
    BindCommand(CMD_IMPORT_PROJECT, [this] { document_->OnFileImportProject(); });
    BindCommand(CMD_BEGIN_MODAL_INTERACTION, [this] { OnModalInteraction(true); });
    BindCommand(CMD_END_MODAL_INTERACTION, [this] { OnModalInteraction(false); });
    // The result list runs over the document's current model with the registry's result hook.
    BindCommand(CMD_RESULT_LIST, [this] {
        RunPropertyList(*document_->GetModel(), *ports_, app_.Tools().hooks.resultList, CommandContext());
    });
    BindCommand(CMD_MATERIAL_LIST, [this] { RunMaterialList(app_.Tools().hooks.materialList, CommandContext()); });
    BindCommand(CMD_EXPORT_DXF, [this] { document_->OnFileExportDxf(); });
    BindToolCommands();
    // The lambda keeps a reference into the table ViewCommands returns, so that table must outlive
    // the frame's bindings.
    for (const ViewCommand& command : ViewCommands())
        BindCommand(command.commandId, [this, &command] { RunViewCommand(*view_, command); });
    for (int i = 0; i < MAX_RECENT_FILES; ++i) {
        const int commandId = CMD_FILE_MRU_FIRST + i;
        // The index is bound rather than a path, so choosing the item opens whatever file holds
        // that history position at that moment.
        BindCommand(commandId, [this, i] { OpenRecentFile(static_cast<size_t>(i)); });
    }
    // Collected after every command is bound, from the menus, the context menu and the default
    // toolbars.
    CollectShownCommands();
    // Update-UI events propagate upward, so this one handler also serves the toolbars' buttons.
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this);
    // The menu bar's items and those of the view's context menu.
    for (wxWindow* owner : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(view_)}) {
        owner->Bind(wxEVT_MENU_HIGHLIGHT, &CMainFrame::ShowMenuPrompt, this);
        // Closing a menu clears the prompt that highlighting left in the status pane.
        owner->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
            DoGiveHelp(wxEmptyString, false);
            event.Skip();
        });
    }
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { OnSizeOrMove(); event.Skip(); });
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) { OnSizeOrMove(); event.Skip(); });
    Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
}

void CMainFrame::BindToolCommands()
{
    const CToolRegistry& tools = app_.Tools();
    // Only a reference to the registry's handler is kept, so the registry must outlive the
    // binding.
    for (const auto& [commandId, handler] : tools.Commands())
        BindCommand(commandId, [this, &handler = handler] { handler(CommandContext()); });
    // A page row's command with a dialog goes to the view's tool-command
    // handler, unless a handler of its own was registered.
    for (const ToolPageShell& shell : ToolPageShells()) {
        for (const ToolPageRow& row : tools.Page(shell.kind).rows) {
            // Rows skipped: those with id 0, those whose command already has a registered handler,
            // and those the registry has no row command for.
            if (row.commandId == 0 || tools.FindCommand(row.commandId) || !tools.FindRowCommand(row.commandId))
                continue;
            BindCommand(row.commandId, [this, commandId = row.commandId] { view_->OnToolCommand(commandId); });
        }
    }
}

void CMainFrame::OpenRecentFile(size_t index)
{
    // An index beyond the current history, such as the fourth item when three files are listed, is
    // ignored.
    if (index < app_.RecentFiles().GetCount())
        app_.OpenDocumentFile(app_.RecentFiles().GetHistoryFile(index).utf8_string());
}

void CMainFrame::ProjectSaved()
{
    UpdateTitle();
    // The saved path goes into the recent-files history.
    app_.RecentFiles().AddFileToHistory(wxString::FromUTF8(document_->GetPathName()));
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // An open domain question ends first, as its Escape would end it.
    if (view_->IsAskingDomainStates())
        view_->AnswerDomainQuestion(DomainAnswer::Stop);
    // Layout and placement are saved before the save-changes question, so they are kept even when
    // the close is vetoed.
    SaveBarLayout();
    SaveWindowPlacement();
    // A close that can be vetoed asks the document to save changes, and a refusal keeps the window
    // open; a forced close skips the question.
    if (event.CanVeto() && !document_->SaveModified()) {
        event.Veto();
        return;
    }
    app_.FrameClosed();
    Destroy();
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    // Files dropped during a modal view action are ignored; otherwise each file is opened in turn.
    if (view_->IsModal())
        return;
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        app_.OpenDocumentFile(event.GetFiles()[i].utf8_string());
}

void CMainFrame::StartProjectWindow()
{
    // The cursor's coordinates belonged to the project that was shown.
    for (int pane : {STATUS_PANE_GCS, STATUS_PANE_UCS})
        SetPaneText(pane, std::string());
    // The view is reset for the new project in this order: view state, scene defaults, key sets,
    // rebuild, zoom to fit, redraw.
    view_->ResetViewState();
    view_->GetScene()->ResetDefaults();
    view_->GetScene()->ClearAllKeySets();
    view_->RebuildScene();
    view_->ZoomFit();
    view_->RedrawScene();
    // The combos still list the groups of the project that was shown.
    RefreshGroupCombos();
    UpdateTitle();
}

void CMainFrame::UpdateTitle()
{
    // The title is the frame's fixed title, " - ", and the document's title.
    SetTitle(wxString(KLX_FRAME_TITLE) + " - " + wxString::FromUTF8(document_->GetTitle()));
}

void CMainFrame::OnSetting()
{
    CViewSetDlg dialog(this, *view_, *ports_);
    // centred lives for the whole ShowModal call.
    const CentredOverParent centred(dialog);
    dialog.ShowModal();
}

void CMainFrame::OpenSettingOnceShown()
{
    // The handler unbinds itself after the first show, so the Setting dialog opens only once.
    Bind(wxEVT_SHOW, &CMainFrame::OnFirstShown, this);
}

void CMainFrame::OnFirstShown(wxShowEvent& event)
{
    event.Skip();
    // A hide event passes through. The first show unbinds the handler and defers OnSetting until
    // the show has finished.
    if (!event.IsShown())
        return;
    Unbind(wxEVT_SHOW, &CMainFrame::OnFirstShown, this);
    CallAfter(&CMainFrame::OnSetting);
}

void CMainFrame::RedrawViews(bool reRender)
{
    // With reRender, the view's m_reRender flag is set before the repaint, which Update carries
    // out at once.
    if (reRender)
        view_->m_reRender = 1;
    view_->Refresh(true);
    view_->Update();
}

void CMainFrame::ZoomFitViews()
{
    view_->ZoomFit();
}

void CMainFrame::RebuildViews()
{
    view_->RebuildScene();
}

// The leading :: calls the free function of the same name, not this member, so the call does not
// recurse.
void CMainFrame::RefreshGroupCombos()
{
    ::RefreshGroupCombos();
}

void CMainFrame::ResetGroupCombos()
{
    ::ResetGroupCombos();
}

void CMainFrame::LeaveSelectGroupMode()
{
    // Only the select-group mouse mode is cleared; any other mode is kept.
    if (view_->m_mouseMode == MOUSE_SELECT_GROUP)
        view_->m_mouseMode = MOUSE_NONE;
}

void CMainFrame::RefreshGroupToolDialogs()
{
    // The hook runs only while the group page is open and the hook is registered.
    if (workspace_->OpenPageCode() == OPEN_PAGE_GROUP && app_.Tools().hooks.refreshGroupDialogs)
        app_.Tools().hooks.refreshGroupDialogs();
}

void CMainFrame::ShowGlobalCoordinates()
{
    view_->m_coordinateDisplay = COORDINATES_GCS;
}

void CMainFrame::RefreshUcsToolDialogs()
{
    if (workspace_->OpenPageCode() == OPEN_PAGE_UCS && app_.Tools().hooks.refreshUcsDialogs)
        app_.Tools().hooks.refreshUcsDialogs();
}

void CMainFrame::RunQuery(int toolCommandId)
{
    workspace_->RunQuery(toolCommandId);
}

void CMainFrame::ShowUcsCoordinates()
{
    view_->m_coordinateDisplay = COORDINATES_UCS;
}

std::vector<int> CMainFrame::ActiveSectionIds()
{
    std::vector<int> ids;
    // Each active section key of the scene becomes an id through IdOfKey, in the set's order.
    for (int key : view_->GetScene()->m_active[KIND_SECTION])
        ids.push_back(IdOfKey(key));
    return ids;
}

void CMainFrame::RepaintMainWindow()
{
    Refresh(true);
    Update();
}

CalcPauseChoice CMainFrame::AskCalcPause(const std::string& text, bool lastSection)
{
    const auto& ask = app_.Tools().hooks.askCalcPause;
    // With no hook registered, the calculation goes on without a pause.
    return ask ? static_cast<CalcPauseChoice>(ask(text, lastSection)) : PAUSE_CONTINUE;
}

double CMainFrame::SteadySeconds()
{
    // Seconds on the steady clock from its own starting point, so only the difference between two
    // calls means anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CMainFrame::HoldMilliseconds(int milliseconds)
{
    // The window keeps repainting while the work holds its picture; input
    // meanwhile is dropped, as during the work.
    using Interval = std::chrono::milliseconds;
    constexpr Interval kRepaintInterval{20};
    // Holding 50 ms takes slices of about 20, 20 and the 10 left, with input polled before each
    // slice. A slice is never under 1 ms, and an Escape reported by the poll is not acted on here.
    const auto end = std::chrono::steady_clock::now() + Interval(milliseconds);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        ports_->TakePendingMessage();
        const auto left = std::chrono::duration_cast<Interval>(end - now);
        wxMilliSleep(static_cast<unsigned long>(std::clamp(left, Interval(1), kRepaintInterval).count()));
    }
}

void CMainFrame::UpdateMaterialList()
{
    // The hook runs only while the section page is open and the hook is registered.
    if (workspace_->OpenPageCode() == OPEN_PAGE_SECTION && app_.Tools().hooks.updateMaterialList)
        app_.Tools().hooks.updateMaterialList();
}

void CMainFrame::SetPaneText(int paneId, const std::string& text)
{
    // The UCS pane is field 1, GCS is field 2, and any other id writes to field 0; Update paints
    // the text at once.
    const int field = paneId == STATUS_PANE_UCS ? 1 : paneId == STATUS_PANE_GCS ? 2 : 0;
    GetStatusBar()->SetStatusText(wxString::FromUTF8(text), field);
    GetStatusBar()->Update();
}
