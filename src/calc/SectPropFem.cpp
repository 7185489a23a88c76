#include "calc/SectPropFem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"
#include "calc/SectionFrame.h"
#include "calc/SectionMoments.h"
#include "calc/SeparateMeshParts.h"
#include "calc/ShearCompliance.h"
#include "calc/SolidFemSolver.h"
#include "solver/SolverOrderCache.h"
#include "solver/SolverTableStore.h"
#include "solver/TaskThreads.h"
#include "model/BoundingBox.h"
#include "model/Geometry.h"
#include "model/ReleaseItemsWithLooks.h"

namespace {

constexpr double kUnitLoad = 1.0;
constexpr int kRZ = 5;  // result column of the twist

// Thresholds of the lengthening of the torsion cantilevers; see SettleTorsion.
constexpr double kSettledExcess = 0.5;
constexpr double kAimedExcess = 0.1;
// Thresholds of the lengthening of the shear cantilevers; see
// SettleShearAreas. The share the extrapolation takes away, and the
// rounding a reading may carry (ShearRounding), both relative.
constexpr double kShearSettledShare = 0.02;
constexpr double kShearAimedShare = 0.005;
constexpr double kShearMostRounding = 1e-3;
// The least lengthening that the extrapolation reads from: the nearer the two
// lengths, the more it magnifies their rounding.
constexpr double kShearLeastStretch = 1.5;
constexpr double kShearRoundingPerSlenderBending = 1e-13;
// The longest cantilever the torsion may take, in shortest element edges.
// Trials kept J right to the digit up to 1e8 to 1e9 edges, where the solver
// began to find the stiffness singular.
constexpr double kMostEdgesAlong = 1e7;
// The largest product of inertia, relative to √(Ixx·Iyy), that is taken
// for rounding of 0: a section symmetric about an axis.
constexpr double kLargestUncoupledProduct = 1e-9;

// J (normalised) as read from the twists of the two cantilevers of one length,
// L and 2L, under the unit torque.
struct TorsionReading {
    double shortJ = 0.0;
    double longJ = 0.0;

    // Held against warping at the root, a cantilever reads J too high by
    // a/L² once it is long beside the section's warping decay length
    // √(E·Cw / (G·J)) (measured: the excess falls by 4.0 each time L
    // doubles), which the lengths L and 2L cancel.
    double Extrapolated() const { return (4.0 * longJ - shortJ) / 3.0; }
    // The excess the long cantilever still read, relative: the share the
    // extrapolation took away. What the extrapolation leaves wrong was
    // measured at 0.0015 to 0.004 times its square on open thin walls (slit
    // tubes, channels, a Z), so 0.5 leaves at most about 0.1 %.
    double Excess() const { return std::fabs(shortJ - longJ) / (3.0 * Extrapolated()); }
};

// What one pass derives from the free-end results.
struct PassResult {
    TorsionReading torsion;
    ShearReading shear;
};

bool IsPositiveFinite(double value) { return std::isfinite(value) && value > 0.0; }

// The material rows of the solid model: each modulus referred to the
// reference material's as kReferenceModulus · E / E_ref (kReferenceModulus
// where either is 0), each material's own Poisson's ratio.
std::vector<double> ScaledMaterialRows(const std::vector<T_MATL_D>& materials, int referenceMaterial) {
    std::vector<double> rows;
    CSectPropFem::BuildMaterialTable(materials, rows);
    const double referenceModulus = materials[referenceMaterial - 1].E;
    for (std::size_t m = 0; m < materials.size(); ++m) {
        const double modulus = materials[m].E;
        rows[m * kMaterialColumns] = modulus == 0.0 || referenceModulus == 0.0
                                         ? CSectPropFem::kReferenceModulus
                                         : CSectPropFem::kReferenceModulus * modulus / referenceModulus;
    }
    return rows;
}

// The same materials for the torque case: each keeps its shear modulus
// E / (2(1 + ν)) but loses its Poisson's ratio. The root of each cantilever
// is held against warping, and an open section's warping then strains the
// bar axially with the Poisson-stiffened modulus E(1 - ν)/((1 + ν)(1 - 2ν)),
// which has no bound as ν nears 0.5; with ν = 0 that restraint is the same
// for every ν, and the torque case needs nothing but G.
std::vector<double> TorsionMaterialRows(std::vector<double> rows) {
    for (std::size_t at = 0; at < rows.size(); at += kMaterialColumns) {
        rows[at] /= 1.0 + rows[at + 1];
        rows[at + 1] = 0.0;
    }
    return rows;
}

// The two cantilevers of one pass, everything but the materials. Left
// unfinished once the calculation is cancelled; the caller asks the watch.
struct CantileverModel {
    std::vector<double> coordinates, loads;
    std::vector<int> elementRows, constraints, links, loadNodes;

    CantileverModel(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements, double cx, double cy,
                    double length, double size, double lengthFactor) {
        const int n = static_cast<int>(nodes.size());
        const int nodeCount = CSectPropFem::kCopies * n * (CSectPropFem::kLayers + 1) + CSectPropFem::kCopies;
        CSectPropFem::ExtrudeMesh(nodes, elements, CSectPropFem::kCopies, CSectPropFem::kLayers, cx, cy, length, size,
                                  coordinates, elementRows, lengthFactor);
        if (CancelWatch::Requested()) return;
        CSectPropFem::BuildConstraintTable(nodeCount, CSectPropFem::kCopies, n, CSectPropFem::kLayers, constraints);
        if (CancelWatch::Requested()) return;
        CSectPropFem::BuildRigidLinkTable(nodeCount, CSectPropFem::kCopies, n, CSectPropFem::kLayers, links);
        if (CancelWatch::Requested()) return;
        CSectPropFem::BuildNodalLoadTable(nodeCount, CSectPropFem::kLoadCases, CSectPropFem::kCopies, kUnitLoad,
                                          loads);
        CSectPropFem::BuildLoadNodeList(nodeCount, CSectPropFem::kCopies, CSectPropFem::kLoadCases, loadNodes);
    }

