/*
 * Defines the model's plainer members: settings that refuse bad values through an information box,
 * the id lookups, the lazily synced point grid behind FindPointAt, the deep copy of a section, the
 * clearing of the finite-element mesh and the id-limit check. FindPointAt calls SyncPointGrid
 * first, which appends the points added since the last sync or rebuilds the grid after a move, a
 * deletion or a tolerance change. The constructor puts the GCS under id 0, which GetCurrentUcs
 * falls back on.
 */
#include "model/SectModel.h"

#include "model/Geometry.h"
#include "model/StoredValues.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// EvenGridCount clamps before rounding up, so the bound being even keeps the result within it:
// 9999 becomes 10000, never 10001.
static_assert(CSectModel::kLargestGridCount % 2 == 0, "a grid count held to the bound stays even");

// Odd grid counts go up by one, after the count is held to the bound.
int EvenGridCount(int count)
{
    // For example 7 becomes 8, and 12001 becomes 10000, which stays.
    count = std::min(count, CSectModel::kLargestGridCount);
    return count % 2 == 0 ? count : count + 1;
}

// Returns false so that a setter can refuse in one statement.
bool RefuseSetting(const CMessageReporter& reporter, const char* refusal)
{
    reporter.ShowInfo(refusal);
    return false;
}

template <class T>
void CopyRecords(const IdMap<T>& src, IdMap<T>& dst)
{
    // Each record is copied into a fresh object under the same id, so dst shares no record with
    // src; an id already in dst is replaced.
    for (const auto& [id, record] : src)
        dst[id] = std::make_unique<T>(*record);
}

} // namespace

CSectModel::CSectModel()
{
    auto gcs = std::make_unique<T_UCS_D>();
    gcs->id = 0;
    gcs->name = "GCS";
    m_ucs[0] = std::move(gcs);
}

bool CSectModel::SetTolerance(double tolerance)
{
    if (!IsAcceptedPositiveSetting(tolerance))
        return RefuseSetting(m_reporter, "Tolerance should be greater than 0.");
    m_tolerance = tolerance;
    return true;
}

bool CSectModel::SetAngleStep(double angleStep)
{
    if (!IsAcceptedPositiveSetting(angleStep))
        return RefuseSetting(m_reporter, "Angle step should be greater than 0.");
    m_angleStep = angleStep;
    return true;
}

bool CSectModel::SetGrid(int countX, int countY, double size)
{
    if (countX <= 0 || countY <= 0)
        return RefuseSetting(m_reporter, "The number of grids should be greater than 0.");
    // A size equal to the tolerance passes; only one below it is refused.
    if (!IsAcceptedPositiveSetting(size) || size < m_tolerance)
        return RefuseSetting(m_reporter, "Grid size should be greater than the tolerance.");
    // Nothing is stored until every check has passed, so a refusal leaves all three settings
    // unchanged.
    m_gridCountX = EvenGridCount(countX);
    m_gridCountY = EvenGridCount(countY);
    m_gridSize = size;
    return true;
}

T_SECTION_D* CSectModel::FindSection(int id) const
{
    return FindRecord(m_sections, id);
}

T_LOOP_D* CSectModel::FindClosedLoop(int id) const
{
    return FindRecord(m_closedLoops, id);
}

T_CURVE_D* CSectModel::FindCurve(int id) const
{
    return FindRecord(m_curves, id);
}

T_POINT_D* CSectModel::FindPoint(int id) const
{
    return FindRecord(m_points, id);
}

T_FENODE_D* CSectModel::FindFeNode(int id) const
{
    return FindRecord(m_feNodes, id);
}

T_FEELEM_D* CSectModel::FindFeElement(int id) const
{
    return FindRecord(m_feElements, id);
}

T_MATERIAL_D* CSectModel::FindMaterial(int id) const
{
    return FindRecord(m_materials, id);
}

T_UCS_D* CSectModel::FindUcs(int id) const
{
    return FindRecord(m_ucs, id);
}

T_GROUP_D* CSectModel::FindGroup(int id) const
{
    return FindRecord(m_groups, id);
}

T_ACTION_D* CSectModel::GetCurrentUndoAction() const
{
    return FindRecord(m_undoActions, m_undoTopId);
}

T_ACTION_D* CSectModel::GetCurrentRedoAction() const
{
    return FindRecord(m_redoActions, m_redoTopId);
}

T_UCS_D* CSectModel::GetCurrentUcs()
{
    if (T_UCS_D* current = FindUcs(m_currentUcsId))
        return current;
    // Resetting the id stops later calls from missing the deleted UCS again.
    m_currentUcsId = 0;
    return FindUcs(0);
}

