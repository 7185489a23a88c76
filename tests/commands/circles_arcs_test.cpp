/*
 * Tests the circle and arc commands of the model: where each puts its points, how a sweep is split
 * into segments, the lines and undo titles it reports, and when it refuses. Each test runs on
 * CommandTest's model wired to the scripted user, and a refusal is checked with ExpectRefusedWith:
 * the captured ModelState is unchanged, the undo stack is empty and exactly one warning box was
 * shown. A closed curve lists its first point again at its end, so n segments take n + 1 ids. The
 * last test calls DivisionCount on its own, with no model.
 */
#include "CommandTestSupport.h"

#include "commands/DividedShapes.h"
#include "model/Geometry.h"

#include <cmath>
#include <cstdio>
#include <numeric>

namespace {

using CircleTest = CommandTest;
using ArcTest = CommandTest;

// Ids from first to last, both included: Iota(1, 36) holds 36 ids.
std::vector<int> Iota(int first, int last)
{
    std::vector<int> ids(static_cast<size_t>(last - first + 1));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

// Direction of a stored point seen from the origin, in [0, 360).
double PolarAngle(const CSectModel& model, int pointId)
{
    // The point must exist. atan2 gives (-180, 180], and negative angles are moved up by 360. The
    // -1e-9 threshold keeps an angle a rounding below zero near 0 rather than near 360, so a first
    // vertex still compares equal to 0 degrees.
    const T_POINT_D* point = model.FindPoint(pointId);
    const double angle = RadToDeg(std::atan2(point->xy[1], point->xy[0]));
    return angle < -1e-9 ? angle + 360.0 : angle;
}

// At the default step of 10 degrees a radius of 100 keeps all 36 vertices at 10 * i degrees. Undo
// must bring back the empty model and redo the circle.
TEST_F(CircleTest, RadiusHundredMakesThirtySixPointsAndClosesOnTheFirst)
{
    const ModelState empty = CaptureState(model);
    ASSERT_TRUE(model.CreateCircle(P(0, 0).data(), 100.0, ALIGN_CENTER, 0.0, 0.0));
    std::vector<int> expected = Iota(1, 36);
    expected.push_back(1);
    EXPECT_EQ(CurvePoints(1), expected);
    for (int i = 0; i < 36; ++i)
        ExpectPointAt(i + 1, 100 * std::cos(DegToRad(10.0 * i)), 100 * std::sin(DegToRad(10.0 * i)), 1e-9);
    // Only 36 points are new; the closing repeat of point 1 makes none.
    EXPECT_EQ(NewcomerPoints(), Iota(1, 36));
    EXPECT_EQ(UndoTitle(), "Create new curve (circle) [1]");
    EXPECT_EQ(user.LastLine(), "New curve (circle) [1] is created with a radius 100.000.");
    ExpectUndoRedoRestores(empty);
}

TEST_F(CircleTest, RadiusThreeTakesEveryOtherVertex)
{
    // A chord of 10 degrees is 6 sin 5 = 0.52, below the tolerance 1; one of
    // 20 degrees is 6 sin 10 = 1.04, and 19 segments would be 6 sin(180 / 19)
    // = 0.99.
    ASSERT_TRUE(model.CreateCircle(P(0, 0).data(), 3.0, ALIGN_CENTER, 0.0, 0.0));
    // 18 segments of 20 degrees: ids 1 to 18, then 1 again to close.
    std::vector<int> expected = Iota(1, 18);
    expected.push_back(1);
    EXPECT_EQ(CurvePoints(1), expected);
    for (int i = 0; i < 18; ++i)
        EXPECT_NEAR(PolarAngle(model, i + 1), 20.0 * i, 1e-9);
    EXPECT_EQ(user.lines, (std::vector<std::string>{
                              "New curve (circle) [1] is created with a radius 3.000.",
                              "- Curve [1] is divided into 18 equal segments of 20.000 degrees: at the angle step of "
                              "10.000 degrees its segments would be shorter than the tolerance 1.000."}));

    // A second equal circle makes no point, only its curve.
    ASSERT_TRUE(model.CreateCircle(P(0, 0).data(), 3.0, ALIGN_CENTER, 0.0, 0.0));
    // The second circle's vertices fall on the first circle's points, so no point is added and its
    // curve lists the same ids.
    EXPECT_EQ(model.m_points.size(), 18u);
    EXPECT_EQ(CurvePoints(2), expected);
    EXPECT_TRUE(model.GetCurrentUndoAction()->points.created.empty());
}

// Full turns at coarse steps: 150, 200 and 400 degrees each give 2 segments (3 ids with the
// repeat), and 7 degrees gives 360 / 7 = 51.4, kept as 51 segments (52 ids). A fresh model per
// case starts its ids at 1.
TEST_F(CircleTest, DivisionKeepsAtLeastTwoSegments)
{
    struct Case {
        double step;
        size_t ids;  // including the closing repeat
    };
    for (const Case c : {Case{150.0, 3}, Case{200.0, 3}, Case{400.0, 3}, Case{7.0, 52}}) {
        CSectModel fresh;
        fresh.SetAngleStep(c.step);
        ASSERT_TRUE(fresh.CreateCircle(P(0, 0).data(), 100.0, ALIGN_CENTER, 0.0, 0.0)) << c.step;
        const std::vector<int>& ids = fresh.FindCurve(1)->pointIds;
        EXPECT_EQ(ids.size(), c.ids) << c.step;
        EXPECT_EQ(ids.front(), ids.back()) << c.step;
    }
}

// The checks run in order: first the radius sign, then the radius against the tolerance of 1,
// which 0.5 fails.
TEST_F(CircleTest, RadiusRefusals)
{
    struct Case {
        double radius;
        const char* reason;
    };
    for (const Case c : {Case{-3.0, "Radius should be greater than 0."},
                         Case{0.5, "Radius is too small. It is less than the tolerance."}}) {
        user.ClearRecords();
        ExpectRefusedWith(model.CreateCircle(P(0, 0).data(), c.radius, ALIGN_CENTER, 0.0, 0.0), CaptureState(model),
                          std::string("Cannot create a new curve (circle).\n\n") + c.reason);
    }
}

// A division past the point ids left is told as the angle, its segments and
// the points they ask for, however many, before anything is made.
TEST_F(CircleTest, ADivisionPastThePointIdsSaysHowManyPointsItAsksFor)
{
    // With the tolerance at 1e-9, a 1e-9-degree chord of radius 100 is about 1.75e-9, so it stays
    // above the tolerance. A whole turn then asks for 360 / 1e-9 = 360000000000 points, and an arc
    // of 1e300 degrees at 10 degrees asks for 1e299.
    const std::string idsLeft = " the project has only 999999 of its 999999 point ids left.";
    // At a tolerance as fine the tolerance does not hold the division back.
    model.SetTolerance(1e-9);
    model.SetAngleStep(1e-9);
    ExpectEachRefused(
        {{"circle at the step 1e-9", [&] { return model.CreateCircle(P(0, 0).data(), 100.0, ALIGN_CENTER, 0.0, 0.0); },
          "Cannot create a new curve (circle).\n\nA whole turn in segments of 1e-09 degrees asks for 360000000000 "
          "points:" + idsLeft},
         {"ellipse at the step 1e-9", [&] { return model.CreateEllipse(P(0, 0).data(), 100.0, 50.0, ALIGN_CENTER, 0.0); },
          "Cannot create a new curve (ellipse).\n\nA whole turn in segments of 1e-09 degrees asks for 360000000000 "
          "points:" + idsLeft}},
        CaptureState(model));

    model.SetAngleStep(10.0);
    user.ClearRecords();
    ExpectRefusedWith(model.CreateArc(P(0, 0).data(), 100.0, 1e300, ALIGN_CENTER, 0.0, 0.0), CaptureState(model),
                      "Cannot create a new curve (arc).\n\nAn angle of 1e+300 degrees in segments of 10 degrees asks "
                      "for 1e+299 points:" + idsLeft);
}

// A start angle whole turns out starts where its part of a turn does; one
// past the largest angle the model holds is refused as such.
TEST_F(CircleTest, AStartAngleFarOutStartsWithinItsTurnOrIsRefused)
{
    // 1e300 lies outside the ±1e150 range of accepted angles. 360 * 2^60 is about 4.2e20, inside
    // it, and a whole number of turns, so the circle starts at 0 degrees with 36 segments and 37
    // ids.
    ExpectRefusedWith(model.CreateCircle(P(0, 0).data(), 100.0, ALIGN_CENTER, 0.0, 1e300), CaptureState(model),
                      "Angle is invalid.\n\nIt should be a number between -1e+150 and 1e+150.");

    // 360 * 2^60, a whole number of turns that a double holds exactly.
    ASSERT_TRUE(model.CreateCircle(P(0, 0).data(), 100.0, ALIGN_CENTER, 0.0, 360.0 * std::ldexp(1.0, 60)));
    const std::vector<int> points = CurvePoints(1);
    ASSERT_EQ(points.size(), 37u);
    for (int k = 0; k < 36; ++k)
        EXPECT_NEAR(PolarAngle(model, points[static_cast<size_t>(k)]), 10.0 * k, 1e-9) << k;
}

// At a tolerance of 0.1 a radius of 5 keeps every vertex, since the 10-degree chord 10 sin 5 =
// 0.87 is larger. The centre is (5, 0) and the start point lies at 180 degrees from it. Point 2 at
// 190 degrees lies below the axis, so the circle turns counter-clockwise. Point 19, 18 steps on,
// is at 360 degrees, which is (10, 0).
TEST_F(CircleTest, ByTwoPointsStartsAtThePointAndPassesTheOther)
{
    model.SetTolerance(0.1);  // every vertex of radius 5 a point of its own
    ASSERT_TRUE(model.CreateCircleByTwoPoints(P(0, 0).data(), P(10, 0).data(), ALIGN_CENTER, 0.0));
    ExpectPointAt(1, 0, 0, 1e-9);
    ExpectPointAt(2, 5 + 5 * std::cos(DegToRad(190)), 5 * std::sin(DegToRad(190)), 1e-9);
    EXPECT_LT(model.FindPoint(2)->xy[1], 0.0);
    ExpectPointAt(19, 10, 0, 1e-9);

    user.ClearRecords();
    // At a tolerance of 1 a diameter of 1.5 gives a radius of 0.75, which is too small.
    model.SetTolerance(1.0);
    EXPECT_FALSE(model.CreateCircleByTwoPoints(P(0, 0).data(), P(1.5, 0).data(), ALIGN_CENTER, 0.0));
    EXPECT_EQ(user.BoxTexts(),
              std::vector<std::string>{
                  "Cannot create a new curve (circle).\n\nRadius is too small. It is less than the tolerance."});
}

TEST_F(CircleTest, ByThreePoints)
{
    // The three points lie on the circle of radius 10 about the origin, and the first of them
    // becomes point 1.
    ASSERT_TRUE(model.CreateCircleByThreePoints(P(10, 0).data(), P(0, 10).data(), P(-10, 0).data(), ALIGN_CENTER, 0.0));
    ExpectPointAt(1, 10, 0, 1e-9);
    EXPECT_EQ(user.LastLine(), "New curve (circle) [1] is created with a radius 10.000.");
}

TEST_F(CircleTest, ThreePointRefusals)
{
    struct Case {
        double p1[2], p2[2], p3[2];
        const char* reason;
    };
    // The identical-pair checks name which two points match; collinear points are tried on
    // horizontal, vertical and diagonal lines.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {5, 5}, "Point 1 and 2 are identical."},
        {{0, 0}, {5, 5}, {0, 0}, "Point 1 and 3 are identical."},
        {{0, 0}, {5, 5}, {5, 5}, "Point 2 and 3 are identical."},
        {{0, 0}, {5, 0}, {10, 0}, "Given three points are collinear."},
        {{0, 0}, {0, 5}, {0, 10}, "Given three points are collinear."},
        {{0, 0}, {5, 5}, {10, 10}, "Given three points are collinear."},
        {{0, 0}, {0.5, 0.2}, {0.1, 0.6}, "Radius.is less than the tolerance"},
    };
    for (const Case& c : cases) {
        user.ClearRecords();
        ExpectRefusedWith(model.CreateCircleByThreePoints(c.p1, c.p2, c.p3, ALIGN_CENTER, 0.0), CaptureState(model),
                          std::string("Cannot create a new curve (circle).\n\n") + c.reason);
    }
}

TEST_F(CircleTest, RotatedUcsTurnsTheFirstVertex)
{
    // The start angle 0 is taken in the work UCS, so with it turned 30 degrees the first vertex
    // lands at 30 degrees in model coordinates.
    UseUcs(0, 0, 30);
    ASSERT_TRUE(model.CreateCircle(P(0, 0).data(), 100.0, ALIGN_CENTER, 0.0, 0.0));
    ExpectPointAt(1, 100 * std::cos(DegToRad(30)), 100 * std::sin(DegToRad(30)), 1e-9);
}

TEST_F(ArcTest, NinetyDegreesBothWays)
{
    const ModelState empty = CaptureState(model);
    // 90 degrees at a step of 10 gives 9 segments and 10 points; an open arc has no repeat.
    ASSERT_TRUE(model.CreateArc(P(0, 0).data(), 100.0, 90.0, ALIGN_CENTER, 0.0, 0.0));
    EXPECT_EQ(CurvePoints(1), Iota(1, 10));
    ExpectPointAt(10, 0, 100, 1e-9);
    EXPECT_EQ(UndoTitle(), "Create new curve (arc) [1]");
    EXPECT_EQ(user.LastLine(), "New curve (arc) [1] is created with a radius 100.000 and an angle 90.00 degree..");
    ExpectUndoRedoRestores(empty);

    // The clockwise arc starts on the existing point 1 at (100, 0), and its second vertex lies at
    // -10 degrees.
    ASSERT_TRUE(model.CreateArc(P(0, 0).data(), 100.0, -90.0, ALIGN_CENTER, 0.0, 0.0));
    const std::vector<int> ids = CurvePoints(2);
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.front(), 1);
    ExpectPointAt(ids[1], 100 * std::cos(DegToRad(-10)), 100 * std::sin(DegToRad(-10)), 1e-9);
    ExpectPointAt(ids.back(), 0, -100, 1e-9);
}

