/*
 * Checks T_SECTION_D records: defaults, exact-id lookups, the deep copy made by
 * CSectModel::CopySection, ShownResult's rule for a product of inertia that is only rounding,
 * T_UCS_D transforms, and the geometry used to trace loops. A loop lists signed curve ids; a
 * negative id runs the curve from its last point back to its first, and the tests rely on this for
 * point-in-loop answers, probe points and the choice of the next curve at a joint. Curves carry a
 * tracing state that AddTracedLoop and AddTracedChain move towards TRACE_USED_UP, and
 * FindAvailableCurve and FindNextLoopCurve skip used-up curves. Helpers build sections directly:
 * AddPoint and AddCurve file records by id, MakeLoop makes a loop that is not stored in the
 * section, and SquareSection builds a 10 by 10 square.
 */
#include "model/SectModel.h"
#include "model/SectionRecords.h"
#include "RecordBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

void AddPoint(T_SECTION_D& section, int id, double x, double y)
{
    section.points[id] = MakePoint(id, x, y);
}

// The reference is taken before ownership moves into the map; the curve object itself does not
// move, so the reference stays valid while the entry is kept.
T_SCURVE_D& AddCurve(T_SECTION_D& section, int id, std::initializer_list<int> pointIds, int state = TRACE_BOTH_WAYS)
{
    auto curve = std::make_unique<T_SCURVE_D>();
    curve->id = id;
    curve->pointIds = pointIds;
    curve->tracingState = state;
    T_SCURVE_D& added = *curve;
    section.curves[id] = std::move(curve);
    return added;
}

// The loop always gets id 1; callers that store several loops set the id afterwards.
T_LOOP_D MakeLoop(std::initializer_list<int> curveIds, int kind = LOOP_DOMAIN_OUTLINE)
{
    T_LOOP_D loop;
    loop.id = 1;
    loop.kind = kind;
    loop.curveIds = curveIds;
    return loop;
}

// The square (0,0)-(10,0)-(10,10)-(0,10) as two curves of three points each.
// With reversedSecondCurve the second curve's points are stored the other way
// round, and the loop runs it backwards.
struct SquareSection {
    explicit SquareSection(bool reversedSecondCurve)
    {
        AddPoint(section, 1, 0, 0);
        AddPoint(section, 2, 10, 0);
        AddPoint(section, 3, 10, 10);
        AddPoint(section, 4, 0, 10);
        AddCurve(section, 1, {1, 2, 3});
        if (reversedSecondCurve) {
            // Stored as 1, 4, 3 and run as -2, this curve goes 3, 4, 1 along the loop, the same
            // anticlockwise path as the forward case.
            AddCurve(section, 2, {1, 4, 3});
            loop = MakeLoop({1, -2});
        } else {
            AddCurve(section, 2, {3, 4, 1});
            loop = MakeLoop({1, 2});
        }
    }
    T_SECTION_D section;
    T_LOOP_D loop;
};

TEST(SectionRecordTest, NewSectionHasItsDefaults)
{
    const T_SECTION_D section;
    EXPECT_EQ(section.id, 0);
    EXPECT_EQ(section.type, SECTION_PLANE);
    EXPECT_TRUE(section.name.empty());
    EXPECT_FALSE(section.propertiesCalculated);
    EXPECT_FALSE(section.hasLocation);
    EXPECT_EQ(section.centroidPointId, 0);
    EXPECT_TRUE(section.domains.empty() && section.loops.empty() && section.curves.empty()
                && section.facets.empty() && section.points.empty() && section.curveIds.empty());
    for (int counter : {section.nextDomainId, section.nextLoopId, section.nextCurveId, section.nextFacetId,
                        section.nextPointId})
        EXPECT_EQ(counter, 1);
}

