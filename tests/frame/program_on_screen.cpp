/*
 * Starts the real program on the test display and drives it the way a user would, with the
 * settings and files kept in a fresh folder for each test. SetUp opens that folder and its
 * settings file, puts the scripted user and the save prompts behind the program's boxes, and
 * registers a hook that records the title of every modal dialog and cancels it. Start builds the
 * application and registers its tools, then waits until the window manager has shown, focused and
 * maximised the main window. The other helpers send menu commands, button clicks and mouse events
 * straight to their handlers and then call Settle, and they read toolbars, pixels and pictures
 * back. TearDown undoes SetUp in reverse: it unregisters the hooks, quits the program, drops the
 * config and removes the folder.
 */
#include "program_on_screen.h"

#include "painted_picture.h"
#include "saved_project.h"
#include "screen_capture.h"

#include "frame/GuiUserPorts.h"
#include "frame/MainFrame.h"
#include "frame/ProjectWorkspace.h"
#include "frame/SettingsFile.h"
#include "frame/ToolPage.h"
#include "frame/ToolbarTable.h"
#include "frame/WindowManagerMaximize.h"
#include "model/SectModel.h"
#include "support/TestScratchFolder.h"
#include "tools/ToolRegistration.h"
#include "view/Scene.h"
#include "view/TarvokrtView.h"
#include "view/support/ShownOnScreen.h"

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <cmath>
#include <fstream>
#include <utility>

#include <unistd.h>

