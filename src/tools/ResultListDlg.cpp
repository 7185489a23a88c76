/*
 * Shows one calculated section at a time: a picture, its base material and a grid of its eleven
 * calculated values, with a choice of section and of list order. The section choice and
 * m_sectionIds are filled together, so entry i of the choice names section m_sectionIds[i], and
 * every lookup goes through that index. The value texts last shown are kept in shownTexts_. Modify
 * hands them, with the edited cells, to ApplyResultEdits, which writes only what changed; after a
 * write the afterWrite callback lets the document react. RunResultListCommand opens the dialog
 * modally over the document's model.
 */
#include "tools/ResultListDlg.h"

#include "frame/DialogTextFields.h"
#include "frame/TarvokrtDoc.h"
#include "model/SectModel.h"
#include "model/UserPorts.h"
#include "tools/BaseGridWnd.h"
#include "view/TarvokrtView.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const wxColour kHeaderColour(192, 220, 220);
// Row captions, one per calculated value; entry i labels grid row i + 1, since row 0 is the header
// row.
const char* const kRowCaptions[RESULT_COUNT] = {"Area", "SAx",   "SAy",   "Ixx",   "Iyy",  "Ixy",
                                                "J",    "(+)Cx", "(-)Cx", "(+)Cy", "(-)Cy"};
constexpr int kDialogWidth = 300;

}  // namespace

