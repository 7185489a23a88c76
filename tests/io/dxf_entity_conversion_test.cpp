/*
 * Calls the model's per-entity DXF import methods directly, without a file, and checks the curves
 * and points they leave. Arcs, circles, ellipses, lines, points and 3DFACE corners are each
 * sampled by the model's angle step. Every sample snaps to a point already within the tolerance. A
 * curve is dropped when it has fewer than two distinct points, or when it repeats a segment of a
 * curve made since m_newcomerCurves was last cleared. Within one test the fixture's model and
 * scripted user are shared by every case, so ids run on and later calls see earlier points.
 */
#include "dxf_test_support.h"

#include "model/Geometry.h"

#include <cmath>
#include <set>

namespace {

using DxfConversion = DxfImportTest;

// Returns the angle of p about centre in degrees, within [0, 360). A result only just below 0,
// down to -1e-9, is kept as it is, so a sample taken at 0 degrees that rounds slightly negative
// still reads near 0 and matches a firstAngle of 0, not 360.
double PolarAngle(const std::array<double, 2>& p, const double centre[2])
{
    double angle = RadToDeg(std::atan2(p[1] - centre[1], p[0] - centre[0]));
    return angle < -1e-9 ? angle + 360.0 : angle;
}

struct ArcCase {
    const char* name;
    double start;
    double end;
    double angleStep;
    // The number of segments the arc is divided into; the curve holds one point more than this.
    int segments;
    double firstAngle;  // polar angle of the first and last point
    double lastAngle;
    // Expected when the last point id is the first one, as for a whole turn.
    bool closed;
};

TEST_F(DxfConversion, DividesArcsByTheAngleStep)
{
    // From 350 to 10 the sweep is 20 degrees, 2 segments at a step of 10. For 90 / 7 = 12.86 the
    // count is truncated to 12. An end before its start sweeps the long way, 270 degrees or 27
    // segments. 370 to 380 is taken less a turn. Whole turns make one closed turn of 36 segments.
    // 360 / 200 = 1.8 still gives 2 segments.
    const std::vector<ArcCase> cases = {
        {"wrapping through 0", 350.0, 10.0, 10.0, 2, 350.0, 10.0, false},
        {"truncated count", 0.0, 90.0, 7.0, 12, 0.0, 90.0, false},
        {"negative start", -90.0, 0.0, 10.0, 9, 270.0, 0.0, false},
        {"end before start", 0.0, -90.0, 10.0, 27, 0.0, 270.0, false},
        {"shorter than the step", 0.0, 5.0, 10.0, 1, 0.0, 5.0, false},
        {"angles beyond a turn", 370.0, 380.0, 10.0, 1, 10.0, 20.0, false},
        // 10^20 is 0 modulo 40 and 1 modulo 9: 280 degrees in whole turns.
        {"a start of 1e20", 1e20, 90.0, 10.0, 17, 280.0, 90.0, false},
        {"two whole turns", 0.0, 720.0, 10.0, 36, 0.0, 0.0, true},
        {"one turn from 10", 10.0, 370.0, 10.0, 36, 10.0, 10.0, true},
        {"one turn, step past half", 0.0, 360.0, 200.0, 2, 0.0, 0.0, true},
    };
    const double centre[2] = {1000.0, -500.0};
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetAngleStep(c.angleStep);
        // Cleared so that size() and back() see only this case's arc. It also keeps an arc over
        // the same circle from an earlier case from being dropped as a repeat.
        model.m_newcomerCurves.clear();
        ASSERT_TRUE(model.ImportDxfArc(centre, 100.0, c.start, c.end));
        ASSERT_EQ(model.m_newcomerCurves.size(), 1u);
        const auto positions = CurvePositions(model.m_newcomerCurves.back());
        ASSERT_EQ(positions.size(), static_cast<size_t>(c.segments + 1));
        EXPECT_NEAR(PolarAngle(positions.front(), centre), c.firstAngle, 1e-9);
        EXPECT_NEAR(PolarAngle(positions.back(), centre), c.lastAngle, 1e-9);
        const std::vector<int>& ids = model.FindCurve(model.m_newcomerCurves.back())->pointIds;
        // A closed arc ends on the id of its first point rather than on a second point at the same
        // place.
        EXPECT_EQ(ids.front() == ids.back(), c.closed);
        for (const auto& p : positions)
            EXPECT_NEAR(DistanceXY(p[0], p[1], centre[0], centre[1]), 100.0, 1e-9);
    }
}