    // The tables grow with the mesh: freed with looks.
    ~CantileverModel() {
        for (std::vector<double>* table : {&coordinates, &loads}) ReleaseWithLooks(*table);
        for (std::vector<int>* table : {&elementRows, &constraints, &links, &loadNodes}) ReleaseWithLooks(*table);
    }
    CantileverModel(const CantileverModel&) = delete;
    CantileverModel& operator=(const CantileverModel&) = delete;

    // Result row r: master of copy r / 3 under load case r % 3 + 1.
    bool Solve(const std::vector<double>& materialRows, std::vector<double>& rows, int threads,
               SolverOrderCache& orders, SolverTableStore& tables) const {
        const SolidModelTables model{
            coordinates, elementRows, materialRows, constraints, links, loads, CSectPropFem::kLoadCases, true};
        rows.assign(loadNodes.size() / kLoadNodeColumns * kResultColumns, 0.0);
        ProfileSolverOptions options;
        options.threads = threads;
        options.orders = &orders;
        options.tables = &tables;
        return RunSolidFemSolver(model, loadNodes, rows, options) == kSolidFemSucceeded;
    }
    // z of copy c's master, the length of that cantilever.
    double TipZ(int copy) const {
        return coordinates[coordinates.size() - kCoordinateColumns * (CSectPropFem::kCopies - copy) + 2];
    }
};

double Value(const std::vector<double>& rows, int row, int component) { return rows[row * kResultColumns + component]; }

// J from the twists of the cantilevers under the unit torque (result rows 0
// and 3), solved with the torsion materials.
TorsionReading ReadTorsion(const CantileverModel& model, const std::vector<double>& torsionRows, double flexibility) {
    return {flexibility * model.TipZ(0) / Value(torsionRows, 0, kRZ),
            flexibility * model.TipZ(1) / Value(torsionRows, 3, kRZ)};
}

// 2(1 + ν)·P / E': the factor of J and of the shear areas, ν the reference
// material's Poisson's ratio.
double Flexibility(const std::vector<T_MATL_D>& materials, int referenceMaterial) {
    return 2.0 * (1.0 + materials[referenceMaterial - 1].nu) * kUnitLoad / CSectPropFem::kReferenceModulus;
}

// The plane mesh and materials of one pass: the cantilevers' cross-section.
struct PassSection {
    const std::vector<T_NODE_D>& nodes;
    const std::vector<T_ELEM_D>& elements;
    const std::vector<T_MATL_D>& materials;
    int referenceMaterial;
    double cx, cy, length, size;
    // Every cantilever of the section connects its nodes alike, and is of one size.
    SolverOrderCache& orders;
    SolverTableStore& tables;
};

// The shear compliance from the tips of the cantilevers solved with the
// materials as they are (result rows 0 to 5).
//
// The force acts at the centroid, off the shear centre, so it also twists
// the cantilever. Each tip movement is taken as if the tip were held
// against the twist: u - θd·θe / θT, with θd and θe the tip's twists under
// the two forces and θT under the unit torque (the torque moves the
// centroid by θd along d). With the root held against warping, the point
// about which a tip turns moves with the cantilever's length (by 0.07 % of
// its distance from the centroid between L and 2L for a channel), so each
// cantilever takes its own: the long one's on the short one left a
// channel's Asy 2.5 % high, as the twist adds some 35 times the shear
// deflection there. The movement across a force is the mean of the two
// that reciprocity makes equal.
ShearReading ReadShear(const CantileverModel& model, const std::vector<double>& rows, double flexibility,
                       double scale) {
    const auto untwistedTip = [&rows](int copy, int d, int e) {
        const int along = 3 * copy + 1 + d, across = 3 * copy + 1 + e;
        const double moved =
            d == e ? Value(rows, along, d) : (Value(rows, along, e) + Value(rows, across, d)) / 2.0;
        return moved - Value(rows, along, kRZ) * Value(rows, across, kRZ) / Value(rows, 3 * copy, kRZ);
    };
    const double unit = flexibility * model.TipZ(1) * scale * scale;
    ShearReading reading;
    for (int d = 0; d < 2; ++d) {
        for (int e = 0; e < 2; ++e) {
            reading.compliance[d][e] = (8.0 * untwistedTip(0, d, e) - untwistedTip(1, d, e)) / 3.0 / unit;
            reading.tip[d][e] = untwistedTip(1, d, e) / unit;
        }
    }
    return reading;
}

// The solid model of one pass, solved; false on a solver failure. J is read
// only where `readsTorsion`: a section of two passes takes it from one of
// them, and the other's solve for the torque would be thrown away. A shear
// area of the direction that the pass's cantilever is not sized for may come
// out meaningless; the caller keeps only the values it stores.
bool RunPass(const PassSection& pass, double scale, double lengthFactor, bool readsTorsion, PassResult& result) {
    const std::vector<double> materialRows = ScaledMaterialRows(pass.materials, pass.referenceMaterial);
    const double flexibility = Flexibility(pass.materials, pass.referenceMaterial);

    const CantileverModel model(pass.nodes, pass.elements, pass.cx, pass.cy, pass.length, pass.size, lengthFactor);
    if (CancelWatch::Requested()) return false;
    std::vector<double> rows, torsionRows;
    const std::vector<double> torsionMaterials = TorsionMaterialRows(materialRows);
    const int threads = MachineThreads();
    if (!readsTorsion || torsionMaterials == materialRows) {
        if (!model.Solve(materialRows, rows, threads, pass.orders, pass.tables)) return false;
        if (readsTorsion) torsionRows = rows;  // every ν is 0 already
    } else {
        // The two solves share nothing but the read-only model: they run at
        // the same time, which roughly halves the wait on a large mesh, and
        // share the threads rather than taking them each. Their equations
        // connect alike: one waits at the order cache for the order the
        // other works out.
        bool solved[2] = {false, false};
        RunTasks(2, threads, [&](int task, int taskThreads) {
            solved[task] = task == 0
                               ? model.Solve(materialRows, rows, taskThreads, pass.orders, pass.tables)
                               : model.Solve(torsionMaterials, torsionRows, taskThreads, pass.orders, pass.tables);
        });
        if (!solved[0] || !solved[1]) return false;
    }
    if (readsTorsion) result.torsion = ReadTorsion(model, torsionRows, flexibility);
    result.shear = ReadShear(model, rows, flexibility, scale);
    return true;
}

// J read from cantilevers lengthFactor · length and twice that long, solved
// for the torque alone; false on a solver failure, a reading of no sense or
// a cancel.
bool ReadLongerTorsion(const PassSection& pass, double lengthFactor, TorsionReading& reading) {
    const std::vector<double> torsionMaterials =
        TorsionMaterialRows(ScaledMaterialRows(pass.materials, pass.referenceMaterial));
    const CantileverModel model(pass.nodes, pass.elements, pass.cx, pass.cy, pass.length, pass.size, lengthFactor);
    if (CancelWatch::Requested()) return false;
    std::vector<double> torsionRows;
    if (!model.Solve(torsionMaterials, torsionRows, MachineThreads(), pass.orders, pass.tables)) return false;
    reading = ReadTorsion(model, torsionRows, Flexibility(pass.materials, pass.referenceMaterial));
    return IsPositiveFinite(reading.Extrapolated()) && std::isfinite(reading.Excess());
}

// The area of the plane mesh. This walk and the others over the plane mesh
// below stop early once the calculation is cancelled; the caller asks the
// watch before it uses what they give.
double MeshArea(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements) {
    double area = 0.0;
    std::vector<std::array<double, 2>> corners;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (CancelWatch::RequestedAt(e)) break;
        const T_ELEM_D& element = elements[e];
        corners.clear();
        for (int a = 0; a < element.CornerCount(); ++a) {
            const T_NODE_D& p = nodes[element.node[a] - 1];
            corners.push_back({p.x, p.y});
        }
        area += SignedPolygonArea(corners);
    }
    return area;
}

