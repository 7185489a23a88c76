#include "calc/SolidElements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Integration constants as the solver has always used them (rounded).
constexpr double kWedgeThicknessAbscissa = 0.5773502588272095;
constexpr double kWedgeWeight = 0.166667;
constexpr double kHexaAbscissa = 0.5773503184318542;

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

struct IntegrationPoint {
    Vector3 natural;
    double weight;
    // dN/d(natural) of every node's shape function here, tabulated once.
    std::array<Vector3, 8> derivatives{};
};

// What distinguishes the two elements for the common integration.
struct ElementKind {
    int nodeCount;
    // Incompatible functions 1 - c² of the natural coordinate c = modeAxis[k],
    // each for the three displacement components.
    std::vector<int> modeAxis;
    // Natural axes along which the extrusion keeps det J constant: a mode of
    // such an axis already integrates to zero strain. The others are scaled
    // by det J0 / det J at each point so that theirs does too on a distorted
    // base; scaling the through-length mode as well would make its strain
    // vary across the section and lock the single long element in bending.
    std::vector<bool> modeAlongExtrusion;
    // Natural point where the Jacobian of the incompatible modes is taken,
    // with the shape derivatives there.
    Vector3 centre;
    std::array<Vector3, 8> centreDerivatives{};
    std::vector<IntegrationPoint> points;
};

using ShapeDerivatives = void (*)(const Vector3& natural, Vector3* derivatives);

void TabulateDerivatives(ElementKind& kind, ShapeDerivatives shapeDerivatives) {
    shapeDerivatives(kind.centre, kind.centreDerivatives.data());
    for (IntegrationPoint& point : kind.points) shapeDerivatives(point.natural, point.derivatives.data());
}

// Wedge: L1 = 1 - r - s, L2 = r, L3 = s; nodes 1-3 at ζ = -1, nodes 4-6 at ζ = +1.
void WedgeShapeDerivatives(const Vector3& natural, Vector3* derivatives) {
    const double r = natural[0], s = natural[1], zeta = natural[2];
    const double area[3] = {1.0 - r - s, r, s};
    const double dArea[3][2] = {{-1.0, -1.0}, {1.0, 0.0}, {0.0, 1.0}};
    for (int i = 0; i < 3; ++i) {
        for (int level = 0; level < 2; ++level) {
            const double side = level == 0 ? -1.0 : 1.0;
            const double thickness = (1.0 + side * zeta) / 2.0;
            derivatives[i + 3 * level] = {dArea[i][0] * thickness, dArea[i][1] * thickness, area[i] * side / 2.0};
        }
    }
}

