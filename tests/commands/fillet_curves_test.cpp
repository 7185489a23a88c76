#include "TopologyTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

using Ids = std::vector<int>;

// Line 1 from (-100, 0) to (-5, 0) through points 1, 2 and line 2 from
// (0, 5) to (0, 100) through points 3, 4: their lines cross at the origin.
class FilletTest : public TopologyTest {
protected:
    FilletTest()
    {
        model.SetAngleStep(7);
        line1 = AddCurve({{-100, 0}, {-5, 0}});
        line2 = AddCurve({{0, 5}, {0, 100}});
    }

    int line1 = 0;
    int line2 = 0;
};

TEST_F(FilletTest, ARightAngleWithRadius10)
{
    model.FindCurve(line1)->width = model.FindCurve(line2)->width = 2;
    const ModelState before = CaptureState(model);
    ASSERT_TRUE(model.FilletCurves(line1, line2, 10, ALIGN_RIGHT, 0));

    ExpectPointAt(2, -10, 0);
    ExpectPointAt(3, 0, 10);
    EXPECT_EQ(CurvePoints(line1), (Ids{1, 2}));
    EXPECT_EQ(CurvePoints(line2), (Ids{3, 4}));
    // A quarter circle about (-10, 10) from (-10, 0) to (0, 10): 90 / 7 gives
    // 12 parts of 7.5 degrees.
    const Ids arcPoints = CurvePoints(3);
    ASSERT_EQ(arcPoints.size(), 13u);
    EXPECT_EQ(arcPoints.front(), 2);
    EXPECT_EQ(arcPoints.back(), 3);
    for (int k = 1; k <= 11; ++k) {
        EXPECT_EQ(arcPoints[static_cast<size_t>(k)], 4 + k);
        const double angle = (-90.0 + 7.5 * k) * std::numbers::pi / 180.0;
        ExpectPointAt(4 + k, -10 + 10 * std::cos(angle), 10 + 10 * std::sin(angle), 1e-9);
    }
    ExpectPointAt(10, -2.9289321881, 2.9289321881, 1e-9);
    EXPECT_EQ(model.FindCurve(3)->alignment, ALIGN_RIGHT);
    EXPECT_EQ(model.FindCurve(3)->width, 2);
    EXPECT_EQ(UndoTitle(), "Fillet curves [1] and [2]");
    EXPECT_EQ(user.lines, std::vector<std::string>{
                              "Fillet curve [3] is inserted between curves [1] and [2] with a radius 10.000."});
    EXPECT_EQ(NewcomerCurves(), Ids{3});
    EXPECT_EQ(NewcomerPoints(), (Ids{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    ExpectUndoRedoRestores(before);
}

TEST_F(FilletTest, TheArcWidthIsTheGivenOneOrTheLinesCommonOne)
{
    struct Case {
        double given, width1, width2, expected;
    };
    for (const Case& c : {Case{3, 2, 2, 3}, Case{0, 2, 2, 2}, Case{-1, 2, 2.0000005, 2}, Case{0, 2, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.given << " " << c.width1 << " " << c.width2);
        model.FindCurve(line1)->width = c.width1;
        model.FindCurve(line2)->width = c.width2;
        ASSERT_TRUE(model.FilletCurves(line1, line2, 10, ALIGN_CENTER, c.given));
        EXPECT_EQ(model.FindCurve(model.m_nextCurveId - 1)->width, c.expected);
        ASSERT_TRUE(model.Undo(false));
    }
}

TEST_F(FilletTest, RadiusZeroMeetsAtTheCrossingOnce)
{
    UseUcs(10, 20, 0);
    model.AddNewcomerPoint(4, true);
    const ModelState before = CaptureState(model);
    ASSERT_TRUE(model.FilletCurves(line1, line2, 0, ALIGN_CENTER, 0));
    ExpectPointAt(2, 0, 0);
    ExpectPointAt(3, 0, 0);
    EXPECT_EQ(model.m_points.size(), 4u);
    EXPECT_EQ(user.lines, std::vector<std::string>{"Two curves [1] and [2] are connected at (-10.000, -20.000)."});
    EXPECT_EQ(UndoTitle(), "Fillet curves [1] and [2]");
    EXPECT_EQ(NewcomerPoints(), Ids{4});
    ExpectUndoRedoRestores(before);

    // Now they meet already.
    user.ClearRecords();
    const ModelState met = CaptureState(model);
    const size_t actions = model.m_undoActions.size();
    EXPECT_FALSE(model.FilletCurves(line1, line2, 5e-7, ALIGN_CENTER, 0));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_TRUE(user.lines.empty());
    EXPECT_EQ(CaptureState(model), met);
    EXPECT_EQ(model.m_undoActions.size(), actions);
}

TEST_F(FilletTest, OtherCurvesKeepTheirShapeAndAClosedCurveStaysClosed)
{
    const int third = AddCurveThrough({3, AddPoint(50, 50)});
    const int a = AddPoint(-20, -20), b = AddPoint(10, -20);
    const int closed = AddCurveThrough({2, a, b, 2});
    const ModelState before = CaptureState(model);
    ASSERT_TRUE(model.FilletCurves(line1, line2, 10, ALIGN_CENTER, 0));
    // The copies of points 2 and 3 come first, then the arc's points.
    const int copy2 = b + 1, copy3 = b + 2;
    EXPECT_EQ(CurvePoints(closed), (Ids{copy2, a, b, copy2}));
    EXPECT_EQ(CurvePoints(third), (Ids{copy3, 5}));
    ExpectPointAt(copy2, -5, 0);
    ExpectPointAt(copy3, 0, 5);
    ExpectPointAt(2, -10, 0);
    const Ids newcomers = NewcomerPoints();
    ASSERT_EQ(newcomers.size(), 13u);
    EXPECT_EQ(newcomers[0], copy2);
    EXPECT_EQ(newcomers[1], copy3);
    ExpectUndoRedoRestores(before);
}

TEST_F(FilletTest, LinesSharingTheirNearEndPartThere)
{
    const int p = AddPoint(0, 0), q1 = AddPoint(-100, 0), q2 = AddPoint(0, 100);
    const int first = AddCurveThrough({q1, p}), second = AddCurveThrough({p, q2});
    const ModelState before = CaptureState(model);
    ASSERT_TRUE(model.FilletCurves(first, second, 10, ALIGN_CENTER, 0));
    const int copy = q2 + 1;
    EXPECT_EQ(CurvePoints(first), (Ids{q1, p}));
    EXPECT_EQ(CurvePoints(second), (Ids{copy, q2}));
    ExpectPointAt(p, -10, 0);
    ExpectPointAt(copy, 0, 10);
    const Ids arc = CurvePoints(model.m_nextCurveId - 1);
    EXPECT_EQ(arc.front(), p);
    EXPECT_EQ(arc.back(), copy);
    EXPECT_EQ(model.m_curves.size(), 5u);
    ExpectUndoRedoRestores(before);
}

TEST_F(FilletTest, ACentroidPointAtANearEndStaysOnItsCentroid)
{
    const int section = AddSection(SECTION_LINE, {AddCurve({{-10, -10}, {0, -10}})}, 2).id;
    ASSERT_TRUE(model.FilletCurves(line1, line2, 10, ALIGN_CENTER, 0));
    const int copy = model.FindSection(section)->centroidPointId;
    EXPECT_NE(copy, 2);
    ExpectPointAt(copy, -5, 0);
    ExpectPointAt(2, -10, 0);
    ASSERT_TRUE(model.Undo(false));
    EXPECT_EQ(model.FindSection(section)->centroidPointId, 2);
    ExpectPointAt(2, -5, 0);
}

TEST_F(FilletTest, RefusalsChangeAndRecordNothing)
{
    const int sectionLine = AddCurve({{10, 10}, {20, 10}});
    AddSection(SECTION_LINE, {sectionLine});
    const int loopLine = AddCurve({{30, 0}, {40, 0}});
    AddLoop({loopLine});
    const int polyline = AddCurve({{0, -50}, {10, -50}, {10, -60}});
    const int broken = AddCurveThrough({1, 99});
    const int parallel = AddCurve({{-100, 10}, {-5, 10}});
    const int tenApart = AddCurve({{5, 0}, {5, -50}});
    const ModelState before = CaptureState(model);
    const std::vector<RefusedCommand> refusals = {
        {"negative radius", [&] { return model.FilletCurves(line1, line2, -1, 1, 0); },
         "Fillet radius should be greater than 0."},
        {"missing curve", [&] { return model.FilletCurves(line1, 77, 10, 1, 0); }, "Cannot find curve [ID:77] object."},
        {"section curve", [&] { return model.FilletCurves(sectionLine, line2, 10, 1, 0); },
         "Curve belonging to the section cannot be filleted."},
        {"loop curve", [&] { return model.FilletCurves(line1, loopLine, 10, 1, 0); },
         "Curve belonging to the closed loop cannot be filleted."},
        {"polyline", [&] { return model.FilletCurves(polyline, line2, 10, 1, 0); },
         "Both curves should be lines (They should have only two end points)."},
        {"missing point", [&] { return model.FilletCurves(line1, broken, 10, 1, 0); },
         "Cannot find some sub-point of the selected curves."},
        {"radius below half the gap", [&] { return model.FilletCurves(line1, tenApart, 4, 1, 0); },
         "Cannot create a fillet between these two curves with this radius.\n\n"
         "Fillet radius should be greather than 5.000."},
        {"parallel lines", [&] { return model.FilletCurves(line1, parallel, 10, 1, 0); },
         "There is no adequate intersection point between these two curves."},
        {"tangent beyond the shorter line by more than the tolerance",
         [&] { return model.FilletCurves(line1, line2, 101.5, 1, 0); },
         "Radius seems too large.\n\nIt is greater than the length of curve."},
    };
    ExpectEachRefused(refusals, before);
}

TEST_F(FilletTest, ARadiusTooLargeKeepsBothStores)
{
    // A third curve on a near end, which a late refusal would have detached
    // already, and a redo entry.
    AddCurveThrough({3, AddPoint(50, 50)});
    ASSERT_TRUE(model.TranslatePoints({5}, 10, 0));
    ASSERT_TRUE(model.CreatePointByCoordinate(P(70, 70).data()));
    ASSERT_TRUE(model.Undo(false));
    const ModelState before = CaptureState(model);
    const int undoTop = model.m_undoTopId, redoTop = model.m_redoTopId;
    const size_t undoCount = model.m_undoActions.size(), redoCount = model.m_redoActions.size();
    user.ClearRecords();

    EXPECT_FALSE(model.FilletCurves(line1, line2, 101.5, ALIGN_CENTER, 0));
    EXPECT_EQ(user.BoxTexts(),
              std::vector<std::string>{"Radius seems too large.\n\nIt is greater than the length of curve."});
    EXPECT_EQ(CaptureState(model), before);
    EXPECT_EQ(model.m_undoTopId, undoTop);
    EXPECT_EQ(model.m_redoTopId, redoTop);
    EXPECT_EQ(model.m_undoActions.size(), undoCount);
    EXPECT_EQ(model.m_redoActions.size(), redoCount);
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ(model.m_points.size(), 6u);
}

TEST_F(FilletTest, ALineShrunkToWithinTheToleranceIsDeleted)
{
    // A round fillet: line 1 now runs from (-10.5, 0) and its tangent point
    // is (-10, 0).
    model.FindPoint(1)->xy[0] = -10.5;
    const ModelState before = CaptureState(model);
    ASSERT_TRUE(model.FilletCurves(line1, line2, 10, ALIGN_CENTER, 0));
    EXPECT_EQ(model.FindCurve(line1), nullptr);
    ExpectPointAt(1, -10.5, 0);
    ExpectPointAt(2, -10, 0);
    EXPECT_EQ(CurvePoints(3).front(), 2);
    ExpectNoDanglingIds();
    ExpectUndoRedoRestores(before);
}

TEST_F(FilletTest, ASharpCornerDeletesALineLeftShorterThanTheTolerance)
{
    // Line 3 from (0.4, 0) to (3, 0) and line 4 from (2, 4) to (10, 20) cross
    // at the origin, 0.4 from line 3's far end.
    const int shortLine = AddCurve({{0.4, 0}, {3, 0}});
    const int slanted = AddCurve({{2, 4}, {10, 20}});
    const ModelState before = CaptureState(model);
    ASSERT_TRUE(model.FilletCurves(shortLine, slanted, 0, ALIGN_CENTER, 0));
    EXPECT_EQ(model.FindCurve(shortLine), nullptr);
    ExpectPointAt(6, 0, 0);
    ExpectPointAt(7, 0, 0);
    EXPECT_EQ(CurvePoints(slanted), (Ids{7, 8}));
    EXPECT_EQ(user.LastLine(), "Two curves [3] and [4] are connected at (0.000, 0.000).");
    ExpectUndoRedoRestores(before);
}

TEST_F(FilletTest, ArcPointsCloserThanTheToleranceAreNotRepeated)
{
    // Radius 5: divisions of 7.5 degrees would lie 10 sin 3.75 = 0.65 apart,
    // less than the tolerance 1; seven of 90 / 7 degrees lie 1.12 apart.
    ASSERT_TRUE(model.FilletCurves(line1, line2, 5, ALIGN_CENTER, 0));
    const Ids arc = CurvePoints(3);
    EXPECT_EQ(arc.front(), 2);
    EXPECT_EQ(arc.back(), 3);
    EXPECT_EQ(arc.size(), 8u);
    for (size_t i = 1; i < arc.size(); ++i) {
        EXPECT_NE(arc[i], arc[i - 1]) << "at " << i;
        const double* xy = model.FindPoint(arc[i])->xy;
        EXPECT_NEAR(std::hypot(xy[0] + 5, xy[1] - 5), 5, 1e-9) << "point " << arc[i];
    }
}

TEST_F(FilletTest, AnArcShorterThanTheToleranceIsOneSegment)
{
    // Lines meeting at (0, -300) with radius 0.4: the tangent points
    // (-0.4, -300) and (0, -299.6) lie 0.57 apart.
    const int first = AddCurve({{-100, -300}, {-0.3, -300}});
    const int second = AddCurve({{0, -299.7}, {0, -200}});
    ASSERT_TRUE(model.FilletCurves(first, second, 0.4, ALIGN_CENTER, 0));
    const int arc = model.m_nextCurveId - 1;
    EXPECT_EQ(CurvePoints(arc), (Ids{CurvePoints(first).back(), CurvePoints(second).front()}));
    EXPECT_EQ(user.LastLine(), "- Curve [" + std::to_string(arc)
                                   + "] is one segment of 90.000 degrees: at the angle step of 7.000 degrees its "
                                     "segments would be shorter than the tolerance 1.000.");
}

// Two lines whose nearest ends lie 1e36 apart: line 1 from (0, -200) to
// (10, -200), line 2 from (1e36, -190) to (1e36, -100); their lines cross at
// (1e36, -200). At this distance all four pairs of ends measure alike, and
// the first pair, the first points, wins.
TEST_F(FilletTest, LinesFarApartFindTheirNearEnds)
{
    const int near = AddCurve({{0, -200}, {10, -200}});
    const int far = AddCurve({{1e36, -190}, {1e36, -100}});
    const int nearEnd1 = model.FindCurve(near)->pointIds.front();
    const int nearEnd2 = model.FindCurve(far)->pointIds.front();
    const ModelState before = CaptureState(model);

    char halfGap[64];
    std::snprintf(halfGap, sizeof halfGap, "%.3f", std::hypot(1e36, 10.0) / 2);
    EXPECT_FALSE(model.FilletCurves(near, far, 5, ALIGN_CENTER, 0));
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Cannot create a fillet between these two curves with this "
                                                        "radius.\n\nFillet radius should be greather than "
                                                        + std::string(halfGap) + "."});
    EXPECT_EQ(CaptureState(model), before);

    ASSERT_TRUE(model.FilletCurves(near, far, 0, ALIGN_CENTER, 0));
    ExpectPointAt(nearEnd1, 1e36, -200, 0);
    ExpectPointAt(nearEnd2, 1e36, -200, 0);
    char corner[96];
    std::snprintf(corner, sizeof corner, "(%.3f, %.3f).", 1e36, -200.0);
    EXPECT_EQ(user.LastLine(), "Two curves [" + std::to_string(near) + "] and [" + std::to_string(far)
                                   + "] are connected at " + corner);
    ExpectUndoRedoRestores(before);
}

TEST_F(FilletTest, ACornerBeyondTheLargestCoordinateIsRefused)
{
    // Nearly parallel lines, the second falling 2e144 over 1e150, cross at x = 5e150.
    const int flat = AddCurve({{-10, -300}, {0, -300}});
    const int falling = AddCurve({{0, 1e145 - 300}, {1e150, 8e144 - 300}});
    ExpectEachRefused({{"sharp corner", [&] { return model.FilletCurves(flat, falling, 0, ALIGN_CENTER, 0); },
                        "Coordinate is invalid.\n\nIt should be a number between -1e+150 and 1e+150."}},
                      CaptureState(model));
}

// A rectangle of four lines, each corner rounded by a fillet of the next
// side with the one before, counter-clockwise.
class RoundedRectangleTest : public TopologyTest {
protected:
    // The arcs' ids, from the lower right corner on.
    std::vector<int> RoundAllCorners(double left, double bottom, double right, double top, double radius)
    {
        return RoundCornersOf({{{left, bottom}, {right, bottom}, {right, top}, {left, top}}}, radius);
    }

    // The sides from each corner to the next, each corner then rounded in
    // drawing order, from the second on; the arcs' ids.
    std::vector<int> RoundCornersOf(const std::array<std::array<double, 2>, 4>& corners, double radius)
    {
        int sides[4];
        for (size_t k = 0; k < 4; ++k) {
            const auto& [from, to] = std::pair{corners[k], corners[(k + 1) % 4]};
            sides[k] = AddCurve({{from[0], from[1]}, {to[0], to[1]}});
        }
        std::vector<int> arcs;
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(model.FilletCurves(sides[k], sides[(k + 1) % 4], radius, ALIGN_CENTER, 0)) << "corner " << k;
            arcs.push_back(model.m_nextCurveId - 1);
        }
        return arcs;
    }

    std::vector<std::array<double, 2>> Positions(int curveId) const
    {
        std::vector<std::array<double, 2>> positions;
        for (int id : model.FindCurve(curveId)->pointIds)
            positions.push_back({model.FindPoint(id)->xy[0], model.FindPoint(id)->xy[1]});
        return positions;
    }
};

TEST_F(RoundedRectangleTest, EveryQuarterArcHoldsItsWholeSteps)
{
    struct Case {
        double step;
        size_t vertices;  // 90 / step segments
    };
    for (const Case c : {Case{5, 19}, Case{10, 10}}) {
        SCOPED_TRACE(c.step);
        model.m_points.clear();
        model.m_curves.clear();
        model.SetTolerance(0.1);
        model.SetAngleStep(c.step);
        for (int arc : RoundAllCorners(0, 0, 120, 50, 3))
            EXPECT_EQ(CurvePoints(arc).size(), c.vertices) << "arc " << arc;
    }
}

// A bar rounded at all four corners with half its width: the fillet at one
// end of a short side leaves it as long as the radius, and the fillet at its
// other end takes all of it, however rounding lands the tangent distance.
// Drawn either way round from every corner, centred on the origin. At a step
// of 10 degrees and the tolerance 0.01 each arc has 9 facets, so the outline
// is the bar less, at each corner, an r by r square plus 9 triangles of the
// centre: W H - 4 r^2 (1 - 9/2 sin(pi/18)).
TEST_F(RoundedRectangleTest, HalfTheWidthRoundsEveryCornerOfABarDrawnEitherWay)
{
    struct Bar {
        double width, height, radius;
    };
    for (const Bar bar : {Bar{200, 10, 5}, Bar{100, 20, 10}}) {
        const double x = bar.width / 2, y = bar.height / 2;
        const std::array<std::array<double, 2>, 4> counterClockwise = {{{-x, -y}, {x, -y}, {x, y}, {-x, y}}};
        for (const bool clockwise : {false, true}) {
            for (size_t start = 0; start < 4; ++start) {
                SCOPED_TRACE(testing::Message() << bar.width << " x " << bar.height << (clockwise ? " clockwise" : "")
                                                << " from corner " << start);
                model.m_points.clear();
                model.m_curves.clear();
                model.SetTolerance(0.01);
                model.SetAngleStep(10);
                user.ClearRecords();
                std::array<std::array<double, 2>, 4> corners;
                for (size_t k = 0; k < 4; ++k)
                    corners[k] = counterClockwise[clockwise ? (start + 4 - k) % 4 : (start + k) % 4];

                for (int arc : RoundCornersOf(corners, bar.radius))
                    EXPECT_EQ(CurvePoints(arc).size(), 10u) << "arc " << arc;
                EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());

                // The outline is convex about the origin: its vertices in
                // turn by their direction.
                std::vector<std::array<double, 2>> outline;
                for (const auto& [id, curve] : model.m_curves) {
                    const auto positions = Positions(id);
                    outline.insert(outline.end(), positions.begin(), positions.end());
                }
                std::sort(outline.begin(), outline.end(), [](const auto& a, const auto& b) {
                    return std::atan2(a[1], a[0]) < std::atan2(b[1], b[0]);
                });
                double twiceArea = 0;
                for (size_t i = 0; i < outline.size(); ++i) {
                    const auto& a = outline[i];
                    const auto& b = outline[(i + 1) % outline.size()];
                    twiceArea += a[0] * b[1] - b[0] * a[1];
                }
                const double r = bar.radius;
                const double expected = bar.width * bar.height - 4 * r * r * (1 - 4.5 * std::sin(std::numbers::pi / 18));
                EXPECT_NEAR(twiceArea / 2, expected, 1e-9 * expected);
                const auto hasVertexAt = [&outline](double vx, double vy) {
                    return std::any_of(outline.begin(), outline.end(), [vx, vy](const auto& v) {
                        return std::fabs(v[0] - vx) < 1e-9 && std::fabs(v[1] - vy) < 1e-9;
                    });
                };
                for (const auto& v : outline)
                    EXPECT_TRUE(hasVertexAt(-v[0], v[1]) && hasVertexAt(v[0], -v[1])) << v[0] << ", " << v[1];
            }
        }
    }
}