// Each call below returns true, makes nothing and raises no box: a zero sweep, a radius of 0 or
// below, a circle far smaller than the tolerance, and numbers at the edge of a double are skipped,
// not failed.
TEST_F(DxfConversion, MakesNoArcFromDegenerateValues)
{
    const double centre[2] = {0.0, 0.0};
    EXPECT_TRUE(model.ImportDxfArc(centre, 10.0, 90.0, 90.0));
    EXPECT_TRUE(model.ImportDxfArc(centre, 0.0, 0.0, 90.0));
    EXPECT_TRUE(model.ImportDxfArc(centre, -10.0, 0.0, 90.0));
    EXPECT_TRUE(model.ImportDxfCircle(centre, -1.0));
    EXPECT_TRUE(model.ImportDxfCircle(centre, 1e-7));
    const double huge[2] = {1e308, 1e308};
    // Samples of this circle would reach about 2e308, beyond any double.
    EXPECT_TRUE(model.ImportDxfCircle(huge, 1e308));
    EXPECT_EQ(CurveCount(), 0);
    EXPECT_EQ(PointCount(), 0);
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(DxfConversion, ClosesCirclesOnTheirFirstPoint)
{
    const double centre[2] = {10.0, 20.0};
    // At the default step of 10 degrees a circle has 36 segments: 37 ids, of which the last
    // repeats the first. Sampling starts at 0 degrees, so the first point is (10 + 50, 20) and the
    // tenth, at 90 degrees, is (10, 20 + 50).
    ASSERT_TRUE(model.ImportDxfCircle(centre, 50.0));
    const std::vector<int> ids = model.FindCurve(1)->pointIds;
    ASSERT_EQ(ids.size(), 37u);
    EXPECT_EQ(ids.front(), ids.back());
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 36u);
    ExpectNear2(CurvePositions(1).front(), 60.0, 20.0);
    ExpectNear2(CurvePositions(1)[9], 10.0, 70.0);

    // 25 does not divide 360: 360 / 25 = 14.4 is truncated to 14 equal segments of 360 / 14
    // degrees each, and the circle still closes.
    model.SetAngleStep(25.0);
    const double other[2] = {500.0, 0.0};
    ASSERT_TRUE(model.ImportDxfCircle(other, 50.0));
    const auto positions = CurvePositions(2);
    ASSERT_EQ(positions.size(), 15u);
    ExpectNear2(positions[1], 500.0 + 50.0 * std::cos(DegToRad(360.0 / 14)), 50.0 * std::sin(DegToRad(360.0 / 14)));
    // Nothing cleared the newcomer lists between the two circles, so both stay listed, with 36 +
    // 14 new points.
    EXPECT_EQ(model.m_newcomerCurves, (std::vector<int>{1, 2}));
    EXPECT_EQ(model.m_newcomerPoints.size(), 36u + 14u);
}