TEST_F(ArcTest, DivisionTruncatesAndKeepsAtLeastOneSegment)
{
    struct Case {
        double angle, step;
        size_t vertices;
    };
    // The count is truncated: 95 / 10 gives 9 segments (10 vertices). 5 / 10 and 150 / 200 still
    // keep one segment (2 vertices). The last vertex always lies at the full angle.
    for (const Case c : {Case{95.0, 10.0, 10}, Case{5.0, 10.0, 2}, Case{150.0, 200.0, 2}}) {
        CSectModel fresh;
        fresh.SetAngleStep(c.step);
        ASSERT_TRUE(fresh.CreateArc(P(0, 0).data(), 100.0, c.angle, ALIGN_CENTER, 0.0, 0.0)) << c.angle;
        const std::vector<int>& ids = fresh.FindCurve(1)->pointIds;
        ASSERT_EQ(ids.size(), c.vertices) << c.angle;
        const T_POINT_D* last = fresh.FindPoint(ids.back());
        EXPECT_NEAR(last->xy[0], 100 * std::cos(DegToRad(c.angle)), 1e-9);
        EXPECT_NEAR(last->xy[1], 100 * std::sin(DegToRad(c.angle)), 1e-9);
    }
    // 95 degrees in 9 equal segments.
    CSectModel fresh;
    ASSERT_TRUE(fresh.CreateArc(P(0, 0).data(), 100.0, 95.0, ALIGN_CENTER, 0.0, 0.0));
    const T_POINT_D* second = fresh.FindPoint(fresh.FindCurve(1)->pointIds[1]);
    // The 9 segments are equal, so the second vertex lies at 95 / 9 = 10.56 degrees, not at 10.
    EXPECT_NEAR(RadToDeg(std::atan2(second->xy[1], second->xy[0])), 95.0 / 9.0, 1e-9);
}

