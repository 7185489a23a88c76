#pragma once
// How a stage of the mesher ended, and the cancel poll the stages call between
// their steps.

#include "model/CancelLookSpacing.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

// PastElementLimit: the mesh would take more elements than the run allows.
enum class MeshStatus { Done, Canceled, Failed, PastElementLimit };

// Asked between steps, and within a long walk every so many items; true
// when the user wants the meshing to stop.
using MeshCancelPoll = CancelLooks;

// The looks of a stage that walks over many items: between its walks, and
// within each every so many items (the poll's spacing). A stop found within
// a walk ends it early and stays found: the poll has taken the Escape, and
// the stage sees the stop at its next look.
class StageLooks {
public:
    explicit StageLooks(MeshCancelPoll poll) : m_poll(std::move(poll)) {}

    // Looks now, between walks.
    bool Stop()
    {
        m_stopped = m_stopped || m_poll();
        return m_stopped;
    }
    // Asked at each item of a walk; looks after every so many.
    bool StopAtItem()
    {
        if (!m_stopped && m_poll.IsLookAt(++m_items))
            m_stopped = m_poll();
        return m_stopped;
    }
    bool Stopped() const { return m_stopped; }

private:
    MeshCancelPoll m_poll;
    std::size_t m_items = 0;
    bool m_stopped = false;
};

// A stage's outcome; `failure` says why when the status is Failed.
struct MeshStageResult {
    MeshStatus status = MeshStatus::Done;
    std::string failure;

    static MeshStageResult Canceled() { return {MeshStatus::Canceled, {}}; }
    static MeshStageResult Failed(std::string why) { return {MeshStatus::Failed, std::move(why)}; }
    static MeshStageResult PastElementLimit() { return {MeshStatus::PastElementLimit, {}}; }
    bool Ok() const { return status == MeshStatus::Done; }
};