TEST_F(DxfConversion, DividesEllipsesByTheirParameter)
{
    // Semi-axes 20 along y and 10 along x.
    const double centre[2] = {100.0, 100.0};
    // The axis is the vector from the centre to parameter 0, giving (100, 120). The minor
    // semi-axis, 0.5 of its length, lies 90 degrees round from it, so parameter 90 gives (90,
    // 100).
    const double axis[2] = {0.0, 20.0};
    ASSERT_TRUE(model.ImportDxfEllipse(centre, axis, 0.5, 0.0, 360.0));
    const auto full = CurvePositions(1);
    ASSERT_EQ(full.size(), 37u);
    EXPECT_EQ(model.FindCurve(1)->pointIds.front(), model.FindCurve(1)->pointIds.back());
    // Every ninth sample is a further 90 degrees of parameter, so the four axis ends come in turn.
    ExpectNear2(full[0], 100.0, 120.0);
    ExpectNear2(full[9], 90.0, 100.0);
    ExpectNear2(full[18], 100.0, 80.0);
    ExpectNear2(full[27], 110.0, 100.0);

    // A quarter from parameter 270 to 0 (the sweep wraps) ends on the major axis.
    const double other[2] = {0.0, 0.0};
    const double xAxis[2] = {30.0, 0.0};
    // With axis (30, 0) and ratio 0.5, parameter 270 is the minor end (0, -15) and parameter 0 is
    // the major end (30, 0). 90 degrees at a step of 10 is 9 segments, 10 points.
    ASSERT_TRUE(model.ImportDxfEllipse(other, xAxis, 0.5, 270.0, 0.0));
    const auto quarter = CurvePositions(2);
    ASSERT_EQ(quarter.size(), 10u);
    ExpectNear2(quarter.front(), 0.0, -15.0);
    ExpectNear2(quarter.back(), 30.0, 0.0);

    const double zero[2] = {0.0, 0.0};
    // A zero axis, a ratio of 0 or below and an empty sweep each return true and make no curve, so
    // the count stays at the two ellipses above.
    EXPECT_TRUE(model.ImportDxfEllipse(other, zero, 0.5, 0.0, 360.0));
    EXPECT_TRUE(model.ImportDxfEllipse(other, xAxis, -0.5, 0.0, 360.0));
    EXPECT_TRUE(model.ImportDxfEllipse(other, xAxis, 0.0, 0.0, 360.0));
    EXPECT_TRUE(model.ImportDxfEllipse(other, xAxis, 0.5, 45.0, 45.0));
    EXPECT_EQ(CurveCount(), 2);
}

TEST_F(DxfConversion, MakesNoCurveOfFewerThanTwoDistinctPoints)
{
    // Every sample of a small arc falls within the tolerance of its first
    // point: no curve and no stray point.
    const double centre[2] = {0.0, 0.0};
    // At the default tolerance of 1, the farthest sample of a 90-degree arc of radius 0.3 is 0.3 *
    // sqrt(2), about 0.42, from its start. A circle of radius 0.4 spans only 0.8.
    EXPECT_TRUE(model.ImportDxfArc(centre, 0.3, 0.0, 90.0));
    EXPECT_TRUE(model.ImportDxfCircle(centre, 0.4));
    EXPECT_EQ(CurveCount(), 0);
    EXPECT_EQ(PointCount(), 0);

    // Both ends of a long enough line find the same existing point.
    AddExistingPoint(50.0, 0.0);
    // Each end is 0.6 from (50, 0) though the line is 1.2 long. Both snap to that one point, so
    // there is no second distinct point and no curve.
    const double a[2] = {49.4, 0.0};
    const double b[2] = {50.6, 0.0};
    EXPECT_TRUE(model.ImportDxfLine(a, b));
    EXPECT_EQ(CurveCount(), 0);
    EXPECT_EQ(PointCount(), 1);
    EXPECT_TRUE(model.m_newcomerPoints.empty());
}

