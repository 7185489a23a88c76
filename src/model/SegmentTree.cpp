#include "model/SegmentTree.h"

#include "model/CancelLookSpacing.h"
#include "model/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <utility>

namespace {

// A box holding this many segments or fewer is not split.
constexpr int kSegmentsPerBox = 8;
// A ray is taken to enter a box, or a band, widened by this share of the
// size of the tree's and the ray's coordinates, so that rounding never hides
// a segment it meets at an end.
constexpr double kRayBoxMargin = 1e-9;

// Twice the segment's centre on the axis, which orders segments as their
// centres do.
double TwiceCentre(const TreeSegment& segment, int axis)
{
    return segment.a[axis] + segment.b[axis];
}

// The boxes File makes for `count` segments.
std::size_t BoxesFor(int count)
{
    return count <= kSegmentsPerBox ? 1 : 1 + BoxesFor(count / 2) + BoxesFor(count - count / 2);
}

double Cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Where a ray from `from` along the unit `direction` meets segment s, as the
// distance along the ray; negative when it misses.
double RayMeets(const double from[2], const double direction[2], const TreeSegment& s)
{
    const double along[2] = {s.b[0] - s.a[0], s.b[1] - s.a[1]};
    const double denominator = Cross(direction[0], direction[1], along[0], along[1]);
    if (denominator == 0.0)
        return -1.0;
    const double offset[2] = {s.a[0] - from[0], s.a[1] - from[1]};
    const double distance = Cross(offset[0], offset[1], along[0], along[1]) / denominator;
    const double fraction = Cross(offset[0], offset[1], direction[0], direction[1]) / denominator;
    return fraction < 0.0 || fraction > 1.0 ? -1.0 : distance;
}

} // namespace

SegmentTree::SegmentTree(std::vector<TreeSegment> segments, Filing filing)
    : segments_(std::move(segments)), forRays_(filing == Filing::ForRays)
{
    FileAll(nullptr);
}

std::optional<SegmentTree> SegmentTree::FiledWithLooks(std::vector<TreeSegment> segments,
                                                       const CancelLooks& looks, Filing filing)
{
    SegmentTree tree({}, filing);
    tree.segments_ = std::move(segments);
    if (!tree.FileAll(&looks))
        return std::nullopt;
    return tree;
}

SegmentTree::FilingLooks::FilingLooks(const CancelLooks* looks)
    : looks_(looks), spacing_(looks ? looks->ItemsBetweenLooks() : CancelLookSpacing::kItemsBetweenLooks)
{
}

// The items since the last look are the filing's work too.
SegmentTree::FilingLooks::~FilingLooks()
{
    CancelLookSpacing::LookWorkTally::Add(counted_ - untilLook_);
}

bool SegmentTree::FilingLooks::Look()
{
    CancelLookSpacing::LookWorkTally::Add(counted_);
    if (!stopped_ && looks_)
        stopped_ = (*looks_)();
    // Once stopped, every item asks again and is told to stop.
    counted_ = untilLook_ = stopped_ ? 1 : spacing_;
    return stopped_;
}

bool SegmentTree::FileAll(const CancelLooks* looks)
{
    if (segments_.empty())
        return true;
    const std::size_t boxes = BoxesFor(static_cast<int>(segments_.size()));
    boxes_.reserve(boxes);
    if (forRays_)
        bands_.reserve(boxes);
    FilingLooks filingLooks(looks);
    return File(0, static_cast<int>(segments_.size()), filingLooks) >= 0;
}

