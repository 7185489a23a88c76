// Solid elements: rigid-body modes, invariance under translation and
// rotation, constant-strain patch tests, pure bending of one box, a bar
// prism stretched along its length, inverted elements and the elasticity
// matrix.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "calc/SolidElements.h"

extern "C" void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
                       double* work, const int* lwork, int* info);

namespace {

using Point = std::array<double, 3>;

struct ElementGeometry {
    const char* name;
    std::vector<Point> nodes;  // 6 for a wedge, 8 for a hexahedron
};

// Box, distorted hexahedron, prism on a general triangle, slanted wedge.
const ElementGeometry kElements[] = {
    {"Box", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 3}, {2, 0, 3}, {2, 1, 3}, {0, 1, 3}}},
    {"DistortedHexa",
     {{0, 0, 0},
      {2.2, 0.1, 0.2},
      {2.5, 1.7, -0.1},
      {-0.3, 1.2, 0.1},
      {0.2, -0.1, 2.6},
      {2.0, 0.3, 3.1},
      {2.4, 1.5, 2.9},
      {0.1, 1.4, 3.3}}},
    {"Prism", {{0, 0, 0}, {3, 0.5, 0}, {1, 2, 0}, {0, 0, 4}, {3, 0.5, 4}, {1, 2, 4}}},
    {"SlantedWedge", {{0.1, 0, 0}, {3, 0.4, 0.3}, {1.2, 2, -0.2}, {0.5, 0.3, 2.5}, {3.2, 0.9, 2.2}, {1.4, 2.6, 2.8}}},
};

struct Stiffness {
    int order = 0;
    std::vector<double> k;  // column by column
    double At(int r, int c) const { return k[static_cast<std::size_t>(c) * order + r]; }
};

Rotation3& RotationAbout(Rotation3& r, Point axis, double degrees) {
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (double& a : axis) a /= length;
    const double t = degrees * std::numbers::pi / 180.0, c = std::cos(t), s = std::sin(t);
    const auto [x, y, z] = axis;
    const double m[3][3] = {{c + x * x * (1 - c), x * y * (1 - c) - z * s, x * z * (1 - c) + y * s},
                            {y * x * (1 - c) + z * s, c + y * y * (1 - c), y * z * (1 - c) - x * s},
                            {z * x * (1 - c) - y * s, z * y * (1 - c) + x * s, c + z * z * (1 - c)}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r[i][j] = m[i][j];
    }
    return r;
}

// Element formed through the model tables, as the assembly forms it.
bool Form(const std::vector<Point>& nodes, double modulus, double poisson, Stiffness& out, bool barPrism = false) {
    std::vector<double> coordinates;
    for (const Point& p : nodes) coordinates.insert(coordinates.end(), p.begin(), p.end());
    std::vector<int> row = {1, 1, 1, 2, 3, 4, 5, 6, 0, 0};
    if (nodes.size() == 8) row[8] = 7, row[9] = 8;
    const std::vector<double> materials = {modulus, poisson, 0.0, 0.0};
    const SolidModelTables model{coordinates, row, materials, {}, {}, {}, 0, barPrism};
    out.order = 3 * static_cast<int>(nodes.size());
    out.k.resize(static_cast<std::size_t>(out.order) * out.order);
    return nodes.size() == 8 ? FormHexaStiffness(model, 1, out.k) : FormWedgeStiffness(model, 1, out.k);
}

Stiffness FormOrFail(const std::vector<Point>& nodes, double modulus = 1000.0, double poisson = 0.3) {
    Stiffness s;
    EXPECT_TRUE(Form(nodes, modulus, poisson, s));
    return s;
}

double LargestEntry(const Stiffness& s) {
    double largest = 0.0;
    for (double v : s.k) largest = std::max(largest, std::abs(v));
    return largest;
}

std::vector<double> Eigenvalues(const Stiffness& s) {
    std::vector<double> a = s.k, w(s.order), work(10 * s.order);
    const int lwork = static_cast<int>(work.size());
    int info = 0;
    dsyev_("N", "U", &s.order, a.data(), &s.order, w.data(), work.data(), &lwork, &info);
    EXPECT_EQ(info, 0);
    return w;
}

