#include "calc/ShearCompliance.h"

#include <cmath>

namespace {

using Matrix2 = double[2][2];

// out = a · b · c
void Product(const Matrix2& a, const Matrix2& b, const Matrix2& c, Matrix2& out) {
    double ab[2][2];
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) ab[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j];
    }
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) out[i][j] = ab[i][0] * c[0][j] + ab[i][1] * c[1][j];
    }
}

// M' = Rᵀ·M·R, R turning x onto (cos, sin): M in the turned frame.
void Turned(const Matrix2& m, double turn, Matrix2& out) {
    const double c = std::cos(turn), s = std::sin(turn);
    const double rotation[2][2] = {{c, -s}, {s, c}}, transposed[2][2] = {{c, s}, {-s, c}};
    Product(transposed, m, rotation, out);
}

// The compliance the two passes' readings give when their flows are split
// in the frame turned by splitTurn: the gradient energy along the turned
// long axis from the long pass, the rest from the short pass.
void SplitCompliance(const Matrix2& longCompliance, const Matrix2& shortCompliance, int longAxis,
                     const SectionInertia& inertia, double splitTurn, Matrix2& compliance) {
    double k[2][2], longTurned[2][2], shortTurned[2][2];
    Turned(inertia, splitTurn, k);
    Turned(longCompliance, splitTurn, longTurned);
    Turned(shortCompliance, splitTurn, shortTurned);
    double energies[2][2], longEnergies[2][2];
    Product(k, shortTurned, k, energies);
    Product(k, longTurned, k, longEnergies);
    energies[longAxis][longAxis] = longEnergies[longAxis][longAxis];
    const double determinant = k[0][0] * k[1][1] - k[0][1] * k[1][0];
    const double inverse[2][2] = {{k[1][1] / determinant, -k[0][1] / determinant},
                                  {-k[1][0] / determinant, k[0][0] / determinant}};
    double turned[2][2];
    Product(inverse, energies, inverse, turned);
    Turned(turned, -splitTurn, compliance);
}

}  // namespace

ShearAreas OnePassShearAreas(const ShearReading& reading) {
    ShearAreas areas;
    for (int d = 0; d < 2; ++d) {
        for (int e = 0; e < 2; ++e) areas.compliance[d][e] = reading.compliance[d][e];
        areas.area[d] = 1.0 / reading.compliance[d][d];
        areas.bendingOverShear[d] = std::fabs(reading.tip[d][d] / reading.compliance[d][d] - 1.0);
    }
    return areas;
}

ShearAreas TwoPassShearAreas(const ShearReading& longPass, const ShearReading& shortPass, int longAxis,
                             const SectionInertia& inertia, double splitTurn) {
    ShearAreas areas;
    SplitCompliance(longPass.compliance, shortPass.compliance, longAxis, inertia, splitTurn, areas.compliance);

    // The short pass's tips reach each area through the weight of every
    // entry (the combination is linear in them); their rounding grows with
    // the sum of what they bring, whatever cancels among them.
    double brought[2] = {0.0, 0.0};
    const double none[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            double unit[2][2] = {{0.0, 0.0}, {0.0, 0.0}}, weight[2][2];
            unit[i][j] = 1.0;
            SplitCompliance(none, unit, longAxis, inertia, splitTurn, weight);
            for (int d = 0; d < 2; ++d) brought[d] += std::fabs(weight[d][d] * shortPass.tip[i][j]);
        }
    }
    for (int d = 0; d < 2; ++d) {
        areas.area[d] = 1.0 / areas.compliance[d][d];
        areas.bendingOverShear[d] = std::fabs(brought[d] / areas.compliance[d][d] - 1.0);
    }
    return areas;
}

void SeparatePartsCompliance(const std::vector<SeparatePartShear>& parts, double compliance[2][2]) {
    double total[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    for (const SeparatePartShear& part : parts) {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) total[i][j] += part.inertia[i][j];
        }
    }
    const double determinant = total[0][0] * total[1][1] - total[0][1] * total[1][0];
    const double inverse[2][2] = {{total[1][1] / determinant, -total[0][1] / determinant},
                                  {-total[1][0] / determinant, total[0][0] / determinant}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) compliance[i][j] = 0.0;
    }
    for (const SeparatePartShear& part : parts) {
        double weight[2][2], weightTransposed[2][2], share[2][2];
        const double identity[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
        Product(inverse, part.inertia, identity, weight);
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) weightTransposed[i][j] = weight[j][i];
        }
        Product(weight, part.compliance, weightTransposed, share);
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) compliance[i][j] += share[i][j];
        }
    }
}
