// Enter in the dialog bases never presses the default button, wherever it is
// typed: in a one-line text field, a multi-line one or a list.

#include "frame/DlgBases.h"
#include "view/support/GuiTestEnvironment.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace {

template <class Dialog>
class EnterDialog : public Dialog {
public:
    EnterDialog() : Dialog(nullptr, "Enter")
    {
        field = new wxTextCtrl(this, wxID_ANY);
        lines = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        list = new wxListBox(this, wxID_ANY);
        ok = new wxButton(this, wxID_OK, "OK");
        ok->SetDefault();
        // Counted, and the dialog is not ended: it never ran modally.
        this->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++presses; }, wxID_OK);
    }

    // Enter as the toolkit hands the dialog a key typed in the control.
    void Enter(wxWindow& control)
    {
        wxKeyEvent enter(wxEVT_CHAR_HOOK);
        enter.m_keyCode = WXK_RETURN;
        enter.SetEventObject(&control);
        this->GetEventHandler()->ProcessEvent(enter);
    }

    wxTextCtrl* field;
    wxTextCtrl* lines;
    wxListBox* list;
    wxButton* ok;
    int presses = 0;
};

template <class Dialog>
class DialogBases : public testing::Test {
protected:
    void SetUp() override
    {
        if (!RequireDisplay())
            GTEST_SKIP();
    }
};

using Bases = testing::Types<CDlgMove, CDlgChild>;
TYPED_TEST_SUITE(DialogBases, Bases);

TYPED_TEST(DialogBases, EnterTypedInAnyControlNeverPressesTheDefaultButton)
{
    EnterDialog<TypeParam> dialog;
    for (wxWindow* control : {static_cast<wxWindow*>(dialog.field), static_cast<wxWindow*>(dialog.lines),
                              static_cast<wxWindow*>(dialog.list)})
        dialog.Enter(*control);
    EXPECT_EQ(dialog.presses, 0);
}

}  // namespace
