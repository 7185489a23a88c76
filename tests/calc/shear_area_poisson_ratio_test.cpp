// The shear areas across every Poisson's ratio the materials take: on a
// rectangle they follow the ratio smoothly up to 0.5 - 1e-6, the ratio moves
// them no more than Cowper's shear coefficient moves, and near 0.5 they stand
// still (a rectangle's shear coefficient changes by less than 0.1 % between
// 0.49 and 0.5); a channel keeps its reference values there. A solid model
// whose elements lock under the volume change read the rectangle's up to
// 17 % high at 0.499999, and the channel's 150 %.

#include <gtest/gtest.h>

#include <cmath>

#include "calc/PropsTestSupport.h"
#include "calc/ReferenceSections.h"

namespace {

// Up to 1/22 the elements are the plain ones; above, they turn towards those
// that relieve the volume change, so the table is dense past that seam.
constexpr double kRatios[] = {0.0, 0.05, 0.07, 0.1, 0.2, 0.3, 0.4, 0.45, 0.49, 0.499, 0.4999, 0.49999, 0.499999};
constexpr double kLargestRatio = 0.5 - 1e-6;

// Cowper's shear coefficient of a rectangle: an independent measure of how
// much the ratio can move it.
double CowperRectangleCoefficient(double poisson) { return 10.0 * (1.0 + poisson) / (12.0 + 11.0 * poisson); }

class ShearAreaPoissonRatioTest : public PropsTest {
protected:
    // The steel section of the curves, generated once.
    void Generate(const std::vector<int>& curves)
    {
        const int id = props_shapes::GenerateSteelSection(model, curves);
        ASSERT_NE(id, 0);
        section = &FoundRecord(model.FindSection(id), "section", id);
        model.BeginUndoAction();
    }

    // Asx and Asy of the section with the steel's ratio, at the level, with
    // no line saying that they may be off.
    void Calculate(double poisson, int level, double (&areas)[2])
    {
        SCOPED_TRACE(poisson);
        T_MATERIAL_D* steel = model.FindMaterial(1);
        ASSERT_NE(steel, nullptr);
        steel->poissonRatio = poisson;
        ASSERT_TRUE(model.MeshPlaneSection(section, level, 0.0)) << ::testing::PrintToString(user.BoxTexts());
        ASSERT_TRUE(model.CalcPlaneSectionProperties(section)) << ::testing::PrintToString(user.BoxTexts());
        areas[0] = section->results[RESULT_ASX];
        areas[1] = section->results[RESULT_ASY];
        model.ClearFeMesh();
        for (const std::string& line : user.lines)
            EXPECT_EQ(line.find("* Shear areas of plane section"), std::string::npos) << line;
    }

    T_SECTION_D* section = nullptr;
};

class RectangleAtLevel : public ShearAreaPoissonRatioTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Levels, RectangleAtLevel, ::testing::Values(3, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_P(RectangleAtLevel, ShearAreasFollowTheRatioSmoothlyUpToHalf)
{
    model.SetTolerance(0.1);
    ASSERT_NO_FATAL_FAILURE(Generate(props_shapes::DrawRectangle(model, 200, 100)));
    double areas[std::size(kRatios)][2] = {};
    for (std::size_t r = 0; r < std::size(kRatios); ++r)
        ASSERT_NO_FATAL_FAILURE(Calculate(kRatios[r], GetParam(), areas[r]));

    const double cowperSpread = CowperRectangleCoefficient(0.5) / CowperRectangleCoefficient(0.0) - 1.0;
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d == 0 ? "Asx" : "Asy");
        // 5/6 of the area at a ratio of 0, within the meshes' own error.
        EXPECT_NEAR(areas[0][d] / 20000.0, 5.0 / 6.0, 0.025);
        // One direction all the way, up to rounding.
        const double direction = areas[1][d] < areas[0][d] ? -1.0 : 1.0;
        for (std::size_t r = 1; r < std::size(kRatios); ++r) {
            EXPECT_GE(direction * (areas[r][d] - areas[r - 1][d]), -1e-7 * areas[0][d]) << kRatios[r];
            EXPECT_LT(std::fabs(areas[r][d] / areas[0][d] - 1.0), cowperSpread) << kRatios[r];
        }
        constexpr std::size_t at049 = 8, last = std::size(kRatios) - 1;
        static_assert(kRatios[at049] == 0.49);
        EXPECT_LT(std::fabs(areas[last][d] / areas[at049][d] - 1.0), 0.001);
    }
}

// The channel's reference values hold for a ratio of 0; the ratio moves them
// far less than the 2 % that bounds the middle level there.
TEST_F(ShearAreaPoissonRatioTest, AChannelKeepsItsReferenceShearAreasAtTheLargestRatio)
{
    const reference_sections::ReferenceSection& channel = reference_sections::Sections()[1];
    ASSERT_STREQ(channel.name, "Channel200x80");
    ASSERT_NO_FATAL_FAILURE(Generate(reference_sections::DrawReferenceSection(model, channel)));
    double areas[2] = {};
    ASSERT_NO_FATAL_FAILURE(Calculate(kLargestRatio, 3, areas));
    EXPECT_NEAR(areas[0] / channel.shearAreaX, 1.0, 0.02);
    EXPECT_NEAR(areas[1] / channel.shearAreaY, 1.0, 0.02);
}

}  // namespace