// The square's loop is held outside the section, so FindLoop(1) finds nothing; FindCurve(-2) shows
// a lookup does not drop the sign.
TEST(SectionRecordTest, LookupsFindOnlyExactIds)
{
    SquareSection square(false);
    EXPECT_EQ(square.section.FindPoint(3)->xy[0], 10.0);
    EXPECT_EQ(square.section.FindCurve(2)->id, 2);
    EXPECT_EQ(square.section.FindCurve(-2), nullptr);
    EXPECT_EQ(square.section.FindPoint(0), nullptr);
    EXPECT_EQ(square.section.FindLoop(1), nullptr);
    EXPECT_EQ(square.section.FindDomain(1), nullptr);
}

TEST(SectionRecordTest, CopySectionIsDeepAndIndependent)
{
    T_SECTION_D source;
    source.id = 4;
    source.workMark = 4;
    source.type = SECTION_PLANE;
    source.name = "Web";
    source.assignedBaseMaterialId = 2;
    source.colour[0] = 10;
    source.colour[2] = 30;
    source.triple2[1] = 2.5;
    source.box.high[0] = 99.0;
    source.curveIds = {5, 6, 7};
    source.hasLocation = true;
    source.location = 12.5;
    source.propertiesCalculated = true;
    source.propertiesModifiedByHand = true;
    source.centroidPointId = 17;
    source.baseMaterialId = 3;
    // Each result i holds i + 0.5, so a copied value names the index it came from.
    for (int i = 0; i < RESULT_COUNT; ++i)
        source.results[i] = i + 0.5;
    for (int id = 1; id <= 10; ++id)
        AddPoint(source, id, id, 2.0 * id);
    for (int id = 1; id <= 4; ++id) {
        T_SCURVE_D& curve = AddCurve(source, id, {id, id + 1});
        curve.meshDivisions = id;
        curve.lastPointJunctions = {{id + 1, true}};
    }
    for (int id = 1; id <= 3; ++id) {
        auto loop = std::make_unique<T_LOOP_D>(MakeLoop({id, -(id + 1)}, id));
        loop->id = id;
        source.loops[id] = std::move(loop);
    }
    for (int id = 1; id <= 2; ++id) {
        auto domain = std::make_unique<T_DOMAIN_D>();
        domain->id = id;
        domain->materialId = 7;
        domain->loopIds = {id, 3};
        source.domains[id] = std::move(domain);
        auto facet = std::make_unique<T_FACET_D>();
        facet->id = id;
        facet->domainId = id;
        facet->pointIds[0] = 1;
        facet->pointIds[1] = 2;
        facet->pointIds[2] = 3;
        source.facets[id] = std::move(facet);
    }
    source.nextDomainId = 3;
    source.nextLoopId = 4;
    source.nextCurveId = 5;
    source.nextFacetId = 3;
    source.nextPointId = 11;
    // The traced loop in the source is not carried over: the copy's tracedLoops is expected to be
    // empty.
    source.AddTracedLoop({1, 2});

    T_SECTION_D copy;
    CSectModel::CopySection(source, copy);

    EXPECT_EQ(copy.id, 4);
    EXPECT_EQ(copy.name, "Web");
    EXPECT_EQ(copy.assignedBaseMaterialId, 2);
    EXPECT_EQ(copy.colour[2], 30);
    EXPECT_EQ(copy.triple2[1], 2.5);
    EXPECT_EQ(copy.box.high[0], 99.0);
    EXPECT_EQ(copy.curveIds, source.curveIds);
    EXPECT_TRUE(copy.hasLocation && copy.propertiesCalculated && copy.propertiesModifiedByHand);
    EXPECT_EQ(copy.location, 12.5);
    EXPECT_EQ(copy.centroidPointId, 17);
    EXPECT_EQ(copy.baseMaterialId, 3);
    EXPECT_EQ(copy.results[RESULT_CY_MINUS], 10.5);
    EXPECT_EQ(copy.nextDomainId, 3);
    EXPECT_EQ(copy.nextPointId, 11);
    ASSERT_EQ(copy.points.size(), 10u);
    ASSERT_EQ(copy.curves.size(), 4u);
    ASSERT_EQ(copy.loops.size(), 3u);
    ASSERT_EQ(copy.domains.size(), 2u);
    ASSERT_EQ(copy.facets.size(), 2u);
    EXPECT_TRUE(copy.tracedLoops.empty());

    for (const auto& [id, point] : source.points) {
        // Distinct pointers with equal values: every point is a new object, not a shared one.
        EXPECT_NE(copy.points.at(id).get(), point.get());
        EXPECT_EQ(copy.points.at(id)->xy[1], point->xy[1]);
    }
    EXPECT_NE(copy.curves.at(2).get(), source.curves.at(2).get());
    EXPECT_EQ(copy.curves.at(2)->meshDivisions, 2);
    EXPECT_EQ(copy.curves.at(2)->lastPointJunctions[0].curveId, 3);
    EXPECT_EQ(copy.loops.at(3)->curveIds, (std::vector<int>{3, -4}));
    EXPECT_EQ(copy.domains.at(2)->loopIds, (std::vector<int>{2, 3}));
    EXPECT_EQ(copy.facets.at(1)->pointIds[2], 3);

    // Changing the copy leaves the source's point and curve as they were.
    copy.points.at(5)->xy[0] = -1.0;
    copy.curves.at(1)->pointIds.push_back(9);
    EXPECT_EQ(source.points.at(5)->xy[0], 5.0);
    EXPECT_EQ(source.curves.at(1)->pointIds.size(), 2u);
}

