#pragma once

// How often a long loop of the mesher or the calculation looks for Escape:
// at its first item and then every so many items. One item costs little, a
// look between so many costs nothing worth counting, and the wait for the
// next look stays short.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <vector>

namespace CancelLookSpacing {

inline constexpr std::size_t kItemsBetweenLooks = 4096;

namespace detail {
inline std::atomic<std::size_t> itemsBetweenLooks{kItemsBetweenLooks};
}  // namespace detail

// True at the items of a loop where it looks: 0, and every
// kItemsBetweenLooks-th after it (fewer while a CloserCancelLooks lives).
inline bool IsLookAt(std::size_t item)
{
    return item % detail::itemsBetweenLooks.load(std::memory_order_relaxed) == 0;
}

// For a loop whose items cost unequally: asked before each item with that
// item's work, says whether to look first. True at the first item, then once
// the work since the last look reaches the spacing.
class WorkBetweenLooks {
public:
    bool IsLookBefore(std::size_t itemWork)
    {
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

// The share of a step of unknown length that a progress bar shows after
// `looks` looks within it: half after kLooksToHalfWay looks. It moves at
// every look, by less as the step goes on, and never reaches the step's end
// before the step does.
inline constexpr double kLooksToHalfWay = 2000.0;
inline double StepShareAfterLooks(double looks)
{
    return looks / (looks + kLooksToHalfWay);
}

// Empties a container of many items that each hold memory of their own (a
// map's nodes, a list of lists) one item at a time, looking every so many:
// freeing hundreds of thousands of them at once, as a destructor does, is a
// stretch without looks of its own. Asks `stop` at each look; false, the
// rest kept, once it says so.
template <class Container, class Stop>
bool ReleaseItemsWithLooks(Container& items, Stop stop)
{
    for (std::size_t released = 1; !items.empty(); ++released) {
        if (IsLookAt(released) && stop())
            return false;
        items.erase(std::prev(items.end()));
    }
    return true;
}

// Sorts `items` by `less` as std::stable_sort does, with looks between: runs
// of the spacing's length are sorted, then merged pairwise, looking every
// so many items. A long list sorted at once is a stretch without looks that
// grows with it. Asks `stop` at each look; false, the order unfinished, once
// it says so.
template <class T, class Less, class Stop>
bool StableSortWithLooks(std::vector<T>& items, Less less, Stop stop)
{
    const std::size_t count = items.size();
    const std::size_t run = detail::itemsBetweenLooks.load(std::memory_order_relaxed);
    for (std::size_t begin = 0; begin < count; begin += run) {
        if (stop())
            return false;
        std::stable_sort(items.begin() + begin, items.begin() + std::min(count, begin + run), less);
    }
    std::vector<T> merged(count);
    for (std::size_t width = run; width < count; width *= 2) {
        std::size_t out = 0;
        for (std::size_t left = 0; left < count; left += 2 * width) {
            const std::size_t middle = std::min(count, left + width);
            const std::size_t right = std::min(count, left + 2 * width);
            std::size_t i = left, j = middle;
            for (; i < middle || j < right; ++out) {
                if (IsLookAt(out) && stop())
                    return false;
                // Ties from the left run keep their order.
                merged[out] = j == right || (i < middle && !less(items[j], items[i])) ? items[i++] : items[j++];
            }
        }
        items.swap(merged);
    }
    return true;
}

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
