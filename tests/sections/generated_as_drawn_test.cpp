// A plane section generated from thin walls and touching holes is the region
// drawn, at every scale and far from the origin: its facets cover the drawn
// region less its holes with the used domains and the holes with the others.

#include "DrawnRegions.h"
#include "SectionTestSupport.h"

#include <algorithm>

namespace {

using namespace drawn_regions;

// Each parameter pairs a drawn region with a placement, a scale and a shift; the fixture supplies
// the model, the drawing helpers and the user whose message boxes are checked.
class GeneratedAsDrawnTest : public SectionTest, public ::testing::WithParamInterface<PlacedRegion> {};

TEST_P(GeneratedAsDrawnTest, FacetsCoverTheRegionLessItsHoles)
{
    const DrawnRegion& region = GetParam().region;
    const Placement& at = GetParam().placement;
    // The tolerance grows with the drawing, so a region's gaps keep the same size against it at
    // every scale.
    model.SetTolerance(region.tolerance * at.scale);
    const int id = GeneratePlane(DrawRegion(GetParam(), [this](const Polyline& polyline) { return Draw(polyline); }));
    // Generation must give a section and show no box at all; on failure the box texts are printed
    // to show the refusal.
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());
    const T_SECTION_D& section = Section(id);

    // Areas about the outline's first corner, where the digits are.
    const Corners outline = Scaled(region.outline.corners, at.scale, at.shift);
    const std::vector<double> origin = outline.front();
    // Example: with the first corner at (1e6, 1e6), a point at (1e6+3, 1e6+4) becomes (3, 4)
    // before any product is taken.
    const auto local = [&origin](const double* xy) { return std::array<double, 2>{xy[0] - origin[0], xy[1] - origin[1]}; };
    const auto localPolygon = [&origin](const Corners& corners) {
        Corners moved;
        for (const auto& c : corners)
            moved.push_back({c[0] - origin[0], c[1] - origin[1]});
        return moved;
    };
    std::vector<Corners> holes;
    for (const DrawnOutline& hole : region.holes)
        holes.push_back(localPolygon(Scaled(hole.corners, at.scale, at.shift)));

    double usedArea = 0.0;
    double holeArea = 0.0;
    for (const auto& [facetId, facet] : section.facets) {
        const auto a = local(section.FindPoint(facet->pointIds[0])->xy);
        const auto b = local(section.FindPoint(facet->pointIds[1])->xy);
        const auto c = local(section.FindPoint(facet->pointIds[2])->xy);
        // Half the cross product of b-a and c-a: for a=(0,0), b=(1,0), c=(0,1) it is (1*1 - 0*0)/2
        // = 0.5, positive because the corners run counter-clockwise, which the next check demands
        // of every facet.
        const double area = ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
        EXPECT_GT(area, 0.0) << "facet " << facetId;
        // A triangle's centroid always lies inside it, so it decides which outline or hole the
        // facet lies in.
        const double cx = (a[0] + b[0] + c[0]) / 3.0, cy = (a[1] + b[1] + c[1]) / 3.0;
        EXPECT_TRUE(InsidePolygon(localPolygon(outline), cx, cy)) << "facet " << facetId;
        const T_DOMAIN_D* domain = section.FindDomain(facet->domainId);
        ASSERT_NE(domain, nullptr) << "facet " << facetId;
        bool inHole = false;
        for (const Corners& hole : holes)
            inHole = inHole || InsidePolygon(hole, cx, cy);
        // A facet belongs to a used domain exactly when its centroid lies in none of the holes.
        EXPECT_EQ(domain->used, !inHole) << "facet " << facetId;
        (domain->used ? usedArea : holeArea) += area;
    }
    const double drawn = RegionIntegrals(region, at.scale, at.shift).area;
    // The used facets must add up to the drawn area, to within a billionth of it.
    EXPECT_NEAR(usedArea, drawn, 1e-9 * drawn);
    // The outline alone, with no holes, less the drawn area gives the area of the holes.
    const double drawnHoles = RegionIntegrals({"", region.outline, {}, 0.0}, at.scale, at.shift).area - drawn;
    EXPECT_NEAR(holeArea, drawnHoles, 1e-9 * drawn);

    // The used domains' loops hold the drawn area and moments: each
    // domain's outline adds its polygon, the loops inside take theirs away.
    PolygonIntegrals domains;
    for (const auto& [domainId, domain] : section.domains) {
        if (!domain->used)
            continue;
        for (size_t k = 0; k < domain->loopIds.size(); ++k) {
            Corners loopCorners;
            for (int curveId : section.FindLoop(domain->loopIds[k])->curveIds) {
                const std::vector<int>& ids = section.FindCurve(std::abs(curveId))->pointIds;
                for (size_t p = 0; p + 1 < ids.size(); ++p) {
                    // A negative curve id runs the curve backwards, so its points are read from
                    // the end; a curve's last point is skipped, as the next curve starts there.
                    const int pointId = curveId > 0 ? ids[p] : ids[ids.size() - 1 - p];
                    const double* xy = section.FindPoint(pointId)->xy;
                    loopCorners.push_back({xy[0], xy[1]});
                }
            }
            // The loop's corners are measured from the same origin, so the sums keep their digits
            // far out.
            domains.AddPolygon(loopCorners, origin, k == 0 ? 1.0 : -1.0);
        }
    }
    const PolygonIntegrals expected = RegionIntegrals(region, at.scale, at.shift);
    EXPECT_NEAR(domains.area, expected.area, 1e-9 * expected.area);
    const std::array<double, 3> moments = domains.CentroidalMoments();
    const std::array<double, 3> drawnMoments = expected.CentroidalMoments();
    EXPECT_NEAR(moments[0], drawnMoments[0], 1e-9 * drawnMoments[0]);
    EXPECT_NEAR(moments[1], drawnMoments[1], 1e-9 * drawnMoments[1]);
    // The third moment may be zero for a symmetric region, so its tolerance comes from the first
    // two moments instead of from itself.
    EXPECT_NEAR(moments[2], drawnMoments[2], 1e-9 * std::sqrt(drawnMoments[0] * drawnMoments[1]));

    // The section keeps the drawn coordinates, not ones scaled back.
    for (const auto& [pointId, point] : section.points) {
        // Exact equality: every section point must hold the very coordinates of some model point.
        const bool drawnThere = std::any_of(model.m_points.begin(), model.m_points.end(), [&point](const auto& entry) {
            return entry.second->xy[0] == point->xy[0] && entry.second->xy[1] == point->xy[1];
        });
        EXPECT_TRUE(drawnThere) << "section point " << pointId;
    }
}

// The filter accepts every region and placement, and each test is named by joining the region's
// name and the placement's.
INSTANTIATE_TEST_SUITE_P(Regions, GeneratedAsDrawnTest, ::testing::ValuesIn(PlacedRegions([](const DrawnRegion&, const Placement&) { return true; })),
                         [](const auto& info) { return info.param.region.name + info.param.placement.name; });

} // namespace