CResultListDlg::CResultListDlg(wxWindow* parent, CSectModel& model, IMessageBoxPort& boxes,
                               const PictureColours& colours, std::function<void()> afterWrite)
    : CDlgMove(parent, "Result List", wxCAPTION), model_(model), boxes_(boxes), afterWrite_(std::move(afterWrite))
{
    // The picture panel keeps a reference to the model and its own copy of the colours, and
    // redraws when ShowSection is called.
    picture_ = new CResultListDraw(this, ID_RESULT_PICTURE, wxSize(kDialogWidth, 220), model_, colours);
    section_ = new wxChoice(this, ID_RESULT_SECTION);
    baseMaterial_ = NewDialogField(this, ID_RESULT_BASE_MATERIAL, FieldHolds::NameOrPath, wxEmptyString,
                                   wxDefaultSize, wxTE_READONLY);
    grid_ = new CBaseGridWnd(this, ID_RESULT_GRID, RESULT_COUNT, 1);
    // Every row shows without scrolling.
    grid_->SetInitialSize(wxSize(kDialogWidth, (RESULT_COUNT + 1) * grid_->GetDefaultRowSize() + 4));
    // The list-order picker; its entries are appended in kResultListOrderNames order, so a
    // selection index equals a ResultListOrder code.
    auto* orderBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    listOrder_ = new wxChoice(orderBox->GetStaticBox(), ID_RESULT_LIST_ORDER);
    for (const char* name : kResultListOrderNames)
        listOrder_->Append(name);
    orderBox->Add(new wxStaticText(orderBox->GetStaticBox(), wxID_ANY, "List Order"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    orderBox->Add(listOrder_, 1);

    // Label and control pairs; column 1 grows, so the section choice and the material field
    // stretch with the dialog.
    auto* fields = new wxFlexGridSizer(2, 4, 6);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, "Section"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(section_, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, "Base Material"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(baseMaterial_, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_RESULT_MODIFY, "Modify"), 0, wxRIGHT, 6);
    buttons->AddStretchSpacer();
    auto* close = new wxButton(this, wxID_OK, "Close");
    close->SetDefault();
    buttons->Add(close);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(picture_, 0, wxALL, 6);
    sizer->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(grid_, 0, wxALL, 6);
    sizer->Add(orderBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
    // Escape ends the dialog as Close does; Modify is never the cancel.
    SetEscapeId(wxID_OK);

    Bind(wxEVT_CHOICE, &CResultListDlg::OnSelchangeSection, this, ID_RESULT_SECTION);
    Bind(wxEVT_CHOICE, &CResultListDlg::OnSelchangeListOrder, this, ID_RESULT_LIST_ORDER);
    Bind(wxEVT_BUTTON, &CResultListDlg::OnModify, this, ID_RESULT_MODIFY);

    // InitGrid splits the grid's client width between its columns, so it runs after the layout has
    // sized the grid. SelectListOrder then fills the section list and shows its first entry.
    InitGrid();
    SelectListOrder(ORDER_CREATION);
    CentreOnParent();
}

// Column 0 holds captions and column 1 values, with row 0 as the header; a client width of 300
// gives columns of 60 and 240 pixels.
void CResultListDlg::InitGrid()
{
    const int width = grid_->GetClientSize().x;
    grid_->SetColSize(0, static_cast<int>(width * 0.2));
    grid_->SetColSize(1, static_cast<int>(width * 0.8));
    // Paints the whole caption column in the header colour before the loop below writes each
    // caption.
    grid_->SetCellStyle(1, 0, RESULT_COUNT, 0, "", *wxBLACK, kHeaderColour, GRID_ALIGN_CENTRE, false);
    grid_->SetCellStyle(0, 1, 0, 1, LengthUnitHeader(model_.m_lengthUnit), *wxBLACK, kHeaderColour,
                        GRID_ALIGN_CENTRE, false);
    grid_->SetCellStyle(0, 0, 0, 0, "", *wxBLACK, kHeaderColour, GRID_ALIGN_CENTRE, false);
    for (int row = 0; row < RESULT_COUNT; ++row)
        grid_->SetCellStyle(row + 1, 0, row + 1, 0, kRowCaptions[row], *wxBLACK, kHeaderColour, GRID_ALIGN_CENTRE,
                            false);
    // The user starts at the first value.
    grid_->SetGridCursor(1, 1);
}

// Rebuilds the choice and the parallel id list from scratch. A section listed without a location
// gets " (*)" after its name, and one information message is shown per call when any such entry
// exists.
void CResultListDlg::FillSectionList(int listOrder)
{
    section_->Clear();
    m_sectionIds.clear();
    bool anyUnlocated = false;
    for (const ListedSection& listed : ::FillSectionList(model_, listOrder)) {
        const T_SECTION_D* section = model_.FindSection(listed.id);
        section_->Append(wxString::FromUTF8(section->name + (listed.unlocated ? " (*)" : "")));
        m_sectionIds.push_back(listed.id);
        anyUnlocated = anyUnlocated || listed.unlocated;
    }
    if (anyUnlocated)
        boxes_.ShowMessage(BoxKind::Information,
                           "Section for which the location is not specified has the tag \"(*)\".");
}

void CResultListDlg::SelectListOrder(int listOrder)
{
    // Setting the selection in code sends no wxEVT_CHOICE, so the list is rebuilt here directly.
    listOrder_->SetSelection(listOrder);
    ListAgainInChosenOrder();
}

// Used on opening and on each change of list order. With an empty list nothing is selected, and
// the picture, material and grid keep what they showed.
void CResultListDlg::ListAgainInChosenOrder()
{
    FillSectionList(listOrder_->GetSelection());
    if (!m_sectionIds.empty()) {
        section_->SetSelection(0);
        ShowChosenSection();
    }
    section_->SetFocus();
}

void CResultListDlg::ShowChosenSection()
{
    // GetSelection gives wxNOT_FOUND (-1) when nothing is chosen, and the range check turns that
    // away.
    const int index = section_->GetSelection();
    if (index < 0 || index >= static_cast<int>(m_sectionIds.size()))
        return;
    const int id = m_sectionIds[index];
    const T_SECTION_D* section = model_.FindSection(id);
    // A section that is no longer in the model clears the material field. The picture is still
    // given the id and falls back to its title card, while the grid keeps its old values.
    baseMaterial_->ChangeValue(section ? wxString::FromUTF8(BaseMaterialText(model_, *section)) : wxString());
    picture_->ShowSection(id);
    if (section)
        ShowSectionValues(*section);
}

void CResultListDlg::ShowSectionValues(const T_SECTION_D& section)
{
    // Closes an open cell editor first, so it does not stay open over the cells rewritten below.
    if (grid_->IsCellEditControlEnabled())
        grid_->DisableCellEditControl();
    // The baseline Modify compares against: a cell whose text still equals it counts as untouched.
    shownTexts_ = ResultValueTexts(section);
    for (int row = 0; row < RESULT_COUNT; ++row)
        grid_->SetCellStyle(row + 1, 1, row + 1, 1, shownTexts_[row], *wxBLACK, *wxWHITE, GRID_ALIGN_RIGHT, false);
}

// Returns true only when something was written; with no section chosen, or with every cell
// matching shownTexts_, nothing happens.
bool CResultListDlg::Modify()
{
    const int index = section_->GetSelection();
    if (index < 0 || index >= static_cast<int>(m_sectionIds.size()))
        return false;
    // A value still being typed counts as entered.
    if (grid_->IsCellEditControlEnabled())
        grid_->DisableCellEditControl();
    ResultCellTexts cells;
    for (int row = 0; row < RESULT_COUNT; ++row)
        cells[row] = grid_->GetCellText(row + 1, 1);
    // m_bUndoOpened is passed by reference, so only the first write while the dialog is open
    // begins the undo action.
    const ResultEditOutcome outcome =
        ApplyResultEdits(model_, m_sectionIds[index], shownTexts_, cells, m_bUndoOpened, boxes_);
    // refusedRow indexes the texts, so the grid row is one more; a refused area (index 0) puts the
    // cursor on row 1.
    if (outcome.refusedRow) {
        grid_->SetGridCursor(*outcome.refusedRow + 1, 1);
        grid_->MakeCellVisible(*outcome.refusedRow + 1, 1);
        grid_->SetFocus();
        return false;
    }
    if (!outcome.written)
        return false;
    // What is now stored is what a later Modify compares with.
    shownTexts_ = cells;
    // Runs after each successful write, not on closing.
    if (afterWrite_)
        afterWrite_();
    return true;
}

void CResultListDlg::OnSelchangeSection(wxCommandEvent&)
{
    ShowChosenSection();
}

void CResultListDlg::OnSelchangeListOrder(wxCommandEvent&)
{
    ListAgainInChosenOrder();
}

void CResultListDlg::OnModify(wxCommandEvent&)
{
    // Modify's result is not used here; a refusal has already moved the cursor to the refused
    // cell.
    Modify();
}

// The dialog lives on this stack frame for the whole modal loop, so the callback's reference to
// the document stays valid. Each write marks the document modified and redraws every view.
void RunResultListCommand(wxWindow* parent, CTarvokrtDoc& document, CTarvokrtView& view, IMessageBoxPort& boxes)
{
    CResultListDlg dialog(parent, *document.GetModel(), boxes, PictureColoursOf(*view.GetScene()), [&document] {
        document.SetModifiedFlag(true);
        document.RedrawAllViews();
    });
    dialog.ShowModal();
}
