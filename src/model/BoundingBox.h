#pragma once
// The axis-aligned box around points in the plane. Empty until a point is
// added; a coordinate that is not a number leaves it as it was.

#include <algorithm>
#include <cmath>

struct BoundingBox {
    double low[2] = {HUGE_VAL, HUGE_VAL};
    double high[2] = {-HUGE_VAL, -HUGE_VAL};

    void Add(const double pt[2]) { Add(BoundingBox{{pt[0], pt[1]}, {pt[0], pt[1]}}); }

    void Add(const BoundingBox& other)
    {
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], other.low[axis]);
            high[axis] = std::max(high[axis], other.high[axis]);
        }
    }

    bool operator==(const BoundingBox&) const = default;

    // No point added yet.
    bool Empty() const { return !(low[0] <= high[0]); }

    double Side(int axis) const { return high[axis] - low[axis]; }
    double LargerSide() const { return std::max(Side(0), Side(1)); }
    double Middle(int axis) const { return (low[axis] + high[axis]) / 2.0; }

    // Moves each side out by `by`.
    void Widen(double by)
    {
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] -= by;
            high[axis] += by;
        }
    }

    // Whether the two boxes share a point; boxes that touch overlap.
    bool Overlaps(const BoundingBox& other) const
    {
        return low[0] <= other.high[0] && other.low[0] <= high[0] && low[1] <= other.high[1] && other.low[1] <= high[1];
    }

    // Whether pt lies outside the box; a point on its edge lies inside.
    bool Outside(const double pt[2]) const
    {
        return pt[0] < low[0] || pt[0] > high[0] || pt[1] < low[1] || pt[1] > high[1];
    }
};
