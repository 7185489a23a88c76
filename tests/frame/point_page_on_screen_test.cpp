// The Point page in the real program: its commands offered on the toolbars,
// the Coordinate dialog creating a point that the view then draws, and
// Delete removing a point clicked in the view.

#include "field_click.h"
#include "program_on_screen.h"

#include "frame/MainFrame.h"
#include "frame/ModelMenuTab.h"
#include "frame/OutputWindow.h"
#include "frame/ProjectWorkspace.h"
#include "frame/TabCtrlBase.h"
#include "frame/ToolDialogPanel.h"
#include "frame/ToolPage.h"
#include "frame/ToolbarTable.h"
#include "model/SectModel.h"
#include "tools/PointForms.h"
#include "tools/PointTool.h"
#include "view/MouseModes.h"
#include "view/TarvokrtView.h"
#include "view/ViewContextMenu.h"

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

// The twelve command ids that the toolbar and right-click menu test expects to find enabled.
const int POINT_COMMANDS[] = {32825, 32829, 32820, 32831, 32832, 32833, 32834, 32835, 32828, 32836, 32826, 32827};
// The Apply button belongs to the page, not to its dialog, so ClickApply looks it up on the page.
constexpr int APPLY_BUTTON = 1003;

class PointPageOnScreen : public ProgramOnScreen {
protected:
    void SetUpOnScreen() override
    {
        ASSERT_TRUE(Start(""));
        // Gives the frame a fixed size, then settles, so every test starts from the same layout of
        // the view and the page.
        Frame().SetSize(1100, 800);
        Settle();
    }

