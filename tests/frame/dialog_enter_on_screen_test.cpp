// Enter typed in the modal settings and list dialogs of the real program goes
// to the focused control and never presses the default button, and neither
// Enter nor Escape closes the Setting dialog. The key comes as GTK gets it
// from the keyboard, into the dialog's own modal loop.

#include "key_press.h"
#include "program_on_screen.h"
#include "support/TestDataFolders.h"

#include "frame/MainFrame.h"
#include "frame/ToolbarTable.h"
#include "frame/ViewSetDlg.h"
#include "model/SectModel.h"
#include "tools/DxfImportDlg.h"
#include "tools/GridSettingDlg.h"
#include "tools/MaterialDlgs.h"
#include "tools/MaterialForms.h"
#include "tools/ResultListDlg.h"
#include "view/TarvokrtView.h"

#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Types into the dialog named by the test once it runs its own loop, and
// notes the code its modal run ends with.
class TypingHook : public wxModalDialogHook {
public:
    void Expect(const char* dialogTitle, std::function<void(wxDialog&)> typing)
    {
        title = dialogTitle;
        type = std::move(typing);
        typed = false;
        endedWith = wxID_NONE;
    }
    int Enter(wxDialog* dialog) override
    {
        if (dialog->GetTitle() == title && !typed) {
            typed = true;
            dialog->CallAfter([this, dialog] { type(*dialog); });
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog->GetTitle() == title)
            endedWith = dialog->GetReturnCode();
    }

    std::string title;
    std::function<void(wxDialog&)> type;
    bool typed = false;
    int endedWith = wxID_NONE;
};

// The window with the id that shows in the dialog (the Setting dialog's
// pages repeat ids).
wxWindow* ShownWithId(wxWindow& window, int id)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->GetId() == id && child->IsShownOnScreen())
            return child;
        if (wxWindow* inner = ShownWithId(*child, id))
            return inner;
    }
    return nullptr;
}

wxWindow& Control(wxDialog& dialog, int id)
{
    wxWindow* control = ShownWithId(dialog, id);
    EXPECT_NE(control, nullptr) << id;
    return control ? *control : dialog;
}

class DialogEnterOnScreen : public ProgramOnScreen {
protected:
    void SetUpOnScreen() override
    {
        ASSERT_TRUE(Start("KLX 1"));
        AnswerDialogsWith(hook);
    }

    // The control takes the keyboard focus in the shown dialog, holding the
    // text when it is a field; then the key is pressed there.
    static void PressIn(wxDialog& dialog, wxWindow& control, const char* text, unsigned key)
    {
        if (auto* field = dynamic_cast<wxTextCtrl*>(&control))
            field->ChangeValue(wxString::FromUTF8(text));
        SendWindowFocus(dialog, true);
        control.SetFocus();
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_TRUE(focus && (focus == &control || control.IsDescendant(focus))) << dialog.GetTitle();
        PressKey(dialog, key);
    }

    TypingHook hook;
};

TEST_F(DialogEnterOnScreen, EnterGoesToTheFocusedControlAndNeverPressesTheDefaultButton)
{
    ASSERT_TRUE(Model().CreateMaterial(1, "Steel", 210000.0, 0.3));
    const std::string drawing = (PinnedDxfFolder() / "issue1106.dxf").string();
    MaterialItemForm item;
    item.SetMaterial(1, "Steel", 210000.0, 0.3);
    const struct {
        const char* title;
        std::function<void()> open;
        int control;
        const char* text;  // typed into a field before Enter
    } cases[] = {
        {"Setting", [this] { Command(CMD_SETTING); }, ID_TOLERANCE_FIELD, "0.5"},
        {"Grid Setting", [this] { Command(CMD_GRID_SETTING); }, ID_GRID_SIZE, "7"},
        {"Import AutoCAD DXF", [this] { Command(CMD_IMPORT_DXF); }, ID_DXF_FILE_NAME, drawing.c_str()},
        {"Add/Modify Material",
         [&] {
             CMaterialItem dialog(&Frame(), item, Model(), user);
             dialog.ShowModal();
         },
         ID_MATERIAL_NAME, "Timber"},
        {"Result List",
         [this] {
             CResultListDlg dialog(&Frame(), Model(), user, PictureColours{}, [] {});
             dialog.ShowModal();
         },
         ID_RESULT_GRID, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        hook.Expect(c.title, [&c](wxDialog& dialog) {
            PressIn(dialog, Control(dialog, c.control), c.text, GDK_KEY_Return);
        });
        c.open();
        EXPECT_TRUE(hook.typed);
        // Ended by the test's own closing, as Cancel does; the default
        // button (OK or Close) was not pressed.
        EXPECT_EQ(hook.endedWith, wxID_CANCEL);
    }
    EXPECT_EQ(Model().m_tolerance, 1.0);
    EXPECT_EQ(Model().m_gridSize, 100.0);
    EXPECT_TRUE(Model().m_curves.empty());
    EXPECT_EQ(item.name, "Steel");
}

TEST_F(DialogEnterOnScreen, EnterOnAMaterialOfTheListChoosesItAndTheListStaysOpen)
{
    ASSERT_TRUE(Model().CreateMaterial(1, "Steel", 210000.0, 0.3));
    long chosen = -1;
    bool openAfterTheKey = false;
    hook.Expect("Material List", [&](wxDialog& dialog) {
        auto* list = dynamic_cast<wxListView*>(dialog.FindWindow(ID_MATERIAL_LIST));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 1);
        list->Select(0);
        list->Focus(0);
        // The choice is caught before the list opens the material for
        // modifying.
        list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [&chosen](wxListEvent& event) { chosen = event.GetIndex(); });
        PressIn(dialog, *list, "", GDK_KEY_Return);
        openAfterTheKey = dialog.IsModal();
    });
    Command(CMD_MATERIAL_LIST);
    ASSERT_TRUE(hook.typed);
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(openAfterTheKey);
    EXPECT_EQ(hook.endedWith, wxID_CANCEL);
}

TEST_F(DialogEnterOnScreen, NeitherEnterNorEscapeClosesTheSettingDialog)
{
    for (unsigned key : {GDK_KEY_Return, GDK_KEY_KP_Enter, GDK_KEY_Escape}) {
        SCOPED_TRACE(key);
        bool openAfterTheKey = false;
        hook.Expect("Setting", [&](wxDialog& dialog) {
            PressIn(dialog, Control(dialog, ID_ANGLE_STEP_FIELD), "5", key);
            openAfterTheKey = dialog.IsModal();
        });
        Command(CMD_SETTING);
        EXPECT_TRUE(openAfterTheKey);
        EXPECT_EQ(hook.endedWith, wxID_CANCEL);
    }
    EXPECT_EQ(Model().m_angleStep, 10.0);
}

}  // namespace
