/*
 * Builds dialog text fields whose alignment is chosen by what they hold, OR-ed into any style the
 * caller gives.
 */
#include "frame/DialogTextFields.h"

#include <wx/textctrl.h>

long FieldAlignment(FieldHolds holds)
{
    return holds == FieldHolds::Number ? wxTE_RIGHT : wxTE_LEFT;
}

wxTextCtrl* NewDialogField(wxWindow* parent, int id, FieldHolds holds, const wxString& text, const wxSize& size,
                           long style)
{
    return new wxTextCtrl(parent, id, text, wxDefaultPosition, size, style | FieldAlignment(holds));
}
