/*
 * Turns the model's sections into what the result list shows, and writes hand edits back.
 * FillSectionList takes the sections whose properties are calculated and orders them by the
 * list-order code. The formatting helpers make the value texts, the unit header and the
 * base-material text. ApplyResultEdits compares the grid's cells with the texts last shown, checks
 * every changed cell, and only then stores them.
 */
#include "tools/ResultListing.h"

#include "frame/DialogNumbers.h"
#include "model/SectModel.h"
#include "model/StoredValues.h"
#include "model/TextFormat.h"
#include "sections/SectionOrdering.h"

#include <algorithm>

// Indexed by ResultListOrder, so the order here must match the enum's.
const char* const kResultListOrderNames[RESULT_LIST_ORDER_COUNT] = {
    "Creation",
    "Name",
    "Location",
    "A (Effective Area)",
    "Asx (Shear Area)",
    "Asy (Shear Area)",
    "Ixx (Moment of Inertia)",
    "Iyy (Moment of Inertia)",
    "Ixy (Product of Inertia)",
    "J (Torsion Constant)",
};

namespace {

std::vector<ListedSection> Listed(const std::vector<int>& ids, bool unlocated)
{
    std::vector<ListedSection> listed;
    for (int id : ids)
        listed.push_back(ListedSection{id, unlocated});
    return listed;
}

// Names are compared in lower case, and the pairs sort on their id second, so equal lower-case
// names come in ascending id.
std::vector<int> ByName(const std::vector<const T_SECTION_D*>& sections)
{
    std::vector<std::pair<std::string, int>> names;
    for (const T_SECTION_D* section : sections) {
        std::string lower;
        CSectModel::ToLowerCase(section->name, lower);
        names.emplace_back(std::move(lower), section->id);
    }
    // std::string compares its bytes as unsigned values.
    std::sort(names.begin(), names.end());
    std::vector<int> ids;
    for (const auto& entry : names)
        ids.push_back(entry.second);
    return ids;
}

}  // namespace

std::vector<ListedSection> FillSectionList(const CSectModel& model, int listOrder)
{
    std::vector<const T_SECTION_D*> calculated;  // in ascending id: the map's order
    for (const auto& entry : model.m_sections) {
        if (entry.second->propertiesCalculated)
            calculated.push_back(entry.second.get());
    }
    // Name order marks no entry as unlocated.
    if (listOrder == ORDER_NAME)
        return Listed(ByName(calculated), false);
    // Located sections are ordered by OrderByValueRuns with kLocationRunTolerance. Those without a
    // location follow them in ascending id and carry the unlocated flag.
    if (listOrder == ORDER_LOCATION) {
        std::vector<SectionValue> located;
        std::vector<int> unlocated;
        for (const T_SECTION_D* section : calculated) {
            if (section->hasLocation)
                located.push_back(SectionValue{section->id, section->location});
            else
                unlocated.push_back(section->id);
        }
        std::vector<ListedSection> listed = Listed(OrderByValueRuns(located, kLocationRunTolerance), false);
        const std::vector<ListedSection> tail = Listed(unlocated, true);
        listed.insert(listed.end(), tail.begin(), tail.end());
        return listed;
    }
    // The value orders follow the results in the same sequence; ORDER_IXX is three past
    // ORDER_AREA, so it reads results[RESULT_A + 3].
    if (listOrder >= ORDER_AREA && listOrder <= ORDER_TORSION) {
        std::vector<SectionValue> values;
        for (const T_SECTION_D* section : calculated)
            values.push_back(SectionValue{section->id, section->results[RESULT_A + listOrder - ORDER_AREA]});
        const double tolerance = CalculatedValueTolerance(values);
        return Listed(OrderByValueRuns(std::move(values), tolerance), false);
    }
    // ORDER_CREATION, and any code not handled above, lists the sections in ascending id.
    std::vector<int> ids;
    for (const T_SECTION_D* section : calculated)
        ids.push_back(section->id);
    return Listed(ids, false);
}

