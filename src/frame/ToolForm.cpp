/*
 * Keeps a tool page's fields in a deque, where each field is found by control id, pick code or
 * name, and each lookup returns the first match in the order the fields were added. Writes change
 * a field's held text or state and tell the observer, when one is set, so the controls can follow.
 * Focus moves track one focused control, highlight pick fields, and set the view's mouse mode and
 * pick field code from the field's focus behaviour. Reads parse the texts into held values and
 * report bad input through the page context's message boxes, or through a port that shows nothing
 * when no page is attached.
 */
#include "frame/ToolForm.h"

#include "frame/CoordinateParsing.h"
#include "frame/DialogNumbers.h"
#include "frame/ToolPageContext.h"
#include "model/UserPorts.h"
#include "view/MouseModes.h"
#include "view/ToolViewPort.h"

// The starting text of every coordinate pick field, an origin in x, y form.
const char* const ZERO_COORDINATE_TEXT = "0.000, 0.000";

namespace {

const char* const INPUT_ERROR = "Input error!";

// A form not yet attached to a page has nobody to show a box to.
class NoBoxes : public IMessageBoxPort {
public:
    void ShowMessage(BoxKind, const std::string&) override {}
    // With nobody to ask, the question takes its default answer.
    bool AskYesNo(const std::string&, bool yesIsDefault) override { return yesIsDefault; }
};

// ParseCoordinate fills three values, and only x and y are kept; on failure the point is left
// untouched and the box is shown.
bool ParsePoint(const std::string& text, PlanePoint& point, IMessageBoxPort& boxes)
{
    double xyz[3];
    if (!ParseCoordinate(text, xyz)) {
        boxes.ShowMessage(BoxKind::Information, INPUT_ERROR);
        return false;
    }
    point = {xyz[0], xyz[1]};
    return true;
}

// Reads the field's text into its held value; false after the box.
bool ReadValue(ToolFormField& field, IMessageBoxPort& boxes)
{
    // A text field has nothing to parse, so it always reads successfully and keeps its text as its
    // value.
    switch (field.kind) {
    case FieldKind::Real:
        return ReadRealField(field.text, field.real, boxes);
    case FieldKind::Integer:
        return ReadIntegerField(field.text, field.integer, boxes);
    case FieldKind::Coordinate:
        return ParsePoint(field.text, field.point, boxes);
    case FieldKind::Text:
        break;
    }
    return true;
}

}  // namespace

ToolFormField& CToolForm::Add(ToolFormField field)
{
    // Pushing to the back of a deque keeps earlier fields where they are, so references returned
    // by earlier adds stay valid.
    fields_.push_back(std::move(field));
    return fields_.back();
}

// The pick code and the focus code are the same, so a pick in the view comes back to this field
// through SetPickFieldText.
ToolFormField& CToolForm::AddCoordinatePick(int controlId, int code, FocusMouseMode mode)
{
    ToolFormField field;
    field.controlId = controlId;
    field.kind = FieldKind::Coordinate;
    field.pickCode = code;
    field.focus = FieldFocus{code, mode};
    field.text = ZERO_COORDINATE_TEXT;
    return Add(std::move(field));
}

ToolFormField& CToolForm::AddIdPick(int controlId, int code, FocusMouseMode mode)
{
    ToolFormField field;
    field.controlId = controlId;
    field.kind = FieldKind::Integer;
    field.pickCode = code;
    field.focus = FieldFocus{code, mode};
    field.text = IntegerFieldText(0);
    return Add(std::move(field));
}

ToolFormField& CToolForm::AddReal(int controlId, double value, std::optional<NamedField> name,
                                  std::optional<FieldFocus> focus)
{
    ToolFormField field;
    field.controlId = controlId;
    field.kind = FieldKind::Real;
    field.name = name;
    field.focus = focus;
    field.real = value;
    field.text = RealFieldText(value);
    return Add(std::move(field));
}

ToolFormField& CToolForm::AddInteger(int controlId, int value)
{
    ToolFormField field;
    field.controlId = controlId;
    field.kind = FieldKind::Integer;
    field.integer = value;
    field.text = IntegerFieldText(value);
    return Add(std::move(field));
}

ToolFormField& CToolForm::AddText(int controlId, const std::string& text)
{
    ToolFormField field;
    field.controlId = controlId;
    field.text = text;
    return Add(std::move(field));
}

const ToolFormField* CToolForm::Field(int controlId) const
{
    // A control id given to two fields finds only the first of them.
    for (const ToolFormField& field : fields_) {
        if (field.controlId == controlId)
            return &field;
    }
    return nullptr;
}

ToolFormField* CToolForm::MutableField(int controlId)
{
    // The form owns its fields, so dropping const from the shared lookup only undoes the const of
    // this search.
    return const_cast<ToolFormField*>(Field(controlId));
}

const ToolFormField* CToolForm::PickField(int code) const
{
    for (const ToolFormField& field : fields_) {
        // A pick code of 0 marks a field that takes no pick, so asking for code 0 never finds a
        // field.
        if (field.pickCode != 0 && field.pickCode == code)
            return &field;
    }
    return nullptr;
}

