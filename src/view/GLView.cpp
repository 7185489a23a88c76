/*
 * Wraps an OpenGL canvas with a camera, light and material settings, and a texture that keeps one
 * finished frame. BeginFrame makes the context current, sizes the camera to the window in physical
 * pixels, and sets the projection, light and clear colour. KeepFrame copies the back buffer into
 * the texture. ComposeWindow clears the back buffer and draws that texture pixel for pixel, then
 * the overlay; tglRedrawWnd swaps the result onto the screen and ReadShownPicture reads it back.
 * current_ records whether the context has been made current, and the drawing methods make it
 * current first when it is not.
 */
#include "view/GLView.h"

#include <GL/gl.h>

namespace {

const wxGLAttributes& CanvasAttributes()
{
    // Built on first use and shared by every canvas: RGBA, double-buffered, with a 16-bit depth
    // buffer.
    static wxGLAttributes attributes = [] {
        wxGLAttributes list;
        list.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
        return list;
    }();
    return attributes;
}

void SetTriple(float target[4], float a, float b, float c)
{
    target[0] = a;
    target[1] = b;
    target[2] = c;
}

}  // namespace

CTGLView::CTGLView(wxWindow* parent, wxWindowID id)
    : wxGLCanvas(parent, CanvasAttributes(), id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE)
{
    context_ = std::make_unique<wxGLContext>(this);
    Bind(wxEVT_SIZE, &CTGLView::OnSizeEvent, this);
    const wxSize size = GetClientSize();
    camera_.SetWindowSize(size.x, size.y);
}

CTGLView::~CTGLView()
{
    // The texture is deleted only when the context can be made current; for a window no longer
    // shown the deletion is skipped.
    if (frameTexture_ != 0 && tglSetCurrent())
        glDeleteTextures(1, &frameTexture_);
}

bool CTGLView::tglSetCurrent()
{
    // A hidden window or a missing context returns false and leaves current_ as it was.
    if (!context_ || !IsShownOnScreen())
        return false;
    current_ = SetCurrent(*context_);
    return current_;
}

void CTGLView::tglReleaseCurrent()
{
    // Only clears the flag; the context itself is not released, so the next drawing call makes it
    // current again.
    current_ = false;
}

void CTGLView::tglSetBKColor(float r, float g, float b, float a)
{
    background_[0] = r;
    background_[1] = g;
    background_[2] = b;
    background_[3] = a;
}

void CTGLView::tglSetLightPosition(float x, float y, float z)
{
    SetTriple(lightPosition_, x, y, z);
    // A w of 1 makes light 0 a positioned light rather than a direction.
    lightPosition_[3] = 1.0f;  // a positional light
}

void CTGLView::tglSetAmbient(float r, float g, float b)
{
    SetTriple(ambient_, r, g, b);
}

void CTGLView::tglSetDiffuse(float r, float g, float b)
{
    SetTriple(diffuse_, r, g, b);
}

void CTGLView::tglSetSpecular(float r, float g, float b)
{
    SetTriple(specular_, r, g, b);
}

void CTGLView::tglSetReflect(float r, float g, float b)
{
    SetTriple(reflect_, r, g, b);
}

void CTGLView::tglSetShiness(int shininess)
{
    shininess_ = shininess;
}

void CTGLView::tglViewpointTop()
{
    // The camera looks down the z-axis; a top view is its only viewpoint.
    camera_.SetCentre(camera_.Centre()[0], camera_.Centre()[1], 0.0);
}

void CTGLView::tglCameraON() const
{
    // Multiplies onto the current modelview, which follows the identity that ApplyProjection
    // loads.
    glMultMatrixd(camera_.ViewMatrix().Data());
}

void CTGLView::ApplyProjection() const
{
    glViewport(0, 0, camera_.WindowWidth(), camera_.WindowHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // An orthographic box symmetric about the camera, with depth running from -Depth to +Depth.
    glOrtho(-camera_.HalfWidth(), camera_.HalfWidth(), -camera_.HalfHeight(), camera_.HalfHeight(), -camera_.Depth(),
            camera_.Depth());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Runs after ApplyProjection has loaded the identity modelview, so the light position is taken in
// eye coordinates and stays fixed to the view.
void CTGLView::ApplyLight() const
{
    // The light shades what carries normals (the axis glyph) while lighting
    // is switched on for it; colours still come from glColor.
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition_);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient_);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse_);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular_);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, reflect_);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, shininess_);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_LIGHT0);
}

