#pragma once
// The elastic modulus and Poisson's ratio a material may hold: what Create
// and Redefine Material accept, and so what a project file may hold too.

#include <cmath>

inline constexpr double kLeastElasticModulus = 1e-6;
inline constexpr double kLeastPoissonRatio = 1e-6;
inline constexpr double kLargestPoissonRatio = 0.5 - 1e-6;

// At least the least modulus and finite; not a number fails.
inline bool IsAcceptedElasticModulus(double modulus)
{
    return modulus >= kLeastElasticModulus && std::isfinite(modulus);
}

// Within the closed range, which leaves out 0 and 0.5 themselves; not a
// number fails.
inline bool IsAcceptedPoissonRatio(double ratio)
{
    return ratio >= kLeastPoissonRatio && ratio <= kLargestPoissonRatio;
}
