#pragma once

// The sizes of a plane section's curves along its thin walls under a level:
// the elements a wall takes through it (fewer through minor walls, more
// through a compact limb that carries the torsion, longer ones along a
// closed wall), held within the element limit; and the note on a given
// size too coarse for the thinnest wall.

#include <map>
#include <vector>

#include "sizing/PlaneMeshSizing.h"
#include "sizing/WallThickness.h"
#include "model/SectionRecords.h"

namespace mesh_sizing {

// Walls that, with every thinner wall, carry under this share of the
// section's torsion (a star's points, a fin on a block or on a heat sink's
// base) need fewer elements through them than the walls of a profile: from
// the coarse level's elements through them, they take only kMinorWallsStep
// of each finer level's step. A star of fifty sharp points, its points walls
// all along, otherwise meshes at the finest level in about a million
// elements. A smaller step is not enough: the points carry little torsion of
// their own (0.15 % of it), but the warping they relieve is
// some three times the star's J, and the finest level needs this step to
// bring J within half a percent. So small a step from level to level is
// lost where the nodes of a wall's two faces drift in and out of step along
// it, and the mesher stands them opposite each other.
constexpr double kMinorWallsShare = 0.05;
constexpr double kMinorWallsStep = 0.4;

// The share of the torsion the section's walls carry together, as the
// elements through them are judged: all of it when one even wall is the
// whole section. Judged beside a compact shape, a strip wound in five turns
// carried under 2 % and its walls were taken as minor: at the finest level
// its J came out 0.6 % high.
double WallsShare(const SectionWalls& walls);

// The elements through walls that carry `torsionShare` of the section's
// torsion: the level's, or through minor walls the coarse level's and
// `step` of each finer level's step.
double ElementsThroughWalls(int level, double torsionShare, double step = kMinorWallsStep);

// The elements through the wall the curve bounds: fewer through a thin wall
// beside walls that carry the torsion, and through a slender point.
double ElementsThroughWallOf(int level, const SectionWalls& walls, int curveId);

// Whether some curve bounds a minor wall.
bool HasMinorWalls(const SectionWalls& walls);

// Only walls this thin beside the section's extent count: a compact shape (a
// rectangle 2:1, an ellipse, a disc) keeps the level's own mesh, which puts
// enough elements across it sized by its width (MeanFeatureLength).
constexpr double kWallShareOfExtent = 0.25;

// The level's size near the walls of a section. A wall that the level's size
// would cross with fewer than its elements gives the curves of its faces its
// thickness over those elements as their size, whatever the wall's length, so
// the mesh is fine through the wall and grades to the level's size away from
// it; every other curve keeps the level's size. A wall takes the level's
// elements, more for a compact limb that carries the torsion, fewer for a
// minor wall (its torsion share). When the walls would bring more than the
// element limit, all their sizes grow by one factor until they bring about
// that many.
class WallSizes {
public:
    WallSizes(const T_SECTION_D& section, const SectionWalls& walls, double levelSize, int level, int elementLimit);

    double SizeOf(const T_SCURVE_D& curve, double length) const;

    // The elements through the wall beside the curve; the level's through any other.
    double ElementsThrough(const T_SCURVE_D& curve) const { return WallBeside(curve).through; }

    // How much the walls' sizes grew to stay within the element limit; 1 when not.
    double Coarsening() const { return coarsening_; }

    MeshSizingNote Note(const T_SECTION_D& section) const;

private:
    struct Wall {
        double thickness;
        double through;  // elements
        double stretch = 1.0;  // of the elements along the wall over their size through it

        double Size() const { return stretch * thickness / through; }
    };

    struct Face {
        double length;
        Wall wall;
    };

    // The elements the faces of the walls bring at their sizes grown by
    // `coarsening`: each face carries half its wall, and at least one
    // element through it.
    double WallElements(double coarsening) const;

    // A twin lies in the other domain, whose walls may differ: the one of the
    // finer size counts, as both take one count.
    Wall WallBeside(const T_SCURVE_D& curve) const;

    double ThinnestWall() const;

    Wall WallOf(int curveId) const;

    double levelSize_;
    double elementsThroughWall_;
    int elementLimit_;
    std::map<int, Wall> walls_;  // by curve, the walls the level's size would cross too coarsely
    std::vector<Face> faces_;
    double coarsening_ = 1.0;
};

// A given size is the user's own and stays; a wall it puts fewer than two
// elements through is worth a note, with the size that puts the default
// level's elements through it when that size fits.
MeshSizingNote NoteOnGivenSize(const T_SECTION_D& section, const SectionWalls& walls, double size, int elementLimit);

}  // namespace mesh_sizing