// The shortest element edge of the plane mesh.
double ShortestEdge(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements) {
    double shortest = std::numeric_limits<double>::infinity();
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (CancelWatch::RequestedAt(e)) break;
        const T_ELEM_D& element = elements[e];
        const int corners = element.CornerCount();
        for (int a = 0; a < corners; ++a) {
            const T_NODE_D& p = nodes[element.node[a] - 1];
            const T_NODE_D& q = nodes[element.node[(a + 1) % corners] - 1];
            shortest = std::min(shortest, std::hypot(q.x - p.x, q.y - p.y));
        }
    }
    return shortest;
}

struct SettledTorsion {
    double torsion = 0.0;  // normalised
    bool settled = false;  // false: the longest model's J, which may be high
};

// J settled against the length of its cantilevers. A thin open section
// (a slit tube, a deep cold-formed channel) resists warping so much that the
// root's restraint carries a good part of the torque over many times its
// extent, and the 1/L² law behind the extrapolation holds only further out.
// The law itself tells how much longer: the excess left falls as 1/L², so
// while the two cantilevers' readings disagree by more than kSettledExcess the
// torsion cantilevers are lengthened to bring it near kAimedExcess and solved
// again, for the torque alone (the shear areas keep the pass's lengths). No
// warping constant is needed. Sections whose warping dies out within the
// pass's lengths, compact shapes among them, take no further solve. The
// lengthening stops at kMostEdgesAlong shortest element edges along the long
// cantilever, or when a longer model fails, with the last reading unsettled;
// a cancel is such a failure, so no further length is tried.
SettledTorsion SettleTorsion(const PassSection& pass, TorsionReading reading, double lengthFactor,
                             double shortestEdge) {
    const double longestFactor = kMostEdgesAlong * shortestEdge / (2.0 * pass.length);
    while (reading.Excess() > kSettledExcess) {
        if (lengthFactor >= longestFactor) return {reading.Extrapolated(), false};
        lengthFactor = std::min(longestFactor, lengthFactor * std::sqrt(reading.Excess() / kAimedExcess));
        TorsionReading longer;
        if (!ReadLongerTorsion(pass, lengthFactor, longer)) return {reading.Extrapolated(), false};
        reading = longer;
    }
    return {reading.Extrapolated(), true};
}

// The shear reading of cantilevers lengthFactor · length and twice that
// long, solved with the materials as they are; false on a solver failure or
// a cancel.
bool ReadLongerShear(const PassSection& pass, double scale, double lengthFactor, ShearReading& reading) {
    const CantileverModel model(pass.nodes, pass.elements, pass.cx, pass.cy, pass.length, pass.size, lengthFactor);
    if (CancelWatch::Requested()) return false;
    std::vector<double> rows;
    if (!model.Solve(ScaledMaterialRows(pass.materials, pass.referenceMaterial), rows, MachineThreads(), pass.orders,
                     pass.tables))
        return false;
    reading = ReadShear(model, rows, Flexibility(pass.materials, pass.referenceMaterial), scale);
    return true;
}

