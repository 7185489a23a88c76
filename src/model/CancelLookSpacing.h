#pragma once

// How often a long loop of the mesher or the calculation looks for Escape:
// at its first item and then every so many items. One item costs little, a
// look between so many costs nothing worth counting, and the wait for the
// next look stays short.
//
// The items a thread passes are tallied with the looks it makes
// (LookWorkTally), so that a test can say how much work went by between two
// looks without timing anything.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>

namespace CancelLookSpacing {

inline constexpr std::size_t kItemsBetweenLooks = 4096;

// The calculation's watch looks at most once an interval: a look costs
// little, and the wait for the next one stays well below a tenth of a second.
inline constexpr std::chrono::milliseconds kLookInterval{20};

namespace detail {
inline std::atomic<std::size_t> itemsBetweenLooks{kItemsBetweenLooks};
}  // namespace detail

// The work this thread has done and the longest run of it between two of its
// looks. Work is counted in each loop's own items (elements, nodes, splits,
// columns); the looks are those that reach the user or the calculation's
// watch. Plain per-thread counts: a loop pays an increment per item.
class LookWorkTally {
public:
    static void Add(std::size_t items) { Own().sinceLook_ += items; }
    static void Looked()
    {
        LookWorkTally& own = Own();
        own.total_ += own.sinceLook_;
        if (own.sinceLook_ > own.longest_) {
            own.longest_ = own.sinceLook_;
            own.longestEndsAt_ = own.total_;
        }
        own.sinceLook_ = 0;
    }
    // All the work so far, the run since the last look included.
    static std::size_t Total() { return Own().total_ + Own().sinceLook_; }
    // The longest run between two looks, and the total work where it ended.
    static std::size_t Longest() { return Own().longest_; }
    static std::size_t LongestEndsAt() { return Own().longestEndsAt_; }
    // Starts a fresh measure: no work yet, as if the thread had just looked.
    static void Restart() { Own() = LookWorkTally(); }

private:
    static LookWorkTally& Own()
    {
        static thread_local LookWorkTally own;
        return own;
    }

    std::size_t sinceLook_ = 0;
    std::size_t total_ = 0;
    std::size_t longest_ = 0;
    std::size_t longestEndsAt_ = 0;
};

// True at the items of a loop where it looks: 0, and every
// kItemsBetweenLooks-th after it (fewer while a CloserCancelLooks lives).
inline bool IsLookAt(std::size_t item)
{
    LookWorkTally::Add(1);
    return item % detail::itemsBetweenLooks.load(std::memory_order_relaxed) == 0;
}

// For a loop whose items cost unequally: asked before each item with that
// item's work, says whether to look first. True at the first item, then once
// the work since the last look reaches the spacing.
class WorkBetweenLooks {
public:
    bool IsLookBefore(std::size_t itemWork)
    {
        LookWorkTally::Add(itemWork);
        const bool look = first_ || work_ >= detail::itemsBetweenLooks.load(std::memory_order_relaxed);
        if (look)
            work_ = 0;
        first_ = false;
        work_ += itemWork;
        return look;
    }

private:
    bool first_ = true;
    std::size_t work_ = 0;
};

}  // namespace CancelLookSpacing

// For tests: looks every `items` items while it lives, so that a small input
// passes many of them.
class CloserCancelLooks {
public:
    explicit CloserCancelLooks(std::size_t items)
        : previous_(CancelLookSpacing::detail::itemsBetweenLooks.exchange(items > 0 ? items : 1))
    {
    }
    ~CloserCancelLooks() { CancelLookSpacing::detail::itemsBetweenLooks.store(previous_); }
    CloserCancelLooks(const CloserCancelLooks&) = delete;
    CloserCancelLooks& operator=(const CloserCancelLooks&) = delete;

private:
    std::size_t previous_;
};
