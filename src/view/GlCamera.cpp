/*
 * Plain arithmetic for a top-view orthographic camera: CTGLMatrix holds 4x4 matrices column by
 * column, and GlCamera keeps the window size in pixels, the centre, a pan offset in eye units and
 * the half-height of the eye box. Zooming changes only the half-height, and panning changes only
 * the pan, scaled by UnitsPerPixel. Window, eye and world positions convert through UnitsPerPixel
 * and the view matrix, which only translates. UnitsPerPixel depends on the window height, so
 * SetWindowSize must run before any conversion gives current answers.
 */
#include "view/GlCamera.h"

#include <algorithm>
#include <cmath>

// The diagonal of a column-major identity sits at indices 0, 5, 10 and 15.
CTGLMatrix::CTGLMatrix() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

CTGLMatrix CTGLMatrix::Translation(double x, double y, double z)
{
    CTGLMatrix matrix;
    // Column-major storage puts the translation in the fourth column, indices 12 to 14.
    matrix.m_[12] = x;
    matrix.m_[13] = y;
    matrix.m_[14] = z;
    return matrix;
}

CHomoPoint CTGLMatrix::Mult3DPoint(const CHomoPoint& p) const
{
    const double in[4] = {p.x, p.y, p.z, p.w};
    double out[4];
    // Computes out = M * in with the point as a column vector; with w = 1 the translation is
    // added, and with w = 0 it is ignored.
    for (int row = 0; row < 4; ++row) {
        out[row] = 0.0;
        for (int column = 0; column < 4; ++column)
            out[row] += At(row, column) * in[column];
    }
    return CHomoPoint{out[0], out[1], out[2], out[3]};
}

CTGLMatrix CTGLMatrix::operator*(const CTGLMatrix& right) const
{
    CTGLMatrix product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * right.At(k, column);
            // The product is written in the same layout that At reads; applied to a point, it
            // applies `right` first and then this matrix.
            product.m_[column * 4 + row] = sum;
        }
    }
    return product;
}

double DepthRangeFor(double diagonal, int gridCountX, int gridCountY, double gridSize)
{
    // The grid runs from -count to +count nodes, so it spans 2 * count * size; counts of 30 and a
    // size of 100 give 6000, and a depth of 60000.
    const double gridX = 2.0 * gridCountX * gridSize;
    const double gridY = 2.0 * gridCountY * gridSize;
    return std::max(10.0 * std::max({gridX, gridY, diagonal}), MIN_ORTHO_DEPTH);
}

void GlCamera::SetWindowSize(int width, int height)
{
    // Clamping to 1 keeps Aspect and UnitsPerPixel from dividing by zero when the window reports a
    // zero size.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

double GlCamera::Aspect() const
{
    return static_cast<double>(width_) / height_;
}

void GlCamera::SetCentre(double x, double y, double z)
{
    centre_[0] = x;
    centre_[1] = y;
    centre_[2] = z;
}

CTGLMatrix GlCamera::ViewMatrix() const
{
    return CTGLMatrix::Translation(pan_[0] - centre_[0], pan_[1] - centre_[1], -centre_[2]);
}

double GlCamera::UnitsPerPixel() const
{
    // The eye box is 2 * halfHeight tall across `height` pixels; a half-height of 1000 over 500
    // pixels gives 4 units per pixel.
    return 2.0 * halfHeight_ / height_;
}

void GlCamera::ZoomInOut(double step)
{
    // Exponential, so equal steps give equal ratios and a step in and out
    // cancel; a button click (50) is about x1.1, a wheel notch (120) x1.27.
    halfHeight_ /= std::exp(step / ZOOM_STEP_PER_E);
}

void GlCamera::Pan(double dxPixels, double dyPixels)
{
    // Window y grows downward and eye y grows upward, so dy is subtracted.
    pan_[0] += dxPixels * UnitsPerPixel();
    pan_[1] -= dyPixels * UnitsPerPixel();
}

void GlCamera::ZoomWindow(double x1, double x2, double y2, double y1)
{
    double first[2];
    double second[2];
    // The corners pair as (x1, y1) and (x2, y2) whatever the parameter order. The box takes
    // whichever values are least and greatest, so the drag direction does not matter.
    WindowToEye(x1, y1, first);
    WindowToEye(x2, y2, second);
    BoundingBox dragged;
    dragged.Add(first);
    dragged.Add(second);
    FitToWindow(dragged);
}

void GlCamera::FitToWindow(const BoundingBox& box)
{
    // An empty box has no middle to centre.
    if (box.Empty())
        return;
    // The view matrix only translates, so moving the pan by the box's middle brings that middle to
    // the eye origin, which is the window centre.
    pan_[0] -= box.Middle(0);
    pan_[1] -= box.Middle(1);
    // The larger of the needed half-height and half-width / aspect lets both sides fit; a 400 x
    // 100 box at aspect 2 gives max(50, 100) = 100.
    const double halfHeight = std::max(box.Side(1) / 2.0, box.Side(0) / 2.0 / Aspect());
    // A rectangle of no size keeps the zoom and only centres.
    if (halfHeight > 0.0 && std::isfinite(halfHeight))
        halfHeight_ = halfHeight;
}

void GlCamera::WindowToEye(double px, double py, double eye[2]) const
{
    // The window centre maps to the eye origin, and y is flipped.
    eye[0] = (px - width_ / 2.0) * UnitsPerPixel();
    eye[1] = (height_ / 2.0 - py) * UnitsPerPixel();
}

void GlCamera::EyeToWindow(const double eye[2], double window[2]) const
{
    // This is the exact inverse of WindowToEye.
    window[0] = eye[0] / UnitsPerPixel() + width_ / 2.0;
    window[1] = height_ / 2.0 - eye[1] / UnitsPerPixel();
}

void GlCamera::WorldToWindow(double x, double y, double window[2]) const
{
    // A point with z = 0 and w = 1 picks up the translation.
    const CHomoPoint eye = ViewMatrix().Mult3DPoint(CHomoPoint{x, y, 0.0, 1.0});
    const double eyeXY[2] = {eye.x, eye.y};
    EyeToWindow(eyeXY, window);
}

void GlCamera::WindowToWorld(double px, double py, double world[2]) const
{
    double eye[2];
    WindowToEye(px, py, eye);
    // The view matrix only translates.
    world[0] = eye[0] - (pan_[0] - centre_[0]);
    world[1] = eye[1] - (pan_[1] - centre_[1]);
}
