#pragma once

// The linear static finite-element solver for three-dimensional solid models
// with rigid links: numbers the equations, forms the element stream, solves
// every load case with the profile equation solver and returns the six
// displacement components (UX, UY, UZ, RX, RY, RZ) of each requested node
// under its load case. Shows nothing; the outcome is a status.

#include <span>
#include <vector>

#include "solver/ProfileSolver.h"
#include "calc/SolidEquations.h"
#include "calc/SolidModelTables.h"

inline constexpr int kSolidFemSucceeded = 0;
inline constexpr int kSolidFemFailed = 1;

// loadNodeList holds (node, load case) pairs; results gets 6 values per pair,
// in the pairs' order, and must hold at least that many. Returns
// kSolidFemFailed, leaving results untouched, when the tables do not fit
// together (row widths, node, material or load-case numbers out of range,
// values that are not finite), when an element is inverted or degenerate or
// its material unusable, when the equation solver fails (set-up, partition,
// a pivot that shows a singular or indefinite stiffness), or when the user
// cancels the calculation (CancelWatch). solverOptions.threads
// bounds the element formation as well as the equation solver.
[[nodiscard]] int RunSolidFemSolver(const SolidModelTables& model, std::span<const int> loadNodeList,
                                    std::span<double> results, const ProfileSolverOptions& solverOptions = {});

// What the result recovery needs of the equation tables for one (node, load
// case) pair of the request list: the equation of each of the node's six
// components (0 where none) and the link that makes it a slave (0 for any
// other node). Taken before the solve, so that the tables, which grow with
// the model, are freed before the equation solver takes its room.
struct RecoveredNode {
    int node = 0;
    int loadCase = 0;
    int equations[kResultColumns] = {};
    int slaveLink = 0;
};

// One entry per (node, load case) pair of the request list, in its order.
std::vector<RecoveredNode> ListRecoveredNodes(std::span<const int> requests, const SolidEquationTables& equations);

// Result recovery after the solution: for every listed pair, the node's six
// components into its row of results. solution holds one column of
// equationCount values per load case.
void RecoverNodeResults(std::span<const double> solution, int equationCount, std::span<const RecoveredNode> nodes,
                        std::span<double> results, const SolidModelTables& model);

// The six components of one listed node under its load case: the values of
// its equations, 0.0 where a component has none; a slave's translations
// follow its master's rigid motion, u = u(master) + θ(master) × (x(slave) -
// x(master)), with its own UZ.
void ComputeNodeDisplacement(const RecoveredNode& node, double out[kResultColumns], std::span<const double> solution,
                             int equationCount, const SolidModelTables& model);