// The rounding a shear reading may carry, relative: it grows with the
// cantilever's slenderness in elements and with the bending deflection
// beside the shear one, which the reading cancels away. Measured on decks, a
// strip, slit tubes, a slit square tube, a lipped channel and a plate girder,
// the scatter of readings was 1e-14 to 7e-13 times that product.
double ShearRounding(const ShearAreas& areas, int direction, double longLength, double shortestEdge) {
    return kShearRoundingPerSlenderBending * longLength / shortestEdge * (1.0 + areas.bendingOverShear[direction]);
}

struct SettledShear {
    double compliance[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    bool settled = false;  // false: the last reading, which may be high

    void Take(const double from[2][2]) {
        for (int d = 0; d < 2; ++d) {
            for (int e = 0; e < 2; ++e) compliance[d][e] = from[d][e];
        }
    }
};

// The shear areas a pass's reading gives (with the other pass's, in two
// passes).
using ShearAreasOf = std::function<ShearAreas(const ShearReading&)>;

// Shear areas settled against the length of their cantilevers. The root is
// held against the warping that shear brings, and a reading is too high by
// about a/L² (measured: the excess falls by 4.0 each time L doubles, on
// slit tubes, a slit square tube and trapezoidal decks), which stays large
// where the shear flow of a thin wall settles from the root over a length
// beyond the pass's: the short direction of a wide folded plate, whose flow
// spreads along its width, and an open tube. So the reading at L is compared
// with one at 2L (or as much longer as the rounding allows, down to
// kShearLeastStretch), and the pair extrapolated as 1/L² in the tip compliance.
// While the share that the extrapolation takes away is above
// kShearSettledShare, the 1/L² law may not hold yet, and both are read
// again further out, brought near kShearAimedShare. Only the directions
// asked for are settled. No length goes past the one at which the rounding
// of the reading (ShearRounding) would pass kShearMostRounding; a section
// that would need more, or whose longer model fails or reads areas of no
// sense, keeps its last reading, unsettled.
SettledShear SettleShearAreas(const PassSection& pass, double scale, const ShearReading& first,
                              const ShearAreasOf& areasOf, const bool directions[2], double lengthFactor,
                              double shortestEdge) {
    SettledShear result;
    ShearAreas reading = areasOf(first);
    result.Take(reading.compliance);
    const auto longestFactor = [&](const ShearAreas& at, double factor) {
        // The rounding grows as L³: the slenderness as L, the bending as L².
        double longest = std::numeric_limits<double>::infinity();
        for (int d = 0; d < 2; ++d) {
            if (!directions[d]) continue;
            const double rounding = ShearRounding(at, d, 2.0 * factor * pass.length, shortestEdge);
            longest = std::min(longest, factor * std::cbrt(kShearMostRounding / rounding));
        }
        return longest;
    };
    const auto readAreas = [&](double factor, ShearAreas& areas) {
        ShearReading longer;
        if (!ReadLongerShear(pass, scale, factor, longer)) return false;
        areas = areasOf(longer);
        for (int d = 0; d < 2; ++d) {
            if (directions[d] && (!IsPositiveFinite(areas.area[d]) || !std::isfinite(areas.bendingOverShear[d])))
                return false;
        }
        return true;
    };
    while (true) {
        const double stretch = std::min(2.0, longestFactor(reading, lengthFactor) / lengthFactor);
        if (stretch < kShearLeastStretch) return result;
        const double stretched = stretch * lengthFactor;
        ShearAreas longer;
        if (!readAreas(stretched, longer)) return result;
        // The tip compliance runs as c - a/L², the whole matrix alike.
        const double squared = stretch * stretch;
        double extrapolated[2][2];
        for (int d = 0; d < 2; ++d) {
            for (int e = 0; e < 2; ++e)
                extrapolated[d][e] = (squared * longer.compliance[d][e] - reading.compliance[d][e]) / (squared - 1.0);
        }
        double largestShare = 0.0;
        bool positive = true;
        for (int d = 0; d < 2; ++d) {
            if (!directions[d]) continue;
            largestShare = std::max(largestShare, std::fabs(longer.compliance[d][d] - extrapolated[d][d]) /
                                                      longer.compliance[d][d]);
            positive = positive && extrapolated[d][d] > 0.0;
        }
        result.Take(positive ? extrapolated : longer.compliance);
        if (largestShare <= kShearSettledShare) {
            result.settled = true;
            return result;
        }
        lengthFactor = std::min(longestFactor(longer, stretched) / 2.0,
                                stretched * std::sqrt(largestShare / kShearAimedShare));
        if (lengthFactor <= stretched || !readAreas(lengthFactor, reading)) {
            result.Take(longer.compliance);
            return result;
        }
        result.Take(reading.compliance);
    }
}

// Each element's modulus relative to the reference material's.
std::vector<double> ElementModuli(const std::vector<T_ELEM_D>& elements, const std::vector<double>& materialRows) {
    std::vector<double> moduli;
    moduli.reserve(elements.size());
    for (const T_ELEM_D& element : elements)
        moduli.push_back(materialRows[(element.material - 1) * kMaterialColumns] / CSectPropFem::kReferenceModulus);
    return moduli;
}

// The second moments of the plane mesh about its centroid, and the centroid,
// each element's area weighted by its modulus.
void MeshInertia(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements,
                 const std::vector<double>& elementModuli, SectionInertia& inertia, double centroid[2]) {
    SectionMomentSums sums;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        if (CancelWatch::RequestedAt(e)) break;
        AddElementMoments(nodes, elements[e], elementModuli[e], sums);
    }
    sums.MoveToCentroid(centroid);
    inertia[0][0] = sums.iyy;
    inertia[0][1] = inertia[1][0] = sums.ixy;
    inertia[1][1] = sums.ixx;
}

