// The limbs of a section's walls: the wall sides joined at corners that
// bulge out of the material, parted where a corner cuts into it; a face
// running straight on turns nowhere.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "sizing/WallLimbs.h"
#include "sizing/WallThickness.h"
#include "sections/SectionTestSupport.h"

namespace {

using Outline = std::vector<std::array<double, 2>>;  // corners

class WallLimbsTest : public SectionTest {
protected:
    // The outline drawn as lines and generated; the section's id.
    int Generate(const Outline& corners)
    {
        std::vector<int> curves;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto& a = corners[i];
            const auto& b = corners[(i + 1) % corners.size()];
            curves.push_back(Draw({{a[0], a[1]}, {b[0], b[1]}}));
        }
        return GeneratePlane(curves);
    }

    // The limb of the line between two corners of the section.
    static WallLimb LimbOfLine(const T_SECTION_D& section, const std::map<int, WallLimb>& limbs,
                               std::array<double, 2> a, std::array<double, 2> b)
    {
        for (const int curveId : CurvesBetween(section, a, b)) {
            if (limbs.count(curveId) != 0)
                return limbs.at(curveId);
        }
        ADD_FAILURE() << "no limb along that line";
        return {};
    }
};

// An I 356 deep with flanges 58 wide and 45 thick on a web 11.1 thick:
// each flange is one limb as long as it is wide, its outer face, ends and
// inner faces joined at their outward corners, reaching (58 - 11.1) / 2
// from the web to its free ends; each face of the web is one
// of its own, parted from the flanges where it meets them. All are joined
// to other material there; the flanges carry nearly all of the torsion.
// Only the web's faces run from joint to joint, turning out nowhere.
TEST_F(WallLimbsTest, FlangesAreLimbsAsLongAsTheyAreWideAndTheWebFacesOthers)
{
    const double left = (58 - 11.1) / 2, right = left + 11.1;
    const int id = Generate({{0, 0}, {58, 0}, {58, 45}, {right, 45}, {right, 311}, {58, 311}, {58, 356},
                             {0, 356}, {0, 311}, {left, 311}, {left, 45}, {0, 45}});
    ASSERT_NE(id, 0);
    const T_SECTION_D& section = Section(id);
    const std::map<int, WallLimb> limbs = LimbsOfWalls(section, WallsOfCurves(section, 356 / 4.0));
    for (const auto& [a, b] : std::vector<std::array<std::array<double, 2>, 2>>{
             {{{0, 0}, {58, 0}}}, {{{58, 0}, {58, 45}}}, {{{58, 45}, {right, 45}}}, {{{left, 45}, {0, 45}}},
             {{{0, 356}, {0, 311}}}, {{{left, 311}, {0, 311}}}}) {
        const WallLimb flange = LimbOfLine(section, limbs, a, b);
        EXPECT_DOUBLE_EQ(flange.length, 58.0);
        EXPECT_DOUBLE_EQ(flange.outstand, left);
        EXPECT_GT(flange.torsionShare, 0.45);
        EXPECT_TRUE(flange.joined);
        EXPECT_FALSE(flange.betweenJoints);
    }
    for (const double x : {left, right}) {
        const WallLimb webFace = LimbOfLine(section, limbs, {x, 45}, {x, 311});
        EXPECT_DOUBLE_EQ(webFace.length, 266.0);
        EXPECT_LT(webFace.torsionShare, 0.02);
        EXPECT_TRUE(webFace.joined);
        EXPECT_TRUE(webFace.betweenJoints);
    }
}

// A channel's back, flange faces and tips are one limb, as long as its back
// and reaching 72.5 from the web's inner face, which, between the corners
// that cut into the material, is another.
TEST_F(WallLimbsTest, ACornerIntoTheMaterialEndsALimb)
{
    const int id = Generate({{0, 0}, {80, 0}, {80, 11}, {7.5, 11}, {7.5, 189}, {80, 189}, {80, 200}, {0, 200}});
    ASSERT_NE(id, 0);
    const T_SECTION_D& section = Section(id);
    const std::map<int, WallLimb> limbs = LimbsOfWalls(section, WallsOfCurves(section, 50.0));
    EXPECT_DOUBLE_EQ(LimbOfLine(section, limbs, {80, 11}, {7.5, 11}).length, 200.0);
    EXPECT_DOUBLE_EQ(LimbOfLine(section, limbs, {80, 0}, {80, 11}).length, 200.0);
    EXPECT_DOUBLE_EQ(LimbOfLine(section, limbs, {80, 0}, {80, 11}).outstand, 72.5);
    EXPECT_DOUBLE_EQ(LimbOfLine(section, limbs, {7.5, 11}, {7.5, 189}).length, 178.0);
    EXPECT_FALSE(LimbOfLine(section, limbs, {80, 0}, {80, 11}).betweenJoints);
    EXPECT_TRUE(LimbOfLine(section, limbs, {7.5, 11}, {7.5, 189}).betweenJoints);
}