TEST_F(DxfConversion, DropsShortAndRepeatedLines)
{
    const double a[2] = {0.0, 0.0};
    const double b[2] = {100.0, 0.0};
    const double nearA[2] = {0.5, 0.0};
    // a and b become points 1 and 2. The later lines reverse this one, are 0.5 long, or end 0.5
    // from b. All of them snap onto 1 and 2, so they are dropped as short or repeated, and no new
    // point is made.
    ASSERT_TRUE(model.ImportDxfLine(a, b));
    ASSERT_TRUE(model.ImportDxfLine(b, a));
    ASSERT_TRUE(model.ImportDxfLine(a, nearA));
    const double bShifted[2] = {100.3, 0.4};
    ASSERT_TRUE(model.ImportDxfLine(bShifted, a));
    EXPECT_EQ(CurveCount(), 1);
    EXPECT_EQ(model.m_newcomerPoints, (std::vector<int>{1, 2}));

    // A line over one segment of an imported arc's polyline.
    const double centre[2] = {0.0, 500.0};
    // The quarter arc has 9 segments. p and q lie 0.2 from its fifth and fourth samples, snap onto
    // them, and so repeat the arc's own segment between them.
    ASSERT_TRUE(model.ImportDxfArc(centre, 100.0, 0.0, 90.0));
    const auto arc = CurvePositions(2);
    const double p[2] = {arc[4][0] + 0.2, arc[4][1]};
    const double q[2] = {arc[3][0], arc[3][1] - 0.2};
    ASSERT_TRUE(model.ImportDxfLine(p, q));
    EXPECT_EQ(CurveCount(), 2);

    // A segment that is not of this import does not count as a repeat.
    model.m_newcomerCurves.clear();
    // With the newcomer list emptied, earlier curves are not searched for repeats. The same line
    // a-b is made again as curve 3 on points 1 and 2.
    ASSERT_TRUE(model.ImportDxfLine(a, b));
    EXPECT_EQ(CurveCount(), 3);
    EXPECT_EQ(model.FindCurve(3)->pointIds, (std::vector<int>{1, 2}));
}

TEST_F(DxfConversion, DropsARepeatedSpokeOfAStarEitherWayRound)
{
    // Spokes from a shared centre; each is then drawn again from its far
    // end, and again from the centre to within the tolerance of its end.
    const double centre[2] = {0.0, 0.0};
    std::vector<std::array<double, 2>> ends;
    // 40 spokes, 9 degrees apart and 100 long, all start from the one centre point.
    for (int i = 0; i < 40; ++i) {
        const double angle = 2.0 * 3.141592653589793 * i / 40;
        ends.push_back({100.0 * std::cos(angle), 100.0 * std::sin(angle)});
        ASSERT_TRUE(model.ImportDxfLine(centre, ends.back().data()));
    }
    for (const auto& end : ends) {
        // About 0.42 from end, within the tolerance, so it snaps to the same end point and repeats
        // the spoke.
        const double nearEnd[2] = {end[0] + 0.3, end[1] - 0.3};
        ASSERT_TRUE(model.ImportDxfLine(end.data(), centre));
        ASSERT_TRUE(model.ImportDxfLine(centre, nearEnd));
    }
    EXPECT_EQ(CurveCount(), 40);
    // A new spoke between two others is not a repeat.
    const double between[2] = {30.0, -60.0};
    ASSERT_TRUE(model.ImportDxfLine(between, centre));
    EXPECT_EQ(CurveCount(), 41);
}

TEST_F(DxfConversion, ReusesExistingPoints)
{
    const int existing = AddExistingPoint(10.0, 10.0);
    // (10.5, 9.6) is about 0.64 from (10, 10), so the existing point is reused. Nothing is added
    // to the newcomers or recorded as created in the undo action.
    const double nearby[2] = {10.5, 9.6};
    ASSERT_TRUE(model.ImportDxfPoint(nearby));
    EXPECT_EQ(PointCount(), 1);
    EXPECT_TRUE(model.m_newcomerPoints.empty());
    EXPECT_TRUE(model.GetCurrentUndoAction()->points.created.empty());

    const double far[2] = {200.0, 10.0};
    ASSERT_TRUE(model.ImportDxfPoint(far));
    ASSERT_TRUE(model.ImportDxfLine(nearby, far));
    // The start snaps to the existing point, and the end to the point the call before made.
    EXPECT_EQ(model.FindCurve(1)->pointIds, (std::vector<int>{existing, existing + 1}));
    EXPECT_EQ(model.m_newcomerPoints, (std::vector<int>{existing + 1}));
}

struct FaceCase {
    const char* name;
    double corners[4][2];
    std::vector<std::array<double, 2>> outline;  // the corners the edges join, in order
};