// "%lf" prints six decimals, which drops significant digits for magnitudes under 0.1; such texts
// begin with "0.0" or "-0.0". For example, 0.0001234 prints "0.000123" and is redone with "%.6g"
// as "0.0001234". 12.5 stays "12.500000", and 0.0 stays "0.000000".
std::string FormatResultValue(double value)
{
    std::string text = FormatText("%lf", value);
    const bool fewDigits = text.rfind("0.0", 0) == 0 || text.rfind("-0.0", 0) == 0;
    if (value != 0.0 && fewDigits)
        text = FormatText("%.6g", value);
    return text;
}

// Each text comes from ShownResult for the section, not straight from its results array.
ResultCellTexts ResultValueTexts(const T_SECTION_D& section)
{
    ResultCellTexts texts;
    for (int i = 0; i < RESULT_COUNT; ++i)
        texts[i] = FormatResultValue(ShownResult(section, static_cast<SectionResult>(i)));
    // A line section has no shear areas.
    if (section.type == SECTION_LINE) {
        // A cell left as "X" matches the shown text, so Modify skips it; a changed one is read as
        // a number like any other.
        const std::string none(1, 'X');
        texts[RESULT_ASX] = none;
        texts[RESULT_ASY] = none;
    }
    return texts;
}

std::string LengthUnitHeader(int lengthUnitCode)
{
    // Codes 1 to 5 pick a suffix in order; code 2 gives "Value [Length-Unit:cm]".
    static const char* const suffixes[] = {"m]", "cm]", "mm]", "ft]", "in]"};
    std::string header = "Value [Length-Unit:";
    if (lengthUnitCode >= 1 && lengthUnitCode <= 5)
        header += suffixes[lengthUnitCode - 1];
    return header;
}

std::string BaseMaterialText(const CSectModel& model, const T_SECTION_D& section)
{
    // A material with id 3 named Steel gives "(3) Steel".
    const T_MATERIAL_D* material = model.FindMaterial(section.baseMaterialId);
    return material ? FormatText("(%d) %s", material->id, material->name.c_str()) : std::string();
}

ResultEditOutcome ApplyResultEdits(CSectModel& model, int sectionId, const ResultCellTexts& shown,
                                   const ResultCellTexts& cells, bool& undoOpened, IMessageBoxPort& boxes)
{
    // written false with no refusedRow means nothing was written and nothing was refused, as for a
    // missing section or no changed cell.
    ResultEditOutcome outcome;
    T_SECTION_D* section = model.FindSection(sectionId);
    if (!section)
        return outcome;
    std::vector<std::pair<int, double>> changes;
    // Every changed cell is read and checked before any is stored, so a refused cell leaves the
    // section untouched.
    for (int row = 0; row < RESULT_COUNT; ++row) {
        if (cells[row] == shown[row])
            continue;
        double value = 0.0;
        // The first unreadable cell ends the check; the cells after it are not read.
        if (!ReadRealField(cells[row], value, boxes)) {
            outcome.refusedRow = row;
            return outcome;
        }
        if (row == RESULT_A && value == 0.0)
            value = 0.0;  // "-0" is the area 0 a section without properties holds
        if (row == RESULT_A && !IsAcceptedStoredArea(value)) {
            boxes.ShowMessage(BoxKind::Information, "Area should not be less than 0.");
            outcome.refusedRow = row;
            return outcome;
        }
        changes.emplace_back(row, value);
    }
    if (changes.empty())
        return outcome;
    // undoOpened belongs to the caller and persists across calls, so the undo action is begun only
    // once.
    if (!undoOpened) {
        model.BeginUndoAction();
        model.SetUndoActionTitle("Modify sectional properties");
        undoOpened = true;
    }
    // The section is saved for undo before its values change, so the saved copy holds the old
    // values.
    model.SaveSectionForUndo(section, false);
    section->propertiesModifiedByHand = true;
    // Only changed rows are written; the others keep their stored doubles instead of a value
    // re-read from their rounded text.
    for (const auto& [row, value] : changes)
        section->results[row] = value;
    outcome.written = true;
    return outcome;
}
