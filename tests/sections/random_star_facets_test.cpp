// The facets of seeded random star-shaped outlines, some with a star-shaped
// hole about the same centre: every facet runs anticlockwise and lies inside
// the outline, the facets of the used domain stay out of the hole, and the
// areas add up to the outline's and the hole's.

#include "DrawnRegions.h"
#include "SectionTestSupport.h"

#include <numbers>
#include <random>

namespace {

using namespace drawn_regions;

// Corners at angles spread around the centre with random jitter and radii,
// so that every ray from the centre meets the outline once.
Corners RandomStar(std::mt19937& random, int corners, double innerRadius, double outerRadius)
{
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    std::uniform_real_distribution<double> radius(innerRadius, outerRadius);
    Corners star;
    for (int k = 0; k < corners; ++k) {
        const double angle = 2.0 * std::numbers::pi * (k + jitter(random)) / corners;
        const double r = radius(random);
        star.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return star;
}

double PolygonArea(const Corners& polygon)
{
    PolygonIntegrals integrals;
    integrals.AddPolygon(polygon, {0.0, 0.0}, 1.0);
    return integrals.area;
}

class RandomStarFacetsTest : public SectionTest {
protected:
    std::vector<int> DrawPolygon(const Corners& corners, bool asLines)
    {
        return DrawOutline({corners, asLines}, 1.0, 0.0, [this](const Polyline& polyline) { return Draw(polyline); });
    }
};

TEST_F(RandomStarFacetsTest, FacetsCoverTheOutlineAndKeepOutOfTheHole)
{
    constexpr int kOutlines = 100;
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> cornerCount(5, 60);
    model.SetTolerance(0.01);
    for (int n = 0; n < kOutlines; ++n) {
        SCOPED_TRACE("outline " + std::to_string(n));
        const double shift = 1000.0 * n;  // each outline on its own
        Corners outline = RandomStar(random, cornerCount(random), 40.0, 100.0);
        for (auto& c : outline)
            c[0] += shift;
        std::vector<int> ids = DrawPolygon(outline, n % 3 == 0);
        Corners hole;
        if (n % 2 == 1) {
            // Inside the disc every outline holds: neighbouring corners are
            // at most 1.8 fifths of a turn apart, each at least 40 from the
            // centre, so every side keeps 40 cos(0.9 * 2 pi / 5) from it.
            const double clear = 40.0 * std::cos(0.9 * 2.0 * std::numbers::pi / 5.0);
            hole = RandomStar(random, cornerCount(random), 5.0, 0.95 * clear);
            for (auto& c : hole)
                c[0] += shift;
            const std::vector<int> holeIds = DrawPolygon(hole, n % 4 == 1);
            ids.insert(ids.end(), holeIds.begin(), holeIds.end());
        }

        const int id = GeneratePlane(ids);
        ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        const T_SECTION_D& section = Section(id);
        const double outlineArea = PolygonArea(outline);
        const double holeArea = hole.empty() ? 0.0 : PolygonArea(hole);
        double usedArea = 0.0;
        double allArea = 0.0;
        for (const auto& [facetId, facet] : section.facets) {
            const double* a = section.FindPoint(facet->pointIds[0])->xy;
            const double* b = section.FindPoint(facet->pointIds[1])->xy;
            const double* c = section.FindPoint(facet->pointIds[2])->xy;
            const double area = ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
            ASSERT_GT(area, 0.0) << "facet " << facetId;
            const double cx = (a[0] + b[0] + c[0]) / 3.0, cy = (a[1] + b[1] + c[1]) / 3.0;
            ASSERT_TRUE(InsidePolygon(outline, cx, cy)) << "facet " << facetId;
            const T_DOMAIN_D* domain = section.FindDomain(facet->domainId);
            ASSERT_NE(domain, nullptr);
            if (domain->used) {
                ASSERT_FALSE(!hole.empty() && InsidePolygon(hole, cx, cy)) << "facet " << facetId;
                usedArea += area;
            }
            allArea += area;
        }
        EXPECT_NEAR(allArea, outlineArea, 1e-9 * outlineArea);
        EXPECT_NEAR(usedArea, outlineArea - holeArea, 1e-9 * outlineArea);
    }
}

} // namespace
