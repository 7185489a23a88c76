// The "Setting" dialog over the real frame and view, and the frame's
// behaviour while long work looks at the input queue.

#include "program_on_screen.h"
#include "tabs_on_screen.h"

#include "frame/ColourContrast.h"
#include "frame/DialogNumbers.h"
#include "frame/LongWorkInputFilter.h"
#include "frame/MainFrame.h"
#include "frame/TabCtrlBase.h"
#include "frame/ToolbarTable.h"
#include "frame/ViewSetDlg.h"
#include "view/TarvokrtView.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/gauge.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <chrono>
#include <thread>
#include <type_traits>
#include <utility>

namespace {

// Fixture for the Setting dialog: it starts the program on the text "KLX 1" and builds a
// CViewSetDlg over the frame's view and ports without showing it, so tests that only call
// ApplySettings work on hidden controls and the others call Show and Settle themselves.
class SettingDialog : public ProgramOnScreen {
protected:
    void SetUpOnScreen() override
    {
        ASSERT_TRUE(Start("KLX 1"));
        dialog = new CViewSetDlg(&Frame(), Frame().View(), Frame().Ports());
    }
    void TearDown() override
    {
        // The null check covers a start whose assertion failed: ASSERT_TRUE then leaves
        // SetUpOnScreen before the dialog is made. The dialog is destroyed before the base class
        // tears the program down.
        if (dialog)
            dialog->Destroy();
        ProgramOnScreen::TearDown();
    }