// u·K·u for nodal displacements u (3 per node).
double Energy(const Stiffness& s, const std::vector<double>& u) {
    double e = 0.0;
    for (int r = 0; r < s.order; ++r) {
        for (int c = 0; c < s.order; ++c) e += u[r] * s.At(r, c) * u[c];
    }
    return e;
}

class SolidElement : public ::testing::TestWithParam<ElementGeometry> {};

INSTANTIATE_TEST_SUITE_P(Shapes, SolidElement, ::testing::ValuesIn(kElements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SolidElement, IsSymmetricWithExactlySixRigidBodyModes) {
    const std::vector<Point>& nodes = GetParam().nodes;
    const Stiffness s = FormOrFail(nodes);
    const double scale = LargestEntry(s);
    for (int r = 0; r < s.order; ++r) {
        for (int c = 0; c < r; ++c) ASSERT_NEAR(s.At(r, c), s.At(c, r), 1e-12 * scale);
    }
    // Three translations and three small rotations about the origin.
    for (int mode = 0; mode < 6; ++mode) {
        std::vector<double> u(s.order, 0.0);
        for (std::size_t a = 0; a < nodes.size(); ++a) {
            const Point& p = nodes[a];
            if (mode < 3) {
                u[3 * a + mode] = 1.0;
            } else {
                const Point axis = {mode == 3 ? 1.0 : 0.0, mode == 4 ? 1.0 : 0.0, mode == 5 ? 1.0 : 0.0};
                u[3 * a + 0] = axis[1] * p[2] - axis[2] * p[1];
                u[3 * a + 1] = axis[2] * p[0] - axis[0] * p[2];
                u[3 * a + 2] = axis[0] * p[1] - axis[1] * p[0];
            }
        }
        for (int r = 0; r < s.order; ++r) {
            double force = 0.0;
            for (int c = 0; c < s.order; ++c) force += s.At(r, c) * u[c];
            EXPECT_NEAR(force, 0.0, 1e-10 * scale * 4.0) << "mode " << mode << " row " << r;
        }
    }
    const std::vector<double> eigen = Eigenvalues(s);
    const double largest = eigen.back();
    for (int i = 0; i < 6; ++i) EXPECT_LT(std::abs(eigen[i]), 1e-10 * largest) << i;
    EXPECT_GT(eigen[6], 1e-4 * largest);
}

TEST_P(SolidElement, IsUnchangedByTranslation) {
    std::vector<Point> moved = GetParam().nodes;
    for (Point& p : moved) p = {p[0] + 12.5, p[1] - 7.25, p[2] + 3.0};
    const Stiffness original = FormOrFail(GetParam().nodes), translated = FormOrFail(moved);
    const double scale = LargestEntry(original);
    for (std::size_t i = 0; i < original.k.size(); ++i) ASSERT_NEAR(translated.k[i], original.k[i], 1e-10 * scale);
}

TEST_P(SolidElement, RotationTurnsEveryBlockIntoRKRt) {
    Rotation3 r;
    RotationAbout(r, {0.3, -0.5, 0.8}, 37.0);
    std::vector<Point> turned;
    for (const Point& p : GetParam().nodes) {
        turned.push_back({r[0][0] * p[0] + r[0][1] * p[1] + r[0][2] * p[2],
                          r[1][0] * p[0] + r[1][1] * p[1] + r[1][2] * p[2],
                          r[2][0] * p[0] + r[2][1] * p[1] + r[2][2] * p[2]});
    }
    const Stiffness original = FormOrFail(GetParam().nodes), rotated = FormOrFail(turned);
    const double scale = LargestEntry(original);
    for (int br = 0; br < original.order; br += 3) {
        for (int bc = 0; bc < original.order; bc += 3) {
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    double expected = 0.0;
                    for (int p = 0; p < 3; ++p) {
                        for (int q = 0; q < 3; ++q) expected += r[i][p] * original.At(br + p, bc + q) * r[j][q];
                    }
                    ASSERT_NEAR(rotated.At(br + i, bc + j), expected, 1e-10 * scale);
                }
            }
        }
    }
}

