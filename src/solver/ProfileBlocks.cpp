/*
 * Decides how the skyline profile is held for factorisation. If it fits in the memory left after
 * the per-equation reserve, it stays in memory as one block. Otherwise it is cut at column
 * boundaries into blocks of at most half the budget, and each block records the first earlier
 * block its columns reach. Every failure leaves blocks empty.
 */
#include "solver/ProfileBlocks.h"

#include <unistd.h>

#include <algorithm>

#include "model/CalculationCancel.h"

namespace {

// Block tables of the cut, before the coupling is known.
bool CutIntoBlocks(const SkylineProfile& profile, std::int64_t halfBudget, ProfileBlocks& blocks) {
    const std::vector<std::int64_t>& columnTop = profile.columnTop;
    const int n = profile.EquationCount();
    blocks.blockStart = {1};
    blocks.blockFirstEq = {1};
    std::int64_t base = 0;
    for (int i = 1; i <= n; ++i) {
        if (CancelWatch::RequestedAt(i)) return false;
        // columnTop[i] is the address of column i's diagonal, so columnTop[i] - base is the
        // block's length if it ended at i. For example, with halfBudget 100, base 0 and tops 90
        // then 130, column 2 opens a block at address 91.
        if (columnTop[i] - base <= halfBudget) continue;
        // Equation i passes the half budget and starts the next block; a column
        // that alone passes it fits no block.
        if (profile.Height(i) > halfBudget) return false;
        // blockStart already holds kMaxProfileBlocks starts, so one more block would pass the
        // limit.
        if (static_cast<int>(blocks.blockStart.size()) == kMaxProfileBlocks) return false;
        base = columnTop[i - 1];
        blocks.blockStart.push_back(base + 1);
        blocks.blockFirstEq.push_back(i);
    }
    blocks.blockCount = static_cast<int>(blocks.blockStart.size());
    blocks.blockStart.push_back(columnTop[n] + 1);
    blocks.blockFirstEq.push_back(n + 1);
    return true;
}

bool FindCoupledBlocks(const SkylineProfile& profile, ProfileBlocks& blocks) {
    blocks.firstCoupledBlock.assign(blocks.blockCount, 0);
    for (int b = 1; b < blocks.blockCount; ++b) {
        // Starts at n and drops to the smallest top in block b, the highest row any of its columns
        // reaches.
        std::int64_t lowestRow = profile.EquationCount();
        for (std::int64_t j = blocks.blockFirstEq[b]; j <= blocks.LastEq(b); ++j) {
            if (CancelWatch::RequestedAt(static_cast<std::size_t>(j))) return false;
            lowestRow = std::min(lowestRow, profile.Top(j));
        }
        // A block whose last equation is the lowest row reached holds only that
        // row's top entries, which the factorisation never reduces.
        int first = b;
        // k == b always qualifies unless b is one diagonal-only equation, so first defaults to b.
        for (int k = 0; k <= b; ++k) {
            if (blocks.LastEq(k) > lowestRow) {
                first = k;
                break;
            }
        }
        blocks.firstCoupledBlock[b] = first;
    }
    return true;
}

}  // namespace

std::int64_t DefaultSolverMemoryWords() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return kMinDefaultSolverMemoryWords;
    // For example, 4,194,304 pages of 4096 bytes give 1,048,576 × 4096 / 8 = 536,870,912 words.
    const std::int64_t quarterWords =
        static_cast<std::int64_t>(pages) / 4 * static_cast<std::int64_t>(pageSize) / std::int64_t{8};
    return std::max(quarterWords, kMinDefaultSolverMemoryWords);
}

bool PartitionProfileBlocks(std::int64_t memoryWords, const SkylineProfile& profile, ProfileBlocks& blocks) {
    blocks = ProfileBlocks{};
    const int n = profile.EquationCount();
    // For example, 13,107,200 words with 100,000 equations leave 9,607,200.
    const std::int64_t available = memoryWords - kReservedWordsPerEquation * n;
    if (available < 1) return false;

    // Strictly smaller: a profile exactly equal to available is cut into blocks.
    if (profile.profileSize < available) {
        blocks.blockCount = 1;
        blocks.blockStart = {1, profile.profileSize + 1};
        blocks.blockFirstEq = {1, static_cast<std::int64_t>(n) + 1};
        blocks.firstCoupledBlock = {0};
        blocks.coefficientBufferSize = profile.profileSize;
        return true;
    }

    const std::int64_t budget = std::min(available, kMaxBlockBudgetWords);
    // Half each, so FactorProfileBlocks can keep the block being factored and one earlier block it
    // reaches side by side in the buffer.
    if (!CutIntoBlocks(profile, budget / 2, blocks)) {
        blocks = ProfileBlocks{};
        return false;
    }
    for (int b = 0; b + 1 < blocks.blockCount; ++b) {
        if (blocks.Length(b) < profile.maxColumnHeight) {
            blocks = ProfileBlocks{};
            return false;
        }
    }
    // Once cut, the buffer takes the whole budget rather than the profile size.
    blocks.coefficientBufferSize = budget;
    if (!FindCoupledBlocks(profile, blocks)) {
        blocks = ProfileBlocks{};
        return false;
    }
    return true;
}
