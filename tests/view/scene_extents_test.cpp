/*
 * Checks the bounding box that CScene reports for its active entities. It covers an empty scene,
 * one point, curve width bands while widths show, boxes taken through a matrix over shown points
 * only, and depth extents. Each test adds entities to the fake document and rebuilds the display
 * lists before asking.
 */
#include "view/GlCamera.h"
#include "view/Scene.h"
#include "view/support/FakeViewDocument.h"

#include <gtest/gtest.h>

namespace {

class SceneExtents : public testing::Test {
protected:
    SceneExtents() { scene.ResetDefaults(); }

    void Rebuild()
    {
        DisplayListPlan lists;
        scene.BuildDisplayLists(lists);
    }

    FakeViewDocument document;
    CScene scene{&document};
    BoundingBox box;
};

TEST_F(SceneExtents, EmptySceneHasNoExtents)
{
    Rebuild();
    // With no entities the call reports false and leaves the box empty.
    EXPECT_FALSE(scene.GetActiveExtents(CTGLMatrix(), box));
    EXPECT_TRUE(box.Empty());
    EXPECT_TRUE(scene.HasFewerThanTwoPoints());
}

TEST_F(SceneExtents, OnePointGivesABoxOfNoSize)
{
    document.AddPoint(1, 30, 40);
    Rebuild();
    ASSERT_TRUE(scene.GetActiveExtents(CTGLMatrix(), box));
    EXPECT_EQ(box.low[0], 30.0);
    EXPECT_EQ(box.high[0], 30.0);
    EXPECT_EQ(box.low[1], 40.0);
    EXPECT_EQ(box.high[1], 40.0);
    // A single point still counts as fewer than two, though it gives a box.
    EXPECT_TRUE(scene.HasFewerThanTwoPoints());
}

TEST_F(SceneExtents, WidthBandsWidenTheBoxWhileWidthsShow)
{
    document.AddPoint(1, 0, 0);
    document.AddPoint(2, 100, 0);
    document.AddPoint(3, 50, 80);
    // Curve 1 runs from (0,0) to (100,0), 20 wide and aligned left, so its band reaches y = 20;
    // free point 3 at y = 80 sets the top.
    document.AddCurve(1, {1, 2}, 20.0, ALIGN_LEFT);
    Rebuild();
    ASSERT_TRUE(scene.GetActiveExtents(CTGLMatrix(), box));
    EXPECT_NEAR(box.low[0], 0.0, 1e-9);
    EXPECT_NEAR(box.low[1], 0.0, 1e-9);
    EXPECT_NEAR(box.high[0], 100.0, 1e-9);
    EXPECT_NEAR(box.high[1], 80.0, 1e-9);  // the free point 3; the band reaches 20

    // No rebuild follows: the extents are expected to follow the moved coordinate at once, so the
    // band's 20 becomes the top; with widths hidden the top is point 3's 5.
    document.model->m_points[3]->xy[1] = 5.0;
    ASSERT_TRUE(scene.GetActiveExtents(CTGLMatrix(), box));
    EXPECT_NEAR(box.high[1], 20.0, 1e-9);

    scene.m_showCurveWidths = false;
    ASSERT_TRUE(scene.GetActiveExtents(CTGLMatrix(), box));
    EXPECT_NEAR(box.high[1], 5.0, 1e-9);
}

TEST_F(SceneExtents, BoxIsInTheFrameOfTheMatrixAndOnlyOfShownPoints)
{
    document.AddPoint(1, 0, 0);
    document.AddPoint(2, 10, 10);
    document.AddPoint(3, 1000, 1000);
    Rebuild();
    // Point 3 leaves the active set, and the translation by (−5, 1) moves the box (0,0)…(10,10) to
    // (−5,1)…(5,11).
    scene.m_active[KIND_POINT].erase(PointKey(3));
    ASSERT_TRUE(scene.GetActiveExtents(CTGLMatrix::Translation(-5.0, 1.0, 0.0), box));
    EXPECT_EQ(box.low[0], -5.0);
    EXPECT_EQ(box.low[1], 1.0);
    EXPECT_EQ(box.high[0], 5.0);
    EXPECT_EQ(box.high[1], 11.0);
}

TEST_F(SceneExtents, DepthExtentsAreNeverReported)
{
    document.AddPoint(1, 0, 0);
    document.AddPoint(2, 10, 10);
    Rebuild();
    EXPECT_FALSE(scene.GetDepthExtents(box));
    EXPECT_TRUE(box.Empty());
}

}  // namespace