TEST_F(DxfConversion, ChoosesTheFaceShapeByCoincidentCorners)
{
    const double o[2] = {0.0, 0.0};
    const double a[2] = {100.0, 0.0};
    const double b[2] = {100.0, 100.0};
    const double c[2] = {0.0, 100.0};
    // Each outline is the four corners with a repeated corner dropped and the others kept in
    // order; corners 1e-7 apart count as the same. So one coincidence gives a triangle of three
    // edges, and none gives four.
    const std::vector<FaceCase> cases = {
        {"none", {{o[0], o[1]}, {a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]}}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        {"p1 = p2", {{o[0], o[1]}, {o[0], o[1] + 1e-7}, {b[0], b[1]}, {c[0], c[1]}}, {{0, 0}, {100, 100}, {0, 100}}},
        {"p1 = p3", {{o[0], o[1]}, {a[0], a[1]}, {o[0], o[1]}, {c[0], c[1]}}, {{0, 0}, {100, 0}, {0, 100}}},
        {"p1 = p4", {{o[0], o[1]}, {a[0], a[1]}, {b[0], b[1]}, {o[0], o[1]}}, {{0, 0}, {100, 0}, {100, 100}}},
        {"p2 = p3", {{o[0], o[1]}, {a[0], a[1]}, {a[0], a[1]}, {c[0], c[1]}}, {{0, 0}, {100, 0}, {0, 100}}},
        {"p2 = p4", {{o[0], o[1]}, {a[0], a[1]}, {b[0], b[1]}, {a[0], a[1]}}, {{0, 0}, {100, 0}, {100, 100}}},
        {"p3 = p4", {{o[0], o[1]}, {a[0], a[1]}, {b[0], b[1]}, {b[0], b[1]}}, {{0, 0}, {100, 0}, {100, 100}}},
    };
    double shift = 0.0;
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each face far from the others, so no edge is shared.
        double corners[4][2];
        for (int i = 0; i < 4; ++i) {
            corners[i][0] = c.corners[i][0] + shift;
            corners[i][1] = c.corners[i][1];
        }
        const size_t before = model.m_newcomerCurves.size();
        ASSERT_TRUE(model.ImportDxf3DFace(corners[0], corners[1], corners[2], corners[3]));
        ASSERT_EQ(model.m_newcomerCurves.size() - before, c.outline.size());
        for (size_t k = 0; k < c.outline.size(); ++k) {
            // The k-th new curve is the two-point edge from outline corner k to the next corner,
            // wrapping back to the first.
            const auto edge = CurvePositions(model.m_newcomerCurves[before + k]);
            ASSERT_EQ(edge.size(), 2u);
            const auto& from = c.outline[k];
            const auto& to = c.outline[(k + 1) % c.outline.size()];
            ExpectNear2(edge[0], from[0] + shift, from[1], 1e-6);
            ExpectNear2(edge[1], to[0] + shift, to[1], 1e-6);
        }
        shift += 1000.0;
    }
}

