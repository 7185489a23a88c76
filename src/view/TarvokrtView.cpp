/*
 * Implements the view's frame cycle. The constructor binds the window events, creates the scene,
 * sets the colours and lighting, then rebuilds and fits. RebuildScene builds the display lists,
 * compiling them at once when a GL context can be made current and otherwise at the next
 * RenderFrame. It then recomputes the extents and clears the document's out-of-date flag. OnDraw
 * rebuilds when that flag is set, renders only while m_reRender is set, and then shows the kept
 * frame. DrawOverlay paints the snap marker and rubber band over that frame.
 */
#include "view/TarvokrtView.h"

#include "model/SectModel.h"
#include "model/TextFormat.h"
#include "view/TarvokrtToolView.h"

#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double DEFAULT_FRAME_GRIDS = 10.0;  // the default frame reaches this many grid sizes from the origin
// The axis glyph spans at most this share of the window's shorter side.
constexpr double UCS_AXES_WINDOW_SHARE = 1.0 / 8.0;

// UpdateExtents compares this diagonal before and after to decide whether the depth range must be
// set again.
double Diagonal(const BoundingBox& extents)
{
    return std::hypot(extents.Side(0), extents.Side(1));
}

}  // namespace

CTarvokrtView::CTarvokrtView(wxWindow* parent, const ViewServices& services)
    : CTGLView(parent), services_(services)
{
    // Group combos are reset only when that service is given.
    if (services_.combos)
        services_.combos->ResetGroupCombos();
    ResetExtents();
    Bind(wxEVT_PAINT, &CTarvokrtView::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CTarvokrtView::OnEraseBackground, this);
    Bind(wxEVT_MOTION, &CTarvokrtView::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &CTarvokrtView::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CTarvokrtView::OnLButtonUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CTarvokrtView::OnLButtonDblClk, this);
    Bind(wxEVT_RIGHT_DOWN, &CTarvokrtView::OnRButtonDown, this);
    Bind(wxEVT_MIDDLE_DOWN, &CTarvokrtView::OnMButtonDown, this);
    Bind(wxEVT_RIGHT_UP, &CTarvokrtView::OnRButtonUp, this);
    Bind(wxEVT_CONTEXT_MENU, &CTarvokrtView::OnContextMenu, this);
    Bind(wxEVT_MOUSEWHEEL, &CTarvokrtView::OnMouseWheel, this);
    Bind(wxEVT_KEY_DOWN, &CTarvokrtView::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CTarvokrtView::OnKeyUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CTarvokrtView::OnCaptureLost, this);
    // Each timer tick forces a fresh render through RedrawScene.
    blinkTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RedrawScene(); });

    // scene_ must exist before RebuildScene and ZoomFit below, which use it.
    scene_ = std::make_unique<CScene>(services_.document);
    selfPort_ = std::make_unique<TarvokrtToolView>(*this);
    tglSetBKColor(m_background[0], m_background[1], m_background[2], 1.0f);
    tglSetLightPosition(-2000.0f, -2000.0f, 2000.0f);
    tglSetAmbient(0.5f, 0.5f, 0.5f);
    tglSetDiffuse(0.8f, 0.8f, 0.8f);
    tglSetSpecular(0.7f, 0.7f, 0.7f);
    tglSetReflect(0.8f, 0.8f, 0.8f);
    tglSetShiness(90);
    tglViewpointTop();
    // RebuildScene builds the lists and extents first; ZoomFit then frames the active entities or
    // the default frame.
    RebuildScene();
    ZoomFit();
}

CTarvokrtView::~CTarvokrtView()
{
    // A press without its release (the window closed meanwhile) leaves no
    // destroyed window on the toolkit's capture stack.
    if (HasCapture())
        ReleaseMouse();
    // The filter is removed so the event loop keeps no pointer to a filter destroyed with the
    // view.
    if (IsAskingDomainStates())
        wxEvtHandler::RemoveFilter(domainAnswerFilter_.get());
    // Display lists are deleted only when the context can be made current.
    if (tglSetCurrent())
        executor_.DeleteLists();
    scene_.reset();
    capture_.Free();
}

