#pragma once

#include <vector>

// The shear areas as the solid model's cantilever tips give them. A unit
// force along x or y at a tip moves it along both; with the bending taken
// out and the tip held against twisting, what is left, per unit length and
// per unit of 1/G, is the shear compliance S, a symmetric 2 × 2 matrix whose
// diagonal holds 1/Asx and 1/Asy.
//
// A section whose product of inertia is not 0 bends about both axes under
// either force, so each force's shear flow balances a bending-stress
// gradient along both x and y. Across a section much wider than it is high
// (a corrugated sheet turned about its middle) the flow of the gradient
// along the width builds up across the whole width and settles from the
// cantilever's held root only over a length that follows the width, while
// the cantilever sized to the height must stay short for its reading not to
// drown in the bending about the weak axis. Two passes therefore split S by
// gradient: with K the matrix of the section's second moments (∫X², ∫XY;
// ∫XY, ∫Y², modulus-weighted, about the centroid), a force K·e along the
// gradient's own direction e bends the section with that gradient alone,
// and G = K·S·K holds the energies of the two gradients' flows and their
// cross term. The cantilever sized to the long extent gives the flow of the
// gradient along it; the one sized to the short extent gives the other flow
// and the cross term, which settle within its length as the short flow does
// (measured on corrugated sheets: the cross term moves by 1e-4 between
// lengths of 0.5 and 10 widths, against 5 % for the long flow). S is K⁻¹·G·K⁻¹
// again. With a product of inertia of 0 this is each pass's own diagonal
// entry, as read directly.
//
// The split assumes that the short pass's gradient has a flow that does not
// build up along the long extent. G is a tensor, so the split may be made in
// any frame; it is made in the one whose short axis is that gradient, which
// for a section drawn at a slant (a sheet 0.5° off x, a strip at 3°, a wedge
// narrowest along a side) is not the x/y frame: split along x and y, such a
// sheet read Asy 0.6 to 1 % high, and split along a wedge's side, its Asx
// 12 % low.

// One cantilever pair's reading, in the section's units (1/length²).
struct ShearReading {
    double compliance[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    // The longer cantilever's tip movement in the same measure, bending and
    // all: what the reading cancels away, and so the rounding it magnifies.
    double tip[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
};

struct ShearAreas {
    // The shear compliance the areas come from, and the areas themselves,
    // 1 / its diagonal.
    double compliance[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    double area[2] = {0.0, 0.0};
    // How many times its own size the reading of each area cancelled away
    // from the tips it came from (from the short pass's only, in two passes).
    double bendingOverShear[2] = {0.0, 0.0};
};

// Second moments about the centroid, modulus-weighted: {∫X², ∫XY}, {∫XY, ∫Y²}.
using SectionInertia = double[2][2];

// Both areas from one cantilever pair.
ShearAreas OnePassShearAreas(const ShearReading& reading);

// The areas of a section read in two passes with its flows split: longAxis
// (0 x, 1 y) is the extent the long pass's cantilevers are sized to, and
// the split is made in the frame turned by splitTurn (radians, from x), whose
// short axis is the gradient whose flow stays local (LocalFlowTurn in
// SectionFrame.h). Areas that are not positive finite numbers come back as
// they are; the caller refuses them.
ShearAreas TwoPassShearAreas(const ShearReading& longPass, const ShearReading& shortPass, int longAxis,
                             const SectionInertia& inertia, double splitTurn);

// One of a section's parts that share no node: its shear compliance (about
// its own shear centre) and its second moments about its own centroid,
// modulus-weighted.
struct SeparatePartShear {
    double compliance[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    SectionInertia inertia = {{0.0, 0.0}, {0.0, 0.0}};
};

// The shear compliance of a section of separate parts. The parts are held
// together at the tip only in their plane, so under a shear force they bend
// alike and share it as they share the bending stiffness: part i carries
// W_i = (Σ K)⁻¹·K_i of it, and S = Σ W_i·S_i·W_iᵀ, which is what the
// cantilevers of all parts at once read as their length grows. N equal
// parts give S_i / N: N times one part's shear areas.
void SeparatePartsCompliance(const std::vector<SeparatePartShear>& parts, double compliance[2][2]);
