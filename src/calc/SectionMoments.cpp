/*
 * Helpers shared by the plane and line calculations. An ExtremeFibres object is built at the
 * centroid, fed every point, then stored into the section's results; ElementCorners resolves an
 * element's node ids to coordinates; a refused section is reset and reported, and a calculated one
 * gets a centroid point that is reused where an unclaimed point already lies there.
 */
#include "calc/SectionMoments.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "model/Geometry.h"
#include "model/TextFormat.h"

void ExtremeFibres::Include(const double xy[2])
{
    // The four distances start at 0, so a point on the other side of the centroid never lowers
    // one.
    m_cxPlus = std::max(m_cxPlus, xy[0] - m_centroid[0]);
    m_cxMinus = std::max(m_cxMinus, m_centroid[0] - xy[0]);
    m_cyPlus = std::max(m_cyPlus, xy[1] - m_centroid[1]);
    m_cyMinus = std::max(m_cyMinus, m_centroid[1] - xy[1]);
}

double ExtremeFibres::Extent() const
{
    // With +x 3, −x 2, +y 1 and −y 1 the extent is max(5, 2) = 5.
    return std::max(m_cxPlus + m_cxMinus, m_cyPlus + m_cyMinus);
}

void ExtremeFibres::Store(T_SECTION_D& section) const
{
    section.results[RESULT_CX_PLUS] = m_cxPlus;
    section.results[RESULT_CX_MINUS] = m_cxMinus;
    section.results[RESULT_CY_PLUS] = m_cyPlus;
    section.results[RESULT_CY_MINUS] = m_cyMinus;
}

int ElementCorners(const std::vector<T_FENODE_D*>& nodes, const T_FEELEM_D& element, const double* corners[4])
{
    const std::vector<int>& ids = element.nodeIds;
    // Returns 0 before any corner is written for a wrong node count, but a missing node can leave
    // earlier corners already filled.
    if (ids.size() != 3 && ids.size() != 4)
        return 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const T_FENODE_D* node = FindIndexed(nodes, ids[i]);
        if (!node)
            return 0;
        corners[i] = node->xy;
    }
    return static_cast<int>(ids.size());
}

void ResetSectionProperties(T_SECTION_D& section)
{
    section.propertiesCalculated = false;
    section.centroidPointId = 0;
    for (double& value : section.results)
        value = 0.0;
}

namespace {

bool IsCentroidPointOfAnotherSection(const CSectModel& model, const T_SECTION_D& section, int pointId)
{
    for (const auto& [id, other] : model.m_sections) {
        // The section itself is skipped, so its own earlier centroid point can be taken again;
        // sections not calculated claim no point.
        if (id != section.id && other->propertiesCalculated && other->centroidPointId == pointId)
            return true;
    }
    return false;
}

}  // namespace

int PlaceCentroidPoint(CSectModel& model, const T_SECTION_D& section, const double centroid[2], double sectionSize)
{
    constexpr double kRoundingOfSize = 1e-9;
    // The tolerance scales with the section: a size of 200 gives a reach of 2e-7 in each
    // coordinate.
    const double reach = kRoundingOfSize * sectionSize;
    // The first match in the map's order is returned.
    for (const auto& [id, point] : model.m_points) {
        if (std::fabs(point->xy[0] - centroid[0]) <= reach && std::fabs(point->xy[1] - centroid[1]) <= reach
            && !IsCentroidPointOfAnotherSection(model, section, id))
            return id;
    }
    auto point = std::make_unique<T_POINT_D>();
    // The new id is the model's next point id, which is then advanced so the next point gets
    // another.
    point->id = model.m_nextPointId++;
    point->xy[0] = centroid[0];
    point->xy[1] = centroid[1];
    const int id = point->id;
    model.m_points[id] = std::move(point);
    model.AddNewcomerPoint(id, true);
    model.RecordCreatedPoint(id, false);
    return id;
}

bool ReportSectionNotCalculable(const CSectModel& model, const std::string& reason)
{
    return model.m_reporter.ShowError(
        FormatText("%s\n\nThis section cannot be calculated.", reason.c_str()));
}

bool KeepsFiniteResults(const CSectModel& model, T_SECTION_D& section, const char* kind)
{
    // NaN and both infinities fail std::isfinite, so any of them in any result refuses the
    // section.
    if (std::all_of(std::begin(section.results), std::end(section.results),
                    [](double value) { return std::isfinite(value); }))
        return true;
    // The reset comes before the report, so the section holds no unfinished value whatever the box
    // returns.
    ResetSectionProperties(section);
    return ReportSectionNotCalculable(
        model, FormatText("%s section [%s] is too large for its moments to be held: one passes the largest "
                          "number a calculation can hold (about 1.8e308).\nDraw it smaller, or in a larger "
                          "length unit.",
                          kind, section.name.c_str()));
}
