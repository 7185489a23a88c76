// A closed wall that turns round without a corner, a thin tube, is meshed in
// elements many times longer along it than through it: its shear flow runs
// round it, even through the wall, and its warping varies over lengths of
// its radius. Square elements brought a tube whose wall is a 3,000th of its
// diameter 77,760 elements at the coarse level and half a million at the
// middle one. A wall with corners (a box) keeps its square elements, which
// its corners need.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "LevelMesh.h"
#include "sections/SectionTestSupport.h"

namespace {

class ClosedWall : public SectionTest {
protected:
    // A tube of diameter 100, its faces 360-gons drawn as one curve each,
    // the wall `thickness` thick; the id of its section.
    int DrawTube(double thickness)
    {
        model.SetTolerance(thickness / 10.0);
        const int outer = DrawCircle(0, 0, 50.0, 360);
        const int inner = DrawCircle(0, 0, 50.0 - thickness, 360);
        const int id = GeneratePlane({outer, inner});
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        return id;
    }

    // The elements of the section's mesh at the level and the quadrilaterals'
    // largest ratio of their longer to their shorter mid-line, sized and
    // meshed as the calculation does; 0 elements when a domain is not meshed.
    std::pair<int, double> MeshAt(int id, int level)
    {
        if (!MeshAtLevel(model, Section(id), level))
            return {0, 0.0};
        double stretch = 1.0;
        for (const auto& [elementId, element] : model.m_feElements) {
            if (element->nodeIds.size() != 4)
                continue;
            std::array<std::array<double, 2>, 4> p;
            for (int i = 0; i < 4; ++i) {
                const auto& xy = model.m_feNodes.at(element->nodeIds[i])->xy;
                p[i] = {xy[0], xy[1]};
            }
            const auto midLine = [&](int a, int b, int c, int d) {
                return std::hypot((p[a][0] + p[b][0] - p[c][0] - p[d][0]) / 2.0,
                                  (p[a][1] + p[b][1] - p[c][1] - p[d][1]) / 2.0);
            };
            const double one = midLine(0, 3, 1, 2), other = midLine(0, 1, 3, 2);
            stretch = std::max(stretch, std::max(one, other) / std::min(one, other));
        }
        const int elements = static_cast<int>(model.m_feElements.size());
        model.ClearFeMesh();
        return {elements, stretch};
    }
};

TEST_F(ClosedWall, AThinTubeTakesElementsLongAlongItsWallInLevelOrder)
{
    const int id = DrawTube(100.0 / 3000.0);
    ASSERT_NE(id, 0);
    int before = 0;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const auto [elements, stretch] = MeshAt(id, level);
        EXPECT_GT(elements, 0);
        EXPECT_GE(elements, before);
        before = elements;
        // Square elements, two through the wall at the coarse level, bring
        // about 2 pi r / (t / 2) * 2 of them: 75,000.
        EXPECT_LT(elements, 20'000);
        // Long along the wall, yet within the mesh check's 15.
        EXPECT_GT(stretch, level == 1 ? 4.0 : 1.5);
        EXPECT_LT(stretch, 15.0);
    }
}

TEST_F(ClosedWall, ABoxKeepsElementsAsLongAsWideAtItsCorners)
{
    // A square hollow 100 wide, its wall 1 thick: corners, no stretch.
    model.SetTolerance(0.01);
    const std::vector<int> outer = DrawRectangle(0, 0, 100, 100);
    const std::vector<int> inner = DrawRectangle(1, 1, 99, 99);
    std::vector<int> curves = outer;
    curves.insert(curves.end(), inner.begin(), inner.end());
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0);
    const auto [elements, stretch] = MeshAt(id, 1);
    EXPECT_GT(elements, 0);
    EXPECT_LT(stretch, 4.0);
}

}  // namespace
