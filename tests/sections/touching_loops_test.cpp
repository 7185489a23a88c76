// Where two loops of a plane section touch at a point that one of them has
// between the ends of a curve, whichever loop is met first there: the text
// says which loops touch, where, and which drawn curve to split.

#include <gtest/gtest.h>

#include <string>

#include "sections/TouchingLoops.h"
#include "sections/SectionTestSupport.h"

namespace {

struct TouchCase {
    const char* name;
    bool middleHoleFirst;  // the hole with the touch between its ends drawn first
};

class TouchingLoopsTest : public SectionTest, public ::testing::WithParamInterface<TouchCase> {
protected:
    struct Holes {
        int middle = 0;  // has the touch between its ends
        int ending = 0;  // starts and ends at the touch
    };

    // Both holes' closed curves, drawn in the case's order.
    Holes DrawHoles(const Polyline& middle, const Polyline& ending)
    {
        Holes holes;
        if (GetParam().middleHoleFirst) {
            holes.middle = Draw(middle);
            holes.ending = Draw(ending);
        } else {
            holes.ending = Draw(ending);
            holes.middle = Draw(middle);
        }
        return holes;
    }

    // What the user is told of the holes of the section named Plate touching
    // at (50, 50), between two points of the middle hole's curve.
    std::string TouchAtTheMiddle(const Holes& holes)
    {
        const std::string curve = std::to_string(holes.middle);
        return "A hole touches another hole of plane section [Plate] at point [" + std::to_string(PointAt(50, 50)) +
               "] (50, 50), between two points of curve [" + curve +
               "]: the mesh cannot pass there.\n\nSplit curve [" + curve + "] at that point, or draw them apart.";
    }
};

// A square with two triangular holes meeting at (50, 50): a corner in the
// middle of the one hole's closed curve, where the other's starts and ends.
TEST_P(TouchingLoopsTest, TwoHolesTouchingAreSaidAsAnotherHoleWithTheCurveToSplit)
{
    const int outline = Draw({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const Holes holes =
        DrawHoles({{20, 20}, {50, 50}, {20, 50}, {20, 20}}, {{50, 50}, {80, 50}, {80, 80}, {50, 50}});
    const int id = GeneratePlane({outline, holes.middle, holes.ending}, "Plate");
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_EQ(TouchingLoopsText(model, Section(id)), TouchAtTheMiddle(holes));
}

// A hole drawn as one closed curve round two lobes that meet at (50, 50),
// and a triangular hole starting and ending there. The lobed hole meets the
// point at its start, in its middle and at its end: its middle pass, after
// one end and before the other, keeps the touch between curve ends.
TEST_P(TouchingLoopsTest, AHolePassingTheTouchTwiceNamesTheCurveThatHasItInItsMiddle)
{
    const int outline = Draw({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const Holes holes = DrawHoles({{50, 50}, {30, 60}, {30, 40}, {50, 50}, {70, 40}, {70, 60}, {50, 50}},
                                  {{50, 50}, {40, 20}, {60, 20}, {50, 50}});
    const int id = GeneratePlane({outline, holes.middle, holes.ending}, "Plate");
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_EQ(TouchingLoopsText(model, Section(id)), TouchAtTheMiddle(holes));
}

INSTANTIATE_TEST_SUITE_P(Orders, TouchingLoopsTest,
                         ::testing::Values(TouchCase{"MiddleFirst", true}, TouchCase{"EndingFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The outline's closed curve starts and ends where a corner of a hole,
// between the ends of the hole's curve, touches it: the outline, met first
// there, has the point at its ends, the hole between them.
TEST_F(SectionTest, AHoleTouchingTheOutlineWhereItEndsNamesTheHolesCurve)
{
    const int outline = Draw({{100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}});
    const int hole = Draw({{60, 80}, {100, 100}, {80, 60}, {60, 80}});
    const int id = GeneratePlane({outline, hole}, "Plate");
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    const std::string curve = std::to_string(hole);
    EXPECT_EQ(TouchingLoopsText(model, Section(id)),
              "A hole touches the outline of plane section [Plate] at point [" + std::to_string(PointAt(100, 100)) +
                  "] (100, 100), between two points of curve [" + curve +
                  "]: the mesh cannot pass there.\n\nSplit curve [" + curve + "] at that point, or draw them apart.");
}

}  // namespace
