// Section > Translate and Rotate: whole sections moved rigidly, with the
// model curves they were generated from. Translation keeps calculated
// properties, moving the centroid point along; rotation invalidates them.

#include "commands/TransformSupport.h"
#include "model/InvalidationNotice.h"
#include "sections/SectionMoves.h"

namespace {

// Built once and shared by every call of the command.
const TransformTexts kTranslation = TransformTextsFor("Translate", "translation", "section");
const TransformTexts kRotation = TransformTextsFor("Rotate", "rotation", "section");

using PointTransform = std::function<void(double xy[2])>;

// The steps both commands share. A translation carries calculated sections'
// centroid points along; a rotation invalidates calculated sections instead.
bool MoveSections(CSectModel& model, const std::vector<int>& sectionIds, bool translation,
                  const TransformTexts& texts, const PointTransform& transform)
{
    SectionGeometry geometry;
    if (!CollectSectionGeometry(model, sectionIds, geometry))
        return false;
    // All three checks run before the undo action begins, so a refusal leaves no step behind. The
    // check allows for the most copies detaching could make, not the number it will actually make.
    if (!model.CheckIdLimit(IdKind::Point, MostDetachedPoints(model, geometry, translation)))
        return false;
    if (!CheckMovedPointsHeld(model, geometry, transform))
        return false;

    const int count = static_cast<int>(geometry.sectionIds.size());
    model.BeginUndoAction();
    model.SetUndoActionTitle(CountedText(texts.titleOne, texts.titleMany, count));
    // Detaching must come before any move. It rewrites geometry.pointIds to name the copies, so
    // MoveModelPoints then moves the copies and not points that staying curves or centroids still
    // use.
    const std::vector<int> created = DetachMovingSections(model, geometry, translation);

    // Taken after detaching, so the set holds the copies. A centroid lying on one of these points
    // is left out of MoveSectionOwnGeometry, because MoveModelPoints moves it.
    const std::set<int> curvePoints(geometry.pointIds.begin(), geometry.pointIds.end());
    // Shared by all the sections of the command, so a centroid point that two sections use moves
    // only once.
    std::set<int> movedCentroids;
    int invalidated = 0;
    for (int id : geometry.sectionIds) {
        T_SECTION_D* section = model.FindSection(id);
        MoveSectionOwnGeometry(model, *section, translation, curvePoints, movedCentroids, transform);
        // Only a rotation invalidates properties; the count feeds the report below.
        if (!translation && section->propertiesCalculated) {
            model.InvalidateSectionProperties(section);
            ++invalidated;
        }
    }
    // The curves' points move once each, after every section's own geometry.
    MoveModelPoints(model, geometry.pointIds, transform);

    ReportInvalidatedSections(model.m_reporter, invalidated, "");
    // The copies become newcomer points only when detaching created any.
    if (!created.empty())
        model.AddNewcomerPoints(created, true);
    model.m_reporter.PrintOutput(CountedText(texts.movedOne, texts.movedMany, count));
    return true;
}

} // namespace

bool CSectModel::TranslateSections(const std::vector<int>* sectionIds, double dx, double dy)
{
    if (!CheckInterval(*this, dx, dy))
        return false;
    const PlacePoint place = TranslationInWorkUcs(*this, dx, dy);
    // The lambda refers to place, which lives until MoveSections returns.
    return MoveSections(*this, *sectionIds, true, kTranslation, [&place](double xy[2]) { place(xy, 1); });
}

bool CSectModel::RotateSections(std::vector<int> sectionIds, const double origin[2], double angle)
{
    if (!CheckRotationAngle(*this, angle))
        return false;
    const PlacePoint place = RotationInWorkUcs(*this, origin, angle);
    // Passing false keeps centroid points from being carried along or copied; the calculated
    // sections are invalidated instead.
    return MoveSections(*this, sectionIds, false, kRotation, [&place](double xy[2]) { place(xy, 1); });
}
