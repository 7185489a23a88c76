/*
 * Lets a command be taken back after it has changed the model. The constructor notes the undo top
 * and the step-filed flag, sets the redo store aside, and may route output into held_. Commit or
 * RollBack settles the command once, with RollBack undoing down to the noted top; the destructor
 * rolls back a command left unsettled.
 */
#include "commands/CommandRollback.h"

#include "model/SectModel.h"

void CSectModel::RevertUndoActionsAbove(int undoTopId)
{
    // Stops early if an undo fails, leaving the later actions in place.
    while (m_undoTopId > undoTopId) {
        if (!Undo(false))
            break;
        // The inverse Undo just filed is the newest redo action: a refusal
        // has nothing to redo.
        m_redoActions.erase(m_redoTopId);
        --m_redoTopId;
    }
}

CommandRollback::CommandRollback(CSectModel& model, CommandLines lines)
    : model_(model), ports_(model.m_reporter.Ports()), undoTopId_(model.m_undoTopId),
      undoStepFiled_(model.m_undoStepFiled), redoActions_(std::move(model.m_redoActions)),
      redoTopId_(model.m_redoTopId), holdsLines_(lines == CommandLines::HeldUntilCommit)
{
    // The redo store starts empty for the command, so the command's own recording can clear
    // nothing that a rollback must restore.
    model_.m_redoActions.clear();
    model_.m_redoTopId = 0;
    if (!holdsLines_)
        return;
    UserPorts holding = ports_;
    holding.output = &held_;
    model_.m_reporter.SetPorts(holding);
}

CommandRollback::~CommandRollback()
{
    if (!settled_)
        RollBack();
}

void CommandRollback::Commit()
{
    if (settled_)
        return;
    settled_ = true;
    StopHoldingOutput();
    // New work leaves nothing to redo, as any recording does.
    if (model_.m_undoTopId == undoTopId_) {
        model_.m_redoActions = std::move(redoActions_);
        model_.m_redoTopId = redoTopId_;
    }
    // The held lines are printed only after the ports are restored, so they reach the real output.
    for (const std::string& line : held_.lines)
        model_.m_reporter.PrintOutput(line, 0);
}

void CommandRollback::RollBack()
{
    if (settled_)
        return;
    settled_ = true;
    StopHoldingOutput();
    model_.RevertUndoActionsAbove(undoTopId_);
    // No step of the command stands.
    model_.m_undoStepFiled = undoStepFiled_;
    model_.m_redoActions = std::move(redoActions_);
    model_.m_redoTopId = redoTopId_;
}

void CommandRollback::StopHoldingOutput()
{
    if (holdsLines_)
        model_.m_reporter.SetPorts(ports_);
}