void CTarvokrtView::ResetExtents()
{
    m_extents = BoundingBox();
}

void CTarvokrtView::ResetViewState()
{
    // Tools are closed and the first tab is shown only when a workspace is given.
    if (services_.workspace) {
        services_.workspace->CloseAllTools();
        services_.workspace->ActivateTab(0);
    }
    m_autoFit = 0;
    m_cursorPoint[0] = m_cursorPoint[1] = -1;
    for (double& value : m_snappedPoint)
        value = 0.0;
    for (int& marker : m_snapMarkers)
        marker = -1;
    m_rubberBandKind = -1;
    shownBand_.reset();
    windowDropped_ = false;
    m_mouseMode = MOUSE_NONE;
    // Forces the next OnDraw to render rather than show the kept frame.
    m_reRender = 1;
    m_background[0] = m_background[1] = m_background[2] = 1.0f;
    m_gridDisplay = 0;
    m_ucsAxesDisplay = 1;
    ResetExtents();
    m_display = ViewDisplaySwitches();
    m_toolCommandId = 0;
    m_pickFieldCode = 0;
    m_toolActive = 0;
    m_previousMouseMode = MOUSE_NONE;
    m_coordinateDisplay = COORDINATES_GCS;
    m_propertyLabels = PropertyLabelSwitches();
    m_propertyLabelsOn = false;
    m_modalInteraction = false;
    m_leftButtonDown = 0;
    m_ctrlHeld = 0;
    m_gridSnap = 0;
    m_pointSnap = 0;
    m_snappedScreen[0] = m_snappedScreen[1] = -1;
    m_snappedPointId = -1;
    m_savedRubberBandKind = -1;
    shownMarker_.reset();
}

void CTarvokrtView::OnPaint(wxPaintEvent&)
{
    // A wxPaintDC is created in the paint handler so the toolkit treats the area as painted, even
    // though drawing goes through GL.
    wxPaintDC dc(this);
    OnDraw();
}

void CTarvokrtView::OnResized()
{
    ZoomFit();
}

void CTarvokrtView::OnEraseBackground(wxEraseEvent&)
{
    // The frame covers the whole window; erasing first would only flicker.
}

void CTarvokrtView::OnDraw()
{
    // A repaint shows no snap marker until the mouse moves again.
    shownMarker_.reset();
    // A model change flagged on the document rebuilds the lists and forces a render.
    if (services_.document && services_.document->IsDisplayOutOfDate()) {
        RebuildScene();
        m_reRender = 1;
    }
    if (m_reRender) {
        tglSetBKColor(m_background[0], m_background[1], m_background[2], 1.0f);
        // Without a window on screen the flag stays set for the next draw.
        if (RenderFrame())
            m_reRender = 0;
        tglReleaseCurrent();
    }
    tglRedrawWnd();
    tglReleaseCurrent();
    // After each draw the cursor point and the snap markers go back to -1.
    m_cursorPoint[0] = m_cursorPoint[1] = -1;
    for (int& marker : m_snapMarkers)
        marker = -1;
}

bool CTarvokrtView::RenderFrame()
{
    // When BeginFrame fails, nothing is rendered and any pending lists stay pending.
    if (!BeginFrame())
        return false;
    // Lists that RecompileDisplayLists could not compile are compiled here. The plan is emptied so
    // it is never compiled twice.
    if (listsPending_) {
        executor_.Compile(pendingLists_);
        pendingLists_ = DisplayListPlan();
        listsPending_ = false;
    }
    RenderScene();
    KeepFrame();
    // Counts only frames actually rendered, as RenderCount reports.
    ++renderCount_;
    return true;
}

