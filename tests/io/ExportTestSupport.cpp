/*
 * Builds small test models through ModelBuilder, which takes every new id from the model's own
 * counters and stamps each new point and curve with a recognisable work value. Plane sections get
 * each outline or hole twice: as model points and curves tagged with the section id, and as the
 * section's own points, curves and loops. ReadModelState takes a snapshot of groups, curve and
 * point work values, section boxes, closed loops and undo/redo counters, so two snapshots can show
 * whether an export changed the model. CrLfLines and SplitCrLfLines build and split CR LF text for
 * comparing exported files line by line.
 */
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

// Every line gets a terminator, the last one too, so {"a", "b"} gives "a\r\nb\r\n" and an empty
// vector gives an empty string.
std::string CrLfLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// This reverses CrLfLines: "a\r\nb\r\n" gives {"a", "b"} and empty text gives no lines. A final
// piece that has no CR LF is still returned, but the current test is marked as failed.
std::vector<std::string> SplitCrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file ends without CR LF";
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Skip both characters of the CR LF pair so the next search starts on the following line.
        start = end + 2;
    }
    return lines;
}

// The work value is 1000 plus the id, so point 4 gets 1004; ReadModelState collects it, so any
// later change to it shows up.
int ModelBuilder::Point(double x, double y)
{
    const int id = model_.m_nextPointId++;
    model_.m_points[id] = MakePoint(id, x, y);
    model_.m_points[id]->work = 1000 + id;
    return id;
}

// The curve starts with section id 0 and no closed loops. Its work value is 2000 plus the id, so
// curve 3 gets 2003.
int ModelBuilder::Curve(const std::vector<int>& pointIds, int alignment, double width)
{
    const int id = model_.m_nextCurveId++;
    model_.m_curves[id] = MakeCurve(id, pointIds, 0, {});
    model_.m_curves[id]->alignment = alignment;
    model_.m_curves[id]->width = width;
    model_.m_curves[id]->work = 2000 + id;
    return id;
}

// Each call uses two new point ids and one curve id, even when an end lies on an existing point.
int ModelBuilder::Line(const Xy& from, const Xy& to, int alignment, double width)
{
    return Curve({Point(from[0], from[1]), Point(to[0], to[1])}, alignment, width);
}

// Each vertex gets two points at the same coordinates: one in the model and one in the section's
// own map. Model curves go into section.curveIds; the section's own curves go into the new loop.
// With no vertices the second loop never runs, so the modulo is never computed and the loop stays
// empty.
int ModelBuilder::AddSectionLoop(T_SECTION_D& section, const std::vector<Xy>& vertices, int kind)
{
    std::vector<int> modelPoints;
    std::vector<int> ownPoints;
    for (const Xy& vertex : vertices) {
        modelPoints.push_back(Point(vertex[0], vertex[1]));
        const int ownId = section.nextPointId++;
        section.points[ownId] = MakePoint(ownId, vertex[0], vertex[1]);
        ownPoints.push_back(ownId);
    }
    auto loop = std::make_unique<T_LOOP_D>();
    loop->id = section.nextLoopId++;
    loop->kind = kind;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        // For four vertices, k = 3 gives next = 0, so the last edge closes the loop back to the
        // first vertex.
        const std::size_t next = (k + 1) % vertices.size();
        const int modelCurve = Curve({modelPoints[k], modelPoints[next]});
        model_.m_curves[modelCurve]->sectionId = section.id;
        section.curveIds.push_back(modelCurve);
        auto own = std::make_unique<T_SCURVE_D>();
        own->id = section.nextCurveId++;
        own->pointIds = {ownPoints[k], ownPoints[next]};
        loop->curveIds.push_back(own->id);
        section.curves[own->id] = std::move(own);
    }
    const int loopId = loop->id;
    section.loops[loopId] = std::move(loop);
    return loopId;
}

T_SECTION_D& ModelBuilder::PlaneSection(const std::string& name, const std::vector<Xy>& outline,
                                        const std::vector<std::vector<Xy>>& holes, const Xy* centroid)
{
    auto owned = std::make_unique<T_SECTION_D>();
    // The reference stays valid after the move into the model map, because the unique_ptr keeps
    // the same heap object.
    T_SECTION_D& section = *owned;
    section.id = model_.m_nextSectionId++;
    section.name = name;
    section.type = SECTION_PLANE;
    model_.m_sections[section.id] = std::move(owned);

    auto domain = std::make_unique<T_DOMAIN_D>();
    domain->id = section.nextDomainId++;
    // The outline loop comes first in the domain, followed by the holes in the order given.
    domain->loopIds.push_back(AddSectionLoop(section, outline, LOOP_DOMAIN_OUTLINE));
    for (const std::vector<Xy>& hole : holes)
        domain->loopIds.push_back(AddSectionLoop(section, hole, LOOP_HOLE_OUTLINE));
    section.domains[domain->id] = std::move(domain);
    // Properties count as calculated only when a centroid is given; the centroid becomes a new
    // model point.
    if (centroid) {
        section.propertiesCalculated = true;
        section.centroidPointId = Point((*centroid)[0], (*centroid)[1]);
    }
    section.box.low[0] = -7.0;  // stale values that an export must not touch
    section.box.high[1] = 7.0;
    return section;
}

