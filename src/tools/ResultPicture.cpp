/*
 * Draws the result list's picture of one section onto any wxDC, and hosts it in a panel.
 * DrawSectionPicture clears to white and picks the plane or the line drawing for a calculated
 * section. Each drawing gathers the extent of what it will draw into a BoundingBox; FitPicture
 * turns that into a scale and offsets, and PictureFit::Map places each model point in pixels. When
 * nothing could be drawn, the title card is shown instead. CResultListDraw holds only the section
 * id and the colours, and draws afresh from the model at each paint.
 */
#include "tools/ResultPicture.h"

#include "frame/TarvokrtApp.h"
#include "model/SectModel.h"
#include "model/WidthBand.h"
#include "view/Scene.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

const wxColour kRed(255, 0, 0);

wxColour ByteColour(const Colour& colour)
{
    // Components are taken as fractions of 1 and truncated; 0.5 gives 127.
    const auto byte = [](float component) { return static_cast<unsigned char>(component * 255.0f); };
    return wxColour(byte(colour[0]), byte(colour[1]), byte(colour[2]));
}

wxColour SectionColourOf(const T_SECTION_D& section)
{
    // The section's components are cast directly, so they are used as 0 to 255 values.
    return wxColour(static_cast<unsigned char>(section.colour[0]), static_cast<unsigned char>(section.colour[1]),
                    static_cast<unsigned char>(section.colour[2]));
}

wxFont PixelFont(int pixels, wxFontFamily family, wxFontStyle style)
{
    // A zero width with a pixel height asks for a bold font of that height in pixels.
    return wxFont(wxSize(0, pixels), family, style, wxFONTWEIGHT_BOLD);
}

void DrawTitleCard(wxDC& dc, const wxSize& size)
{
    // Centres the text horizontally by its measured width.
    const auto centred = [&dc, &size](const wxString& text, int y) {
        dc.DrawText(text, size.x / 2 - dc.GetTextExtent(text).x / 2, y);
    };
    dc.SetFont(PixelFont(30, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL));
    dc.SetTextForeground(*wxBLACK);
    centred("TARVO/KLX V 1.3.0", size.y / 2 - 15);
    dc.SetFont(PixelFont(20, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC));
    dc.SetTextForeground(kRed);
    centred(KLX_HOMEPAGE, size.y / 2 + 20);
}

// One polyline through the points that exist, in order.
template <class FindPoint>
void DrawCurve(wxDC& dc, const PictureFit& fit, const std::vector<int>& pointIds, FindPoint findPoint)
{
    // Points the lookup does not find are skipped, so the line joins the found points around them;
    // fewer than two found points draw nothing.
    std::vector<wxPoint> drawn;
    for (int id : pointIds) {
        if (const T_POINT_D* point = findPoint(id))
            drawn.push_back(fit.Map(point->xy[0], point->xy[1]));
    }
    if (drawn.size() >= 2)
        dc.DrawLines(static_cast<int>(drawn.size()), drawn.data());
}

void DrawCentroid(wxDC& dc, const PictureFit& fit, const CSectModel& model, const T_SECTION_D& section,
                  const PictureColours& colours)
{
    // A centroid id of 0 means no centroid point. The marker is a 6-pixel circle centred on the
    // mapped point.
    const T_POINT_D* centroid = section.centroidPointId ? model.FindPoint(section.centroidPointId) : nullptr;
    if (!centroid)
        return;
    const wxPoint at = fit.Map(centroid->xy[0], centroid->xy[1]);
    dc.SetBrush(wxBrush(colours.centroid));
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawEllipse(at.x - 3, at.y - 3, 6, 6);
}

// A section counts as composite only when it has a base material and some used domain is of
// another material.
bool IsComposite(const T_SECTION_D& section)
{
    if (section.baseMaterialId == 0)
        return false;
    return std::any_of(section.domains.begin(), section.domains.end(), [&section](const auto& entry) {
        return entry.second->used && entry.second->materialId != section.baseMaterialId;
    });
}

