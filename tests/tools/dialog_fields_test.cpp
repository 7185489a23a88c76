// The text fields of the dialogs: names and file paths stand left-aligned,
// numbers right-aligned, and Enter typed in any of a modal dialog's fields
// leaves its default button unpressed.

#include "frame/ToolPageContext.h"
#include "model/SectModel.h"
#include "support/ScriptedUserPorts.h"
#include "tools/CalcToolDialogs.h"
#include "tools/DxfImportDlg.h"
#include "tools/GridSettingDlg.h"
#include "tools/MaterialDlgs.h"
#include "tools/ResultListDlg.h"
#include "view/support/GuiTestEnvironment.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Every text field under the window, at any depth.
std::vector<wxTextCtrl*> TextFields(wxWindow& window)
{
    std::vector<wxTextCtrl*> fields;
    // Depth-first: a window comes before its descendants, and a found field is searched for
    // children too.
    for (wxWindow* child : window.GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(field);
        const std::vector<wxTextCtrl*> inner = TextFields(*child);
        fields.insert(fields.end(), inner.begin(), inner.end());
    }
    return fields;
}

// The ids of the fields that hold names or paths; every other holds a number.
void ExpectAlignedByContent(wxWindow& window, const std::set<int>& namesAndPaths)
{
    // Fails when the window has no text fields at all, so a dialog whose fields moved elsewhere
    // cannot pass unchecked.
    const std::vector<wxTextCtrl*> fields = TextFields(window);
    EXPECT_FALSE(fields.empty());
    std::set<int> found;
    for (wxTextCtrl* field : fields) {
        // Alignment is read from the wxTE_RIGHT style flag the field was created with.
        const bool right = field->HasFlag(wxTE_RIGHT);
        if (namesAndPaths.count(field->GetId())) {
            found.insert(field->GetId());
            EXPECT_FALSE(right) << "name or path field " << field->GetId() << " stands right-aligned";
        } else {
            EXPECT_TRUE(right) << "number field " << field->GetId() << " is not right-aligned";
        }
    }
    // Catches a listed name or path id that no field carries.
    EXPECT_EQ(found, namesAndPaths);
}

class DialogFields : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp skips the test body as well when no display can be had.
        if (!RequireDisplay())
            GTEST_SKIP();
    }

    // Enter typed in any of the dialog's text fields does not press its
    // default button (a press would be caught at the button, before the
    // dialog acts).
    static void ExpectEnterLeavesTheDefaultButton(wxDialog& dialog)
    {
        // The default item has to be an enabled button; otherwise zero presses would prove
        // nothing.
        auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
        ASSERT_NE(button, nullptr) << dialog.GetTitle();
        EXPECT_TRUE(button->IsEnabled());
        int presses = 0;
        wxEvtHandler catcher;
        // The handler does not call Skip, so a press it counts goes no further.
        catcher.Bind(wxEVT_BUTTON, [&presses](wxCommandEvent&) { ++presses; });
        // Pushed onto the button's handler stack, the catcher sees the button's events before the
        // button itself does.
        button->PushEventHandler(&catcher);
        const std::vector<wxTextCtrl*> fields = TextFields(dialog);
        for (wxTextCtrl* field : fields) {
            for (int key : {WXK_RETURN, WXK_NUMPAD_ENTER}) {
                // Both Enter keys reach the dialog as char-hook events with the field as their
                // source, as keys typed in that field would.
                wxKeyEvent enter(wxEVT_CHAR_HOOK);
                enter.m_keyCode = key;
                enter.SetEventObject(field);
                dialog.GetEventHandler()->ProcessEvent(enter);
            }
        }
        // Popped before the local catcher is destroyed, so the button is not left holding it.
        button->PopEventHandler();
        // Checked after the loop so a dialog without fields fails instead of passing with zero
        // presses.
        EXPECT_FALSE(fields.empty()) << dialog.GetTitle();
        EXPECT_EQ(presses, 0) << dialog.GetTitle();
    }

    // The fixture's user and model are handed to the dialogs' constructors and outlive each
    // dialog.
    ScriptedUserPorts user;
    CSectModel model;
};

TEST_F(DialogFields, TheModalDialogsAlignTheirFieldsByWhatTheyHoldAndEnterLeavesTheirDefaultButton)
{
    // The forms are declared before the cases so every dialog made from them can keep referring to
    // them.
    GridSettingForm grid;
    MaterialItemForm material;
    const struct {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
        std::set<int> namesAndPaths;
    } cases[] = {
        {"DXF import", [&] { return std::make_unique<CImportDXFDlg>(nullptr, user); }, {ID_DXF_FILE_NAME}},
        {"grid setting", [&] { return std::make_unique<CGridToolDlg>(nullptr, user, grid); }, {}},
        {"material", [&] { return std::make_unique<CMaterialItem>(nullptr, material, model, user); },
         {ID_MATERIAL_NAME}},
        {"result list",
         [&] { return std::make_unique<CResultListDlg>(nullptr, model, user, PictureColours{}, [] {}); },
         {ID_RESULT_BASE_MATERIAL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each dialog is made fresh, checked without ever being shown modally, and destroyed at
        // the end of its iteration.
        std::unique_ptr<wxDialog> dialog = c.make();
        ExpectAlignedByContent(*dialog, c.namesAndPaths);
        ExpectEnterLeavesTheDefaultButton(*dialog);
    }
}

TEST_F(DialogFields, TheCalculationPagesDialogsShowTheFileNameLeftAndTheMeshSizeRight)
{
    // The calculation pages' dialogs need a parent window; a bare frame serves.
    wxFrame page(nullptr, wxID_ANY, "page");
    ToolPageContext context;
    CalcForm calcForm;
    ExportForm exportForm;
    CAToolCalc calc(&page, calcForm, context);
    // Calculate has no name field, so every field, the mesh size included, must be right-aligned;
    // Export's file name must be left-aligned.
    ExpectAlignedByContent(calc, {});
    CAToolExport exportDialog(&page, exportForm, context);
    ExpectAlignedByContent(exportDialog, {ID_CALC_EXPORT_FILE_NAME});
}

}  // namespace
