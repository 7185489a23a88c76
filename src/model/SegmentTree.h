#pragma once
// Segments filed in a tree of boxes, so that the nearest one to a point, or
// those in a box, are found by looking at a few boxes, whatever the number
// of segments.

#include <vector>

#include "model/BoundingBox.h"

struct TreeSegment {
    double a[2];
    double b[2];
    int aId;  // the ids of the ends, which tell the segment to pass over
    int bId;
};

class SegmentTree {
public:
    explicit SegmentTree(std::vector<TreeSegment> segments);

    // The distance from pt to the nearest segment other than those joining
    // ids p and q (either way round), when it is below bound; else bound.
    double NearestDistance(const double pt[2], int p, int q, double bound) const;

    // The aId of every segment whose box meets the box from low to high,
    // edges included, in no particular order. A box from a point to itself
    // finds the segments whose boxes hold the point.
    std::vector<int> Overlapping(const double low[2], const double high[2]) const;

private:
    struct Box : BoundingBox {
        int first;  // segments_[first, first + count) lie in the box
        int count;
        int inner[2];  // the two boxes it is split into; -1 where it is not
    };

    int File(int first, int count);
    static double DistanceToBox(const Box& box, const double pt[2]);

    std::vector<TreeSegment> segments_;
    std::vector<Box> boxes_;
};
