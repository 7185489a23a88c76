// Mesh size and the even division counts of a plane section's curves. The
// rules it composes lie beside it, a concern a file: what a level means,
// the curves' steps and divisions, the walls' sizes, the corners round a
// core, the gradings beside finer curves, what a given size brings.

#include "sizing/PlaneMeshSizing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sizing/CornersRoundCores.h"
#include "sizing/CurveDivisions.h"
#include "sizing/FacetSteps.h"
#include "sizing/GradedCurves.h"
#include "sizing/MeshElementLimit.h"
#include "sizing/MeshSizeFit.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/SectionExtent.h"
#include "sizing/SizingLevels.h"
#include "sizing/WallSizes.h"
#include "sizing/WallThickness.h"
#include "mesh/DomainBoundaryInput.h"
#include "model/BoundingBox.h"
#include "model/Geometry.h"
#include "model/TextFormat.h"

using namespace mesh_sizing;

namespace {

// A sliver thinner than this share of the section's extent is refused at
// once: at the finest level it would bring about the element limit or more.
// Measured on strips 1000 long: 0.5 thick calculates at the finest level
// with 414,000 elements (minutes on a loaded machine), 0.2 thick is still
// meshing there after four minutes, though the coarse level takes it.
constexpr double kLeastSolvableWallShare = 1.0 / 4'000.0;

// What to do with such a wall, and with one that no mesh size resolves.
const char* const kSliverAdvice = "Redraw the section without that sliver, or model thin walls as a line section "
                                  "with widths.";

// A hole narrower than this many of its lines' level sizes is small: the
// level's mesh would not resolve its curve.
constexpr double kSmallHoleLevelSizes = 2.0;

// The curves that draw the section's holes, and their twins, each with the
// width of its hole (the larger side of the box round it).
std::map<int, double> HoleWidthsOfCurves(const T_SECTION_D& section)
{
    std::map<int, double> widths;
    for (const auto& [id, loop] : section.loops) {
        if (loop->kind != LOOP_HOLE_OUTLINE)
            continue;
        std::vector<LoopSegment> segments;
        section.LoopSegments(*loop, segments);
        BoundingBox box;
        for (const LoopSegment& segment : segments)
            box.Add(segment.from);
        for (const int entry : loop->curveIds) {
            widths[UnsignedCurveId(entry)] = box.LargerSide();
            if (const T_SCURVE_D* curve = section.FindCurve(UnsignedCurveId(entry)))
                widths[curve->twinCurveId] = box.LargerSide();
        }
    }
    return widths;
}

// How many times its facets' length the mesh grows to away from a disc's or
// an ellipse's side: just under the second level's size over a facet of
// the circle's 10-degree step, so that its two coarsest levels mesh alike,
// not a hair apart, where a hair's difference gave the coarser level more
// elements.
constexpr double kCompactRoundGrowth = 1.9;

// The curves of the section's compact round loops (IsCompactRoundLoop),
// each with its loop's thickness (LoopThickness).
std::map<int, double> CurvesOfCompactRoundLoops(const T_SECTION_D& section)
{
    std::map<int, double> curves;
    for (const auto& [id, loop] : section.loops) {
        if (!IsCompactRoundLoop(section, *loop))
            continue;
        const double thickness = LoopThickness(section, *loop);
        for (const int entry : loop->curveIds)
            curves.emplace(UnsignedCurveId(entry), thickness);
    }
    return curves;
}

// A disc or an ellipse is one wall as thick as it is, a wall where any is
// (ThinWallsOfCurves): where the rectangle of its extent would be one. Its
// faces meet at a slant at its ends, and measured from there they make a
// wall thinner than the shape: an ellipse 4:1, thinner by a hair than a
// quarter of its length, had sizes a third of its thickness's from its
// ends, and five times the elements of its rectangle at the finer levels.
SectionWalls WithCompactRoundLoopsAsWalls(SectionWalls walls, const std::map<int, double>& compactRound)
{
    for (const auto& [curveId, thickness] : compactRound)
        walls.ofCurves[curveId] = thickness;
    return walls;
}

}  // namespace