constexpr double kHexaCorner[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

void HexaShapeDerivatives(const Vector3& natural, Vector3* derivatives) {
    for (int i = 0; i < 8; ++i) {
        double factor[3];
        for (int k = 0; k < 3; ++k) factor[k] = 1.0 + kHexaCorner[i][k] * natural[k];
        derivatives[i] = {kHexaCorner[i][0] * factor[1] * factor[2] / 8.0,
                          kHexaCorner[i][1] * factor[0] * factor[2] / 8.0,
                          kHexaCorner[i][2] * factor[0] * factor[1] / 8.0};
    }
}

const ElementKind& WedgeKind() {
    static const ElementKind kind = [] {
        ElementKind k{6, {2}, {true}, {1.0 / 3.0, 1.0 / 3.0, 0.0}, {}, {}};
        const double triangle[3][2] = {{0.5, 0.5}, {0.0, 0.5}, {0.5, 0.0}};
        for (double zeta : {-kWedgeThicknessAbscissa, kWedgeThicknessAbscissa}) {
            for (const auto& rs : triangle) k.points.push_back({{rs[0], rs[1], zeta}, kWedgeWeight});
        }
        TabulateDerivatives(k, WedgeShapeDerivatives);
        return k;
    }();
    return kind;
}

const ElementKind& HexaKind() {
    static const ElementKind kind = [] {
        ElementKind k{8, {0, 1, 2}, {false, false, true}, {0.0, 0.0, 0.0}, {}, {}};
        // The point nearest node i is point i.
        for (const auto& corner : kHexaCorner) {
            k.points.push_back(
                {{corner[0] * kHexaAbscissa, corner[1] * kHexaAbscissa, corner[2] * kHexaAbscissa}, 1.0});
        }
        TabulateDerivatives(k, HexaShapeDerivatives);
        return k;
    }();
    return kind;
}

// Jacobian J(i, j) = d x_j / d natural_i; false when its determinant is not
// positive. The first node, at the origin of the local coordinates, adds
// nothing.
bool JacobianInverse(const Vector3* derivatives, const Vector3* local, int nodeCount, Matrix3& inverse,
                     double& determinant) {
    Matrix3 j{};
    for (int a = 1; a < nodeCount; ++a) {
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) j[i][k] += derivatives[a][i] * local[a][k];
        }
    }
    const double c00 = j[1][1] * j[2][2] - j[1][2] * j[2][1];
    const double c01 = j[1][2] * j[2][0] - j[1][0] * j[2][2];
    const double c02 = j[1][0] * j[2][1] - j[1][1] * j[2][0];
    determinant = j[0][0] * c00 + j[0][1] * c01 + j[0][2] * c02;
    if (!(determinant > 0.0)) return false;
    const double f = 1.0 / determinant;
    inverse[0] = {c00 * f, (j[0][2] * j[2][1] - j[0][1] * j[2][2]) * f, (j[0][1] * j[1][2] - j[0][2] * j[1][1]) * f};
    inverse[1] = {c01 * f, (j[0][0] * j[2][2] - j[0][2] * j[2][0]) * f, (j[0][2] * j[1][0] - j[0][0] * j[1][2]) * f};
    inverse[2] = {c02 * f, (j[0][1] * j[2][0] - j[0][0] * j[2][1]) * f, (j[0][0] * j[1][1] - j[0][1] * j[1][0]) * f};
    return true;
}

// The strain εx, εy, εz, γxy, γyz, γzx of a displacement gradient
// g(i, j) = d u_i / d x_j.
void StrainOf(const Matrix3& g, double strain[6]) {
    strain[0] = g[0][0];
    strain[1] = g[1][1];
    strain[2] = g[2][2];
    strain[3] = g[0][1] + g[1][0];
    strain[4] = g[1][2] + g[2][1];
    strain[5] = g[2][0] + g[0][2];
}

// Columns of the strain-displacement matrix: the unknowns, then three per
// incompatible mode (the larger element has three modes), then a bar
// prism's two released lateral strains.
constexpr int kLateralStrains = 2;
constexpr int kMaxColumns = kMaxElementUnknowns + 9 + kLateralStrains;
// λ/μ above which a bar prism relieves its volume change (see below).
constexpr double kReleaseOnset = 0.1;

// The displacement of one node, in the element's local axes, under a unit
// value of one unknown.
struct NodalTerm {
    int node;
    Vector3 local;
};

// Static condensation of the columns kept .. order - 1 of a full symmetric
// matrix (row by row), the last one first.
void CondenseTrailingColumns(double* k, int order, int kept) {
    for (int p = order - 1; p >= kept; --p) {
        const double* pivotRow = k + static_cast<std::size_t>(p) * order;
        for (int i = 0; i < p; ++i) {
            double* row = k + static_cast<std::size_t>(i) * order;
            const double factor = row[p] / pivotRow[p];
            if (factor == 0.0) continue;
            for (int j = 0; j < p; ++j) row[j] -= factor * pivotRow[j];
        }
    }
}

// How a bar prism splits its volume stiffness λ (see
// IncompatibleElementStiffness): ρ of it on the element's mean volume
// change, the rest point by point.
struct VolumeRelease {
    bool releasing;
    double release;  // ρ
    double pointLambda;
    double meanLambda;
};

VolumeRelease BarPrismRelease(const Elasticity6& d, bool barPrism) {
    const double lambda = d[0][1], mu = d[3][3];
    const double onset = kReleaseOnset * mu;
    const bool releasing = barPrism && lambda > onset;
    const double release = releasing ? 1.0 - (onset / lambda) * (onset / lambda) : 0.0;
    return {releasing, release, (1.0 - release) * lambda, release * lambda};
}

