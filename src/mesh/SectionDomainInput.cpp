/*
 * Copies one domain's loops, curves and point coordinates from the section into mesher input. It
 * stops with a message at the first missing loop, curve or point, or at a curve needing too many
 * divisions. After meshing, WriteBackPlacedCurves stores the placed node ids and divisions on the
 * section's curves. ForgetPlacedCurves clears their working copy of node ids, which makes a later
 * mode-1 read halve their divisions again.
 */
#include "mesh/SectionDomainInput.h"

bool ReadDomainBoundary(const T_SECTION_D& section, const T_DOMAIN_D& domain, int mode, MeshDomainInput& out,
                        std::string& failure)
{
    // On failure, `out` keeps the loops and curves read before the failing one.
    out.loops.clear();
    out.alignAcrossGaps = section.meshAlignsFacingNodes;
    for (const int loopId : domain.loopIds) {
        const T_LOOP_D* loop = section.FindLoop(loopId);
        if (loop == nullptr) {
            failure = "loop [" + std::to_string(loopId) + "] is missing";
            return false;
        }
        MeshLoopInput& loopInput = out.loops.emplace_back();
        loopInput.kind = loop->kind;
        for (const int curveId : loop->curveIds) {
            const T_SCURVE_D* curve = section.FindCurve(curveId);
            // A curve with fewer than two points is reported as missing.
            if (curve == nullptr || curve->pointIds.size() < 2) {
                failure = "curve [" + std::to_string(curveId) + "] is missing";
                return false;
            }
            if (curve->meshDivisions > kMostCurveDivisions) {
                failure = "curve [" + std::to_string(curveId) + "] would need more than " +
                          std::to_string(kMostCurveDivisions) + " mesh divisions";
                return false;
            }
            MeshCurveInput& curveInput = loopInput.curves.emplace_back();
            curveInput.curveId = curve->id;
            curveInput.divisions = curve->meshDivisions;
            // Halving applies only in mode 1, and only to curves with no node ids written back
            // since the last ForgetPlacedCurves.
            curveInput.halveDivisions = mode == 1 && curve->meshNodeWork.empty();
            curveInput.grownSize = curve->meshGrownSize;
            curveInput.gradedGrownSize = curve->meshGradedGrownSize;
            curveInput.grading = {curve->meshFirstSpacing, curve->meshLastSpacing, curve->meshOwnSpacing,
                                  curve->meshPinches};
            curveInput.pointIds = curve->pointIds;
            for (const int pointId : curve->pointIds) {
                const T_POINT_D* point = section.FindPoint(pointId);
                if (point == nullptr) {
                    failure = "point [" + std::to_string(pointId) + "] is missing";
                    return false;
                }
                curveInput.points.push_back({point->xy[0], point->xy[1]});
            }
        }
    }
    return true;
}

void WriteBackPlacedCurves(T_SECTION_D& section, const MeshDomainInput& input)
{
    for (const MeshLoopInput& loop : input.loops) {
        for (const MeshCurveInput& placed : loop.curves) {
            T_SCURVE_D* curve = section.FindCurve(placed.curveId);
            // A curve that was not placed keeps its earlier node ids and divisions.
            if (curve == nullptr || placed.meshNodeIds.empty())
                continue;
            curve->meshNodeIds = placed.meshNodeIds;
            curve->meshNodeWork = placed.meshNodeIds;
            curve->meshDivisions = placed.divisions;
        }
    }
}

void ForgetPlacedCurves(T_SECTION_D& section)
{
    for (auto& entry : section.curves)
        entry.second->meshNodeWork.clear();
}
