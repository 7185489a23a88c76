#include "model/ProgressRun.h"

#include <algorithm>
#include <cmath>

ProgressRun::ProgressRun(CMessageReporter& reporter)
    : reporter_(reporter), port_(reporter.ReplaceProgressPort(this))
{
}

ProgressRun::~ProgressRun()
{
    reporter_.ReplaceProgressPort(port_);
    if (begun_)
        port_->EndProgress();
}

void ProgressRun::Phase(double mark, double share)
{
    phaseMark_ = std::clamp(mark, standing_, 1.0);
    stageShare_ = std::clamp(share, 0.0, 1.0);
}

void ProgressRun::BeginProgress(int range)
{
    if (port_ && !begun_) {
        port_->BeginProgress(kRange);
        begun_ = true;
    }
    stageRange_ = std::max(range, 1);
    stagePosition_ = 0;
    spanStart_ = standing_;
    spanEnd_ = standing_ + (phaseMark_ - standing_) * stageShare_;
}

void ProgressRun::SetProgress(int position)
{
    // The stage started again: it fills the rest of its span. The span
    // starts where the bar stood when the stage began or last started again,
    // and its positions only grow in between, so the bar never falls.
    if (position < stagePosition_)
        spanStart_ = standing_;
    stagePosition_ = position;
    const double done = std::clamp(static_cast<double>(position) / stageRange_, 0.0, 1.0);
    Show(spanStart_ + (spanEnd_ - spanStart_) * done);
}

void ProgressRun::SetProgressText(const std::string& text)
{
    if (begun_)
        port_->SetProgressText(text);
}

void ProgressRun::Show(double share)
{
    standing_ = share;
    const int position = static_cast<int>(std::lround(share * kRange));
    if (!begun_ || position == shown_)
        return;
    shown_ = position;
    port_->SetProgress(position);
}
