/*
 * Rounds the range inward to whole 2 MB pages and advises the system to back them with huge pages;
 * a table under 32 MB, or holding no whole page, is left alone.
 */
#include "solver/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace {
constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;
constexpr std::size_t kHugePageWorthyBytes = std::size_t{32} << 20;
}  // namespace

void AdviseHugePages(void* start, std::size_t bytes) {
    if (bytes < kHugePageWorthyBytes) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t firstWhole = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t endOfLastWhole = (begin + bytes) & ~(kHugePageBytes - 1);
    if (endOfLastWhole <= firstWhole) return;
    madvise(reinterpret_cast<void*>(firstWhole), endOfLastWhole - firstWhole, MADV_HUGEPAGE);
}
