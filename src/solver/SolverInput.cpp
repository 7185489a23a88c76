/*
 * Holds the element stream in four flat arrays: all records' equation numbers back to back, all
 * triangles back to back, and two offset tables whose leading 0 makes record e span [start[e],
 * start[e + 1]). A record is either appended whole, or appended as room and filled later by
 * WriteRecord. KeepFirst and Clear cut the arrays back while their capacity stays. Readers get
 * spans into the arrays, and a later append that reallocates leaves those spans dangling.
 */
#include "solver/SolverInput.h"

#include <algorithm>
#include <stdexcept>

void ElementStream::AppendElement(std::span<const int> equations, std::span<const double> upperTriangle) {
    const std::size_t n = equations.size();
    // The check comes before anything is inserted, so a rejected element leaves the stream
    // unchanged; 3 equations need 6 entries.
    if (upperTriangle.size() != n * (n + 1) / 2) {
        throw std::invalid_argument("element stiffness does not match its equation count");
    }
    equations_.insert(equations_.end(), equations.begin(), equations.end());
    equationStart_.push_back(equations_.size());
    coefficients_.insert(coefficients_.end(), upperTriangle.begin(), upperTriangle.end());
    coefficientStart_.push_back(coefficients_.size());
}

void ElementStream::AppendUnwrittenRecord(std::size_t n) {
    // Grows the arrays by n equations and n(n+1)/2 coefficients (10 for n = 4) and records the new
    // ends, so the record's room is fixed before it is written.
    equations_.resize(equations_.size() + n);
    equationStart_.push_back(equations_.size());
    coefficients_.resize(coefficients_.size() + n * (n + 1) / 2);
    coefficientStart_.push_back(coefficients_.size());
}

void ElementStream::WriteRecord(int element, std::span<const int> equations, std::span<const double> upperTriangle) {
    const std::size_t e = static_cast<std::size_t>(element);
    // at() throws std::out_of_range for an element past the last record; the sizes must equal the
    // room exactly.
    if (equations.size() != equationStart_.at(e + 1) - equationStart_[e] ||
        upperTriangle.size() != coefficientStart_[e + 1] - coefficientStart_[e]) {
        throw std::invalid_argument("element record does not fill its room");
    }
    std::copy(equations.begin(), equations.end(), equations_.begin() + equationStart_[e]);
    std::copy(upperTriangle.begin(), upperTriangle.end(), coefficients_.begin() + coefficientStart_[e]);
}

void ElementStream::KeepFirst(int element) {
    // An element past the count is clamped, which keeps every record; KeepFirst(0) empties the
    // stream as Clear does.
    const std::size_t kept = std::min(static_cast<std::size_t>(element), equationStart_.size() - 1);
    equationStart_.resize(kept + 1);
    equations_.resize(equationStart_.back());
    coefficientStart_.resize(kept + 1);
    coefficients_.resize(coefficientStart_.back());
}

void ElementStream::Reserve(std::size_t elements, std::size_t equations, std::size_t coefficients) {
    equations_.reserve(equations_.size() + equations);
    equationStart_.reserve(equationStart_.size() + elements);
    coefficients_.reserve(coefficients_.size() + coefficients);
    coefficientStart_.reserve(coefficientStart_.size() + elements);
}

void ElementStream::Clear() {
    equations_.clear();
    // The offset tables keep their leading 0, which ElementCount and the spans rely on.
    equationStart_.assign(1, 0);
    coefficients_.clear();
    coefficientStart_.assign(1, 0);
}

std::span<const int> ElementStream::Equations(int element) const {
    const std::size_t e = static_cast<std::size_t>(element);
    // at() checks both offsets, so an element out of range throws std::out_of_range.
    return std::span<const int>(equations_).subspan(equationStart_.at(e), equationStart_.at(e + 1) - equationStart_[e]);
}

std::span<const double> ElementStream::UpperTriangle(int element) const {
    const std::size_t e = static_cast<std::size_t>(element);
    return std::span<const double>(coefficients_)
        .subspan(coefficientStart_.at(e), coefficientStart_.at(e + 1) - coefficientStart_[e]);
}

std::size_t ElementStream::HeldBytes() const {
    // Counts capacity rather than size, so the room kept by Clear, KeepFirst or Reserve is
    // included.
    return equations_.capacity() * sizeof(int) + equationStart_.capacity() * sizeof(std::size_t) +
           coefficients_.capacity() * sizeof(double) + coefficientStart_.capacity() * sizeof(std::size_t);
}