// Files the segments [first, first + count) in a new box, split in two along
// the longer side of their centres' span while they are many; its index, -1
// once the looks stop the filing.
int SegmentTree::File(int first, int count, FilingLooks& looks)
{
    Box box{{}, first, count, {-1, -1}};
    BoundingBox centres;  // at twice their places
    for (int k = first; k < first + count; ++k) {
        if (looks.Stop())
            return -1;
        const TreeSegment& s = segments_[k];
        box.Add(s.a);
        box.Add(s.b);
        const double centre[2] = {TwiceCentre(s, 0), TwiceCentre(s, 1)};
        centres.Add(centre);
    }
    const int index = static_cast<int>(boxes_.size());
    boxes_.push_back(box);
    if (forRays_ && !FileBands(first, count, looks))
        return -1;
    if (count <= kSegmentsPerBox)
        return index;
    const int axis = centres.Side(0) >= centres.Side(1) ? 0 : 1;
    const int half = count / 2;
    if (!SelectByCentre(first, count, half, axis, looks))
        return -1;
    const int lower = File(first, half, looks);
    const int upper = lower < 0 ? -1 : File(first + half, count - half, looks);
    if (upper < 0)
        return -1;
    boxes_[index].inner[0] = lower;
    boxes_[index].inner[1] = upper;
    return index;
}

// Files the bands of the box of the segments [first, first + count): across
// the directions of the two segments turned furthest either way from their
// mean direction, so that the box of a fan of long segments is cut down to
// about their hull. Directions are taken at twice their angle, where a
// segment and its reverse are one. False once the looks stop the filing.
bool SegmentTree::FileBands(int first, int count, FilingLooks& looks)
{
    const auto doubled = [](const TreeSegment& s) {
        const double d[2] = {s.b[0] - s.a[0], s.b[1] - s.a[1]};
        return std::array<double, 3>{d[0] * d[0] - d[1] * d[1], 2.0 * d[0] * d[1], d[0] * d[0] + d[1] * d[1]};
    };
    double mean[2] = {0.0, 0.0};
    for (int k = first; k < first + count; ++k) {
        if (looks.Stop())
            return false;
        const std::array<double, 3> w = doubled(segments_[k]);
        mean[0] += w[0];
        mean[1] += w[1];
    }
    // The sine of each turn from the mean (at twice the angle), least and most.
    double turn[2] = {HUGE_VAL, -HUGE_VAL};
    const TreeSegment* outermost[2] = {nullptr, nullptr};
    for (int k = first; k < first + count; ++k) {
        if (looks.Stop())
            return false;
        const std::array<double, 3> w = doubled(segments_[k]);
        if (!(w[2] > 0.0))
            continue;
        const double sine = Cross(mean[0], mean[1], w[0], w[1]) / w[2];
        if (sine < turn[0])
            turn[0] = sine, outermost[0] = &segments_[k];
        if (sine > turn[1])
            turn[1] = sine, outermost[1] = &segments_[k];
    }
    std::array<Band, 2> bands{};
    for (int side = 0; side < 2; ++side) {
        Band& band = bands[side];
        band.normal[side] = 1.0;  // along an axis when no segment has a length
        if (const TreeSegment* s = outermost[side]) {
            const double along[2] = {s->b[0] - s->a[0], s->b[1] - s->a[1]};
            const double length = std::hypot(along[0], along[1]);
            band.normal[0] = -along[1] / length;
            band.normal[1] = along[0] / length;
        }
        band.low = HUGE_VAL;
        band.high = -HUGE_VAL;
    }
    for (int k = first; k < first + count; ++k) {
        if (looks.Stop())
            return false;
        const TreeSegment& s = segments_[k];
        for (Band& band : bands) {
            for (const double* end : {s.a, s.b}) {
                const double across = band.normal[0] * end[0] + band.normal[1] * end[1];
                band.low = std::min(band.low, across);
                band.high = std::max(band.high, across);
            }
        }
    }
    bands_.push_back(bands);
    return true;
}

