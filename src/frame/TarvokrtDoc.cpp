/*
 * Holds one project's model together with the state the window needs: whether the project is
 * modified, its path and title, and whether the display is stale. Commands, undo and redo, setting
 * changes and DXF import are passed to the model. Their results become the modified flag and calls
 * on the frame, and each frame call is skipped when there is no frame. A new or opened project
 * gets a fresh model whose reporter writes to the ports, and the output window is cleared and
 * given the banner first. Saving asks through the prompts and falls back to Save As while there is
 * no path.
 */
#include "frame/TarvokrtDoc.h"

#include "model/HeldOutput.h"
#include "model/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

// Printed as the first output line of each new or opened project.
const char* const KLX_BANNER = "TARVO/KLX V 1.3.0 - Profilor";

namespace {

// A setting counts as changed when it moves by more than this share of
// itself. The dialog shows 15 significant digits, so an untouched field reads
// back within about 1e-15 of the value; any change typed in the first twelve
// digits counts, at any scale.
constexpr double SETTING_RELATIVE_EQUALITY = 1e-12;

// The title shown for a saved or opened project is the file name without its folders, so
// "dir/beam.klx" gives "beam.klx".
std::string FileTitle(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// False for a null action, so an empty undo or redo list asks for no group refresh.
bool TouchesGroups(const T_ACTION_D* action)
{
    return action && (!action->groups.created.empty() || !action->groups.saved.empty());
}

bool TouchesUcs(const T_ACTION_D* action)
{
    return action && (!action->ucs.created.empty() || !action->ucs.saved.empty());
}

}  // namespace

CTarvokrtDoc::CTarvokrtDoc(const UserPorts& ports, IDocumentFrame* frame, IDocumentPrompts* prompts,
                           IFileLauncher* launcher)
    : ports_(ports), frame_(frame), prompts_(prompts), launcher_(launcher), model_(MakeModel(ports))
{
}

CTarvokrtDoc::~CTarvokrtDoc()
{
    if (ports_.output)
        ports_.output->ClearMessages();
}

// The model reports through whichever ports are given; OpenProject passes ports whose output is
// held back.
std::unique_ptr<CSectModel> CTarvokrtDoc::MakeModel(const UserPorts& ports) const
{
    auto model = std::make_unique<CSectModel>();
    model->m_reporter.SetPorts(ports);
    return model;
}

void CTarvokrtDoc::NewProject()
{
    if (ports_.output)
        ports_.output->ClearMessages();
    model_ = MakeModel(ports_);
    model_->m_reporter.PrintOutput(KLX_BANNER);
    displayOutOfDate_ = true;
    modified_ = false;
    pathName_.clear();
    // The counter is bumped before use, so from 0 the first untitled project is "KLX1" and the
    // next "KLX2".
    title_ = "KLX" + std::to_string(++untitledCount_);
}

bool CTarvokrtDoc::OpenProject(const std::string& path)
{
    HeldOutput held;  // until the read is known to have succeeded
    UserPorts readPorts = ports_;
    readPorts.output = &held;
    // The project is read into a separate model, so a failed read leaves the current project and
    // its output untouched.
    std::unique_ptr<CSectModel> read = MakeModel(readPorts);
    if (!read->ReadProjectFile(path, true)) {
        // What the reader printed before it failed still belongs on screen.
        for (const std::string& line : held.lines)
            PrintMessage(line, 0);
        return false;
    }
    // Only after success does the new model report to the real output, which is cleared, then
    // given the banner and then the lines held during the read.
    read->m_reporter.SetPorts(ports_);
    if (ports_.output)
        ports_.output->ClearMessages();
    model_ = std::move(read);
    model_->m_reporter.PrintOutput(KLX_BANNER);
    for (const std::string& line : held.lines)
        model_->m_reporter.PrintOutput(line);
    displayOutOfDate_ = true;
    modified_ = false;
    pathName_ = path;
    title_ = FileTitle(path);
    return true;
}

bool CTarvokrtDoc::SaveModified()
{
    if (!modified_)
        return true;
    // Returns whether the caller may go on: Cancel stops it, No goes on without saving, and Yes
    // goes on only if the save succeeds.
    switch (prompts_->AskSaveChanges(title_)) {
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Yes:
        break;
    }
    return OnFileSave();
}

bool CTarvokrtDoc::OnFileSave()
{
    if (pathName_.empty())
        return OnFileSaveAs();
    return SaveProject(pathName_);
}

bool CTarvokrtDoc::OnFileSaveAs()
{
    // The path is suggested when there is one, else the title; an empty answer means the dialog
    // was cancelled and returns false.
    const std::string path = prompts_->AskSavePath(pathName_.empty() ? title_ : pathName_);
    return !path.empty() && SaveProject(path);
}

bool CTarvokrtDoc::SaveProject(const std::string& path)
{
    // On a failed write the flag, path and title keep their old values.
    if (!model_->WriteProjectFile(path))
        return false;
    modified_ = false;
    pathName_ = path;
    title_ = FileTitle(path);
    if (frame_)
        frame_->ProjectSaved();
    return true;
}

// Marks the project changed and the display stale, then redraws with false; RedrawAllViews passes
// true and leaves the flag alone.
void CTarvokrtDoc::OnModelChanged()
{
    SetModifiedFlag(true);
    displayOutOfDate_ = true;
    if (frame_)
        frame_->RedrawViews(false);
}

void CTarvokrtDoc::RedrawAllViews()
{
    displayOutOfDate_ = true;
    if (frame_)
        frame_->RedrawViews(true);
}

void CTarvokrtDoc::RepaintMainWindow()
{
    if (frame_)
        frame_->RepaintMainWindow();
}

int CTarvokrtDoc::AskCalcPause(const std::string& text, bool lastSection)
{
    // Without a frame, a calculation never pauses and its clock reads 0.
    return frame_ ? frame_->AskCalcPause(text, lastSection) : PAUSE_CONTINUE;
}

double CTarvokrtDoc::SteadySeconds()
{
    return frame_ ? frame_->SteadySeconds() : 0.0;
}

void CTarvokrtDoc::HoldMilliseconds(int milliseconds)
{
    if (frame_)
        frame_->HoldMilliseconds(milliseconds);
}

bool CTarvokrtDoc::AfterCommand(AfterStep step, bool commandResult)
{
    // A command that in the end changed nothing filed no undo step: the
    // project stays as modified as it was.
    const bool changed = model_->TakeUndoStepFiled();
    // The undo flag above is read before the result is checked, so it is taken for failed commands
    // too.
    if (!commandResult)
        return false;
    const bool wasModified = modified_;
    switch (step) {
    case AfterStep::Redraw:
        OnModelChanged();
        break;
    case AfterStep::FitViews:
        SetModifiedFlag(true);
        displayOutOfDate_ = true;
        if (frame_)
            frame_->ZoomFitViews();
        break;
    case AfterStep::Modified:
        SetModifiedFlag(true);
        break;
    case AfterStep::MaterialList:
        SetModifiedFlag(true);
        if (frame_)
            frame_->UpdateMaterialList();
        break;
    }
    // Each step sets the flag, and when no undo step was filed it is put back; the redraw, zoom or
    // list refresh still happen.
    if (!changed)
        SetModifiedFlag(wasModified);
    return true;
}

void CTarvokrtDoc::PrintMessage(const std::string& text, int mode)
{
    model_->m_reporter.PrintOutput(text, mode);
}

void CTarvokrtDoc::StepUndo(bool redo)
{
    // What the action touches is read before stepping, from the action about to be undone or
    // redone; a failed step refreshes nothing.
    const T_ACTION_D* action = redo ? model_->GetCurrentRedoAction() : model_->GetCurrentUndoAction();
    const bool groups = TouchesGroups(action);
    const bool ucs = TouchesUcs(action);
    if (!(redo ? model_->Redo() : model_->Undo(true)))
        return;
    OnModelChanged();
    if (!frame_)
        return;
    if (groups) {
        frame_->RefreshGroupCombos();
        if (model_->m_groups.empty())
            frame_->LeaveSelectGroupMode();
        frame_->RefreshGroupToolDialogs();
    }
    if (ucs) {
        // With one coordinate system left, or the current id at 0, the display goes back to global
        // coordinates.
        if (model_->m_ucs.size() == 1 || model_->m_currentUcsId == 0)
            frame_->ShowGlobalCoordinates();
        frame_->RefreshUcsToolDialogs();
    }
}

void CTarvokrtDoc::OnEditUndo()
{
    StepUndo(false);
}

void CTarvokrtDoc::OnEditRedo()
{
    StepUndo(true);
}

void CTarvokrtDoc::OnClearUndoStorage()
{
    model_->ClearUndoStorage();
    PrintMessage("Undo storage is cleared.", 0);
}

void CTarvokrtDoc::OnClearRedoStorage()
{
    model_->ClearRedoStorage();
    PrintMessage("Redo storage is cleared.", 0);
}

bool CTarvokrtDoc::IsSameSetting(double value, double current)
{
    // Relative test: 1.0 against 1.0000000000001 differs by 1e-13, within 1e-12 of 1.0, so it
    // counts as the same; 0 against 1e-300 counts as changed. A NaN or infinite value is never the
    // same, so it reaches the model's setter, which may refuse it.
    return std::isfinite(value)
        && std::fabs(value - current) <= SETTING_RELATIVE_EQUALITY * std::max(std::fabs(value), std::fabs(current));
}

void CTarvokrtDoc::SetTolerance(double tolerance)
{
    // The project is marked modified only when the value moved and the model accepted it.
    if (IsSameSetting(tolerance, model_->m_tolerance) || !model_->SetTolerance(tolerance))
        return;
    SetModifiedFlag(true);
}

void CTarvokrtDoc::SetAngleStep(double angleStep)
{
    if (IsSameSetting(angleStep, model_->m_angleStep) || !model_->SetAngleStep(angleStep))
        return;
    SetModifiedFlag(true);
}

void CTarvokrtDoc::SetUnits(int lengthUnit, int forceUnit)
{
    // Unchanged units never reach the model; a change is redrawn and the views are fitted.
    if (lengthUnit == model_->m_lengthUnit && forceUnit == model_->m_forceUnit)
        return;
    if (!model_->ChangeUnitSystem(lengthUnit, forceUnit, false))
        return;
    OnModelChanged();
    if (frame_)
        frame_->ZoomFitViews();
}

void CTarvokrtDoc::SetGrid(int countX, int countY, double size)
{
    // The model holds a count past the bound to it; the setting refuses it.
    // Counts not greater than 0 are the model's to refuse, and first.
    const bool positive = countX > 0 && countY > 0;
    // Only when both counts are positive is either one past kLargestGridCount refused here with a
    // message; a pair such as 0 and a huge count goes straight to the model.
    if (positive && (countX > CSectModel::kLargestGridCount || countY > CSectModel::kLargestGridCount)) {
        model_->m_reporter.ShowInfo(
            FormatText("The number of grids should not be greater than %d.", CSectModel::kLargestGridCount));
        return;
    }
    // A refusal by the model leaves the project unmodified and undrawn.
    if (model_->SetGrid(countX, countY, size))
        OnModelChanged();
}

bool CTarvokrtDoc::BeginDxfImport()
{
    return model_->BeginDxfImport();
}

bool CTarvokrtDoc::ImportDxf(const std::string& path, const double offset[2], double rotation)
{
    // A failed read changes no flag; a successful one rebuilds the views before fitting them.
    if (!model_->ReadDxfFile(path.c_str(), offset, rotation))
        return false;
    OnModelChanged();
    if (frame_) {
        frame_->RebuildViews();
        frame_->ZoomFitViews();
    }
    return true;
}

void CTarvokrtDoc::FinishDxfImport(const std::string& name)
{
    // Finishing counts as a model change, so the project is marked modified and redrawn.
    model_->FinishDxfImport(name.c_str());
    OnModelChanged();
}
