// A command that would put a point where the model cannot hold it (beyond
// its largest coordinate) is refused before it changes anything, whether the
// position was typed, comes from the work UCS, or is the image of a
// transform, a width's band or an extension; so is a typed curve width or UCS
// origin the model cannot hold. A point at the largest coordinate is made.

#include "TopologyTestSupport.h"
#include "io/ProjectFileBytes.h"
#include "model/CoordinateLimits.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace {

const std::string kNotHeld = "Coordinate is invalid.\n\nIt should be a number between -1e+150 and 1e+150.";
const std::string kWidthNotHeld = "Width is invalid.\n\nIt should be a number between -1e+150 and 1e+150.";

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The values no typed width or coordinate may take.
struct UnheldValue {
    const char* name;
    double value;
};
const UnheldValue kUnheldValues[] = {
    {"NaN", std::numeric_limits<double>::quiet_NaN()},
    {"infinity", kInfinity},
    {"minus infinity", -kInfinity},
    {"1e300", 1e300},
    {"just past the largest", std::nextafter(kLargestCoordinate, kInfinity)},
    {"just past the most negative", std::nextafter(-kLargestCoordinate, -kInfinity)},
};

// Point 1 at the origin, point 2 at (10, 0), curve 1 the line between them.
class HeldCoordinates : public TopologyTest {
protected:
    HeldCoordinates() { AddCurve({{0, 0}, {10, 0}}); }
};

TEST_F(HeldCoordinates, TypedPositionsBeyondTheLargestCoordinateAreRefused)
{
    const ModelState before = CaptureState(model);
    const auto far = P(1e300, 0);
    ExpectEachRefused(
        {
            {"point", [&] { return model.CreatePointByCoordinate(P(0, -1.5e150).data()); }, kNotHeld},
            {"point at 1e300", [&] { return model.CreatePointByCoordinate(far.data()); }, kNotHeld},
            {"line", [&] { return model.CreateLine(P(0, 0).data(), far.data(), ALIGN_CENTER, 0); }, kNotHeld},
            {"rectangle",
             [&] { return model.CreateRectangle(P(0, 5).data(), P(2e150, 10).data(), ALIGN_CENTER, 0); }, kNotHeld},
            {"circle", [&] { return model.CreateCircle(P(0, 20).data(), 2e150, ALIGN_CENTER, 0, 0); }, kNotHeld},
            {"bezier",
             [&] {
                 return model.CreateBezierCurve(P(0, 0).data(), P(5, 1e151).data(), P(10, 5).data(),
                                                P(20, 0).data(), ALIGN_CENTER, 0);
             },
             kNotHeld},
            {"shortest path base",
             [&] { return model.CreateShortestPathLines({1}, P(5, -1e200).data(), false, ALIGN_CENTER, 0); },
             kNotHeld},
        },
        before);
}

TEST_F(HeldCoordinates, APositionTypedInAFarUcsIsRefusedWhereItLands)
{
    UseUcs(1e150, 0, 0);
    const ModelState before = CaptureState(model);
    ExpectRefusedWith(model.CreatePointByCoordinate(P(1e149, 0).data()), before, kNotHeld);
    user.ClearRecords();
    ASSERT_TRUE(model.CreatePointByCoordinate(P(0, -1e150).data()));
    ExpectPointAt(3, 1e150, -1e150, 0.0);
}

