/*
 * Pools the large tables of finished solves under one lock. Each take hands back the table kept
 * last, or an empty one when none is kept. The destructor frees whatever is still pooled, with
 * looks.
 */
#include "solver/SolverTableStore.h"

#include <utility>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"

namespace {

// The last kept table, or an empty one.
template <class Table>
Table TakeLast(std::vector<Table>& kept) {
    if (kept.empty()) return {};
    Table table = std::move(kept.back());
    kept.pop_back();
    return table;
}

}  // namespace

SolverTableStore::~SolverTableStore() {
    for (CoefficientBuffer& buffer : coefficients_) ReleaseWithLooks(buffer);
    // Each stream is destroyed by its held bytes, so one of kAsideReleaseBytes or more is freed on
    // a thread aside while this one looks for Escape.
    for (ElementStream& stream : streams_) DestroyWithLooks(stream, stream.HeldBytes());
}

CoefficientBuffer SolverTableStore::TakeCoefficients() {
    const std::lock_guard lock(mutex_);
    return TakeLast(coefficients_);
}

void SolverTableStore::KeepCoefficients(CoefficientBuffer buffer) {
    // A buffer with no room holds no pages to reuse, so it is dropped rather than kept.
    if (buffer.capacity() == 0) return;
    const std::lock_guard lock(mutex_);
    coefficients_.push_back(std::move(buffer));
}

ElementStream SolverTableStore::TakeStream() {
    const std::lock_guard lock(mutex_);
    ElementStream stream = TakeLast(streams_);
    stream.Clear();
    return stream;
}

void SolverTableStore::KeepStream(ElementStream stream) {
    const std::lock_guard lock(mutex_);
    streams_.push_back(std::move(stream));
}