TEST_F(ArcTest, RefusalsInOrder)
{
    struct Case {
        double radius, angle;
        const char* reason;
    };
    // The radius checks come before the angle check. An angle of 1e-7 degrees is refused as zero.
    for (const Case c : {Case{0.0, 0.0, "Radius should be greater than 0."},
                         Case{0.5, 0.0, "Radius is too small. It is less than the tolerance."},
                         Case{10.0, 1e-7, "Angle cannot be 0."}}) {
        user.ClearRecords();
        ExpectRefusedWith(model.CreateArc(P(0, 0).data(), c.radius, c.angle, ALIGN_CENTER, 0.0, 0.0),
                          CaptureState(model), std::string("Cannot create a new curve (arc).\n\n") + c.reason);
    }
}

TEST_F(ArcTest, ByCenterStartEndRunsCounterClockwise)
{
    // Going counter-clockwise from 0 to 270 degrees gives 27 segments and 28 points, with ids[9]
    // at 90 and ids[18] at 180.
    ASSERT_TRUE(model.CreateArcByCenterStartEnd(P(0, 0).data(), P(100, 0).data(), P(0, -100).data(),
                                                ALIGN_CENTER, 0.0));
    const std::vector<int> ids = CurvePoints(1);
    ASSERT_EQ(ids, Iota(1, 28));
    ExpectPointAt(ids[9], 0, 100, 1e-9);
    ExpectPointAt(ids[18], -100, 0, 1e-9);
    ExpectPointAt(ids.back(), 0, -100, 1e-9);
    EXPECT_EQ(user.LastLine(), "New curve (arc) [1] is created with a radius 100.000 and an angle 270.00 degree..");
}