// A patch of elements: a plane grid of parallelograms of different widths and
// shears, extruded in two layers of different depths and then turned in
// space, so that interior nodes are surrounded in three dimensions.
struct Patch {
    std::vector<Point> nodes;
    std::vector<std::vector<int>> elements;  // 0-based node indices
    std::vector<bool> interior;
    double volume = 0.0;
};

Patch ParallelogramPatch(bool wedges) {
    const double columnX[4] = {0.0, 1.0, 2.6, 3.3};
    const double rowShift[4] = {0.0, 0.4, 0.1, 0.7};
    const double rowY[4] = {0.0, 0.9, 2.0, 2.8};
    const double levelZ[3] = {0.0, 1.1, 2.9};
    Rotation3 r;
    RotationAbout(r, {1.0, 2.0, -0.5}, 23.0);
    Patch patch;
    const auto index = [](int i, int j, int k) { return (k * 4 + j) * 4 + i; };
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                const Point p = {columnX[i] + rowShift[j], rowY[j], levelZ[k]};
                patch.nodes.push_back({r[0][0] * p[0] + r[0][1] * p[1] + r[0][2] * p[2],
                                       r[1][0] * p[0] + r[1][1] * p[1] + r[1][2] * p[2],
                                       r[2][0] * p[0] + r[2][1] * p[1] + r[2][2] * p[2]});
                patch.interior.push_back(i > 0 && i < 3 && j > 0 && j < 3 && k == 1);
            }
        }
    }
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const int a = index(i, j, k), b = index(i + 1, j, k), c = index(i + 1, j + 1, k),
                          d = index(i, j + 1, k);
                const int up = index(0, 0, k + 1) - index(0, 0, k);
                if (!wedges) {
                    patch.elements.push_back({a, b, c, d, a + up, b + up, c + up, d + up});
                } else {
                    patch.elements.push_back({a, b, c, a + up, b + up, c + up});
                    patch.elements.push_back({a, c, d, a + up, c + up, d + up});
                }
            }
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) patch.volume += (columnX[i + 1] - columnX[i]) * (rowY[j + 1] - rowY[j]);
    }
    patch.volume *= levelZ[2];
    return patch;
}

// Plane elements on a grid of nx x ny cells whose nodes come from `corner`,
// extruded straight along z through the levels as the solid model extrudes
// a section: quadrilaterals into hexahedra, or each cell's two triangles into
// wedges. The interior nodes are those off the patch's outer faces.
Patch ExtrudedPatch(const std::vector<std::array<double, 2>>& plane, int nx, int ny, const std::vector<double>& levels,
                    bool wedges) {
    Patch patch;
    const int perLevel = (nx + 1) * (ny + 1);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        for (int j = 0; j <= ny; ++j) {
            for (int i = 0; i <= nx; ++i) {
                const auto& xy = plane[static_cast<std::size_t>(j * (nx + 1) + i)];
                patch.nodes.push_back({xy[0], xy[1], levels[k]});
                patch.interior.push_back(i > 0 && i < nx && j > 0 && j < ny && k > 0 && k + 1 < levels.size());
            }
        }
    }
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const int a = static_cast<int>(k) * perLevel + j * (nx + 1) + i;
                const int b = a + 1, c = a + nx + 2, d = a + nx + 1;
                if (!wedges) {
                    patch.elements.push_back({a, b, c, d, a + perLevel, b + perLevel, c + perLevel, d + perLevel});
                } else {
                    patch.elements.push_back({a, b, c, a + perLevel, b + perLevel, c + perLevel});
                    patch.elements.push_back({a, c, d, a + perLevel, c + perLevel, d + perLevel});
                }
                const auto& pa = patch.nodes[a];
                const auto& pb = patch.nodes[b];
                const auto& pc = patch.nodes[c];
                const auto& pd = patch.nodes[d];
                const double area = ((pc[0] - pa[0]) * (pd[1] - pb[1]) - (pd[0] - pb[0]) * (pc[1] - pa[1])) / 2.0;
                patch.volume += area * (levels[k + 1] - levels[k]);
            }
        }
    }
    return patch;
}

