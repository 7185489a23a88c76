// The solid model's torsion constant against an independent one (the warping
// function solved with linear triangles on structured meshes of the same
// polygons), and its independence of the cantilever length, of Poisson's
// ratio and of how the section is turned: the root of each cantilever is
// held against warping, which open sections used to feel as a stiffer twist.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "solver/NarrowedAffinity.h"
#include "StructuredPlaneMeshes.h"
#include "WarpingTorsion.h"
#include "model/CalculationCancel.h"
#include "calc/SectPropFem.h"

using namespace plane_meshes;

namespace {

using Parts = std::vector<std::array<double, 4>>;  // axis-parallel rectangles {x0, y0, x1, y1}

const Parts kISection = {{0, 0, 100, 10}, {47, 10, 53, 190}, {0, 190, 100, 200}};
const Parts kChannel = {{0, 0, 50, 8}, {0, 8, 8, 92}, {0, 92, 50, 100}};
const Parts kAngle = {{0, 0, 80, 10}, {0, 10, 10, 60}};
const Parts kRectangle = {{0, 0, 100, 50}};

// The parts as quadrilaterals of sides up to the cell size on grid lines
// through every corner (the reference's triangles taken in pairs),
// optionally turned about the origin.
void AddPartsGrid(CSectModel& model, const Parts& parts, double cell, double degrees = 0.0) {
    const warping::TriangleMesh mesh = warping::RectanglesMesh(parts, cell);
    const double c = std::cos(degrees * std::numbers::pi / 180.0), s = std::sin(degrees * std::numbers::pi / 180.0);
    std::vector<int> id;
    for (const auto& [x, y] : mesh.nodes) id.push_back(AddNode(model, c * x - s * y, s * x + c * y));
    for (std::size_t t = 0; t + 1 < mesh.triangles.size(); t += 2) {
        const auto& a = mesh.triangles[t];
        AddElement(model, {id[a[0]], id[a[1]], id[a[2]], id[mesh.triangles[t + 1][2]]});
    }
}

struct Result {
    bool ok = false;
    double J = 0.0, Asx = 0.0, Asy = 0.0;
    bool torsionMayBeHigh = true;
};

Result Solve(const CSectModel& model, double lengthFactor = CSectPropFem::kDefaultLengthFactor) {
    double area = 0.0, sx = 0.0, sy = 0.0;
    for (const auto& [id, element] : model.m_feElements) {
        std::vector<std::pair<double, double>> corners;
        for (int node : element->nodeIds) {
            const T_FENODE_D& n = *model.m_feNodes.at(node);
            corners.emplace_back(n.xy[0], n.xy[1]);
        }
        const PolygonMoments m = MomentsOf(corners);
        area += m.area;
        sx += m.sx;
        sy += m.sy;
    }
    const double centroid[2] = {sx / area, sy / area};
    Result r;
    r.ok = CSectPropFem(lengthFactor).Calculate(model.m_feNodes, model.m_feElements, model.m_materials, kSteelId,
                                                centroid, r.J, r.Asx, r.Asy, &r.torsionMayBeHigh);
    return r;
}

Result SolveParts(const Parts& parts, double cell, double poisson = 0.3, double lengthFactor = 10.0,
                  double degrees = 0.0) {
    CSectModel model;
    AddMaterial(model, kSteelId, 210000.0, poisson);
    AddPartsGrid(model, parts, cell, degrees);
    return Solve(model, lengthFactor);
}

struct ReferenceCase {
    const char* name;
    std::function<void(CSectModel&, int refinement)> mesh;  // refinement 1 or 2
    std::function<double()> reference;
};

class TorsionAgainstWarpingFunction : public ::testing::TestWithParam<ReferenceCase> {};

// The solid model converges from above; its values on a mesh and on the mesh
// with cells of half the size, extrapolated as h², come within 0.3 % of the
// reference (the warping restraint once put an I section 10 % above it).
TEST_P(TorsionAgainstWarpingFunction, ConvergesFromAboveToTheReference) {
    const ReferenceCase& c = GetParam();
    double torsion[2];
    for (int refinement = 1; refinement <= 2; ++refinement) {
        CSectModel model;
        AddMaterial(model, kSteelId, 210000.0, 0.3);
        c.mesh(model, refinement);
        const Result r = Solve(model);
        ASSERT_TRUE(r.ok);
        torsion[refinement - 1] = r.J;
    }
    const double reference = c.reference();
    EXPECT_GT(torsion[0], torsion[1]);
    EXPECT_GT(torsion[1], reference);
    EXPECT_LT(torsion[1] / reference - 1.0, 0.006);
    EXPECT_NEAR(((4.0 * torsion[1] - torsion[0]) / 3.0) / reference, 1.0, 0.003);
}

ReferenceCase PartsCase(const char* name, const Parts& parts, double cell) {
    return {name, [parts, cell](CSectModel& m, int refinement) { AddPartsGrid(m, parts, cell / refinement); },
            [parts] { return warping::ExtrapolatedTorsion(parts, 1.0); }};
}

INSTANTIATE_TEST_SUITE_P(
    Sections, TorsionAgainstWarpingFunction,
    ::testing::Values(PartsCase("ISection", kISection, 2.0), PartsCase("Channel", kChannel, 2.0),
                      PartsCase("Angle", kAngle, 2.0), PartsCase("Rectangle2To1", kRectangle, 5.0),
                      ReferenceCase{"Tube",
                                    [](CSectModel& m, int refinement) {
                                        AddPolygonalRing(m, 45.0, 50.0, 36, 72 * refinement, 2 * refinement);
                                    },
                                    [] {
                                        using namespace warping;
                                        const double coarse = TorsionConstant(PolygonRingMesh(45, 50, 36, 288, 4));
                                        const double fine = TorsionConstant(PolygonRingMesh(45, 50, 36, 576, 8));
                                        return (4.0 * fine - coarse) / 3.0;
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The root is held against warping. J read from one cantilever exceeded the
// free value by a/L², a growing with Poisson's ratio without bound; the
// lengths L and 2L cancel that term and the torque case runs without the
// Poisson stiffening, so J no longer depends on either.
TEST(TorsionWarpingRestraint, JDependsNeitherOnTheCantileverLengthNorOnPoissonsRatio) {
    for (const Parts* parts : {&kISection, &kChannel}) {
        const Result base = SolveParts(*parts, 2.0, 0.3);
        const Result longer = SolveParts(*parts, 2.0, 0.3, 20.0);
        ASSERT_TRUE(base.ok && longer.ok);
        EXPECT_NEAR(longer.J / base.J, 1.0, 5e-4);
        for (const double poisson : {0.0, 0.49}) {
            const Result other = SolveParts(*parts, 2.0, poisson);
            ASSERT_TRUE(other.ok);
            EXPECT_NEAR(other.J / base.J, 1.0, 1e-3) << "nu " << poisson;
        }
    }
}

// A slit tube resists warping so much that at the default lengths the root's
// restraint still carries much of the torque, beyond what the two lengths
// cancel: J read from there was 2 to 8 % high and moved with the length. Its
// cantilevers now grow until they agree, so J no longer depends on where
// they start, and the model says it reached the section.
TEST(TorsionWarpingRestraint, SlitTubeJDependsNotOnTheCantileverLength) {
    CSectModel model;
    AddMaterial(model, kSteelId, 210000.0, 0.3);
    AddSlitRing(model, 20.0, 1.0, 0.1, 72, 2);
    const Result fromDefault = Solve(model);
    ASSERT_TRUE(fromDefault.ok);
    EXPECT_FALSE(fromDefault.torsionMayBeHigh);
    for (const double lengthFactor : {10.0, 80.0}) {
        const Result other = Solve(model, lengthFactor);
        ASSERT_TRUE(other.ok);
        EXPECT_FALSE(other.torsionMayBeHigh);
        EXPECT_NEAR(other.J / fromDefault.J, 1.0, 1e-3) << lengthFactor;
    }
}

// Escape while the solid model is built or solved, in a pass or in the
// longer cantilevers that settle the slit tube's J and shear areas: whichever
// look finds it, the model stops at once and gives nothing, not even the
// last J read.
TEST(TorsionWarpingRestraint, EscapeAtAnyLookStopsTheModelWithoutResults) {
    CSectModel model;
    AddMaterial(model, kSteelId, 210000.0, 0.3);
    AddSlitRing(model, 20.0, 1.0, 0.1, 72, 2);
    // Only the calculation's own thread looks, so on one CPU every run looks
    // the same number of times, however the machine shares its threads.
    const NarrowedAffinity oneCpu(1);
    ASSERT_TRUE(oneCpu.Ok());
    int looks = 0;
    {
        const CancelWatch counting([&looks] { return ++looks < 0; }, std::chrono::milliseconds(0));
        ASSERT_TRUE(Solve(model).ok);
    }
    // Each model is looked at while built and solved, and J takes at least
    // one longer model.
    ASSERT_GT(looks, 12);
    for (const int escapeAt : {1, 2, looks / 3, 2 * looks / 3, looks}) {
        SCOPED_TRACE(escapeAt);
        int seen = 0;
        const CancelWatch escape([&] { return ++seen == escapeAt; }, std::chrono::milliseconds(0));
        const Result r = Solve(model);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(seen, escapeAt);
        EXPECT_EQ(r.J, 0.0);
        EXPECT_EQ(r.Asx, 0.0);
        EXPECT_EQ(r.Asy, 0.0);
    }
}

TEST(TorsionWarpingRestraint, ISectionStandingOrLyingHasTheSameJ) {
    const Result standing = SolveParts(kISection, 2.0);
    const Result lying = SolveParts(kISection, 2.0, 0.3, 10.0, 90.0);
    ASSERT_TRUE(standing.ok && lying.ok);
    EXPECT_NEAR(lying.J / standing.J, 1.0, 1e-6);
    EXPECT_NEAR(lying.Asx / standing.Asy, 1.0, 1e-4);
}

// A unit square whose inside nodes are moved by up to a fifth of a cell in
// both directions, the same pseudo-random pattern at every refinement.
GridMap ShakenSquare(int cells) {
    return [cells](double u, double v, double& x, double& y) {
        x = u;
        y = v;
        const int i = static_cast<int>(std::lround(u * cells)), j = static_cast<int>(std::lround(v * cells));
        if (i == 0 || j == 0 || i == cells || j == cells) return;
        const unsigned hash = static_cast<unsigned>(i) * 73856093u ^ static_cast<unsigned>(j) * 19349663u;
        x += 0.2 / cells * (static_cast<double>(hash % 1000) / 500.0 - 1.0);
        y += 0.2 / cells * (static_cast<double>(hash / 1000 % 1000) / 500.0 - 1.0);
    };
}

// Distorted quadrilaterals used to settle 0.25 % to 0.4 % below the exact J:
// their in-plane incompatible modes did not integrate to zero strain.
TEST(DistortedMeshConvergence, ShakenSquareApproachesTheExactValuesFromAbove) {
    const double exactJ = 0.1405770, exactAs = 5.0 / 6.0;
    Result previous{true, 1e300, 1e300, 1e300};
    for (const int cells : {8, 16, 32}) {
        CSectModel model;
        AddMaterial(model, kSteelId, 210000.0, 0.0);
        AddGrid(model, cells, cells, ShakenSquare(cells));
        const Result r = Solve(model);
        ASSERT_TRUE(r.ok);
        EXPECT_GT(r.J, exactJ) << cells;
        EXPECT_LT(r.J, previous.J) << cells;
        EXPECT_GT(r.Asx, exactAs) << cells;
        EXPECT_LT(r.Asx, previous.Asx) << cells;
        EXPECT_GT(r.Asy, exactAs) << cells;
        EXPECT_LT(r.Asy, previous.Asy) << cells;
        previous = r;
    }
    EXPECT_LT(previous.J / exactJ - 1.0, 0.005);
    EXPECT_LT(previous.Asx / exactAs - 1.0, 0.005);
    EXPECT_LT(previous.Asy / exactAs - 1.0, 0.005);
}

}  // namespace
