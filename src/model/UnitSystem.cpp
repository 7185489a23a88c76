// Unit factors and the change of a project's unit system.

#include "model/UnitSystem.h"

#include "model/HeldValueChecks.h"
#include "model/MaterialValues.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kLengthUnitCount = 5;
constexpr int kForceUnitCount = 6;

// Row: from, column: to; codes count from 1.
constexpr double kLengthFactors[kLengthUnitCount][kLengthUnitCount] = {
    {1.0, 100.0, 1000.0, 3.280839895013, 39.370078740158},
    {0.01, 1.0, 10.0, 0.03280839895, 0.393700787402},
    {0.001, 0.1, 1.0, 0.003280839895, 0.03937007874},
    {0.3048, 30.48, 304.8, 1.0, 12.0},
    {0.0254, 2.54, 25.4, 0.083333333333, 1.0},
};

constexpr double kForceFactors[kForceUnitCount][kForceUnitCount] = {
    {1.0, 0.001, 0.101971621298, 0.000101971621, 0.224808873116, 0.000224808873},
    {1000.0, 1.0, 101.971621297793, 0.101971621298, 224.808873116298, 0.224808873116},
    {9.80665, 0.00980665, 1.0, 0.001, 2.204621935546, 0.002204621936},
    {9806.65, 9.80665, 1000.0, 1.0, 2204.62193554595, 2.204621935546},
    {4.448223, 0.004448223, 0.453592511204, 0.000453592511, 1.0, 0.001},
    {4448.223, 4.448223, 453.592511204132, 0.453592511204, 1000.0, 1.0},
};

template <int N>
double TableFactor(const double (&table)[N][N], int fromUnit, int toUnit)
{
    if (fromUnit == toUnit || fromUnit < 1 || fromUnit > N || toUnit < 1 || toUnit > N)
        return 1.0;
    return table[fromUnit - 1][toUnit - 1];
}

void ScalePoint(double xy[2], double factor)
{
    xy[0] *= factor;
    xy[1] *= factor;
}

// A UCS is geometry like any point: left unscaled it would sit elsewhere
// relative to the converted model.
void ScaleUcsRecords(CSectModel& model, double lengthFactor)
{
    for (auto& [id, ucs] : model.m_ucs) {
        if (id == 0)
            continue;
        ScalePoint(ucs->enteredOrigin, lengthFactor);
        ScalePoint(ucs->axisPoint1, lengthFactor);
        ScalePoint(ucs->axisPoint2, lengthFactor);
        ScalePoint(ucs->origin, lengthFactor);
    }
}

// The power of length each result carries.
int ResultLengthPower(int result)
{
    switch (result) {
    case RESULT_A:
    case RESULT_ASX:
    case RESULT_ASY:
        return 2;
    case RESULT_IXX:
    case RESULT_IYY:
    case RESULT_IXY:
    case RESULT_J:
        return 4;
    default:
        return 1;
    }
}

double ScaledResult(const T_SECTION_D& section, int result, double lengthFactor)
{
    return section.results[result] * std::pow(lengthFactor, ResultLengthPower(result));
}

double ScaledModulus(const T_MATERIAL_D& material, double forceFactor, double lengthFactor)
{
    return material.elasticModulus * forceFactor / (lengthFactor * lengthFactor);
}

void ScaleSection(T_SECTION_D& section, double lengthFactor)
{
    if (section.hasLocation)
        section.location *= lengthFactor;
    for (auto& [id, point] : section.points)
        ScalePoint(point->xy, lengthFactor);
    if (!section.propertiesCalculated)
        return;
    for (int result = 0; result < RESULT_COUNT; ++result)
        section.results[result] = ScaledResult(section, result, lengthFactor);
}

bool ScaledPositionHeld(const CSectModel& model, const double xy[2], double factor)
{
    const double scaled[2] = {xy[0] * factor, xy[1] * factor};
    return CheckHeldPosition(model, scaled);
}

// Whether the model holds every position a conversion by the factor scales,
// the UCS records always and the drawing (points, sections' own points,
// curve widths) when withDrawing; warns at the first it does not hold.
bool ScaledGeometryHeld(const CSectModel& model, double lengthFactor, bool withDrawing)
{
    for (const auto& [id, ucs] : model.m_ucs) {
        if (id == 0)
            continue;
        for (const double* xy : {ucs->enteredOrigin, ucs->axisPoint1, ucs->axisPoint2, ucs->origin}) {
            if (!ScaledPositionHeld(model, xy, lengthFactor))
                return false;
        }
    }
    if (!withDrawing)
        return true;
    for (const auto& [id, point] : model.m_points) {
        if (!ScaledPositionHeld(model, point->xy, lengthFactor))
            return false;
    }
    for (const auto& [id, section] : model.m_sections) {
        for (const auto& [pointId, point] : section->points) {
            if (!ScaledPositionHeld(model, point->xy, lengthFactor))
                return false;
        }
    }
    for (const auto& [id, curve] : model.m_curves) {
        if (!CheckHeldWidth(model, curve->width * lengthFactor))
            return false;
    }
    return true;
}