void CSectModel::SyncPointGrid() const
{
    // New points take ids above every earlier one: when the grid's points plus
    // those past its highest id make up the whole map, nothing was deleted
    // and the new points are simply added.
    if (m_pointGridMoves == m_pointMoves && m_pointGrid.Tolerance() == m_tolerance) {
        const auto firstNew = m_points.upper_bound(m_pointGridLastId);
        const auto newCount = static_cast<std::size_t>(std::distance(firstNew, m_points.end()));
        // For example, a grid of 5 points up to id 7 with new ids 8 and 9 gives 5 + 2 = 7 entries,
        // which is the map's size, so the two are appended. If one old point was deleted instead,
        // the sum is 6 against a size of 5, and the grid is rebuilt.
        if (m_pointGrid.Size() + newCount == m_points.size()) {
            for (auto it = firstNew; it != m_points.end(); ++it)
                m_pointGrid.Insert(it->first, it->second->xy);
            // With nothing new the map may be empty, so rbegin is read only when points were
            // added.
            if (newCount > 0)
                m_pointGridLastId = m_points.rbegin()->first;
            return;
        }
    }
    m_pointGrid.Reset(m_tolerance, m_points.size());
    for (const auto& [id, point] : m_points)
        m_pointGrid.Insert(id, point->xy);
    // Recording the move count lets the next sync take the appending path.
    m_pointGridMoves = m_pointMoves;
    m_pointGridLastId = m_points.empty() ? 0 : m_points.rbegin()->first;
}

const NewcomerSegmentIndex& CSectModel::NewcomerSegments() const
{
    m_newcomerSegments.Sync(*this);
    return m_newcomerSegments;
}

int CSectModel::FindPointAt(const double xy[2]) const
{
    SyncPointGrid();
    // Any answer below 0 becomes 0, the value that stands for no point.
    return std::max(m_pointGrid.FindLowest(xy), 0);
}

void CSectModel::ToLowerCase(const std::string& name, std::string& out)
{
    out = name;
    // Only the bytes A to Z change, one by one, so the result does not depend on the locale.
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

void CSectModel::CopySection(const T_SECTION_D& src, T_SECTION_D& dst)
{
    dst.id = src.id;
    dst.workMark = src.workMark;
    dst.type = src.type;
    dst.name = src.name;
    dst.assignedBaseMaterialId = src.assignedBaseMaterialId;
    std::copy(std::begin(src.colour), std::end(src.colour), std::begin(dst.colour));
    CopyPoint3(src.triple1, dst.triple1);
    CopyPoint3(src.triple2, dst.triple2);
    dst.box = src.box;

    dst.hasLocation = src.hasLocation;
    dst.location = src.location;
    dst.propertiesCalculated = src.propertiesCalculated;
    dst.propertiesModifiedByHand = src.propertiesModifiedByHand;
    dst.centroidPointId = src.centroidPointId;
    dst.baseMaterialId = src.baseMaterialId;
    std::copy(std::begin(src.results), std::end(src.results), std::begin(dst.results));

    // The nested records keep their ids, so the copied next-id counters stay valid for dst.
    CopyRecords(src.domains, dst.domains);
    CopyRecords(src.loops, dst.loops);
    CopyRecords(src.curves, dst.curves);
    CopyRecords(src.facets, dst.facets);
    CopyRecords(src.points, dst.points);

    dst.curveIds = src.curveIds;
    dst.nextDomainId = src.nextDomainId;
    dst.nextLoopId = src.nextLoopId;
    dst.nextCurveId = src.nextCurveId;
    dst.nextFacetId = src.nextFacetId;
    dst.nextPointId = src.nextPointId;
}

void CSectModel::ClearFeMesh()
{
    // With no nodes the id counters are left as they are.
    if (m_feNodes.empty())
        return;
    m_feMeshRelease.Release(m_feNodes, m_feElements);
    m_nextFeNodeId = 1;
    m_nextFeElementId = 1;
}

bool CSectModel::CheckIdLimit(IdKind kind, int newIdCount, const T_SECTION_D* domainOwner) const
{
    int nextId = 1;
    switch (kind) {
    case IdKind::Point: nextId = m_nextPointId; break;
    case IdKind::Curve: nextId = m_nextCurveId; break;
    case IdKind::ClosedLoop: nextId = m_nextClosedLoopId; break;
    case IdKind::Section: nextId = m_nextSectionId; break;
    // A null owner counts from 1, as a fresh section's counter would.
    case IdKind::Domain: nextId = domainOwner ? domainOwner->nextDomainId : 1; break;
    case IdKind::Ucs: nextId = m_nextUcsId; break;
    case IdKind::Group: nextId = m_nextGroupId; break;
    }
    const std::string refusal = IdLimitRefusal(kind, nextId, newIdCount);
    // An empty refusal means the new ids fit; otherwise the result is what ShowWarning returns.
    return refusal.empty() || m_reporter.ShowWarning(refusal);
}