TEST_F(ArcTest, ByCenterStartEndAcceptsRadiiWithinTheTolerance)
{
    // The end at 100.5 differs from the start radius by 0.5, which is within the tolerance of 1,
    // and the last point is placed on the start radius at (0, 100).
    ASSERT_TRUE(model.CreateArcByCenterStartEnd(P(0, 0).data(), P(100, 0).data(), P(0, 100.5).data(),
                                                ALIGN_CENTER, 0.0));
    ExpectPointAt(CurvePoints(1).back(), 0, 100, 1e-9);

    CSectModel fresh;
    // The fresh model is wired to the same user, so its refusal box is recorded; a difference of 2
    // is past the tolerance.
    fresh.m_reporter.SetPorts(user.Ports());
    user.ClearRecords();
    EXPECT_FALSE(fresh.CreateArcByCenterStartEnd(P(0, 0).data(), P(100, 0).data(), P(0, 102).data(),
                                                 ALIGN_CENTER, 0.0));
    EXPECT_TRUE(fresh.m_points.empty() && fresh.IsUndoEmpty());
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{
        "Cennot create a new curve (arc).\n\nDistances from the center to the start [100.000] and to the end [102.000] "
        "are different."});
}

TEST_F(ArcTest, ByCenterStartEndInOneDirectionIsAFullTurn)
{
    // An end equal to the start makes a full turn that closes on point 1, like a circle.
    ASSERT_TRUE(model.CreateArcByCenterStartEnd(P(0, 0).data(), P(100, 0).data(), P(100, 0).data(), ALIGN_CENTER, 0.0));
    std::vector<int> expected = Iota(1, 36);
    expected.push_back(1);
    EXPECT_EQ(CurvePoints(1), expected);
}

