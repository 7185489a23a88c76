/*
 * Moves a plane section's points onto a local origin before it is sized and meshed, and its
 * points, a single coordinate pair or its mesh nodes back afterwards. The constructor fixes the
 * origin once, per axis; MoveToLocal subtracts it and every MoveToModel adds it, so the moves back
 * must come from the same object that moved the section out.
 */
#include "calc/SectionLocalOrigin.h"

#include <cmath>

#include "model/BoundingBox.h"

SectionLocalOrigin::SectionLocalOrigin(const T_SECTION_D& section)
{
    if (section.points.empty())
        return;
    BoundingBox box;
    for (const auto& [id, point] : section.points)
        box.Add(point->xy);
    const double extent = box.LargerSide();
    // A box whose larger side is not finite keeps the global origin on both axes.
    if (!std::isfinite(extent))
        return;
    for (int axis = 0; axis < 2; ++axis) {
        // Each axis is judged alone: with an extent of 10 and a box low corner of (1000, 50), x
        // moves by 1000 (1000 > 160) while y keeps 0.
        if (std::fabs(box.low[axis]) > kNearExtents * extent) {
            origin_[axis] = box.low[axis];
            global_ = false;
        }
    }
}

void SectionLocalOrigin::Shift(T_SECTION_D& section, double sign) const
{
    if (global_)
        return;
    for (auto& [id, point] : section.points) {
        point->xy[0] += sign * origin_[0];
        point->xy[1] += sign * origin_[1];
    }
}

void SectionLocalOrigin::MoveToLocal(T_SECTION_D& section) const { Shift(section, -1.0); }

void SectionLocalOrigin::MoveToModel(T_SECTION_D& section) const { Shift(section, 1.0); }

void SectionLocalOrigin::MoveToModel(double xy[2]) const
{
    if (global_)
        return;
    xy[0] += origin_[0];
    xy[1] += origin_[1];
}

void SectionLocalOrigin::MoveToModel(IdMap<T_FENODE_D>& nodes) const
{
    for (auto& [id, node] : nodes)
        MoveToModel(node->xy);
}