// The nodes' coordinates in the element's local axes, the first node at the origin.
void LocalNodeCoordinates(int nodes, const double x[], const double y[], const double z[], const Rotation3& rotation,
                          Vector3* local) {
    for (int a = 0; a < nodes; ++a) {
        const double delta[3] = {x[a] - x[0], y[a] - y[0], z[a] - z[0]};
        for (int k = 0; k < 3; ++k) {
            local[a][k] = rotation[k][0] * delta[0] + rotation[k][1] * delta[1] + rotation[k][2] * delta[2];
        }
    }
}

// The nodes each unknown moves, their displacements turned into local axes:
// unknown c moves the nodes of terms[firstTerm[c]] up to terms[firstTerm[c + 1]],
// in the local directions of bits `directions[c]` (bit i: direction i)
// alone; along the others every node's displacement is exactly zero.
struct UnknownMoves {
    NodalTerm terms[kMaxElementUnknowns * 8];
    int firstTerm[kMaxElementUnknowns + 1];
    int directions[kMaxElementUnknowns];
};

void LocalUnknownMoves(std::span<const double> patterns, int nodes, int unknowns, const Rotation3& rotation,
                       UnknownMoves& moves) {
    int termCount = 0;
    for (int c = 0; c < unknowns; ++c) {
        moves.firstTerm[c] = termCount;
        moves.directions[c] = 0;
        for (int a = 0; a < nodes; ++a) {
            const double* u = &patterns[(static_cast<std::size_t>(c) * nodes + a) * 3];
            if (u[0] == 0.0 && u[1] == 0.0 && u[2] == 0.0) continue;
            NodalTerm& term = moves.terms[termCount++];
            term.node = a;
            for (int k = 0; k < 3; ++k) {
                term.local[k] = rotation[k][0] * u[0] + rotation[k][1] * u[1] + rotation[k][2] * u[2];
                moves.directions[c] |= (term.local[k] != 0.0) << k;
            }
        }
    }
    moves.firstTerm[unknowns] = termCount;
}

// Adds each term's local displacement times its node's gradient to rows
// `Rows` of g, term by term.
template <int... Rows>
void AddGradientRows(const NodalTerm* first, const NodalTerm* last, const Vector3* gradients, Matrix3& g) {
    for (const NodalTerm* term = first; term != last; ++term) {
        const Vector3& gradient = gradients[term->node];
        ((g[Rows][0] += term->local[Rows] * gradient[0], g[Rows][1] += term->local[Rows] * gradient[1],
          g[Rows][2] += term->local[Rows] * gradient[2]),
         ...);
    }
}

// The strain of each unknown at an integration point, from the nodes' shape
// function gradients d N / d x there.
void UnknownStrains(const UnknownMoves& moves, int unknowns, const Vector3* gradients, double (*strain)[6]) {
    for (int c = 0; c < unknowns; ++c) {
        Matrix3 g{};
        const NodalTerm* first = moves.terms + moves.firstTerm[c];
        const NodalTerm* last = moves.terms + moves.firstTerm[c + 1];
        // The rows of directions it does not move stay exactly zero.
        switch (moves.directions[c]) {
            case 1: AddGradientRows<0>(first, last, gradients, g); break;
            case 2: AddGradientRows<1>(first, last, gradients, g); break;
            case 3: AddGradientRows<0, 1>(first, last, gradients, g); break;
            case 4: AddGradientRows<2>(first, last, gradients, g); break;
            case 5: AddGradientRows<0, 2>(first, last, gradients, g); break;
            case 6: AddGradientRows<1, 2>(first, last, gradients, g); break;
            case 7: AddGradientRows<0, 1, 2>(first, last, gradients, g); break;
        }
        StrainOf(g, strain[c]);
    }
}