// The limit is 1e-12 × sqrt(Ixx × Iyy); with Ixx 4e6 and Iyy 2.5e5 that is 1e-12 × 1e6 = 1e-6, so
// 1.86265e-9 and -9.9e-7 show as zero and 1.01e-6 stays.
TEST(SectionRecordTest, AProductOfInertiaThatIsOnlyRoundingIsShownAsZero)
{
    // sqrt(Ixx * Iyy) = 1e6: the limit is 1e-6.
    const struct {
        double ixy;
        double shown;
    } cases[] = {
        {1.86265e-9, 0.0}, {-9.9e-7, 0.0}, {0.0, 0.0}, {1.01e-6, 1.01e-6}, {-2.5, -2.5}, {4e5, 4e5},
    };
    T_SECTION_D section;
    section.results[RESULT_IXX] = 4e6;
    section.results[RESULT_IYY] = 2.5e5;
    section.results[RESULT_A] = 1e-9;
    for (const auto& c : cases) {
        section.results[RESULT_IXY] = c.ixy;
        EXPECT_EQ(ShownResult(section, RESULT_IXY), c.shown) << c.ixy;
        // A cleared negative value shows as +0.0, never -0.0.
        EXPECT_FALSE(std::signbit(ShownResult(section, RESULT_IXY)) && c.shown == 0.0) << c.ixy;
    }
    // Only the product of inertia is cleared, and moments too large to
    // multiply still clear only what is small beside them.
    EXPECT_EQ(ShownResult(section, RESULT_A), 1e-9);
    // Ixx × Iyy would overflow to infinity here, yet the limit comes out near 1e-12 × 1e300 =
    // 1e288: 1e290 stays and 1e280 is cleared.
    section.results[RESULT_IXX] = section.results[RESULT_IYY] = 1e300;
    section.results[RESULT_IXY] = 1e290;
    EXPECT_EQ(ShownResult(section, RESULT_IXY), 1e290);
    section.results[RESULT_IXY] = 1e280;
    EXPECT_EQ(ShownResult(section, RESULT_IXY), 0.0);
}