// The I's web with its left face drawn as two lines meeting halfway and its
// right face as one curve through a point halfway, the bottom flange's outer
// face and its lower left inner face each as two lines: a face drawn in
// pieces is one side, as long as the face, and where it runs straight on it
// turns nowhere out of the material, so each web face still runs from
// joint to joint and the flange reaches its whole outstand.
TEST_F(WallLimbsTest, AFaceDrawnInPiecesIsOneSide)
{
    const double left = (58 - 11.1) / 2, right = left + 11.1;
    std::vector<int> curves;
    for (const Polyline& piece : std::vector<Polyline>{{{0, 0}, {29, 0}},
                                                       {{29, 0}, {58, 0}},
                                                       {{58, 0}, {58, 45}},
                                                       {{58, 45}, {right, 45}},
                                                       {{right, 45}, {right, 178}, {right, 311}},
                                                       {{right, 311}, {58, 311}},
                                                       {{58, 311}, {58, 356}},
                                                       {{58, 356}, {0, 356}},
                                                       {{0, 356}, {0, 311}},
                                                       {{0, 311}, {left, 311}},
                                                       {{left, 311}, {left, 178}},
                                                       {{left, 178}, {left, 45}},
                                                       {{left, 45}, {left / 2, 45}},
                                                       {{left / 2, 45}, {0, 45}},
                                                       {{0, 45}, {0, 0}}})
        curves.push_back(Draw(piece));
    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0);
    const T_SECTION_D& section = Section(id);
    const std::map<int, WallLimb> limbs = LimbsOfWalls(section, WallsOfCurves(section, 356 / 4.0));
    for (const auto& [a, b] : std::vector<std::array<std::array<double, 2>, 2>>{
             {{{left, 311}, {left, 178}}}, {{{left, 178}, {left, 45}}}, {{{right, 45}, {right, 311}}}}) {
        const WallLimb webFace = LimbOfLine(section, limbs, a, b);
        EXPECT_TRUE(webFace.joined);
        EXPECT_TRUE(webFace.betweenJoints);
        EXPECT_DOUBLE_EQ(webFace.length, 266.0);
    }
    const WallLimb flange = LimbOfLine(section, limbs, {0, 0}, {29, 0});
    EXPECT_FALSE(flange.betweenJoints);
    EXPECT_DOUBLE_EQ(flange.length, 58.0);
    EXPECT_DOUBLE_EQ(flange.outstand, left);
}

// A tee's stem ends free: its faces turn out at its tip, so it runs from
// its joint to nothing.
TEST_F(WallLimbsTest, AStemEndingFreeIsNotBetweenJoints)
{
    const int id = Generate({{0, 0}, {100, 0}, {100, 10}, {55, 10}, {55, 120}, {45, 120}, {45, 10}, {0, 10}});
    ASSERT_NE(id, 0);
    const T_SECTION_D& section = Section(id);
    const std::map<int, WallLimb> limbs = LimbsOfWalls(section, WallsOfCurves(section, 30.0));
    const WallLimb stemFace = LimbOfLine(section, limbs, {55, 10}, {55, 120});
    EXPECT_TRUE(stemFace.joined);
    EXPECT_FALSE(stemFace.betweenJoints);
    EXPECT_DOUBLE_EQ(stemFace.length, 110.0);
    EXPECT_DOUBLE_EQ(stemFace.outstand, 110.0);
}

// A ring 200 / 190 cut open by a slit 20 wide, each arc in 36 lines: its inner
// face turns into the material by a facet's 10 degrees at each point, which
// joins it but is no corner a limb reaches from.
TEST_F(WallLimbsTest, AnArcsFacetsAreNoCornerALimbReachesFrom)
{
    Outline corners;
    const auto arc = [&corners](double radius, int from, int to) {
        const double start = std::asin(10.0 / radius);
        for (int k = from;; k += from < to ? 1 : -1) {
            const double angle = start + (2.0 * std::numbers::pi - 2.0 * start) * k / 36;
            corners.push_back({radius * std::cos(angle), k == 0 ? 10.0 : k == 36 ? -10.0 : radius * std::sin(angle)});
            if (k == to)
                break;
        }
    };
    arc(200, 0, 36);
    arc(190, 36, 0);
    const int id = Generate(corners);
    ASSERT_NE(id, 0);
    const T_SECTION_D& section = Section(id);
    const std::map<int, WallLimb> limbs = LimbsOfWalls(section, WallsOfCurves(section, 100.0));
    ASSERT_EQ(limbs.size(), 74u);
    for (const auto& [curveId, limb] : limbs) {
        EXPECT_TRUE(limb.joined);
        EXPECT_DOUBLE_EQ(limb.outstand, 0.0);
    }
}

// A square is a wall of 20 across when walls up to 250 are searched, but a
// limb of nothing: joined to no other material, however its sides are drawn
// and whichever way its outline runs.
TEST_F(WallLimbsTest, ALoneBlockIsJoinedToNothing)
{
    const struct {
        const char* drawing;
        Outline corners;
    } cases[] = {
        {"a line a side", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}},
        {"a side in two, counter-clockwise", {{0, 0}, {10, 0}, {20, 0}, {20, 20}, {0, 20}}},
        {"a side in two, clockwise", {{0, 0}, {0, 20}, {20, 20}, {20, 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        const int id = Generate(c.corners);
        ASSERT_NE(id, 0);
        const T_SECTION_D& section = Section(id);
        const std::map<int, WallLimb> limbs = LimbsOfWalls(section, WallsOfCurves(section, 250.0));
        ASSERT_EQ(limbs.size(), c.corners.size());
        for (const auto& [curveId, limb] : limbs) {
            EXPECT_DOUBLE_EQ(limb.length, 20.0);
            EXPECT_DOUBLE_EQ(limb.torsionShare, 1.0);
            EXPECT_FALSE(limb.joined);
            EXPECT_DOUBLE_EQ(limb.outstand, 0.0);
        }
    }
}

}  // namespace