// The strains of the incompatible modes at an integration point of the
// given Jacobian determinant, their gradients taken through the centre
// Jacobian, one column per local displacement component.
void ModeStrains(const ElementKind& kind, const IntegrationPoint& point, double determinant,
                 const Matrix3& centreInverse, double centreDeterminant, double (*strain)[6]) {
    for (std::size_t m = 0; m < kind.modeAxis.size(); ++m) {
        const int axis = kind.modeAxis[m];
        const double scale = kind.modeAlongExtrusion[m] ? 1.0 : centreDeterminant / determinant;
        Vector3 modeGradient;
        for (int j = 0; j < 3; ++j) modeGradient[j] = centreInverse[j][axis] * (-2.0 * point.natural[axis]) * scale;
        for (int i = 0; i < 3; ++i) {
            Matrix3 g{};
            g[i] = modeGradient;
            StrainOf(g, strain[3 * m + i]);
        }
    }
}

// Which strain components a column can have, the others being exact zeros
// at every point: for a column that moves the nodes in some local
// directions alone, those directions (bit i: direction i, 1 to 7), as the
// other rows of its displacement gradients are zero; for the lateral strains
// one component each.
constexpr int kLateralXAlone = 8, kLateralYAlone = 9;

// Adds εᵀ(c1)·σ(c2) to row[c2] for c2 from c1 to order - 1, with the
// products of the listed strain components alone, summed in their order.
template <int First, int... Rest>
void AddStrainStressRow(const double* e, const double (*stress)[kMaxColumns], int c1, int order, double* row) {
    for (int c2 = c1; c2 < order; ++c2) {
        double sum = e[First] * stress[First][c2];
        ((sum += e[Rest] * stress[Rest][c2]), ...);
        row[c2] += sum;
    }
}

// Adds an integration point's share εᵀ·D·ε, times its factor, to the upper
// triangle of k (order columns, row by row), and where releasing each
// column's volume change to volumeChange.
void AddPointStiffness(const double (*strain)[6], const int* components, int order, const Elasticity6& d,
                       const VolumeRelease& release, double factor, double* k, double* volumeChange) {
    const double mu = d[3][3];
    // D·ε of each column, times the point's factor, component by
    // component. The elasticity is isotropic: normal strains couple among
    // themselves, each shear only with itself.
    double stress[6][kMaxColumns];
    for (int c = 0; c < order; ++c) {
        const double trace = strain[c][0] + strain[c][1] + strain[c][2];
        for (int r = 0; r < 3; ++r) {
            // 2μ from the shear term: d(r, r) - λ would cancel digits as
            // ν nears 0.5.
            stress[r][c] = release.releasing ? (2.0 * mu * strain[c][r] + release.pointLambda * trace) * factor
                                             : (d[r][0] * strain[c][0] + d[r][1] * strain[c][1] +
                                                d[r][2] * strain[c][2]) * factor;
        }
        for (int r = 3; r < 6; ++r) stress[r][c] = d[r][r] * strain[c][r] * factor;
        if (release.releasing) volumeChange[c] += trace * factor;
    }
    // A product with an exact zero adds nothing: each row sums only the
    // components its column can have. (Only a sum that is zero could come
    // out with the other sign, and the sign of a zero changes no later
    // result: nothing divides by an entry that may be zero.)
    for (int c1 = 0; c1 < order; ++c1) {
        double* row = k + static_cast<std::size_t>(c1) * order;
        const double* e = strain[c1];
        switch (components[c1]) {
            case 0: break;
            case 1: AddStrainStressRow<0, 3, 5>(e, stress, c1, order, row); break;
            case 2: AddStrainStressRow<1, 3, 4>(e, stress, c1, order, row); break;
            case 3: AddStrainStressRow<0, 1, 3, 4, 5>(e, stress, c1, order, row); break;
            case 4: AddStrainStressRow<2, 4, 5>(e, stress, c1, order, row); break;
            case 5: AddStrainStressRow<0, 2, 3, 4, 5>(e, stress, c1, order, row); break;
            case 6: AddStrainStressRow<1, 2, 3, 4, 5>(e, stress, c1, order, row); break;
            case 7: AddStrainStressRow<0, 1, 2, 3, 4, 5>(e, stress, c1, order, row); break;
            case kLateralXAlone: AddStrainStressRow<0>(e, stress, c1, order, row); break;
            case kLateralYAlone: AddStrainStressRow<1>(e, stress, c1, order, row); break;
        }
    }
}

