#pragma once

// How often a long loop of the mesher or the calculation looks for Escape:
// at its first item and then every so many items. One item costs little, a
// look between so many costs nothing worth counting, and the wait for the
// next look stays short.
//
// The items a thread passes are tallied with the looks it makes
// (LookWorkTally), so that a test can say how much work went by between two
// looks without timing anything.

#include <chrono>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace CancelLookSpacing {

// The spacing production looks at, which the model's work limits carry.
inline constexpr std::size_t kItemsBetweenLooks = 4096;

// The calculation's watch looks at most once an interval: a look costs
// little, and the wait for the next one stays well below a tenth of a second.
inline constexpr std::chrono::milliseconds kLookInterval{20};

// The work this thread has done and the longest run of it between two of its
// looks. Work is counted in each loop's own items (elements, nodes, splits,
// columns) and in the pages of the large tables freed; the looks are those
// that reach the user or the calculation's watch. Plain per-thread counts: a loop pays an increment per item.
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

// For a loop whose items cost unequally: asked before each item with that
// item's work, says whether to look first. True at the first item, then once
// the work since the last look reaches the spacing.
class WorkBetweenLooks {
public:
    explicit WorkBetweenLooks(std::size_t itemsBetweenLooks) : spacing_(itemsBetweenLooks) {}

    bool IsLookBefore(std::size_t itemWork)
    {
        LookWorkTally::Add(itemWork);
        const bool look = first_ || work_ >= spacing_;
        if (look)
            work_ = 0;
        first_ = false;
        work_ += itemWork;
        return look;
    }

private:
    std::size_t spacing_;
    bool first_ = true;
    std::size_t work_ = 0;
};

}  // namespace CancelLookSpacing

// What a long loop looks for Escape with: the poll that says whether to
// stop, and how many items it passes between two asks. Production spaces
// the looks by the model's work limits; a test brings them closer, so that a
// small input passes many of them. A bare poll looks at the production
// spacing.
class CancelLooks {
public:
    template <class Poll, class = std::enable_if_t<!std::is_same_v<std::decay_t<Poll>, CancelLooks> &&
                                                   std::is_invocable_r_v<bool, Poll&>>>
    CancelLooks(Poll poll, std::size_t itemsBetweenLooks = CancelLookSpacing::kItemsBetweenLooks)
        : poll_(std::move(poll)), itemsBetweenLooks_(itemsBetweenLooks > 0 ? itemsBetweenLooks : 1)
    {
    }

    // Asks the poll now.
    bool operator()() const { return poll_(); }
    // True at the items of a loop where it looks: 0, and every
    // ItemsBetweenLooks()-th after it. Counts the item as work.
    bool IsLookAt(std::size_t item) const
    {
        CancelLookSpacing::LookWorkTally::Add(1);
        return item % itemsBetweenLooks_ == 0;
    }
    std::size_t ItemsBetweenLooks() const { return itemsBetweenLooks_; }
    // The looks of a loop whose items cost unequally, at this spacing.
    CancelLookSpacing::WorkBetweenLooks WorkLooks() const
    {
        return CancelLookSpacing::WorkBetweenLooks(itemsBetweenLooks_);
    }

private:
    std::function<bool()> poll_;
    std::size_t itemsBetweenLooks_;
};
