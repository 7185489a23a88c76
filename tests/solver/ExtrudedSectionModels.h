#pragma once

// The shape of system the section calculation hands the solver, built here
// from a plane mesh of triangles and quadrilaterals: two copies of the mesh
// extruded one layer deep, each fixed at its root, the nodes of each free end
// tied to a master of its own, and the two masters numbered last. The
// element stiffnesses are random positive definite.

#include <map>
#include <random>
#include <vector>

#include "solver/SolverGridModels.h"

namespace solver_models {

struct PlaneMesh {
    int nodeCount = 0;                       // nodes 1..nodeCount
    std::vector<std::vector<int>> elements;  // 3 or 4 corners, counter-clockwise
};

// side x side quadrilaterals over a square, nodes row by row.
inline PlaneMesh SquareGridQuads(int side) {
    PlaneMesh mesh{(side + 1) * (side + 1), {}};
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int a = j * (side + 1) + i + 1;
            mesh.elements.push_back({a, a + 1, a + side + 2, a + side + 1});
        }
    }
    return mesh;
}

// A ring one element thick of `around` spokes (an even count), numbered
// from the first spoke on both ways round, its inner node and then its outer
// one, as a mesher numbers a thin tube to keep the band narrow. Between two
// spokes two triangles, their diagonals alternating.
inline PlaneMesh RingOfTriangles(int around) {
    PlaneMesh mesh{2 * around, {}};
    const auto inner = [around](int spoke) {
        const int s = spoke % around;
        const int place = s == 0 ? 0 : s <= around / 2 ? 2 * s - 1 : 2 * (around - s);
        return 2 * place + 1;
    };
    for (int s = 0; s < around; ++s) {
        const int i0 = inner(s), o0 = i0 + 1, i1 = inner(s + 1), o1 = i1 + 1;
        if (s % 2 == 0) {
            mesh.elements.push_back({i0, i1, o1});
            mesh.elements.push_back({i0, o1, o0});
        } else {
            mesh.elements.push_back({i0, i1, o0});
            mesh.elements.push_back({i1, o1, o0});
        }
    }
    return mesh;
}

// The same mesh with node i renumbered number[i - 1].
inline PlaneMesh Renumbered(const PlaneMesh& mesh, const std::vector<int>& number) {
    PlaneMesh renumbered = mesh;
    for (auto& element : renumbered.elements) {
        for (int& node : element) node = number[node - 1];
    }
    return renumbered;
}

struct ExtrudedModel {
    SolverModel model;
    int masters[2] = {};  // node numbers
};

// Nodes copy by copy, root layer then free layer, each layer in the plane
// mesh's order; the same seed gives each element the same stiffness whatever
// the plane nodes' numbers.
inline ExtrudedModel TwoExtrudedCopies(const PlaneMesh& plane, unsigned seed) {
    const int n = plane.nodeCount;
    const int nodes = 4 * n + 2;
    const auto node = [n](int copy, int layer, int planeNode) { return copy * 2 * n + layer * n + planeNode; };
    ExtrudedModel extruded;
    extruded.masters[0] = nodes - 1;
    extruded.masters[1] = nodes;
    ConnectivityDescription& description = extruded.model.description;

    // Freedoms UX, UY, UZ and RZ: solid nodes do not turn, a master does not
    // move along z, and a tied node moves in its plane and turns with its
    // master.
    constexpr int kFreedoms = 4;
    std::vector<std::vector<bool>> restrained(nodes + 1, std::vector<bool>{false, false, false, true});
    std::map<int, std::vector<int>> shared;
    for (int copy = 0; copy < 2; ++copy) {
        restrained[extruded.masters[copy]] = {false, false, true, false};
        for (int j = 1; j <= n; ++j) {
            restrained[node(copy, 0, j)] = {true, true, true, true};
            description.rigidLinks.push_back({node(copy, 1, j), extruded.masters[copy]});
            shared[node(copy, 1, j)] = {0, 1, 3};
        }
    }
    std::vector<std::vector<int>> equation;
    NumberModelEquations(description, kFreedoms, restrained, shared, equation);

    std::mt19937 random(seed);
    for (int copy = 0; copy < 2; ++copy) {
        for (const auto& element : plane.elements) {
            std::vector<int> corners;
            for (int layer = 0; layer < 2; ++layer) {
                for (int corner : element) corners.push_back(node(copy, layer, corner));
            }
            description.elementNodes.push_back(corners);
            std::vector<int> freedoms;
            for (int corner : corners) {
                freedoms.insert(freedoms.end(), equation[corner].begin(), equation[corner].end());
            }
            const int size = static_cast<int>(freedoms.size());
            AppendCondensedElement(extruded.model.stream, freedoms, RandomElementStiffness(random, size));
        }
    }
    return extruded;
}

}  // namespace solver_models
