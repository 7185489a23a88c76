#pragma once

// Empties a container of many items that each hold memory of their own (a
// map's nodes, a list of lists) one item at a time, looking every so many:
// freeing hundreds of thousands of them at once, as a destructor does, is a
// stretch without looks of its own. Asks `looks` at each look; false, the
// rest kept, once it says so.

#include <cstddef>
#include <iterator>

#include "model/CancelLookSpacing.h"

template <class Container>
bool ReleaseItemsWithLooks(Container& items, const CancelLooks& looks)
{
    for (std::size_t released = 0; !items.empty(); ++released) {
        if (looks.IsLookAt(released) && looks())
            return false;
        items.erase(std::prev(items.end()));
    }
    return true;
}
