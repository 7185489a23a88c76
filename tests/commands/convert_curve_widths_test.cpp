/*
 * Tests ConvertCurveWidths, which adds zero-width two-point line curves along the outline of the
 * band that a wide curve's width and alignment cover. WideCurve sets alignment and width on a
 * plain curve. LinesAfter collects every curve with a larger id and checks that it is a plain
 * centred line with no width, section or loop. ExpectLines compares the coordinates. The two bool
 * arguments after the ids choose the end sides and the long sides, and the last one, when true,
 * deletes the source curves. The cases cover alignments, sides drawn once only, refusals, skipped
 * curves, collapsed corners and coordinates far from the origin.
 */
#include "TopologyTestSupport.h"

#include <array>
#include <cmath>

namespace {

using Segment = std::array<double, 4>;  // x1, y1, x2, y2

class ConvertCurveWidthsTest : public TopologyTest {
protected:
    // The curve is made first, then its alignment and width are set on the stored object.
    int WideCurve(const std::vector<std::vector<double>>& positions, int alignment, double width)
    {
        const int id = AddCurve(positions);
        model.FindCurve(id)->alignment = alignment;
        model.FindCurve(id)->width = width;
        return id;
    }

    // The curves made after `lastOldId`, as coordinate pairs in id order.
    std::vector<Segment> LinesAfter(int lastOldId) const
    {
        std::vector<Segment> lines;
        for (const auto& [id, curve] : model.m_curves) {
            if (id <= lastOldId)
                continue;
            // EXPECT rather than ASSERT, so every new curve is reported. The front and back point
            // ids are then taken as the line's ends.
            EXPECT_EQ(curve->pointIds.size(), 2u) << "curve " << id;
            EXPECT_EQ(curve->alignment, ALIGN_CENTER);
            EXPECT_EQ(curve->width, 0.0);
            EXPECT_EQ(curve->sectionId, 0);
            EXPECT_TRUE(curve->closedLoopIds.empty());
            const double* a = model.FindPoint(curve->pointIds.front())->xy;
            const double* b = model.FindPoint(curve->pointIds.back())->xy;
            lines.push_back({a[0], a[1], b[0], b[1]});
        }
        return lines;
    }

    void ExpectLines(const std::vector<Segment>& actual, const std::vector<Segment>& expected) const
    {
        // The ASSERT stops before indexing when the counts differ. Each coordinate must then lie
        // within an absolute 1e-9.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            for (size_t c = 0; c < 4; ++c)
                EXPECT_NEAR(actual[k][c], expected[k][c], 1e-9) << "line " << k << " value " << c;
        }
    }
};

struct BandCase {
    const char* name;
    int alignment;
    bool startEndSides;
    bool leftRightSides;
    // Sides in order start end, right, far end, left, of the band of
    // (0, 0)-(100, 0), width 10.
    std::vector<Segment> lines;
    // Points that the conversion adds; corners that fall on the source's own points add none.
    size_t newPointCount;
    const char* line;
};

// CenterAllSides: width 10 centred on y=0 puts corners at y=±5. Going in +x, the right side is
// y=-5 and the left side is y=5, and all four corners are new points. LeftAllSides: the band spans
// y=0..10, its right side runs over the source's points, so only (0,10) and (100,10) are new.
// RightEndsOnly: the band spans y=-10..0, and two end lines add the points (0,-10) and (100,-10).
// CenterLongSidesOnly: four new corners but only two lines.
const BandCase kBandCases[] = {
    {"CenterAllSides", ALIGN_CENTER, true, true,
     {{0, 5, 0, -5}, {0, -5, 100, -5}, {100, -5, 100, 5}, {100, 5, 0, 5}}, 4,
     "4 new curves (lines) are created by converting the widths of 1 curve(s)."},
    // The right side runs over the curve's own points and is still drawn.
    {"LeftAllSides", ALIGN_LEFT, true, true, {{0, 10, 0, 0}, {0, 0, 100, 0}, {100, 0, 100, 10}, {100, 10, 0, 10}},
     2, "4 new curves (lines) are created by converting the widths of 1 curve(s)."},
    {"RightEndsOnly", ALIGN_RIGHT, true, false, {{0, 0, 0, -10}, {100, -10, 100, 0}}, 2,
     "2 new curves (lines) are created by converting the widths of 1 curve(s)."},
    {"CenterLongSidesOnly", ALIGN_CENTER, false, true, {{0, -5, 100, -5}, {100, 5, 0, 5}}, 4,
     "2 new curves (lines) are created by converting the widths of 1 curve(s)."},
};