void CTarvokrtView::RenderScene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glShadeModel(GL_SMOOTH);
    // With depth testing off, later drawing paints over earlier. The grid goes first, then the
    // scene lists, the labels and the axes.
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    tglCameraON();
    if (m_gridDisplay) {
        DrawPlan grid;
        scene_->DrawGrid(grid, AreaShownBy(Camera()));
        executor_.Run(grid);
    }
    DrawPlan lists;
    scene_->Draw(lists);
    executor_.Run(lists);
    glPointSize(1.0f);
    if (m_display.points && m_display.pointLabels)
        DrawPointLabels();
    if (m_display.curves && m_display.curveLabels)
        DrawCurveLabels();
    if (m_display.closedLoops && m_display.closedLoopLabels)
        DrawClosedLoopLabels();
    if (m_display.sections && m_display.sectionNameLabels)
        DrawSectionNames();
    if (m_display.sections && m_display.materialLabels)
        DrawMaterialLabels();
    if (m_propertyLabelsOn)
        DrawPropertyLabels();
    if (m_ucsAxesDisplay) {
        DrawPlan axes;
        const GlCamera& camera = Camera();
        const int shorterSide = std::min(camera.WindowWidth(), camera.WindowHeight());
        // The glyph size is in drawing units. For example, a 800x600 window at 0.5 units per pixel
        // gives 600 * 0.5 / 8 = 37.5.
        scene_->DrawUcsAxes(axes, shorterSide * camera.UnitsPerPixel() * UCS_AXES_WINDOW_SHARE);
        executor_.Run(axes);
    }
    glPopMatrix();
    glFlush();
}

void CTarvokrtView::DrawLabels(const std::vector<ViewLabel>& labels)
{
    for (const ViewLabel& label : labels) {
        // The colour is set before each glRasterPos3f, because OpenGL takes the raster colour from
        // the current colour at that call.
        glColor3fv(scene_->m_labelColour.data());
        glRasterPos3f(static_cast<float>(label.x), static_cast<float>(label.y), 0.0f);
        tglText2D(label.text, label.font, label.bold, label.stacked);
    }
}

void CTarvokrtView::DrawPointLabels() { DrawLabels(PointLabels(*scene_)); }
void CTarvokrtView::DrawCurveLabels() { DrawLabels(CurveLabels(*scene_)); }
void CTarvokrtView::DrawClosedLoopLabels() { DrawLabels(ClosedLoopLabels(*scene_)); }
void CTarvokrtView::DrawSectionNames() { DrawLabels(SectionNameLabels(*scene_)); }
void CTarvokrtView::DrawMaterialLabels() { DrawLabels(MaterialLabels(*scene_)); }
void CTarvokrtView::DrawPropertyLabels() { DrawLabels(PropertyLabels(*scene_, m_propertyLabels)); }

void CTarvokrtView::UpdateSceneSwitches()
{
    // Copies the Display switches into the scene's own flags. GetActiveExtents reads
    // m_showCurveWidths from there.
    scene_->m_showCurveWidths = m_display.curveWidths;
    scene_->m_showPoints = m_display.points;
    scene_->m_showCurves = m_display.curves;
    scene_->m_showClosedLoops = m_display.closedLoops;
}

void CTarvokrtView::RecompileDisplayLists()
{
    UpdateSceneSwitches();
    scene_->BuildDisplayLists(pendingLists_);
    // The plan stays pending until it is compiled, either here or in RenderFrame.
    listsPending_ = true;
    // Without a window on screen the lists are compiled at the next render.
    if (tglSetCurrent()) {
        executor_.Compile(pendingLists_);
        pendingLists_ = DisplayListPlan();
        listsPending_ = false;
        tglReleaseCurrent();
    }
}

void CTarvokrtView::RebuildScene()
{
    RecompileDisplayLists();
    UpdateExtents();
    // Refits only while auto fit is on.
    if (m_autoFit)
        ZoomFit();
    // Clearing the flag stops the next OnDraw from rebuilding again.
    if (services_.document)
        services_.document->SetDisplayOutOfDate(false);
}

void CTarvokrtView::RedrawScene()
{
    // The paint queued by Refresh then renders a new frame instead of showing the kept one.
    m_reRender = 1;
    Refresh(true);
}

