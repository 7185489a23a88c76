/*
 * Checks GlCamera on a 400 x 200 pixel window: fitting, zooming, panning, and mapping between
 * world and window positions. It also checks the depth range floor and the column-major matrix
 * product. The fixture sets the window size before each test. Most tests fit a world rectangle
 * first, because the positions checked afterwards depend on the fitted half height and centre.
 * Window y grows downwards, so a larger world y shows at a smaller pixel row.
 */
#include "view/GlCamera.h"

#include <gtest/gtest.h>

namespace {

class Camera : public testing::Test {
protected:
    // The size is set before any fit because a fit uses the window's shape, here 2:1.
    Camera() { camera.SetWindowSize(400, 200); }

    // Maps one world point to pixels and compares each axis within 1e-9, so small rounding in the
    // camera's arithmetic still passes.
    void ExpectShowsAt(double x, double y, double px, double py)
    {
        double window[2];
        camera.WorldToWindow(x, y, window);
        EXPECT_NEAR(window[0], px, 1e-9) << x << "," << y;
        EXPECT_NEAR(window[1], py, 1e-9) << x << "," << y;
    }

    GlCamera camera;
};

TEST_F(Camera, FitKeepsTheShapeAndCentresTheRectangle)
{
    // A square of side 100 in a 2:1 window gets half height 50 and half width 100. Its centre (50,
    // 50) shows at the window centre (200, 100), and the origin shows at (100, 200).
    camera.FitToWindow(BoundingBox{{0.0, 0.0}, {100.0, 100.0}});
    // The taller side fills the height; the picture keeps its shape.
    EXPECT_DOUBLE_EQ(camera.HalfHeight(), 50.0);
    EXPECT_DOUBLE_EQ(camera.HalfWidth(), 100.0);
    ExpectShowsAt(50.0, 50.0, 200.0, 100.0);
    ExpectShowsAt(0.0, 0.0, 100.0, 200.0);

    // This box is 800 wide and 20 high, so its width decides the fit: half width 400, and with the
    // 2:1 window a half height of 200.
    camera.FitToWindow(BoundingBox{{-400.0, -10.0}, {400.0, 10.0}});
    EXPECT_DOUBLE_EQ(camera.HalfWidth(), 400.0);
}

TEST_F(Camera, FitTakesTheRectangleInTheCurrentEyeFrame)
{
    camera.FitToWindow(BoundingBox{{0.0, 0.0}, {100.0, 100.0}});
    // Fit again what the eye now sees of the world box (100..200, 0..100).
    const CTGLMatrix view = camera.ViewMatrix();
    // Both corners go through the view matrix because FitToWindow takes its rectangle in the eye
    // frame, not in world coordinates. The world box's centre (150, 50) must then land on the
    // window centre.
    const CHomoPoint a = view.Mult3DPoint({100.0, 0.0, 0.0, 1.0});
    const CHomoPoint b = view.Mult3DPoint({200.0, 100.0, 0.0, 1.0});
    BoundingBox eyeBox;
    for (const CHomoPoint& corner : {a, b}) {
        const double eye[2] = {corner.x, corner.y};
        eyeBox.Add(eye);
    }
    camera.FitToWindow(eyeBox);
    ExpectShowsAt(150.0, 50.0, 200.0, 100.0);
}

TEST_F(Camera, ZoomInAndOutByTheSameStepRestores)
{
    const double before = camera.HalfHeight();
    // Opposite steps undo each other: 0.25 then -0.25 gives back the half height up to rounding.
    camera.ZoomInOut(0.25);
    EXPECT_LT(camera.HalfHeight(), before);
    camera.ZoomInOut(-0.25);
    EXPECT_DOUBLE_EQ(camera.HalfHeight(), before);
}

TEST_F(Camera, PanMovesThePictureWithTheMouse)
{
    double before[2];
    camera.WorldToWindow(10.0, 20.0, before);
    // The pan is in pixels: the same world point moves 30 pixels right and 12 pixels up.
    camera.Pan(30.0, -12.0);
    ExpectShowsAt(10.0, 20.0, before[0] + 30.0, before[1] - 12.0);
}

TEST_F(Camera, ZoomWindowFitsTheDraggedRectangle)
{
    camera.FitToWindow(BoundingBox{{0.0, 0.0}, {400.0, 200.0}});  // one unit per pixel, y up
    // Dragged from (300, 150) up to (100, 50): the world box (100..300, 50..150).
    camera.ZoomWindow(300.0, 100.0, 50.0, 150.0);
    // The dragged box is 100 units high, so the half height becomes 50. Its centre (200, 100)
    // moves to the window centre, and its corner (300, 150) to the window's top-right pixel (400,
    // 0).
    EXPECT_DOUBLE_EQ(camera.HalfHeight(), 50.0);
    ExpectShowsAt(200.0, 100.0, 200.0, 100.0);
    ExpectShowsAt(300.0, 150.0, 400.0, 0.0);
}

TEST_F(Camera, ARectangleOfNoSizeOnlyCentres)
{
    const double before = camera.HalfHeight();
    // A box with no extent gives no scale to fit, so the half height stays and only the centre
    // moves to (5, 5).
    camera.FitToWindow(BoundingBox{{5.0, 5.0}, {5.0, 5.0}});
    EXPECT_DOUBLE_EQ(camera.HalfHeight(), before);
    ExpectShowsAt(5.0, 5.0, 200.0, 100.0);
}

TEST_F(Camera, AWindowPositionShowsTheWorldPointFoundForIt)
{
    camera.SetCentre(30.0, -20.0, 0.0);
    camera.FitToWindow(BoundingBox{{0.0, 0.0}, {100.0, 100.0}});
    camera.Pan(17.0, -9.0);
    // Half a height of 50 over 200 pixels: a pixel is 0.5 units; the window
    // centre shows the centre of the fitted rectangle moved by the pan.
    double world[2];
    camera.WindowToWorld(200.0, 100.0, world);
    EXPECT_NEAR(world[0], 30.0 + 50.0 - 17.0 * 0.5, 1e-9);
    EXPECT_NEAR(world[1], -20.0 + 50.0 - 9.0 * 0.5, 1e-9);
    // The round trip must hold at any pixel, not only at the window centre.
    camera.WindowToWorld(13.0, 171.0, world);
    ExpectShowsAt(world[0], world[1], 13.0, 171.0);
}

TEST(CameraDepth, DepthRangeNeverFallsBelowTheFloor)
{
    // The first two inputs give results below the floor, so MIN_ORTHO_DEPTH comes back. The next
    // two give results above it. A camera with nothing set has depth 500.
    EXPECT_EQ(DepthRangeFor(0.0, 0, 0, 1.0), MIN_ORTHO_DEPTH);
    EXPECT_EQ(DepthRangeFor(10.0, 1, 1, 1.0), MIN_ORTHO_DEPTH);
    EXPECT_EQ(DepthRangeFor(10.0, 30, 20, 100.0), 60000.0);
    EXPECT_EQ(DepthRangeFor(90000.0, 30, 20, 100.0), 900000.0);
    GlCamera camera;
    EXPECT_EQ(camera.Depth(), 500.0);
}

TEST(CameraMatrix, MultipliesColumnMajorMatrices)
{
    const CTGLMatrix shift = CTGLMatrix::Translation(1.0, 2.0, 3.0);
    // Two shifts by (1, 2, 3) add up: (1, 1, 1) becomes (3, 5, 7), and w stays 1.
    const CHomoPoint p = (shift * shift).Mult3DPoint({1.0, 1.0, 1.0, 1.0});
    EXPECT_DOUBLE_EQ(p.x, 3.0);
    EXPECT_DOUBLE_EQ(p.y, 5.0);
    EXPECT_DOUBLE_EQ(p.z, 7.0);
    EXPECT_DOUBLE_EQ(p.w, 1.0);
    // Element 12 holds the x shift, so the translation sits in the fourth column of column-major
    // storage.
    EXPECT_DOUBLE_EQ(shift.Data()[12], 1.0);
}

}  // namespace
