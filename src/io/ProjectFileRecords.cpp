// One writer and one reader per record kind of the project file. Each reader
// fills a record built with its defaults; fields the file does not store keep
// them.

#include "io/ProjectFileChecks.h"
#include "io/ProjectFileLayout.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"

#include <cstdint>

namespace {

// The first file version whose section records hold the shear areas.
constexpr std::uint32_t kFirstVersionWithShearAreas = 20041201;

// Results in file order; the shear areas sit between A and Ixx.
constexpr SectionResult kResultsAfterShearAreas[] = {RESULT_IXX,      RESULT_IYY,      RESULT_IXY,     RESULT_J,
                                                     RESULT_CX_PLUS, RESULT_CX_MINUS, RESULT_CY_PLUS, RESULT_CY_MINUS};

// A flag is stored as 0 or 1; any other byte is no flag the writer wrote.
// field() names the record and the flag.
template <class Field>
bool ReadStoredFlag(ProjectFileReader& file, Field field)
{
    const std::uint8_t byte = file.ReadByte();
    // Only bytes 0 and 1 pass. field is a callable, so the message text is put together by this
    // lambda rather than ahead of the check: for byte 2 it is field() followed by " stored as 2,
    // not 0 or 1".
    RequireSound(byte <= 1, [&field, byte] { return field() + FormatText(" stored as %d, not 0 or 1", byte); });
    return byte == 1;
}

} // namespace

// Writes the fields in exactly the order ReadSectionRecord reads them back. Any field added,
// removed or moved here must change there in the same way.
void CSectModel::WriteSectionRecord(ProjectFileWriter& file, const T_SECTION_D* section) const
{
    file.WriteInt32(section->id);
    file.WriteInt32(section->type);
    file.WriteName(section->name);
    file.WriteInt32(section->assignedBaseMaterialId);
    // Writes one Int32 per element of colour. The count comes from the array type, so the reader's
    // loop over the same array reads the same number back.
    for (int channel : section->colour)
        file.WriteInt32(channel);
    file.WriteDoubles(section->triple1, 3);
    file.WriteDoubles(section->triple2, 3);
    // Each flag goes through WriteFlag, and ReadStoredFlag reads it back, accepting only 0 or 1.
    file.WriteFlag(section->hasLocation);
    file.WriteDouble(section->location);
    file.WriteFlag(section->propertiesCalculated);
    file.WriteFlag(section->propertiesModifiedByHand);
    file.WriteInt32(section->centroidPointId);
    file.WriteInt32(section->baseMaterialId);
    file.WriteDouble(section->results[RESULT_A]);
    // The shear areas are written here with no version test. Only the reader skips them, for files
    // older than kFirstVersionWithShearAreas.
    file.WriteDouble(section->results[RESULT_ASX]);
    file.WriteDouble(section->results[RESULT_ASY]);
    // Shares kResultsAfterShearAreas with the reader, so the eight remaining results keep one
    // order on both sides.
    for (SectionResult result : kResultsAfterShearAreas)
        file.WriteDouble(section->results[result]);
    // The next-id counters come before the child collections.
    file.WriteInt32(section->nextDomainId);
    file.WriteInt32(section->nextLoopId);
    file.WriteInt32(section->nextCurveId);
    file.WriteInt32(section->nextFacetId);
    file.WriteInt32(section->nextPointId);

    // Child collections go in the order domains, loops, curves, facets, points, and
    // ReadSectionRecord reads them in that same order.
    WriteCollection(file, section->domains, [this](auto& f, auto* r) { WriteDomainRecord(f, r); });
    WriteCollection(file, section->loops, [this](auto& f, auto* r) { WriteSectionLoopRecord(f, r); });
    WriteCollection(file, section->curves, [this](auto& f, auto* r) { WriteSectionCurveRecord(f, r); });
    WriteCollection(file, section->facets, [this](auto& f, auto* r) { WriteFacetRecord(f, r); });
    WriteCollection(file, section->points, [this](auto& f, auto* r) { WritePointRecord(f, r); });
    // Written after all the collections, matching the reader's last step.
    file.WriteIdList(section->curveIds);
}