// False when the section has no point to fit.
bool DrawPlaneSection(wxDC& dc, const wxSize& size, const CSectModel& model, const T_SECTION_D& section,
                      const PictureColours& colours)
{
    // The fit is taken over all of the section's points, whether their domains are used or not.
    BoundingBox box;
    for (const auto& [id, point] : section.points)
        box.Add(point->xy);
    if (box.Empty())
        return false;
    const PictureFit fit = FitPicture(box, size.x, size.y);
    const bool composite = IsComposite(section);
    // In a composite section the base-material domain is filled red and outlined 3 pixels wide.
    // Otherwise each domain gets the section colour and a 1-pixel outline.
    const auto isBaseDomain = [&](const T_DOMAIN_D& domain) {
        return composite && domain.materialId == section.baseMaterialId;
    };
    const auto findPoint = [&section](int id) { return section.FindPoint(id); };

    // Facets are filled without an outline, and the domain boundaries are drawn over them
    // afterwards, so the fills must come first.
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (const auto& [id, facet] : section.facets) {
        const T_DOMAIN_D* domain = section.FindDomain(facet->domainId);
        if (!domain || !domain->used)
            continue;
        std::array<wxPoint, 3> corners;
        bool complete = true;
        // A triangle with a missing corner point is skipped rather than drawn with an unset
        // corner.
        for (int i = 0; i < 3; ++i) {
            const T_POINT_D* point = section.FindPoint(facet->pointIds[i]);
            complete = complete && point;
            if (point)
                corners[i] = fit.Map(point->xy[0], point->xy[1]);
        }
        if (!complete)
            continue;
        dc.SetBrush(wxBrush(isBaseDomain(*domain) ? kRed : SectionColourOf(section)));
        dc.DrawPolygon(3, corners.data());
    }

    for (const auto& [id, domain] : section.domains) {
        if (!domain->used)
            continue;
        dc.SetPen(wxPen(*wxBLACK, isBaseDomain(*domain) ? 3 : 1));
        for (int loopId : domain->loopIds) {
            const T_LOOP_D* loop = section.FindLoop(loopId);
            if (!loop)
                continue;
            for (int signedCurveId : loop->curveIds) {
                // The sign of a loop's curve id is dropped for the lookup.
                if (const T_SCURVE_D* curve = section.FindCurve(std::abs(signedCurveId)))
                    DrawCurve(dc, fit, curve->pointIds, findPoint);
            }
        }
    }
    DrawCentroid(dc, fit, model, section, colours);

    if (composite) {
        dc.SetFont(PixelFont(18, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL));
        dc.SetTextForeground(kRed);
        dc.SetTextBackground(*wxWHITE);
        // Solid background mode puts the label on a white box over the drawing; the mode is reset
        // afterwards so later text stays transparent.
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.DrawText("Composite ", 5, size.y - 20);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    return true;
}

// False when none of the section's curves could be placed.
bool DrawLineSection(wxDC& dc, const wxSize& size, const CSectModel& model, const T_SECTION_D& section,
                     const PictureColours& colours)
{
    // The four corners that CurveBandCorners builds around one segment of a curve.
    struct Band {
        double corners[4][2];
    };
    std::vector<Band> bands;
    std::vector<int> closedLoopIds;
    BoundingBox box;
    for (int curveId : section.curveIds) {
        const T_CURVE_D* curve = model.FindCurve(curveId);
        if (!curve)
            continue;
        closedLoopIds.insert(closedLoopIds.end(), curve->closedLoopIds.begin(), curve->closedLoopIds.end());
        // One band per pair of consecutive points; a curve with fewer than two points gives none.
        for (std::size_t i = 0; i + 1 < curve->pointIds.size(); ++i) {
            const T_POINT_D* a = model.FindPoint(curve->pointIds[i]);
            const T_POINT_D* b = model.FindPoint(curve->pointIds[i + 1]);
            if (!a || !b)
                continue;
            Band band;
            CurveBandCorners(a->xy, b->xy, *curve, band.corners);
            // The fit covers the band corners, not only the curve points, so the whole band width
            // fits in the window.
            for (const double* corner : band.corners)
                box.Add(corner);
            bands.push_back(band);
        }
    }
    if (box.Empty())
        return false;
    // Several curves can list the same closed loop; sorting and removing duplicates draws each
    // loop once.
    std::sort(closedLoopIds.begin(), closedLoopIds.end());
    closedLoopIds.erase(std::unique(closedLoopIds.begin(), closedLoopIds.end()), closedLoopIds.end());

    const PictureFit fit = FitPicture(box, size.x, size.y);
    // Maps the four corners and repeats the first, so DrawLines closes the outline with five
    // points while DrawPolygon uses the first four.
    const auto drawn = [&fit](const Band& band) {
        std::array<wxPoint, 5> corners;
        for (int i = 0; i < 4; ++i)
            corners[i] = fit.Map(band.corners[i][0], band.corners[i][1]);
        corners[4] = corners[0];
        return corners;
    };
    // Bands are filled in the width colour first, then outlined in the section colour; closed
    // loops (2 pixels) and the centroid go on top.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours.width));
    for (const Band& band : bands)
        dc.DrawPolygon(4, drawn(band).data());
    dc.SetPen(wxPen(SectionColourOf(section), 1));
    for (const Band& band : bands)
        dc.DrawLines(5, drawn(band).data());

    dc.SetPen(wxPen(colours.closedLoop, 2));
    const auto findPoint = [&model](int id) { return model.FindPoint(id); };
    for (int loopId : closedLoopIds) {
        const T_LOOP_D* loop = model.FindClosedLoop(loopId);
        if (!loop)
            continue;
        for (int signedCurveId : loop->curveIds) {
            if (const T_CURVE_D* curve = model.FindCurve(std::abs(signedCurveId)))
                DrawCurve(dc, fit, curve->pointIds, findPoint);
        }
    }
    DrawCentroid(dc, fit, model, section, colours);
    return true;
}

}  // namespace

