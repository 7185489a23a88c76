// A toothed rim (a gear's) is sized by the disc inside its teeth, not by
// the narrow gaps between them: its feature length is that disc's
// diameter. Outlines that turn back and forth otherwise keep their own
// sizing: a wave without corners by its bumps, a star's deep points, a
// shaft with a few teeth.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sections/SectionTestSupport.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/ToothedOutlines.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A rim of `teeth` trapezoid teeth between radii `root` and `tip`, each
// pitch: a root corner, a tip from 0.2 to 0.5 of the pitch, a root corner
// again at 0.7.
std::vector<std::array<double, 2>> RimPoints(int teeth, double root, double tip)
{
    std::vector<std::array<double, 2>> points;
    const double pitch = 2.0 * kPi / teeth;
    for (int k = 0; k < teeth; ++k) {
        for (const auto& [share, r] : {std::pair{0.0, root}, {0.2, tip}, {0.5, tip}, {0.7, root}}) {
            const double a = (k + share) * pitch;
            points.push_back({r * std::cos(a), r * std::sin(a)});
        }
    }
    return points;
}

// r = 50 (1 + wave cos(bumps t)) in `points` points.
std::vector<std::array<double, 2>> WavePoints(int points, int bumps, double wave)
{
    std::vector<std::array<double, 2>> at;
    for (int k = 0; k < points; ++k) {
        const double t = 2.0 * kPi * k / points, r = 50.0 * (1.0 + wave * std::cos(bumps * t));
        at.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return at;
}

struct RimRow {
    std::string name;
    std::vector<std::array<double, 2>> points;
    double core;  // the disc inside the teeth's radius; 0 for no toothed rim
};

void PrintTo(const RimRow& row, std::ostream* os) { *os << row.name; }

class ToothedOutline : public SectionTest, public ::testing::WithParamInterface<RimRow> {};

TEST_P(ToothedOutline, WeighsAsTheDiscInsideItsTeethOnlyWhenToothed)
{
    const RimRow& row = GetParam();
    model.SetTolerance(1e-3);
    std::vector<int> curves;
    for (std::size_t k = 0; k < row.points.size(); ++k) {
        const auto& a = row.points[k];
        const auto& b = row.points[(k + 1) % row.points.size()];
        curves.push_back(Draw({{a[0], a[1]}, {b[0], b[1]}}));
    }
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    const T_SECTION_D& section = Section(id);
    double core = -1.0;
    for (const auto& [loopId, loop] : section.loops) {
        if (loop->kind == LOOP_DOMAIN_OUTLINE)
            core = ToothedCoreRadius(section, *loop);
    }
    EXPECT_NEAR(core, row.core, 1e-9);
    if (row.core > 0.0) {
        EXPECT_NEAR(MeanFeatureLength(section), 2.0 * row.core, 1e-9);
    }
}

std::vector<RimRow> Rows()
{
    std::vector<std::array<double, 2>> star;
    for (int k = 0; k < 48; ++k) {
        const double r = k % 2 == 0 ? 50.0 : 30.0, a = kPi * k / 24.0;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return {{"gear of 40 teeth 4 deep", RimPoints(40, 46.0, 50.0), 46.0},
            {"gear of 200 teeth 1.5 deep", RimPoints(200, 48.5, 50.0), 48.5},
            {"shaft of 8 teeth", RimPoints(8, 46.0, 50.0), 0.0},
            {"star of 24 points 20 deep", star, 0.0},
            {"wave of 37 bumps in 1000 points", WavePoints(1000, 37, 0.02), 0.0}};
}

INSTANTIATE_TEST_SUITE_P(Rims, ToothedOutline, ::testing::ValuesIn(Rows()));

}  // namespace
