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

// The compliance of the two passes' gradient energies: the long axis's own
// energy from the long pass, the rest from the short pass given as its
// gradient energies.
void CombinedCompliance(double longEnergy, const Matrix2& shortEnergies, int longAxis, const Matrix2& inverse,
                        Matrix2& compliance) {
    double energies[2][2] = {{shortEnergies[0][0], shortEnergies[0][1]}, {shortEnergies[1][0], shortEnergies[1][1]}};
    energies[longAxis][longAxis] = longEnergy;
    Product(inverse, energies, inverse, compliance);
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

ShearAreas OwnDirectionShearAreas(const ShearReading& forX, const ShearReading& forY) {
    ShearAreas areas = OnePassShearAreas(forX);
    const ShearAreas y = OnePassShearAreas(forY);
    areas.compliance[1][1] = y.compliance[1][1];
    areas.area[1] = y.area[1];
    areas.bendingOverShear[1] = y.bendingOverShear[1];
    return areas;
}

ShearAreas TwoPassShearAreas(const ShearReading& longPass, const ShearReading& shortPass, int longAxis,
                             const SectionInertia& inertia) {
    const double determinant = inertia[0][0] * inertia[1][1] - inertia[0][1] * inertia[1][0];
    const double inverse[2][2] = {{inertia[1][1] / determinant, -inertia[0][1] / determinant},
                                  {-inertia[1][0] / determinant, inertia[0][0] / determinant}};
    ShearAreas areas;
    double longEnergies[2][2], shortEnergies[2][2];
    Product(inertia, longPass.compliance, inertia, longEnergies);
    Product(inertia, shortPass.compliance, inertia, shortEnergies);
    CombinedCompliance(longEnergies[longAxis][longAxis], shortEnergies, longAxis, inverse, areas.compliance);

    // The short pass's tips reach each area through the weight of every
    // entry (the combination is linear in them); their rounding grows with
    // the sum of what they bring, whatever cancels among them.
    double brought[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const double unit[2][2] = {{i == 0 && j == 0 ? 1.0 : 0.0, i == 0 && j == 1 ? 1.0 : 0.0},
                                       {i == 1 && j == 0 ? 1.0 : 0.0, i == 1 && j == 1 ? 1.0 : 0.0}};
            double unitEnergies[2][2], weight[2][2];
            Product(inertia, unit, inertia, unitEnergies);
            CombinedCompliance(0.0, unitEnergies, longAxis, inverse, weight);
            for (int d = 0; d < 2; ++d) brought[d] += std::fabs(weight[d][d] * shortPass.tip[i][j]);
        }
    }
    for (int d = 0; d < 2; ++d) {
        areas.area[d] = 1.0 / areas.compliance[d][d];
        areas.bendingOverShear[d] = std::fabs(brought[d] / areas.compliance[d][d] - 1.0);
    }
    return areas;
}