const ToolFormField* CToolForm::Named(NamedField name) const
{
    for (const ToolFormField& field : fields_) {
        // Fields added without a name hold an empty optional, which no name equals.
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

void CToolForm::Notify(const ToolFormField& field)
{
    if (observer_)
        observer_->OnFieldState(field);
}

void CToolForm::SetText(int controlId, const std::string& text)
{
    // Unlike WriteText, this does not notify the observer, so the control keeps its old text until
    // it is written or read.
    if (ToolFormField* field = MutableField(controlId))
        field->text = text;
}

void CToolForm::WriteText(int controlId, const std::string& text)
{
    ToolFormField* field = MutableField(controlId);
    if (!field)
        return;
    field->text = text;
    if (observer_)
        observer_->OnFieldText(*field);
}

void CToolForm::WriteReal(int controlId, double value)
{
    // Only real fields take a value, and the held number and the shown text are set together.
    if (ToolFormField* field = MutableField(controlId); field && field->kind == FieldKind::Real) {
        field->real = value;
        WriteText(controlId, RealFieldText(value));
    }
}

void CToolForm::SetEnabled(int controlId, bool enabled)
{
    // The observer is told only when the state actually changes, so setting the same state twice
    // costs nothing.
    if (ToolFormField* field = MutableField(controlId); field && field->enabled != enabled) {
        field->enabled = enabled;
        Notify(*field);
    }
}

void CToolForm::SetHighlighted(int controlId, bool highlighted)
{
    if (ToolFormField* field = MutableField(controlId); field && field->highlighted != highlighted) {
        field->highlighted = highlighted;
        Notify(*field);
    }
}

void CToolForm::TakeFocus(ToolFormField& field)
{
    // The field that had the focus loses its highlight, unless it is the same field taking the
    // focus again.
    if (focusedControl_ != 0 && focusedControl_ != field.controlId)
        SetHighlighted(focusedControl_, false);
    focusedControl_ = field.controlId;
    IToolView* view = context_ ? context_->view : nullptr;
    if (field.focus && view) {
        switch (field.focus->mode) {
        case FocusMouseMode::Keep:
            break;
        case FocusMouseMode::SetNone:
            view->SetMouseMode(MOUSE_NONE);
            break;
        case FocusMouseMode::SaveThenNone:
            // A none left by a pick field still waiting for its pick is no
            // mode to go back to: the one saved when that field took the
            // focus stays, however often the user clicks between fields.
            if (view->MouseMode() != MOUSE_NONE || view->PickFieldCode() == 0)
                view->SetSavedMouseMode(view->MouseMode());
            view->SetMouseMode(MOUSE_NONE);
            break;
        }
        // The view now sends its next pick to the field with this code.
        view->SetPickFieldCode(field.focus->code);
    }
    if (field.pickCode != 0)
        SetHighlighted(field.controlId, true);
}

void CToolForm::OnControlFocus(int controlId)
{
    // A focus the form moved itself has already run its behaviour.
    if (controlId == focusedControl_)
        return;
    if (ToolFormField* field = MutableField(controlId))
        TakeFocus(*field);
}

void CToolForm::OnControlFocusLost(int controlId)
{
    // The view's pick field code stays: a click in the view still goes to it.
    if (controlId != focusedControl_)
        return;
    focusedControl_ = 0;
    SetHighlighted(controlId, false);
}

bool CToolForm::SetPickFieldText(int code, const std::string& text)
{
    const ToolFormField* field = PickField(code);
    if (!field)
        return false;
    WriteText(field->controlId, text);
    return true;
}

bool CToolForm::SetPickFieldId(int code, int id)
{
    // A negative id is shown as 0, the same as an empty pick.
    return SetPickFieldText(code, IntegerFieldText(id < 0 ? 0 : id));
}

bool CToolForm::MoveFocusTo(const ToolFormField* field)
{
    if (!field)
        return false;
    // The field came from this form's own lookup, so the mutable lookup finds it.
    ToolFormField& focused = *MutableField(field->controlId);
    TakeFocus(focused);
    // The observer moves the control's focus; the resulting OnControlFocus returns early because
    // focusedControl_ already matches.
    if (observer_)
        observer_->OnFieldFocusMoved(focused);
    return true;
}

bool CToolForm::FocusPickField(int code)
{
    return MoveFocusTo(PickField(code));
}

bool CToolForm::FocusNamedField(NamedField name)
{
    return MoveFocusTo(Named(name));
}

bool CToolForm::FocusControl(int controlId)
{
    return MoveFocusTo(Field(controlId));
}

IMessageBoxPort& CToolForm::Boxes() const
{
    // One shared port serves every form that has no page context or no boxes.
    static NoBoxes nobody;
    return context_ && context_->boxes ? *context_->boxes : nobody;
}

bool CToolForm::GetCoordinate(int code, PlanePoint& point)
{
    const ToolFormField* field = PickField(code);
    return field && ParsePoint(field->text, point, Boxes());
}

bool CToolForm::GetFieldCoordinate(int controlId, PlanePoint& point)
{
    const ToolFormField* field = Field(controlId);
    return field && ParsePoint(field->text, point, Boxes());
}

bool CToolForm::GetIdList(int controlId, std::vector<int>& ids)
{
    const ToolFormField* field = Field(controlId);
    if (field && ParseIdList(field->text, ids))
        return true;
    // A missing field gets the same input-error box as text that cannot be parsed.
    Boxes().ShowMessage(BoxKind::Information, INPUT_ERROR);
    return false;
}

bool CToolForm::ReadFields()
{
    // All fields are read into a copy, so a failure partway through leaves every held value as it
    // was; disabled fields are skipped and keep their held values.
    std::deque<ToolFormField> read = fields_;
    for (ToolFormField& field : read) {
        if (field.enabled && !ReadValue(field, Boxes()))
            return false;
    }
    fields_ = std::move(read);
    return true;
}

std::optional<double> CToolForm::ReadReal(int controlId)
{
    ToolFormField* field = MutableField(controlId);
    if (!field || field->kind != FieldKind::Real)
        return std::nullopt;
    // A disabled field returns its held value without parsing its text, and no box is shown.
    if (!field->enabled)
        return field->real;
    // The text is parsed into a copy, so a failed parse keeps the held number.
    ToolFormField read = *field;
    if (!ReadValue(read, Boxes()))
        return std::nullopt;
    field->real = read.real;
    return field->real;
}