    wxTextCtrl& Field(int id)
    {
        // Looks only in the dialog that is shown now. If the id names no text control there, the
        // test fails without stopping, and the failure names the id.
        auto* field = dynamic_cast<wxTextCtrl*>(Page().ShownDialog()->FindWindow(id));
        EXPECT_NE(field, nullptr) << id;
        return *field;
    }
    // Types as the user does: the control's text event reaches the form.
    void TypeInto(int id, const std::string& text)
    {
        Field(id).SetValue(wxString::FromUTF8(text));
        Settle();
    }
    void ClickApply()
    {
        wxWindow* apply = Page().FindWindow(APPLY_BUTTON);
        ASSERT_NE(apply, nullptr);
        // A button event with the button's id and object, sent through the button's own handler,
        // propagates to the page as a real click does.
        wxCommandEvent click(wxEVT_BUTTON, APPLY_BUTTON);
        click.SetEventObject(apply);
        apply->GetEventHandler()->ProcessEvent(click);
        Settle();
    }
    // Where a point of the current UCS shows in the view's client area.
    // Whether a pixel within two of the client point has the colour.
    bool ColourAround(wxPoint at, const std::array<int, 3>& colour)
    {
        View().OnDraw();
        // The picture's rows run from the bottom up, so the client y is flipped below. For
        // example, at y = 20 in a picture 600 high, rows 577 to 581 are checked.
        const RgbImage shown = View().ReadShownPicture();
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int column = at.x + dx;
                const int row = shown.height - 1 - (at.y + dy);
                // Pixels of the 5 by 5 window that fall outside the picture are skipped, so a
                // point near the edge is still checked on its visible side.
                if (column < 0 || column >= shown.width || row < 0 || row >= shown.height)
                    continue;
                const size_t i = (static_cast<size_t>(row) * shown.width + column) * 3;
                // Each channel may differ by up to 2, which allows for rounding in the drawn
                // colour.
                if (std::abs(shown.rgb[i] - colour[0]) <= 2 && std::abs(shown.rgb[i + 1] - colour[1]) <= 2
                    && std::abs(shown.rgb[i + 2] - colour[2]) <= 2)
                    return true;
            }
        }
        return false;
    }
    std::array<int, 3> PointColour()
    {
        // The scene keeps colours as floats from 0 to 1. Scaling by 255 and rounding matches the 0
        // to 255 picture, so 0.5 becomes 128.
        const Colour& colour = View().GetScene()->m_colours[COLOUR_POINT];
        return {static_cast<int>(std::lround(colour[0] * 255.0f)), static_cast<int>(std::lround(colour[1] * 255.0f)),
                static_cast<int>(std::lround(colour[2] * 255.0f))};
    }
    template <class Control>
    Control& DialogControl(int id)
    {
        auto* control = dynamic_cast<Control*>(Page().ShownDialog()->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    // A click on a radio button or check box as the toolkit reports it.
    template <class Control>
    void ClickControl(int id, wxEventType type)
    {
        auto& control = DialogControl<Control>(id);
        // A radio button is always set on. A check box is flipped, so a checked box ends
        // unchecked.
        control.SetValue(!(type == wxEVT_CHECKBOX && control.GetValue()));
        wxCommandEvent click(type, id);
        click.SetEventObject(&control);
        // The event carries the control's new state, as the toolkit's own event would.
        click.SetInt(control.GetValue());
        control.GetEventHandler()->ProcessEvent(click);
        Settle();
    }
    void ClickInView(wxPoint at)
    {
        // A move, then a press, then a release at the same point. Only the press has the left
        // button flagged down.
        for (const auto& [type, down] : {std::pair{wxEVT_MOTION, false}, std::pair{wxEVT_LEFT_DOWN, true},
                                         std::pair{wxEVT_LEFT_UP, false}}) {
            wxMouseEvent event(type);
            event.SetEventObject(&View());
            event.SetId(View().GetId());
            event.SetPosition(at);
            event.m_leftDown = down;
            View().ProcessWindowEvent(event);
        }
        Settle();
    }
};

TEST_F(PointPageOnScreen, ThePointCommandsAreEnabledOnTheToolbarsAndInTheRightClickMenu)
{
    int onToolbars = 0;
    const wxAuiPaneInfoArray& panes = Frame().Bars().GetAllPanes();
    // A command is counted once for each bar that carries it. The check after the loop therefore
    // needs only one hit in all, not one hit per command.
    for (int command : POINT_COMMANDS) {
        SCOPED_TRACE(command);
        for (size_t i = 0; i < panes.GetCount(); ++i) {
            auto* bar = dynamic_cast<wxAuiToolBar*>(panes.Item(i).window);
            if (bar && bar->FindTool(WxCommandId(command))) {
                ++onToolbars;
                EXPECT_TRUE(bar->GetToolEnabled(WxCommandId(command)));
            }
        }
    }
    EXPECT_GT(onToolbars, 0);

    // The view's right-click menu offers them too.
    const std::unique_ptr<wxMenu> menu = MakeViewContextMenu();
    // The view's update-UI handlers decide which entries are enabled, as they would when the menu
    // pops up over the view.
    menu->UpdateUI(View().GetEventHandler());
    for (int command : POINT_COMMANDS)
        EXPECT_TRUE(menu->IsEnabled(WxCommandId(command))) << command;
}

TEST_F(PointPageOnScreen, TheRightClickMenuAndTheModelTreeOpenThePageOnTheirRows)
{
    // The command is sent as a menu choice from the view. It should open the Point page at its
    // Delete row with the matching tool command.
    wxCommandEvent chosen(wxEVT_MENU, WxCommandId(32836));
    chosen.SetEventObject(&View());
    View().GetEventHandler()->ProcessEvent(chosen);
    Settle();
    EXPECT_EQ(Frame().Workspace().OpenPageCode(), OPEN_PAGE_POINT);
    EXPECT_EQ(Page().Combo()->GetSelection(), POINT_ROW_DELETE);
    EXPECT_EQ(View().m_toolCommandId, 1011);

    const struct {
        const char* item;
        const char* under;
        int row;
    } items[] = {
        {"Ratio btwn 2 Pts", "Create", POINT_ROW_RATIO_BETWEEN_POINTS},
        {"Mirror", "Point", POINT_ROW_MIRROR},
        {"Query", "Point", POINT_ROW_QUERY},
    };
    CModelMenuTab& tree = Frame().Workspace().Tree();
    for (const auto& item : items) {
        SCOPED_TRACE(item.item);
        const wxTreeItemId point = tree.FindItem("Point");
        // Rows listed under "Point" are searched directly under the Point node. Other rows are
        // searched under the named child of Point.
        const wxTreeItemId parent = std::string(item.under) == "Point" ? point : tree.FindItem(item.under, point);
        const wxTreeItemId found = tree.FindItem(item.item, parent);
        ASSERT_TRUE(found.IsOk());
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, &tree, found);
        tree.GetEventHandler()->ProcessEvent(activate);
        Settle();
        EXPECT_EQ(Page().Combo()->GetSelection(), item.row);
        // The view's tool command follows the row: 1000 plus the row index the combo shows.
        EXPECT_EQ(View().m_toolCommandId, 1000 + item.row);
    }
}