// Puts the segments [first, first + count) in order about the one of rank
// `rank` by their centres on `axis`, as std::nth_element does, but with
// looks as it goes: a single call of it over a long boundary is a stretch
// without any. Partitions round a pivot from both ends, each end stopping at
// a centre equal to the pivot, so that many equal centres split evenly. The
// pivot is the median of the centres of three segments drawn at random,
// seeded by the count: the median of the first, middle and last, say, is
// near the greatest on a closed outline, whose centres rise and fall round
// it, and the selection would take the square of its length.
bool SegmentTree::SelectByCentre(int first, int count, int rank, int axis, FilingLooks& looks)
{
    int low = first, high = first + count - 1;  // the rank lies in [low, high]
    const int target = first + rank;
    std::minstd_rand pivots(static_cast<unsigned>(count));
    while (low < high) {
        const auto drawn = [&] {
            return TwiceCentre(segments_[low + static_cast<int>(pivots() % static_cast<unsigned>(high - low + 1))], axis);
        };
        const double x = drawn(), y = drawn(), z = drawn();
        const double pivot = std::max(std::min(x, y), std::min(std::max(x, y), z));
        // [low, i) at most the pivot, (j, high] at least; the pivot's own
        // segment, then each swapped one, stops the other end's walk.
        int i = low, j = high;
        while (i <= j) {
            while (TwiceCentre(segments_[i], axis) < pivot) {
                if (looks.Stop())
                    return false;
                ++i;
            }
            while (TwiceCentre(segments_[j], axis) > pivot) {
                if (looks.Stop())
                    return false;
                --j;
            }
            if (i <= j) {
                if (looks.Stop() || looks.Stop())  // the swap passes over both
                    return false;
                std::swap(segments_[i++], segments_[j--]);
            }
        }
        // (j, i) holds centres equal to the pivot.
        if (target <= j)
            high = j;
        else if (target >= i)
            low = i;
        else
            return true;
    }
    return true;
}

double SegmentTree::DistanceToBox(const Box& box, const double pt[2])
{
    const double dx = std::max({box.low[0] - pt[0], 0.0, pt[0] - box.high[0]});
    const double dy = std::max({box.low[1] - pt[1], 0.0, pt[1] - box.high[1]});
    return std::hypot(dx, dy);
}

double SegmentTree::NearestDistance(const double pt[2], int p, int q, double bound) const
{
    double nearest = bound;
    if (boxes_.empty())
        return nearest;
    std::vector<int> pending{0};
    while (!pending.empty()) {
        const Box& box = boxes_[pending.back()];
        pending.pop_back();
        if (!(DistanceToBox(box, pt) < nearest))
            continue;
        if (box.inner[0] < 0) {
            for (int k = box.first; k < box.first + box.count; ++k) {
                const TreeSegment& s = segments_[k];
                if ((s.aId == p && s.bId == q) || (s.aId == q && s.bId == p))
                    continue;
                nearest = std::min(nearest, DistanceToSegment(s.a, s.b, pt));
            }
            continue;
        }
        // The nearer box is looked into first: it narrows the search most.
        const bool lowerNearer = DistanceToBox(boxes_[box.inner[0]], pt) <= DistanceToBox(boxes_[box.inner[1]], pt);
        pending.push_back(box.inner[lowerNearer ? 1 : 0]);
        pending.push_back(box.inner[lowerNearer ? 0 : 1]);
    }
    return nearest;
}

std::vector<int> SegmentTree::Overlapping(const double low[2], const double high[2]) const
{
    const BoundingBox query{{low[0], low[1]}, {high[0], high[1]}};
    std::vector<int> found;
    if (boxes_.empty())
        return found;
    std::vector<int> pending{0};
    while (!pending.empty()) {
        const Box& box = boxes_[pending.back()];
        pending.pop_back();
        if (!query.Overlaps(box))
            continue;
        if (box.inner[0] >= 0) {
            pending.push_back(box.inner[0]);
            pending.push_back(box.inner[1]);
            continue;
        }
        for (int k = box.first; k < box.first + box.count; ++k) {
            const TreeSegment& s = segments_[k];
            BoundingBox segmentBox;
            segmentBox.Add(s.a);
            segmentBox.Add(s.b);
            if (query.Overlaps(segmentBox))
                found.push_back(s.aId);
        }
    }
    return found;
}

