// The refusals of plane-section generation: each from its trigger, with the
// model, its undo and its redo store left exactly as they were.

#include "SectionTestSupport.h"
#include "model/TextFormat.h"
#include "sections/ConstrainedTriangulation.h"

namespace {

const std::string kPlaneLead = "Cannot generate a new plane section.\n\n";
const std::string kNoOuterLoop =
    "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves correctly and then try again.";

struct PlaneRefusal {
    const char* name;
    std::vector<Polyline> curves;
    std::string text;
    double tolerance = 1.0;
};

const Polyline kBottom = {{0, 0}, {200, 0}};
const Polyline kRight = {{200, 0}, {200, 100}};
const Polyline kTop = {{200, 100}, {0, 100}};
const Polyline kLeft = {{0, 100}, {0, 0}};

class PlaneRefusalTest : public SectionTest, public ::testing::WithParamInterface<PlaneRefusal> {};

// The outline drawn as one line from each of its points to the next.
std::vector<Polyline> AsLines(const Polyline& outline)
{
    std::vector<Polyline> lines;
    for (size_t k = 0; k + 1 < outline.size(); ++k)
        lines.push_back({outline[k], outline[k + 1]});
    return lines;
}

// A square whose notch comes down from the top to touch the bottom side at
// (5, 0), between the bottom's two points, drawn from the lower-left corner
// counter-clockwise. However the outline is split into curves, the touch is
// named on the curve that holds the bottom side, at Generate, before any
// mesh level could see it.
const Polyline kNotchBottom = {{0, 0}, {10, 0}};
const Polyline kNotchRest = {{10, 0}, {10, 10}, {6, 10}, {5, 0}, {4, 10}, {0, 10}, {0, 0}};
const Polyline kNotchOutline = {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 0}, {4, 10}, {0, 10}, {0, 0}};

std::string NotchTouch(int toucher, int touched)
{
    return kPlaneLead + FormatText("Curve [%d] touches curve [%d] at point [5] (5, 0), between two points of curve "
                                   "[%d].\n\nSplit curve [%d] at that point, or draw the curves apart.",
                                   toucher, touched, touched, touched);
}

const Polyline kBowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}};

// A 10 x 5 rectangle whose top side steps up by 1.4e-12 at its middle: the
// step is longer than a tolerance of 1e-13, but a millionth of the height
// takes its two points as one.
const double kStep = 1.4e-12;
const Polyline kSteppedOutline = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 5 + kStep}, {0, 5 + kStep}, {0, 0}};

std::string TinyStep(int curve)
{
    return kPlaneLead + FormatText("Curve [%d] steps only 1.4e-12 from point [4] to point [5], where the tolerance "
                                   "is 1e-13: in a section 10.000 wide and 5.000 high, points closer than a "
                                   "millionth of its width or height are one.\n\nDraw the step longer, or set the "
                                   "tolerance above the step so that its points are joined.",
                                   curve);
}

