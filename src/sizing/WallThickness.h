#pragma once

// How thin the walls of a plane section are, so that the mesh can put enough
// elements through each of them, and whether one is a sliver too thin to
// solve.
//
// A wall is measured across the material: from a few points along each
// straight side of a used domain's boundary (outline or hole, any curve;
// however many segments or curves draw the side) straight into the
// material, up to the first face of the same domain met there, when that
// face looks back (inward normals within 45 degrees of opposite).
// So the faces of a web, a flange or a tube are walls whichever curves draw
// them, and so are the sides of a wedge, down to its point; a corner, a notch
// or a disc's chords are not. Segments of different domains never form one:
// each domain is meshed on its own.

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/SectionRecords.h"

struct SectionWalls {
    // The wall each curve bounds, for the curves bounding one thinner than
    // the limit: graded along a tapered wall, not its thinnest line, over
    // the whole of each straight side the curve draws a part of.
    std::map<int, double> ofCurves;
    // The thinnest sliver: a segment whose wall is thinner than the sliver
    // limit all along, and long beside its thickness (a tip is not); 0 when
    // there is none.
    double sliver = 0.0;
    // Where the sliver is named: the middle of the longest segment of its
    // run and the point straight across the material from it (the same
    // point when no face looks back there); set with the sliver.
    std::array<std::array<double, 2>, 2> sliverFaces{};
    // The share of the section's torsion the walls carry, judged as open
    // thin walls beside a compact shape of the material's area and polar
    // moment, at most 1: all of it in a strip or a wedge, two thirds in an
    // I-section, a third in a tube; a thousandth or less in the points of a
    // star or a fin on a block.
    double torsionShare = 1.0;
    // By curve of ofCurves, the share the walls no thicker than its own
    // thickest line carry together, at most torsionShare: a heat sink's fins carry a
    // hundred-thousandth of its torsion, though its base, a wall as well,
    // carries nearly all.
    std::map<int, double> thinnerWallsShare;
    // Whether the section is one wall of even thickness and nothing else,
    // with no hole (a strip, straight or wound in turns): its walls carry
    // all its torsion, whatever torsionShare makes of them.
    bool oneEvenWall = false;
    // The curves of ofCurves along a slender point: a side whose thickest
    // wall is under a tenth of its length, under a fifth of that at its tip
    // alone, and that stands out of a re-entrant corner at its other end (a
    // star's sharp point off its core; not a strip's even side, nor a plate
    // thin at both ends under a rib, nor a lone wedge).
    std::set<int> slenderPoints;
};

// One search for the section's walls thinner than `limit`, and its slivers
// thinner than `sliverLimit`. A curve ending on the face of a wall, and not
// longer than twice its thickness, closes the wall (the end face of a
// flange) and takes its thickness too. The segments are filed in a segment
// tree and each measure walks it only to the first face met, so the work
// grows with the number of segments, not with its square. The filing and
// the measures look for Escape as they go (CancelWatch); nothing once the
// user cancels.
std::optional<SectionWalls> SurveyWalls(const T_SECTION_D& section, double limit, double sliverLimit);

// The walls of SurveyWalls alone; none once the user cancels.
std::map<int, double> WallsOfCurves(const T_SECTION_D& section, double limit);

// The corners of every outline and hole of the used domains, in order round
// each, turned so that the material lies on the left.
std::vector<std::vector<std::array<double, 2>>> MaterialLeftLoops(const T_SECTION_D& section);