void CSectModel::ReadSectionRecord(ProjectFileReader& file, T_SECTION_D* section) const
{
    section->id = file.ReadInt32();
    section->type = file.ReadInt32();
    section->name = file.ReadName();
    section->assignedBaseMaterialId = file.ReadInt32();
    for (int& channel : section->colour)
        channel = file.ReadInt32();
    file.ReadDoubles(section->triple1, 3);
    file.ReadDoubles(section->triple2, 3);
    // For each flag name this builds a message callable that reads section->id only when it is
    // called. It therefore names the id read above, e.g. "section [3] has its calculated flag".
    const auto flag = [section](const char* name) {
        return [section, name] { return FormatText("section [%d] has its %s flag", section->id, name); };
    };
    section->hasLocation = ReadStoredFlag(file, flag("location"));
    section->location = file.ReadDouble();
    section->propertiesCalculated = ReadStoredFlag(file, flag("calculated"));
    section->propertiesModifiedByHand = ReadStoredFlag(file, flag("modified by hand"));
    section->centroidPointId = file.ReadInt32();
    section->baseMaterialId = file.ReadInt32();
    section->results[RESULT_A] = file.ReadDouble();
    // A file whose version word is below 20041201 holds no shear areas, so the next double is Ixx.
    // Both shear-area results then keep the defaults the record was built with. The cast makes the
    // comparison unsigned.
    if (static_cast<std::uint32_t>(m_versionWord) >= kFirstVersionWithShearAreas) {
        section->results[RESULT_ASX] = file.ReadDouble();
        section->results[RESULT_ASY] = file.ReadDouble();
    }
    for (SectionResult result : kResultsAfterShearAreas)
        section->results[result] = file.ReadDouble();
    section->nextDomainId = file.ReadInt32();
    section->nextLoopId = file.ReadInt32();
    section->nextCurveId = file.ReadInt32();
    section->nextFacetId = file.ReadInt32();
    section->nextPointId = file.ReadInt32();
    // Runs on the scalar fields just read, before any child record is read.
    CheckSectionFields(*section);

    // Each child kind gets a bound derived from the section id. Every ReadCollection call receives
    // the bound for its kind together with that kind's record size from RecordBytes.
    const SectionIdBounds ids(section->id);
    ReadCollection(file, RecordBytes::kDomain, ids.domain, section->domains,
                   [this](auto& f, auto* r) { ReadDomainRecord(f, r); });
    ReadCollection(file, RecordBytes::kSectionLoop, ids.loop, section->loops,
                   [this](auto& f, auto* r) { ReadSectionLoopRecord(f, r); });
    ReadCollection(file, RecordBytes::kSectionCurve, ids.curve, section->curves,
                   [this](auto& f, auto* r) { ReadSectionCurveRecord(f, r); });
    ReadCollection(file, RecordBytes::kFacet, ids.facet, section->facets,
                   [this](auto& f, auto* r) { ReadFacetRecord(f, r); });
    // Point records alone get an extra check against the owning section's id, which is why this
    // lambda also captures section.
    ReadCollection(file, RecordBytes::kPoint, ids.point, section->points, [this, section](auto& f, auto* r) {
        ReadPointRecord(f, r);
        CheckPointFields(*r, section->id);
    });
    section->curveIds = file.ReadIdList();
}

void CSectModel::WriteDomainRecord(ProjectFileWriter& file, const T_DOMAIN_D* domain) const
{
    file.WriteInt32(domain->id);
    file.WriteFlag(domain->used);
    file.WriteInt32(domain->materialId);
    file.WriteIdList(domain->loopIds);
}

void CSectModel::ReadDomainRecord(ProjectFileReader& file, T_DOMAIN_D* domain) const
{
    domain->id = file.ReadInt32();
    // The used flag must be stored as 0 or 1. The message names the domain by the id read on the
    // line before.
    domain->used = ReadStoredFlag(file, [domain] { return FormatText("domain [%d] has its used flag", domain->id); });
    domain->materialId = file.ReadInt32();
    domain->loopIds = file.ReadIdList();
}

void CSectModel::WriteSectionLoopRecord(ProjectFileWriter& file, const T_LOOP_D* loop) const
{
    file.WriteInt32(loop->id);
    file.WriteInt32(loop->kind);
    file.WriteIdList(loop->curveIds);
}

// Mirrors WriteSectionLoopRecord. kind is taken as a raw Int32 with no check here.
void CSectModel::ReadSectionLoopRecord(ProjectFileReader& file, T_LOOP_D* loop) const
{
    loop->id = file.ReadInt32();
    loop->kind = file.ReadInt32();
    loop->curveIds = file.ReadIdList();
}

void CSectModel::WriteSectionCurveRecord(ProjectFileWriter& file, const T_SCURVE_D* curve) const
{
    file.WriteInt32(curve->id);
    file.WriteInt32(curve->twinCurveId);
    file.WriteInt32(curve->meshDivisions);
    file.WriteIdList(curve->pointIds);
    file.WriteIdList(curve->meshNodeIds);
}

void CSectModel::ReadSectionCurveRecord(ProjectFileReader& file, T_SCURVE_D* curve) const
{
    curve->id = file.ReadInt32();
    curve->twinCurveId = file.ReadInt32();
    curve->meshDivisions = file.ReadInt32();
    curve->pointIds = file.ReadIdList();
    curve->meshNodeIds = file.ReadIdList();
}

// pointIds is written with no count in front. Its length is fixed by the array, and
// ReadFacetRecord reads back the same number.
void CSectModel::WriteFacetRecord(ProjectFileWriter& file, const T_FACET_D* facet) const
{
    file.WriteInt32(facet->id);
    file.WriteInt32(facet->domainId);
    for (int pointId : facet->pointIds)
        file.WriteInt32(pointId);
}

void CSectModel::ReadFacetRecord(ProjectFileReader& file, T_FACET_D* facet) const
{
    facet->id = file.ReadInt32();
    facet->domainId = file.ReadInt32();
    for (int& pointId : facet->pointIds)
        pointId = file.ReadInt32();
}