// Each id in curveIds must already name a curve in the model, because the curve is looked up and
// dereferenced to tag it with this section.
T_SECTION_D& ModelBuilder::LineSection(const std::string& name, const std::vector<int>& curveIds, const Xy& centroid)
{
    auto owned = std::make_unique<T_SECTION_D>();
    T_SECTION_D& section = *owned;
    section.id = model_.m_nextSectionId++;
    section.name = name;
    section.type = SECTION_LINE;
    section.curveIds = curveIds;
    section.propertiesCalculated = true;
    section.centroidPointId = Point(centroid[0], centroid[1]);
    for (int curveId : curveIds)
        model_.m_curves[curveId]->sectionId = section.id;
    model_.m_sections[section.id] = std::move(owned);
    return section;
}

// A negative id finds its curve by absolute value, so -4 adds this loop's id to curve 4's
// closedLoopIds.
int ModelBuilder::ClosedLoop(const std::vector<int>& signedCurveIds)
{
    auto loop = std::make_unique<T_LOOP_D>();
    loop->id = model_.m_nextClosedLoopId++;
    loop->curveIds = signedCurveIds;
    for (int signedId : signedCurveIds)
        model_.m_curves[std::abs(signedId)]->closedLoopIds.push_back(loop->id);
    const int id = loop->id;
    model_.m_closedLoops[id] = std::move(loop);
    return id;
}

T_GROUP_D& ModelBuilder::Group(const std::string& name, const std::vector<int>& sectionIds,
                               const std::vector<int>& curveIds, const std::vector<int>& pointIds)
{
    const int id = model_.m_nextGroupId++;
    model_.m_groups[id] = MakeGroup(id, name, sectionIds, curveIds, pointIds);
    return *model_.m_groups[id];
}

// These are the values of a 100 by 200 rectangle: A = 100 * 200 = 20000, each shear area 50000 / 3
// is 5/6 of A, Ixx uses 200 cubed, Iyy uses 100 cubed, and the extreme-fibre distances are half
// the sides, 50 and 100.
void SetRectValues(T_SECTION_D& section)
{
    double* r = section.results;
    r[RESULT_A] = 20000.0;
    r[RESULT_ASX] = r[RESULT_ASY] = 50000.0 / 3.0;
    r[RESULT_J] = 45776100.0;
    r[RESULT_IXX] = 100.0 * 200.0 * 200.0 * 200.0 / 12.0;
    r[RESULT_IYY] = 200.0 * 100.0 * 100.0 * 100.0 / 12.0;
    r[RESULT_IXY] = 0.0;
    r[RESULT_CX_PLUS] = r[RESULT_CX_MINUS] = 50.0;
    r[RESULT_CY_PLUS] = r[RESULT_CY_MINUS] = 100.0;
}

T_SECTION_D& AddCalculatedRect(ModelBuilder& builder, const std::string& name)
{
    // The corners span (0,0) to (100,200), so (50,100) is the centre that matches SetRectValues.
    const Xy centre = {50.0, 100.0};
    T_SECTION_D& rect = builder.PlaneSection(name, {{0, 0}, {100, 0}, {100, 200}, {0, 200}}, {}, &centre);
    SetRectValues(rect);
    return rect;
}

// Each group adds three lists in the order sectionIds, curveIds, pointIds, so two groups give six
// entries. All lists follow the maps' iteration order.
ModelState ReadModelState(const CSectModel& model)
{
    ModelState state;
    for (const auto& [id, group] : model.m_groups) {
        state.groupLists.push_back(group->sectionIds);
        state.groupLists.push_back(group->curveIds);
        state.groupLists.push_back(group->pointIds);
    }
    for (const auto& [id, curve] : model.m_curves) {
        state.curveWork.push_back(curve->work);
        state.curvePointIds.push_back(curve->pointIds);
        state.curveAlignments.push_back(curve->alignment);
    }
    for (const auto& [id, point] : model.m_points)
        state.pointWork.push_back(point->work);
    for (const auto& [id, section] : model.m_sections)
        state.sectionBoxes.push_back({section->box.low[0], section->box.low[1], section->box.high[0], section->box.high[1]});
    for (const auto& [id, loop] : model.m_closedLoops)
        state.closedLoopCurveIds.push_back(loop->curveIds);
    state.undoTop = model.m_undoTopId;
    state.redoTop = model.m_redoTopId;
    state.undoCount = model.m_undoActions.size();
    state.redoCount = model.m_redoActions.size();
    return state;
}