TEST_F(ConvertCurveWidthsTest, BandOfOneLineForEachAlignmentAndChoiceOfSides)
{
    // Points, curves, undo storage and records are reset so the counts and the newcomer lists
    // cover one case only.
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(c.name);
        model.m_points.clear();
        model.m_curves.clear();
        model.ClearUndoStorage();
        user.ClearRecords();
        const int source = WideCurve({{0, 0}, {100, 0}}, c.alignment, 10.0);
        const size_t pointsBefore = model.m_points.size();
        const ModelState before = CaptureState(model);

        ASSERT_TRUE(model.ConvertCurveWidths({source}, c.startEndSides, c.leftRightSides, false));
        ExpectLines(LinesAfter(source), c.lines);
        EXPECT_EQ(model.m_points.size() - pointsBefore, c.newPointCount);
        EXPECT_EQ(NewcomerCurves().size(), c.lines.size());
        EXPECT_EQ(NewcomerPoints().size(), c.newPointCount);
        // With the last argument false, the source curve is left exactly as it was.
        EXPECT_EQ(CaptureState(model).curves.at(source), before.curves.at(source));
        EXPECT_EQ(UndoTitle(), "Convert 1 curve to rectangluar curve group");
        EXPECT_EQ(user.lines, std::vector<std::string>{c.line});
        EXPECT_TRUE(user.boxes.empty());
        ExpectUndoRedoRestores(before);
    }
}

TEST_F(ConvertCurveWidthsTest, SidesAlreadyDrawnAreNotDrawnAgain)
{
    // Two collinear segments: the end line between them serves both.
    const int polyline = WideCurve({{0, 0}, {50, 0}, {100, 0}}, ALIGN_CENTER, 10.0);
    ASSERT_TRUE(model.ConvertCurveWidths({polyline}, true, false, false));
    ExpectLines(LinesAfter(polyline), {{0, 5, 0, -5}, {50, -5, 50, 5}, {100, -5, 100, 5}});
    EXPECT_EQ(user.LastLine(), "3 new curves (lines) are created by converting the widths of 1 curve(s).");

    // A line continuing another one already converted finds its start end drawn.
    const int first = WideCurve({{0, 100}, {100, 100}}, ALIGN_CENTER, 10.0);
    const int second = WideCurve({{100, 100}, {200, 100}}, ALIGN_CENTER, 10.0);
    ASSERT_TRUE(model.ConvertCurveWidths({first}, true, false, false));
    // The last id used so far, so LinesAfter sees only the second conversion's lines.
    const int lastBefore = model.m_nextCurveId - 1;
    ASSERT_TRUE(model.ConvertCurveWidths({second}, true, false, false));
    // The first conversion already drew the end line at x=100, so only the far end at x=200, from
    // y=95 to 105, is new. The message then uses the singular.
    ExpectLines(LinesAfter(lastBefore), {{200, 95, 200, 105}});
    EXPECT_EQ(user.LastLine(), "1 new curve (line) is created by converting the width of 1 curve(s).");

    // The same conversion again draws nothing but still runs.
    const ModelState before = CaptureState(model);
    // The call still returns true and prints a "Nothing is changed" line, yet the model stays
    // identical.
    ASSERT_TRUE(model.ConvertCurveWidths({second}, true, false, false));
    EXPECT_EQ(CaptureState(model), before);
    EXPECT_EQ(user.LastLine(),
              "Nothing is changed: every side of the widths' outlines is already drawn or has no length.");
}

TEST_F(ConvertCurveWidthsTest, RefusalsChangeNothingAndOpenNoAction)
{
    const int wide = WideCurve({{0, 0}, {100, 0}}, ALIGN_CENTER, 10.0);
    const int thin = AddCurve({{0, 50}, {100, 50}});
    const int nearlyThin = WideCurve({{0, 80}, {100, 80}}, ALIGN_CENTER, 5e-7);
    const ModelState before = CaptureState(model);

    // With no sides chosen the call fails silently. Curves of width 0 and of width 5e-7 are
    // refused the same way, with no box and no line.
    EXPECT_FALSE(model.ConvertCurveWidths({wide}, false, false, true));
    EXPECT_FALSE(model.ConvertCurveWidths({thin, nearlyThin}, true, true, false));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_TRUE(user.lines.empty());

    EXPECT_FALSE(model.ConvertCurveWidths({wide, 42}, true, true, false));
    // Adding point id 77 makes the curve refer to a point that does not exist. It is popped again
    // before the state comparison.
    model.FindCurve(wide)->pointIds.push_back(77);
    EXPECT_FALSE(model.ConvertCurveWidths({wide}, true, true, false));
    model.FindCurve(wide)->pointIds.pop_back();
    EXPECT_EQ(user.BoxTexts(), (std::vector<std::string>{"Cannot find curve [ID:42] object.",
                                                         "Cannot find point [ID:77] object."}));
    // The boxes appear in call order, and neither failing call leaves a change or an undo action.
    EXPECT_EQ(CaptureState(model), before);
    EXPECT_TRUE(model.IsUndoEmpty());
}