TEST_F(HeldCoordinates, TransformsWhoseImagesLieBeyondTheLargestCoordinateAreRefused)
{
    const ModelState before = CaptureState(model);
    // The mirror line x = 1e150 and the rotation centre (1e150, 0) send the
    // origin to (2e150, 0).
    const auto centre = P(1e150, 0);
    const auto mirrorEnd = P(1e150, 10);
    ExpectEachRefused(
        {
            {"translate points", [&] { return model.TranslatePoints({1, 2}, 1e300, 0); }, kNotHeld},
            // The first ten copies are held, the eleventh lies at 1.1e150.
            {"copy points",
             [&] { return model.CopyPointsByTranslation({1}, 0, 1e149, 20, true, ALIGN_CENTER, 0); }, kNotHeld},
            {"rotate points", [&] { return model.RotatePoints({1}, centre.data(), 180); }, kNotHeld},
            {"copy points by rotation",
             [&] { return model.CopyPointsByRotation({1}, centre.data(), 90, 2, false, ALIGN_CENTER, 0); },
             kNotHeld},
            {"mirror points", [&] { return model.MirrorPoints({1}, centre.data(), mirrorEnd.data()); }, kNotHeld},
            {"copy points by mirroring",
             [&] {
                 return model.CopyPointsByMirroring({1}, centre.data(), mirrorEnd.data(), false, ALIGN_CENTER, 0);
             },
             kNotHeld},
            {"translate curves", [&] { return model.TranslateCurves({1}, 0, -1e151); }, kNotHeld},
            {"copy curves",
             [&] { return model.CopyCurvesByTranslation({1}, 1e149, 0, 20, false, ALIGN_CENTER, 0); }, kNotHeld},
            {"rotate curves", [&] { return model.RotateCurves({1}, centre.data(), 180); }, kNotHeld},
            {"copy curves by rotation",
             [&] { return model.CopyCurvesByRotation({1}, centre.data(), 180, 1, true, ALIGN_CENTER, 0); },
             kNotHeld},
            {"mirror curves", [&] { return model.MirrorCurves({1}, centre.data(), mirrorEnd.data()); }, kNotHeld},
            {"copy curves by mirroring",
             [&] {
                 return model.CopyCurvesByMirroring({1}, centre.data(), mirrorEnd.data(), false, ALIGN_CENTER, 0);
             },
             kNotHeld},
            // Half the scaled length 10 × 1e200 from the midpoint (5, 0).
            {"scale line", [&] { return model.ScaleLines({1}, 1e200); }, kNotHeld},
        },
        before);
}

