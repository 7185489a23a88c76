#pragma once
// What a project file must satisfy, checked by the reader as it reads and by
// the writer before it writes, so that a file saved is a file that opens; and
// the repairs a sound file still gets. Every check throws ProjectFileDamaged
// with what is wrong, naming the record.

#include <string>

class CSectModel;
struct T_CURVE_D;
struct T_MATERIAL_D;
struct T_POINT_D;
struct T_SECTION_D;
struct T_UCS_D;

// Units, tolerance, angle step, grid and next-id counters in range.
void CheckProjectSettings(const CSectModel& model);

// The values of one record, as far as the record alone decides them. A
// section's fields are those before its own collections, its next-id counters
// among them; a point of a section names its section (sectionId), a model
// point has 0.
void CheckSectionFields(const T_SECTION_D& section);
void CheckPointFields(const T_POINT_D& point, int sectionId);
void CheckCurveFields(const T_CURVE_D& curve);
void CheckMaterialFields(const T_MATERIAL_D& material);
void CheckUcsFields(const T_UCS_D& ucs);

// Grid counts above CSectModel::kLargestGridCount, which earlier builds
// saved, are held to it (they stay even, as the bound is). Returns the output
// line that says so, or an empty text when the counts were within the bound.
std::string HoldGridCountsToBound(CSectModel& model);

// Every record that is built from others finds them: a curve its points, its
// owning section and its closed loops, a closed loop its curves, a section its
// model curves and, once calculated, its centroid point, and inside a section
// a domain its loops, a loop its curves, a curve its points and a facet its
// points. Links that the model tolerates (material ids, the centroid of a
// section not calculated, group members) are not checked.
void CheckProjectReferences(const CSectModel& model);

// Everything the reader checks, on the model about to be written: the
// settings, every record's values and id (in range, filed under its own id,
// and so never stored twice) and the references. Group members that are gone
// are not written, so they pass.
void CheckProjectBeforeWriting(const CSectModel& model);

// Raises every next-id counter, the model's and each section's, past the
// highest id of its kind, so that a later create can never collide.
void RaiseIdCountersPastIds(CSectModel& model);
