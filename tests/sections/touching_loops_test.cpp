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

class TouchingLoopsTest : public SectionTest, public ::testing::WithParamInterface<TouchCase> {};

// A square with two triangular holes meeting at (50, 50): a corner in the
// middle of the one hole's closed curve, where the other's starts and ends.
TEST_P(TouchingLoopsTest, TwoHolesTouchingAreSaidAsAnotherHoleWithTheCurveToSplit)
{
    const int outline = Draw({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const auto drawMiddle = [&] { return Draw({{20, 20}, {50, 50}, {20, 50}, {20, 20}}); };
    const auto drawEnding = [&] { return Draw({{50, 50}, {80, 50}, {80, 80}, {50, 50}}); };
    int middle = 0, ending = 0;
    if (GetParam().middleHoleFirst) {
        middle = drawMiddle();
        ending = drawEnding();
    } else {
        ending = drawEnding();
        middle = drawMiddle();
    }
    const int id = GeneratePlane({outline, middle, ending}, "Plate");
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    const int point = PointAt(50, 50);
    const std::string curve = std::to_string(middle);
    EXPECT_EQ(TouchingLoopsText(model, Section(id)),
              "A hole touches another hole of plane section [Plate] at point [" + std::to_string(point) +
                  "] (50, 50), between two points of curve [" + curve +
                  "]: the mesh cannot pass there.\n\nSplit curve [" + curve + "] at that point, or draw them apart.");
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
