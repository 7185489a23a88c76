#pragma once

// Large tables filled, compared, copied and freed a chunk at a time, asking
// the calculation's watch between chunks: a table of millions of entries
// handled at once is a stretch without looks.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "model/CalculationCancel.h"
#include "solver/TaskThreads.h"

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

// The pages `bytes` take, the items of their free's work.
constexpr std::size_t PagesOf(std::size_t bytes) {
    constexpr std::size_t kPageBytes = 4096;
    return (bytes + kPageBytes - 1) / kPageBytes;
}

// Destroys what `object` holds, `heldBytes` in all, leaving `object` moved
// from. The system takes back a large table's pages in one go, about a tenth
// of a second for a gigabyte on a busy machine, with no item between which to
// look: from kAsideReleaseBytes on, the object is destroyed on a thread of its
// own while this one asks the watch. A smaller one is freed here, its pages
// counted as work, after a look when it would take the frees since the last
// look past a spacing.
template <class Object>
void DestroyWithLooks(Object& object, std::size_t heldBytes) {
    if (heldBytes < kAsideReleaseBytes) {
        CancelWatch::BeforeFreeing(PagesOf(heldBytes));
        const Object taken(std::move(object));
        return;
    }
    RunAsideLookingForEscape([&object] { const Object taken(std::move(object)); });
}

// Empties `table` and frees it with looks: a flat table through
// DestroyWithLooks, a table of lists a spacing of lists at a time from its
// end, each list counted as work, as it frees each list on its own. A cancel
// leaves this to do too, so it goes on after one.
template <class Table>
void ReleaseWithLooks(Table& table) {
    using Entry = typename Table::value_type;
    if constexpr (std::is_trivially_destructible_v<Entry>) {
        DestroyWithLooks(table, table.capacity() * sizeof(Entry));
    } else {
        const std::size_t spacing = CancelWatch::ItemsBetweenLooks();
        while (table.size() > spacing) {
            CancelWatch::BeforeFreeing(spacing);
            table.resize(table.size() - spacing);
        }
        CancelWatch::BeforeFreeing(table.size() + PagesOf(table.capacity() * sizeof(Entry)));
        Table().swap(table);
    }
}