// Returning wxID_NONE lets each dialog show as usual. The title is recorded, and a cancel is
// queued that runs only once the dialog's own modal loop handles events.
class ClosingDialogHook : public wxModalDialogHook {
public:
    int Enter(wxDialog* dialog) override
    {
        // Kept in the order the dialogs show; ShownDialogs hands this list to the tests.
        titles.push_back(dialog->GetTitle().utf8_string());
        // Unless a test's own answer has ended it first.
        dialog->CallAfter([dialog] {
            // The check means EndModal is only called on a dialog that is still in its modal loop.
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

    std::vector<std::string> titles;
};

namespace {

// The next scripted answer; when none is left, a failure of the test and the
// answer of a cancelled dialog.
template <class Answer>
Answer NextAnswer(std::deque<Answer>& queue, Answer cancelled, const std::string& unexpected)
{
    // A question with no scripted answer left is a non-fatal failure. The program still gets the
    // cancelled answer and goes on.
    if (queue.empty()) {
        ADD_FAILURE() << unexpected;
        return cancelled;
    }
    // The queue is first in, first out: the answers are used in the order the test queued them.
    Answer answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

SaveAnswer ScriptedSavePrompts::AskSaveChanges(const std::string& title)
{
    // The title is recorded before the answer is taken, so an unscripted question still appears in
    // asked.
    asked.push_back(title);
    return NextAnswer(answers, SaveAnswer::Cancel, "unexpected save question for " + title);
}

std::string ScriptedSavePrompts::AskSavePath(const std::string& suggested)
{
    return NextAnswer(savePaths, std::string(), "unexpected save path question for " + suggested);
}

std::string ScriptedSavePrompts::AskSaveFile(const std::string& title, const std::string& filter,
                                             const std::string& defaultExtension, const std::string& offeredName)
{
    // For example, title "Save", filter "*.klx", extension "klx" and offered name "a" are recorded
    // as "Save|*.klx|klx|a".
    fileRequests.push_back(title + "|" + filter + "|" + defaultExtension + "|" + offeredName);
    return NextAnswer(savedFiles, std::string(), "unexpected save-file chooser " + title);
}

std::vector<std::string> ScriptedSavePrompts::AskOpenFiles(const std::string& title, const std::string& filter)
{
    openDialogs.push_back(title + "|" + filter);
    // With no list left, the dialog returns no files, which is what a cancelled dialog returns.
    return NextAnswer(openChoices, std::vector<std::string>(), "unexpected open dialog " + title);
}

ProgramOnScreen::ProgramOnScreen() = default;
ProgramOnScreen::~ProgramOnScreen() = default;

void ProgramOnScreen::SetUp()
{
    // When this returns early, hook_ stays null, and TearDown reads that as nothing to undo beyond
    // the test's own hooks.
    if (!RequireDisplay())
        return;
    // The folder has to exist before the settings are read, because settings.ini lives inside it.
    folder = FreshTestFolder("klx-frame");
    ReadSettingsFile();
    // The scripted user is in place before SetUpOnScreen, so a fixture's own set-up already talks
    // to it.
    GuiUserPorts::UseScriptedUser(&user, &prompts);
    hook_ = std::make_unique<ClosingDialogHook>();
    hook_->Register();
    SetUpOnScreen();
}

void ProgramOnScreen::TearDown()
{
    // These are unregistered even when SetUp stopped early. The hooks themselves are owned by the
    // test.
    for (wxModalDialogHook* testHook : testHooks_)
        testHook->Unregister();
    testHooks_.clear();
    if (!hook_)
        return;
    // Quit runs while the closing hook is still registered, so a dialog shown during the close is
    // still recorded and cancelled.
    Quit();
    hook_->Unregister();
    hook_.reset();
    GuiUserPorts::UseScriptedUser(nullptr, nullptr);
    // wxConfigBase::Set returns the config it replaces. Deleting that config here, before the
    // folder is removed, lets anything it writes on deletion land first.
    delete wxConfigBase::Set(nullptr);
    std::filesystem::remove_all(folder);
}

bool ProgramOnScreen::Start(const std::string& commandLine,
                            const std::function<void(CToolRegistry&)>& addTestRegistrations)
{
    // Each Start makes a new application. A restart in a test follows a Quit, which has already
    // reset the earlier one.
    app = std::make_unique<CTarvokrtApp>();
    // The note from the last ReadSettingsFile is handed over once and cleared, so a second Start
    // does not say it again.
    app->SaySettingsNote(std::exchange(settingsNote_, std::string()));
    RegisterTools(app->Tools());
    // The test's registrations go in after the program's own and before InitInstance, so start-up
    // already sees them.
    if (addTestRegistrations)
        addTestRegistrations(app->Tools());
    const bool started = app->InitInstance(commandLine);
    // This lets a first start's "Setting" dialog show and be cancelled by the hook before the
    // frame is checked.
    Settle();
    // The tests click into the frame and take its pictures: a window manager
    // maps and activates it in its own time. What its first show starts (the
    // Setting dialog of a first start) runs before the test goes on, and the
    // frame has the focus back after it.
    if (started && app->Frame() && app->Frame()->IsShown()) {
        CMainFrame& frame = *app->Frame();
        const bool shown = WaitUntilShownAndActive(frame);
        EXPECT_TRUE(shown) << "the main window was not shown and activated";
        Settle();
        const bool focusedAgain = WaitUntilShownAndActive(frame);
        EXPECT_TRUE(focusedAgain) << "the main window did not get the focus back";
        // A window manager maximises the frame in its own time; a click or a
        // picture before the frame and the view have their final size on the
        // server misses what is drawn.
        const bool maximised = RunEventsUntil([&frame] {
            // When no window manager maximises windows, only the sizes on the server are waited
            // for.
            return (!WindowManagerMaximizes() || frame.IsMaximized()) && SizedAsGiven(frame)
                   && SizedAsGiven(frame.View());
        });
        EXPECT_TRUE(maximised) << "the main window was not maximised";
        // The start counts as done only when the frame was shown, got the focus back and reached
        // its final size.
        return shown && focusedAgain && maximised;
    }
    return started;
}

void ProgramOnScreen::Quit()
{
    // Passing true forces the close, so no handler can veto it.
    if (app && app->Frame())
        app->Frame()->Close(true);
    Settle();
    // wxWidgets destroys closed top-level windows at idle time, so the frame is gone before the
    // application object is deleted.
    wxTheApp->ProcessIdle();
    app.reset();
}

void ProgramOnScreen::Command(int commandId)
{
    // The event carries the id the menu item carries, given by WxCommandId. ProcessEvent handles
    // it at once, before Settle.
    wxCommandEvent event(wxEVT_MENU, WxCommandId(commandId));
    event.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(event);
    Settle();
}

void ProgramOnScreen::Settle()
{
    // Twenty rounds with a 5 ms sleep each give at least 100 ms. An event posted while one round
    // is handled is handled in a later round, and the sleeps give the X server and the window
    // manager time to answer.
    for (int round = 0; round < 20; ++round) {
        ProcessPendingEvents();
        wxMilliSleep(5);
    }
    wxTheApp->ProcessIdle();
}

void ProgramOnScreen::CountStatusBarPaints()
{
    // Skip lets the status bar still paint itself. Each call adds one more binding, so calling
    // this twice counts every paint twice.
    Frame().GetStatusBar()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        ++statusPaints;
        event.Skip();
    });
}

void ProgramOnScreen::RunMainLoop(int milliseconds)
{
    // This is a real GUI loop rather than a pass over pending events, so GTK's drawing runs as
    // well. The one-shot timer ends Run after the given time.
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(milliseconds);
    loop.Run();
}

void ProgramOnScreen::ReadSettingsFile()
{
    // The config in use is deleted before the file is read again, so its own writes cannot land
    // after the read.
    delete wxConfigBase::Set(nullptr);
    OpenedSettings opened = OpenSettingsFile(folder / "settings.ini");
    // The note is only kept here; Start hands it to the program.
    settingsNote_ = opened.note;
    // The global config takes ownership of the opened config through release.
    wxConfigBase::Set(opened.config.release());
}

void ProgramOnScreen::UseSettingsText(const std::string& text)
{
    // The settings in use are written out first, so that they cannot
    // overwrite the text.
    delete wxConfigBase::Set(nullptr);
    // The temporary stream is flushed and closed at the end of this statement, before
    // ReadSettingsFile opens the file.
    std::ofstream(folder / "settings.ini") << text;
    ReadSettingsFile();
}

std::string ProgramOnScreen::SavedProject(const std::string& name,
                                          std::initializer_list<std::pair<double, double>> points)
{
    return SaveProjectWithPoints(folder / name, points);
}

// This and the accessors below dereference without a check, so they need a Start that left a
// frame.
CMainFrame& ProgramOnScreen::Frame()
{
    return *app->Frame();
}

CTarvokrtView& ProgramOnScreen::View()
{
    return Frame().View();
}

CScene& ProgramOnScreen::Scene()
{
    return *View().GetScene();
}

CSectModel& ProgramOnScreen::Model()
{
    return *Frame().Document().GetModel();
}

CToolPage& ProgramOnScreen::Page()
{
    CToolPage* page = Frame().Workspace().OpenPageWindow();
    EXPECT_NE(page, nullptr);
    return *page;
}

// ProcessEvent runs the button's handler at once, so it works from inside a modal dialog's loop
// too. Like any command event, the click propagates to the parent windows when it is not handled.
void ClickButton(wxWindow& button)
{
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
}

std::string Described(const wxRect& rect)
{
    // For example, a 300 by 200 rectangle at (10, 20) reads "300x200 at (10, 20)".
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at (" + std::to_string(rect.x) + ", " +
           std::to_string(rect.y) + ")";
}

bool SizedAsGiven(const wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (!window.IsTopLevel()) {
        // A child window counts as sized once GTK's allocation equals the wx size.
        return gtk_widget_get_allocated_width(widget) == window.GetSize().x
               && gtk_widget_get_allocated_height(widget) == window.GetSize().y;
    }
    // Inside the frame the window manager puts around it, the window is as
    // large as the server has made it: asked of the server, since a size the
    // manager sent and the toolkit has not yet read would undo the next
    // resize.
    GdkWindow* onServer = gtk_widget_get_window(widget);
    // A window not yet realised has no server window, and so it cannot have its size there yet.
    if (!onServer)
        return false;
    GdkRectangle framed{};
    gdk_window_get_frame_extents(onServer, &framed);
    int width = 0;
    int height = 0;
    gdk_window_get_geometry(onServer, nullptr, nullptr, &width, &height);
    // The size including the manager's frame must match the wx size, and the allocation must match
    // the inner size the server reports.
    return framed.width == window.GetSize().x && framed.height == window.GetSize().y
           && gtk_widget_get_allocated_width(widget) == width && gtk_widget_get_allocated_height(widget) == height;
}

bool ProgramOnScreen::LeaveMaximised()
{
    CMainFrame& frame = Frame();
    if (!frame.IsMaximized())
        return true;
    // A window manager un-maximises the window in its own time, and then
    // changes its frame around it. The program gives the window its normal
    // size back after the first size or move that finds it no longer
    // maximised; only after that may the window take another size.
    bool unmaximised = false;
    const auto seen = [&frame, &unmaximised](wxEvent& event) {
        // The flag stays set once any size or move event finds the frame no longer maximised.
        unmaximised = unmaximised || !frame.IsMaximized();
        event.Skip();
    };
    // Both events are watched, because a window manager may report the change as either one.
    frame.Bind(wxEVT_SIZE, seen);
    frame.Bind(wxEVT_MOVE, seen);
    frame.Maximize(false);
    const bool seenUnmaximised = RunEventsUntil([&unmaximised] { return unmaximised; });
    frame.Unbind(wxEVT_SIZE, seen);
    frame.Unbind(wxEVT_MOVE, seen);
    // When the un-maximise is never seen, the size stays untouched and this returns false.
    if (!seenUnmaximised)
        return false;
    // Settling first lets the program restore the normal size before the size on the server is
    // waited for.
    Settle();
    return RunEventsUntil([&frame] { return SizedAsGiven(frame); });
}

bool ProgramOnScreen::ShowFrameAt(const wxSize& size, const std::function<bool()>& laidOut)
{
    if (!LeaveMaximised())
        return false;
    CMainFrame& frame = Frame();
    // The frame may refuse the requested size, for example when it is below its least size. What
    // it actually took is read back, and that size is waited for instead.
    frame.SetSize(wxRect(wxPoint(0, 0), size));
    const wxSize taken = frame.GetSize();
    return RunEventsUntil([&] { return frame.GetSize() == taken && SizedAsGiven(frame) && (!laidOut || laidOut()); });
}

void ProgramOnScreen::Press(wxWindow& button)
{
    ClickButton(button);
    Settle();
}

void ProgramOnScreen::AnswerDialogsWith(wxModalDialogHook& hook)
{
    // The fixture keeps only a pointer, so the hook must live until TearDown unregisters it.
    hook.Register();
    testHooks_.push_back(&hook);
}

void ProgramOnScreen::AddLines(std::initializer_list<std::array<double, 4>> lines)
{
    // The first two values are one end and the next two the other end, both passed as pointers
    // into the array. The ASSERT leaves AddLines at the first line that fails, and the later lines
    // are not added.
    for (const std::array<double, 4>& line : lines)
        ASSERT_TRUE(Model().CreateLine(line.data(), line.data() + 2, 1, 0.0));
}

void ProgramOnScreen::ShowModelFitted()
{
    // The document is told of the change first, the events settle, the view fits the model, and
    // the real loop then runs so the result is painted.
    Frame().Document().OnModelChanged();
    Settle();
    View().ZoomFit();
    RunMainLoop(100);
    Settle();
}

std::optional<bool> ProgramOnScreen::ToolbarEnables(int commandId)
{
    // Toolbar enable states are updated by the update-UI events sent at idle time, so idle is
    // processed before the state is read.
    wxTheApp->ProcessIdle();
    if (wxAuiToolBar* bar = ToolbarWith(commandId))
        return bar->GetToolEnabled(WxCommandId(commandId));
    return std::nullopt;
}

wxAuiToolBarItem* ProgramOnScreen::FindBarButton(const char* barTitle, const char* tooltip, wxAuiToolBar*& bar)
{
    // The pane's window is null when no pane has that name, and the cast gives null when the
    // window is not a toolbar. In both cases the loop does not run.
    bar = dynamic_cast<wxAuiToolBar*>(Frame().Bars().GetPane(barTitle).window);
    for (int index = 0; bar && index < static_cast<int>(bar->GetToolCount()); ++index) {
        wxAuiToolBarItem* item = bar->FindToolByIndex(index);
        // The tooltip must match exactly, and separators are skipped.
        if (item->GetKind() != wxITEM_SEPARATOR && item->GetShortHelp() == tooltip)
            return item;
    }
    return nullptr;
}

void ProgramOnScreen::ClickBarButton(const char* barTitle, const char* tooltip)
{
    wxAuiToolBar* bar = nullptr;
    wxAuiToolBarItem* button = FindBarButton(barTitle, tooltip, bar);
    ASSERT_NE(button, nullptr) << "no " << tooltip << " on the " << barTitle << " bar";
    // Idle runs first so the enabled state is current. A disabled button fails the test instead of
    // being clicked.
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(bar->GetToolEnabled(button->GetId())) << tooltip;
    // A wxEVT_MENU with the bar as its object is what an AUI toolbar sends when one of its buttons
    // is clicked.
    wxCommandEvent click(wxEVT_MENU, button->GetId());
    click.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(click);
    Settle();
}

wxAuiToolBar* ProgramOnScreen::ToolbarWith(int commandId)
{
    // The first pane, in the manager's order, whose toolbar carries the command wins.
    const wxAuiPaneInfoArray& panes = Frame().Bars().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        auto* bar = dynamic_cast<wxAuiToolBar*>(panes.Item(i).window);
        if (bar && bar->FindTool(WxCommandId(commandId)))
            return bar;
    }
    return nullptr;
}

wxPoint ProgramOnScreen::ClientOf(double x, double y)
{
    const double global[2] = {x, y};
    double local[2];
    // The global point is mapped into the current UCS first, and then the camera maps it to window
    // coordinates.
    Frame().View().GetScene()->ToCurrentUcs(global, local);
    double window[2];
    Frame().View().Camera().WorldToWindow(local[0], local[1], window);
    // Floor rather than truncation keeps negative values on the right pixel: 12.7 gives 12 and
    // -0.3 gives -1, where truncation would give 0.
    return {static_cast<int>(std::floor(window[0])), static_cast<int>(std::floor(window[1]))};
}

void ProgramOnScreen::Post(wxEventType type, wxPoint at, bool leftDown, bool ctrl)
{
    CTarvokrtView& view = Frame().View();
    wxMouseEvent event(type);
    event.SetEventObject(&view);
    event.SetId(view.GetId());
    event.SetPosition(at);
    // The field is set directly, because the event's left-button state is read from it.
    event.m_leftDown = leftDown;
    event.SetControlDown(ctrl);
    // The view handles the event synchronously. Unlike Drag, Post does not settle afterwards.
    view.ProcessWindowEvent(event);
}

int ProgramOnScreen::DarkPixels()
{
    // Each call overwrites the same file in the test folder.
    const std::string path = (folder / "view.bmp").string();
    if (!Frame().View().ExportBitmap(path))
        return -1;
    wxImage shot;
    if (!shot.LoadFile(path, wxBITMAP_TYPE_BMP))
        return -1;
    int dark = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x)
            dark += shot.GetRed(x, y) < 80 && shot.GetGreen(x, y) < 80 && shot.GetBlue(x, y) < 80;
    }
    return dark;
}

wxImage ProgramOnScreen::PaintedPicture(const std::function<bool(const wxImage&)>& shows)
{
    const OwnWindowCapture capture(Frame());
    // The check is non-fatal, so a picture is still attempted when the capture was not found.
    EXPECT_TRUE(capture.Found());
    // Redirected, the window keeps only what the screen showed of it, where
    // other windows may have lain on top: it paints itself whole.
    View().m_reRender = 1;
    Frame().Refresh();
    // The global-scope name calls the free function from painted_picture.h, not this member.
    return ::PaintedPicture(Frame(), capture, shows);
}

void ProgramOnScreen::Drag(wxPoint from, wxPoint to, bool ctrl)
{
    // The first motion puts the pointer at the start before the press. From (10, 10) to (30, 50),
    // the middle motion passes (20, 30).
    Post(wxEVT_MOTION, from, false, ctrl);
    Post(wxEVT_LEFT_DOWN, from, true, ctrl);
    Post(wxEVT_MOTION, (from + to) / 2, true, ctrl);
    Post(wxEVT_MOTION, to, true, ctrl);
    Post(wxEVT_LEFT_UP, to, false, ctrl);
    Settle();
}

const std::vector<std::string>& ProgramOnScreen::ShownDialogs() const
{
    // This needs SetUp to have reached the display, because otherwise hook_ is null.
    return hook_->titles;
}

std::vector<std::string> ProgramOnScreen::MenuLabels(const wxMenu& menu)
{
    std::vector<std::string> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
    return labels;
}