// A default T_UCS_D, unlike the one given id 2 below, maps points unchanged both ways despite its
// origin and angle.
TEST(UcsTransformTest, GcsLeavesPointsAloneWhateverItHolds)
{
    T_UCS_D gcs;
    gcs.origin[0] = 5.0;
    gcs.origin[1] = -3.0;
    gcs.angle = 30.0;
    const double in[2] = {1.5, 2.5};
    double out[2];
    gcs.ToGlobal(in, out);
    EXPECT_EQ(out[0], 1.5);
    EXPECT_EQ(out[1], 2.5);
    gcs.ToLocal(in, out);
    EXPECT_EQ(out[0], 1.5);
    EXPECT_EQ(out[1], 2.5);
}

TEST(UcsTransformTest, GlobalRotatesThenShiftsAndLocalUndoesIt)
{
    T_UCS_D ucs;
    ucs.id = 2;
    ucs.origin[0] = 3.0;
    ucs.origin[1] = -2.0;
    ucs.angle = 90.0;
    const double in[2] = {1.0, 0.0};
    double global[2];
    // The angle is in degrees: (1, 0) turned 90 degrees anticlockwise is (0, 1), then shifted by
    // the origin (3, -2) gives (3, -1).
    ucs.ToGlobal(in, global);
    EXPECT_NEAR(global[0], 3.0, 1e-12);
    EXPECT_NEAR(global[1], -1.0, 1e-12);

    for (double angle : {0.0, 30.0, -135.0, 270.0}) {
        ucs.angle = angle;
        const double point[2] = {-4.25, 7.5};
        double roundTrip[2];
        ucs.ToGlobal(point, roundTrip);
        ucs.ToLocal(roundTrip, roundTrip);  // in and out may be the same array
        EXPECT_NEAR(roundTrip[0], point[0], 1e-9) << angle;
        EXPECT_NEAR(roundTrip[1], point[1], 1e-9) << angle;
    }
}

TEST(LoopNestingTest, PointInsideCounterClockwiseSquare)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "second curve reversed" : "curves forward");
        SquareSection square(reversed);
        const double inside[2] = {5.0, 5.0};
        const double nearEdge[2] = {9.9, 0.1};
        const double outside[2] = {15.0, 5.0};
        // (9.9, 0.1) lies 0.1 inside two edges and is still inside, and both stored orientations
        // of the second curve give the same answers.
        EXPECT_TRUE(square.section.IsPointInsideLoop(inside, &square.loop));
        EXPECT_TRUE(square.section.IsPointInsideLoop(nearEdge, &square.loop));
        EXPECT_FALSE(square.section.IsPointInsideLoop(outside, &square.loop));
    }
}

TEST(LoopNestingTest, MissingCurveOrPointAnswersOutside)
{
    SquareSection square(false);
    const double inside[2] = {5.0, 5.0};
    const T_LOOP_D missingCurve = MakeLoop({1, 2, 9});
    // A loop naming a curve that does not exist (9) answers outside rather than failing.
    EXPECT_FALSE(square.section.IsPointInsideLoop(inside, &missingCurve));
    square.section.points.erase(4);
    EXPECT_FALSE(square.section.IsPointInsideLoop(inside, &square.loop));
}

TEST(LoopNestingTest, ProbePointLiesLeftOfTheSmallestCurve)
{
    SquareSection square(false);
    double probe[2] = {-1.0, -1.0};
    ASSERT_TRUE(square.section.GetLoopProbePoint(&square.loop, probe));
    // Half the way from the bottom's midpoint to the nearest other side, 5 off.
    EXPECT_NEAR(probe[0], 5.0, 1e-12);
    EXPECT_NEAR(probe[1], 2.5, 1e-12);

    const T_LOOP_D chain = MakeLoop({2, 1}, LOOP_OPEN_CHAIN);
    ASSERT_TRUE(square.section.GetLoopProbePoint(&chain, probe));
    // For an open chain the probe lies on a curve, here the bottom edge's midpoint (5, 0), not off
    // to its side.
    EXPECT_EQ(probe[0], 5.0);
    EXPECT_EQ(probe[1], 0.0);

    const T_LOOP_D missing = MakeLoop({8});
    // A failed lookup returns false and leaves the probe as it was.
    EXPECT_FALSE(square.section.GetLoopProbePoint(&missing, probe));
    EXPECT_EQ(probe[0], 5.0);
    EXPECT_EQ(probe[1], 0.0);
}