// A part's plane mesh as its passes read it: normalised, and turned onto
// the sides of its narrowest rectangle when it is thin along a slant.
struct PassFrame {
    std::vector<T_NODE_D> nodes;
    double width = 0.0, height = 0.0, cx = 0.0, cy = 0.0;
    double scale = 0.0;  // the larger extent as drawn, times the turned one
    double turn = 0.0;   // radians the mesh is turned by
};

// None when the mesh has no extent.
std::optional<PassFrame> FrameForPasses(const std::vector<T_NODE_D>& nodes, double cx, double cy) {
    PassFrame frame{nodes, 0.0, 0.0, cx, cy};
    CSectPropFem::NormalizeNodes(frame.nodes, frame.width, frame.height, frame.cx, frame.cy, frame.scale);
    if (!IsPositiveFinite(frame.scale)) return std::nullopt;
    // A section wide and thin along a slant is analysed turned onto the
    // sides of its narrowest rectangle, and its shear compliance turned
    // back; J does not depend on the turn. Drawn at a steep slant it fills
    // its x/y box like a compact section, and one pass would size both shear
    // cantilevers to its diagonal, where the reading across its thickness
    // drowns in the bending about its weak axis (a strip 500 × 1 turned by
    // 30° read shear areas of 1 and 3 instead of 417). A section that takes
    // two passes as drawn is analysed as drawn.
    const NarrowestFrame narrowest = NarrowestRectangle(frame.nodes);
    if (!CSectPropFem::UsesTwoPasses(frame.width, frame.height) &&
        CSectPropFem::UsesTwoPasses(narrowest.length, narrowest.width)) {
        frame.turn = narrowest.angle;
        const double c = std::cos(frame.turn), s = std::sin(frame.turn);
        const auto turnBack = [c, s](double& x, double& y) {
            const double along = c * x + s * y;
            y = c * y - s * x;
            x = along;
        };
        for (T_NODE_D& node : frame.nodes) turnBack(node.x, node.y);
        turnBack(frame.cx, frame.cy);
        double turnedScale = 0.0;
        CSectPropFem::NormalizeNodes(frame.nodes, frame.width, frame.height, frame.cx, frame.cy, turnedScale);
        frame.scale *= turnedScale;
    }
    return frame;
}

// The passes of one connected part, and what they read: one pass, or two
// with cantilevers sized to each direction.
struct PartPasses {
    PartPasses(const PassFrame& frame, const std::vector<T_ELEM_D>& elements, const std::vector<T_MATL_D>& materials,
               int referenceMaterial)
        : frame(frame), elements(elements), materials(materials), referenceMaterial(referenceMaterial),
          size(std::max(frame.width, frame.height)), twoPasses(CSectPropFem::UsesTwoPasses(frame.width, frame.height)),
          passes(twoPasses ? 2 : 1), passOfJ(twoPasses && frame.height > frame.width ? 1 : 0) {}

    PassSection Section(int pass) {
        const double length = !twoPasses ? size : pass == 0 ? frame.width : frame.height;
        return PassSection{frame.nodes, elements, materials, referenceMaterial, frame.cx, frame.cy, length, size,
                           orders, tables};
    }
    // Solves every pass; false on a solver failure.
    bool Run(double lengthFactor);
    // The frame that two passes' shear flows are split in; false when it
    // cannot be found.
    bool FindShearSplit();
    // The shear areas a pass's reading gives (with the other pass's, in two
    // passes).
    ShearAreasOf AreasOf(int pass) const;
    // The compliance from the first reading, settled where the shear flow
    // may settle beyond the passes' cantilevers; none once cancelled.
    std::optional<SettledShear> SettleShear(const ShearAreas& read, double lengthFactor, double shortestEdge);

    const PassFrame& frame;
    const std::vector<T_ELEM_D>& elements;
    const std::vector<T_MATL_D>& materials;
    const int referenceMaterial;
    const double size;
    const bool twoPasses;
    const int passes;
    // In two-pass mode J from the longer cantilevers, so that it does not
    // depend on how the section is turned, and each shear flow from the
    // cantilevers that suit it (TwoPassShearAreas).
    const int passOfJ;
    SolverOrderCache orders;
    SolverTableStore tables;
    PassResult results[2];
    SectionInertia inertia = {};
    double splitTurn = 0.0;
};

bool PartPasses::Run(double lengthFactor) {
    for (int pass = 0; pass < passes; ++pass) {
        if (!RunPass(Section(pass), frame.scale, lengthFactor, pass == passOfJ, results[pass])) return false;
    }
    return true;
}

bool PartPasses::FindShearSplit() {
    if (!twoPasses) return true;
    const std::vector<double> moduli = ElementModuli(elements, ScaledMaterialRows(materials, referenceMaterial));
    double centroid[2];
    MeshInertia(frame.nodes, elements, moduli, inertia, centroid);
    // A section with no product of inertia about x and y bends about
    // each alone; it is split along them, which reads each pass's own
    // direction. Any other is split in the frame of its local flow.
    const bool coupled = std::fabs(inertia[0][1]) > kLargestUncoupledProduct *
                                                        std::sqrt(inertia[0][0] * inertia[1][1]);
    if (coupled) {
        const std::optional<double> turn = LocalFlowTurn(frame.nodes, elements, moduli, passOfJ);
        if (!turn) return false;
        splitTurn = *turn;
    }
    return true;
}

