/*
 * Checks a model's settings, record fields, ids and cross-references against what a project file
 * may hold, throwing ProjectFileDamaged through Require and RequireSound when a check fails. The
 * reader calls CheckProjectSettings after the header, HoldGridCountsToBound, then
 * CheckProjectReferences after all records, and RaiseIdCountersPastIds last. The writer calls
 * CheckProjectBeforeWriting, which repeats the per-record and id checks the reader makes while
 * filing records, so a saved file also reads back. HoldGridCountsToBound and
 * RaiseIdCountersPastIds change the model rather than refuse it.
 */
#include "io/ProjectFileChecks.h"

#include "io/ProjectFileLayout.h"
#include "model/MaterialValues.h"
#include "model/SectModel.h"
#include "model/StoredValues.h"
#include "model/TextFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

void Require(bool condition, const char* problem)
{
    if (!condition)
        throw ProjectFileDamaged(problem);
}

template <class T>
void RequireAllPresent(const std::vector<int>& ids, const IdMap<T>& records, const char* problem)
{
    // Every listed id must be a key in records. An empty list passes.
    for (int id : ids)
        Require(records.count(id) != 0, problem);
}

// Loop entries are signed: the sign gives the direction, the magnitude the
// curve.
template <class T>
void RequireAllPresentUnsigned(const std::vector<int>& signedIds, const IdMap<T>& records, const char* problem)
{
    // INT_MIN is refused first, because std::abs(INT_MIN) cannot be represented. Example: -7
    // checks that curve 7 exists.
    for (int id : signedIds)
        Require(id != INT_MIN && records.count(std::abs(id)) != 0, problem);
}

void CheckSectionReferences(const T_SECTION_D& section, const CSectModel& model)
{
    // A section's own curve list names model-level curves. Its domains, loops, curves and facets
    // name the section's own collections.
    RequireAllPresent(section.curveIds, model.m_curves, "a section names a curve the file does not hold");
    for (const auto& [id, domain] : section.domains)
        RequireAllPresent(domain->loopIds, section.loops, "a domain names a loop its section does not hold");
    for (const auto& [id, loop] : section.loops)
        RequireAllPresentUnsigned(loop->curveIds, section.curves, "a section loop names a curve its section does not hold");
    for (const auto& [id, curve] : section.curves)
        RequireAllPresent(curve->pointIds, section.points, "a section curve names a point its section does not hold");
    for (const auto& [id, facet] : section.facets) {
        for (int pointId : facet->pointIds)
            Require(section.points.count(pointId) != 0, "a facet names a point its section does not hold");
    }
}

// A curve that names a section or a closed loop the file lacks could never be
// moved, scaled or deleted.
void CheckCurveOwners(const T_CURVE_D& curve, const CSectModel& model)
{
    // Section id 0 is accepted as belonging to no section.
    RequireSound(curve.sectionId == 0 || model.m_sections.count(curve.sectionId) != 0, [&curve] {
        return FormatText("curve [%d] names section [%d], which the file does not hold", curve.id, curve.sectionId);
    });
    for (int loopId : curve.closedLoopIds) {
        RequireSound(model.m_closedLoops.count(loopId) != 0, [&curve, loopId] {
            return FormatText("curve [%d] names closed loop [%d], which the file does not hold", curve.id, loopId);
        });
    }
}

// A section calculated is drawn, exported and moved with its centroid point.
void CheckCentroidPoint(const T_SECTION_D& section, const CSectModel& model)
{
    RequireSound(!section.propertiesCalculated || model.m_points.count(section.centroidPointId) != 0, [&section] {
        return FormatText("section [%d] names centroid point [%d], which the file does not hold", section.id,
                          section.centroidPointId);
    });
}

// What the reader's collections check as they file each record: its id in
// range and stored once. A record filed under an id not its own would be
// written, and read back, under its own.
template <class T, class Check>
void CheckCollectionBeforeWriting(const IdMap<T>& records, const IdBounds& bounds, Check checkRecord)
{
    // Collects the ids seen so far, so a second record with the same id is refused.
    std::set<int> written;
    for (const auto& [key, record] : records) {
        checkRecord(*record);
        RequireIdInBounds(record->id, bounds);
        if (!written.insert(record->id).second)
            RefuseRepeatedId(record->id, bounds);
        // Refuses a record whose key differs from its own id, as in "point [4] is filed under id
        // [7]".
        RequireSound(record->id == key, [&bounds, &record, key] {
            return FormatText("%s [%d] is filed under id [%d]", bounds.kind, record->id, key);
        });
    }
}

template <class T>
void CheckIdsBeforeWriting(const IdMap<T>& records, const IdBounds& bounds)
{
    // For collections whose records carry no field checks, only the ids are checked.
    CheckCollectionBeforeWriting(records, bounds, [](const T&) {});
}

