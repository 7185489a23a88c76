#include "workflow/PlaneCalculationOnScreen.h"

#include "model/ProgressRun.h"
#include "model/SectModel.h"

namespace {

// The meshing (with the check of each mesh, and the finer levels that follow
// a poor one) fills the first half of the bar, each stage half of the room
// left there; the property calculation fills the rest.
constexpr double kMeshingMark = 0.5;
constexpr double kMeshingStageShare = 0.5;

}  // namespace

PlaneCalculation MeshAndCalculatePlane(DocumentContext& document, T_SECTION_D* section, int meshLevel,
                                       double meshSize, double& calculationStart)
{
    CSectModel& model = document.model;
    ProgressRun progress(model.m_reporter);
    progress.Phase(kMeshingMark, kMeshingStageShare);
    if (!model.MeshPlaneSection(section, meshLevel, meshSize))
        return PlaneCalculation::MeshFailed;
    document.host.RedrawAllViews();
    calculationStart = document.host.SteadySeconds();
    progress.Phase(1.0, 1.0);
    return model.CalcPlaneSectionProperties(section) ? PlaneCalculation::Calculated
                                                     : PlaneCalculation::PropertiesFailed;
}
