#pragma once
// The one-line text fields of the program's dialogs. What a field holds
// decides where its text stands: names and file paths from the left, as they
// are read; numbers from the right, so that their digits line up.

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

enum class FieldHolds { NameOrPath, Number };

// The field's alignment style (wxTE_LEFT or wxTE_RIGHT).
long FieldAlignment(FieldHolds holds);

// A field with that alignment, plus any further style (read-only, say).
wxTextCtrl* NewDialogField(wxWindow* parent, int id, FieldHolds holds, const wxString& text = wxEmptyString,
                           const wxSize& size = wxDefaultSize, long style = 0);