    // Control ids repeat between the pages, as in their templates.
    enum Page { GENERAL, DISPLAY, COLOR };
    // The page is chosen from the control type alone, since ids repeat between pages: check boxes
    // are looked up on Display, colour pickers on Color, and every other type on General.
    // Find<wxCheckBox>(1125), for example, searches page 1, and a text field on Display cannot be
    // reached this way.
    template <class Control>
    Control& Find(int id)
    {
        const Page page = std::is_same_v<Control, wxCheckBox> ? DISPLAY
                          : std::is_same_v<Control, wxColourPickerCtrl> ? COLOR
                                                                         : GENERAL;
        // Both an id that is not on the page and a control of another type give null from the
        // dynamic_cast, and the expectation reports the id.
        auto* control = dynamic_cast<Control*>(dialog->Tabs()->GetPage(page)->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    // Owned through the toolkit's Destroy. Tests that need a freshly opened dialog destroy it and
    // assign a new one here, so TearDown always destroys the latest.
    CViewSetDlg* dialog = nullptr;
};

TEST_F(SettingDialog, OpensWithTheCurrentSettings)
{
    // The expected texts are the settings the program holds right after Start("KLX 1"): tolerance
    // 1, angle step 10, kgf and mm.
    EXPECT_EQ(Find<wxTextCtrl>(ID_TOLERANCE_FIELD).GetValue(), "1");
    EXPECT_EQ(Find<wxTextCtrl>(ID_ANGLE_STEP_FIELD).GetValue(), "10");
    EXPECT_EQ(Find<wxChoice>(ID_FORCE_COMBO).GetStringSelection(), "kgf");
    EXPECT_EQ(Find<wxChoice>(ID_LENGTH_COMBO).GetStringSelection(), "mm");
    EXPECT_TRUE(Find<wxCheckBox>(1124).GetValue());   // point display
    EXPECT_FALSE(Find<wxCheckBox>(1125).GetValue());  // point id
    EXPECT_EQ(Find<wxCheckBox>(1128).GetLabel(), "Diaplay");
    EXPECT_EQ(Find<wxColourPickerCtrl>(1173).GetColour(), wxColour(0, 0, 255));
    EXPECT_EQ(Find<wxColourPickerCtrl>(1175).GetColour(), wxColour(255, 255, 255));
}

TEST_F(SettingDialog, ItsTabsShowGeneralFirstWithTheSelectedTabInBlue)
{
    CTabCtrlBase& tabs = *dialog->Tabs();
    ASSERT_EQ(tabs.GetPageCount(), 3u);
    EXPECT_EQ(tabs.GetPageText(0), "General");
    EXPECT_EQ(tabs.GetPageText(1), "Display");
    EXPECT_EQ(tabs.GetPageText(2), "Color");
    EXPECT_EQ(tabs.GetSelection(), 0);
    // Only the selected tab, General at index 0, has its text drawn in pure blue; the next tab
    // must differ.
    EXPECT_EQ(tabs.TabTextColour(0), wxColour(0, 0, 255));
    EXPECT_NE(tabs.TabTextColour(1), wxColour(0, 0, 255));
}

// An empty subclass, so the test that moves the pointer runs under its own fixture name.
class SettingDialogUnderThePointer : public SettingDialog {};

TEST_F(SettingDialogUnderThePointer, ATabUnderThePointerShowsItsTextReadably)
{
    dialog->Show();
    Settle();
    CTabCtrlBase& tabs = *dialog->Tabs();
    TabsOnScreen screen(tabs);
    for (int tab : {1, 2}) {
        const wxColour away = tabs.TabTextColour(tab);
        // The predicate accepts a captured picture only once the tab's text colour differs from
        // the colour it had with the pointer away, and that new colour is actually drawn in the
        // tab. This waits until the hover look has been painted.
        const wxImage picture = screen.PointAt(tab, [&](const wxImage& shown) {
            return tabs.TabTextColour(tab) != away && DrawnIn(screen.Look(shown, tab), tabs.TabTextColour(tab));
        });
        const TabLook look = screen.Look(picture, tab);
        ASSERT_TRUE(DrawnIn(look, tabs.TabTextColour(tab))) << tab;
        // A contrast ratio of at least 3.0 between the hovered text and its background; on failure
        // both colours are printed as HTML codes.
        EXPECT_GE(ContrastRatio(look.text, look.background), 3.0)
            << tab << ": " << look.text.GetAsString(wxC2S_HTML_SYNTAX) << " on "
            << look.background.GetAsString(wxC2S_HTML_SYNTAX);
    }
}

TEST_F(SettingDialog, ARefusedToleranceShowsItsOldValueAndTheRestIsApplied)
{
    // ChangeValue sets the text without sending a text event, so nothing reacts before
    // ApplySettings reads the fields. A tolerance of -2 is refused with one message box and the
    // field shows 1 again, while the angle step 5, point labels on and the UCS axes display off
    // (box 1128 cleared) still reach the model and view.
    Find<wxTextCtrl>(ID_TOLERANCE_FIELD).ChangeValue("-2");
    Find<wxTextCtrl>(ID_ANGLE_STEP_FIELD).ChangeValue("5");
    Find<wxCheckBox>(1125).SetValue(true);
    Find<wxCheckBox>(1128).SetValue(false);
    ASSERT_TRUE(dialog->ApplySettings());
    EXPECT_EQ(user.BoxTexts(), (std::vector<std::string>{"Tolerance should be greater than 0."}));
    EXPECT_EQ(Model().m_tolerance, 1.0);
    EXPECT_EQ(Find<wxTextCtrl>(ID_TOLERANCE_FIELD).GetValue(), "1");
    EXPECT_EQ(Model().m_angleStep, 5.0);
    EXPECT_TRUE(Frame().View().m_display.pointLabels);
    EXPECT_EQ(Frame().View().m_ucsAxesDisplay, 0);
}

TEST_F(SettingDialog, KiloNewtonAndCentimetreReachTheModelAsCodesTwoAndTwo)
{
    // Both kN and cm arrive in the model as code 2, and no message box is shown.
    Find<wxChoice>(ID_FORCE_COMBO).SetStringSelection("kN");
    Find<wxChoice>(ID_LENGTH_COMBO).SetStringSelection("cm");
    ASSERT_TRUE(dialog->ApplySettings());
    EXPECT_EQ(Model().m_forceUnit, 2);
    EXPECT_EQ(Model().m_lengthUnit, 2);
    EXPECT_TRUE(user.boxes.empty());
}

// The numbers in the dialog are in the length unit it shows: a tolerance typed
// together with a new unit is taken as typed, and one left as it was opened
// is the model's own and is converted with the rest. Units are the model's
// codes: 1 m, 3 mm, 5 in.
TEST_F(SettingDialog, AToleranceTypedWithANewUnitIsInThatUnitAndAnUntouchedOneIsConverted)
{
    // openedMillimetres is the tolerance set while the model is in mm, and openedIn the unit code
    // the dialog opens in. chosen and typed are what the user does, closeWith is the button
    // pressed, and tolerance is the model's expected value afterwards, in the chosen unit.
    const struct {
        const char* name;
        int openedIn;
        const char* chosen;
        const char* typed;  // null: the field left as it opened
        int closeWith;
        double tolerance;
        double openedMillimetres = 1.0;
    } cases[] = {
        {"mm to m, 0.001 typed, Apply", 3, "m", "0.001", ID_VIEWSET_APPLY, 0.001},
        {"mm to m, 0.001 typed, OK", 3, "m", "0.001", wxID_OK, 0.001},
        {"m to mm, 0.5 typed, Apply", 1, "mm", "0.5", ID_VIEWSET_APPLY, 0.5},
        {"m to mm, 0.5 typed, OK", 1, "mm", "0.5", wxID_OK, 0.5},
        {"mm to m, untouched", 3, "m", nullptr, ID_VIEWSET_APPLY, 0.001},
        {"m to mm, untouched", 1, "mm", nullptr, wxID_OK, 1.0},
        // A third shows with fewer digits than it has.
        {"mm to m, a third untouched", 3, "m", nullptr, ID_VIEWSET_APPLY, 1.0 / 3000.0, 1.0 / 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first switches to mm (code 3), sets the tolerance in mm, then changes to the
        // opening unit. For "m to mm, untouched" that is 1 mm shown as 0.001 m; leaving the field
        // alone and choosing mm must give 1.0 again.
        Model().ChangeUnitSystem(3, Model().m_forceUnit, true);
        Model().m_tolerance = c.openedMillimetres;
        Model().ChangeUnitSystem(c.openedIn, Model().m_forceUnit, true);
        // The dialog is rebuilt so it reads this case's unit and tolerance when it opens.
        dialog->Destroy();
        dialog = new CViewSetDlg(&Frame(), Frame().View(), Frame().Ports());
        dialog->Show();
        Settle();
        Find<wxChoice>(ID_LENGTH_COMBO).SetStringSelection(c.chosen);
        if (c.typed)
            Find<wxTextCtrl>(ID_TOLERANCE_FIELD).ChangeValue(c.typed);
        wxWindow* button = dialog->FindWindow(c.closeWith);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, c.closeWith);
        click.SetEventObject(button);
        // The click goes through the button's own handler, as a real press would, so Apply and OK
        // take the dialog's normal paths.
        button->GetEventHandler()->ProcessEvent(click);
        Settle();
        EXPECT_EQ(Find<wxChoice>(ID_LENGTH_COMBO).GetStringSelection(), c.chosen);
        // The allowed error scales with the expected value, so 1/3000 m is compared as closely as
        // 1.0 mm. The third case shows that the untouched field's exact value is converted, not
        // its shorter displayed text.
        EXPECT_NEAR(Model().m_tolerance, c.tolerance, 1e-12 * c.tolerance);
        if (c.closeWith == ID_VIEWSET_APPLY) {
            // Only after Apply does the dialog stay open, so only then is its field checked
            // against the applied tolerance in the program's field format.
            EXPECT_EQ(Find<wxTextCtrl>(ID_TOLERANCE_FIELD).GetValue(), RealFieldText(Model().m_tolerance));
        }
    }
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(SettingDialog, APickedColourCountsOnlyOnceApplied)
{
    auto& well = Find<wxColourPickerCtrl>(1173);
    // A picker event alone leaves the scene colour at blue (0, 0, 1). Applying stores the picked
    // colour scaled from 0..255 to 0..1, so 200 becomes 200/255.
    wxColourPickerEvent picked(&well, well.GetId(), wxColour(10, 200, 30));
    well.GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(Frame().View().GetScene()->m_colours[COLOUR_POINT], (Colour{0.0f, 0.0f, 1.0f}));
    ASSERT_TRUE(dialog->ApplySettings());
    const Colour applied = Frame().View().GetScene()->m_colours[COLOUR_POINT];
    EXPECT_FLOAT_EQ(applied[0], 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(applied[1], 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(applied[2], 30.0f / 255.0f);
}

TEST_F(SettingDialog, TextThatIsNoFiniteNumberIsAskedForAgainAndNothingIsApplied)
{
    // A decimal comma, nan, inf and a doubled sign are each refused as not a finite number, in
    // either field.
    const std::pair<int, const char*> cases[] = {
        {ID_ANGLE_STEP_FIELD, "1,5"}, {ID_ANGLE_STEP_FIELD, "nan"}, {ID_ANGLE_STEP_FIELD, "inf"},
        {ID_ANGLE_STEP_FIELD, "+-3"}, {ID_TOLERANCE_FIELD, "nan"}, {ID_TOLERANCE_FIELD, "inf"},
        {ID_TOLERANCE_FIELD, "+-3"},
    };
    // Point labels are ticked once for all cases and must still be off at the end, showing that a
    // refused field stops the check boxes from being applied too.
    Find<wxCheckBox>(1125).SetValue(true);
    for (const auto& [refused, text] : cases) {
        // The other field holds a good value that must not be applied either.
        Find<wxTextCtrl>(refused == ID_TOLERANCE_FIELD ? ID_ANGLE_STEP_FIELD : ID_TOLERANCE_FIELD).ChangeValue("5");
        Find<wxTextCtrl>(refused).ChangeValue(text);
        EXPECT_FALSE(dialog->ApplySettings()) << refused << " " << text;
        EXPECT_EQ(user.BoxTexts(), (std::vector<std::string>{"Please enter a number."})) << text;
        // Records are cleared between cases, so each case must raise exactly one box of its own.
        user.ClearRecords();
    }
    EXPECT_EQ(Model().m_tolerance, 1.0);
    EXPECT_EQ(Model().m_angleStep, 10.0);
    EXPECT_FALSE(Frame().View().m_display.pointLabels);
}

TEST_F(SettingDialog, EnterAndEscapeDoNotCloseIt)
{
    dialog->Show();
    Settle();
    for (int key : {WXK_ESCAPE, WXK_RETURN}) {
        // Keys are sent as wxEVT_CHAR_HOOK, the event a dialog gets before its focused control,
        // where Escape and Enter would normally close it.
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(press);
        Settle();
        EXPECT_TRUE(dialog->IsShown()) << key;
    }
}

TEST_F(SettingDialog, EnterTypedInANumberFieldAppliesNothingAndTheNumbersStandRightAligned)
{
    dialog->Show();
    Settle();
    for (int id : {ID_TOLERANCE_FIELD, ID_ANGLE_STEP_FIELD})
        EXPECT_TRUE(Find<wxTextCtrl>(id).HasFlag(wxTE_RIGHT)) << id;
    wxTextCtrl& tolerance = Find<wxTextCtrl>(ID_TOLERANCE_FIELD);
    tolerance.ChangeValue("0.5");
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    // As the toolkit hands the dialog a key typed in the field.
    enter.SetEventObject(&tolerance);
    dialog->GetEventHandler()->ProcessEvent(enter);
    Settle();
    // The 0.5 typed before Enter is not applied: the tolerance stays 1.0 and the dialog stays
    // open.
    EXPECT_EQ(Model().m_tolerance, 1.0);
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(SettingDialog, CancelClosesWithoutApplyingAndKeepsWhatAnEarlierApplyChanged)
{
    // An ASSERT inside this lambda returns only from the lambda, so a missing button fails the
    // test but the case loop goes on.
    const auto press = [this](int buttonId) {
        wxWindow* button = dialog->FindWindow(buttonId);
        ASSERT_NE(button, nullptr) << buttonId;
        wxCommandEvent click(wxEVT_BUTTON, buttonId);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        Settle();
    };
    // Cancel undoes nothing that an earlier Apply stored (angle step 5 and labels stay), while OK
    // applies the step of 7 typed last, whether or not Apply came first.
    const struct {
        const char* name;
        bool applyFirst;  // Apply with angle step 5, then change the step to 7
        int closeWith;
        double angleStep;
        bool pointLabels;
    } cases[] = {
        {"cancel", false, wxID_CANCEL, 10.0, false},
        {"apply then cancel", true, wxID_CANCEL, 5.0, true},
        {"ok", false, wxID_OK, 7.0, true},
        {"apply then ok", true, wxID_OK, 7.0, true},
    };
    for (const auto& c : cases) {
        // The model and view are reset for each case, because earlier cases applied their changes
        // to the same program.
        Model().m_angleStep = 10.0;
        Frame().View().m_display.pointLabels = false;
        dialog->Destroy();
        dialog = new CViewSetDlg(&Frame(), Frame().View(), Frame().Ports());
        dialog->Show();
        Settle();
        Find<wxCheckBox>(1125).SetValue(true);
        if (c.applyFirst) {
            Find<wxTextCtrl>(ID_ANGLE_STEP_FIELD).ChangeValue("5");
            press(ID_VIEWSET_APPLY);
            ASSERT_TRUE(dialog->IsShown()) << c.name;
        }
        Find<wxTextCtrl>(ID_ANGLE_STEP_FIELD).ChangeValue("7");
        press(c.closeWith);
        EXPECT_FALSE(dialog->IsShown()) << c.name;
        EXPECT_EQ(Model().m_angleStep, c.angleStep) << c.name;
        EXPECT_EQ(Frame().View().m_display.pointLabels, c.pointLabels) << c.name;
    }
    EXPECT_TRUE(user.boxes.empty());
}

TEST(LongWorkInput, UserInputIsDroppedEscapeIsNotedWindowEventsPass)
{
    // The filter answers Event_Processed for user input (a menu command, a button, a mouse press
    // and a letter key), which consumes it. Window housekeeping such as erase and size events gets
    // Event_Skip so it still runs, and a letter does not set escape.
    LongWorkInputFilter filter;
    wxCommandEvent menu(wxEVT_MENU, WxCommandId(CMD_FILE_NEW));
    wxCommandEvent button(wxEVT_BUTTON, wxID_OK);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    wxKeyEvent letter(wxEVT_CHAR_HOOK);
    letter.m_keyCode = 'A';
    for (wxEvent* input : std::initializer_list<wxEvent*>{&menu, &button, &click, &letter})
        EXPECT_EQ(filter.FilterEvent(*input), wxEventFilter::Event_Processed);
    EXPECT_FALSE(filter.escape);

    wxEraseEvent erase;
    wxSizeEvent size;
    EXPECT_EQ(filter.FilterEvent(erase), wxEventFilter::Event_Skip);
    EXPECT_EQ(filter.FilterEvent(size), wxEventFilter::Event_Skip);
    EXPECT_FALSE(filter.escape);

    // Escape arrives here as a key-down event; it is consumed like other input but also sets the
    // filter's escape flag.
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    EXPECT_EQ(filter.FilterEvent(escape), wxEventFilter::Event_Processed);
    EXPECT_TRUE(filter.escape);
}

TEST_F(ProgramOnScreen, ThePollOfLongWorkRunsNoCommandAndLeavesTheProgramAsItWas)
{
    ASSERT_TRUE(Start(SavedProject("busy.klx", {{0, 0}, {10, 10}})));
    // With nothing queued, the poll reports QueueEmpty, and the loaded project keeps both of its
    // points.
    EXPECT_EQ(Frame().Ports().TakePendingMessage(), PolledMessage::QueueEmpty);
    Settle();
    EXPECT_EQ(Frame().Document().GetModel()->m_points.size(), 2u);
    // The filter is gone afterwards: commands run again.
    wxCommandEvent newProject(wxEVT_MENU, WxCommandId(CMD_FILE_NEW));
    Frame().GetEventHandler()->ProcessEvent(newProject);
    Settle();
    // The points are gone once the new-project command has run, which proves menu commands reach
    // the frame again after the poll.
    EXPECT_TRUE(Frame().Document().GetModel()->m_points.empty());
}

TEST_F(ProgramOnScreen, ProgressShowsInTheFirstStatusPane)
{
    ASSERT_TRUE(Start("KLX 1"));
    GuiUserPorts& ports = Frame().Ports();
    // The gauge is the status bar's only child; BeginProgress(10) sets its range and
    // SetProgress(4) its value, and EndProgress hides it again.
    ports.BeginProgress(10);
    ports.SetProgress(4);
    wxWindowList children = Frame().GetStatusBar()->GetChildren();
    ASSERT_EQ(children.size(), 1u);
    auto* gauge = dynamic_cast<wxGauge*>(children.front());
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_EQ(gauge->GetRange(), 10);
    EXPECT_EQ(gauge->GetValue(), 4);
    ports.EndProgress();
    EXPECT_FALSE(gauge->IsShown());
}

// The text that names the work stands in the first pane, left of the bar and
// whole; the pane's own text comes back when the work ends.
TEST_F(ProgramOnScreen, TheWorkIsNamedBesideTheBar)
{
    ASSERT_TRUE(Start("KLX 1"));
    wxStatusBar* status = Frame().GetStatusBar();
    status->SetStatusText("Ready", 0);
    GuiUserPorts& ports = Frame().Ports();
    const std::string text = "Meshing\u2026 (Esc to stop)";
    ports.BeginProgress(10);
    ports.SetProgressText(text);
    EXPECT_EQ(status->GetStatusText(0), wxString::FromUTF8(text));
    auto* gauge = dynamic_cast<wxGauge*>(status->GetChildren().front());
    ASSERT_NE(gauge, nullptr);
    wxRect field;
    ASSERT_TRUE(status->GetFieldRect(0, field));
    // The gauge's left edge lies at least the text's width past the start of pane 0, so the bar
    // never covers the text that names the work.
    EXPECT_GE(gauge->GetPosition().x, field.x + status->GetTextExtent(wxString::FromUTF8(text)).x);
    EXPECT_GT(gauge->GetSize().x, 0);
    ports.SetProgressText("Ordering the mesh\u2026 (Esc to stop)");
    EXPECT_EQ(status->GetStatusText(0), wxString::FromUTF8("Ordering the mesh\u2026 (Esc to stop)"));
    ports.EndProgress();
    // EndProgress gives the pane back the text it held before the work began, here "Ready".
    EXPECT_EQ(status->GetStatusText(0), "Ready");
}

class HoldOnScreen : public ProgramOnScreen {};

// The hold that keeps a small section's mesh in view for a second paints
// what waits to be painted meanwhile.
TEST_F(HoldOnScreen, TheWindowRepaintsDuringTheHold)
{
    ASSERT_TRUE(Start("KLX 1"));
    // statusPaints is reset after Settle so earlier paints don't count. The Refresh then queues a
    // paint that only the hold can deliver, as the hold blocks the test for the full second.
    CountStatusBarPaints();
    Settle();
    statusPaints = 0;
    Frame().GetStatusBar()->Refresh();
    Frame().HoldMilliseconds(1000);
    EXPECT_GT(statusPaints, 0);
}

// The hold's clock counts the time that passes, not the processor's: a
// sleep takes next to no processor time.
TEST_F(HoldOnScreen, TheClockCountsElapsedTime)
{
    ASSERT_TRUE(Start("KLX 1"));
    // A 200 ms sleep uses next to no processor time, so a reading of at least 0.2 s shows the
    // clock follows elapsed time.
    const double start = Frame().SteadySeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GE(Frame().SteadySeconds() - start, 0.2);
}

}  // namespace