// One element on a quadrilateral that is no parallelogram (a triangle for
// the wedge), extruded along z.
Patch DistortedElement(bool wedges) {
    return ExtrudedPatch({{0.0, 0.0}, {2.2, 0.1}, {-0.3, 1.2}, {2.5, 1.7}}, 1, 1, {0.0, 3.0}, wedges);
}

// A 3 x 3 grid whose inside nodes are moved off the lines, in two layers.
Patch DistortedPatch(bool wedges) {
    const double columnX[4] = {0.0, 1.0, 2.6, 3.3};
    const double rowY[4] = {0.0, 0.9, 2.0, 2.8};
    const double shift[4][4][2] = {{{0, 0}, {0.1, 0.05}, {-0.2, 0.1}, {0.1, -0.1}},
                                   {{0.05, 0.1}, {0.3, -0.2}, {-0.25, 0.15}, {-0.1, 0.05}},
                                   {{-0.1, 0.05}, {0.2, 0.25}, {0.15, -0.3}, {0.05, 0.1}},
                                   {{0.1, 0}, {-0.1, 0.05}, {0.2, -0.05}, {0, 0.1}}};
    std::vector<std::array<double, 2>> plane;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) plane.push_back({columnX[i] + shift[j][i][0], rowY[j] + shift[j][i][1]});
    }
    return ExtrudedPatch(plane, 3, 3, {0.0, 1.1, 2.9}, wedges);
}

struct PatchCase {
    const char* name;
    Patch (*build)(bool wedges);
    bool wedges;
    double tolerance;
};

void PrintTo(const PatchCase& c, std::ostream* os) { *os << c.name; }

class ConstantStrainPatch : public ::testing::TestWithParam<PatchCase> {};

