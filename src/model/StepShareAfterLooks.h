#pragma once

// The progress a bar shows within a step of unknown length, moved on by the
// step's looks for Escape.

// The share of a step of unknown length that a progress bar shows after
// `looks` looks within it: half after kLooksToHalfWay looks. It moves at
// every look, by less as the step goes on, and never reaches the step's end
// before the step does.
inline constexpr double kLooksToHalfWay = 2000.0;
inline double StepShareAfterLooks(double looks)
{
    return looks / (looks + kLooksToHalfWay);
}