TEST_F(ArcTest, ByThreePointsPassesTheSecondPoint)
{
    // Second point on the clockwise way from start to end.
    ASSERT_TRUE(model.CreateArcByThreePoints(P(100, 0).data(), P(0, -100).data(), P(0, 100).data(), ALIGN_CENTER, 0.0));
    // The second point lies on the clockwise way, so the sweep is -270: 27 segments, 28 ids, with
    // ids[9] at -90 degrees.
    const std::vector<int> ids = CurvePoints(1);
    ASSERT_EQ(ids.size(), 28u);
    ExpectPointAt(ids.front(), 100, 0, 1e-9);
    ExpectPointAt(ids[9], 0, -100, 1e-9);
    ExpectPointAt(ids.back(), 0, 100, 1e-9);
    EXPECT_EQ(user.LastLine(), "New curve (arc) [1] is created with a radius 100.000 and an angle -270.00 degree..");

    // Second point on the counter-clockwise way.
    ASSERT_TRUE(model.CreateArcByThreePoints(P(100, 0).data(), P(0, 100).data(), P(-100, 0).data(), ALIGN_CENTER, 0.0));
    const std::vector<int> upper = CurvePoints(2);
    // From (100, 0) to (-100, 0) through (0, 100), the sweep is +180: 18 segments and 19 ids.
    ASSERT_EQ(upper.size(), 19u);
    ExpectPointAt(upper[9], 0, 100, 1e-9);
}

TEST_F(ArcTest, ThreePointRefusalsNameTheArcsPoints)
{
    struct Case {
        double p1[2], p2[2], p3[2];
        const char* reason;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {5, 5}, "Start and second point are identical."},
        {{0, 0}, {5, 5}, {0, 0}, "Start and end point are identical."},
        {{0, 0}, {5, 5}, {5, 5}, "Second and end point are identical."},
        {{0, 0}, {5, 0}, {10, 0}, "Given three points are collinear."},
    };
    for (const Case& c : cases) {
        user.ClearRecords();
        ExpectRefusedWith(model.CreateArcByThreePoints(c.p1, c.p2, c.p3, ALIGN_CENTER, 0.0), CaptureState(model),
                          std::string("Cannot create a new curve (arc).\n\n") + c.reason);
    }
}

