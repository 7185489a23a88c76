/*
 * Runs the modal dialog that gathers a DXF drawing's path and the translation and rotation to
 * import it with. DxfImportForm holds the accepted values, and the dialog fills its fields from
 * InitialFields. On OK the dialog passes what the fields show to Accept, which reads the numbers,
 * checks the path and stores the values only when every check passes; otherwise it returns the id
 * of the refused field, and the dialog stays open. The browse button goes through chooseFile_, and
 * a successful pick is written back into the path field.
 */
#include "tools/DxfImportDlg.h"

#include "frame/DialogNumbers.h"
#include "frame/DialogTextFields.h"
#include "frame/LabelFitButton.h"
#include "model/TextFormat.h"
#include "model/UserPorts.h"
#include "tools/ModalDialogParts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

namespace {

// A cancelled file dialog returns an empty string, which Browse takes as no choice.
std::string ChooseDxfFile(wxWindow* parent)
{
    wxFileDialog dialog(parent, "Open", wxEmptyString, wxEmptyString, wxString::FromUTF8(DxfFileWildcard()),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string() : std::string();
}

// Shows the end of the path, where the file's name is.
void ShowPath(wxTextCtrl& field, const std::string& path)
{
    // ChangeValue, unlike SetValue, sends no text event, so showing a path never looks like
    // typing.
    field.ChangeValue(wxString::FromUTF8(path));
    // Moving the caret to the end scrolls a long path so that its last part shows in the field.
    field.SetInsertionPointEnd();
}

}  // namespace

std::string DxfFileWildcard()
{
    // The toolkit's file dialog matches patterns case by case, and drawings
    // come as .dxf and .DXF alike.
    return "AutoCAD DXF Files (*.dxf)|*.[dD][xX][fF]";
}

// Keeps the path and its stem, the name without folder or extension; for example
// "C:/maps/site.DXF" gives "site".
void DxfImportForm::Choose(const std::string& path)
{
    chosenPath_ = path;
    fileTitle_ = std::filesystem::path(path).stem().string();
}

// An empty pick leaves the chosen path as it was, and false tells the caller there is nothing new
// to show.
bool DxfImportForm::Browse(const std::string& pickedPath)
{
    if (pickedPath.empty())
        return false;
    Choose(pickedPath);
    return true;
}

DxfImportFields DxfImportForm::InitialFields() const
{
    // The numbers are shown through RealFieldText; the path is the one last chosen or accepted.
    return DxfImportFields{chosenPath_, RealFieldText(tx_), RealFieldText(ty_), RealFieldText(rz_),
                           activateImportedOnly_};
}

std::optional<int> DxfImportForm::Accept(const DxfImportFields& fields, IMessageBoxPort& boxes)
{
    double rz = 0.0;
    double tx = 0.0;
    double ty = 0.0;
    // A refused number returns its control id before the path is looked at and before any member
    // changes, so a refused accept leaves the form as it was.
    const std::optional<int> refused = ReadNumberFields(
        {{fields.rz, &rz, ID_DXF_RZ}, {fields.tx, &tx, ID_DXF_TX}, {fields.ty, &ty, ID_DXF_TY}}, boxes);
    if (refused)
        return refused;
    // What the field shows is what is imported, whether typed or browsed.
    const std::string path(TrimmedText(fields.path));
    // The path is trimmed first, so a path of only spaces counts as none and sends the focus back
    // to the path field.
    if (path.empty()) {
        boxes.ShowMessage(BoxKind::Information, "File name is not designated.");
        return ID_DXF_FILE_NAME;
    }
    // Members are stored only here, after every check has passed, so a later InitialFields shows
    // exactly what was accepted.
    Choose(path);
    rz_ = rz;
    tx_ = tx;
    ty_ = ty;
    activateImportedOnly_ = fields.activateImportedOnly;
    return std::nullopt;
}

// chooseFile_ starts as the real file dialog, so browsing opens ChooseDxfFile unless it is
// replaced.
CImportDXFDlg::CImportDXFDlg(wxWindow* parent, IMessageBoxPort& boxes)
    : CDlgMove(parent, "Import AutoCAD DXF"), boxes_(boxes), chooseFile_(ChooseDxfFile)
{
    const DxfImportFields initial = form_.InitialFields();

    auto* file = new wxStaticBoxSizer(wxHORIZONTAL, this, " DXF File Name ");
    path_ = NewDialogField(file->GetStaticBox(), ID_DXF_FILE_NAME, FieldHolds::NameOrPath, wxEmptyString,
                           wxSize(260, -1));
    ShowPath(*path_, initial.path);
    file->Add(path_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    file->Add(NewLabelFitButton(file->GetStaticBox(), ID_DXF_BROWSE, "..."), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    auto* translation = new wxStaticBoxSizer(wxHORIZONTAL, this, " Translation ");
    tx_ = NewDialogField(translation->GetStaticBox(), ID_DXF_TX, FieldHolds::Number, initial.tx);
    ty_ = NewDialogField(translation->GetStaticBox(), ID_DXF_TY, FieldHolds::Number, initial.ty);
    translation->Add(new wxStaticText(translation->GetStaticBox(), wxID_ANY, "Tx"), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 4);
    translation->Add(tx_, 1, wxALL, 4);
    translation->Add(new wxStaticText(translation->GetStaticBox(), wxID_ANY, "Ty"), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 4);
    translation->Add(ty_, 1, wxALL, 4);

    auto* rotation = new wxStaticBoxSizer(wxHORIZONTAL, this, " Rotation ");
    rz_ = NewDialogField(rotation->GetStaticBox(), ID_DXF_RZ, FieldHolds::Number, initial.rz);
    rotation->Add(new wxStaticText(rotation->GetStaticBox(), wxID_ANY, "Rz"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  4);
    rotation->Add(rz_, 1, wxALL, 4);

    activateImportedOnly_ = new wxCheckBox(this, ID_DXF_ACTIVATE_IMPORTED, "Activate the imported only");
    activateImportedOnly_->SetValue(initial.activateImportedOnly);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(file, 0, wxEXPAND | wxALL, 6);
    sizer->Add(translation, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(rotation, 0, wxEXPAND | wxALL, 6);
    sizer->Add(activateImportedOnly_, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(OkCancelButtons(this), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CImportDXFDlg::OnBrowse, this, ID_DXF_BROWSE);
    // The handler does not skip the event, so OK ends the dialog only when AcceptFields succeeds,
    // rather than closing with refused input.
    Bind(wxEVT_BUTTON, &CImportDXFDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

DxfImportFields CImportDXFDlg::Fields() const
{
    return DxfImportFields{path_->GetValue().utf8_string(), tx_->GetValue().utf8_string(),
                           ty_->GetValue().utf8_string(), rz_->GetValue().utf8_string(),
                           activateImportedOnly_->GetValue()};
}

bool CImportDXFDlg::AcceptFields()
{
    // The fields are read fresh from the controls each time, so typed text and browsed paths are
    // treated alike.
    return TakenOrFocused(*this, form_.Accept(Fields(), boxes_));
}

void CImportDXFDlg::OnBrowse(wxCommandEvent&)
{
    // The field is refreshed from the form, not from the pick, so it shows what the form actually
    // stored.
    if (form_.Browse(chooseFile_(this)))
        ShowPath(*path_, form_.ChosenPath());
}

void CImportDXFDlg::OnOk(wxCommandEvent&)
{
    if (AcceptFields())
        EndModal(wxID_OK);
}