// A loop's curve and a section's curve are skipped with one shared box, while the free curve is
// converted. Its width 4, centred on y=-100, gives sides at y=-98 and y=-102. Listing only skipped
// curves returns false, again with one box.
TEST_F(ConvertCurveWidthsTest, CurvesOfLoopsAndSectionsAreSkippedWithTheInformationBox)
{
    const int a = AddPoint(0, 0), b = AddPoint(100, 0), c = AddPoint(50, 80);
    const std::vector<int> triangle = {AddCurveThrough({a, b}), AddCurveThrough({b, c}), AddCurveThrough({c, a})};
    for (int id : triangle)
        model.FindCurve(id)->width = 4.0;
    AddLoop(triangle);
    const int ofSection = WideCurve({{0, 200}, {100, 200}}, ALIGN_CENTER, 4.0);
    AddSection(SECTION_LINE, {ofSection});
    const int free = WideCurve({{0, -100}, {100, -100}}, ALIGN_CENTER, 4.0);
    const int lastOld = free;

    ASSERT_TRUE(model.ConvertCurveWidths({triangle[0], free, ofSection}, true, true, false));
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Curve belonging to the section or the closed loop will be "
                                                        "skipped in this operation."});
    ExpectLines(LinesAfter(lastOld),
                {{0, -98, 0, -102}, {0, -102, 100, -102}, {100, -102, 100, -98}, {100, -98, 0, -98}});

    user.ClearRecords();
    EXPECT_FALSE(model.ConvertCurveWidths({triangle[1], ofSection}, true, true, false));
    EXPECT_EQ(user.boxes.size(), 1u);
}

// first's two points are used by nothing else. second starts at the plane section's centroid and
// ends at a point that a third curve also uses.
TEST_F(ConvertCurveWidthsTest, DeletingTheSourceKeepsPointsOthersNeed)
{
    const int start = AddPoint(0, 0), end = AddPoint(100, 0), centroid = AddPoint(200, 0);
    const int shared = AddPoint(300, 0);
    const int first = AddCurveThrough({start, end});
    const int second = AddCurveThrough({centroid, shared});
    for (int id : {first, second}) {
        model.FindCurve(id)->width = 10.0;
    }
    AddCurveThrough({shared, AddPoint(300, 50)});
    AddSection(SECTION_PLANE, {AddCurve({{0, 500}, {10, 500}})}, centroid);
    const ModelState before = CaptureState(model);

    // Listed twice, the first curve is converted and deleted once.
    ASSERT_TRUE(model.ConvertCurveWidths({first, second, first}, true, true, true));
    // With the last argument true both sources are deleted, along with the points only they held,
    // while the centroid and the shared point stay.
    EXPECT_EQ(model.FindCurve(first), nullptr);
    EXPECT_EQ(model.FindCurve(second), nullptr);
    EXPECT_EQ(model.FindPoint(start), nullptr);
    EXPECT_EQ(model.FindPoint(end), nullptr);
    EXPECT_NE(model.FindPoint(centroid), nullptr);  // the calculated section's centroid
    EXPECT_NE(model.FindPoint(shared), nullptr);    // another curve's point
    // Two sources removed, four lines added for each: 8 new curves.
    EXPECT_EQ(model.m_curves.size() - (before.curves.size() - 2), 8u);
    EXPECT_EQ(UndoTitle(), "Convert 2 curves to rectangluar curve group");
    EXPECT_EQ(user.lines,
              std::vector<std::string>{"8 new curves (lines) are created by converting the widths of 2 curve(s)."});
    ExpectNoDanglingIds();
    ExpectUndoRedoRestores(before);
}

// Corners that fall on one point make no line from that point to itself.
struct CollapsedCornerCase {
    const char* name;
    std::vector<std::vector<double>> positions;
    double width;
    std::vector<Segment> lines;
};

const CollapsedCornerCase kCollapsedCornerCases[] = {
    // Every corner lies within the tolerance 1.0 of the curve's own end points;
    // only the long side over them is a line.
    {"WidthBelowTolerance", {{0, 0}, {100, 0}}, 0.5, {{0, 0, 100, 0}}},
    // The second segment has no length: both its long sides shrink to a point
    // and its ends are the first segment's far end.
    {"ZeroLengthSegment", {{0, 0}, {100, 0}, {100, 0}}, 10.0,
     {{0, 5, 0, -5}, {0, -5, 100, -5}, {100, -5, 100, 5}, {100, 5, 0, 5}}},
};

