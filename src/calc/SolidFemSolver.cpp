/*
 * Checks the model tables and the request list up front, then numbers the equations, forms the
 * element stream and load vectors, solves every load case with the profile solver and recovers the
 * requested nodes' six components. Before the solve, the per-node equation data the recovery needs
 * is copied out and the equation tables are freed. Results are gathered in a side buffer and
 * copied into the caller's span only after every step, including the frees, has passed without a
 * cancel. The cancel watch is polled between steps, and a bad_alloc anywhere in the solve becomes
 * a plain failure.
 */
#include "calc/SolidFemSolver.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "model/CalculationCancel.h"
#include "solver/TablesWithLooks.h"

namespace {

// Bounds are inclusive; long long lets int table entries and llround results of load columns be
// compared alike.
bool InRange(long long value, long long lowest, long long highest) { return value >= lowest && value <= highest; }

bool AllFinite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The tables come from our own solid model, but a table that does not fit
// would index out of bounds: check every number once, up front. False too,
// unfinished, once the calculation is cancelled.
bool TablesFitTogether(const SolidModelTables& model, std::span<const int> requests, std::size_t resultSize) {
    // Row widths come first: every later loop steps through these tables by their column counts,
    // and a partial row would read past the end.
    if (model.coordinates.size() % kCoordinateColumns != 0 || model.elements.size() % kElementColumns != 0 ||
        model.materials.size() % kMaterialColumns != 0 || model.constraints.size() % kConstraintColumns != 0 ||
        model.rigidLinks.size() % kRigidLinkColumns != 0 || model.nodalLoads.size() % kNodalLoadColumns != 0 ||
        requests.size() % kLoadNodeColumns != 0 || model.loadCaseCount < 0) {
        return false;
    }
    // The caller's span must hold kResultColumns values per request pair, the size the recovered
    // buffer is later copied from.
    if (resultSize < requests.size() / kLoadNodeColumns * kResultColumns) return false;
    // Finite values keep llround of the node and load-case columns meaningful, and keep the lever
    // arms finite.
    if (!AllFinite(model.coordinates) || !AllFinite(model.nodalLoads)) return false;

    const int nodes = model.NodeCount();
    for (int e = 1; e <= model.ElementCount(); ++e) {
        if (CancelWatch::RequestedAt(e)) return false;
        const std::span<const int> row = model.ElementRow(e);
        // The first column of an element row is its material number.
        if (!InRange(row[0], 1, model.MaterialCount())) return false;
        for (int a = 0; a < model.ElementNodeCount(e); ++a) {
            if (!InRange(row[2 + a], 1, nodes)) return false;
        }
    }
    // Only the node column of a constraint row needs a range; the flag columns are only ever
    // compared with 1.
    for (std::size_t i = 0; i < model.constraints.size(); i += kConstraintColumns) {
        if (!InRange(model.constraints[i], 1, nodes)) return false;
    }
    // Every entry of the link table is taken as a node number.
    for (int value : model.rigidLinks) {
        if (!InRange(value, 1, nodes)) return false;
    }
    for (std::size_t i = 0; i < model.nodalLoads.size(); i += kNodalLoadColumns) {
        // Load rows are doubles, so their node and load-case columns are rounded the same way the
        // load assembly rounds them. A load-case count of 0 rejects any load row or request.
        if (!InRange(std::llround(model.nodalLoads[i]), 1, nodes) ||
            !InRange(std::llround(model.nodalLoads[i + 1]), 1, model.loadCaseCount)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < requests.size(); i += kLoadNodeColumns) {
        if (!InRange(requests[i], 1, nodes) || !InRange(requests[i + 1], 1, model.loadCaseCount)) return false;
    }
    return true;
}

// Solves every load case; false on any failure of the equation solver. The
// set-up empties the description once it has ordered the equations.
bool SolveLoadCases(ConnectivityDescription& description, const ElementStream& stream,
                    std::span<const double> loads, int equationCount, int loadCaseCount,
                    const ProfileSolverOptions& options, std::vector<double>& solution) {
    const std::size_t rows = static_cast<std::size_t>(equationCount);
    // One column of equationCount values per load case, the same layout as loads.
    if (!AssignWithLooks(solution, rows * static_cast<std::size_t>(loadCaseCount), 0.0)) return false;
    ProfileSolver solver(options);
    for (int c = 0; c < loadCaseCount; ++c) {
        const std::span<double> column = std::span<double>(solution).subspan(c * rows, rows);
        const std::span<const double> rhs = loads.subspan(c * rows, rows);
        // Only the first case runs set-up and hands over the description; each later case runs the
        // solve job on the same solver object. With no load cases, set-up never runs and only the
        // release job is called.
        const SolverStatus status =
            c == 0 ? solver.SolveEquations(ProfileSolver::kJobSetUp, std::move(description), stream, rhs, column)
                   : solver.SolveEquations(ProfileSolver::kJobSolve, description, stream, rhs, column);
        if (status != SolverStatus::Ok) return false;
    }
    return solver.SolveEquations(ProfileSolver::kJobRelease, description, stream, {}, {}) == SolverStatus::Ok;
}

// Everything after the table check; may throw std::bad_alloc.
int SolveModel(const SolidModelTables& model, std::span<const int> loadNodeList, std::span<double> results,
               const ProfileSolverOptions& solverOptions) {
    SolidEquationTables equations;
    NumberEquations(model, equations);
    // NumberEquations returns nothing when it stops early, so the watch is asked here.
    if (CancelWatch::Requested()) return kSolidFemFailed;

    ConnectivityDescription description;
    // A stream kept in the options' tables is reused, and it is handed back after recovery on
    // success.
    ElementStream stream = solverOptions.tables != nullptr ? solverOptions.tables->TakeStream() : ElementStream{};
    if (!AssembleElementSystem(model, equations, description, stream, solverOptions.threads)) return kSolidFemFailed;

    std::vector<double> loads;
    AssembleLoadVectors(model, equations, loads);
    const std::vector<RecoveredNode> recoveredNodes = ListRecoveredNodes(loadNodeList, equations);
    const int equationCount = equations.equationCount;
    // The tables grow with the model: freed with looks, before the solver takes its room.
    ReleaseWithLooks(equations.nodeEquations);
    ReleaseWithLooks(equations.nodeKinds);
    ReleaseWithLooks(equations.firstSlaveLink);
    // AssembleLoadVectors also stops early without a result, and the frees above may find a cancel
    // at their looks.
    if (CancelWatch::Requested()) return kSolidFemFailed;

    std::vector<double> solution;
    if (!SolveLoadCases(description, stream, loads, equationCount, model.loadCaseCount, solverOptions, solution)) {
        return kSolidFemFailed;
    }
    // Recovered aside, and given once the frees are through: Escape found at
    // one of their looks fails the solve as at any other, results untouched.
    std::vector<double> recovered(loadNodeList.size() / kLoadNodeColumns * kResultColumns);
    RecoverNodeResults(solution, equationCount, recoveredNodes, recovered, model);
    // The tables grow with the model: freed with looks.
    if (solverOptions.tables != nullptr)
        solverOptions.tables->KeepStream(std::move(stream));
    else
        DestroyWithLooks(stream, stream.HeldBytes());
    ReleaseWithLooks(solution);
    ReleaseWithLooks(loads);
    if (CancelWatch::EscapeFound()) return kSolidFemFailed;
    // This is the only write to results, so every failed return leaves them as they were.
    std::copy(recovered.begin(), recovered.end(), results.begin());
    return kSolidFemSucceeded;
}

}  // namespace

int RunSolidFemSolver(const SolidModelTables& model, std::span<const int> loadNodeList, std::span<double> results,
                      const ProfileSolverOptions& solverOptions) {
    // The table check runs before any allocation, so an unfit table fails without touching memory
    // sized from it.
    if (!TablesFitTogether(model, loadNodeList, results.size()) || CancelWatch::Requested()) return kSolidFemFailed;
    // The element stream and the coefficient buffer grow with the model; one
    // too large for the machine fails like any other instead of ending the program.
    try {
        return SolveModel(model, loadNodeList, results, solverOptions);
    } catch (const std::bad_alloc&) {
        return kSolidFemFailed;
    }
}

std::vector<RecoveredNode> ListRecoveredNodes(std::span<const int> requests, const SolidEquationTables& equations) {
    // The table check has already made the request size a multiple of kLoadNodeColumns, so no
    // trailing entry is dropped.
    std::vector<RecoveredNode> nodes(requests.size() / kLoadNodeColumns);
    for (std::size_t pair = 0; pair < nodes.size(); ++pair) {
        RecoveredNode& listed = nodes[pair];
        listed.node = requests[kLoadNodeColumns * pair];
        listed.loadCase = requests[kLoadNodeColumns * pair + 1];
        for (int k = 0; k < kResultColumns; ++k) listed.equations[k] = equations.Equation(listed.node, k);
        listed.slaveLink = equations.SlaveLink(listed.node);
    }
    return nodes;
}

void RecoverNodeResults(std::span<const double> solution, int equationCount, std::span<const RecoveredNode> nodes,
                        std::span<double> results, const SolidModelTables& model) {
    // Pair p fills results from kResultColumns * p on.
    for (std::size_t pair = 0; pair < nodes.size(); ++pair)
        ComputeNodeDisplacement(nodes[pair], &results[kResultColumns * pair], solution, equationCount, model);
}

void ComputeNodeDisplacement(const RecoveredNode& node, double out[kResultColumns], std::span<const double> solution,
                             int equationCount, const SolidModelTables& model) {
    // Load case c (1-based) starts at (c - 1) * equationCount; with 1000 equations, case 3 and
    // equation 17, the value is solution[2000 + 16].
    const std::size_t column = static_cast<std::size_t>(node.loadCase - 1) * static_cast<std::size_t>(equationCount);
    double u[kResultColumns];
    for (int k = 0; k < kResultColumns; ++k) {
        const int equation = node.equations[k];
        u[k] = equation != 0 ? solution[column + equation - 1] : 0.0;
    }
    // For a slave, u[3..5] hold the rotations read through its own equations, and the lever d ×
    // rotation is added to its translations. For example, dx = 2, dy = dz = 0 and RZ = 0.01 add
    // 0.02 to UY.
    if (node.slaveLink != 0) {
        const int master = model.LinkMaster(node.slaveLink);
        const double dx = model.Coordinate(node.node, 0) - model.Coordinate(master, 0);
        const double dy = model.Coordinate(node.node, 1) - model.Coordinate(master, 1);
        const double dz = model.Coordinate(node.node, 2) - model.Coordinate(master, 2);
        const double ux = u[0] + dz * u[4] - dy * u[5];
        const double uy = u[1] - dz * u[3] + dx * u[5];
        const double uz = u[2] + dy * u[3] - dx * u[4];
        u[0] = ux;
        u[1] = uy;
        u[2] = uz;
    }
    std::copy(u, u + kResultColumns, out);
}