// A releasing bar prism's ρλ on its mean volume change, and its released
// lateral strains (the columns from firstLateral) relieving about ρ of the
// mean lateral stress; upper triangle of k.
void AddMeanVolumeStiffness(const VolumeRelease& release, const double* volumeChange, double volume, int order,
                            int firstLateral, double* k) {
    for (int c1 = 0; c1 < order; ++c1) {
        double* row = k + static_cast<std::size_t>(c1) * order;
        for (int c2 = c1; c2 < order; ++c2)
            row[c2] += release.meanLambda * volumeChange[c1] * volumeChange[c2] / volume;
    }
    for (int c = firstLateral; c < order; ++c) k[static_cast<std::size_t>(c) * order + c] /= release.release;
}

// Completes k (order columns, row by row, upper triangle filled) from its
// upper triangle, condenses out the columns after the unknowns and writes
// the unknowns' stiffness column by column with the leading dimension.
void CondenseOntoUnknowns(double* k, int order, int unknowns, std::span<double> stiffness, int leadingDimension) {
    for (int r = 0; r < order; ++r) {
        for (int c = 0; c < r; ++c)
            k[static_cast<std::size_t>(r) * order + c] = k[static_cast<std::size_t>(c) * order + r];
    }
    CondenseTrailingColumns(k, order, unknowns);
    for (int c = 0; c < unknowns; ++c) {
        for (int r = 0; r < unknowns; ++r) {
            stiffness[static_cast<std::size_t>(c) * leadingDimension + r] = k[static_cast<std::size_t>(r) * order + c];
        }
    }
}