// A square of side 100 rounded with radius 5 at a step of 2 degrees and the
// tolerance 1: a chord of 2 degrees is 10 sin 1 = 0.17. Seven segments of
// 90 / 7 degrees have chords of 10 sin(45 / 7) = 1.12, eight would have
// 10 sin(45 / 8) = 0.98, below the tolerance.
TEST_F(RoundedRectangleTest, ArcsFinerThanTheToleranceTakeEqualSteps)
{
    model.SetAngleStep(2);
    const std::vector<int> arcs = RoundAllCorners(-50, -50, 50, 50, 5);
    const double corners[4][2] = {{50, -50}, {50, 50}, {-50, 50}, {-50, -50}};
    std::vector<std::array<double, 2>> outline;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::array<double, 2>> arc = Positions(arcs[static_cast<size_t>(k)]);
        ASSERT_EQ(arc.size(), 8u);
        // Each arc runs a quarter turn about its centre, 5 inside the corner,
        // from the direction of the side before the corner.
        const double centre[2] = {corners[k][0] - std::copysign(5.0, corners[k][0]),
                                  corners[k][1] - std::copysign(5.0, corners[k][1])};
        const double start = -90.0 + 90.0 * k;
        for (size_t j = 0; j < arc.size(); ++j) {
            const double angle = (start + 90.0 * static_cast<double>(j) / 7) * std::numbers::pi / 180;
            EXPECT_NEAR(arc[j][0], centre[0] + 5 * std::cos(angle), 1e-9) << j;
            EXPECT_NEAR(arc[j][1], centre[1] + 5 * std::sin(angle), 1e-9) << j;
        }
        outline.insert(outline.end(), arc.begin(), arc.end());
    }
    // The outline is as symmetric as the square: mirrored in either axis and
    // in the diagonal, every vertex finds a vertex.
    const auto hasVertexAt = [&outline](double x, double y) {
        for (const auto& v : outline) {
            if (std::fabs(v[0] - x) < 1e-9 && std::fabs(v[1] - y) < 1e-9)
                return true;
        }
        return false;
    };
    for (const auto& v : outline) {
        EXPECT_TRUE(hasVertexAt(-v[0], v[1]) && hasVertexAt(v[0], -v[1]) && hasVertexAt(v[1], v[0]))
            << v[0] << ", " << v[1];
    }
    const std::string divided = "- Curve [" + std::to_string(arcs.back())
                                + "] is divided into 7 equal segments of 12.857 degrees: at the angle step of 2.000 "
                                  "degrees its segments would be shorter than the tolerance 1.000.";
    EXPECT_EQ(user.LastLine(), divided);
}

} // namespace
