// An airfoil with a sharp trailing edge, generated with the Generate page's
// defaults, calculates with its positive area whichever way round it is drawn.

#include <gtest/gtest.h>

#include <algorithm>

#include "calc/PropsTestSupport.h"
#include "sections/SharpTipOutlines.h"
#include "workflow/CalculationDriver.h"

namespace {

struct AirfoilCase {
    const char* name;
    bool clockwise;
    double tolerance;
    bool merge;  // the Generate page's default, at its 2 degrees
    int pointsPerSide;
};

class SharpTipAreaTest : public PropsTest, public ::testing::WithParamInterface<AirfoilCase> {};

TEST_P(SharpTipAreaTest, AirfoilCalculatesWithAPositiveArea)
{
    model.SetTolerance(GetParam().tolerance);
    const Outline drawn = Naca0012(100.0, GetParam().pointsPerSide);
    const Outline airfoil = GetParam().clockwise ? Reversed(drawn) : drawn;
    std::vector<int> lines;
    for (size_t k = 0; k < airfoil.size(); ++k)
        lines.push_back(Draw({airfoil[k], airfoil[(k + 1) % airfoil.size()]}));

    const int id = model.GenerateSection("", SECTION_PLANE, lines, false, 0.0, kGrey, "", GetParam().merge, 2.0);
    ASSERT_NE(id, 0);
    user.ClearRecords();
    CalculateProperties(document, {id}, 1, 0.0, false, false);

    EXPECT_TRUE(user.BoxTexts().empty()) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(Section(id).propertiesCalculated);
    // Merging nearly straight lines deletes their joints: the section is the
    // drawn outline through the points that are left.
    Outline merged;
    for (const auto& corner : airfoil) {
        const bool left = std::any_of(model.m_points.begin(), model.m_points.end(), [&corner](const auto& entry) {
            return entry.second->xy[0] == corner[0] && entry.second->xy[1] == corner[1];
        });
        if (left)
            merged.push_back(corner);
    }
    if (GetParam().merge) {
        ASSERT_LT(merged.size(), airfoil.size());
    }
    const double expected = std::fabs(ShoelaceArea(merged));
    EXPECT_NEAR(Results(id)[RESULT_A], expected, 1e-9 * expected);
}

INSTANTIATE_TEST_SUITE_P(Directions, SharpTipAreaTest,
                         ::testing::Values(AirfoilCase{"CounterClockwise", false, 0.001, true, 200},
                                           AirfoilCase{"Clockwise", true, 0.001, true, 200},
                                           AirfoilCase{"CounterClockwiseFineTolerance", false, 0.0001, true, 200},
                                           AirfoilCase{"ClockwiseFineTolerance", true, 0.0001, true, 200},
                                           // Unmerged, the first line stays the short one at the tip.
                                           AirfoilCase{"CounterClockwiseUnmerged", false, 0.001, false, 100},
                                           AirfoilCase{"ClockwiseUnmergedFineTolerance", true, 0.0001, false, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
