/*
 * Two dialogs for a document's materials: a list with Add, Modify and Delete, and a form for one
 * material's id, name, modulus and Poisson's ratio. MaterialListForm holds the list's logic.
 * CMaterialList owns the wxListView, attaches it to that form, and gives the form a callback that
 * runs CMaterialItem modally for each item the form wants edited, reporting whether OK closed it.
 * Each button runs a form command on the row selected in the view and then selects the row the
 * form reports.
 */
#include "tools/MaterialDlgs.h"

#include "frame/DialogTextFields.h"
#include "frame/TarvokrtDoc.h"
#include "tools/ModalDialogParts.h"
#include "view/TarvokrtView.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int FIELD_WIDTH = 110;

}  // namespace

CMaterialItem::CMaterialItem(wxWindow* parent, MaterialItemForm& item, const CSectModel& model,
                             IMessageBoxPort& boxes)
    : CDlgMove(parent, "Add/Modify Material"), item_(item), model_(model), boxes_(boxes)
{
    const MaterialItemFields fields = item_.InitialFields(model_);
    // Fields hold numbers unless told otherwise; only the name passes NameOrPath.
    const auto addField = [](wxWindow* owner, wxFlexGridSizer* grid, const char* label, int id,
                             const std::string& text, FieldHolds holds = FieldHolds::Number) {
        auto* field = NewDialogField(owner, id, holds, wxString::FromUTF8(text), wxSize(FIELD_WIDTH, -1));
        grid->Add(new wxStaticText(owner, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field);
        return field;
    };
    auto* top = new wxFlexGridSizer(2, 4, 8);
    id_ = addField(this, top, "ID", ID_MATERIAL_ID, fields.id);
    name_ = addField(this, top, "Name", ID_MATERIAL_NAME, fields.name, FieldHolds::NameOrPath);
    // In modify mode the id is shown but cannot be changed, so an edit keeps the material it
    // started from.
    id_->Enable(!item_.ModifyMode());

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, " Property ");
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    modulus_ = addField(group->GetStaticBox(), grid, "Modulus of Elasticity", ID_MATERIAL_MODULUS,
                        fields.elasticModulus);
    ratio_ = addField(group->GetStaticBox(), grid, "Poisson's Ratio", ID_MATERIAL_RATIO, fields.poissonRatio);
    group->Add(grid, 0, wxALL, 6);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxALL, 10);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(OkCancelButtons(this), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (AcceptFields())
            EndModal(wxID_OK);
    }, wxID_OK);
    CentreOnParent();
}

bool CMaterialItem::AcceptFields()
{
    const MaterialItemFields fields{id_->GetValue().utf8_string(), name_->GetValue().utf8_string(),
                                    modulus_->GetValue().utf8_string(), ratio_->GetValue().utf8_string()};
    // A refused field's id from Accept keeps the dialog open; the model is passed along so that
    // Accept can check the input against it.
    return TakenOrFocused(*this, item_.Accept(fields, model_, boxes_));
}

CMaterialList::CMaterialList(wxWindow* parent, IToolDocument& document, IMessageBoxPort& boxes,
                             std::function<void()> redrawViewNow)
    : CDlgMove(parent, "Material List"), document_(document), boxes_(boxes),
      form_(document, boxes, [this](MaterialItemForm& item) { return RunItem(item); }, std::move(redrawViewNow))
{
    listView_ = new wxListView(this, ID_MATERIAL_LIST, wxDefaultPosition, wxSize(280, 200),
                               wxLC_REPORT | wxLC_SINGLE_SEL);
    form_.List().Attach(listView_);
    form_.Fill();

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // Each id is turned into int so that every pair has the same type, which the braced list
    // needs.
    for (const auto& [id, label] : {std::pair{int{ID_MATERIAL_ADD}, "Add"},
                                    std::pair{int{ID_MATERIAL_MODIFY}, "Modify"},
                                    std::pair{int{ID_MATERIAL_DELETE}, "Delete"}})
        buttons->Add(new wxButton(this, id, label), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->AddStretchSpacer();
    // Close carries wxID_OK, which nothing here binds, so the dialog's own OK handling ends it.
    auto* close = new wxButton(this, wxID_OK, "Close");
    close->SetDefault();
    buttons->Add(close, 0, wxEXPAND);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(listView_, 1, wxEXPAND | wxALL, 8);
    sizer->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunOnSelection(&MaterialListForm::Add); }, ID_MATERIAL_ADD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunOnSelection(&MaterialListForm::Modify); }, ID_MATERIAL_MODIFY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunOnSelection(&MaterialListForm::Delete); }, ID_MATERIAL_DELETE);
    // Activating a row, by double-click or Enter, acts as Modify.
    listView_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { RunOnSelection(&MaterialListForm::Modify); });
    CentreOnParent();
}

void CMaterialList::RunOnSelection(void (MaterialListForm::*command)())
{
    // GetFirstSelected gives -1 when no row is selected, and the form is told that as well.
    form_.SelectRow(static_cast<int>(listView_->GetFirstSelected()));
    (form_.*command)();
    // The form's row after the command may differ from the one given; a negative row leaves the
    // view's selection as it is.
    const long row = form_.SelectedRow();
    if (row < 0)
        return;
    listView_->Select(row);
    listView_->Focus(row);
}

bool CMaterialList::RunItem(MaterialItemForm& item)
{
    // The model is fetched from the document each time, so the item dialog checks against the
    // current materials.
    CMaterialItem dialog(this, item, *document_.GetModel(), boxes_);
    return dialog.ShowModal() == wxID_OK;
}

void RunMaterialListCommand(wxWindow* parent, CTarvokrtDoc& document, CTarvokrtView& view, IMessageBoxPort& boxes)
{
    // Update after Refresh repaints the view at once, even while this modal dialog is still open.
    CMaterialList dialog(parent, document, boxes, [&view] {
        view.Refresh(true);
        view.Update();
    });
    dialog.ShowModal();
}
