// Two rules of the mesh sizing, each on a section that needs it: a curve
// passing close to another part of the boundary is graded finer there (a
// pinch), and points of two closed curves that coincide but for rounding
// are no gap to size the mesh by.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "sizing/PlaneMeshSizing.h"
#include "calc/PropsTestSupport.h"

namespace {

class MeshSizingGuardTest : public PropsTest {
protected:
    // The section's curve that runs between the two points, either way.
    const T_SCURVE_D& CurveBetween(const T_SECTION_D& section, const double a[2], const double b[2]) const
    {
        const auto at = [&section](int pointId, const double xy[2]) {
            const T_POINT_D* point = section.FindPoint(pointId);
            return point && point->xy[0] == xy[0] && point->xy[1] == xy[1];
        };
        for (const auto& [id, curve] : section.curves) {
            const int first = curve->pointIds.front(), last = curve->pointIds.back();
            if ((at(first, a) && at(last, b)) || (at(first, b) && at(last, a)))
                return *curve;
        }
        ADD_FAILURE() << "no curve between the points";
        return *section.curves.begin()->second;
    }
};

// A plate 100 square with a round hole of radius 20 that comes within 2 of
// its bottom side at x = 50: the bottom side is graded finer there, at
// least twice as finely as along the rest of it; the top side, far from
// the hole, keeps its plain divisions.
TEST_F(MeshSizingGuardTest, ASideBesideANarrowLigamentIsGradedThere)
{
    std::vector<int> curves = DrawRectangle(0, 0, 100, 100);
    curves.push_back(DrawCircle(50, 22, 20, 36));
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    T_SECTION_D& section = *model.FindSection(id);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        AssignMeshDivisions(section, level, 0.0);
        const double lowerLeft[2] = {0, 0}, lowerRight[2] = {100, 0}, upperLeft[2] = {0, 100},
                     upperRight[2] = {100, 100};
        const T_SCURVE_D& bottom = CurveBetween(section, lowerLeft, lowerRight);
        const T_SCURVE_D& top = CurveBetween(section, upperLeft, upperRight);
        EXPECT_TRUE(top.meshPinches.empty());
        const double own = bottom.meshOwnSpacing;
        ASSERT_GT(own, 0.0);
        bool nearLigament = false;
        for (const auto& [at, spacing] : bottom.meshPinches) {
            EXPECT_LT(spacing, own / 2.0);
            nearLigament = nearLigament || std::fabs(at - 50.0) <= own;
        }
        EXPECT_TRUE(nearLigament) << ::testing::PrintToString(bottom.meshPinches) << " own " << own;
    }
}

// A disc of radius 50 with a hole of radius 10 drawn beside its edge, both
// closed curves of 36 segments; the hole's start is then moved to 1e-8 from
// the disc's start at (50, 0), where the two coincide but for rounding
// (within 1e-9 of the extent). The curves are sized by their own segments,
// not by that hair of a gap: tens of divisions each, not billions.
TEST_F(MeshSizingGuardTest, PointsCoincidingButForRoundingAreNoGap)
{
    const int disc = DrawCircle(0, 0, 50, 36);
    const int hole = DrawCircle(30, 0, 10, 36);
    const int id = GeneratePlane({disc, hole});
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    T_SECTION_D& section = *model.FindSection(id);
    int moved = 0;
    for (auto& [pointId, point] : section.points) {
        if (point->xy[0] == 40.0 && point->xy[1] == 0.0) {
            point->xy[0] = 50.0 - 1e-8;
            ++moved;
        }
    }
    ASSERT_EQ(moved, 1);
    for (int level = 1; level <= 5; ++level) {
        AssignMeshDivisions(section, level, 0.0);
        for (const auto& [curveId, curve] : section.curves) {
            EXPECT_GT(curve->meshDivisions, 0) << "level " << level;
            EXPECT_LT(curve->meshDivisions, 1000) << "level " << level;
        }
    }
}

}  // namespace
