#pragma once

// Leaves new elements uninitialised, for large tables whose every entry is
// written before it is read (the coefficient buffer, zeroed by the assembly;
// the element stream, filled by the formation's workers): the first touch of
// their pages then falls to the threads that fill them. A large table asks for
// huge pages: the factor walks the coefficients many times over, the assembly
// the stream once for every pair of blocks.

#include <cstddef>
#include <memory>
#include <utility>

#include "solver/HugePages.h"

template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    T* allocate(std::size_t n) {
        T* table = std::allocator<T>::allocate(n);
        AdviseHugePages(table, n * sizeof(T));
        return table;
    }
    template <class U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
        std::construct_at(place, std::forward<Args>(args)...);
    }
};