// Where the ray enters the box, and its bands when it has them, as the
// distance along it (0 from inside); infinite when it passes by or enters
// beyond `nearest`.
double SegmentTree::RayEntry(int index, const Ray& ray, double nearest) const
{
    double enter = 0.0;
    double leave = HUGE_VAL;
    // Narrows [enter, leave] to where the ray's `at + along * t` lies within
    // [low, high] widened by the margin; false when it never does.
    const auto narrow = [&enter, &leave, &ray](double at, double along, double inverseAlong, double low,
                                               double high) {
        if (along == 0.0)
            return at >= low - ray.margin && at <= high + ray.margin;
        const double toLow = (low - ray.margin - at) * inverseAlong;
        const double toHigh = (high + ray.margin - at) * inverseAlong;
        enter = std::max(enter, std::min(toLow, toHigh));
        leave = std::min(leave, std::max(toLow, toHigh));
        return true;
    };
    const Box& box = boxes_[index];
    for (int axis = 0; axis < 2; ++axis) {
        if (!narrow(ray.from[axis], ray.direction[axis], ray.inverse[axis], box.low[axis], box.high[axis]))
            return HUGE_VAL;
    }
    // The bands are looked at only for a box the ray may find something in.
    if (enter > leave || enter > nearest)
        return HUGE_VAL;
    if (forRays_) {
        for (const Band& band : bands_[index]) {
            const double at = band.normal[0] * ray.from[0] + band.normal[1] * ray.from[1];
            const double along = band.normal[0] * ray.direction[0] + band.normal[1] * ray.direction[1];
            if (!narrow(at, along, 1.0 / along, band.low, band.high))
                return HUGE_VAL;
        }
    }
    return enter <= leave ? enter : HUGE_VAL;
}

std::pair<int, double> SegmentTree::FirstMet(const double from[2], const double direction[2], double reach,
                                             const std::function<bool(int)>& counts) const
{
    int best = -1;
    double nearest = reach;
    if (boxes_.empty())
        return {best, nearest};
    const Box& all = boxes_[0];
    const Ray ray{from,
                  direction,
                  {1.0 / direction[0], 1.0 / direction[1]},
                  kRayBoxMargin * std::max({std::fabs(all.low[0]), std::fabs(all.low[1]), std::fabs(all.high[0]),
                                            std::fabs(all.high[1]), std::fabs(from[0]), std::fabs(from[1])})};
    // Boxes with the distance at which the ray enters them, the nearest on top.
    std::vector<std::pair<int, double>> pending{{0, RayEntry(0, ray, nearest)}};
    while (!pending.empty()) {
        const auto [index, entry] = pending.back();
        pending.pop_back();
        // A box looked into is a unit of the search's work, which a caller
        // with many rays to cast looks for Escape between.
        CancelLookSpacing::LookWorkTally::Add(1);
        // A box entered as far as the nearest met may still hold a lower aId.
        if (entry > nearest || entry == HUGE_VAL)
            continue;
        const Box& box = boxes_[index];
        if (box.inner[0] < 0) {
            for (int k = box.first; k < box.first + box.count; ++k) {
                const TreeSegment& s = segments_[k];
                if (!counts(s.aId))
                    continue;
                const double distance = RayMeets(from, direction, s);
                if (distance > 0.0 && (distance < nearest || (distance == nearest && best >= 0 && s.aId < best))) {
                    nearest = distance;
                    best = s.aId;
                }
            }
            continue;
        }
        const double lowerEntry = RayEntry(box.inner[0], ray, nearest);
        const double upperEntry = RayEntry(box.inner[1], ray, nearest);
        const bool lowerNearer = lowerEntry <= upperEntry;
        pending.push_back(lowerNearer ? std::pair{box.inner[1], upperEntry} : std::pair{box.inner[0], lowerEntry});
        pending.push_back(lowerNearer ? std::pair{box.inner[0], lowerEntry} : std::pair{box.inner[1], upperEntry});
    }
    return {best, nearest};
}
