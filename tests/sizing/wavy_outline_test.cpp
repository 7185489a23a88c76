// A wavy outline (a splined or knurled shaft) is sized by its bumps, not by
// the points that draw them: its feature length is the diameter of the arcs
// its bumps turn through, and its mesh at a level about as large drawn in
// 300 points as in 1,000, never as fine as the drawing's steps.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "mesh/DomainMeshDriver.h"
#include "sections/SectionTestSupport.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/PlaneMeshSizing.h"
#include "sizing/SegmentedSection.h"

namespace {

constexpr double kPi = std::numbers::pi;

// r = 50 (1 + 0.02 cos(37 t)): 37 bumps 1 high on a circle of radius 50.
constexpr double kRadius = 50.0;
constexpr double kWave = 0.02;
constexpr int kBumps = 37;

std::array<double, 2> WaveAt(double t, int bumps = kBumps, double wave = kWave)
{
    const double r = kRadius * (1.0 + wave * std::cos(bumps * t));
    return {r * std::cos(t), r * std::sin(t)};
}

// The diameter of the arcs the wave turns through: twice its length over
// its whole turn, one way and back, summed along the curve itself.
double BumpDiameter()
{
    constexpr int kSteps = 200000;
    double length = 0.0, turn = 0.0;
    for (int k = 0; k < kSteps; ++k) {
        const auto a = WaveAt(2.0 * kPi * (k - 1) / kSteps);
        const auto b = WaveAt(2.0 * kPi * k / kSteps);
        const auto c = WaveAt(2.0 * kPi * (k + 1) / kSteps);
        length += std::hypot(c[0] - b[0], c[1] - b[1]);
        turn += std::fabs(
            std::remainder(std::atan2(c[1] - b[1], c[0] - b[0]) - std::atan2(b[1] - a[1], b[0] - a[0]), 2.0 * kPi));
    }
    return 2.0 * length / turn;
}

class WavyOutline : public SectionTest {
protected:
    // The wave drawn as `points` lines, its centre moved `dx` along x, apart
    // from the waves drawn before; the id of its section.
    int DrawWave(int points, double dx, int bumps = kBumps, double wave = kWave)
    {
        model.SetTolerance(1e-3);
        std::vector<int> curves;
        for (int k = 0; k < points; ++k) {
            const auto a = WaveAt(2.0 * kPi * k / points, bumps, wave);
            const auto b = WaveAt(2.0 * kPi * ((k + 1) % points) / points, bumps, wave);
            curves.push_back(Draw({{a[0] + dx, a[1]}, {b[0] + dx, b[1]}}));
        }
        const int id = GeneratePlane(curves);
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        return id;
    }

    // The elements of the section's mesh at the level, sized and meshed as
    // the calculation does; 0 when a domain is not meshed.
    int ElementsAt(int id, int level)
    {
        SegmentedSection segmented(Section(id));
        T_SECTION_D& cut = segmented.Section();
        AssignMeshDivisions(cut, level, 0.0);
        model.ClearFeMesh();
        for (const auto& [domainId, domain] : cut.domains) {
            if (domain->used && !GenerateDomainMesh(model, &cut, domain.get(), 1))
                return 0;
        }
        const int elements = static_cast<int>(model.m_feElements.size());
        model.ClearFeMesh();
        return elements;
    }
};

TEST_F(WavyOutline, HasTheFeatureLengthOfItsBumpsHoweverManyPointsDrawThem)
{
    // Coarse drawings turn less than the curve between their points: their
    // arcs come out a little smaller.
    const double diameter = BumpDiameter();
    double dx = 0.0;
    for (const int points : {300, 500, 1000, 3000}) {
        SCOPED_TRACE(points);
        const int id = DrawWave(points, dx += 200.0);
        ASSERT_NE(id, 0);
        const double feature = MeanFeatureLength(Section(id));
        EXPECT_GT(feature, 0.8 * diameter);
        EXPECT_LT(feature, 1.05 * diameter);
    }
}

TEST_F(WavyOutline, MeshesAtItsBumpsSizeHoweverManyPointsDrawIt)
{
    // At level 1 the mesh is no finer than a tenth of a bump's arc, where
    // elements as fine as the drawing's steps came to ten times as many;
    // the finer level takes more; three times the points cost about alike,
    // and ten times, each point a node, less than twice as much.
    const double area = kPi * kRadius * kRadius;
    const double coarsest = 0.1 * BumpDiameter();
    const int id300 = DrawWave(300, 0.0);
    const int id1000 = DrawWave(1000, 200.0);
    ASSERT_NE(id300, 0);
    ASSERT_NE(id1000, 0);
    const int level1 = ElementsAt(id300, 1);
    const int level2 = ElementsAt(id300, 2);
    const int level1Of1000 = ElementsAt(id1000, 1);
    const int id3000 = DrawWave(3000, 400.0);
    ASSERT_NE(id3000, 0);
    const int level1Of3000 = ElementsAt(id3000, 1);
    EXPECT_GT(level1, 0);
    EXPECT_LT(level1, area / (coarsest * coarsest));
    EXPECT_GT(level2, level1);
    EXPECT_GT(level1Of1000, 0);
    EXPECT_LT(level1Of1000, 1.5 * level1);
    EXPECT_GT(level1Of3000, 0);
    EXPECT_LT(level1Of3000, 2.0 * level1);
}

// A wave of 6 bumps of 5 % drawn in 36 points turns at each point by 7 to
// 26 degrees one way or back: every facet of one arc all round, drawn as
// coarsely as a disc of 36 sides. It turns back at each bump, so it is no
// disc: the disc's sizing (facets paired into sides, the mesh grown to
// about two facets away from them) is for a loop that turns one way all
// round, as the same 36 points do on the circle.
TEST_F(WavyOutline, DrawnAsCoarselyAsADiscIsNoDisc)
{
    const int wave = DrawWave(36, 0.0, 6, 0.05);
    const int circle = DrawWave(36, 200.0, 6, 0.0);
    ASSERT_NE(wave, 0);
    ASSERT_NE(circle, 0);
    const auto compact = [this](int id) {
        const T_SECTION_D& section = Section(id);
        return section.loops.size() == 1 && IsCompactRoundLoop(section, *section.loops.begin()->second);
    };
    EXPECT_FALSE(compact(wave));
    EXPECT_TRUE(compact(circle));
}

}  // namespace