ShearAreasOf PartPasses::AreasOf(int pass) const {
    if (!twoPasses) return OnePassShearAreas;
    return [other = results[1 - pass].shear, pass, passOfJ = passOfJ, &inertia = inertia,
            splitTurn = splitTurn](const ShearReading& reading) {
        return pass == passOfJ ? TwoPassShearAreas(reading, other, passOfJ, inertia, splitTurn)
                               : TwoPassShearAreas(other, reading, passOfJ, inertia, splitTurn);
    };
}

std::optional<SettledShear> PartPasses::SettleShear(const ShearAreas& read, double lengthFactor,
                                                    double shortestEdge) {
    SettledShear shear;
    shear.Take(read.compliance);

    // The shear areas whose flow may settle beyond the pass's cantilevers:
    // the one of a pass sized to the short extent of a section of thin walls
    // (less than half its bounding box), whose flow spreads along the long
    // extent, and those of a section of one pass whose J needed longer
    // cantilevers than the default ones, thin open walls whose warping under
    // shear reaches far too (judged at the default length, where the excess
    // stands at (lengthFactor / default)² times the one read, so that the
    // choice does not depend on where the cantilevers start). The others
    // take no further solve: compact shapes; a solid strip or plate, whose
    // shear warps only through the depth that its short pass is sized to;
    // and the shear along a wide section's long extent, whose cantilevers
    // are sized to it.
    const double defaultLengths = lengthFactor / CSectPropFem::kDefaultLengthFactor;
    const bool warpsFar = results[passOfJ].torsion.Excess() * defaultLengths * defaultLengths > kSettledExcess;
    const bool thinWalled = MeshArea(frame.nodes, elements) < 0.5 * frame.width * frame.height;
    bool shearSettled = true;
    for (int pass = 0; pass < passes; ++pass) {
        const PassSection section = Section(pass);
        const bool shortPass = section.length < size;
        if (shortPass ? !thinWalled : twoPasses || !warpsFar) continue;
        const bool directions[2] = {!twoPasses || pass == 0, !twoPasses || pass == 1};
        shear = SettleShearAreas(section, frame.scale, results[pass].shear, AreasOf(pass), directions, lengthFactor,
                                 shortestEdge);
        if (CancelWatch::Requested()) return std::nullopt;
        shearSettled = shearSettled && shear.settled;
    }
    shear.settled = shearSettled;
    return shear;
}

// The compliance of forces along x and y from the one along the axes turned
// by `turn`: S = R·S'·Rᵀ.
void TurnComplianceBack(const double (&turned)[2][2], double turn, double (&compliance)[2][2]) {
    const double c = std::cos(turn), s = std::sin(turn);
    compliance[0][0] = c * c * turned[0][0] - 2.0 * c * s * turned[0][1] + s * s * turned[1][1];
    compliance[1][1] = s * s * turned[0][0] + 2.0 * c * s * turned[0][1] + c * c * turned[1][1];
    compliance[0][1] = compliance[1][0] = c * s * (turned[0][0] - turned[1][1]) + (c * c - s * s) * turned[0][1];
}

}  // namespace

bool CSectPropFem::Calculate(const IdMap<T_FENODE_D>& feNodes, const IdMap<T_FEELEM_D>& feElements,
                             const IdMap<T_MATERIAL_D>& materials, int baseMaterialId, const double centroid[2],
                             double& torsion, double& shearAreaX, double& shearAreaY, bool* torsionMayBeHigh,
                             bool* shearAreasMayBeHigh) const {
    torsion = shearAreaX = shearAreaY = 0.0;
    std::vector<T_NODE_D> nodes;
    std::map<int, int> nodeNumber;  // model node id -> 1-based node number
    for (const auto& [id, node] : feNodes) {
        if (CancelWatch::RequestedAt(nodes.size())) return false;
        nodes.push_back({node->xy[0], node->xy[1], 0.0});
        nodeNumber[id] = static_cast<int>(nodes.size());
    }

    std::vector<T_ELEM_D> elements;
    std::map<int, int> materialNumber;  // model material id -> 1-based number, in order of first use
    std::vector<int> materialIds;
    int referenceMaterial = 0;
    for (const auto& [id, element] : feElements) {
        if (CancelWatch::RequestedAt(elements.size())) return false;
        const std::size_t corners = element->nodeIds.size();
        if (corners != 3 && corners != 4) return false;
        T_ELEM_D row;
        for (std::size_t a = 0; a < corners; ++a) {
            const auto found = nodeNumber.find(element->nodeIds[a]);
            if (found == nodeNumber.end()) return false;
            row.node[a] = found->second;
        }
        const auto [entry, isNew] =
            materialNumber.try_emplace(element->materialId, static_cast<int>(materialIds.size()) + 1);
        if (isNew) {
            materialIds.push_back(element->materialId);
            if (element->materialId == baseMaterialId) referenceMaterial = entry->second;
        }
        row.material = entry->second;
        elements.push_back(row);
    }
    if (referenceMaterial == 0) referenceMaterial = 1;
    // The map of a large mesh's nodes takes a while to free.
    if (!ReleaseItemsWithLooks(nodeNumber, CancelWatch::Looks())) return false;

    std::vector<T_MATL_D> materialList;
    for (int id : materialIds) {
        const auto found = materials.find(id);
        materialList.push_back(found == materials.end()
                                   ? T_MATL_D{}
                                   : T_MATL_D{found->second->elasticModulus, found->second->poissonRatio});
    }
    return Analyze(nodes, elements, materialList, referenceMaterial, centroid[0], centroid[1], torsion, shearAreaX,
                   shearAreaY, torsionMayBeHigh, shearAreasMayBeHigh);
}