wxPoint PictureFit::Map(double x, double y) const
{
    // y is flipped so that a larger model y is drawn higher; x grows to the right.
    return wxPoint(static_cast<int>((x - xmin) * scale + offsetX), static_cast<int>(offsetY - (y - ymin) * scale));
}

PictureFit FitPicture(const BoundingBox& box, int width, int height)
{
    PictureFit fit;
    fit.xmin = box.low[0];
    fit.ymin = box.low[1];
    const double extentX = box.Side(0);
    const double extentY = box.Side(1);
    // Take a 300 by 220 window and a box 10 wide and 5 high: scaleX is 28 and scaleY is 40, so the
    // scale is 28. The drawing is then 280 by 140, offsetX is 10 and offsetY is 180, so Map(0,0)
    // is (10,180) and Map(10,5) is (290,40).
    const double scaleX = (width - 20) / extentX;
    const double scaleY = (height - 20) / extentY;
    // Only a positive extent takes part in choosing the scale; with neither positive, the scale
    // keeps its default of 1.
    if (extentX > 0.0 && extentY > 0.0)
        fit.scale = std::min(scaleX, scaleY);
    else if (extentX > 0.0)
        fit.scale = scaleX;
    else if (extentY > 0.0)
        fit.scale = scaleY;
    fit.drawnWidth = static_cast<int>(extentX * fit.scale);
    fit.drawnHeight = static_cast<int>(extentY * fit.scale);
    // Centres the drawn size in the window; offsetY is the pixel row of ymin, the bottom of the
    // drawing.
    fit.offsetX = width / 2 - fit.drawnWidth / 2;
    fit.offsetY = height - (height / 2 - fit.drawnHeight / 2);
    return fit;
}

PictureColours PictureColoursOf(const CScene& scene)
{
    // The scene keeps its colours as float components, which ByteColour converts.
    return PictureColours{ByteColour(scene.m_colours[COLOUR_CENTROID]), ByteColour(scene.m_colours[COLOUR_WIDTH]),
                          ByteColour(scene.m_colours[COLOUR_CLOSED_LOOP])};
}

void DrawSectionPicture(wxDC& dc, const wxSize& size, const CSectModel& model, int sectionId,
                        const PictureColours& colours)
{
    // The transparent background mode draws text with no box behind it unless a drawing asks for
    // one.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const T_SECTION_D* section = model.FindSection(sectionId);
    bool drawn = false;
    if (section && section->propertiesCalculated) {
        if (section->type == SECTION_PLANE)
            drawn = DrawPlaneSection(dc, size, model, *section, colours);
        else if (section->type == SECTION_LINE)
            drawn = DrawLineSection(dc, size, model, *section, colours);
        else
            drawn = true;  // a type nothing draws
    }
    if (!drawn)
        DrawTitleCard(dc, size);
    // The pen, brush and font are reset, so the DC keeps none of those set here.
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    dc.SetFont(wxNullFont);
}

CResultListDraw::CResultListDraw(wxWindow* parent, wxWindowID id, const wxSize& size, const CSectModel& model,
                                 const PictureColours& colours)
    : wxPanel(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN), model_(model), colours_(colours)
{
    // wxBG_STYLE_PAINT leaves the whole panel to the paint handler, and DrawSectionPicture clears
    // it to white first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CResultListDraw::OnPaint, this);
}

void CResultListDraw::ShowSection(int sectionId)
{
    // Refresh followed by Update repaints at once instead of at a later idle time.
    m_nSectionId = sectionId;
    Refresh();
    Update();
}

void CResultListDraw::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawSectionPicture(dc, GetClientSize(), model_, m_nSectionId, colours_);
}
