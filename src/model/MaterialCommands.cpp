// Creating, redefining and deleting materials.

#include "model/SectModel.h"

#include "model/Geometry.h"
#include "model/InvalidationNotice.h"
#include "model/MaterialValues.h"
#include "model/NameLookup.h"
#include "model/TextFormat.h"
#include "model/UnchangedActionGuard.h"

#include <climits>

namespace {

// The modulus is checked first, so only the first failing value is reported.
bool CheckModulusAndRatio(const CMessageReporter& reporter, double elasticModulus, double poissonRatio)
{
    if (!IsAcceptedElasticModulus(elasticModulus))
        return reporter.ShowWarning("Elastic modulus should be greater than 0.");
    if (!IsAcceptedPoissonRatio(poissonRatio))
        return reporter.ShowWarning("Poisson's ratio should be in the range of 0~0.5.");
    return true;
}

// Which materials a plane section's used domains name, as far as one material goes.
struct MaterialUse {
    bool hasIt = false;
    bool hasOther = false;
};

MaterialUse UseOfMaterial(const T_SECTION_D& section, int materialId)
{
    MaterialUse use;
    for (const auto& [id, domain] : section.domains) {
        // Unused domains count toward neither flag.
        if (!domain->used)
            continue;
        (domain->materialId == materialId ? use.hasIt : use.hasOther) = true;
    }
    return use;
}

// Invalidates, in the current action, every calculated plane section whose
// results the change reaches; returns how many. A section of this material
// only keeps its modular ratios whatever the modulus, but its shear areas
// follow Poisson's ratio, so a new ratio reaches every section that uses it.
int InvalidatePlaneSectionsReached(CSectModel& model, int materialId, bool poissonRatioChanges)
{
    int count = 0;
    for (auto& [id, section] : model.m_sections) {
        if (section->type != SECTION_PLANE || !section->propertiesCalculated)
            continue;
        const MaterialUse use = UseOfMaterial(*section, materialId);
        // A section whose used domains all hold this material is skipped unless Poisson's ratio
        // changes. So a modulus-only change leaves a single-material section calculated but
        // invalidates a mixed one.
        if (!use.hasIt || !(use.hasOther || poissonRatioChanges))
            continue;
        // The invalidation is recorded in the current undo action, which the caller opened when it
        // saved the material.
        model.InvalidateSectionProperties(section.get());
        ++count;
    }
    return count;
}

constexpr const char* kReassignAdvice =
    "Change the domain material and re-calculate the properties.\n\n"
    "(Use [Model]-[Section]-[Assign Domain Material] and [Properties]-[Calculate])";

} // namespace

bool CSectModel::CreateMaterial(int id, const std::string& name, double elasticModulus, double poissonRatio)
{
    // The id counter has to pass every typed id, so the largest int leaves no room.
    if (id < 1 || id == INT_MAX)
        return m_reporter.ShowWarning("Material ID is invalid.");
    // An id already in use is refused rather than overwritten.
    if (FindMaterial(id))
        return m_reporter.ShowWarning(FormatText("Material ID [%d] is already used.", id));
    if (!CheckModulusAndRatio(m_reporter, elasticModulus, poissonRatio))
        return false;
    if (!name.empty()) {
        if (const T_MATERIAL_D* other = FindRecordNamed(m_materials, name, kSkipNoRecord)) {
            const std::string question = FormatText(
                "Name \"%s\" is already used by material [%d:%s].\n\nCreate the new conflicted material anyway?",
                name.c_str(), other->id, other->name.c_str());
            // The default button is No, and without a message-box port the default is returned, so
            // the create stops.
            if (m_reporter.AskYesNo(question, 2) != 1)
                return false;
        }
    }

    auto material = std::make_unique<T_MATERIAL_D>();
    material->id = id;
    material->name = name;
    material->elasticModulus = elasticModulus;
    material->poissonRatio = poissonRatio;
    // The map takes ownership. The id was checked unused above.
    m_materials[id] = std::move(material);
    // Ids the program hands out later (project merges) must never land on it.
    if (m_nextMaterialId <= id)
        m_nextMaterialId = id + 1;

    // Opens a new undo action holding only the creation, so undoing it removes the material.
    RecordCreatedMaterial(id, true);
    SetUndoActionTitle(FormatText("Create new material [%d:%s]", id, name.c_str()));
    return true;
}

bool CSectModel::RedefineMaterial(int id, const std::string& name, double elasticModulus, double poissonRatio)
{
    // Values are checked before the lookup, so bad values warn even for an unknown id.
    if (!CheckModulusAndRatio(m_reporter, elasticModulus, poissonRatio))
        return false;
    T_MATERIAL_D* material = FindMaterial(id);
    if (!material)
        return m_reporter.ReportMaterialNotFound(id);
    if (!name.empty()) {
        if (const T_MATERIAL_D* other = FindRecordNamed(m_materials, name, id)) {
            const std::string question = FormatText(
                "Name \"%s\" is already used by material [%d:%s].\n\nRename material [%d:%s] anyway?",
                name.c_str(), other->id, other->name.c_str(), id, material->name.c_str());
            // As with create, only an explicit Yes keeps a clashing name.
            if (m_reporter.AskYesNo(question, 2) != 1)
                return false;
        }
    }

    // Paired with ReportIfNothingChanged below, which explains why the action is empty when the
    // new values equal the old.
    const UnchangedActionGuard noEmptyStep(*this);
    // The copy is taken before any field changes, so undo brings back the old name and values.
    SaveMaterialForUndo(material, true);
    // The title is read before the rename, so it shows the old name.
    SetUndoActionTitle(FormatText("Redefine material [%d:%s]", id, material->name.c_str()));
    // Only a nonzero difference in the modulus or the ratio invalidates sections. Passing
    // ratioChanges decides whether single-material sections are reached too.
    const bool poissonRatioChanges = IsNonZero(poissonRatio - material->poissonRatio);
    if (IsNonZero(elasticModulus - material->elasticModulus) || poissonRatioChanges)
        ReportInvalidatedSections(m_reporter, InvalidatePlaneSectionsReached(*this, id, poissonRatioChanges), "plane ");
    material->name = name;
    material->elasticModulus = elasticModulus;
    material->poissonRatio = poissonRatio;
    noEmptyStep.ReportIfNothingChanged("the material already has this name, elastic modulus and Poisson's ratio");
    return true;
}

bool CSectModel::DeleteMaterial(int id)
{
    const auto found = m_materials.find(id);
    if (found == m_materials.end())
        return m_reporter.ReportMaterialNotFound(id);

    SaveMaterialForUndo(found->second.get(), true);
    SetUndoActionTitle(FormatText("Delete material [%d:%s]", id, found->second->name.c_str()));
    // With the ratio treated as unchanged, only calculated plane sections that mix this material
    // with another are invalidated. The advice tells the user how to reassign the material and
    // recalculate.
    ReportInvalidatedSections(m_reporter, InvalidatePlaneSectionsReached(*this, id, false), "plane ", kReassignAdvice);
    // Erased only after its undo copy is saved, so undo restores it under its id.
    m_materials.erase(found);
    return true;
}
