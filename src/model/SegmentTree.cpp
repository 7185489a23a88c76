#include "model/SegmentTree.h"

#include "model/CancelLookSpacing.h"
#include "model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace {

// A box holding this many segments or fewer is not split.
constexpr int kSegmentsPerBox = 8;
// A ray is taken to enter a box widened by this share of its coordinates'
// size, so that rounding never hides a segment it meets at an end.
constexpr double kRayBoxMargin = 1e-9;

double Centre(const TreeSegment& segment, int axis)
{
    return 0.5 * (segment.a[axis] + segment.b[axis]);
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

SegmentTree::SegmentTree(std::vector<TreeSegment> segments) : segments_(std::move(segments))
{
    FileAll({});
}

std::optional<SegmentTree> SegmentTree::FiledWithLooks(std::vector<TreeSegment> segments,
                                                       const std::function<bool()>& stop)
{
    SegmentTree tree({});
    tree.segments_ = std::move(segments);
    if (!tree.FileAll(stop))
        return std::nullopt;
    return tree;
}

bool SegmentTree::FilingLooks::Stop()
{
    if (!stopped && CancelLookSpacing::IsLookAt(item++) && stop)
        stopped = stop();
    return stopped;
}

bool SegmentTree::FileAll(const std::function<bool()>& stop)
{
    if (segments_.empty())
        return true;
    boxes_.reserve(2 * segments_.size() / kSegmentsPerBox + 1);
    FilingLooks looks{stop};
    return File(0, static_cast<int>(segments_.size()), looks) >= 0;
}

// Files the segments [first, first + count) in a new box, split in two along
// the longer side of their centres' span while they are many; its index, -1
// once the looks stop the filing.
int SegmentTree::File(int first, int count, FilingLooks& looks)
{
    Box box{{}, first, count, {-1, -1}};
    BoundingBox centres;
    for (int k = first; k < first + count; ++k) {
        if (looks.Stop())
            return -1;
        const TreeSegment& s = segments_[k];
        box.Add(s.a);
        box.Add(s.b);
        const double centre[2] = {Centre(s, 0), Centre(s, 1)};
        centres.Add(centre);
    }
    const int index = static_cast<int>(boxes_.size());
    boxes_.push_back(box);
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

// Puts the segments [first, first + count) in order about the one of rank
// `rank` by their centres on `axis`, as std::nth_element does, but with
// looks as it goes: a single call of it over a long boundary is a stretch
// without any. Partitions three ways round a pivot, so that many equal
// centres take no longer. The pivot is the centre of a segment drawn at
// random, seeded by the count: the median of the first, middle and last, say,
// is near the greatest on a closed outline, whose centres rise and fall
// round it, and the selection would take the square of its length.
bool SegmentTree::SelectByCentre(int first, int count, int rank, int axis, FilingLooks& looks)
{
    int low = first, high = first + count;  // the rank lies in [low, high)
    const int target = first + rank;
    std::minstd_rand pivots(static_cast<unsigned>(count));
    while (high - low > 1) {
        const auto drawn = static_cast<int>(pivots() % static_cast<unsigned>(high - low));
        const double pivot = Centre(segments_[low + drawn], axis);
        // [low, less) below the pivot, [less, k) equal to it, [more, high) above.
        int less = low, k = low, more = high;
        while (k < more) {
            if (looks.Stop())
                return false;
            const double centre = Centre(segments_[k], axis);
            if (centre < pivot)
                std::swap(segments_[less++], segments_[k++]);
            else if (centre > pivot)
                std::swap(segments_[k], segments_[--more]);
            else
                ++k;
        }
        if (target < less)
            high = less;
        else if (target >= more)
            low = more;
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

// Where a ray from `from` along `direction` enters the box, as the distance
// along it (0 from inside); infinite when it passes by.
double SegmentTree::RayEntry(const Box& box, const double from[2], const double direction[2])
{
    double enter = 0.0;
    double leave = HUGE_VAL;
    for (int axis = 0; axis < 2; ++axis) {
        const double margin =
            kRayBoxMargin * std::max({std::fabs(box.low[axis]), std::fabs(box.high[axis]), std::fabs(from[axis])});
        const double low = box.low[axis] - margin;
        const double high = box.high[axis] + margin;
        if (direction[axis] == 0.0) {
            if (from[axis] < low || from[axis] > high)
                return HUGE_VAL;
            continue;
        }
        const double toLow = (low - from[axis]) / direction[axis];
        const double toHigh = (high - from[axis]) / direction[axis];
        enter = std::max(enter, std::min(toLow, toHigh));
        leave = std::min(leave, std::max(toLow, toHigh));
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
    // Boxes with the distance at which the ray enters them, the nearest on top.
    std::vector<std::pair<int, double>> pending{{0, RayEntry(boxes_[0], from, direction)}};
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
        const double lowerEntry = RayEntry(boxes_[box.inner[0]], from, direction);
        const double upperEntry = RayEntry(boxes_[box.inner[1]], from, direction);
        const bool lowerNearer = lowerEntry <= upperEntry;
        pending.push_back(lowerNearer ? std::pair{box.inner[1], upperEntry} : std::pair{box.inner[0], lowerEntry});
        pending.push_back(lowerNearer ? std::pair{box.inner[0], lowerEntry} : std::pair{box.inner[1], upperEntry});
    }
    return {best, nearest};
}