void CTarvokrtView::UpdateExtents()
{
    BoundingBox depth;
    // When no depth extents come back, the extents become a square of ten grid spacings around the
    // origin. A spacing of 5 gives -50..50 on both axes.
    if (!scene_->GetDepthExtents(depth)) {
        const double reach = DEFAULT_FRAME_GRIDS * scene_->m_gridSpacing;
        m_extents = BoundingBox{{-reach, -reach}, {reach, reach}};
    } else {
        const double oldDiagonal = Diagonal(m_extents);
        m_extents = depth;
        // The depth range is reset only when the diagonal changes.
        if (Diagonal(m_extents) != oldDiagonal)
            UpdateDepthRange();
    }
    // The camera is always recentred on the extents, including the default square.
    Camera().SetCentre(m_extents.Middle(0), m_extents.Middle(1), 0.0);
}

void CTarvokrtView::UpdateDepthRange()
{
    // Empty extents leave the depth range as it was.
    if (m_extents.Empty())
        return;
    tglSetOrthoDepth(DepthRangeFor(Diagonal(m_extents), scene_->m_gridCountHorizontal,
                                   scene_->m_gridCountVertical, scene_->m_gridSpacing));
}

void CTarvokrtView::ZoomFit()
{
    BoundingBox box;
    const CTGLMatrix view = Camera().ViewMatrix();
    bool found = false;
    // With fewer than two points, the default frame is used.
    if (!scene_->HasFewerThanTwoPoints())
        found = scene_->GetActiveExtents(view, box);
    if (!found) {
        // The default frame, corner by corner so that y is not inverted.
        const double reach = DEFAULT_FRAME_GRIDS * scene_->m_gridSpacing;
        box = BoundingBox();
        // Two opposite corners of the default square are carried into eye coordinates and boxed.
        for (const CHomoPoint& corner : {view.Mult3DPoint(CHomoPoint{reach, -reach, 0.0, 1.0}),
                                         view.Mult3DPoint(CHomoPoint{-reach, reach, 0.0, 1.0})}) {
            const double eye[2] = {corner.x, corner.y};
            box.Add(eye);
        }
    }
    // Runs after the box is taken and before the fit, so the camera is recentred on the current
    // extents.
    UpdateExtents();
    // A margin of a twentieth of each side.
    for (int axis = 0; axis < 2; ++axis) {
        // A side of 200 gives a margin of 10, so 0..200 becomes -10..210.
        const double margin = box.Side(axis) / 20.0;
        box.low[axis] -= margin;
        box.high[axis] += margin;
    }
    tglFitToWnd(box);
    m_reRender = 1;
    Refresh(true);
}

void CTarvokrtView::DrawRubberBand(int x1, int y1, int x2, int y2)
{
    const RubberBand band{m_rubberBandKind, x1, y1, x2, y2};
    // Equality compares the kind and all four coordinates, through the defaulted operator==.
    if (shownBand_ == band)
        shownBand_.reset();
    else
        shownBand_ = band;
    tglRedrawWnd();
    tglReleaseCurrent();
}

void CTarvokrtView::DrawOverlay()
{
    if (shownMarker_) {
        // The marker is a 10-pixel square around the pixel centre of the snapped screen point.
        const double x = shownMarker_->first + 0.5;
        const double y = shownMarker_->second + 0.5;
        glLineWidth(1.0f);
        glColor3ub(125, 125, 125);
        glBegin(GL_LINE_LOOP);
        glVertex2d(x - 5.0, y - 5.0);
        glVertex2d(x - 5.0, y + 5.0);
        glVertex2d(x + 5.0, y + 5.0);
        glVertex2d(x + 5.0, y - 5.0);
        glEnd();
    }
    // Kinds outside 1..5, including the reset value -1, draw no band.
    if (!shownBand_ || shownBand_->kind < 1 || shownBand_->kind > 5)
        return;
    const RubberBand& band = *shownBand_;
    // Pixel centres, so that a one-pixel line covers whole pixels.
    const double x1 = band.x1 + 0.5;
    const double y1 = band.y1 + 0.5;
    const double x2 = band.x2 + 0.5;
    const double y2 = band.y2 + 0.5;
    glLineWidth(1.0f);
    glColor3ub(90, 90, 90);
    if (band.kind <= 2) {
        glBegin(GL_LINES);
        glVertex2d(x1, y1);
        glVertex2d(x2, y2);
    } else {
        glBegin(GL_LINE_LOOP);
        glVertex2d(x1, y1);
        glVertex2d(x2, y1);
        glVertex2d(x2, y2);
        glVertex2d(x1, y2);
    }
    glEnd();
}

