#pragma once
// What every drawing calculated level after level must hold, shared by the
// family tests that draw an outline every way at every level.

#include <gtest/gtest.h>

#include <optional>

#include "DrawingWays.h"

namespace drawing_ways {

// Calculates the drawing at the run's next level: calculated, its area
// exact, and no fewer elements than the level before (`fewest`, which it
// moves on). Nothing when not calculated; the failure is recorded.
inline std::optional<DrawingResult> CalculateNextLevel(const Shape& shape, Way way, int level, double angleStep,
                                                       int& fewest)
{
    DrawingResult drawn = CalculateWay(shape, way, level, angleStep);
    EXPECT_EQ(drawn.result.outcome, outline_sweep::SweepResult::Calculated) << drawn.result.why;
    if (drawn.result.outcome != outline_sweep::SweepResult::Calculated)
        return std::nullopt;
    EXPECT_NEAR(drawn.result.area, drawn.drawnArea, 1e-9 * drawn.drawnArea);
    EXPECT_GE(drawn.result.elements, fewest);
    fewest = drawn.result.elements;
    return drawn;
}

}  // namespace drawing_ways
