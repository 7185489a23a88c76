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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "solver/TaskThreads.h"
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
        return watch != nullptr && item % watch->itemsBetweenLooks_ == 0 && Requested();
    }

    // Requested() at the watched calculation's spacing, for the loops shared
    // with the mesher; valid while the watch lives.
    static CancelLooks Looks();

    // A stage of `items` items starts; AdvanceStage counts those done. Both
    // do nothing when nothing is watched.
    static void BeginStage(std::int64_t items);
    static void AdvanceStage(std::int64_t items = 1);

private:
    bool Check();
    void ShowProgress();

    std::function<bool()> poll_;
    std::function<void(int)> showProgress_;
    std::atomic<std::int64_t> stageItems_{0};
    std::atomic<std::int64_t> stageDone_{0};
    // Begun and advanced stages so far: a change starts a new step.
    std::atomic<std::int64_t> stepsTold_{0};
    // The watching thread's asks within the running step.
    std::int64_t stepOfAsks_ = -1;
    double asksInStep_ = 0.0;
    int shownPosition_ = -1;
    std::chrono::milliseconds interval_;
    std::size_t itemsBetweenLooks_;
    std::thread::id owner_;
    std::chrono::steady_clock::time_point lastPoll_{};
    bool polled_ = false;
    std::atomic<bool> cancelled_{false};
    CancelWatch* previous_;
    // The watch of the running calculation, asked from every thread.
    static inline std::atomic<CancelWatch*> running_{nullptr};
};

// The entries of a quarter of a megabyte of `Table`: the chunk that the
// fills and releases below take between two asks of the watch. Its first
// touch is 64 pages, each of which can take a millisecond on a machine short
// of free memory.
template <class Table>
constexpr std::size_t kTableChunk =
    std::max<std::size_t>(1, (std::size_t{1} << 18) / sizeof(typename Table::value_type));

// Sizes `table` to `count` copies of `value` (of the table's default entry
// when none is given) a chunk at a time, asking the watch between chunks: a
// large fresh table filled at once first touches all its pages, tens of
// microseconds each on a busy machine, without a look. False, unfinished,
// once the user cancels.
template <class Table, class... Value>
bool AssignWithLooks(Table& table, std::size_t count, const Value&... value) {
    constexpr std::size_t kChunk = kTableChunk<Table>;
    table.clear();
    table.reserve(count);
    while (table.size() < count) {
        if (CancelWatch::Requested()) return false;
        table.resize(std::min(count, table.size() + kChunk), value...);
    }
    return true;
}

// The answer to a question asked with looks: a cancel leaves it unanswered,
// neither yes nor no.
enum class LookedAnswer { No, Yes, Cancelled };

// Whether `a` and `b` hold the same entries, compared a chunk at a time with
// an ask of the watch between chunks: tables of millions compared at once
// are a stretch without looks.
template <class Table>
LookedAnswer EqualWithLooks(const Table& a, const Table& b) {
    if (a.size() != b.size()) return LookedAnswer::No;
    constexpr std::size_t kChunk = kTableChunk<Table>;
    for (std::size_t at = 0; at < a.size(); at += kChunk) {
        if (CancelWatch::Requested()) return LookedAnswer::Cancelled;
        const std::size_t end = std::min(a.size(), at + kChunk);
        if (!std::equal(a.begin() + at, a.begin() + end, b.begin() + at)) return LookedAnswer::No;
    }
    return LookedAnswer::Yes;
}

// Makes `to` a copy of `from` a chunk at a time, asking the watch between
// chunks. False, unfinished, once the user cancels.
template <class Table>
bool CopyWithLooks(const Table& from, Table& to) {
    constexpr std::size_t kChunk = kTableChunk<Table>;
    to.clear();
    to.reserve(from.size());
    for (std::size_t at = 0; at < from.size(); at += kChunk) {
        if (CancelWatch::Requested()) return false;
        to.insert(to.end(), from.begin() + at, from.begin() + std::min(from.size(), at + kChunk));
    }
    return true;
}

// Below this size a table is freed in a few milliseconds, where it is, even
// on a machine busy with other work.
inline constexpr std::size_t kAsideReleaseBytes = std::size_t{16} << 20;

// Destroys what `object` holds, `heldBytes` in all, leaving `object` moved
// from. The system takes back a large table's pages in one go, about a tenth
// of a second for a gigabyte on a busy machine, with no item between which to
// look: from kAsideReleaseBytes on, the object is destroyed on a thread of its
// own while this one asks the watch.
template <class Object>
void DestroyWithLooks(Object& object, std::size_t heldBytes) {
    if (heldBytes < kAsideReleaseBytes) {
        const Object taken(std::move(object));
        return;
    }
    RunAsideLookingForEscape([&object] { const Object taken(std::move(object)); });
}

// Empties `table` and frees it with looks: a flat table through
// DestroyWithLooks, a table of lists a chunk at a time from its end, asking
// the watch between chunks, as it frees each list on its own. A cancel
// leaves this to do too, so it goes on after one.
template <class Table>
void ReleaseWithLooks(Table& table) {
    using Entry = typename Table::value_type;
    if constexpr (std::is_trivially_destructible_v<Entry>) {
        DestroyWithLooks(table, table.capacity() * sizeof(Entry));
    } else {
        while (table.size() > kTableChunk<Table>) {
            CancelWatch::Requested();
            table.resize(table.size() - kTableChunk<Table>);
        }
        Table().swap(table);
    }
}
