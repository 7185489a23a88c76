#pragma once
// Notes the Escape that a run's looks at the user's input take, while it
// stands in for the reporter's cancel port: in a calculation every Escape
// cancels, and the run takes back what it did.

#include "model/MessageReporter.h"
#include "model/UserPorts.h"

class EscapeWitness : public ICancelPort {
public:
    explicit EscapeWitness(CMessageReporter& reporter) : m_reporter(reporter), m_port(reporter.ReplaceCancelPort(this))
    {
    }
    ~EscapeWitness() override { m_reporter.ReplaceCancelPort(m_port); }
    EscapeWitness(const EscapeWitness&) = delete;
    EscapeWitness& operator=(const EscapeWitness&) = delete;

    PolledMessage TakePendingMessage() override
    {
        const PolledMessage message = m_port ? m_port->TakePendingMessage() : PolledMessage::QueueEmpty;
        m_escaped = m_escaped || message == PolledMessage::Escape;
        return message;
    }
    bool Escaped() const { return m_escaped; }

private:
    CMessageReporter& m_reporter;
    ICancelPort* m_port;
    bool m_escaped = false;
};