TEST_F(PointPageOnScreen, CoordinateCreatesThePointThatTheViewThenDraws)
{
    // Opens the Point page at its first row, named "Coordinate".
    Command(32825);
    wxNotebook& tabs = Frame().Workspace().Tabs();
    ASSERT_GE(tabs.GetSelection(), 0);
    EXPECT_EQ(tabs.GetPageText(static_cast<size_t>(tabs.GetSelection())), "Point");
    EXPECT_EQ(Page().Combo()->GetSelection(), 0);
    EXPECT_EQ(Page().Combo()->GetString(0), "Coordinate");
    // The coordinate field starts with this colour. The translate test expects the same colour on
    // Point 1 once the focus moves there.
    EXPECT_EQ(Field(ID_POINT_COORDINATE).GetBackgroundColour(), wxColour(192, 220, 192));

    // "1a" is not a coordinate. Apply shows one error box and creates no point.
    TypeInto(ID_POINT_COORDINATE, "1a");
    ClickApply();
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Input error!"});
    EXPECT_TRUE(Model().m_points.empty());

    TypeInto(ID_POINT_COORDINATE, "10, 20");
    ClickApply();
    ASSERT_EQ(Model().m_points.size(), 1u);
    // The first point created gets key 1, as the output message confirms.
    const T_POINT_D& point = *Model().m_points.at(1);
    EXPECT_DOUBLE_EQ(point.xy[0], 10.0);
    EXPECT_DOUBLE_EQ(point.xy[1], 20.0);
    EXPECT_NE(Frame().Output().ShownText().find("New point [1] is created at (10.000, 20.000)."), std::string::npos);
    EXPECT_TRUE(ColourAround(ClientOf(10, 20), PointColour()));
}

TEST_F(PointPageOnScreen, DeleteRemovesAPointClickedInTheViewFromTheModelAndTheDrawing)
{
    // Point 1 in the middle, between points 2 and 3.
    for (const std::array<double, 2> xy : {std::array<double, 2>{500, 300}, std::array<double, 2>{0, 0},
                                           std::array<double, 2>{1000, 600}})
        ASSERT_TRUE(Model().CreatePointByCoordinate(xy.data()));
    // The points were added to the model directly, so the document is told of the change before
    // the view fits and redraws.
    Frame().Document().OnModelChanged();
    Settle();
    View().ZoomFit();
    // Runs the main loop a while and settles again, so the fitted drawing is finished before the
    // pixel check.
    RunMainLoop(100);
    Settle();
    const wxPoint first = ClientOf(500, 300);
    ASSERT_TRUE(ColourAround(first, PointColour()));

    // Opens the Delete row. The click then picks the point, and Apply deletes it.
    Command(32836);
    ClickInView(first);
    ClickApply();
    EXPECT_EQ(Model().m_points.count(1), 0u);
    EXPECT_EQ(Model().m_points.size(), 2u);
    EXPECT_NE(Frame().Output().ShownText().find("1 point is deleted."), std::string::npos);
    // The redrawn view no longer shows the point's colour where point 1 was.
    EXPECT_FALSE(ColourAround(first, PointColour()));
}