bool CTGLView::BeginFrame()
{
    if (!current_ && !tglSetCurrent())
        return false;
    // The client size is scaled by the content scale factor, so the viewport covers physical
    // pixels; 400 by 300 at factor 2 gives 800 by 600.
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    camera_.SetWindowSize(size.x, size.y);
    ApplyProjection();
    ApplyLight();
    text_.BeginFrame();
    glClearColor(background_[0], background_[1], background_[2], background_[3]);
    return true;
}

// Copies whatever the back buffer holds, so it belongs after the scene has been drawn. The texture
// is created on first use and refilled at the current window size on every call.
void CTGLView::KeepFrame()
{
    if (frameTexture_ == 0)
        glGenTextures(1, &frameTexture_);
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    // Nearest filtering keeps the copy exact when it is drawn back at the same size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glReadBuffer(GL_BACK);
    frameWidth_ = camera_.WindowWidth();
    frameHeight_ = camera_.WindowHeight();
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, frameWidth_, frameHeight_, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void CTGLView::tglRedrawWnd()
{
    if (!current_ && !tglSetCurrent())
        return;
    ComposeWindow();
    SwapBuffers();
}

RgbImage CTGLView::ReadShownPicture()
{
    RgbImage image;
    // The flag is cleared afterwards only when this call made the context current.
    const bool madeCurrent = !current_;
    if (madeCurrent && !tglSetCurrent())
        return image;
    ComposeWindow();
    image.width = camera_.WindowWidth();
    image.height = camera_.WindowHeight();
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    glReadBuffer(GL_BACK);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Packing rows at alignment 1 makes each exactly width*3 bytes; a width of 101 gives 303-byte
    // rows, which the default alignment of 4 would pad to 304. The rows arrive from the bottom of
    // the window upward.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    glPopClientAttrib();
    if (madeCurrent)
        tglReleaseCurrent();
    return image;
}

void CTGLView::ComposeWindow()
{
    glViewport(0, 0, camera_.WindowWidth(), camera_.WindowHeight());
    glClearColor(background_[0], background_[1], background_[2], background_[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Pixel coordinates with y down from the top-left. Depth testing and lighting are off, so the
    // texture and overlay draw flat. Everything pushed here is popped in reverse order below, so
    // the camera's projection survives.
    glOrtho(0.0, camera_.WindowWidth(), camera_.WindowHeight(), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (frameTexture_ != 0) {
        // The kept frame, pixel for pixel from the bottom-left corner.
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, frameTexture_);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        const double w = frameWidth_;
        const double h = frameHeight_;
        const double bottom = camera_.WindowHeight();
        glBegin(GL_QUADS);
        // Texture row 0 is the bottom of the kept frame, so it goes at the window's bottom edge; a
        // frame kept at another size is drawn at its own size from that corner.
        glTexCoord2d(0.0, 0.0);
        glVertex2d(0.0, bottom);
        glTexCoord2d(1.0, 0.0);
        glVertex2d(w, bottom);
        glTexCoord2d(1.0, 1.0);
        glVertex2d(w, bottom - h);
        glTexCoord2d(0.0, 1.0);
        glVertex2d(0.0, bottom - h);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    DrawOverlay();
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glFlush();
}

void CTGLView::tglZoomInOut(double step)
{
    camera_.ZoomInOut(step);
}

void CTGLView::tglSetTrans(double dx, double dy)
{
    // The vertical step is passed with its sign flipped, unlike dx.
    camera_.Pan(dx, -dy);
}

void CTGLView::tglZoomWindow(double x1, double x2, double y2, double y1)
{
    camera_.ZoomWindow(x1, x2, y2, y1);
}

void CTGLView::tglFitToWnd(const BoundingBox& box)
{
    // Updates the window size first, so the fit uses the current physical size.
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    camera_.SetWindowSize(size.x, size.y);
    camera_.FitToWindow(box);
}

void CTGLView::tglGetModelMatrix(double m[16]) const
{
    // Copies the 16 values in the order glMultMatrixd takes them.
    const double* data = camera_.ViewMatrix().Data();
    for (int i = 0; i < 16; ++i)
        m[i] = data[i];
}

void CTGLView::tglSetOrthoDepth(double depth)
{
    camera_.SetDepth(depth);
}

void CTGLView::tglText2D(const std::string& text, int font, bool bold, bool stacked)
{
    text_.Text2D(text, font, bold, stacked);
}

void CTGLView::OnSizeEvent(wxSizeEvent& event)
{
    // The camera takes the physical size at once; Skip lets wxWidgets' own size handling run as
    // well.
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    camera_.SetWindowSize(size.x, size.y);
    OnResized();
    event.Skip();
}
