#pragma once
// A section and the geometry records only a section holds: its own copies of
// points, curves and loops, its domains and its plane facets, each keyed by an
// id unique within the section.

#include "model/BoundingBox.h"
#include "model/ModelRecords.h"
#include "model/SegmentTree.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

enum SectionType { SECTION_PLANE = 1, SECTION_LINE = 2 };

// Positions of the calculated values in T_SECTION_D::results.
enum SectionResult {
    RESULT_A,
    RESULT_ASX,
    RESULT_ASY,
    RESULT_IXX,
    RESULT_IYY,
    RESULT_IXY,
    RESULT_J,
    RESULT_CX_PLUS,
    RESULT_CX_MINUS,
    RESULT_CY_PLUS,
    RESULT_CY_MINUS,
    RESULT_COUNT
};

struct T_SECTION_D;

// A calculated value as the user is shown it: a product of inertia below 1e-12
// of sqrt(Ixx * Iyy) is the rounding left by a symmetric section and reads 0.
double ShownResult(const T_SECTION_D& section, SectionResult result);

// Tracing state of a section curve: which directions are still to be traced.
enum CurveTracingState {
    TRACE_USED_UP = 0,
    TRACE_FORWARD_ONLY = 1,
    TRACE_BACKWARD_ONLY = 2,
    TRACE_BOTH_WAYS = 3,
};

struct T_DOMAIN_D {
    int id = 0;
    bool used = true;  // takes part in the calculation
    bool workFlag = false;  // scratch flag of the interactive domain-state command; not saved
    int materialId = 0;  // 0 = none assigned
    std::vector<int> loopIds;  // the outline first, then the loops inside it
};

// One segment of a section loop, in the loop's direction.
struct LoopSegment {
    int curveId = 0;  // positive, whichever way the loop runs it
    int fromId = 0;  // section point ids
    int toId = 0;
    const double* from = nullptr;  // their coordinates
    const double* to = nullptr;
};

// Another section curve meeting a curve at one of its ends.
struct CurveJunction {
    int curveId = 0;
    bool startsAtJoint = false;  // true: it begins at the joint and continuing runs it forward
};

// A section's own copy of a curve.
struct T_SCURVE_D {
    int id = 0;
    int twinCurveId = 0;  // the reversed copy made for a curve run backwards; 0 = none
    int meshDivisions = 0;
    // The mesh size away from the curve's nodes, where it differs from its
    // divisions (a facet of an arc drawn finely); 0 when none. Not saved.
    double meshGrownSize = 0.0;
    // The size the mesh grows to, by a bounded rate, away from a graded
    // curve's nodes (the sides at a star's sharp corners round its core);
    // 0 when none. Not saved.
    double meshGradedGrownSize = 0.0;
    // Where the curve meets finer curves or passes close to the boundary:
    // the spacing of its nodes at its first and at its last point and at
    // places along it (arc length, spacing), growing along it to its own
    // spacing; all 0 and none when it is divided evenly. Not saved.
    double meshFirstSpacing = 0.0;
    double meshLastSpacing = 0.0;
    double meshOwnSpacing = 0.0;
    std::vector<std::array<double, 2>> meshPinches;
    std::vector<int> pointIds;  // section points in order
    std::vector<int> meshNodeIds;  // boundary mesh nodes along the curve
    std::vector<int> meshNodeWork;  // the mesher's work copy of meshNodeIds
    bool twoSided = false;  // an inner curve, traced once in each direction; not saved
    std::vector<CurveJunction> firstPointJunctions;
    std::vector<CurveJunction> lastPointJunctions;
    int tracingState = TRACE_USED_UP;
};

// One triangle of the plane faceting.
struct T_FACET_D {
    int id = 0;
    int highlight = 0;  // the facet's domain id while the island message shows; else 0
    int domainId = 0;
    int pointIds[3] = {0, 0, 0};
};

struct T_SECTION_D {
    int id = 0;
    int workMark = 0;  // scratch value of commands that run over many sections; not saved
    // The mesh stands the nodes of faces across a narrow gap opposite each
    // other; set with the curves' divisions, not saved.
    bool meshAlignsFacingNodes = false;
    int type = SECTION_PLANE;
    std::string name;
    int assignedBaseMaterialId = 0;  // chosen by the user
    int colour[3] = {0, 0, 0};  // red, green, blue
    std::vector<int> curveIds;  // model curves the section was generated from
    bool propertiesCalculated = false;
    double triple1[3] = {0.0, 0.0, 0.0};  // carried and saved; nothing gives them a meaning
    double triple2[3] = {0.0, 0.0, 0.0};
    BoundingBox box;  // filled by the commands that place sections
    IdMap<T_DOMAIN_D> domains;
    IdMap<T_LOOP_D> loops;
    IdMap<T_SCURVE_D> curves;
    IdMap<T_FACET_D> facets;
    IdMap<T_POINT_D> points;
    bool hasLocation = false;
    double location = 0.0;  // a length
    bool propertiesModifiedByHand = false;
    int centroidPointId = 0;  // model point at the centroid; 0 = none
    int baseMaterialId = 0;  // written by the calculation
    double results[RESULT_COUNT] = {};  // in the project's current units
    int nextDomainId = 1;
    int nextLoopId = 1;
    int nextCurveId = 1;
    int nextFacetId = 1;
    int nextPointId = 1;
    // Work maps of loop tracing; neither copied nor saved.
    IdMap<T_LOOP_D> tracedLoops;
    IdMap<T_LOOP_D> tracedChains;

    // Lookups in the section's own maps; null when absent. They report nothing.
    T_DOMAIN_D* FindDomain(int id) const;
    T_LOOP_D* FindLoop(int id) const;
    T_SCURVE_D* FindCurve(int id) const;
    T_POINT_D* FindPoint(int id) const;

    // Loop tracing over the section curves' tracing states and junctions.
    // The ids of the domains' loops' curves in the order tracing starts from
    // them: loop kind by kind, then domain, loop and curve order.
    std::vector<int> CurvesInTracingOrder() const;
    // The first of them, from order[next] on, that is not used up; 0 when
    // none. next moves to it: curves are only ever used up while tracing, so
    // each search goes on where the last one ended.
    int FindAvailableCurve(const std::vector<int>& order, size_t& next) const;
    int FindNextLoopCurve(int signedCurveId) const;
    void AddTracedLoop(const std::vector<int>& signedCurveIds);
    void AddTracedChain(const std::vector<int>& signedCurveIds);
    void ClearTracedLoops();

    // The loop's segments in its direction, curve after curve, each curve's
    // own segments in turn (an entry with a negative id runs its curve
    // backwards). False when a curve or a point is missing; the segments of
    // what was found are there all the same.
    bool LoopSegments(const T_LOOP_D& loop, std::vector<LoopSegment>& out) const;

    // Nesting tests. Loop entries with a negative id run their curve backwards.
    // GetLoopProbePoint returns false and leaves out unchanged when the loop's
    // curve or points are missing.
    bool GetLoopProbePoint(const T_LOOP_D* loop, double out[2]) const;
    // The same for many loops, given CurveSegmentTree() once.
    bool GetLoopProbePoint(const T_LOOP_D* loop, double out[2], const SegmentTree& curveSegments) const;
    // Every segment of the section's curves whose points are found.
    SegmentTree CurveSegmentTree() const;
    bool IsLoopInsideLoop(const T_LOOP_D* inner, const T_LOOP_D* outer) const;
    bool IsPointInsideLoop(const double pt[2], const T_LOOP_D* loop) const;
};