void CheckSectionBeforeWriting(const T_SECTION_D& section)
{
    CheckSectionFields(section);
    // A section's inner id bounds depend on its own id.
    const SectionIdBounds bounds(section.id);
    CheckIdsBeforeWriting(section.domains, bounds.domain);
    CheckIdsBeforeWriting(section.loops, bounds.loop);
    CheckIdsBeforeWriting(section.curves, bounds.curve);
    CheckIdsBeforeWriting(section.facets, bounds.facet);
    CheckCollectionBeforeWriting(section.points, bounds.point,
                                 [&section](const T_POINT_D& point) { CheckPointFields(point, section.id); });
}

template <class T>
int NextIdPast(const IdMap<T>& records, int nextId)
{
    // The map is ordered, so rbegin is the largest id. Example: a counter of 5 with ids up to 9
    // gives 10; a counter of 12 stays 12.
    return records.empty() ? nextId : std::max(nextId, records.rbegin()->first + 1);
}

} // namespace

void CheckProjectSettings(const CSectModel& model)
{
    // Only codes 1 to 5 for length and 1 to 6 for force are accepted.
    Require(model.m_lengthUnit >= 1 && model.m_lengthUnit <= 5, "the length unit code is unknown");
    Require(model.m_forceUnit >= 1 && model.m_forceUnit <= 6, "the force unit code is unknown");
    Require(IsAcceptedPositiveSetting(model.m_tolerance), "the tolerance is not a positive number");
    Require(IsAcceptedPositiveSetting(model.m_angleStep), "the angle step is not a positive number");
    // Both grid counts must be at least 1. The upper limit is applied afterwards by
    // HoldGridCountsToBound, not refused here.
    Require(model.m_gridCountX >= 1 && model.m_gridCountY >= 1, "the number of grids is out of range");
    Require(IsAcceptedPositiveSetting(model.m_gridSize), "the grid size is not a positive number");

    const ModelIdBounds ids;
    // Each next-id counter must lie within its collection's id bounds.
    RequireCounterInBounds(model.m_nextSectionId, ids.section);
    RequireCounterInBounds(model.m_nextClosedLoopId, ids.closedLoop);
    RequireCounterInBounds(model.m_nextCurveId, ids.curve);
    RequireCounterInBounds(model.m_nextPointId, ids.point);
    RequireCounterInBounds(model.m_nextMaterialId, ids.material);
    RequireCounterInBounds(model.m_nextUcsId, ids.ucs);
    RequireCounterInBounds(model.m_nextGroupId, ids.group);
}

void CheckSectionFields(const T_SECTION_D& section)
{
    RequireSound(section.type == SECTION_PLANE || section.type == SECTION_LINE,
                 [&section] { return FormatText("section [%d] has an unknown type", section.id); });
    RequireSound(IsAcceptedLocation(section.location), [&section] {
        return FormatText("section [%d] has a location that is not a finite number", section.id);
    });
    // Every stored result must be finite, and the stored area must also pass IsAcceptedStoredArea.
    for (double result : section.results) {
        RequireSound(std::isfinite(result), [&section] {
            return FormatText("section [%d] has a stored result that is not a finite number", section.id);
        });
    }
    RequireSound(IsAcceptedStoredArea(section.results[RESULT_A]),
                 [&section] { return FormatText("section [%d] has a stored area that is negative", section.id); });

    const SectionIdBounds ids(section.id);
    // The section's inner counters are checked against the bounds that belong to that section id.
    RequireCounterInBounds(section.nextDomainId, ids.domain);
    RequireCounterInBounds(section.nextLoopId, ids.loop);
    RequireCounterInBounds(section.nextCurveId, ids.curve);
    RequireCounterInBounds(section.nextFacetId, ids.facet);
    RequireCounterInBounds(section.nextPointId, ids.point);
}

void CheckPointFields(const T_POINT_D& point, int sectionId)
{
    // Section id 0 names a model-level point. Any other id names the point within its section.
    const auto named = [&point, sectionId] {
        return sectionId == 0 ? FormatText("point [%d]", point.id)
                              : FormatText("point [%d] of section [%d]", point.id, sectionId);
    };
    RequireHeldCoordinates(point.xy, 2, [&named] { return named() + " has a coordinate"; });
    // Carried unchanged, but a value that is no number would not read back
    // as the same.
    for (double value : point.further) {
        RequireSound(std::isfinite(value),
                     [&named] { return named() + " has a further value that is not a finite number"; });
    }
}

void CheckCurveFields(const T_CURVE_D& curve)
{
    RequireSound(IsCurveAlignment(curve.alignment),
                 [&curve] { return FormatText("curve [%d] has an unknown alignment", curve.id); });
    // The width is checked as a single coordinate.
    RequireHeldCoordinates(&curve.width, 1, [&curve] { return FormatText("curve [%d] has a width", curve.id); });
    // A closed curve repeats its first point, so every curve has two.
    RequireSound(curve.pointIds.size() >= 2,
                 [&curve] { return FormatText("curve [%d] has fewer than two points", curve.id); });
}