TEST_P(PlaneRefusalTest, RefusesWithItsTextAndChangesNothing)
{
    model.SetTolerance(GetParam().tolerance);
    std::vector<int> ids;
    for (const Polyline& curve : GetParam().curves)
        ids.push_back(Draw(curve));
    const FullState before = Capture();
    const int nextSection = model.m_nextSectionId;

    ExpectRefused(GeneratePlane(ids), before, GetParam().text);
    EXPECT_TRUE(model.m_sections.empty());
    EXPECT_GE(model.m_nextSectionId, nextSection);
    for (int id : ids)
        EXPECT_EQ(model.FindCurve(id)->work, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneRefusalTest,
    ::testing::Values(
        PlaneRefusal{"Coincide", {kBottom, kRight, kTop, kLeft, {{200, 0}, {0, 0}}},
                     kPlaneLead + "Curves [1] and [5] coincide."},
        // The inner line ends on the sides without sharing their points.
        PlaneRefusal{"TJunction", {kBottom, kRight, kTop, kLeft, {{100, 0}, {100, 100}}},
                     kPlaneLead + "Curve [5] touches curve [1] at point [5] (100, 0), between two points of curve "
                                  "[1].\n\nSplit curve [1] at that point, or draw the curves apart."},
        PlaneRefusal{"OverlappingSides", {kBottom, kRight, kTop, kLeft, {{50, 0}, {150, 0}, {100, 50}, {50, 0}}},
                     kPlaneLead + "Curves [1] and [5] overlap or cross each other."},
        // A triangle whose corner sits on the middle of the left side.
        PlaneRefusal{"HoleTouchingASide",
                     {kBottom, kRight, kTop, kLeft, {{0, 50}, {30, 40}, {30, 60}, {0, 50}}},
                     kPlaneLead + "Curve [5] touches curve [4] at point [5] (0, 50), between two points of curve "
                                  "[4].\n\nSplit curve [4] at that point, or draw the curves apart."},
        PlaneRefusal{"NotchTouchingTheBottomAsLines", AsLines(kNotchOutline), NotchTouch(4, 1)},
        PlaneRefusal{"NotchTouchingTheBottomAsOneCurve", {kNotchOutline}, NotchTouch(1, 1)},
        PlaneRefusal{"NotchTouchingTheBottomAsACurveOfItsOwn", {kNotchBottom, kNotchRest}, NotchTouch(2, 1)},
        PlaneRefusal{"NotchTouchingTheBottomAsTwoCurvesSplitAtTheTouch",
                     {{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 0}}, {{5, 0}, {4, 10}, {0, 10}, {0, 0}}},
                     NotchTouch(1, 1)},
        // A bow tie crosses itself drawn either way.
        PlaneRefusal{"BowTieAsLines", AsLines(kBowTie), kPlaneLead + "Curves [1] and [3] overlap or cross each other."},
        PlaneRefusal{"BowTieAsOneCurve", {kBowTie}, kPlaneLead + "Curves [1] and [1] overlap or cross each other."},
        PlaneRefusal{"TinyStepAsLines", AsLines(kSteppedOutline), TinyStep(4), 1e-13},
        PlaneRefusal{"TinyStepInOneCurve", {kSteppedOutline}, TinyStep(1), 1e-13},
        PlaneRefusal{"CrossingDiagonals",
                     {kBottom, kRight, kTop, kLeft, {{0, 0}, {200, 100}}, {{200, 0}, {0, 100}}},
                     kPlaneLead + "Curves [5] and [6] overlap or cross each other."},
        PlaneRefusal{"ToleranceAgainstLengthTwo",
                     {{{0, 0}, {10, 0}}, {{10, 0}, {10, 2}}, {{10, 2}, {0, 2}}, {{0, 2}, {0, 0}}},
                     "Tolerance [1.000] is too large.\n\nIt should be less than the half of the length [2.000] of the "
                     "shortest curve [2]."},
        // Figures too small for three decimals keep their digits.
        PlaneRefusal{"ToleranceAgainstNanometres",
                     {{{0, 0}, {1e-9, 0}}, {{1e-9, 0}, {1e-9, 0.5e-9}}, {{1e-9, 0.5e-9}, {0, 0.5e-9}},
                      {{0, 0.5e-9}, {0, 0}}},
                     "Tolerance [4e-10] is too large.\n\nIt should be less than the half of the length [5e-10] of "
                     "the shortest curve [2].",
                     0.4e-9},
        PlaneRefusal{"HangingLine", {kBottom, kRight, kTop, kLeft, {{200, 100}, {300, 150}}},
                     kPlaneLead + "Curve [5] is not connected with other curve(s) at point [5]."},
        PlaneRefusal{"LineHangingByItsFirstEnd", {kBottom, kRight, kTop, kLeft, {{300, 150}, {200, 100}}},
                     kPlaneLead + "Curve [5] is not connected with other curve(s) at point [5]."},
        // Ends off a horizontal and a vertical side by less than the
        // tolerance touch them; the refusal says how near they come.
        PlaneRefusal{"EndJustOffTheBottom", {kBottom, kRight, kTop, kLeft, {{100, 0.02}, {100, 50}}},
                     kPlaneLead + "Curve [5] comes within 0.02 of curve [1] at point [5] (100, 0.02), between two "
                                  "points of curve [1], nearer than the tolerance 1.000: the curves touch there.\n\n"
                                  "Split curve [1] at that point, or draw the curves apart."},
        PlaneRefusal{"EndJustOffTheLeftSide", {kBottom, kRight, kTop, kLeft, {{0.01, 50}, {100, 50}}},
                     kPlaneLead + "Curve [5] comes within 0.01 of curve [4] at point [5] (0.01, 50), between two "
                                  "points of curve [4], nearer than the tolerance 1.000: the curves touch there.\n\n"
                                  "Split curve [4] at that point, or draw the curves apart."},
        // A hole whose lower side runs half a tolerance above the bottom.
        PlaneRefusal{"HoleSideAlongTheBottom",
                     {kBottom, kRight, kTop, kLeft, {{50, 0.5}, {150, 0.5}, {100, 50}, {50, 0.5}}},
                     kPlaneLead + "Curves [1] and [5] run within 0.5 of each other, nearer than the tolerance "
                                  "1.000, without meeting at their points.\n\nDraw the curves further apart, or "
                                  "let them meet at their points."},
        // In a section so large that a millionth of it passes the
        // tolerance, a point that near a side lies on it.
        PlaneRefusal{"EndOffTheBottomOfAHugeSection",
                     {{{0, 0}, {2e6, 0}}, {{2e6, 0}, {2e6, 1e6}}, {{2e6, 1e6}, {0, 1e6}}, {{0, 1e6}, {0, 0}},
                      {{1e6, 1}, {1e6, 5e5}}},
                     kPlaneLead + "Curve [5] touches curve [1] at point [5] (1000000, 1), between two points of "
                                  "curve [1].\n\nSplit curve [1] at that point, or draw the curves apart.",
                     1e-3},
        PlaneRefusal{"SingleOpenCurve", {{{0, 0}, {100, 0}, {100, 100}}}, kNoOuterLoop},
        PlaneRefusal{"FlatSelection", {{{0, 0}, {100, 0}, {0, 0}}}, kNoOuterLoop},
        // Equalizing folds the thin rectangle into one line.
        PlaneRefusal{"FlatAfterEqualizing",
                     {{{0, 0}, {100, 0}}, {{100, 0}, {100, 0.5}}, {{100, 0.5}, {0, 0.5}}, {{0, 0.5}, {0, 0}}},
                     kNoOuterLoop},
        // Two triangles joined by a bar: the walk around them comes back
        // along nothing.
        PlaneRefusal{"Dumbbell",
                     {{{0, 0}, {20, 0}}, {{20, 0}, {10, 20}}, {{10, 20}, {0, 0}}, {{20, 0}, {60, 0}},
                      {{60, 0}, {80, 0}}, {{80, 0}, {70, 20}}, {{70, 20}, {60, 0}}},
                     "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves or exclude "
                     "the outside curves of the closed loop in selection."},
        // An inner triangle tied to the outer corner by a single line.
        PlaneRefusal{"TiedInnerTriangle",
                     {kBottom, kRight, kTop, kLeft, {{80, 40}, {120, 40}}, {{120, 40}, {100, 60}},
                      {{100, 60}, {80, 40}}, {{0, 0}, {80, 40}}},
                     "Plane section should have a clear simply-connected geometry.\n\n(All its domains should be "
                     "defined by simply-connected curve-loops)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two thin holes, one above the other: the upper one's long lower side runs
// between the points of the lower one's upper side and its own upper side,
// so the facets' triangulation must flip some thirty sides to keep it.
std::vector<Polyline> ThinHolesAboveEachOther()
{
    Polyline upper = {{10, 51}, {190, 51}};
    Polyline lower = {{10, 49}};
    for (int x = 190; x >= 10; x -= 10)
        upper.push_back({double(x), 53});
    upper.push_back({10, 51});
    for (int x = 20; x <= 190; x += 10)
        lower.push_back({double(x), 49});
    lower.insert(lower.end(), {{190, 47}, {10, 47}, {10, 49}});
    return {kBottom, kRight, kTop, kLeft, upper, lower};
}

TEST_F(SectionTest, SegmentTheFacetsCannotFollowIsRefused)
{
    std::vector<int> ids;
    for (const Polyline& curve : ThinHolesAboveEachOther())
        ids.push_back(Draw(curve));
    const FullState before = Capture();

    model.m_workLimits.segmentFlipTries = 1;
    ExpectRefused(GeneratePlane(ids), before,
                  kPlaneLead + "The facets cannot follow curve [5] from point [5] (10, 51).\n\n"
                               "Redraw the curves near that point and try again.");
    for (int id : ids)
        EXPECT_EQ(model.FindCurve(id)->work, 0);
}

TEST_F(SectionTest, SegmentAcrossManyFacetSidesIsKept)
{
    std::vector<int> ids;
    for (const Polyline& curve : ThinHolesAboveEachOther())
        ids.push_back(Draw(curve));
    const int section = GeneratePlane(ids);
    ASSERT_NE(section, 0);
    EXPECT_TRUE(user.boxes.empty());
    // No facet side crosses the long segment.
    const T_SECTION_D& built = *model.FindSection(section);
    const double start[2] = {10, 51}, end[2] = {190, 51};
    for (const auto& [id, facet] : built.facets) {
        for (int k = 0; k < 3; ++k) {
            const double* a = built.FindPoint(facet->pointIds[k])->xy;
            const double* b = built.FindPoint(facet->pointIds[(k + 1) % 3])->xy;
            EXPECT_FALSE(SegmentsCross(a, b, start, end)) << "facet " << id;
        }
    }
}

TEST_F(SectionTest, ToleranceRulePassesLengthTwoPointOne)
{
    const std::vector<int> ids = {Draw({{0, 0}, {10, 0}}), Draw({{10, 0}, {10, 2.1}}), Draw({{10, 2.1}, {0, 2.1}}),
                                  Draw({{0, 2.1}, {0, 0}})};
    EXPECT_NE(GeneratePlane(ids), 0);
    EXPECT_TRUE(user.boxes.empty());
}

// The rule holds at every scale: no fixed length is added to the tolerance.
TEST_F(SectionTest, ToleranceRulePassesANanometreRectangle)
{
    model.SetTolerance(1e-12);
    EXPECT_NE(GeneratePlane(DrawRectangle(0, 0, 1e-9, 0.5e-9)), 0);
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(SectionTest, OwnedCurveIsRefusedBeforeAnythingChanges)
{
    const std::vector<int> first = DrawRectangle(0, 0, 100, 100);
    ASSERT_NE(GeneratePlane(first, "Deck"), 0);
    const std::vector<int> second = DrawRectangle(200, 0, 300, 100);
    std::vector<int> given = second;
    given.push_back(first[2]);
    const FullState before = Capture();

    ExpectRefused(GeneratePlane(given), before,
                  "Curve [3] cannot be used to generate a new section.\n\nA curve can belong to only one "
                  "section.\n\nIt already belongs to the section [Deck].");
}

TEST_F(SectionTest, TypeOtherThanPlaneOrLineChangesNothing)
{
    const int circle = DrawCircle(0, 0, 10, 12);
    const FullState before = Capture();
    EXPECT_EQ(model.GenerateSection("", 3, {circle}, false, 0.0, kGrey, "", false, 0.0), 0);
    EXPECT_EQ(Capture(), before);
    EXPECT_TRUE(user.boxes.empty());
}

} // namespace