bool CSectPropFem::Analyze(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements,
                           const std::vector<T_MATL_D>& materials, int referenceMaterial, double cx, double cy,
                           double& torsion, double& shearAreaX, double& shearAreaY, bool* torsionMayBeHigh,
                           bool* shearAreasMayBeHigh) const {
    torsion = shearAreaX = shearAreaY = 0.0;
    if (nodes.size() < 3 || elements.empty() || materials.empty()) return false;
    if (referenceMaterial < 1 || referenceMaterial > static_cast<int>(materials.size())) return false;
    const double nu = materials[referenceMaterial - 1].nu;
    if (!(nu >= 0.0 && nu < 0.5)) return false;

    const std::vector<PlaneMeshPart> parts = SeparateMeshParts(nodes, elements);
    if (CancelWatch::Requested()) return false;
    SolidReading reading;
    if (parts.empty() ? !AnalyzeConnected(nodes, elements, materials, referenceMaterial, cx, cy, reading)
                      : !AnalyzeSeparateParts(parts, materials, referenceMaterial, reading)) {
        return false;
    }
    if (!IsPositiveFinite(reading.torsion) || !IsPositiveFinite(reading.compliance[0][0]) ||
        !IsPositiveFinite(reading.compliance[1][1])) {
        return false;
    }
    torsion = reading.torsion;
    shearAreaX = 1.0 / reading.compliance[0][0];
    shearAreaY = 1.0 / reading.compliance[1][1];
    if (torsionMayBeHigh) *torsionMayBeHigh = reading.torsionMayBeHigh;
    if (shearAreasMayBeHigh) *shearAreasMayBeHigh = reading.shearAreasMayBeHigh;
    return true;
}

bool CSectPropFem::AnalyzeSeparateParts(const std::vector<PlaneMeshPart>& parts,
                                        const std::vector<T_MATL_D>& materials, int referenceMaterial,
                                        SolidReading& whole) const {
    const std::vector<double> materialRows = ScaledMaterialRows(materials, referenceMaterial);
    std::vector<SeparatePartShear> shears;
    shears.reserve(parts.size());
    for (const PlaneMeshPart& part : parts) {
        SeparatePartShear& shear = shears.emplace_back();
        double centroid[2];
        MeshInertia(part.nodes, part.elements, ElementModuli(part.elements, materialRows), shear.inertia, centroid);
        SolidReading reading;
        if (CancelWatch::Requested() ||
            !AnalyzeConnected(part.nodes, part.elements, materials, referenceMaterial, centroid[0], centroid[1],
                              reading)) {
            return false;
        }
        // Apart, the parts twist each on its own: their J add up.
        whole.torsion += reading.torsion;
        for (int d = 0; d < 2; ++d) {
            for (int e = 0; e < 2; ++e) shear.compliance[d][e] = reading.compliance[d][e];
        }
        whole.torsionMayBeHigh = whole.torsionMayBeHigh || reading.torsionMayBeHigh;
        whole.shearAreasMayBeHigh = whole.shearAreasMayBeHigh || reading.shearAreasMayBeHigh;
    }
    SeparatePartsCompliance(shears, whole.compliance);
    return true;
}

bool CSectPropFem::AnalyzeConnected(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements,
                                    const std::vector<T_MATL_D>& materials, int referenceMaterial, double cx,
                                    double cy, SolidReading& result) const {
    const std::optional<PassFrame> frame = FrameForPasses(nodes, cx, cy);
    if (!frame) return false;
    PartPasses passes(*frame, elements, materials, referenceMaterial);
    if (!passes.Run(m_lengthFactor) || !passes.FindShearSplit()) return false;
    const TorsionReading& torsion = passes.results[passes.passOfJ].torsion;
    const ShearAreas read = passes.AreasOf(0)(passes.results[0].shear);
    if (!IsPositiveFinite(torsion.Extrapolated()) || !IsPositiveFinite(read.area[0]) ||
        !IsPositiveFinite(read.area[1])) {
        return false;
    }
    const double shortestEdge = ShortestEdge(frame->nodes, elements);
    const SettledTorsion settled = SettleTorsion(passes.Section(passes.passOfJ), torsion, m_lengthFactor, shortestEdge);
    if (CancelWatch::Requested()) return false;
    const std::optional<SettledShear> shear = passes.SettleShear(read, m_lengthFactor, shortestEdge);
    if (!shear) return false;
    TurnComplianceBack(shear->compliance, frame->turn, result.compliance);
    if (!IsPositiveFinite(result.compliance[0][0]) || !IsPositiveFinite(result.compliance[1][1])) return false;
    result.torsion = settled.torsion * std::pow(frame->scale, 4);
    result.torsionMayBeHigh = !settled.settled;
    result.shearAreasMayBeHigh = !shear->settled;
    return true;
}

bool CSectPropFem::UsesTwoPasses(double width, double height) { return height * 5.0 < width || width < height / 5.0; }

void CSectPropFem::NormalizeNodes(std::vector<T_NODE_D>& nodes, double& width, double& height, double& x, double& y,
                                  double& scale) {
    BoundingBox box;
    for (const T_NODE_D& node : nodes) {
        const double xy[2] = {node.x, node.y};
        box.Add(xy);
    }
    width = box.Side(0);
    height = box.Side(1);
    scale = box.LargerSide();
    const double xmin = box.low[0], ymin = box.low[1];
    for (T_NODE_D& node : nodes) {
        node.x = (node.x - xmin) / scale;
        node.y = (node.y - ymin) / scale;
    }
    x = (x - xmin) / scale;
    y = (y - ymin) / scale;
    width /= scale;
    height /= scale;
}