TEST_F(ArcTest, ArcWhoseVerticesAllResolveToOnePointIsRefused)
{
    // Radius 1.2 with tolerance 1: every vertex of a 5-degree arc is near point 1.
    AddPoint(1.2, 0.05);
    ExpectRefusedWith(model.CreateArc(P(0, 0).data(), 1.2, 5.0, ALIGN_CENTER, 0.0, 0.0), CaptureState(model),
                      "Cannot create a new curve (arc).\n\nGiven points are too close.");
}

// Arcs whose segments at the angle step would be shorter than the tolerance:
// the most equal segments whose chords still reach it.
TEST_F(ArcTest, SegmentsBelowTheToleranceAreJoinedIntoEqualOnes)
{
    // For the root fillet, the step of 2 would give 45 chords of 10 sin 1 = 0.17. Seven segments
    // give chords of 10 sin 6.43 = 1.12 and eight give 0.98, so 7 segments of 12.857 degrees are
    // kept.
    struct Case {
        const char* name;
        double radius, angle, step, tolerance;
    };
    const Case cases[] = {
        {"root fillet", 5.0, 90.0, 2.0, 1.0},
        {"clockwise", 5.0, -90.0, 2.0, 1.0},
        {"wide arc at a tiny step", 100.0, 300.0, 1e-9, 1.0},
        {"step already coarse enough", 100.0, 90.0, 10.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points and curves are cleared so a case does not reuse earlier vertices. The curve
        // counter is not reset, so the new arc is m_nextCurveId - 1.
        model.m_points.clear();
        model.m_curves.clear();
        user.ClearRecords();
        model.SetTolerance(c.tolerance);
        model.SetAngleStep(c.step);
        ASSERT_TRUE(model.CreateArc(P(0, 0).data(), c.radius, c.angle, ALIGN_CENTER, 0.0, 0.0));
        const int arc = model.m_nextCurveId - 1;
        const std::vector<int> ids = CurvePoints(arc);
        const double segments = static_cast<double>(ids.size() - 1);
        // Every vertex on the circle, at equal angles from the start.
        for (size_t i = 0; i < ids.size(); ++i) {
            const double angle = DegToRad(c.angle * static_cast<double>(i) / segments);
            ExpectPointAt(ids[i], c.radius * std::cos(angle), c.radius * std::sin(angle), 1e-9);
        }
        const auto chord = [&c](double n) { return 2 * c.radius * std::sin(DegToRad(std::fabs(c.angle) / n / 2)); };
        // The segments were joined when the step is finer than the angle of each kept segment. The
        // kept count is then the largest whose chord still reaches the tolerance, and one line
        // reports it. Otherwise the count is exactly angle / step, for example 90 / 10 = 9, with
        // only the creation line.
        const bool held = c.step < std::fabs(c.angle) / segments;
        if (held) {
            EXPECT_GE(chord(segments), c.tolerance);
            EXPECT_LT(chord(segments + 1), c.tolerance);
            char line[200];
            std::snprintf(line, sizeof line,
                          "- Curve [%d] is divided into %d equal segments of %.3f degrees: at the angle step of %.3f "
                          "degrees its segments would be shorter than the tolerance %.3f.",
                          arc, static_cast<int>(segments), std::fabs(c.angle) / segments, c.step, c.tolerance);
            EXPECT_EQ(user.LastLine(), line);
        } else {
            EXPECT_EQ(segments, std::fabs(c.angle) / c.step);
            EXPECT_EQ(user.lines.size(), 1u);
        }
    }
}

// A sweep within rounding of a whole number of steps holds that number; any
// other sweep holds the whole steps it spans.
TEST(DivisionCountTest, WholeStepsOfASweep)
{
    struct Case {
        double sweep, step;
        bool closed;
        double segments;
    };
    // The largest double below 90: within rounding of 18 steps of 5, so it counts 18. 90 - 1e-6 is
    // truly short and counts only 17.
    const double justShort = std::nextafter(90.0, 0.0);
    // An open sweep keeps at least one segment (5 / 10 gives 1, as does NaN). A closed one keeps
    // at least two (360 / 200 gives 2). 360 / 7 truncates to 51.
    const Case cases[] = {
        {justShort, 5, false, 18},      {-justShort, 10, false, 9},     {90 - 1e-6, 5, false, 17},
        {95, 10, false, 9},             {360 * (1 - 1e-15), 10, true, 36}, {360, 7, true, 51},
        {5, 10, false, 1},              {360, 200, true, 2},             {std::nan(""), 10, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DivisionCount(c.sweep, c.step, c.closed), c.segments) << c.sweep << " / " << c.step;
}

} // namespace