TEST_F(HeldCoordinates, TransformsToTheLargestCoordinateAreMade)
{
    struct Case {
        const char* name;
        std::function<bool()> command;
        double x1, y1, x2, y2;  // points 1 and 2 after it
    };
    const Case cases[] = {
        {"translate", [this] { return model.TranslatePoints({1, 2}, 0, 1e150); }, 0, 1e150, 10, 1e150},
        {"rotate", [this] { return model.RotateCurves({1}, P(0, 0).data(), 90); }, 0, 0, 0, 10},
        // 1e150 - 10 is 1e150 in doubles.
        {"mirror", [this] { return model.MirrorPoints({2}, P(5e149, 0).data(), P(5e149, 1).data()); }, 0, 0,
         1e150, 0},
        // The ends land on ±1e150 about the midpoint 5.
        {"scale", [this] { return model.ScaleLines({1}, 2e149); }, -1e150, 0, 1e150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.ClearRecords();
        const ModelState before = CaptureState(model);
        ASSERT_TRUE(c.command());
        EXPECT_TRUE(user.boxes.empty());
        ExpectPointAt(1, c.x1, c.y1, 0.0);
        ExpectPointAt(2, c.x2, c.y2, 1e-12 * std::max(1.0, std::fabs(c.x2)));
        ExpectUndoRedoRestores(before);
        ASSERT_TRUE(model.Undo(false));
    }
}

// The project as its file holds it (records, counters, UCSs), byte for byte.
std::string ProjectBytes(CSectModel& model)
{
    ProjectFileWriter file;
    model.WriteProjectContents(file);
    return file.Bytes();
}

// Refusals that must leave the project byte for byte and the undo store as
// they were, with exactly the warning.
class UnheldValues : public HeldCoordinates {
protected:
    void ExpectEachLeavesAllAsItWas(const std::vector<RefusedCommand>& commands)
    {
        const std::string before = ProjectBytes(model);
        const int undoTop = model.m_undoTopId;
        for (const RefusedCommand& c : commands) {
            SCOPED_TRACE(c.name);
            user.ClearRecords();
            EXPECT_FALSE(c.command());
            EXPECT_TRUE(ProjectBytes(model) == before) << "the project's bytes changed";
            EXPECT_EQ(model.m_undoTopId, undoTop);
            EXPECT_TRUE(user.questions.empty());
            ASSERT_EQ(user.boxes.size(), 1u);
            EXPECT_EQ(user.boxes[0].text, c.warning);
        }
    }
};

// Line 1 runs from (0, 0) to (10, 0); line 2 meets it near (10, 0), for the
// fillet.
class CurveWalls : public UnheldValues {
protected:
    CurveWalls() { AddCurve({{12, 2}, {12, 10}}); }

    // Every command that makes curves of a typed alignment and width, each
    // expected to refuse with the warning.
    std::vector<RefusedCommand> CurveMakingCommands(int a, double w, const std::string& warning)
    {
        const std::vector<int> line1 = {1};
        return {
            {"line", [=, this] { return model.CreateLine(P(0, 20).data(), P(10, 20).data(), a, w); }, warning},
            {"rectangle", [=, this] { return model.CreateRectangle(P(0, 20).data(), P(10, 30).data(), a, w); },
             warning},
            {"circle", [=, this] { return model.CreateCircle(P(0, 40).data(), 5, a, w, 0); }, warning},
            {"arc", [=, this] { return model.CreateArc(P(0, 40).data(), 5, 90, a, w, 0); }, warning},
            {"ellipse", [=, this] { return model.CreateEllipse(P(0, 40).data(), 5, 3, a, w); }, warning},
            {"quadratic curve",
             [=, this] { return model.CreateQuadraticCurve(P(0, 50).data(), P(5, 55).data(), P(10, 50).data(), a, w); },
             warning},
            {"cubic curve",
             [=, this] {
                 return model.CreateCubicCurve(P(0, 50).data(), P(3, 55).data(), P(6, 52).data(), P(10, 50).data(), a,
                                               w);
             },
             warning},
            {"bezier curve",
             [=, this] {
                 return model.CreateBezierCurve(P(0, 50).data(), P(3, 55).data(), P(6, 52).data(), P(10, 50).data(),
                                                a, w);
             },
             warning},
            {"shortest path", [=, this] { return model.CreateShortestPathLines(line1, P(5, 30).data(), false, a, w); },
             warning},
            {"copy points joined", [=, this] { return model.CopyPointsByTranslation({1}, 0, 5, 2, true, a, w); },
             warning},
            {"copy points by rotation joined",
             [=, this] { return model.CopyPointsByRotation({2}, P(0, 0).data(), 90, 1, true, a, w); }, warning},
            {"copy points by mirroring joined",
             [=, this] { return model.CopyPointsByMirroring({2}, P(0, 5).data(), P(10, 5).data(), true, a, w); },
             warning},
            {"copy curves joined", [=, this] { return model.CopyCurvesByTranslation(line1, 0, 5, 2, true, a, w); },
             warning},
            {"copy curves by rotation joined",
             [=, this] { return model.CopyCurvesByRotation(line1, P(0, 0).data(), 90, 1, true, a, w); }, warning},
            {"copy curves by mirroring joined",
             [=, this] { return model.CopyCurvesByMirroring(line1, P(0, 5).data(), P(10, 5).data(), true, a, w); },
             warning},
        };
    }
};

TEST_F(CurveWalls, TypedCurveWidthsTheModelCannotHoldAreRefused)
{
    for (const UnheldValue& width : kUnheldValues) {
        SCOPED_TRACE(width.name);
        const double w = width.value;
        const std::vector<int> line1 = {1};
        std::vector<RefusedCommand> commands = CurveMakingCommands(ALIGN_CENTER, w, kWidthNotHeld);
        commands.push_back({"fillet", [&] { return model.FilletCurves(1, 2, 1, ALIGN_CENTER, w); }, kWidthNotHeld});
        commands.push_back(
            {"change width", [&] { return model.ChangeCurveWidths(&line1, false, 0, true, w); }, kWidthNotHeld});
        ExpectEachLeavesAllAsItWas(commands);
    }
}

// A project file holds only the three alignments, CENTER, LEFT and RIGHT: a
// command refuses any other before it changes anything, and makes its curves
// with each of the three.
TEST_F(CurveWalls, AlignmentsOtherThanTheThreeAreRefused)
{
    const std::string refusal = "Alignment is invalid.\n\nIt should be 1 (center), 2 (left) or 3 (right).";
    for (int alignment : {0, 4, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(alignment);
        std::vector<RefusedCommand> commands = CurveMakingCommands(alignment, 1.0, refusal);
        commands.push_back({"fillet", [&] { return model.FilletCurves(1, 2, 1, alignment, 1.0); }, refusal});
        ExpectEachLeavesAllAsItWas(commands);
    }
    for (int alignment : {ALIGN_CENTER, ALIGN_LEFT, ALIGN_RIGHT}) {
        SCOPED_TRACE(alignment);
        for (const RefusedCommand& c : CurveMakingCommands(alignment, 1.0, "")) {
            SCOPED_TRACE(c.name);
            user.ClearRecords();
            const int newIds = model.m_nextCurveId;
            EXPECT_TRUE(c.command()) << ::testing::PrintToString(user.BoxTexts());
            const bool made = std::any_of(model.m_curves.lower_bound(newIds), model.m_curves.end(),
                                          [alignment](const auto& entry) { return entry.second->alignment == alignment; });
            EXPECT_TRUE(made);
            ASSERT_TRUE(model.Undo(false));
        }
    }
}

// The width of lines a copy does not draw is not looked at; the largest
// width is kept as given.
TEST_F(UnheldValues, AWidthIsCheckedOnlyWhereItIsStored)
{
    ASSERT_TRUE(model.CopyPointsByTranslation({1}, 0, 5, 1, false, ALIGN_CENTER, kInfinity));
    ASSERT_TRUE(model.CopyCurvesByTranslation({1}, 0, 9, 1, false, ALIGN_CENTER, kInfinity));
    EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());
    const std::vector<int> line1 = {1};
    ASSERT_TRUE(model.ChangeCurveWidths(&line1, true, 1, false, kInfinity));
    const T_CURVE_D* line = model.FindCurve(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->alignment, ALIGN_LEFT);

    user.QueueAnswers({true});  // wider than the line is long
    ASSERT_TRUE(model.ChangeCurveWidths(&line1, false, 0, true, kLargestCoordinate));
    line = model.FindCurve(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->width, kLargestCoordinate);
}

TEST_F(UnheldValues, TypedUcsOriginsAndAxisPointsTheModelCannotHoldAreRefused)
{
    const auto origin = P(0, 0);
    ASSERT_TRUE(model.CreateUcs(UCS_BY_ORIGIN_AND_ANGLE, "Kept", P(5, 5).data(), 30, origin.data(), origin.data()));
    for (const UnheldValue& far : kUnheldValues) {
        SCOPED_TRACE(far.name);
        const auto onX = P(far.value, 0);
        const auto onY = P(0, far.value);
        const auto unit = P(1, 0);
        ExpectEachLeavesAllAsItWas({
            {"create by origin x",
             [&] { return model.CreateUcs(UCS_BY_ORIGIN_AND_ANGLE, "", onX.data(), 0, origin.data(), origin.data()); },
             kNotHeld},
            {"create by origin y",
             [&] { return model.CreateUcs(UCS_BY_ORIGIN_AND_ANGLE, "", onY.data(), 0, origin.data(), origin.data()); },
             kNotHeld},
            {"create by axis point 1",
             [&] { return model.CreateUcs(UCS_BY_TWO_AXIS_POINTS, "", origin.data(), 0, onX.data(), unit.data()); },
             kNotHeld},
            {"create by axis point 2",
             [&] { return model.CreateUcs(UCS_BY_TWO_AXIS_POINTS, "", origin.data(), 0, unit.data(), onY.data()); },
             kNotHeld},
            {"redefine by origin",
             [&] {
                 return model.RedefineUcs(1, UCS_BY_ORIGIN_AND_ANGLE, "", onY.data(), 0, origin.data(), origin.data());
             },
             kNotHeld},
            {"redefine by axis point 1",
             [&] { return model.RedefineUcs(1, UCS_BY_TWO_AXIS_POINTS, "", origin.data(), 0, onY.data(), unit.data()); },
             kNotHeld},
        });
    }
}

// A typed axis point lands where the work UCS puts it: one within the bound
// in a far work UCS may lie beyond it.
TEST_F(UnheldValues, AnAxisPointTypedInAFarWorkUcsIsRefusedWhereItLands)
{
    UseUcs(1e150, 0, 0);
    model.m_nextUcsId = 2;
    const auto zero = P(0, 0);
    ExpectEachLeavesAllAsItWas({
        {"create",
         [&] { return model.CreateUcs(UCS_BY_TWO_AXIS_POINTS, "", zero.data(), 0, P(1, 0).data(), P(1e149, 0).data()); },
         kNotHeld},
    });
    ASSERT_TRUE(model.CreateUcs(UCS_BY_TWO_AXIS_POINTS, "", zero.data(), 0, P(-1e150, 0).data(), P(0, 1).data()));
    const auto* ucs = model.FindUcs(2);
    ASSERT_NE(ucs, nullptr);
    EXPECT_EQ(ucs->origin[0], 0.0);
}

// A band corner lies up to a width off its curve: corners beyond the largest
// coordinate refuse the whole conversion.
TEST_F(UnheldValues, WidthConversionsWhoseCornersLieBeyondTheLargestCoordinateAreRefused)
{
    struct Case {
        const char* name;
        double y;  // of a horizontal line of length 10
        double width;
        int alignment;
    };
    // Steps of 1e136 are some fifty units in the last place at 1e150.
    const Case cases[] = {
        {"just past the largest", 1e150 - 1e136, 4e136, ALIGN_CENTER},
        {"just past the most negative", -1e150 + 1e136, 4e136, ALIGN_CENTER},
        {"a full width off", 1e150, 1e150, ALIGN_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int curveId = AddCurve({{0, c.y}, {10, c.y}});
        T_CURVE_D* curve = model.FindCurve(curveId);
        ASSERT_NE(curve, nullptr);
        curve->width = c.width;
        curve->alignment = c.alignment;
        ExpectEachLeavesAllAsItWas({
            {"convert", [&] { return model.ConvertCurveWidths({curveId}, true, true, true); }, kNotHeld},
        });
    }

    const int held = AddCurve({{0, 1e150 - 4e136}, {10, 1e150 - 4e136}});
    T_CURVE_D* heldCurve = model.FindCurve(held);
    ASSERT_NE(heldCurve, nullptr);
    heldCurve->width = 4e136;
    user.ClearRecords();
    ASSERT_TRUE(model.ConvertCurveWidths({held}, true, true, false));
    EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());
}

// An end segment nearly along the base's line meets it far off: an end that
// would go beyond the largest coordinate refuses the whole command. The base
// lies along the x-axis; the end E is nearer to it than the other end N, and
// the line from N through E meets the x-axis at E.x + (E.x - N.x) E.y / (N.y - E.y).
TEST_F(UnheldValues, ExtensionsBeyondTheLargestCoordinateAreRefused)
{
    struct Case {
        const char* name;
        double baseStart;  // of a base along the x-axis to baseStart + 1e136
        double nx, ny, ex, ey;
    };
    const Case cases[] = {
        {"just past the largest", 0, -1e150, 4e144, 1e141, 2e144},         // meets at 1e150 + 2e141
        {"just past the most negative", 0, 1e150, 4e144, -1e141, 2e144},  // at -(1e150 + 2e141)
        {"far past", 1e150 - 1e136, -1e150, 2e145, 1e150, 1e145},         // at 3e150
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int base = AddCurve({{c.baseStart, 0}, {c.baseStart + 1e136, 0}});
        const int curve = AddCurve({{c.nx, c.ny}, {c.ex, c.ey}});
        for (const bool split : {false, true}) {
            ExpectEachLeavesAllAsItWas({
                {"extend", [&] { return model.ExtendCurves(base, {curve}, split); }, kNotHeld},
            });
        }
    }

    // Meets at 1e150 - 2e141.
    const int base = AddCurve({{0, 0}, {1, 0}});
    const int curve = AddCurve({{-1e150, 4e144}, {-1e141, 2e144}});
    user.ClearRecords();
    ASSERT_TRUE(model.ExtendCurves(base, {curve}, false));
    EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());
    ExpectPointAt(CurvePoints(curve).back(), 1e150 - 2e141, 0.0, 1e136);
}

} // namespace