TEST_F(PointPageOnScreen, TheTranslateWindowShowsItsFormAndPassesClicksAndSpinsToIt)
{
    Command(32833);
    // Checks the form's starting state: the first radio of each group is chosen, and the fields of
    // the unchosen options are disabled.
    EXPECT_TRUE(DialogControl<wxRadioButton>(1043).GetValue());
    EXPECT_FALSE(DialogControl<wxRadioButton>(1044).GetValue());
    EXPECT_TRUE(DialogControl<wxRadioButton>(1008).GetValue());
    EXPECT_FALSE(Field(1046).IsEnabled());
    EXPECT_FALSE(DialogControl<wxCheckBox>(1045).IsEnabled());
    EXPECT_FALSE(Field(1018).IsEnabled());
    EXPECT_EQ(Field(1018).GetValue(), "0.000, 0.000");

    // Choosing 1044 enables its field and check box. Radio 1130 stays disabled until that check
    // box is also checked.
    ClickControl<wxRadioButton>(1044, wxEVT_RADIOBUTTON);
    EXPECT_FALSE(DialogControl<wxRadioButton>(1043).GetValue());
    EXPECT_TRUE(Field(1046).IsEnabled());
    EXPECT_TRUE(DialogControl<wxCheckBox>(1045).IsEnabled());
    EXPECT_FALSE(DialogControl<wxRadioButton>(1130).IsEnabled());
    ClickControl<wxCheckBox>(1045, wxEVT_CHECKBOX);
    EXPECT_TRUE(DialogControl<wxRadioButton>(1130).IsEnabled());
    EXPECT_TRUE(Field(1132).IsEnabled());

    auto& spin = DialogControl<wxSpinButton>(1047);
    EXPECT_EQ(spin.GetMin(), 1);
    EXPECT_EQ(spin.GetMax(), 10000);
    wxSpinEvent up(wxEVT_SPIN_UP, 1047);
    up.SetEventObject(&spin);
    // The spin event goes to the form, which updates field 1046. One step up leaves it at "2".
    spin.GetEventHandler()->ProcessEvent(up);
    Settle();
    EXPECT_EQ(Field(1046).GetValue(), "2");

    // "Defined by 2 Points" moves the focus to Point 1, which announces itself.
    ClickControl<wxRadioButton>(1009, wxEVT_RADIOBUTTON);
    EXPECT_TRUE(Field(1018).IsEnabled());
    EXPECT_FALSE(Field(1019).IsEnabled());
    // The view's pick field code changes to the value set when Point 1 takes the focus. The test
    // after this one shows it is 0 when no field is armed.
    EXPECT_EQ(View().m_pickFieldCode, 10037);
    EXPECT_EQ(Field(1018).GetBackgroundColour(), wxColour(192, 220, 192));
}

TEST_F(PointPageOnScreen, ThePickWindowListsTheModelsCurvesAndChoosesThroughTheForm)
{
    // Two horizontal lines, 50 apart. Their end points become the model's four points, and the
    // curve list shows one entry per line.
    for (const std::array<double, 4> line : {std::array<double, 4>{0, 0, 100, 0}, std::array<double, 4>{0, 50, 100, 50}})
        ASSERT_TRUE(Model().CreateLine(line.data(), line.data() + 2, 1, 0.0));
    Frame().Document().OnModelChanged();
    Command(32826);
    auto& curves = DialogControl<wxChoice>(ID_PICK_CURVE_LIST);
    ASSERT_EQ(curves.GetCount(), 2u);
    EXPECT_EQ(curves.GetString(1), "2");
    EXPECT_FALSE(curves.IsEnabled());
    EXPECT_FALSE(DialogControl<wxCheckBox>(ID_PICK_BY_SECTION).IsEnabled());
    // Checking pick-by-curve enables the curve list, which starts disabled.
    ClickControl<wxCheckBox>(ID_PICK_BY_CURVE, wxEVT_CHECKBOX);
    EXPECT_TRUE(curves.IsEnabled());
    curves.SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, ID_PICK_CURVE_LIST);
    choose.SetEventObject(&curves);
    choose.SetInt(1);
    // The choice event reaches the form. ClickApply then settles and applies the pick of the
    // second curve.
    curves.GetEventHandler()->ProcessEvent(choose);
    ClickApply();
    // The second line's two points end selected.
    const std::set<int>& selected = View().GetScene()->m_selection[KIND_POINT];
    EXPECT_EQ(selected, (std::set<int>{PointKey(3), PointKey(4)}));
}