TEST(LoopNestingTest, ProbeOfAReversedCurveStaysOnTheLoopsLeft)
{
    // The bottom edge is stored right to left and run backwards by the loop.
    T_SECTION_D section;
    AddPoint(section, 1, 0, 0);
    AddPoint(section, 2, 10, 0);
    AddPoint(section, 3, 10, 10);
    AddPoint(section, 4, 0, 10);
    AddCurve(section, 1, {2, 1});
    AddCurve(section, 2, {2, 3, 4, 1});
    const T_LOOP_D loop = MakeLoop({-1, 2});
    double probe[2];
    ASSERT_TRUE(section.GetLoopProbePoint(&loop, probe));
    EXPECT_NEAR(probe[0], 5.0, 1e-12);
    EXPECT_NEAR(probe[1], 2.5, 1e-12);
    // The probe of a reversed curve falls inside the loop it was taken for.
    EXPECT_TRUE(section.IsPointInsideLoop(probe, &loop));
}

TEST(LoopNestingTest, LoopInsideLoopUsesTheInnerProbe)
{
    SquareSection square(false);
    T_SECTION_D& section = square.section;
    AddPoint(section, 11, 2, 2);
    AddPoint(section, 12, 8, 2);
    AddPoint(section, 13, 8, 8);
    AddPoint(section, 14, 2, 8);
    // One closed curve of five points makes the inner square (2, 2) to (8, 8).
    AddCurve(section, 11, {11, 12, 13, 14, 11});
    const T_LOOP_D inner = MakeLoop({11});
    EXPECT_TRUE(section.IsLoopInsideLoop(&inner, &square.loop));
    // The outer square's probe, (5, 2.5) in the test above, lies within the inner square, yet the
    // outer loop is not reported inside it.
    EXPECT_FALSE(section.IsLoopInsideLoop(&square.loop, &inner));
    const T_LOOP_D missing = MakeLoop({99});
    // An unknown curve in the first loop answers false.
    EXPECT_FALSE(section.IsLoopInsideLoop(&missing, &square.loop));
}

// A run arrives at the joint (0, 0) from (-10, 0) along curve 1; candidates
// leave the joint in the directions below.
class NextLoopCurveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddPoint(section, 1, -10, 0);
        AddPoint(section, 2, 0, 0);  // the joint
        AddPoint(section, 3, 0, 10);  // up: 270 degrees
        AddPoint(section, 4, 0, -10);  // down: 90 degrees
        AddPoint(section, 5, 10, 0);  // straight on: 180 degrees
        AddPoint(section, 6, 0, 5);  // up again
        AddPoint(section, 7, -5, 0);  // straight back: 0 degrees
        AddCurve(section, 1, {1, 2});
        AddCurve(section, 2, {2, 3});
        AddCurve(section, 3, {2, 4});
        AddCurve(section, 4, {2, 5});
        AddCurve(section, 5, {2, 6});
        AddCurve(section, 6, {3, 2});  // ends at the joint
        AddCurve(section, 7, {2, 7});
    }

    // Replaces curve 1's candidates at its last point, where a forward run along it reaches the
    // joint.
    void SetCandidates(std::vector<CurveJunction> candidates)
    {
        section.FindCurve(1)->lastPointJunctions = std::move(candidates);
    }

    T_SECTION_D section;
};

