#pragma once

// What a density level means to the sizing of a plane section: its size,
// a share of the section's feature length, the elements it puts through a
// wall, and the divisions it gives each short step of a curve.

#include "model/SectionRecords.h"
#include "sizing/FacetSteps.h"

namespace mesh_sizing {

// Levels run from 1, the coarsest, to this.
constexpr int kFinestSizingLevel = 5;

// What a level means to the sizing.
struct SizingLevel {
    // The level's size is the feature length over this. J's error falls
    // with the square of the size: the squares, 16 to 196, follow the
    // levels' J gates, 6 % down to 0.5 %, gate times square 100 to 130.
    double divisor;
    // A section of curves alone is sized by its mean facet step (or least
    // gap between closed curves) times this: two steps at the coarse level,
    // half a step at the fine one.
    double stepFactor;
    // Elements through a wall, chosen by measuring J and the shear areas
    // of thin-walled sections against independent values.
    double elementsThroughWall;
    // Divisions of each drawn step of a curve drawn finer than the level's
    // size, so that it still gets more nodes, and the mesh beside it a finer
    // spacing, from level to level; the coarse level merges the steps well
    // under its size (DivisionsPerShortStep).
    double divisionsPerStep;
};

inline constexpr SizingLevel kSizingLevels[kFinestSizingLevel] = {
    {4.0, 2.0, 2.0, 1.0},
    {6.0, 1.5, 3.5, 1.0},
    {8.0, 1.0, 5.5, 1.5},
    {10.0, 1.0 / 1.5, 7.5, 1.75},
    {14.0, 0.5, 10.5, 2.0},
};

// A level past the table sizes as the middle one.
constexpr const SizingLevel& SizingLevelOf(int level)
{
    return kSizingLevels[level >= 1 && level <= kFinestSizingLevel ? level - 1 : 2];
}

// The elements the level puts through a wall.
double ElementsThroughWall(int level);

// The level's size: the feature length over the level's divisor, else
// from the curved shapes. A section of any scale sizes alike: only a
// missing size counts as none.
double LevelSize(const T_SECTION_D& section, int level, double featureLength, const FacetSteps& facets);

}  // namespace mesh_sizing