// The element formed in the unknowns whose node displacements `patterns`
// gives (global axes, 3 x nodes values per unknown), integrated in the
// element's local axes.
//
// Each unknown is turned into its displacement gradient at every integration
// point before anything is integrated. The solid model's elements span the
// whole cantilever, thousands of times longer than wide, and a rigidly linked
// end face moves all its nodes alike: the large in-plane gradients of those
// nodes then cancel in the gradient of the unknown, exactly up to one
// rounding. Integrating node by node first and summing the nodes' rows of the
// matrix afterwards would cancel terms (L/h)² times larger than what is left,
// more than double precision holds.
//
// A bar prism (SolidModelTables::barPrisms) whose volume stiffness
// λ = νE / ((1 + ν)(1 - 2ν)), the part without bound as ν nears 0.5, is
// above a tenth of μ (ν above 1/22) takes ρλ of it on the element's mean
// volume change and the rest, point by point, with the 2μ of each normal
// strain, ρ = 1 - (μ / 10λ)². Two further columns, condensed with the
// modes, are constant normal strains along the first two local axes: their
// stiffness against everything else is the element's mean lateral stress,
// and their own is divided by ρ, so they relieve about ρ of it. As ν nears
// 0.5 they relieve all of it, as the bar's free sides do, and what is left
// of the locking, of order μ²/λ, goes with it. Towards the onset the element
// turns smoothly into the plain one, which ratios up to it keep to the last
// bit: the shear areas' reading cancels a bending deflection that can be
// thousands of times the shear one, so even a change of rounding would show
// in them. The onset is this early because one where ρ is still near 0 at
// ν = 0.4 bends the shear areas back up on their way from the plain
// element's values to these.
bool IncompatibleElementStiffness(const ElementKind& kind, const double x[], const double y[], const double z[],
                                  const Rotation3& rotation, const Elasticity6& d, bool barPrism,
                                  std::span<const double> patterns, std::span<double> stiffness,
                                  int leadingDimension) {
    const int nodes = kind.nodeCount;
    const int modes = static_cast<int>(kind.modeAxis.size());
    const int unknowns = static_cast<int>(patterns.size()) / (3 * nodes);
    const int firstLateral = unknowns + 3 * modes;
    const VolumeRelease release = BarPrismRelease(d, barPrism);
    const int order = firstLateral + (release.releasing ? kLateralStrains : 0);

    Vector3 local[8];
    LocalNodeCoordinates(nodes, x, y, z, rotation, local);
    Matrix3 centreInverse{};
    double centreDeterminant = 0.0;
    if (!JacobianInverse(kind.centreDerivatives.data(), local, nodes, centreInverse, centreDeterminant)) return false;
    UnknownMoves moves;
    LocalUnknownMoves(patterns, nodes, unknowns, rotation, moves);
    int components[kMaxColumns];
    std::copy_n(moves.directions, unknowns, components);
    // Mode column 3m + i moves the nodes in direction i alone.
    for (int c = unknowns; c < firstLateral; ++c) components[c] = 1 << ((c - unknowns) % 3);
    for (int c = firstLateral; c < order; ++c) components[c] = c == firstLateral ? kLateralXAlone : kLateralYAlone;

    std::array<double, kMaxColumns * kMaxColumns> kBuffer;
    double* k = kBuffer.data();
    std::fill_n(k, static_cast<std::size_t>(order) * order, 0.0);
    // Each column's volume change integrated over the element, where releasing.
    double volumeChange[kMaxColumns] = {};
    double volume = 0.0;
    for (const IntegrationPoint& point : kind.points) {
        Matrix3 inverse{};
        double determinant = 0.0;
        const Vector3* naturalDerivatives = point.derivatives.data();
        if (!JacobianInverse(naturalDerivatives, local, nodes, inverse, determinant)) return false;
        Vector3 gradients[8];
        for (int a = 0; a < nodes; ++a) {
            for (int j = 0; j < 3; ++j) {
                gradients[a][j] = inverse[j][0] * naturalDerivatives[a][0] + inverse[j][1] * naturalDerivatives[a][1] +
                                  inverse[j][2] * naturalDerivatives[a][2];
            }
        }

        double strain[kMaxColumns][6];
        UnknownStrains(moves, unknowns, gradients, strain);
        ModeStrains(kind, point, determinant, centreInverse, centreDeterminant, strain + unknowns);
        for (int c = firstLateral; c < order; ++c) {
            std::fill_n(strain[c], 6, 0.0);
            strain[c][c - firstLateral] = 1.0;
        }
        const double factor = determinant * point.weight;
        AddPointStiffness(strain, components, order, d, release, factor, k, volumeChange);
        volume += factor;
    }
    if (release.releasing) AddMeanVolumeStiffness(release, volumeChange, volume, order, firstLateral, k);
    CondenseOntoUnknowns(k, order, unknowns, stiffness, leadingDimension);
    return true;
}

// The unknowns of the plain element: each translation of each node in turn.
std::span<const double> NodeTranslationPatterns(int nodes) {
    const auto identity = [](int count) {
        const int order = 3 * count;
        std::vector<double> patterns(static_cast<std::size_t>(order) * order, 0.0);
        for (int c = 0; c < order; ++c) patterns[static_cast<std::size_t>(c) * order + c] = 1.0;
        return patterns;
    };
    static const std::vector<double> wedge = identity(6), hexa = identity(8);
    return nodes == 8 ? hexa : wedge;
}

std::array<double, 3> Normalised(const std::array<double, 3>& v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

// The element of the model's table formed in the given unknowns.
bool FormElement(const SolidModelTables& model, int element, const ElementKind& kind, LocalAxesKind axesKind,
                 std::span<const double> patterns, std::span<double> stiffness, int leadingDimension) {
    const std::span<const int> row = model.ElementRow(element);
    const int material = row[0];
    if (material < 1 || material > model.MaterialCount()) return false;
    const std::size_t at = static_cast<std::size_t>(material - 1) * kMaterialColumns;
    Elasticity6 d;
    if (!IsotropicElasticity(model.materials[at], model.materials[at + 1], d)) return false;
    double x[8], y[8], z[8];
    for (int a = 0; a < kind.nodeCount; ++a) {
        const int node = row[2 + a];
        x[a] = model.Coordinate(node, 0);
        y[a] = model.Coordinate(node, 1);
        z[a] = model.Coordinate(node, 2);
    }
    Rotation3 rotation;
    ElementLocalAxes(x, y, z, rotation, axesKind);
    return IncompatibleElementStiffness(kind, x, y, z, rotation, d, model.barPrisms, patterns, stiffness,
                                        leadingDimension);
}

}  // namespace

