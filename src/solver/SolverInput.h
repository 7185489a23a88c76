#pragma once

// What the solid model hands the equation solver: the connectivity
// description (which nodes each element and rigid link joins, and which
// equations each node carries) and the element stream (each element's
// condensed stiffness on its own equations). The global matrix is never formed
// by the model; the solver sums the stream into its own profile storage.
//
// Nodes and equations are numbered from 1, in the model's numbering.

#include <cstddef>
#include <span>
#include <vector>

#include "solver/UninitialisedAllocator.h"

struct RigidLinkNodes {
    int slave = 0;
    int master = 0;
};

struct ConnectivityDescription {
    // Number of equations N; every equation 1..N must belong to some node.
    int equationCount = 0;
    // Node numbers of each element in element order (8 for a hexahedron, 6 for a wedge).
    std::vector<std::vector<int>> elementNodes;
    // Rigid links: the slave shares some equations of its master.
    std::vector<RigidLinkNodes> rigidLinks;
    // One entry per node (node i at index i - 1): the node's equation numbers in
    // degree-of-freedom order (UX, UY, UZ, RX, RY, RZ), restrained ones left out.
    // A slave lists the equations it shares with its master too.
    std::vector<std::vector<int>> nodeEquations;

    int NodeCount() const { return static_cast<int>(nodeEquations.size()); }
};

// One record per element, in element order: the element's equation numbers in
// ascending order and its stiffness on them as the upper triangle, row by row:
// K(1,1), K(1,2) .. K(1,n), K(2,2) .. K(n,n).
class ElementStream {
public:
    // Appends one element. Throws std::invalid_argument when the triangle does
    // not hold n(n+1)/2 entries for n equations.
    void AppendElement(std::span<const int> equations, std::span<const double> upperTriangle);
    // Room for `elements` more records of `equations` equation numbers in all
    // (and their triangles): appending a large stream then never copies it.
    void Reserve(std::size_t elements, std::size_t equations, std::size_t coefficients);
    // Appends one record of n equations whose entries are written later
    // (WriteRecord): the records of a stream laid out in order can then be
    // filled by several threads, in any order, each straight into its place.
    void AppendUnwrittenRecord(std::size_t n);
    // Writes a record appended unwritten. Throws std::invalid_argument when
    // the equations or the triangle do not fill the record's room.
    void WriteRecord(int element, std::span<const int> equations, std::span<const double> upperTriangle);
    // Removes the records from `element` on and keeps the room they took.
    void KeepFirst(int element);
    // Removes every record and keeps the room they took.
    void Clear();

    int ElementCount() const { return static_cast<int>(equationStart_.size()) - 1; }
    // The memory its records take, reserved room included.
    std::size_t HeldBytes() const;
    std::span<const int> Equations(int element) const;
    std::span<const double> UpperTriangle(int element) const;

private:
    // Entries are written before they are read: the pages of a large stream
    // are first touched by the threads that fill them.
    std::vector<int, UninitialisedAllocator<int>> equations_;
    std::vector<std::size_t> equationStart_{0};
    std::vector<double, UninitialisedAllocator<double>> coefficients_;
    std::vector<std::size_t> coefficientStart_{0};
};