void CheckMaterialFields(const T_MATERIAL_D& material)
{
    // Values the material commands refuse would reach the calculation only
    // to fail it there.
    RequireSound(IsAcceptedElasticModulus(material.elasticModulus), [&material] {
        return FormatText("material [%d] has an elastic modulus that is not a number greater than 0", material.id);
    });
    RequireSound(IsAcceptedPoissonRatio(material.poissonRatio), [&material] {
        return FormatText("material [%d] has a Poisson's ratio that is not a number in the range of 0~0.5",
                          material.id);
    });
}

void CheckUcsFields(const T_UCS_D& ucs)
{
    // The transforms use the origin and the angle, the dialogs show and reuse
    // the rest: each is held as the UCS commands hold it.
    const struct {
        const double* values;
        std::size_t count;
        const char* field;
    } fields[] = {{ucs.enteredOrigin, 2, "an entered origin"}, {&ucs.enteredAngle, 1, "an entered angle"},
                  {ucs.axisPoint1, 2, "an axis point"},       {ucs.axisPoint2, 2, "an axis point"},
                  {ucs.origin, 2, "an origin"},               {&ucs.angle, 1, "an angle"}};
    for (const auto& held : fields) {
        RequireHeldCoordinates(held.values, held.count,
                               [&ucs, &held] { return FormatText("UCS [%d] has %s", ucs.id, held.field); });
    }
}

std::string HoldGridCountsToBound(CSectModel& model)
{
    // Clamps instead of refusing. Example: counts of (kLargestGridCount + 10, 3) become
    // (kLargestGridCount, 3) and a message is returned. It returns an empty string when neither
    // count changes.
    const int fileX = model.m_gridCountX;
    const int fileY = model.m_gridCountY;
    const int heldX = std::min(fileX, CSectModel::kLargestGridCount);
    const int heldY = std::min(fileY, CSectModel::kLargestGridCount);
    if (heldX == fileX && heldY == fileY)
        return {};
    model.m_gridCountX = heldX;
    model.m_gridCountY = heldY;
    return FormatText("- The number of grids [%d, %d] is held to [%d, %d], the most the grid takes.", fileX, fileY,
                      heldX, heldY);
}

void CheckProjectReferences(const CSectModel& model)
{
    // Model-level references are checked first: curves to points and owners, then loops to curves,
    // then sections to centroids and their inner records.
    for (const auto& [id, curve] : model.m_curves) {
        RequireAllPresent(curve->pointIds, model.m_points, "a curve names a point the file does not hold");
        CheckCurveOwners(*curve, model);
    }
    for (const auto& [id, loop] : model.m_closedLoops)
        RequireAllPresentUnsigned(loop->curveIds, model.m_curves, "a closed loop names a curve the file does not hold");
    for (const auto& [id, section] : model.m_sections) {
        CheckCentroidPoint(*section, model);
        CheckSectionReferences(*section, model);
    }
}

void CheckProjectBeforeWriting(const CSectModel& model)
{
    // Settings are checked first, then each collection's fields and ids, then references across
    // collections.
    CheckProjectSettings(model);
    const ModelIdBounds ids;
    // CheckSectionBeforeWriting also checks each section's inner collections and their ids.
    CheckCollectionBeforeWriting(model.m_sections, ids.section, CheckSectionBeforeWriting);
    CheckIdsBeforeWriting(model.m_closedLoops, ids.closedLoop);
    CheckCollectionBeforeWriting(model.m_curves, ids.curve, CheckCurveFields);
    CheckCollectionBeforeWriting(model.m_points, ids.point,
                                 [](const T_POINT_D& point) { CheckPointFields(point, 0); });
    CheckCollectionBeforeWriting(model.m_materials, ids.material, CheckMaterialFields);
    CheckCollectionBeforeWriting(model.m_ucs, ids.ucs, CheckUcsFields);
    CheckIdsBeforeWriting(model.m_groups, ids.group);
    CheckProjectReferences(model);
}

// Covers the model's seven counters and, for each section, its five inner counters. A counter
// already past the largest id is left as it is.
void RaiseIdCountersPastIds(CSectModel& model)
{
    model.m_nextSectionId = NextIdPast(model.m_sections, model.m_nextSectionId);
    model.m_nextClosedLoopId = NextIdPast(model.m_closedLoops, model.m_nextClosedLoopId);
    model.m_nextCurveId = NextIdPast(model.m_curves, model.m_nextCurveId);
    model.m_nextPointId = NextIdPast(model.m_points, model.m_nextPointId);
    model.m_nextMaterialId = NextIdPast(model.m_materials, model.m_nextMaterialId);
    model.m_nextUcsId = NextIdPast(model.m_ucs, model.m_nextUcsId);
    model.m_nextGroupId = NextIdPast(model.m_groups, model.m_nextGroupId);
    for (auto& [id, section] : model.m_sections) {
        section->nextDomainId = NextIdPast(section->domains, section->nextDomainId);
        section->nextLoopId = NextIdPast(section->loops, section->nextLoopId);
        section->nextCurveId = NextIdPast(section->curves, section->nextCurveId);
        section->nextFacetId = NextIdPast(section->facets, section->nextFacetId);
        section->nextPointId = NextIdPast(section->points, section->nextPointId);
    }
}
