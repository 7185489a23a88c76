/*
 * Edits the section model's grid: the number of lines across and down and the spacing between
 * them. GridSettingForm turns its stored numbers into field text and back, and Accept stores them
 * only when all three fields read. RunGridSettingCommand seeds the form from the model. After OK,
 * it hands the form's values to the document and has the view render again.
 */
#include "tools/GridSettingDlg.h"

#include "frame/DialogNumbers.h"
#include "frame/DialogTextFields.h"
#include "frame/TarvokrtDoc.h"
#include "tools/ModalDialogParts.h"
#include "view/TarvokrtView.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

GridSettingFields GridSettingForm::Fields() const
{
    // Counts are shown as integer text and the size as real text, in the struct's order:
    // horizontal, size, vertical.
    return GridSettingFields{IntegerFieldText(m_horizontalCount), RealFieldText(m_gridSize),
                             IntegerFieldText(m_verticalCount)};
}

std::optional<int> GridSettingForm::Accept(const GridSettingFields& fields, IMessageBoxPort& boxes)
{
    int horizontal = 0;
    double size = 0.0;
    int vertical = 0;
    // A refused field's id comes back before any member is set, so the form keeps its earlier
    // values.
    const std::optional<int> refused = ReadNumberFields({{fields.horizontal, &horizontal, ID_GRID_HORIZONTAL},
                                                         {fields.size, &size, ID_GRID_SIZE},
                                                         {fields.vertical, &vertical, ID_GRID_VERTICAL}},
                                                        boxes);
    if (refused)
        return refused;
    m_horizontalCount = horizontal;
    m_gridSize = size;
    m_verticalCount = vertical;
    return std::nullopt;
}

CGridToolDlg::CGridToolDlg(wxWindow* parent, IMessageBoxPort& boxes, const GridSettingForm& values)
    : CDlgMove(parent, "Grid Setting"), boxes_(boxes), form_(values)
{
    const GridSettingFields fields = form_.Fields();
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* box = group->GetStaticBox();
    // Two columns, label then field; rows are 4 pixels apart and columns 8.
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    const auto addField = [&](const char* label, int id, const std::string& text) {
        auto* field = NewDialogField(box, id, FieldHolds::Number, text);
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field);
        return field;
    };
    // The screen shows the size first, while the struct keeps horizontal, size, vertical; the ids
    // keep each field tied to its value.
    size_ = addField("Grid Size", ID_GRID_SIZE, fields.size);
    horizontal_ = addField("N(Horizontal)", ID_GRID_HORIZONTAL, fields.horizontal);
    vertical_ = addField("N(Vertical)", ID_GRID_VERTICAL, fields.vertical);
    group->Add(grid, 0, wxALL, 6);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND | wxALL, 6);
    sizer->Add(OkCancelButtons(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CGridToolDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

bool CGridToolDlg::AcceptFields()
{
    // Built in the struct's order (horizontal, size, vertical), not the order the fields appear on
    // screen.
    const GridSettingFields fields{horizontal_->GetValue().utf8_string(), size_->GetValue().utf8_string(),
                                   vertical_->GetValue().utf8_string()};
    return TakenOrFocused(*this, form_.Accept(fields, boxes_));
}

void CGridToolDlg::OnOk(wxCommandEvent&)
{
    if (AcceptFields())
        EndModal(wxID_OK);
}

void RunGridSettingCommand(wxWindow* parent, CTarvokrtDoc& document, CTarvokrtView& view, IMessageBoxPort& boxes)
{
    const CSectModel& model = *document.GetModel();
    GridSettingForm values;
    values.m_horizontalCount = model.m_gridCountX;
    values.m_verticalCount = model.m_gridCountY;
    values.m_gridSize = model.m_gridSize;
    CGridToolDlg dialog(parent, boxes, values);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The document's SetGrid takes the horizontal count, the vertical count and then the size, a
    // different order from the form's fields.
    document.SetGrid(dialog.Form().m_horizontalCount, dialog.Form().m_verticalCount, dialog.Form().m_gridSize);
    // The flag is set before Refresh so that the repaint Refresh asks for sees it.
    view.m_reRender = 1;
    view.Refresh(true);
}
