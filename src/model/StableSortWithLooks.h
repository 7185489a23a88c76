#pragma once

// Sorts `items` by `less` as std::stable_sort does, with looks between: runs
// of the look spacing's length are sorted, then merged pairwise, looking
// every so many items. A long list sorted at once is a stretch without looks
// that grows with it. Asks `looks` at each look; false, the order
// unfinished, once it says so.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/CancelLookSpacing.h"

template <class T, class Less>
bool StableSortWithLooks(std::vector<T>& items, Less less, const CancelLooks& looks)
{
    const std::size_t count = items.size();
    const std::size_t run = looks.ItemsBetweenLooks();
    for (std::size_t begin = 0; begin < count; begin += run) {
        if (looks())
            return false;
        const std::size_t end = std::min(count, begin + run);
        std::stable_sort(items.begin() + begin, items.begin() + end, less);
        CancelLookSpacing::LookWorkTally::Add(end - begin);
    }
    std::vector<T> merged(count);
    for (std::size_t width = run; width < count; width *= 2) {
        std::size_t out = 0;
        for (std::size_t left = 0; left < count; left += 2 * width) {
            const std::size_t middle = std::min(count, left + width);
            const std::size_t right = std::min(count, left + 2 * width);
            std::size_t i = left, j = middle;
            for (; i < middle || j < right; ++out) {
                if (looks.IsLookAt(out) && looks())
                    return false;
                // Ties from the left run keep their order.
                merged[out] = j == right || (i < middle && !less(items[j], items[i])) ? items[i++] : items[j++];
            }
        }
        items.swap(merged);
    }
    return true;
}