void ElementLocalAxes(const double x[], const double y[], const double z[], Rotation3& rotation, LocalAxesKind kind) {
    using Point = std::array<double, 3>;
    const auto point = [&](int i) { return Point{x[i], y[i], z[i]}; };
    Point a{}, b{};
    if (kind == LocalAxesKind::Wedge) {
        for (int k = 0; k < 3; ++k) {
            a[k] = point(1)[k] - point(0)[k];
            b[k] = point(2)[k] - point(1)[k];
        }
    } else {
        for (int k = 0; k < 3; ++k) {
            a[k] = (point(1)[k] + point(2)[k]) - (point(3)[k] + point(0)[k]);
            b[k] = (point(2)[k] + point(3)[k]) - (point(0)[k] + point(1)[k]);
        }
    }
    const double ratio = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const Point e1 = Normalised(a);
    const Point e2 = Normalised({b[0] - ratio * a[0], b[1] - ratio * a[1], b[2] - ratio * a[2]});
    const Point e3 = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    for (int k = 0; k < 3; ++k) {
        rotation[0][k] = e1[k];
        rotation[1][k] = e2[k];
        rotation[2][k] = e3[k];
    }
}

bool IsotropicElasticity(double modulus, double poisson, Elasticity6& d) {
    if (!std::isfinite(modulus) || !(poisson >= 0.0 && poisson < 0.5)) return false;
    const double c = modulus / ((1.0 + poisson) * (1.0 - 2.0 * poisson));
    for (auto& row : d) {
        for (double& entry : row) entry = 0.0;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) d[i][j] = i == j ? (1.0 - poisson) * c : poisson * c;
        d[3 + i][3 + i] = c * (1.0 - 2.0 * poisson) / 2.0;
    }
    return true;
}

bool WedgeElementStiffness(const double x[6], const double y[6], const double z[6], const Rotation3& rotation,
                           const Elasticity6& d, std::span<double> stiffness, int leadingDimension) {
    return IncompatibleElementStiffness(WedgeKind(), x, y, z, rotation, d, false, NodeTranslationPatterns(6), stiffness,
                                        leadingDimension);
}

bool HexaElementStiffness(const double x[8], const double y[8], const double z[8], const Rotation3& rotation,
                          const Elasticity6& d, std::span<double> stiffness, int leadingDimension) {
    return IncompatibleElementStiffness(HexaKind(), x, y, z, rotation, d, false, NodeTranslationPatterns(8), stiffness,
                                        leadingDimension);
}

bool FormWedgeStiffness(const SolidModelTables& model, int element, std::span<double> stiffness) {
    return FormElement(model, element, WedgeKind(), LocalAxesKind::Wedge, NodeTranslationPatterns(6), stiffness, 18);
}

bool FormHexaStiffness(const SolidModelTables& model, int element, std::span<double> stiffness) {
    return FormElement(model, element, HexaKind(), LocalAxesKind::Hexa, NodeTranslationPatterns(8), stiffness, 24);
}

bool FormElementInUnknowns(const SolidModelTables& model, int element, std::span<const double> patterns,
                           std::span<double> stiffness, int leadingDimension) {
    const std::size_t perUnknown = 3 * static_cast<std::size_t>(model.ElementNodeCount(element));
    if (patterns.size() % perUnknown != 0 || patterns.size() / perUnknown > kMaxElementUnknowns) return false;
    return model.ElementNodeCount(element) == 8
               ? FormElement(model, element, HexaKind(), LocalAxesKind::Hexa, patterns, stiffness, leadingDimension)
               : FormElement(model, element, WedgeKind(), LocalAxesKind::Wedge, patterns, stiffness, leadingDimension);
}