// Whether the tolerance and the grid size stay positive numbers once scaled,
// as a project file holds them (a tolerance of 1e306 m is no number in mm);
// warns at the first that does not.
bool ScaledSettingsHeld(const CSectModel& model, double lengthFactor)
{
    const std::pair<const char*, double> settings[] = {{"tolerance", model.m_tolerance},
                                                       {"grid size", model.m_gridSize}};
    for (const auto& [name, value] : settings) {
        const double scaled = value * lengthFactor;
        if (!std::isfinite(scaled) || scaled <= 0.0)
            return model.m_reporter.ShowWarning(
                FormatText("Cannot change the unit system.\n\nThe %s would be too %s to hold in the new units.", name,
                           scaled > 0.0 ? "large" : "small"));
    }
    return true;
}

// Whether a project file can hold every section's location and results
// once scaled (a fourth power overflows long before a coordinate does);
// warns at the first it cannot.
bool ScaledSectionValuesHeld(const CSectModel& model, double lengthFactor)
{
    for (const auto& [id, section] : model.m_sections) {
        bool held = !section->hasLocation || std::isfinite(section->location * lengthFactor);
        for (int result = 0; held && section->propertiesCalculated && result < RESULT_COUNT; ++result)
            held = std::isfinite(ScaledResult(*section, result, lengthFactor));
        if (!held)
            return model.m_reporter.ShowWarning(FormatText(
                "Cannot change the unit system.\n\nThe location or the properties of section [%d:%s] would be too "
                "large to hold in the new units.",
                id, section->name.c_str()));
    }
    return true;
}

// Whether every material keeps a modulus Create Material accepts once its
// force and length units change; warns at the first that does not.
bool ScaledModuliHeld(const CSectModel& model, double forceFactor, double lengthFactor)
{
    for (const auto& [id, material] : model.m_materials) {
        if (!IsAcceptedElasticModulus(ScaledModulus(*material, forceFactor, lengthFactor)))
            return model.m_reporter.ShowWarning(FormatText(
                "Cannot change the unit system.\n\nThe elastic modulus of material [%d:%s] would lie outside what "
                "a material can hold in the new units.",
                id, material->name.c_str()));
    }
    return true;
}

// The undo and redo copies keep the old units, so after a conversion an
// object that came back through them (a material deleted before the change,
// say) would mix the two systems: both stores go.
void DropUndoCopies(CSectModel& model)
{
    model.ClearUndoStorage();
    model.ClearRedoStorage();
}

// The magnitudes every conversion scales, whatever the model holds.
void ScaleSettingsAndDropUndo(CSectModel& model, double lengthFactor)
{
    model.m_tolerance *= lengthFactor;
    model.m_gridSize *= lengthFactor;
    ScaleUcsRecords(model, lengthFactor);
    DropUndoCopies(model);
}

} // namespace

double GetLengthUnitFactor(int fromUnit, int toUnit)
{
    return TableFactor(kLengthFactors, fromUnit, toUnit);
}

double GetForceUnitFactor(int fromUnit, int toUnit)
{
    return TableFactor(kForceFactors, fromUnit, toUnit);
}

bool CSectModel::ChangeUnitSystem(int lengthUnit, int forceUnit, bool quiet)
{
    if (lengthUnit == m_lengthUnit) {
        if (forceUnit == m_forceUnit)
            return true;
        if (m_materials.empty()) {
            // Only moduli carry a force: there is nothing to convert in the
            // model, but the copies may hold materials.
            m_forceUnit = forceUnit;
            DropUndoCopies(*this);
            return true;
        }
    }

    const bool lengthChanged = lengthUnit != m_lengthUnit;
    const double lengthFactor = GetLengthUnitFactor(m_lengthUnit, lengthUnit);
    const double forceFactor = GetForceUnitFactor(m_forceUnit, forceUnit);
    const bool settingsOnly = m_points.empty() && m_materials.empty();
    if (!settingsOnly && !quiet && m_reporter.AskYesNo("Change the magnitudes for the new unit system?", 1) != 1) {
        m_lengthUnit = lengthUnit;
        m_forceUnit = forceUnit;
        return true;
    }
    // A refused conversion keeps the old units with the old numbers.
    const bool drawingScaled = !settingsOnly && lengthChanged;
    if (!ScaledSettingsHeld(*this, lengthFactor) || !ScaledGeometryHeld(*this, lengthFactor, drawingScaled)
        || (drawingScaled && !ScaledSectionValuesHeld(*this, lengthFactor))
        || (!settingsOnly && !ScaledModuliHeld(*this, forceFactor, lengthFactor)))
        return false;

    m_lengthUnit = lengthUnit;
    m_forceUnit = forceUnit;
    ScaleSettingsAndDropUndo(*this, lengthFactor);
    if (settingsOnly)
        return true;
    for (auto& [id, material] : m_materials)
        material->elasticModulus = ScaledModulus(*material, forceFactor, lengthFactor);
    if (!lengthChanged)
        return true;
    for (auto& [id, section] : m_sections)
        ScaleSection(*section, lengthFactor);
    for (auto& [id, curve] : m_curves)
        curve->width *= lengthFactor;
    for (auto& [id, point] : m_points)
        ScalePoint(point->xy, lengthFactor);
    NotePointsMoved();
    return true;
}