void CSectModel::WritePointRecord(ProjectFileWriter& file, const T_POINT_D* point) const
{
    file.WriteInt32(point->id);
    // Two coordinates, then three further doubles, matching ReadPointRecord.
    file.WriteDoubles(point->xy, 2);
    file.WriteDoubles(point->further, 3);
}

void CSectModel::ReadPointRecord(ProjectFileReader& file, T_POINT_D* point) const
{
    point->id = file.ReadInt32();
    file.ReadDoubles(point->xy, 2);
    file.ReadDoubles(point->further, 3);
}

// Unlike WriteSectionLoopRecord, this stores no kind. ReadClosedLoopRecord therefore leaves kind
// at the value the record was built with.
void CSectModel::WriteClosedLoopRecord(ProjectFileWriter& file, const T_LOOP_D* loop) const
{
    file.WriteInt32(loop->id);
    file.WriteIdList(loop->curveIds);
}

void CSectModel::ReadClosedLoopRecord(ProjectFileReader& file, T_LOOP_D* loop) const
{
    loop->id = file.ReadInt32();
    loop->curveIds = file.ReadIdList();
}

void CSectModel::WriteCurveRecord(ProjectFileWriter& file, const T_CURVE_D* curve) const
{
    file.WriteInt32(curve->id);
    file.WriteInt32(curve->alignment);
    file.WriteDouble(curve->width);
    file.WriteInt32(curve->sectionId);
    file.WriteIdList(curve->closedLoopIds);
    file.WriteIdList(curve->pointIds);
}

void CSectModel::ReadCurveRecord(ProjectFileReader& file, T_CURVE_D* curve) const
{
    curve->id = file.ReadInt32();
    curve->alignment = file.ReadInt32();
    curve->width = file.ReadDouble();
    curve->sectionId = file.ReadInt32();
    curve->closedLoopIds = file.ReadIdList();
    curve->pointIds = file.ReadIdList();
    // CheckCurveFields runs only after both id lists are read, so it sees the whole record.
    CheckCurveFields(*curve);
}

void CSectModel::WriteMaterialRecord(ProjectFileWriter& file, const T_MATERIAL_D* material) const
{
    file.WriteInt32(material->id);
    file.WriteName(material->name);
    file.WriteDouble(material->elasticModulus);
    file.WriteDouble(material->poissonRatio);
}

void CSectModel::ReadMaterialRecord(ProjectFileReader& file, T_MATERIAL_D* material) const
{
    material->id = file.ReadInt32();
    material->name = file.ReadName();
    material->elasticModulus = file.ReadDouble();
    material->poissonRatio = file.ReadDouble();
    // Checked once all four fields are in.
    CheckMaterialFields(*material);
}

// Both the entered definition (origin, angle, axis points) and the resulting origin and angle are
// stored. ReadUcsRecord takes each as it stands rather than recomputing one from the other.
void CSectModel::WriteUcsRecord(ProjectFileWriter& file, const T_UCS_D* ucs) const
{
    file.WriteInt32(ucs->id);
    file.WriteName(ucs->name);
    file.WriteInt32(ucs->definitionMode);
    file.WriteDoubles(ucs->enteredOrigin, 2);
    file.WriteDouble(ucs->enteredAngle);
    file.WriteDoubles(ucs->axisPoint1, 2);
    file.WriteDoubles(ucs->axisPoint2, 2);
    file.WriteDoubles(ucs->origin, 2);
    file.WriteDouble(ucs->angle);
}

void CSectModel::ReadUcsRecord(ProjectFileReader& file, T_UCS_D* ucs) const
{
    ucs->id = file.ReadInt32();
    ucs->name = file.ReadName();
    ucs->definitionMode = file.ReadInt32();
    file.ReadDoubles(ucs->enteredOrigin, 2);
    ucs->enteredAngle = file.ReadDouble();
    file.ReadDoubles(ucs->axisPoint1, 2);
    file.ReadDoubles(ucs->axisPoint2, 2);
    file.ReadDoubles(ucs->origin, 2);
    ucs->angle = file.ReadDouble();
    // Runs on the whole record, after both the entered and the resulting values are read.
    CheckUcsFields(*ucs);
}

void CSectModel::WriteGroupRecord(ProjectFileWriter& file, const T_GROUP_D* group) const
{
    file.WriteInt32(group->id);
    file.WriteName(group->name);
    file.WriteIdList(group->sectionIds);
    file.WriteIdList(group->curveIds);
    file.WriteIdList(group->pointIds);
}

// Mirrors WriteGroupRecord. No field check runs on group records here, and the id lists are taken
// as stored.
void CSectModel::ReadGroupRecord(ProjectFileReader& file, T_GROUP_D* group) const
{
    group->id = file.ReadInt32();
    group->name = file.ReadName();
    group->sectionIds = file.ReadIdList();
    group->curveIds = file.ReadIdList();
    group->pointIds = file.ReadIdList();
}