// With Point Snap on, the user clicks between the fields (and into the view
// where nothing snaps) before the picks: once the last pick has filled its
// field, a drag around the other points selects them again.
TEST_F(PointPageOnScreen, AfterTheLastPickTheViewSelectsAgainHoweverOftenTheFieldsWereClickedInto)
{
    // Four points at the corners of a 100 square, keyed 1 to 4 in creation order, so (0, 100) is
    // point 4.
    for (const std::array<double, 2> at : {std::array<double, 2>{0, 0}, std::array<double, 2>{100, 0},
                                            std::array<double, 2>{100, 100}, std::array<double, 2>{0, 100}})
        ASSERT_TRUE(Model().CreatePointByCoordinate(at.data()));
    ShowModelFitted();
    // With point snap on, a click at (100, 0) snaps to point 2, and the field shows "100.000,
    // 0.000".
    View().m_pointSnap = 1;
    // A click that fails to reach the field stops the test at that point.
    const auto clickInto = [this](int id) { ASSERT_TRUE(ClickIntoField(Field(id))); Settle(); };
    const struct {
        const char* name;
        int command;
        std::function<void()> beforeThePicks;
        std::vector<std::pair<double, double>> picks;
        std::vector<std::pair<int, const char*>> filled;
    } cases[] = {
        {"Rotate Point: Origin, Angle, Origin again", 32834,
         [&] {
             clickInto(1141);
             clickInto(1011);
             clickInto(1141);
         },
         {{100, 0}}, {{1141, "100.000, 0.000"}}},
        {"Translate Point: Point 1 again after a click that snapped to nothing", 32833,
         [&] {
             // "Defined by 2 Points" puts the focus on Point 1.
             ClickControl<wxRadioButton>(1009, wxEVT_RADIOBUTTON);
             ClickInView(ClientOf(50, 50));
             clickInto(1018);
         },
         {{100, 0}, {100, 100}}, {{1018, "100.000, 0.000"}, {1020, "100.000, 100.000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(c.command);
        // Each command must leave the view in select mode before the picks, and it must still be
        // there after them.
        ASSERT_EQ(View().m_mouseMode, MOUSE_SELECT);
        c.beforeThePicks();
        for (const auto& [x, y] : c.picks)
            ClickInView(ClientOf(x, y));
        for (const auto& [id, text] : c.filled)
            EXPECT_EQ(Field(id).GetValue().utf8_string(), text) << id;
        EXPECT_EQ(View().m_mouseMode, MOUSE_SELECT);
        // Clears the picks' selection so that only the drag's result is checked.
        View().GetScene()->ClearSelection();
        // The drag box runs from (-10, 90) to (10, 110). It encloses only the corner (0, 100), so
        // only point 4 should end selected.
        Drag(ClientOf(-10, 90), ClientOf(10, 110));
        EXPECT_EQ(View().GetScene()->m_selection[KIND_POINT], (std::set<int>{PointKey(4)}));
    }
}

TEST_F(PointPageOnScreen, AFieldFocusedBeforeItsDialogWasHiddenArmsTheViewAgainAfterTheNextShow)
{
    const auto focusField = [this] {
        // Sends the set-focus event directly to the field, as a click into it would.
        wxFocusEvent focus(wxEVT_SET_FOCUS, ID_POINT_COORDINATE);
        focus.SetEventObject(&Field(ID_POINT_COORDINATE));
        Field(ID_POINT_COORDINATE).ProcessWindowEvent(focus);
        Settle();
    };
    Command(32825);
    focusField();
    // Focusing the coordinate field arms the view. Switching to the Delete row clears the code to
    // 0, and coming back and focusing again arms it once more.
    EXPECT_EQ(View().m_pickFieldCode, 10048);
    Command(32836);
    EXPECT_EQ(View().m_pickFieldCode, 0);
    Command(32825);
    focusField();
    EXPECT_EQ(View().m_pickFieldCode, 10048);
}

TEST_F(PointPageOnScreen, WithGridSnapAClickIntoTheFieldThenTwoClicksOnGridNodesCreateTwoPoints)
{
    View().m_gridDisplay = 1;
    View().m_gridSnap = 1;
    // Tells the document that the view's grid settings changed before the Coordinate page opens.
    Frame().Document().OnModelChanged();
    Settle();
    Command(32825);
    // The click into the field: its focus arms the view.
    wxFocusEvent focus(wxEVT_SET_FOCUS, ID_POINT_COORDINATE);
    focus.SetEventObject(&Field(ID_POINT_COORDINATE));
    Field(ID_POINT_COORDINATE).ProcessWindowEvent(focus);
    ASSERT_EQ(View().m_pickFieldCode, 10048);
    // The model's grid: nodes every 100 units; clicks a little off two nodes.
    ClickInView(ClientOf(101, 99));
    ClickInView(ClientOf(-199, 2));
    ASSERT_EQ(Model().m_points.size(), 2u);
    EXPECT_DOUBLE_EQ(Model().m_points.at(1)->xy[0], 100.0);
    EXPECT_DOUBLE_EQ(Model().m_points.at(1)->xy[1], 100.0);
    EXPECT_DOUBLE_EQ(Model().m_points.at(2)->xy[0], -200.0);
    EXPECT_DOUBLE_EQ(Model().m_points.at(2)->xy[1], 0.0);
    EXPECT_TRUE(ColourAround(ClientOf(100, 100), PointColour()));
}

}  // namespace