TEST_F(NextLoopCurveTest, LargestAngleWins)
{
    SetCandidates({{3, true}, {4, true}, {2, true}});
    // Angles of 90 (curve 3), 180 (4) and 270 (2): the largest, curve 2 going up, is chosen.
    EXPECT_EQ(section.FindNextLoopCurve(1), 2);
    SetCandidates({{3, true}, {4, true}});
    EXPECT_EQ(section.FindNextLoopCurve(1), 4);
}

TEST_F(NextLoopCurveTest, EqualAnglesKeepTheEarlierCandidate)
{
    SetCandidates({{5, true}, {2, true}});
    // Curves 5 and 2 both leave upward at 270; the one listed first is kept.
    EXPECT_EQ(section.FindNextLoopCurve(1), 5);
    SetCandidates({{2, true}, {5, true}});
    EXPECT_EQ(section.FindNextLoopCurve(1), 2);
}

TEST_F(NextLoopCurveTest, StraightBackIsNeverTakenUnlessItIsTheOnlyCandidate)
{
    SetCandidates({{7, true}, {3, true}});
    EXPECT_EQ(section.FindNextLoopCurve(1), 3);
    section.FindCurve(3)->tracingState = TRACE_USED_UP;
    // When the only other candidate is used up, 0 comes back rather than curve 7, which runs
    // straight back.
    EXPECT_EQ(section.FindNextLoopCurve(1), 0);
    SetCandidates({{7, true}});
    EXPECT_EQ(section.FindNextLoopCurve(1), 7);
}

TEST_F(NextLoopCurveTest, CandidateEndingAtTheJointRunsBackwards)
{
    SetCandidates({{3, true}, {6, false}});
    // A candidate flagged false ends at the joint, so it is returned negated and runs from its
    // last point: -6 leaves upward at 270 and beats curve 3 at 90.
    EXPECT_EQ(section.FindNextLoopCurve(1), -6);
    SetCandidates({{6, false}});
    EXPECT_EQ(section.FindNextLoopCurve(1), -6);
}

TEST_F(NextLoopCurveTest, UsedUpOrMissingCandidatesAreSkipped)
{
    section.FindCurve(2)->tracingState = TRACE_USED_UP;
    SetCandidates({{2, true}, {4, true}});
    EXPECT_EQ(section.FindNextLoopCurve(1), 4);
    SetCandidates({{2, true}});
    EXPECT_EQ(section.FindNextLoopCurve(1), 0);
    SetCandidates({{42, true}});
    EXPECT_EQ(section.FindNextLoopCurve(1), 0);
    SetCandidates({});
    EXPECT_EQ(section.FindNextLoopCurve(1), 0);
    // An arriving curve id that does not exist also gives 0.
    EXPECT_EQ(section.FindNextLoopCurve(42), 0);
}

TEST_F(NextLoopCurveTest, MissingPointOfAQualifiedCandidateGivesNothing)
{
    section.points.erase(5);
    SetCandidates({{2, true}, {4, true}});
    // Curve 4's far point is gone, and the whole answer is 0 even though curve 2 is valid.
    EXPECT_EQ(section.FindNextLoopCurve(1), 0);
}

TEST_F(NextLoopCurveTest, BackwardRunEndsAtTheCurvesFirstPoint)
{
    // Curve 8 stored from the joint to (-10, 0), run backwards it arrives at
    // the joint like curve 1 does.
    AddCurve(section, 8, {2, 1}).firstPointJunctions = {{3, true}, {2, true}};
    section.FindCurve(8)->lastPointJunctions = {{4, true}, {5, true}};
    // Running -8 reaches the joint at its first point, so firstPointJunctions is searched: 2 (270)
    // beats 3 (90), and the lastPointJunctions 4 and 5 are ignored.
    EXPECT_EQ(section.FindNextLoopCurve(-8), 2);
}

