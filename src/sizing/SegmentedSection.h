#pragma once

// The section as its mesh is sized and placed: its boundary cut at every
// point where it turns and every point where other curves meet it, into
// curves that each run straight from one such point to the next. A curve
// of many points (merged from others, split at a point, a polyline, a
// circle, an arc, an ellipse, a fillet, an imported curve) is then sized
// and divided as the same outline drawn as lines, one line a side, its
// corners included: divided as one, its nodes would go round it at one
// spacing and cut its corners. A side drawn as several lines, or split at a point,
// is one side again. Two alike facets of an arc drawn finely are one side
// of two segments, also when points lie along them: a point the boundary
// runs straight through asks for no finer mesh than the facet, and leaves
// such a side. A section drawn as one line a side is copied as it is.

#include <map>
#include <vector>

#include "model/SectionRecords.h"

// Thrown when a loop of the section names a curve, or a curve a point,
// that the section does not hold: there is no outline to cut.
struct SectionNotWhole {};

class SegmentedSection {
public:
    // Throws SectionNotWhole before anything is cut.
    explicit SegmentedSection(const T_SECTION_D& drawn);

    // The copy to size and mesh: the drawn section's domains, loops and
    // points, its curves cut into sides. A side keeps the id of the first
    // curve it was cut from, when that id is free, or takes one after the
    // section's last; a twin's sides are the twins of its curve's sides.
    T_SECTION_D& Section() { return cut_; }

    // Gives the drawn section's curves what the mesh left in the copy: a
    // curve the divisions of its sides, each side's shared by length among
    // the curves it was cut from; its mesh node lists as they are (a cut
    // curve's emptied); and the section whether facing nodes are aligned.
    // `drawn` is the section the copy was cut from.
    void WriteMeshStateTo(T_SECTION_D& drawn) const;

private:
    // A piece of a drawn curve in a side: the curve, its length in the side.
    struct Piece {
        int drawnCurveId = 0;
        double length = 0.0;
    };

    T_SECTION_D cut_;
    // By side, the pieces of drawn curves it runs along.
    std::map<int, std::vector<Piece>> piecesOf_;
};
