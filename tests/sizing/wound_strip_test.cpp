// A strip is one wall however it is wound, and its walls carry all its
// torsion: wound in turns along a spiral, it takes as many elements through
// its width at every level as the same strip laid straight. Judged beside a
// compact shape of its polar moment, a strip of a few turns or more seemed to
// carry a few percent of its torsion, and was given the fewer elements of
// the fins on a block; five turns came out 0.6 % high at the finest level.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "sizing/PlaneMeshSizing.h"
#include "sizing/SegmentedSection.h"
#include "sections/SectionTestSupport.h"

namespace {

constexpr double kWidth = 1.0;

class WoundStrip : public SectionTest {
protected:
    // A strip kWidth wide whose middle line runs out from radius 2 by 3 a
    // turn for four turns, 32 facets a turn, drawn as one curve; its middle
    // line's length in `length`.
    int DrawSpiral(double& length)
    {
        constexpr int kSteps = 4 * 32;
        const auto at = [](int k, double offset) {
            const double t = 2.0 * std::numbers::pi * k / 32.0;
            const double r = 2.0 + 3.0 * t / (2.0 * std::numbers::pi) + offset;
            return std::array<double, 2>{r * std::cos(t), r * std::sin(t)};
        };
        Polyline points;
        const auto add = [&](const std::array<double, 2>& p) { points.push_back({p[0], p[1]}); };
        for (int k = 0; k <= kSteps; ++k)
            add(at(k, kWidth / 2.0));
        for (int k = kSteps; k >= 0; --k)
            add(at(k, -kWidth / 2.0));
        points.push_back(points.front());
        length = 0.0;
        for (int k = 0; k < kSteps; ++k) {
            const auto a = at(k, 0.0), b = at(k + 1, 0.0);
            length += std::hypot(b[0] - a[0], b[1] - a[1]);
        }
        return GeneratePlane({Draw(points)});
    }

    // The nodes the level's sizing spaces along the section's boundary.
    int BoundaryDivisionsAt(int id, int level)
    {
        SegmentedSection segmented(Section(id));
        T_SECTION_D& cut = segmented.Section();
        AssignMeshDivisions(cut, level, 0.0);
        int divisions = 0;
        for (const auto& [curveId, curve] : cut.curves)
            divisions += curve->meshDivisions;
        return divisions;
    }
};

// Nodes spaced a width over n along both faces of a wall of length L: about
// 2 n L / width of them, the spiral's as many as the straight strip's.
TEST_F(WoundStrip, TakesAsManyElementsThroughItsWidthAsLaidStraight)
{
    model.SetTolerance(1e-4);
    double length = 0.0;
    const int spiral = DrawSpiral(length);
    ASSERT_NE(spiral, 0) << ::testing::PrintToString(user.BoxTexts());
    const int straight = GeneratePlane(DrawRectangle(0, 100, length, 100 + kWidth));
    ASSERT_NE(straight, 0);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const int wound = BoundaryDivisionsAt(spiral, level), laid = BoundaryDivisionsAt(straight, level);
        ASSERT_GT(wound, 0);
        ASSERT_GT(laid, 0);
        // Judged as minor walls: 0.78 of the straight strip's at the second
        // level, 0.55 at the finest.
        EXPECT_NEAR(static_cast<double>(wound) / laid, 1.0, 0.1) << wound << " against " << laid;
    }
}

}  // namespace
