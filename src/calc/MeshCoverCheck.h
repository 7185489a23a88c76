#pragma once

// Whether a mesh covers exactly the plane section it was made for: no
// element turned over or lying on another, every edge at the mesh's rim on
// the section's outline, and the elements' area the section's. A mesh that
// reaches across a gap the section leaves open (between two turns of a
// spiral) or leaves part of it bare would give properties of another shape,
// however good its elements; the calculation refuses it.

#include <optional>
#include <string>

class CSectModel;
struct T_SECTION_D;

struct MeshCoverFault {
    enum class Kind { Overlap, OffOutline, Area };
    Kind kind = Kind::Overlap;
    double at[2] = {0.0, 0.0};  // where: an element's corner, an edge's middle
    double meshArea = 0.0;      // for Kind::Area
    double sectionArea = 0.0;
};

// The first way the model's mesh fails to cover the section's used domains,
// as drawn (in the model's coordinates); none when it covers them, or when
// the walk stops for Escape (the caller asks the watch). The mesh may stray
// from the outline by the project tolerance, and along a side that runs
// straight on through drawn points by the turn taken as straight.
std::optional<MeshCoverFault> MeshCoverFaultOf(const CSectModel& model, const T_SECTION_D& section);

// What the user is told of such a mesh, for the box that refuses the
// calculation.
std::string MeshCoverFaultText(const T_SECTION_D& section, const MeshCoverFault& fault);
