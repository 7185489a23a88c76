#pragma once

// Exact area moments of triangles and their sums over a plane shape, for the
// calculation's properties and the sizing's wall survey alike.

// area × (a² + b² + c² + 9 g²) / 12: the exact ∫ u² dA over a triangle of that
// area whose vertices have the coordinates a, b, c and whose centroid has g.
double TriangleSecondMoment(double area, double g, double a, double b, double c);
// area × (a.x·a.y + b.x·b.y + c.x·c.y + 9 g.x·g.y) / 12: the exact ∫ x y dA.
double TriangleProductMoment(double area, const double g[2], const double a[2], const double b[2],
                             const double c[2]);

// Area, first and second moments summed triangle by triangle; each
// triangle's area is scaled by a factor (the modular ratio). The sums are
// taken about the first corner added, not the global origin, so that a
// section far from the origin keeps its digits when the moments move to the
// centroid; and, once ScaleTo is told the shape's extent, in coordinates
// divided by a power of two near it, so that a shape whose fourth power of
// size passes what a double holds still sums, and only what it cannot hold
// comes out infinite. A power of two changes no digit: a shape of ordinary
// size sums to the same bits either way.
struct SectionMomentSums {
    double area = 0.0;
    double first[2] = {0.0, 0.0};  // ∫ x dA, ∫ y dA about the origin below
    double ixx = 0.0;  // ∫ y² dA
    double iyy = 0.0;  // ∫ x² dA
    double ixy = 0.0;
    double origin[2] = {0.0, 0.0};
    bool hasOrigin = false;
    int scaleExponent = 0;  // the sums are of coordinates times 2^-scaleExponent until MoveToCentroid

private:
    void SetOriginOnce(const double p[2]);
    // The point about the origin, in the scaled coordinates.
    void ToLocal(const double p[2], double q[2]) const;
    // A triangle in coordinates about the origin, of the given (signed, scaled) area.
    void AddLocalTriangle(const double q1[2], const double q2[2], const double q3[2], double scaledArea);

public:
    // Before the first shape is added: the larger side of the box that holds it.
    void ScaleTo(double extent);
    void AddTriangle(const double p1[2], const double p2[2], const double p3[2], double factor);
    // Split along the diagonal p1–p3.
    void AddQuadrilateral(const double p1[2], const double p2[2], const double p3[2], const double p4[2],
                          double factor);
    // The triangle (origin, from, to) with its signed area: the edges of a
    // closed polygon add up to the polygon, positive when it runs
    // counter-clockwise.
    void AddEdge(const double from[2], const double to[2], double factor);
    // False when the area is not a positive finite number: no centroid then.
    bool HasCentroid() const;
    // The centroid in global coordinates, and the area and the moments moved
    // to axes through it, in the shape's own units: infinite where a value
    // passes what a double holds.
    void MoveToCentroid(double centroid[2]);
};
