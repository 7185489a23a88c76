#pragma once
// A constrained Delaunay triangulation of given points, in expected
// O(n log n): the points are inserted in the order of a space-filling curve,
// each found by a short walk from the last one and legalised by flips; the
// required segments are then forced in by flips, and the triangulation is
// made Delaunay again wherever no required segment stands between.
//
// Orientation is decided exactly, so collinear points (the sides of a
// rectangle, a curve's straight runs) never give a flat or folded triangle.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/CancelLookSpacing.h"

class ConstrainedTriangulation {
public:
    // Points by index; positions that coincide exactly are one vertex.
    explicit ConstrainedTriangulation(std::vector<std::array<double, 2>> points);

    enum class Outcome { Built, Cancelled, SegmentLeftOut };

    // Inserts the points, then the segments (pairs of point indices), then
    // makes the rest Delaunay. Stops at the first segment it cannot force in
    // (one that crosses a segment inserted before it, or whose flips reach
    // their limit, SegmentFlipTries or mostFlipTries, whichever is fewer):
    // SegmentLeftOut, and LeftOutSegment() tells which. cancelled is asked
    // now and then; Cancelled once it answered true.
    Outcome Build(const std::vector<std::pair<int, int>>& segments, const CancelLooks& cancelled,
                  size_t mostFlipTries = SIZE_MAX);
    // The index in Build's list of the segment it could not force in.
    size_t LeftOutSegment() const { return leftOutSegment_; }

    // The third point of the triangle on the left of the directed side a->b,
    // -1 when there is none or it is one of the helper corners.
    int ThirdPointLeftOf(int a, int b) const;
    // Whether a segment joins a and b (given to Build or split from one).
    bool IsSegment(int a, int b) const;

private:
    struct Triangle {
        int v[3];
        bool alive;
    };

    static uint64_t DirectedKey(int a, int b);
    static uint64_t UndirectedKey(int a, int b);
    double Orient(int a, int b, int c) const;
    bool InCircle(int a, int b, int c, int d) const;  // d well inside the circle through a, b, c

    int AddTriangle(int a, int b, int c);
    void RemoveTriangle(int t);
    int TriangleLeftOf(int a, int b) const;
    int ThirdOf(int t, int a, int b) const;
    void Flip(int a, int b);

    int Locate(int point, int start) const;
    int InsertPoint(int point, int near);  // the triangle to start the next walk from
    void Legalise(int point, std::vector<std::pair<int, int>>& sides);
    bool InsertSegment(int a, int b, int depth);
    void RestoreDelaunay(const CancelLooks& cancelled);
    bool IsHelper(int vertex) const { return vertex >= pointCount_; }

    int pointCount_ = 0;
    std::vector<std::array<double, 2>> xy_;  // the points, then the three helper corners
    std::vector<int> vertexOf_;              // a point's vertex: itself, or an earlier one at its position
    std::vector<Triangle> triangles_;
    std::vector<int> freeTriangles_;
    std::vector<int> triangleAt_;  // a live triangle at each vertex
    std::unordered_map<uint64_t, int> sideOwner_;  // directed side -> the triangle on its left
    std::unordered_set<uint64_t> segments_;
    size_t mostFlipTries_ = SIZE_MAX;
    size_t leftOutSegment_ = 0;
};
