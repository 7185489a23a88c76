#pragma once
// The largest coordinate the model holds.
//
// The geometry squares differences of coordinates: lengths are square roots of
// summed squares, angles come from dot products over lengths, sides from cross
// products, extents are differences. With |x| and |y| at most B a difference
// is at most 2B and a squared length at most 8B², finite while B stays below
// sqrt(DBL_MAX / 8), about 4.7e153. 1e150 keeps a squared length below 1e301
// and leaves a factor of over ten million for sums of many such products
// (triangle and polygon areas, dot and cross products of long chains).

#include <cmath>

inline constexpr double kLargestCoordinate = 1e150;

// A number, and no further from zero than kLargestCoordinate.
inline bool IsHeldCoordinate(double value)
{
    return std::fabs(value) <= kLargestCoordinate;
}
