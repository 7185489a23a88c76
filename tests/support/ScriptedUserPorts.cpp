/*
 * Stands in for the user: what the engine shows is recorded into public vectors, and questions and
 * cancel polls are answered from two deques, each used front first. QueueAnswers and
 * QueuePendingMessages append at the back, so several queue calls keep their order. ClearRecords
 * empties the records and the poll count but leaves both queues untouched.
 */
#include "support/ScriptedUserPorts.h"

#include <gtest/gtest.h>

void ScriptedUserPorts::QueueAnswers(std::initializer_list<bool> answers)
{
    answers_.insert(answers_.end(), answers);
}

void ScriptedUserPorts::QueuePendingMessages(std::initializer_list<PolledMessage> messages)
{
    pending_.insert(pending_.end(), messages);
}

std::vector<std::string> ScriptedUserPorts::BoxTexts() const
{
    std::vector<std::string> texts;
    for (const RecordedBox& box : boxes)
        texts.push_back(box.text);
    return texts;
}

void ScriptedUserPorts::ClearRecords()
{
    boxes.clear();
    questions.clear();
    lines.clear();
    progressCalls.clear();
    progressTexts.clear();
    polls = 0;
}

void ScriptedUserPorts::ShowMessage(BoxKind kind, const std::string& text)
{
    boxes.push_back({kind, text});
}

bool ScriptedUserPorts::AskYesNo(const std::string& text, bool yesIsDefault)
{
    questions.push_back({text, yesIsDefault});
    // A question nobody queued an answer for fails the test, yet still returns the default so the
    // code under test can carry on.
    if (answers_.empty()) {
        ADD_FAILURE() << "Unexpected question: " << text;
        return yesIsDefault;
    }
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedUserPorts::AddMessage(const std::string& line)
{
    lines.push_back(line);
}

void ScriptedUserPorts::ReplaceLastMessage(const std::string& line)
{
    // With no line yet, the replacement is added, so the window still ends up reading it.
    if (lines.empty())
        lines.push_back(line);
    else
        lines.back() = line;
}

void ScriptedUserPorts::ClearMessages()
{
    lines.clear();
}

void ScriptedUserPorts::BeginProgress(int range)
{
    progressCalls.push_back("begin " + std::to_string(range));
}

void ScriptedUserPorts::SetProgress(int position)
{
    progressCalls.push_back("set " + std::to_string(position));
}

void ScriptedUserPorts::SetProgressText(const std::string& text)
{
    progressTexts.push_back(text);
}

void ScriptedUserPorts::EndProgress()
{
    progressCalls.push_back("end");
}

PolledMessage ScriptedUserPorts::TakePendingMessage()
{
    // Counted before the empty check, so looks that find no input count too.
    ++polls;
    if (pending_.empty())
        return PolledMessage::QueueEmpty;
    const PolledMessage message = pending_.front();
    pending_.pop_front();
    return message;
}