// The tolerances allow for the rounded integration constants, no more: a
// hexahedron on a base that is no parallelogram used to miss the constant
// strain by per cent, its in-plane incompatible modes not integrating to
// zero strain.
INSTANTIATE_TEST_SUITE_P(Elements, ConstantStrainPatch,
                         ::testing::Values(PatchCase{"Hexahedra", ParallelogramPatch, false, 1e-6},
                                           PatchCase{"Wedges", ParallelogramPatch, true, 1e-5},
                                           PatchCase{"DistortedHexahedron", DistortedElement, false, 1e-6},
                                           PatchCase{"WedgeOnAGeneralTriangle", DistortedElement, true, 1e-5},
                                           PatchCase{"DistortedHexahedra", DistortedPatch, false, 1e-6},
                                           PatchCase{"DistortedWedges", DistortedPatch, true, 1e-5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a linear displacement field the assembled forces at the interior
// nodes vanish and the strain energy is that of the constant strain.
TEST_P(ConstantStrainPatch, ReproducesConstantStrain) {
    const Patch patch = GetParam().build(GetParam().wedges);
    const double modulus = 1000.0, poisson = 0.3;
    // Displacement gradient G (u_i = G_ij x_j + c_i), not symmetric: includes a rotation.
    const double g[3][3] = {{1e-3, 4e-4, -2e-4}, {-1e-4, -5e-4, 3e-4}, {6e-4, 2e-4, 8e-4}};
    const auto field = [&](const Point& p) {
        Point u{};
        for (int i = 0; i < 3; ++i) u[i] = 0.01 * (i + 1) + g[i][0] * p[0] + g[i][1] * p[1] + g[i][2] * p[2];
        return u;
    };
    const std::size_t freedoms = 3 * patch.nodes.size();
    std::vector<double> force(freedoms, 0.0);
    double energy = 0.0;
    for (const auto& element : patch.elements) {
        std::vector<Point> nodes;
        std::vector<double> u;
        for (int node : element) {
            nodes.push_back(patch.nodes[node]);
            const Point un = field(patch.nodes[node]);
            u.insert(u.end(), un.begin(), un.end());
        }
        const Stiffness s = FormOrFail(nodes, modulus, poisson);
        energy += Energy(s, u);
        for (int r = 0; r < s.order; ++r) {
            double f = 0.0;
            for (int c = 0; c < s.order; ++c) f += s.At(r, c) * u[c];
            force[3 * element[r / 3] + r % 3] += f;
        }
    }
    const double largest =
        *std::max_element(force.begin(), force.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
    for (std::size_t node = 0; node < patch.nodes.size(); ++node) {
        if (!patch.interior[node]) continue;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(force[3 * node + i], 0.0, GetParam().tolerance * std::abs(largest));
    }

    Elasticity6 d;
    ASSERT_TRUE(IsotropicElasticity(modulus, poisson, d));
    const double strain[6] = {g[0][0], g[1][1], g[2][2], g[0][1] + g[1][0], g[1][2] + g[2][1], g[2][0] + g[0][2]};
    double exact = 0.0;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) exact += strain[i] * d[i][j] * strain[j];
    }
    exact *= patch.volume;
    EXPECT_NEAR(energy / exact, 1.0, GetParam().tolerance);
}

// Pure bending about y of a box a x b x c centred at the origin: the corner
// values of the exact field, interpolated and enriched by the incompatible
// modes, carry exactly the bending energy E κ² I_y / 2 per unit length.
TEST(HexaElement, ReproducesPureBendingOfABox) {
    const double a = 4.0, b = 1.0, c = 2.0, modulus = 1000.0, poisson = 0.3, kappa = 1e-3;
    for (double degrees : {0.0, 41.0}) {
        Rotation3 r;
        RotationAbout(r, {0.2, 1.0, 0.4}, degrees);
        std::vector<Point> nodes;
        std::vector<double> u;
        for (const Point corner : {Point{-1, -1, -1}, Point{1, -1, -1}, Point{1, 1, -1}, Point{-1, 1, -1},
                                   Point{-1, -1, 1}, Point{1, -1, 1}, Point{1, 1, 1}, Point{-1, 1, 1}}) {
            const double x = corner[0] * a / 2, y = corner[1] * b / 2, z = corner[2] * c / 2;
            const Point local = {-kappa * x * z, poisson * kappa * y * z,
                                 kappa / 2.0 * (x * x + poisson * (z * z - y * y))};
            const Point p = {x, y, z};
            Point global{}, displacement{};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    global[i] += r[i][j] * p[j];
                    displacement[i] += r[i][j] * local[j];
                }
            }
            nodes.push_back(global);
            u.insert(u.end(), displacement.begin(), displacement.end());
        }
        const double exact = modulus * kappa * kappa * (a * b * c * c * c / 12.0);
        EXPECT_NEAR(Energy(FormOrFail(nodes, modulus, poisson), u) / exact, 1.0, 1e-6) << degrees;
    }
}

