// The watch of the running calculation, asked from the solver's threads.

#include "model/CalculationCancel.h"
#include "model/StepShareAfterLooks.h"

#include <algorithm>
#include <bit>
#include <utility>

// The new watch becomes the running one and remembers the one before, which the destructor
// restores. A spacing of 0 counts as 1, and only a power of two gets a mask: 1024 gives 1023.
CancelWatch::CancelWatch(std::function<bool()> poll, std::chrono::milliseconds interval,
                         std::size_t itemsBetweenLooks)
    : owner_(std::this_thread::get_id()), itemsBetweenLooks_(std::max<std::size_t>(itemsBetweenLooks, 1)),
      spacingMask_(std::has_single_bit(itemsBetweenLooks_) ? itemsBetweenLooks_ - 1 : kNoMask),
      poll_(std::move(poll)), interval_(interval), previous_(running_.exchange(this))
{
}

CancelWatch::CancelWatch(std::function<bool()> poll, std::function<void(int position)> showProgress,
                         std::chrono::milliseconds interval, std::size_t itemsBetweenLooks)
    : CancelWatch(std::move(poll), interval, itemsBetweenLooks) {
    showProgress_ = std::move(showProgress);
}

CancelWatch::~CancelWatch() { running_.store(previous_); }

CancelLooks CancelWatch::Looks() { return CancelLooks(&CancelWatch::Requested, ItemsBetweenLooks()); }

bool CancelWatch::EscapeFound()
{
    const CancelWatch* watch = running_.load();
    return watch != nullptr && watch->Cancelled();
}

std::size_t CancelWatch::ItemsBetweenLooks()
{
    const CancelWatch* watch = running_.load();
    return watch != nullptr ? watch->itemsBetweenLooks_ : CancelLookSpacing::kItemsBetweenLooks;
}

void CancelWatch::BeforeFreeing(std::size_t items)
{
    CancelWatch* watch = running_.load();
    if (watch != nullptr && std::this_thread::get_id() == watch->owner_) {
        // Only the owning thread looks, and only once something has been freed since its last
        // look. For example, with a spacing of 1000, 600 freed and 500 more coming, it looks
        // before adding them.
        if (items > 0 && watch->freedSinceLook_ > 0 && watch->freedSinceLook_ + items > watch->itemsBetweenLooks_)
            watch->Check();
        watch->freedSinceLook_ += items;
    }
    // Frees count as work on every thread, watching or not.
    CancelLookSpacing::LookWorkTally::Add(items);
}

void CancelWatch::BeginStage(std::int64_t items) {
    if (CancelWatch* watch = running_.load()) {
        // Resetting done and bumping stepsTold_ makes Check start a fresh count of asks for the
        // new stage.
        watch->stageDone_.store(0, std::memory_order_relaxed);
        watch->stageItems_.store(items, std::memory_order_relaxed);
        watch->stepsTold_.fetch_add(1, std::memory_order_relaxed);
    }
}

void CancelWatch::AdvanceStage(std::int64_t items) {
    CancelLookSpacing::LookWorkTally::Add(static_cast<std::size_t>(items));
    TellStageDone(items);
}

void CancelWatch::TellStageDone(std::int64_t items) {
    if (CancelWatch* watch = running_.load()) {
        watch->stageDone_.fetch_add(items, std::memory_order_relaxed);
        watch->stepsTold_.fetch_add(1, std::memory_order_relaxed);
    }
}

void CancelWatch::ShowProgress() {
    if (!showProgress_) return;
    // Until a stage is told, the work counts as one step.
    const std::int64_t items = std::max<std::int64_t>(stageItems_.load(std::memory_order_relaxed), 1);
    const std::int64_t done = std::min(stageDone_.load(std::memory_order_relaxed), items);
    // With 3 of 10 items done and a step share of 0.5, the position is 3.5 × 1000 / 10 = 350. A
    // finished stage adds no share.
    const double step = done < items ? StepShareAfterLooks(asksInStep_) : 0.0;
    const int position = static_cast<int>((static_cast<double>(done) + step) * kProgressRange / items);
    // showProgress is called only when the shown position moves.
    if (position == shownPosition_) return;
    shownPosition_ = position;
    showProgress_(position);
}

bool CancelWatch::Requested()
{
    CancelWatch* watch = running_.load();
    return watch != nullptr && watch->Check();
}

bool CancelWatch::Check()
{
    // Other threads, and any thread after a cancel, only read the flag; they never poll or count
    // asks.
    if (Cancelled() || std::this_thread::get_id() != owner_)
        return Cancelled();
    CancelLookSpacing::LookWorkTally::Looked();
    freedSinceLook_ = 0;
    const std::int64_t step = stepsTold_.load(std::memory_order_relaxed);
    if (step != stepOfAsks_) {
        stepOfAsks_ = step;
        asksInStep_ = 0.0;
    }
    asksInStep_ += 1.0;
    const auto now = std::chrono::steady_clock::now();
    // The first ask always polls. After that, polls are at least one interval apart, and progress
    // is shown only when a poll happens.
    if (polled_ && now - lastPoll_ < interval_)
        return false;
    polled_ = true;
    lastPoll_ = now;
    ShowProgress();
    if (poll_())
        cancelled_.store(true, std::memory_order_relaxed);
    return Cancelled();
}