void CTarvokrtView::ShowCursorCoordinates()
{
    if (!services_.status)
        return;
    // global starts as the UCS point, so without a model or UCS both panes show the same numbers.
    double global[2] = {m_snappedPoint[0], m_snappedPoint[1]};
    CSectModel* model = scene_->Model();
    if (const T_UCS_D* ucs = model ? model->GetCurrentUcs() : nullptr)
        ucs->ToGlobal(m_snappedPoint, global);
    services_.status->SetPaneText(STATUS_PANE_GCS, FormatText(" GCS: (%.3lf,%.3lf)", global[0], global[1]));
    services_.status->SetPaneText(STATUS_PANE_UCS,
                                  FormatText(" UCS: (%.3lf,%.3lf)", m_snappedPoint[0], m_snappedPoint[1]));
}

void CTarvokrtView::PrintMessage(const std::string& text, int mode)
{
    if (!services_.output)
        return;
    // Modes other than 0 and 1 print nothing.
    if (mode == 0)
        services_.output->AddMessage(text);
    else if (mode == 1)
        services_.output->ReplaceLastMessage(text);
}

void CTarvokrtView::RunQueryAfterPick()
{
    if (!m_toolActive || !services_.query)
        return;
    // Only the three query tools run a query, and only while a tool is active.
    if (m_toolCommandId == TOOL_QUERY_POINT || m_toolCommandId == TOOL_QUERY_CURVE
        || m_toolCommandId == TOOL_QUERY_SECTION)
        services_.query->RunQuery(m_toolCommandId);
}

void CTarvokrtView::OnExportBitmap()
{
    const std::string defaultName =
        BitmapDefaultName(services_.document ? services_.document->GetPathName() : std::string());
    wxFileDialog dialog(this, "Export", wxEmptyString, wxString::FromUTF8(defaultName),
                        "Windows Bitmap Files (*.bmp)|*.bmp", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::string path = dialog.GetPath().utf8_string();
    // .bmp is appended only when no extension was typed; any other extension is kept.
    if (wxFileName(dialog.GetPath()).GetExt().empty())
        path += ".bmp";
    ExportBitmap(path);
}

bool CTarvokrtView::TakePicture(CDibCapture& capture)
{
    if (services_.document && services_.document->IsDisplayOutOfDate())
        RebuildScene();
    // m_reRender is cleared only when a frame was really rendered, as in OnDraw.
    const bool rendered = RenderFrame();
    if (rendered)
        m_reRender = 0;
    const int width = Camera().WindowWidth();
    const int height = Camera().WindowHeight();
    // Capturing is attempted only after a rendered frame, over the whole window from its origin.
    const bool captured = rendered && capture.Capture(0, 0, width, height, height);
    tglReleaseCurrent();
    Refresh(true);
    return captured;
}

bool CTarvokrtView::ExportBitmap(const std::string& path)
{
    // The capture is freed whether or not the write succeeded. A failure is reported as a file
    // open error when a model exists.
    const bool written = TakePicture(capture_) && capture_.WriteBmp(path);
    capture_.Free();
    if (written) {
        PrintMessage("Active window graphic is exported to Windows bitmap file [" + path + "]", 0);
    } else if (const CSectModel* model = scene_->Model()) {
        model->m_reporter.ReportFileOpenError(path);
    }
    return written;
}