// For every case, no curve in the model may start and end at the same point id.
TEST_F(ConvertCurveWidthsTest, CornersOnOnePointMakeNoLine)
{
    for (const CollapsedCornerCase& c : kCollapsedCornerCases) {
        SCOPED_TRACE(c.name);
        model.m_points.clear();
        model.m_curves.clear();
        const int source = WideCurve(c.positions, ALIGN_CENTER, c.width);
        ASSERT_TRUE(model.ConvertCurveWidths({source}, true, true, false));
        ExpectLines(LinesAfter(source), c.lines);
        for (const auto& [id, curve] : model.m_curves)
            EXPECT_NE(curve->pointIds.front(), curve->pointIds.back()) << "curve " << id;
    }
}


// A vertical line far out: the band lies across it, its corners as near their
// exact places as the coordinates can say.
struct FarLineCase {
    double x;
    double width;
    int alignment;
    double left;  // offset of corners 1 and 4 left of the line, corners 2 and 3 lie the width less
};

// With width 4 centred, corners lie 2 left and 2 right of x. With left alignment they lie at x-4
// and x. The right-aligned case puts them at x and x+256, and the last case puts them 5e9 on each
// side.
const FarLineCase kFarLineCases[] = {
    {1e15, 4.0, ALIGN_CENTER, 2.0},
    {1e16, 4.0, ALIGN_CENTER, 2.0},
    {1e16, 4.0, ALIGN_LEFT, 4.0},
    {-1e18, 256.0, ALIGN_RIGHT, 0.0},
    {1e20, 1e10, ALIGN_CENTER, 5e9},
};

// Each case is a 10-long upward line at x. Its four sides must start at corners 1 to 4 in order
// and join end to start exactly.
TEST_F(ConvertCurveWidthsTest, FarOutTheBandStillLiesAcrossTheLine)
{
    for (const FarLineCase& c : kFarLineCases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " width " << c.width << " alignment " << c.alignment);
        model.m_points.clear();
        model.m_curves.clear();
        const int source = WideCurve({{c.x, 0}, {c.x, 10}}, c.alignment, c.width);
        ASSERT_TRUE(model.ConvertCurveWidths({source}, true, true, false));
        const std::vector<Segment> lines = LinesAfter(source);
        ASSERT_EQ(lines.size(), 4u);
        // Upwards, left is towards -x. Coordinates this far out step by
        // `spacing`; each corner is the one nearest its exact place.
        const double spacing = std::nextafter(std::fabs(c.x), HUGE_VAL) - std::fabs(c.x);
        // Corners 1 and 2 lie at along=0 and corners 3 and 4 at along=10. Corners 1 and 4 sit
        // `left` towards -x, and corners 2 and 3 sit `width - left` towards +x.
        const double across[4] = {-c.left, c.width - c.left, c.width - c.left, -c.left};
        const double along[4] = {0, 0, 10, 10};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "corner " << k + 1);
            EXPECT_LE(std::fabs((lines[k][0] - c.x) - across[k]), spacing / 2);
            EXPECT_EQ(lines[k][1], along[k]);
        }
        // The sides close the band.
        for (int k = 0; k < 4; ++k) {
            // Comparing exactly checks that each side ends on the next side's start point,
            // wrapping from corner 4 back to 1.
            EXPECT_EQ(lines[k][2], lines[(k + 1) % 4][0]);
            EXPECT_EQ(lines[k][3], lines[(k + 1) % 4][1]);
        }
    }
}

TEST_F(ConvertCurveWidthsTest, AWidthLostToRoundingIsRefused)
{
    // Coordinates step by 128 at 1e18 (a corner 300 across would lie 44 off
    // its place) and by about 1e133 at 1e149 (the corners would lie on the line).
    const struct {
        double x;
        double width;
        const char* widthText;
    } cases[] = {{1e18, 300.0, "300.000"}, {1e149, 4.0, "4.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widthText);
        model.m_points.clear();
        model.m_curves.clear();
        user.ClearRecords();
        // The near-origin curve could be converted on its own. Yet the whole call is refused, and
        // nothing from it is kept.
        WideCurve({{-5, 0}, {5, 0}}, ALIGN_CENTER, c.width);
        const int far = WideCurve({{c.x, 0}, {c.x, 10}}, ALIGN_CENTER, c.width);
        const ModelState before = CaptureState(model);
        EXPECT_FALSE(model.ConvertCurveWidths(AllCurveIds(), true, true, false));
        // The box names the far curve's id and its width with three decimals.
        EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Cannot convert the width of curve [" + std::to_string(far)
                                                            + "].\n\nIt lies too far from the origin for its width "
                                                            + c.widthText
                                                            + ": coordinates there are too coarse to place the "
                                                              "corners of its outline."});
        EXPECT_EQ(CaptureState(model), before);
        EXPECT_TRUE(model.IsUndoEmpty());
    }
}

} // namespace