bool IsMeasurable(const T_SECTION_D& section)
{
    // Lengths are square roots of squares, which must not overflow.
    const double extent = ExtentOf(section);
    return std::isfinite(extent * extent);
}

std::string UnmeasurableSectionText(const std::string& sectionName)
{
    return FormatText("Plane section [%s] reaches too far for its lengths to be measured.\n\n"
                      "Move its points nearer to the origin, or draw it in larger units.",
                      sectionName.c_str());
}

std::optional<SectionWalls> WallsForMeshing(const T_SECTION_D& section)
{
    const double extent = ExtentOf(section);
    return SurveyWalls(section, kWallShareOfExtent * extent, kLeastSolvableWallShare * extent);
}

double UnsolvableWallOf(const SectionWalls& walls) { return walls.sliver; }

double UnsolvableWallOf(const T_SECTION_D& section)
{
    const std::optional<SectionWalls> walls = WallsForMeshing(section);
    return walls ? UnsolvableWallOf(*walls) : 0.0;
}

std::string UnsolvableWallText(const std::string& sectionName, double thickness, const std::string& place)
{
    return FormatText("Plane section [%s] has a wall %.4g thick, too thin beside its extent for the calculation "
                      "to solve. %s\n\n%s",
                      sectionName.c_str(), thickness, place.c_str(), kSliverAdvice);
}

std::vector<std::string> MeshSizingNoteLines(const MeshSizingNote& note, const std::string& sectionName)
{
    const std::string advice =
        note.resolvingSize > 0.0
            ? FormatText("  The [Mesh Size] option with %.4g would resolve that wall.", note.resolvingSize)
            : std::string("  ") + kSliverAdvice;
    switch (note.kind) {
    case MeshSizingNote::HeldAtElementLimit:
        return {FormatText("* The mesh of section [%s] is held at about %d elements: its thinnest wall (%.4g thick)",
                           sectionName.c_str(), note.elementLimit, note.thinnestWall),
                "  gets fewer elements through it than the level asks, so J and the shear areas may be high.",
                advice};
    case MeshSizingNote::GivenSizeTooCoarse:
        return {FormatText("* Mesh size %.4g puts fewer than two elements through the thinnest wall (%.4g thick)",
                           note.givenSize, note.thinnestWall),
                FormatText("  of section [%s], so J and the shear areas may be high.", sectionName.c_str()), advice};
    default: return {};
    }
}

bool IsMeshSizeGiven(double meshSize)
{
    return meshSize > 0.0;
}

MeshSizingNote AssignMeshDivisions(T_SECTION_D& section, int level, double meshSize)
{
    const std::optional<SectionWalls> walls = WallsForMeshing(section);
    return walls ? AssignMeshDivisions(section, level, meshSize, *walls) : MeshSizingNote();
}