TEST_F(DxfConversion, SharesFaceEdgesWithEarlierFacesAndLines)
{
    const double p00[2] = {0, 0}, p10[2] = {100, 0}, p20[2] = {200, 0};
    const double p01[2] = {0, 100}, p11[2] = {100, 100}, p21[2] = {200, 100};
    // The two squares share the edge from (100, 0) to (100, 100): 4 + 4 - 1 = 7 curves on 6
    // points.
    ASSERT_TRUE(model.ImportDxf3DFace(p00, p10, p11, p01));
    ASSERT_TRUE(model.ImportDxf3DFace(p10, p20, p21, p11));
    EXPECT_EQ(CurveCount(), 7);
    EXPECT_EQ(PointCount(), 6);
    EXPECT_EQ(model.m_newcomerCurves.size(), 7u);
    EXPECT_EQ(model.m_newcomerPoints.size(), 6u);

    // An edge an imported line already draws is not made again.
    const double q0[2] = {0, 500}, q1[2] = {100, 500}, q2[2] = {50, 600};
    ASSERT_TRUE(model.ImportDxfLine(q1, q0));
    // q2 is given twice, so this face is the triangle q0, q1, q2. The line already drew q0-q1 the
    // other way round, so only the two other edges are added.
    ASSERT_TRUE(model.ImportDxf3DFace(q0, q1, q2, q2));
    EXPECT_EQ(CurveCount(), 7 + 1 + 2);

    // Corners within the tolerance of each other share a point: the edge
    // between them is not made, nor twice the edge between two points.
    const double r0[2] = {0, 900}, r1[2] = {100, 900}, r2[2] = {0.4, 900.3}, r3[2] = {50, 1000};
    // As written, all four corners differ, so the face runs r0, r1, r2, r3. r2 is 0.5 from r0 and
    // snaps to it. Edge r1-r2 then repeats r0-r1, and r3-r0 repeats r2-r3, which leaves curve 11
    // (r0 to r1) and curve 12 (r0 to r3).
    ASSERT_TRUE(model.ImportDxf3DFace(r0, r1, r2, r3));
    ASSERT_EQ(CurveCount(), 10 + 2);
    ExpectNear2(CurvePositions(11)[0], 0, 900);
    ExpectNear2(CurvePositions(11)[1], 100, 900);
    ExpectNear2(CurvePositions(12)[0], 0, 900);
    ExpectNear2(CurvePositions(12)[1], 50, 1000);
}

TEST_F(DxfConversion, RecordsEverythingInTheOpenActionForOneUndo)
{
    const double centre[2] = {0.0, 0.0};
    const double a[2] = {0.0, 0.0};
    const double b[2] = {300.0, 0.0};
    const double c[2] = {300.0, 300.0};
    ASSERT_TRUE(model.ImportDxfCircle(centre, 50.0));
    ASSERT_TRUE(model.ImportDxfLine(a, b));
    ASSERT_TRUE(model.ImportDxf3DFace(a, b, c, c));
    ASSERT_TRUE(model.ImportDxfPoint(c));
    // All four calls are recorded in the one open action, so a single Undo takes away every curve
    // and point they made.
    EXPECT_EQ(model.m_undoActions.size(), 1u);
    ASSERT_GT(CurveCount(), 0);
    ASSERT_TRUE(model.Undo(false));
    EXPECT_EQ(CurveCount(), 0);
    EXPECT_EQ(PointCount(), 0);
}

TEST_F(DxfConversion, RefusesWholeEntitiesAtTheIdLimit)
{
    // Only ten point ids remain, fewer than the 36 a circle needs. The circle is refused as a
    // whole, with one warning, and none of its points is made.
    model.m_nextPointId = IdUpperBound(IdKind::Point) - 10;
    const double centre[2] = {0.0, 0.0};
    EXPECT_FALSE(model.ImportDxfCircle(centre, 50.0));
    EXPECT_EQ(PointCount(), 0);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, BoxKind::Warning);

    // A tiny angle step is refused before anything is sampled, under a
    // tolerance fine enough to leave the count to the step.
    model.m_nextPointId = 1;
    // At a step of 1e-9 degrees a quarter arc would need 9e10 segments, so the call returns false
    // before any sample is taken.
    model.SetTolerance(1e-9);
    model.SetAngleStep(1e-9);
    EXPECT_FALSE(model.ImportDxfArc(centre, 50.0, 0.0, 90.0));

    // One curve id remains. The line takes it, and the triangle, which needs three, is refused
    // without adding its third corner: 1 curve on 2 points.
    model.m_nextCurveId = IdUpperBound(IdKind::Curve) - 1;
    const double a[2] = {0.0, 0.0}, b[2] = {100.0, 0.0}, c[2] = {100.0, 100.0};
    EXPECT_TRUE(model.ImportDxfLine(a, b));
    EXPECT_FALSE(model.ImportDxf3DFace(a, b, c, c));
    EXPECT_EQ(CurveCount(), 1);
    EXPECT_EQ(PointCount(), 2);
}

} // namespace
