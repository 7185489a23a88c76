#pragma once
// Segments filed in a tree of boxes, so that the nearest one to a point,
// those in a box, or the first met along a ray, are found by looking at a few
// boxes, whatever the number of segments. A box filed as the segment from its
// lower to its upper corner is found by the box queries as that box.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "model/BoundingBox.h"
#include "model/CancelLookSpacing.h"

struct TreeSegment {
    double a[2];
    double b[2];
    int aId;  // the ids of the ends, which tell the segment to pass over
    int bId;
};

// A box filed as the segment from its lower to its upper corner, which the
// box queries find by `id`.
inline TreeSegment BoxAsSegment(const BoundingBox& box, int id)
{
    return {{box.low[0], box.low[1]}, {box.high[0], box.high[1]}, id, id};
}

class SegmentTree {
public:
    // What a tree is filed to answer. The box and distance queries need only
    // each box; a ray (FirstMet) also needs two bands about each box's
    // segments, along the directions of the two that turn furthest apart:
    // long segments side by side at a slant (the spikes of a star) fill
    // their boxes' corners with the boxes of their neighbours, and a ray
    // starting among them would look into all of those.
    enum class Filing { ForBoxes, ForRays };

    explicit SegmentTree(std::vector<TreeSegment> segments, Filing filing = Filing::ForBoxes);
    // The same for a long boundary, whose filing is a long walk: `looks` is
    // asked at the first segment filed and every so many after it; nothing
    // once it says stop.
    static std::optional<SegmentTree> FiledWithLooks(std::vector<TreeSegment> segments,
                                                     const CancelLooks& looks,
                                                     Filing filing = Filing::ForBoxes);

    // The distance from pt to the nearest segment other than those joining
    // ids p and q (either way round), when it is below bound; else bound.
    double NearestDistance(const double pt[2], int p, int q, double bound) const;

    // The aId of every segment whose box meets the box from low to high,
    // edges included, in no particular order. A box from a point to itself
    // finds the segments whose boxes hold the point.
    std::vector<int> Overlapping(const double low[2], const double high[2]) const;

    // The aId of the segment that a ray from `from` along the unit
    // `direction` first meets beyond 0 and short of `reach`, among those whose
    // aId `counts` takes, and how far along; -1 and `reach` when none. Of two
    // met equally far, the one of the lower aId. Among long slanted segments
    // a tree filed ForRays looks into far fewer boxes.
    std::pair<int, double> FirstMet(const double from[2], const double direction[2], double reach,
                                    const std::function<bool(int)>& counts) const;

private:
    struct Box : BoundingBox {
        int first;  // segments_[first, first + count) lie in the box
        int count;
        int inner[2];  // the two boxes it is split into; -1 where it is not
    };

    // The points p with low <= normal . p <= high.
    struct Band {
        double normal[2];
        double low;
        double high;
    };

    // Asks the filing's looks, if any, at the items of its walks where it
    // looks, counting down to the next look so that an item costs a decrement.
    class FilingLooks {
    public:
        explicit FilingLooks(const CancelLooks* looks);
        ~FilingLooks();
        bool Stop() { return --untilLook_ == 0 && Look(); }

    private:
        bool Look();

        const CancelLooks* looks_;
        const std::size_t spacing_;
        std::size_t counted_ = 1;  // the items from the last look to the next
        std::size_t untilLook_ = 1;  // the first item looks
        bool stopped_ = false;
    };

    // A ray as the search casts it: the inverses of its direction's
    // components, and the margin by which the boxes and bands it enters are
    // widened, so that rounding never hides a segment it meets at an end.
    struct Ray {
        const double* from;
        const double* direction;
        double inverse[2];
        double margin;
    };

    bool FileAll(const CancelLooks* looks);
    int File(int first, int count, FilingLooks& looks);
    bool FileBands(int first, int count, FilingLooks& looks);
    bool SelectByCentre(int first, int count, int rank, int axis, FilingLooks& looks);
    static double DistanceToBox(const Box& box, const double pt[2]);
    double RayEntry(int box, const Ray& ray, double nearest) const;

    std::vector<TreeSegment> segments_;
    std::vector<Box> boxes_;
    bool forRays_ = false;
    std::vector<std::array<Band, 2>> bands_;  // each box's, when filed for rays
};
