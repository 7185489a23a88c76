/*
 * Pools coefficient buffers and element streams for reuse, each pool a stack under one mutex. Take
 * hands back the most recently kept item, or an empty one when the pool is empty. Keep puts an
 * item back, and the destructor releases whatever is still pooled.
 */
#include "calc/SolverTableStore.h"

#include <utility>

#include "calc/CalculationCancel.h"

SolverTableStore::~SolverTableStore() {
    for (CoefficientBuffer& buffer : coefficients_) ReleaseWithLooks(buffer);
    for (ElementStream& stream : streams_) DestroyWithLooks(stream, stream.HeldBytes());
}

CoefficientBuffer SolverTableStore::TakeCoefficients() {
    const std::lock_guard lock(mutex_);
    if (coefficients_.empty()) return {};
    CoefficientBuffer buffer = std::move(coefficients_.back());
    coefficients_.pop_back();
    return buffer;
}

void SolverTableStore::KeepCoefficients(CoefficientBuffer buffer) {
    // A buffer with no capacity has nothing to reuse, so it is dropped before the lock is taken.
    if (buffer.capacity() == 0) return;
    const std::lock_guard lock(mutex_);
    coefficients_.push_back(std::move(buffer));
}

ElementStream SolverTableStore::TakeStream() {
    const std::lock_guard lock(mutex_);
    if (streams_.empty()) return {};
    ElementStream stream = std::move(streams_.back());
    streams_.pop_back();
    // The stream is cleared before it is handed out, so a taker starts from Clear's state and not
    // from an earlier use.
    stream.Clear();
    return stream;
}

void SolverTableStore::KeepStream(ElementStream stream) {
    const std::lock_guard lock(mutex_);
    streams_.push_back(std::move(stream));
}