MeshSizingNote AssignMeshDivisions(T_SECTION_D& section, int level, double meshSize, const SectionWalls& walls)
{
    const bool sizeGiven = IsMeshSizeGiven(meshSize);
    // The gradings of the next coarser level, which this one keeps.
    std::map<int, PlacedGrading> coarser;
    if (!sizeGiven && level > 1 && level <= kFinestSizingLevel) {
        AssignMeshDivisions(section, level - 1, meshSize, walls);
        coarser = GradingsOfCurves(section);
    }
    for (auto& [id, curve] : section.curves) {
        curve->meshDivisions = 0;
        curve->meshGrownSize = curve->meshGradedGrownSize = 0.0;
        curve->meshFirstSpacing = curve->meshLastSpacing = curve->meshOwnSpacing = 0.0;
        curve->meshPinches.clear();
        curve->meshNodeIds.clear();
    }
    const FacetSteps facets(section);
    // From the third level on, where the shear gates tighten, a disc or an
    // ellipse is sized by its width: by its length round over pi, a slender
    // ellipse took too few elements across its short axis for its shear
    // area; at the coarse levels, which gate J alone, that width cost two to
    // three times the elements for a J already within its gate. A convex block
    // is sized by its width at every level, a wall taken as thick as walls
    // come: a rectangle 3.5:1, a little too thick to be a wall and sized by
    // its mean side, took two elements through it at the coarse level (J
    // 8 % high) and four at the next three, over the gates of J and the
    // shear areas from the third level on, and fewer elements at the third
    // than at the second; a flat bar of 4.2:1, a wall, took two at the
    // coarse level, J 7 % high.
    const double featureLength =
        MeanFeatureLength(section, {.compactLoops = !sizeGiven && level >= 3,
                                    .convexBlocks = !sizeGiven,
                                    .leastBlockThickness = kWallShareOfExtent * ExtentOf(section)});
    const double size = sizeGiven ? meshSize : LevelSize(section, level, featureLength, facets);
    const int elementLimit = MeshElementLimit();
    section.meshAlignsFacingNodes = !sizeGiven && HasMinorWalls(walls);
    const std::map<int, double> compactRound = CurvesOfCompactRoundLoops(section);
    const SectionWalls sizedWalls = WithCompactRoundLoopsAsWalls(walls, compactRound);
    const WallSizes wallSizes(section, sizedWalls, sizeGiven ? 0.0 : size, level, elementLimit);
    const std::map<int, double> holeWidths = HoleWidthsOfCurves(section);
    // A disc or an ellipse meshes alike at its two coarsest levels: the
    // coarsest takes the second's sizes. A hair's difference between them,
    // on an ellipse's unlike facets, gave the coarser level more elements;
    // and the coarsest level's size, half the disc's width, left a polygon
    // of long facets a fan, and J over a percent under its value.
    const bool roundAsSecond = !sizeGiven && level == 1 && !compactRound.empty();
    const std::optional<WallSizes> secondLevelSizes =
        roundAsSecond ? std::optional<WallSizes>(std::in_place, section, sizedWalls,
                                                 LevelSize(section, 2, featureLength, facets), 2, elementLimit)
                      : std::nullopt;
    const WallSizes& roundSizes = secondLevelSizes ? *secondLevelSizes : wallSizes;

    for (auto& [id, curve] : section.curves) {
        if (curve->meshDivisions != 0)
            continue;
        const CurveShape shape = ShapeOf(section, *curve, facets);
        if (shape.segments < 1)
            continue;
        const double levelSize = sizeGiven ? size : wallSizes.SizeOf(*curve, shape.length);
        const bool pair = IsFacetPair(section, *curve);
        const bool facet = pair || IsStraightCurve(section, *curve);
        const bool arcFacet = facet && facets.OnArc(id);
        int count = sizeGiven ? DivisionsBySize(shape, size)
                              : DivisionsByLevel(shape, levelSize, level, featureLength, arcFacet);
        // A count past the most a curve may take stays as it is, and the
        // mesher refuses it. A facet of a fine drawing of one division
        // keeps 0, which the mesher settles as one. Every facet of an arc
        // asks the mesh to take the arc's spacing away from its ends, finer
        // or coarser than the facet: the inside then follows the level,
        // where the facets' own lengths gave every level the same mesh
        // beside an arc, and a finer level fewer elements. Held to no more
        // than a facet's length, the coarse level, which merges short
        // steps, grew beside coarsely drawn arcs as level 2 does, a division
        // a step, and the two levels meshed so alike that the second could
        // take fewer elements. A facet of a small hole, however finely
        // drawn, keeps its points as nodes and lets the mesh grow away from
        // it to the level's size: a plate's hundred small 12-gons otherwise
        // set the size all through it. A side drawn with points along it is
        // a facet as the side drawn without them is.
        const bool fineFacet = facet && shape.steps < 1.0;
        const auto hole = holeWidths.find(id);
        const bool smallHoleFacet = facet && hole != holeWidths.end()
                                    && hole->second < kSmallHoleLevelSizes * levelSize && shape.length < levelSize;
        if (!sizeGiven && compactRound.count(id) != 0) {
            // A side of a disc or an ellipse takes the level's size, its
            // points kept as nodes, and lets the mesh grow away from it to
            // that size, to no more than kCompactRoundGrowth times its
            // facets' length: the level's size alone left a fan of slivers
            // about one node. Its divisions and the size grown to follow
            // the level.
            const double roundSize = roundSizes.SizeOf(*curve, shape.length);
            count = RoundToInt(shape.length / roundSize);
            curve->meshGrownSize = std::min(roundSize, kCompactRoundGrowth * shape.length / shape.segments);
        } else if (!sizeGiven && facet && facets.OnWave(id)) {
            // The level sizes a wave by its bumps: a facet of one is divided at
            // the size, a short one keeping its points as nodes, and the mesh
            // grows away from it to the size, however many points draw the wave.
            count = RoundToInt(shape.length / levelSize);
            curve->meshGrownSize = levelSize;
            if (const double narrowest = facets.NarrowestToothSide(id); narrowest > 0.0) {
                // A tooth's side is divided evenly, as finely as the gap
                // beside it asks (the rim's narrowest side across, the
                // wall's elements through it), and the mesh grows away to
                // the core's size: graded across the gaps, the nodes ask
                // their spacing and let the mesh grow no further, and 200
                // teeth 1.5 deep took 300,000 elements at the coarse level.
                const double across = std::max(1.0, wallSizes.ElementsThrough(*curve) / wallSizes.Coarsening());
                count = RoundToInt(shape.length / std::min(levelSize, narrowest / across));
                curve->meshGrownSize = size;
            }
        } else if (!sizeGiven
                   && (fineFacet || smallHoleFacet || arcFacet)) {
            if (count <= 1 && fineFacet)
                count = 0;
            curve->meshGrownSize = smallHoleFacet ? levelSize : ArcSpacingOfFacet(shape, levelSize, level);
        }
        if (pair && HasEvenFacets(section, *curve))
            count = CountKeepingMiddle(count);
        else if (count % 2 != 0 && count < kMostCurveDivisions)
            ++count;
        curve->meshDivisions = count;
        if (T_SCURVE_D* twin = section.FindCurve(curve->twinCurveId)) {
            twin->meshDivisions = count;
            twin->meshGrownSize = curve->meshGrownSize;
        }
    }
    // A given size is the user's own, curve by curve.
    if (!sizeGiven) {
        const std::map<int, double> corners = SpacingsAtCornersRoundCores(section, walls, level);
        GradeCurvesBesideFinerOnes(
            section,
            [&](int curveId) {
                return wallSizes.ElementsThrough(*section.FindCurve(curveId)) / wallSizes.Coarsening();
            },
            coarser, corners, [&facets](int curveId) { return facets.NarrowestToothSide(curveId) > 0.0; });
        // The core round such corners grows away from their finer spacing to
        // its walls' own, which the corners' spacing would otherwise fill.
        for (auto& [id, curve] : section.curves) {
            if (curve->meshOwnSpacing > 0.0 && curve->pointIds.size() >= 2
                && (corners.count(curve->pointIds.front()) != 0 || corners.count(curve->pointIds.back()) != 0))
                curve->meshGradedGrownSize = curve->meshOwnSpacing;
        }
    }
    return sizeGiven ? NoteOnGivenSize(section, walls, size, elementLimit) : wallSizes.Note(section);
}

