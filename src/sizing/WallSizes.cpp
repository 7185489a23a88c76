// The sizes of the curves along a plane section's thin walls.

#include "sizing/WallSizes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "sizing/MeshSizeFit.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/SectionExtent.h"
#include "sizing/SizingLevels.h"
#include "sizing/WallLimbs.h"
#include "sizing/FacetSteps.h"
#include "mesh/DomainBoundaryInput.h"

namespace mesh_sizing {

namespace {

// Walls carrying under this share beside walls that carry the torsion are
// minor however much the section's walls carry together, and take a step
// smaller by the square root of their share over it: the J a
// wall adds comes out high by about the square of its thickness over its
// elements' size, so a wall carrying a hundredth as much needs a tenth of the
// step to move J as little. Thirty fins 0.2 thick on a heat sink's base carry
// some 5e-5 of its torsion and take under three elements through them at the
// finest level, not 5.4: those brought a quarter of a million elements,
// nearly all in the fins, for a change in J under 0.01 %. Where no wall
// carries the torsion (a star's points round its core, a ligament beside a
// hole) the minor walls keep the whole step, which their J needs.
constexpr double kMinorWallsFullStepShare = 1e-3;

bool AreMinorWalls(double torsionShare) { return torsionShare < kMinorWallsShare; }

// The share of the walls no thicker than the curve's when it is under
// kMinorWallsFullStepShare and the thicker walls beside them carry the
// torsion (a fin on a heat sink's base); none when the section's walls are
// judged together.
std::optional<double> ShareBesideCarryingWalls(const SectionWalls& walls, int curveId)
{
    const auto found = walls.thinnerWallsShare.find(curveId);
    if (found == walls.thinnerWallsShare.end() || !(found->second < kMinorWallsFullStepShare)
        || walls.torsionShare - found->second < kMinorWallsShare)
        return std::nullopt;
    return found->second;
}

// A slender point standing out of a core (a star's sharp point) whose walls
// are not minor takes only kSlenderPointStep of each finer level's step
// through it. Along a wedge the warping is about the product of the
// distances along and across it, which needs no profile's count through
// the wall; what the point's J needs lies where it meets the core, whose
// corners keep the full count's spacing (SpacingsAtCornersRoundCores). The
// nine 2-degree points of a star, carrying just over kMinorWallsShare, took
// the full count: 235,000 elements at the finest level, four fifths of them
// in the points, and 1.7 GB; at this step 92,000 and 0.55 GB, J 0.35 %
// high against 0.27 %. The minor walls' step took nine 4-degree points past
// the finest level's gate.
constexpr double kSlenderPointStep = 0.5;

// In a section whose walls carry at least kWallsCarryingShare of its torsion
// (an I, a channel; not a fin on a block), a joined limb of the walls
// (WallLimbs.h) thicker than kThinLimbShare of its reach takes more
// elements through it than a thin wall does, up to kCompactLimbGain times
// more for a square block, in full when it carries kCarryingShare of the
// walls' torsion and in proportion when less. The warping of a thin wall varies through it and
// along it as the elements do, but for about a thickness from its ends and
// joints; a compact limb is all ends and joints. I sections with flanges
// from thin plates to near-square blocks and webs from a tenth to a
// thirtieth of their depth needed this to bring J within each level's
// bound; flanges of thin plates, twenty times as wide as thick, keep their
// mesh. The walls of an I with a web a tenth of its depth carry 0.46 of
// its compact shape's torsion (WallThickness.h), yet carry the section's;
// a slit tube's carry a third, and the facets of its faces, drawn as lines,
// are no limbs that need more.
constexpr double kWallsCarryingShare = 0.4;
constexpr double kThinLimbShare = 0.1;
constexpr double kCompactLimbGain = 1.4;
constexpr double kCarryingShare = 0.25;

double ElementsThroughLimb(double elementsThroughWall, double thickness, const WallLimb& limb)
{
    if (!limb.joined)
        return elementsThroughWall;
    // A web's face is disturbed at both of its joints: the torsion passes
    // through them into the flanges. A flange is disturbed at its joint and
    // its free ends: an I's is two outstands, however wide.
    const double reach = limb.outstand > 0.0 ? limb.outstand : limb.length;
    const double length = limb.betweenJoints ? limb.length / 2.0 : reach;
    const double compactness = length > 0.0 ? std::min(1.0, thickness / length) : 1.0;
    const double beyondThin = std::max(0.0, compactness - kThinLimbShare) / (1.0 - kThinLimbShare);
    const double carried = std::min(1.0, limb.torsionShare / kCarryingShare);
    return elementsThroughWall * (1.0 + kCompactLimbGain * beyondThin * carried);
}

// The walls thinner than `limit` and than a quarter of the section's extent,
// by curve.
std::map<int, double> ThinWallsOfCurves(const T_SECTION_D& section, const SectionWalls& walls, double limit)
{
    const double thinnerThan = std::min(limit, kWallShareOfExtent * ExtentOf(section));
    std::map<int, double> thin;
    for (const auto& [curveId, thickness] : walls.ofCurves) {
        if (thickness < thinnerThan)
            thin.emplace(curveId, thickness);
    }
    return thin;
}

double ThinnestOf(const std::map<int, double>& walls)
{
    double thinnest = 0.0;
    for (const auto& [curveId, thickness] : walls)
        thinnest = thinnest == 0.0 ? thickness : std::min(thinnest, thickness);
    return thinnest;
}

// The size that puts `elementsThroughWall` elements through the thinnest wall, when it fits; 0 when not.
double ResolvingSize(const T_SECTION_D& section, double thinnest, double elementsThroughWall, int elementLimit)
{
    const double size = thinnest / elementsThroughWall;
    return SizeFits(section, size, elementLimit) ? size : 0.0;
}

// Walls that would bring more than the element limit have their sizes grown
// by this factor at a time: fine enough steps that the mesh lands near the
// limit, few enough that the search stays quick.
constexpr double kCoarseningStep = 1.1;

// A closed wall that turns round without a corner (a tube) carries its
// torsion as a shear flow that runs round it, even through its thickness,
// and its warping varies along it over lengths of its radius, not of its
// thickness: its elements may be this many times longer along it than
// through it. J is then Bredt's, the shear areas within 0.01 % at every
// level; square elements brought a tube whose wall is a 3,000th of its
// diameter 77,760 elements at the coarse level and half a million at the
// middle one. The mesh's quality check takes elements up to 15 times as long
// as wide: the coarse level's two elements through the wall keep them
// within 8.
constexpr double kClosedWallStretch = 8.0;
// A wall is closed where every curve of a round loop bounds a wall no
// thicker than this share of the loop's length.
constexpr double kClosedWallShareOfLength = 0.01;

// The curves of the faces of closed walls (kClosedWallStretch), and their
// twins.
std::set<int> CurvesOfClosedWalls(const T_SECTION_D& section, const SectionWalls& walls)
{
    std::set<int> curves;
    for (const auto& [id, loop] : section.loops) {
        double length = 0.0, thickest = 0.0;
        bool walled = !loop->curveIds.empty();
        for (const int entry : loop->curveIds) {
            const T_SCURVE_D* curve = section.FindCurve(UnsignedCurveId(entry));
            const auto wall = walls.ofCurves.find(UnsignedCurveId(entry));
            walled = walled && curve != nullptr && wall != walls.ofCurves.end();
            if (!walled)
                break;
            length += ShapeOf(section, *curve).length;
            thickest = std::max(thickest, wall->second);
        }
        if (!walled || !(thickest < kClosedWallShareOfLength * length) || !IsRoundWithoutCorner(section, *loop))
            continue;
        for (const int entry : loop->curveIds) {
            curves.insert(UnsignedCurveId(entry));
            curves.insert(section.FindCurve(UnsignedCurveId(entry))->twinCurveId);
        }
    }
    return curves;
}

}  // namespace

double WallsShare(const SectionWalls& walls) { return walls.oneEvenWall ? 1.0 : walls.torsionShare; }

double ElementsThroughWalls(int level, double torsionShare, double step)
{
    const double coarse = ElementsThroughWall(1);
    const double elementsThroughWall = ElementsThroughWall(level);
    return AreMinorWalls(torsionShare) ? coarse + step * (elementsThroughWall - coarse) : elementsThroughWall;
}

double ElementsThroughWallOf(int level, const SectionWalls& walls, int curveId)
{
    const std::optional<double> share = ShareBesideCarryingWalls(walls, curveId);
    if (share)
        return ElementsThroughWalls(level, *share, kMinorWallsStep * std::sqrt(*share / kMinorWallsFullStepShare));
    if (walls.slenderPoints.count(curveId) != 0 && !AreMinorWalls(WallsShare(walls)))
        return ElementsThroughWalls(level, 0.0, kSlenderPointStep);
    return ElementsThroughWalls(level, WallsShare(walls));
}

bool HasMinorWalls(const SectionWalls& walls)
{
    return AreMinorWalls(WallsShare(walls))
           || std::any_of(walls.thinnerWallsShare.begin(), walls.thinnerWallsShare.end(), [&](const auto& entry) {
                  return ShareBesideCarryingWalls(walls, entry.first).has_value();
              });
}

WallSizes::WallSizes(const T_SECTION_D& section, const SectionWalls& walls, double levelSize, int level,
                     int elementLimit)
    : levelSize_(levelSize), elementsThroughWall_(ElementsThroughWalls(level, WallsShare(walls))),
      elementLimit_(elementLimit)
{
    const std::map<int, double> all = ThinWallsOfCurves(section, walls, std::numeric_limits<double>::infinity());
    const std::map<int, WallLimb> limbs = walls.torsionShare >= kWallsCarryingShare ? LimbsOfWalls(section, all)
                                                                                     : std::map<int, WallLimb>();
    const std::set<int> closed = CurvesOfClosedWalls(section, walls);
    for (const auto& [curveId, thickness] : all) {
        const double own = ElementsThroughWallOf(level, walls, curveId);
        const auto limb = limbs.find(curveId);
        const double through = limb == limbs.end() ? own : ElementsThroughLimb(own, thickness, limb->second);
        const double stretch = closed.count(curveId) != 0 ? kClosedWallStretch : 1.0;
        if (stretch * thickness < through * levelSize_)
            walls_.emplace(curveId, Wall{thickness, through, stretch});
    }
    // Past `most` every face has the level's size, and growing the
    // sizes further changes nothing.
    double most = 1.0;
    for (const auto& [id, curve] : section.curves) {
        const Wall wall = WallBeside(*curve);
        if (wall.Size() < levelSize_) {
            faces_.push_back({ShapeOf(section, *curve).length, wall});
            most = std::max(most, levelSize_ / wall.Size());
        }
    }
    while (coarsening_ < most && WallElements(coarsening_) > elementLimit_)
        coarsening_ *= kCoarseningStep;
}

double WallSizes::SizeOf(const T_SCURVE_D& curve, double length) const
{
    // A wall never asks a curve for more divisions than the mesher takes.
    const double finest = length / kMostCurveDivisions;
    return std::min(levelSize_, std::max(coarsening_ * WallBeside(curve).Size(), finest));
}

MeshSizingNote WallSizes::Note(const T_SECTION_D& section) const
{
    MeshSizingNote note;
    if (coarsening_ > 1.0) {
        note.kind = MeshSizingNote::HeldAtElementLimit;
        note.elementLimit = elementLimit_;
        note.thinnestWall = ThinnestWall();
        note.resolvingSize = ResolvingSize(section, note.thinnestWall, elementsThroughWall_, elementLimit_);
    }
    return note;
}

double WallSizes::WallElements(double coarsening) const
{
    double elements = 0.0;
    for (const Face& face : faces_) {
        const double size = std::min(levelSize_, coarsening * face.wall.Size());
        elements += kElementsPerSquareSize * face.length / size * std::max(face.wall.thickness / size, 1.0) / 2.0;
    }
    return elements;
}

WallSizes::Wall WallSizes::WallBeside(const T_SCURVE_D& curve) const
{
    const Wall own = WallOf(curve.id), twin = WallOf(curve.twinCurveId);
    return twin.Size() < own.Size() ? twin : own;
}

double WallSizes::ThinnestWall() const
{
    const auto thinnest = std::min_element(walls_.begin(), walls_.end(), [](const auto& a, const auto& b) {
        return a.second.thickness < b.second.thickness;
    });
    return thinnest == walls_.end() ? 0.0 : thinnest->second.thickness;
}

WallSizes::Wall WallSizes::WallOf(int curveId) const
{
    const auto wall = walls_.find(curveId);
    return wall == walls_.end() ? Wall{std::numeric_limits<double>::infinity(), elementsThroughWall_}
                                : wall->second;
}

MeshSizingNote NoteOnGivenSize(const T_SECTION_D& section, const SectionWalls& walls, double size, int elementLimit)
{
    MeshSizingNote note;
    const double thinnest = ThinnestOf(ThinWallsOfCurves(section, walls, 2.0 * size));
    if (thinnest > 0.0) {
        note.kind = MeshSizingNote::GivenSizeTooCoarse;
        note.givenSize = size;
        note.thinnestWall = thinnest;
        note.resolvingSize = ResolvingSize(section, thinnest, ElementsThroughWall(3), elementLimit);
    }
    return note;
}

}  // namespace mesh_sizing
