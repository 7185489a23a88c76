#pragma once

// The origin a plane section is sized and meshed about. Far from the global
// origin, a point's coordinates keep fewer digits of the section's own size:
// midpoints, areas from the shoelace and the sizing's spacings round at the
// scale of the distance, and the mesher's near-ties then fall otherwise, so
// the same section drawn far out took another mesh (and J, shear areas a few
// parts in 10,000 off at 1e9). A section more than kNearExtents of its
// extents out, along an axis, is therefore moved by the lower corner of its
// box along that axis and its mesh nodes moved back; one nearer keeps the
// global origin, and its mesh is the one it always had.
//
// Both moves of the section's points are exact: far out, a point and the
// corner of its box lie within a factor of two of each other, so their
// difference is a number, and adding the corner back gives the point again.

#include "model/ModelRecords.h"
#include "model/SectionRecords.h"

class SectionLocalOrigin {
public:
    // A section whose box lies within this many of its extents of the
    // global origin keeps it: at most four bits of its size are lost there.
    static constexpr double kNearExtents = 16.0;

    explicit SectionLocalOrigin(const T_SECTION_D& section);

    void MoveToLocal(T_SECTION_D& section) const;
    void MoveToModel(T_SECTION_D& section) const;
    void MoveToModel(double xy[2]) const;
    void MoveToModel(IdMap<T_FENODE_D>& nodes) const;

private:
    void Shift(T_SECTION_D& section, double sign) const;

    double origin_[2] = {0.0, 0.0};
    bool global_ = true;
};