// A box and a prism on a triangle, both standing on z = 0, stretched along z
// by ε with every node held sideways. The plain element, which cannot
// contract, takes the constrained modulus λ + 2μ, without bound as ν nears
// 0.5. Up to λ = μ/10 the bar prism is the plain element to the last bit;
// above, its two constant lateral strains, of own stiffness (λ + 2μ)/ρ with
// ρ = 1 - (μ/10λ)², condense out of the constant strain's stiffness matrix,
// which leaves E as ν nears 0.5, as for a bar with free sides.
TEST(BarPrismElement, StretchedAlongItsLengthTakesTheModulusOfABarAsTheRatioNearsHalf) {
    const double modulus = 1000.0, strain = 1e-3;
    for (const ElementGeometry& element : {kElements[0], kElements[2]}) {
        std::vector<double> u;
        for (const Point& p : element.nodes) u.insert(u.end(), {0.0, 0.0, strain * p[2]});
        const double volume = element.nodes.size() == 8 ? 2.0 * 1.0 * 3.0 : 0.5 * (3.0 * 2.0 - 1.0 * 0.5) * 4.0;
        for (double poisson : {0.0, 1e-6, 0.04, 0.05, 0.3, 0.49, 0.499999}) {
            SCOPED_TRACE(std::string(element.name) + " at " + std::to_string(poisson));
            const double mu = modulus / (2.0 * (1.0 + poisson));
            const double lambda = poisson * modulus / ((1.0 + poisson) * (1.0 - 2.0 * poisson));
            const double constrained = lambda + 2.0 * mu;
            double expected = constrained;
            if (lambda > mu / 10.0) {
                const double release = 1.0 - std::pow(mu / (10.0 * lambda), 2);
                expected -= 2.0 * lambda * lambda / (constrained / release + lambda);
            }
            Stiffness plain, prism;
            ASSERT_TRUE(Form(element.nodes, modulus, poisson, plain));
            ASSERT_TRUE(Form(element.nodes, modulus, poisson, prism, true));
            if (poisson < 1.0 / 22.0) {
                EXPECT_EQ(prism.k, plain.k);
            }
            // The wedge's weights are rounded to 0.166667.
            const double energy = strain * strain * volume;  // per unit modulus
            EXPECT_NEAR(Energy(plain, u) / (constrained * energy), 1.0, 1e-5);
            EXPECT_NEAR(Energy(prism, u) / (expected * energy), 1.0, 1e-5);
            if (poisson > 0.4999) {
                EXPECT_NEAR(Energy(prism, u) / (modulus * energy), 1.0, 1e-5);
            }
        }
    }
}

TEST(SolidElementFailure, ClockwiseBaseIsRejectedAndLeavesTheOutputUnwritten) {
    for (const ElementGeometry& element : {kElements[0], kElements[2]}) {
        std::vector<Point> flipped = element.nodes;
        const std::size_t half = flipped.size() / 2;
        // Reverse the order of both faces: seen from the opposite face, the base runs clockwise.
        std::reverse(flipped.begin(), flipped.begin() + half);
        std::reverse(flipped.begin() + half, flipped.end());
        Stiffness s;
        s.order = 3 * static_cast<int>(flipped.size());
        s.k.assign(static_cast<std::size_t>(s.order) * s.order, -7.0);
        EXPECT_FALSE(Form(flipped, 1000.0, 0.3, s)) << element.name;
        EXPECT_TRUE(std::all_of(s.k.begin(), s.k.end(), [](double v) { return v == -7.0; })) << element.name;
    }
    // A flat element (both faces in one plane) has no volume.
    std::vector<Point> flat = kElements[0].nodes;
    for (Point& p : flat) p[2] = 0.0;
    Stiffness s;
    EXPECT_FALSE(Form(flat, 1000.0, 0.3, s));
}

TEST(IsotropicElasticity, ZeroPoissonRatioDecouplesTheNormalTerms) {
    Elasticity6 d;
    ASSERT_TRUE(IsotropicElasticity(200.0, 0.0, d));
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            const double expected = i != j ? 0.0 : i < 3 ? 200.0 : 100.0;
            EXPECT_EQ(d[i][j], expected) << i << "," << j;
        }
    }
    ASSERT_TRUE(IsotropicElasticity(1.0, 0.25, d));
    EXPECT_DOUBLE_EQ(d[0][0], 0.75 / (1.25 * 0.5));
    EXPECT_DOUBLE_EQ(d[0][1], 0.25 / (1.25 * 0.5));
    EXPECT_DOUBLE_EQ(d[3][3], 0.4);
}

TEST(IsotropicElasticity, RefusesRatiosWithoutAFiniteConstant) {
    Elasticity6 d;
    for (double poisson : {0.5, 0.7, -0.1, std::nan("")}) EXPECT_FALSE(IsotropicElasticity(1.0, poisson, d)) << poisson;
    EXPECT_FALSE(IsotropicElasticity(std::numeric_limits<double>::infinity(), 0.3, d));
    Stiffness s;
    EXPECT_FALSE(Form(kElements[0].nodes, 1000.0, 0.5, s));
}

}  // namespace
