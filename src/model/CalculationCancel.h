#pragma once

// Escape while the solid model is solved. The solver's loops run on several
// threads and know nothing of the user: they ask CancelWatch::Requested(),
// which on the thread that started the calculation looks at the user's input
// at most once an interval, and on every other thread reads what the last
// look found. One calculation runs at a time (the document is busy
// meanwhile), so the watch of the running one serves the whole process.
//
// The long stages tell the watch, from any thread, how far they are
// (BeginStage, AdvanceStage); at each look the watch shows that share of the
// running stage, in thousandths, so the progress moves until the result.
// Within a step the share moves on with the watching thread's asks
// (StepShareAfterLooks): a long step moves the bar as it works.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>

#include "model/CancelLookSpacing.h"

class CancelWatch {
public:
    static constexpr std::chrono::milliseconds kDefaultInterval = CancelLookSpacing::kLookInterval;

    // Watches until destroyed; `poll` says whether the user cancelled, and is
    // called on the constructing thread only, the first time at its first ask.
    // The long loops ask at every itemsBetweenLooks-th item (RequestedAt).
    explicit CancelWatch(std::function<bool()> poll, std::chrono::milliseconds interval = kDefaultInterval,
                         std::size_t itemsBetweenLooks = CancelLookSpacing::kItemsBetweenLooks);
    // The same, showing the running stage's progress through showProgress
    // (0..kProgressRange), called on the constructing thread only.
    CancelWatch(std::function<bool()> poll, std::function<void(int position)> showProgress,
                std::chrono::milliseconds interval = kDefaultInterval,
                std::size_t itemsBetweenLooks = CancelLookSpacing::kItemsBetweenLooks);
    static constexpr int kProgressRange = 1000;
    ~CancelWatch();
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // From the solver's loops, on any thread: true once the user has
    // cancelled the watched calculation; false when nothing is watched.
    static bool Requested();

    // Requested(), asked at the items of a long loop where it looks: its
    // first and every so many after, at the watched calculation's spacing.
    // Counts the item as work.
    static bool RequestedAt(std::size_t item)
    {
        CancelLookSpacing::LookWorkTally::Add(1);
        const CancelWatch* watch = running_.load(std::memory_order_acquire);
        return watch != nullptr && watch->IsLookItem(item) && Requested();
    }

    // Requested() at the watched calculation's spacing, for the loops shared
    // with the mesher; valid while the watch lives.
    static CancelLooks Looks();

    // Whether a look of the watched calculation has found the user's Escape,
    // without looking again: a job that looked during its run answers by it,
    // whatever it did after that look.
    static bool EscapeFound();

    // Before a free of `items` of work (a flat table's pages, a table of
    // lists' lists), on any thread: counts them as work, and on the watching
    // thread looks first when the frees since its last look would pass the
    // spacing with them. A free has no items to look between, and a row of
    // tables freed one after another is tens of megabytes at the finest level.
    static void BeforeFreeing(std::size_t items);
    // The items the watched calculation's loops pass between two looks; the
    // production spacing when nothing is watched.
    static std::size_t ItemsBetweenLooks();

    // A stage of `items` items starts; AdvanceStage counts those done. Both
    // do nothing when nothing is watched.
    static void BeginStage(std::int64_t items);
    static void AdvanceStage(std::int64_t items = 1);
    // AdvanceStage for items each counted as work already (LookWorkTally):
    // the workers of a stage of many small items tell a run of them at once,
    // since a shared count moved at every item keeps them waiting on each other.
    static void TellStageDone(std::int64_t items);

private:
    bool Check();
    void ShowProgress();
    // item % itemsBetweenLooks_ == 0, with no division at the usual spacings,
    // powers of two: the long loops ask at every item.
    bool IsLookItem(std::size_t item) const
    {
        return spacingMask_ != kNoMask ? (item & spacingMask_) == 0 : item % itemsBetweenLooks_ == 0;
    }

    // What every thread reads at each ask, on a cache line of its own: the
    // watching thread's notes and the workers' counts change all the time.
    static constexpr std::size_t kCacheLine = 64;
    alignas(kCacheLine) std::atomic<bool> cancelled_{false};
    std::thread::id owner_;
    std::size_t itemsBetweenLooks_;
    static constexpr std::size_t kNoMask = ~std::size_t{0};
    // itemsBetweenLooks_ - 1 when that is a power of two, else kNoMask.
    std::size_t spacingMask_;
    alignas(kCacheLine) std::atomic<std::int64_t> stageItems_{0};
    std::atomic<std::int64_t> stageDone_{0};
    // Begun and advanced stages so far: a change starts a new step.
    std::atomic<std::int64_t> stepsTold_{0};
    alignas(kCacheLine) std::function<bool()> poll_;
    std::function<void(int)> showProgress_;
    // The watching thread's asks within the running step.
    std::int64_t stepOfAsks_ = -1;
    double asksInStep_ = 0.0;
    int shownPosition_ = -1;
    // The watching thread's frees since its last look.
    std::size_t freedSinceLook_ = 0;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point lastPoll_{};
    bool polled_ = false;
    CancelWatch* previous_;
    // The watch of the running calculation, asked from every thread.
    static inline std::atomic<CancelWatch*> running_{nullptr};
};
