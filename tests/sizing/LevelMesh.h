#pragma once

// A section sized and meshed at a level as the calculation does: cut into
// sides, its curves divided, every used domain meshed into the model.

#include "mesh/DomainMeshDriver.h"
#include "model/SectModel.h"
#include "sizing/PlaneMeshSizing.h"
#include "sizing/SegmentedSection.h"

// False, the model's mesh cleared, when a domain is not meshed.
inline bool MeshAtLevel(CSectModel& model, const T_SECTION_D& section, int level)
{
    SegmentedSection segmented(section);
    T_SECTION_D& cut = segmented.Section();
    AssignMeshDivisions(cut, level, 0.0);
    model.ClearFeMesh();
    for (const auto& [domainId, domain] : cut.domains) {
        if (domain->used && !GenerateDomainMesh(model, &cut, domain.get(), 1)) {
            model.ClearFeMesh();
            return false;
        }
    }
    return true;
}