void CSectPropFem::ExtrudeMesh(const std::vector<T_NODE_D>& nodes, const std::vector<T_ELEM_D>& elements, int copies,
                               int layers, double cx, double cy, double length, double size,
                               std::vector<double>& coordinates, std::vector<int>& elementRows,
                               double lengthFactor) {
    const int n = static_cast<int>(nodes.size());
    const double depth = lengthFactor * length / layers;
    std::size_t copied = 0;
    // Room for all at once: growing a table of millions on the way copies it
    // in stretches without looks.
    const auto layerCopies = static_cast<std::size_t>(copies) * static_cast<std::size_t>(layers + 1);
    coordinates.clear();
    coordinates.reserve((layerCopies * nodes.size() + static_cast<std::size_t>(copies)) * kCoordinateColumns);
    for (int c = 0; c < copies; ++c) {
        for (int k = 0; k <= layers; ++k) {
            for (const T_NODE_D& node : nodes) {
                if (CancelWatch::RequestedAt(copied++)) return;
                coordinates.insert(coordinates.end(), {node.x + 2.0 * c * size, node.y, node.z + (c + 1) * k * depth});
            }
        }
    }
    elementRows.clear();
    elementRows.reserve(static_cast<std::size_t>(copies) * static_cast<std::size_t>(layers) * elements.size() *
                        kElementColumns);
    for (int c = 0; c < copies; ++c) {
        for (int k = 1; k <= layers; ++k) {
            const int offset = c * n * (layers + 1) + (k - 1) * n;
            for (const T_ELEM_D& element : elements) {
                if (CancelWatch::RequestedAt(copied++)) return;
                const int corners = element.CornerCount();
                int row[kElementColumns] = {element.material, 1};
                for (int a = 0; a < corners; ++a) {
                    row[2 + a] = element.node[a] + offset;
                    row[2 + corners + a] = element.node[a] + offset + n;
                }
                elementRows.insert(elementRows.end(), row, row + kElementColumns);
            }
        }
    }
    for (int c = 0; c < copies; ++c) {
        coordinates.insert(coordinates.end(), {cx + 2.0 * c * size, cy, (c + 1) * layers * depth});
    }
}

void CSectPropFem::BuildMaterialTable(const std::vector<T_MATL_D>& materials, std::vector<double>& rows) {
    rows.clear();
    for (const T_MATL_D& material : materials) rows.insert(rows.end(), {material.E, material.nu, 0.0, 0.0});
}

void CSectPropFem::BuildConstraintTable(int nodeCount, int copies, int nodesPerLayer, int layers,
                                        std::vector<int>& rows) {
    const int solidNodes = copies * nodesPerLayer * (layers + 1);
    rows.clear();
    rows.reserve(static_cast<std::size_t>(std::max(nodeCount, 0)) * kConstraintColumns);
    for (int node = 1; node <= nodeCount; ++node) {
        if (CancelWatch::RequestedAt(static_cast<std::size_t>(node))) return;
        const bool fixedEnd = node <= solidNodes && (node - 1) % (nodesPerLayer * (layers + 1)) < nodesPerLayer;
        const bool master = node > solidNodes;
        // Solid nodes carry no rotations; a master turns about z only.
        const int rotationZ = master ? 0 : 1;
        const int translation = fixedEnd ? 1 : 0;
        rows.insert(rows.end(), {node, translation, translation, translation, 1, 1, rotationZ});
    }
}

void CSectPropFem::BuildRigidLinkTable(int nodeCount, int copies, int nodesPerLayer, int layers,
                                       std::vector<int>& rows) {
    rows.clear();
    rows.reserve(static_cast<std::size_t>(copies) * static_cast<std::size_t>(std::max(nodesPerLayer, 0)) * kRigidLinkColumns);
    for (int c = 0; c < copies; ++c) {
        const int master = nodeCount - copies + 1 + c;
        for (int j = 1; j <= nodesPerLayer; ++j) {
            if (CancelWatch::RequestedAt(static_cast<std::size_t>(j))) return;
            rows.insert(rows.end(), {c * nodesPerLayer * (layers + 1) + layers * nodesPerLayer + j, master});
        }
    }
}

void CSectPropFem::BuildNodalLoadTable(int nodeCount, int caseCount, int copies, double value,
                                       std::vector<double>& rows) {
    // Case 1 a torque MZ, case 2 a force FX, case 3 a force FY.
    constexpr int kLoadColumnOfCase[3] = {7, 2, 3};
    rows.clear();
    for (int loadCase = 1; loadCase <= caseCount; ++loadCase) {
        for (int c = 0; c < copies; ++c) {
            double row[kNodalLoadColumns] = {static_cast<double>(nodeCount - copies + 1 + c),
                                             static_cast<double>(loadCase)};
            row[kLoadColumnOfCase[(loadCase - 1) % 3]] = value;
            rows.insert(rows.end(), row, row + kNodalLoadColumns);
        }
    }
}

void CSectPropFem::BuildLoadNodeList(int nodeCount, int copies, int caseCount, std::vector<int>& rows) {
    rows.clear();
    for (int c = 0; c < copies; ++c) {
        for (int loadCase = 1; loadCase <= caseCount; ++loadCase)
            rows.insert(rows.end(), {nodeCount - copies + 1 + c, loadCase});
    }
}
