#pragma once
// One bar for work of several stages that each show a bar of their own (a
// plane section's meshing, the check of its mesh, a finer level when the
// check refuses the mesh, the ordering, the solution). While a run lives,
// the reporter's progress goes through it: each stage fills a share of the
// room the bar has left, a stage whose position starts again goes on from
// where the bar stands, and the bar never moves back. The stages' texts pass
// through.

#include "model/MessageReporter.h"

class ProgressRun : public IProgressPort {
public:
    // The positions the window's bar is given.
    static constexpr int kRange = 10000;

    explicit ProgressRun(CMessageReporter& reporter);
    // Ends the bar, when a stage showed it, and gives the reporter its port back.
    ~ProgressRun() override;
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // The stages from now on fill the bar up to `mark` (a share of the whole
    // bar, 0 to 1), each `share` of the room left up to it when it begins.
    void Phase(double mark, double share);

    void BeginProgress(int range) override;
    void SetProgress(int position) override;
    void SetProgressText(const std::string& text) override;
    // The bar stays where the stage left it.
    void EndProgress() override {}

private:
    void Show(double share);

    CMessageReporter& reporter_;
    IProgressPort* port_;
    bool begun_ = false;
    double phaseMark_ = 1.0;
    double stageShare_ = 1.0;
    // The running stage fills [spanStart_, spanEnd_] with its positions
    // 0 to stageRange_.
    int stageRange_ = 1;
    int stagePosition_ = 0;
    double spanStart_ = 0.0;
    double spanEnd_ = 0.0;
    double standing_ = 0.0;  // share of the whole bar
    int shown_ = -1;
};