bool MeshSizeFits(const T_SECTION_D& section, double meshSize, int elementLimit)
{
    return SizeFits(section, meshSize, elementLimit);
}

double ElementsAtMeshSize(const T_SECTION_D& section, double meshSize)
{
    return ElementsAtSize(section, meshSize);
}

double LeastFittingMeshSize(const T_SECTION_D& section, int elementLimit)
{
    // The size at the limit, and no finer than the most divisions a curve
    // takes.
    double size = std::sqrt(kElementsPerSquareSize * AreaOfUsedDomains(section) / std::max(elementLimit, 1));
    for (const auto& [id, curve] : section.curves)
        size = std::max(size, ShapeOf(section, *curve).length / kMostCurveDivisions);
    if (!(size > 0.0) || !std::isfinite(size))
        return size;
    // Up to the next size of four significant digits, a step at a time until
    // it fits: a curve drawn in steps finer than the size may ask more.
    const auto up = [](double at) {
        const double unit = std::pow(10.0, std::floor(std::log10(at)) - 3.0);
        return (std::floor(at / unit) + 1.0) * unit;
    };
    constexpr int kMostSteps = 100;
    size = up(size * (1.0 - 1e-12));
    for (int step = 0; step < kMostSteps && !SizeFits(section, size, elementLimit); ++step)
        size = up(size);
    return size;
}
