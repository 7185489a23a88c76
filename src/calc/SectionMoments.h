#pragma once

// The pieces the plane and the line calculations share besides the area
// moments (model/AreaMoments.h): the extreme-fibre scan, the centroid point
// and the texts of a refused section.

#include <string>

#include "model/AreaMoments.h"
#include "model/SectModel.h"

// Largest distances of the points seen from the centroid in +x, −x, +y, −y,
// never below 0, written into the section's results.
class ExtremeFibres {
public:
    explicit ExtremeFibres(const double centroid[2]) : m_centroid{centroid[0], centroid[1]} {}
    void Include(const double xy[2]);
    void Store(T_SECTION_D& section) const;
    // The larger of the extents in x and y of the points included.
    double Extent() const;

private:
    double m_centroid[2];
    double m_cxPlus = 0.0, m_cxMinus = 0.0, m_cyPlus = 0.0, m_cyMinus = 0.0;
};

// The coordinates of the element's corners, its nodes looked up in the
// model's nodes by id (IndexById): returns 3 or 4, or 0 for an element with
// another node count or a node that is not found.
int ElementCorners(const std::vector<T_FENODE_D*>& nodes, const T_FEELEM_D& element, const double* corners[4]);

// Properties-calculated flag off, no centroid point, every value 0.0.
void ResetSectionProperties(T_SECTION_D& section);

// The point at the centroid: an existing point that lies at the centroid to
// rounding (within 1e-9 of the section's size) and that no other calculated
// section has as its centroid point; otherwise a new point, the only newcomer
// point, recorded in the open undo action. A user point merely near the
// centroid is not taken: the query would show its coordinates as the
// centroid's, and the next invalidation would delete it. Returns the id.
int PlaceCentroidPoint(CSectModel& model, const T_SECTION_D& section, const double centroid[2], double sectionSize);

// Error box "<reason>\n\nThis section cannot be calculated."; returns false.
bool ReportSectionNotCalculable(const CSectModel& model, const std::string& reason);

// True when every one of the section's results is a finite number. Otherwise
// the box that says the section (kind "Plane" or "Line") is too large for its
// moments to be held, the section reset, and false: a result that is not a
// number is never kept, and never saved into a file that cannot be opened.
bool KeepsFiniteResults(const CSectModel& model, T_SECTION_D& section, const char* kind);
