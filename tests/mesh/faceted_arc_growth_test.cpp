// A disc drawn in many short facets, each asking the mesh to grow to the
// size of the same arc drawn in 10-degree steps: the mesh keeps a node at
// every facet's end and grows away from them, so it costs about what the
// coarse drawing costs and a row of elements along the facets.

#include "MeshFixtures.h"
#include "MeshCurveBuilders.h"

#include "mesh/DomainMesher.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRadius = 50.0;
// The spacing of the same disc drawn in 10-degree steps.
const double kArcSpacing = 2.0 * kRadius * std::sin(5.0 * std::numbers::pi / 180.0);

// A disc of `facets` two-point curves, one division each, asking the
// mesh to grow to `grownSize` away from them.
MeshDomainInput FacetedDisc(int facets, double grownSize)
{
    MeshLoopInput loop;
    loop.kind = 1;
    const auto corner = [facets](int i) {
        const double angle = 2.0 * std::numbers::pi * (i % facets) / facets;
        return std::array<double, 2>{kRadius * std::cos(angle), kRadius * std::sin(angle)};
    };
    for (int i = 0; i < facets; ++i) {
        MeshCurveInput facet = LineCurve(i + 1, i + 1, (i + 1) % facets + 1, corner(i), corner(i + 1), 1);
        facet.grownSize = grownSize;
        loop.curves.push_back(facet);
    }
    return {{loop}};
}

struct RefinedDisc {
    CMeshStore store;
    MeshDomainInput domain;

    RefinedDisc(int facets, double grownSize)
        : domain(FacetedDisc(facets, grownSize)), ok(TriangulateAndRefine(store, domain, MESH_TRIANGLES))
    {
    }
    bool ok;
};

// Were the facets' ends to forget the size the mesh may grow to (when the
// facet that places a node, or the next one that finds it placed, asks for
// it), the whole disc would be meshed at the facets' own size: 15 to 30
// times the elements.
TEST(FacetedArcGrowth, AFinelyFacetedDiscCostsTheCoarseOneAndARowAlongItsFacets)
{
    const RefinedDisc coarse(36, 0.0);
    const RefinedDisc fine(360, kArcSpacing);
    ASSERT_TRUE(coarse.ok);
    ASSERT_TRUE(fine.ok);
    EXPECT_LE(fine.store.elements.size(), coarse.store.elements.size() + 3 * 360);
}

}  // namespace
