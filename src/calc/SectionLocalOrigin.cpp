#include "calc/SectionLocalOrigin.h"

#include <algorithm>
#include <cmath>
#include <limits>

SectionLocalOrigin::SectionLocalOrigin(const T_SECTION_D& section)
{
    if (section.points.empty())
        return;
    double lower[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double upper[2] = {-lower[0], -lower[1]};
    for (const auto& [id, point] : section.points) {
        for (int axis = 0; axis < 2; ++axis) {
            lower[axis] = std::min(lower[axis], point->xy[axis]);
            upper[axis] = std::max(upper[axis], point->xy[axis]);
        }
    }
    const double extent = std::max(upper[0] - lower[0], upper[1] - lower[1]);
    if (!std::isfinite(extent))
        return;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(lower[axis]) > kNearExtents * extent) {
            origin_[axis] = lower[axis];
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