TEST(LoopTracingTest, AvailableCurveSearchesLoopKindsInOrder)
{
    T_SECTION_D section;
    AddCurve(section, 1, {}, TRACE_USED_UP);
    AddCurve(section, 2, {}, TRACE_FORWARD_ONLY);
    AddCurve(section, 3, {}, TRACE_BOTH_WAYS);
    auto hole = std::make_unique<T_LOOP_D>(MakeLoop({2}, LOOP_HOLE_OUTLINE));
    hole->id = 1;
    auto outline = std::make_unique<T_LOOP_D>(MakeLoop({1, 9, 3}, LOOP_DOMAIN_OUTLINE));
    outline->id = 2;
    section.loops[1] = std::move(hole);
    section.loops[2] = std::move(outline);
    auto domain = std::make_unique<T_DOMAIN_D>();
    domain->id = 1;
    domain->loopIds = {1, 5, 2};
    section.domains[1] = std::move(domain);

    const std::vector<int> order = section.CurvesInTracingOrder();
    // Domain loops 1, 5 and 2 give outline curves 1, 9, 3 before hole curve 2; missing loop 5 adds
    // nothing while missing curve 9 still appears.
    EXPECT_EQ(order, (std::vector<int>{1, 9, 3, 2}));
    size_t next = 0;
    // next is passed back in on each call; curve 1 is used up and 9 does not exist, so 3 comes
    // first.
    EXPECT_EQ(section.FindAvailableCurve(order, next), 3);
    section.FindCurve(3)->tracingState = TRACE_USED_UP;
    // A TRACE_FORWARD_ONLY curve still counts as available.
    EXPECT_EQ(section.FindAvailableCurve(order, next), 2);
    section.FindCurve(2)->tracingState = TRACE_USED_UP;
    EXPECT_EQ(section.FindAvailableCurve(order, next), 0);
}

TEST(LoopTracingTest, TracedLoopsAndChainsUseUpTheirCurves)
{
    T_SECTION_D section;
    AddCurve(section, 1, {}, TRACE_BOTH_WAYS);
    AddCurve(section, 2, {}, TRACE_BOTH_WAYS);
    AddCurve(section, 3, {}, TRACE_FORWARD_ONLY);
    AddCurve(section, 4, {}, TRACE_BOTH_WAYS);

    section.AddTracedLoop({1, -2, 3, 9});
    // A forward run on a two-way curve leaves it TRACE_BACKWARD_ONLY, a backward run (-2) leaves
    // it TRACE_FORWARD_ONLY, a forward run on a forward-only curve uses it up, and the unknown id
    // 9 is ignored.
    EXPECT_EQ(section.FindCurve(1)->tracingState, TRACE_BACKWARD_ONLY);
    EXPECT_EQ(section.FindCurve(2)->tracingState, TRACE_FORWARD_ONLY);
    EXPECT_EQ(section.FindCurve(3)->tracingState, TRACE_USED_UP);
    section.AddTracedLoop({-1, 2});
    // Running 1 backwards and 2 forwards takes each curve's last direction, so both are used up.
    EXPECT_EQ(section.FindCurve(1)->tracingState, TRACE_USED_UP);
    EXPECT_EQ(section.FindCurve(2)->tracingState, TRACE_USED_UP);
    ASSERT_EQ(section.tracedLoops.size(), 2u);
    // Traced loops are keyed from 1, so the second one sits at key 2.
    EXPECT_EQ(section.tracedLoops.at(2)->curveIds, (std::vector<int>{-1, 2}));

    section.AddTracedChain({-4});
    // A chain uses up its curve at once, although curve 4 could still run both ways.
    EXPECT_EQ(section.FindCurve(4)->tracingState, TRACE_USED_UP);
    ASSERT_EQ(section.tracedChains.count(1), 1u);

    section.ClearTracedLoops();
    EXPECT_TRUE(section.tracedLoops.empty() && section.tracedChains.empty());
    section.AddTracedChain({1});
    // After ClearTracedLoops the chain keys start again at 1.
    EXPECT_EQ(section.tracedChains.begin()->first, 1);
}

} // namespace
