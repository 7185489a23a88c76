/*
 * Builds the message for a plane section in which two loops of a used domain share a point that
 * one of them has between a curve's ends. FindLoopTouch finds the first such point among the
 * section's own loops and curves. TouchingLoopsText looks up its coordinates, and FindDrawnTouch
 * matches them exactly against the points of the section's model curves, to name the drawn point
 * and a model curve to split. Nothing is kept between calls.
 */
#include "sections/TouchingLoops.h"

#include <unordered_map>

#include "model/SectModel.h"
#include "model/TextFormat.h"

namespace {

// The default, pointId 0, is what FindLoopTouch returns when it finds no touch.
struct LoopTouch {
    int pointId = 0;
    bool withOutline = false;  // a hole touches the outline, else two holes touch
};

// For a point, the first loop that reached it, whether any curve of that loop has it between its
// ends, and that loop's kind.
struct PointOnLoop {
    int loopId = 0;
    bool betweenCurveEnds = false;
    int loopKind = 0;
};

// The first point, in domain, loop and curve order, that two loops of a used
// domain share where one of them has it between the ends of a curve.
LoopTouch FindLoopTouch(const T_SECTION_D& section)
{
    for (const auto& [domainId, domain] : section.domains) {
        if (!domain->used)
            continue;
        // The map starts empty for each domain, so loops of different domains that share a point
        // never count as touching.
        std::unordered_map<int, PointOnLoop> seen;
        for (const int loopId : domain->loopIds) {
            const T_LOOP_D* loop = section.FindLoop(loopId);
            if (loop == nullptr)
                continue;
            for (const int curveId : loop->curveIds) {
                const T_SCURVE_D* curve = section.FindCurve(UnsignedCurveId(curveId));
                if (curve == nullptr)
                    continue;
                for (size_t k = 0; k < curve->pointIds.size(); ++k) {
                    // For a curve of 4 points, k = 1 and 2 are between its ends, while k = 0 and 3
                    // are ends. A 2-point curve has no point between its ends.
                    const bool between = k != 0 && k + 1 != curve->pointIds.size();
                    const auto [at, added] =
                        seen.try_emplace(curve->pointIds[k], PointOnLoop{loopId, between, loop->kind});
                    if (added)
                        continue;
                    // One loop reaching a point again, as where its consecutive curves meet, only
                    // widens the flag and is never a touch.
                    if (at->second.loopId == loopId) {
                        at->second.betweenCurveEnds = at->second.betweenCurveEnds || between;
                        continue;
                    }
                    // Two loops that have the point only at curve ends share a node and are
                    // skipped. The touch is with the outline when either loop's kind is the
                    // outline.
                    if (between || at->second.betweenCurveEnds)
                        return {curve->pointIds[k],
                                loop->kind == LOOP_DOMAIN_OUTLINE || at->second.loopKind == LOOP_DOMAIN_OUTLINE};
                }
            }
        }
    }
    return {};
}

// The model point drawn where the section point lies, and the model curve of
// the section that has it between its ends; 0 for what is not found.
struct DrawnTouch {
    int pointId = 0;
    int curveId = 0;
};

DrawnTouch FindDrawnTouch(const CSectModel& model, const T_SECTION_D& section, const double xy[2])
{
    DrawnTouch drawn;
    for (const int curveId : section.curveIds) {
        const T_CURVE_D* curve = model.FindCurve(curveId);
        if (curve == nullptr)
            continue;
        for (size_t k = 0; k < curve->pointIds.size(); ++k) {
            const T_POINT_D* point = model.FindPoint(curve->pointIds[k]);
            // Coordinates are compared exactly, so only a model point at the very same place
            // matches.
            if (point == nullptr || point->xy[0] != xy[0] || point->xy[1] != xy[1])
                continue;
            // When several model points match, the last one in curve order is kept.
            drawn.pointId = point->id;
            // For points [a, b, c], a match at b (k = 1) names the curve. The last curve that has
            // the point between its ends wins.
            if (k != 0 && k + 1 != curve->pointIds.size())
                drawn.curveId = curveId;
        }
    }
    return drawn;
}

}  // namespace

std::string TouchingLoopsText(const CSectModel& model, const T_SECTION_D& section)
{
    const LoopTouch touch = FindLoopTouch(section);
    const T_POINT_D* point = section.FindPoint(touch.pointId);
    // With no touch found, or the point missing from the section, the text is empty.
    if (point == nullptr)
        return {};
    const DrawnTouch drawn = FindDrawnTouch(model, section, point->xy);
    const std::string where =
        FormatText("%s of plane section [%s] at point [%d] (%.10g, %.10g)",
                   touch.withOutline ? "A hole touches the outline" : "A hole touches another hole",
                   section.name.c_str(), drawn.pointId, point->xy[0], point->xy[1]);
    // No model curve has the point between its ends, so splitting cannot help and the only advice
    // is to draw the loops apart.
    if (drawn.curveId == 0)
        return where + ": the mesh cannot pass there.\n\nDraw them apart.";
    return where + FormatText(", between two points of curve [%d]: the mesh cannot pass there.\n\n"
                              "Split curve [%d] at that point, or draw them apart.",
                              drawn.curveId, drawn.curveId);
}
