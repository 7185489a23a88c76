#pragma once

// The mesh size of a plane section, from its density level or given, and the
// even number of divisions of every curve of the section, which the mesher
// follows along the boundary.

#include <optional>
#include <string>
#include <vector>

#include "sizing/WallThickness.h"
#include "model/SectionRecords.h"

// What the user should know of a sizing that leaves a wall with fewer
// elements through it than it needs.
struct MeshSizingNote {
    enum Kind {
        None,
        HeldAtElementLimit,  // under a level, the walls would have brought more elements than the limit
        GivenSizeTooCoarse,  // a given size puts fewer than two elements through a wall
    };
    Kind kind = None;
    int elementLimit = 0;       // HeldAtElementLimit
    double givenSize = 0.0;     // GivenSizeTooCoarse
    double thinnestWall = 0.0;  // the thinnest wall of the section
    // A mesh size that puts the level's elements through that wall, and
    // whose mesh the mesher takes within the element limit; 0 when none does.
    double resolvingSize = 0.0;
};

// Whether every length between the section's points can be measured: its
// extent, squared, is a finite number. A point read from a damaged file
// may lie too far out.
bool IsMeasurable(const T_SECTION_D& section);
std::string UnmeasurableSectionText(const std::string& sectionName);

// The one search for the walls of the section's used domains that its
// sizing and its refusal share. It looks for Escape (CancelWatch); nothing
// once the user cancels.
std::optional<SectionWalls> WallsForMeshing(const T_SECTION_D& section);

// The thinnest sliver of the section's used domains, a wall too thin beside
// the section's extent for the calculation to solve; 0 when there is none.
// Quick enough to ask before meshing. A tip, however sharp or blunted, is
// no sliver. Unwatched, the second form's search runs to the end.
double UnsolvableWallOf(const SectionWalls& walls);
double UnsolvableWallOf(const T_SECTION_D& section);

// What the user is told of such a wall: which section, how thick, where
// (`place`, a sentence of its own), and what to do.
std::string UnsolvableWallText(const std::string& sectionName, double thickness, const std::string& place);

// Whether the caller gave a mesh size: callers pass 0 for none (the level
// decides) and refuse a size not greater than 0, so any positive size, at
// whatever scale the section is drawn, is the user's own.
bool IsMeshSizeGiven(double meshSize);

// Level 1 (coarse) to 5 (fine) sizes the mesh unless IsMeshSizeGiven, at
// the section's feature length (MeanFeatureLength) over the level's divisor.
// Under a level the curves of a thin wall take a finer size, so that the level's
// number of elements goes through the wall whatever its length (graded
// between the ends of a tapered wall), up to a limit on the elements the
// walls bring, and fewer through walls that carry little of the section's
// torsion; an arc drawn in fine facets is sized as if drawn in coarser
// steps, a pair of its facets divided so that their common point stays a
// node; a facet of a wave is divided at the level's size, its points kept
// as nodes, and the mesh grows away from it to that size; a side of a
// toothed rim (ToothedCoreRadius), which weighs as the disc inside its
// teeth, is divided evenly as finely as the gaps beside it ask, and the mesh
// grows away from it to the level's size; the mesh grows
// away from a line of a hole shorter than its size to that size; a straight
// curve kept to a few divisions is divided at no more than four times the
// finest spacing at its ends; a given size is used as it is.
// The sharp corners round a small core that walls ring (a star's) take a
// finer spacing, sized by their angle.
// Every curve's mesh node list is emptied; twins get the same count. Under a
// level a short curve of one segment may keep 0 divisions, which the mesher
// settles. The limit on the elements follows the memory the program may use
// (MeshElementLimit). The walls are those of WallsForMeshing, searched for by
// the first form. The search for the places where the boundary passes close
// to itself looks for Escape (CancelWatch); once the user cancels, the
// divisions are unfinished and not to be meshed.
MeshSizingNote AssignMeshDivisions(T_SECTION_D& section, int level, double meshSize);
MeshSizingNote AssignMeshDivisions(T_SECTION_D& section, int level, double meshSize, const SectionWalls& walls);

// Whether the [Mesh Size] option with `meshSize` gives a mesh the mesher
// takes and the machine holds (within elementLimit, MeshElementLimit or
// less). Quick: nothing is meshed.
bool MeshSizeFits(const T_SECTION_D& section, double meshSize, int elementLimit);

// About how many elements the [Mesh Size] option with `meshSize` meshes the
// section's used domains into (measured on rectangles to within a percent).
double ElementsAtMeshSize(const T_SECTION_D& section, double meshSize);

// The smallest mesh size that fits (MeshSizeFits), at the four significant
// digits a box shows it, so that the size typed from the box fits.
double LeastFittingMeshSize(const T_SECTION_D& section, int elementLimit);

// The box that tells the user that the mesh of the level (1 to 5, or a
// given size when IsMeshSizeGiven) and of every finer level is poor.
const char* PoorMeshWarning(int level, double meshSize);

// The output lines that tell the user of the note, the advice on a line of
// its own; none for no note.
std::vector<std::string> MeshSizingNoteLines(const MeshSizingNote& note, const std::string& sectionName);
