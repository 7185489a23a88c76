#include "sections/CurvesLeftForIslands.h"

#include "model/Geometry.h"
#include "model/SectModel.h"
#include "model/SegmentTree.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

namespace {

// Boxes nearer than this share of the selection's extent may hold ends that
// are one section point (section points within 1e-6 of the extent are one).
constexpr double kTouchShare = 2e-6;
// A box of points holding this many or fewer is not split.
constexpr int kPointsPerBox = 8;
// A box's bound on the distance from the centroid is widened by this share,
// so that rounding never hides a point as far as the farthest found.
constexpr double kBoundMargin = 1e-9;

} // namespace

// The files of the curves left: their boxes in a tree, their distinct points
// in a tree of boxes that counts the points still on a curve left, the ends
// each point is to the curves left, and the sums of the points left.
class CurveBoxIndex {
public:
    CurveBoxIndex(const CSectModel& model, const std::vector<int>& curveIds, const CheckedPlaneCurves& checked);

    BoundingBox Extent() const;
    bool CheckConnections(const CSectModel& model) const;
    std::vector<int> NextIslandCurves(const BoundingBox& extent, double centroid[2]);
    void Take(int curveId);
    std::vector<int> CurvesLeft() const;
    size_t Count() const { return curvesLeft_; }

private:
    struct Curve {
        int id = 0;
        BoundingBox box;
        int firstEnd = 0;  // model point ids
        int lastEnd = 0;
        std::vector<int> points;  // distinct, as indexes into points_
        bool left = true;
    };
    struct Point {
        double xy[2];
        int users = 0;  // curves left that hold it
        std::vector<int> curves;  // indexes into curves_ of every curve that holds it
    };
    struct PointBox {
        BoundingBox box;
        int first = 0;  // order_[first, first + count)
        int count = 0;
        int inner[2] = {-1, -1};
        int parent = -1;
        int left = 0;  // points still on a curve left
    };

    int FilePoints(int first, int count, int parent);
    int Farthest(const BoundingBox& extent, const double centroid[2]) const;
    void GrowIsland(size_t curve, std::vector<size_t>& island, BoundingBox& span);
    void Unconnect(int endPointId);
    bool IsOpen(const Curve& curve) const { return curve.firstEnd != curve.lastEnd; }

    std::vector<Curve> curves_;  // in selection order
    std::unordered_map<int, size_t> positionOf_;  // curve id -> index into curves_
    std::vector<Point> points_;  // distinct model points in order of first use
    std::vector<int> order_;  // points_ indexes as the point boxes file them
    std::vector<int> boxOfPoint_;
    std::vector<PointBox> pointBoxes_;
    SegmentTree curveBoxes_;
    double touch_ = 0.0;
    std::multiset<double> lows_[2];
    std::multiset<double> highs_[2];
    std::unordered_map<int, int> curvesEndingAt_;  // model point id -> curves left ending there
    std::unordered_map<int, std::vector<size_t>> openCurvesEndingAt_;
    std::set<size_t> unconnected_;  // open curves left with an end no other curve left ends at
    long double sum_[2] = {0.0L, 0.0L};
    size_t pointsLeft_ = 0;
    size_t curvesLeft_ = 0;
    std::vector<char> inIsland_;
};

namespace {

std::vector<TreeSegment> BoxesAsSegments(const std::vector<int>& curveIds, const CheckedPlaneCurves& checked)
{
    std::vector<TreeSegment> boxes;
    boxes.reserve(curveIds.size());
    for (size_t k = 0; k < curveIds.size(); ++k) {
        boxes.push_back(BoxAsSegment(checked.boxes.at(curveIds[k]), static_cast<int>(k)));
    }
    return boxes;
}

} // namespace

CurveBoxIndex::CurveBoxIndex(const CSectModel& model, const std::vector<int>& curveIds,
                             const CheckedPlaneCurves& checked)
    : curveBoxes_(BoxesAsSegments(curveIds, checked))
{
    std::unordered_map<int, int> indexOfPoint;  // model point id -> points_ index
    BoundingBox extent;
    curves_.reserve(curveIds.size());
    for (const int curveId : curveIds) {
        const T_CURVE_D& modelCurve = *model.FindCurve(curveId);
        Curve curve;
        curve.id = curveId;
        curve.box = checked.boxes.at(curveId);
        curve.firstEnd = modelCurve.pointIds.front();
        curve.lastEnd = modelCurve.pointIds.back();
        const int position = static_cast<int>(curves_.size());
        for (const int pointId : modelCurve.pointIds) {
            const auto [found, first] = indexOfPoint.try_emplace(pointId, static_cast<int>(points_.size()));
            if (first) {
                const T_POINT_D& point = *model.FindPoint(pointId);
                points_.push_back({{point.xy[0], point.xy[1]}, 0, {}});
            }
            Point& point = points_[static_cast<size_t>(found->second)];
            if (point.curves.empty() || point.curves.back() != position) {
                point.curves.push_back(position);
                ++point.users;
                curve.points.push_back(found->second);
            }
        }
        extent.Add(curve.box);
        for (int axis = 0; axis < 2; ++axis) {
            lows_[axis].insert(curve.box.low[axis]);
            highs_[axis].insert(curve.box.high[axis]);
        }
        ++curvesEndingAt_[curve.firstEnd];
        if (IsOpen(curve)) {
            ++curvesEndingAt_[curve.lastEnd];
            openCurvesEndingAt_[curve.firstEnd].push_back(curves_.size());
            openCurvesEndingAt_[curve.lastEnd].push_back(curves_.size());
        }
        positionOf_.emplace(curveId, curves_.size());
        curves_.push_back(std::move(curve));
    }
    for (const Point& point : points_) {
        sum_[0] += point.xy[0];
        sum_[1] += point.xy[1];
    }
    pointsLeft_ = points_.size();
    curvesLeft_ = curves_.size();
    touch_ = kTouchShare * extent.LargerSide();
    inIsland_.assign(curves_.size(), 0);
    order_.resize(points_.size());
    for (size_t k = 0; k < order_.size(); ++k)
        order_[k] = static_cast<int>(k);
    boxOfPoint_.assign(points_.size(), -1);
    if (!points_.empty())
        FilePoints(0, static_cast<int>(points_.size()), -1);
}

int CurveBoxIndex::FilePoints(int first, int count, int parent)
{
    PointBox box;
    box.first = first;
    box.count = count;
    box.parent = parent;
    box.left = count;
    for (int k = first; k < first + count; ++k)
        box.box.Add(points_[static_cast<size_t>(order_[static_cast<size_t>(k)])].xy);
    const int index = static_cast<int>(pointBoxes_.size());
    pointBoxes_.push_back(box);
    if (count <= kPointsPerBox) {
        for (int k = first; k < first + count; ++k)
            boxOfPoint_[static_cast<size_t>(order_[static_cast<size_t>(k)])] = index;
        return index;
    }
    const int axis = box.box.Side(0) >= box.box.Side(1) ? 0 : 1;
    const int half = count / 2;
    std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                     [this, axis](int l, int r) {
                         return points_[static_cast<size_t>(l)].xy[axis] < points_[static_cast<size_t>(r)].xy[axis];
                     });
    const int lower = FilePoints(first, half, index);
    const int upper = FilePoints(first + half, count - half, index);
    pointBoxes_[static_cast<size_t>(index)].inner[0] = lower;
    pointBoxes_[static_cast<size_t>(index)].inner[1] = upper;
    return index;
}

BoundingBox CurveBoxIndex::Extent() const
{
    BoundingBox extent;
    if (curvesLeft_ == 0)
        return extent;
    for (int axis = 0; axis < 2; ++axis) {
        extent.low[axis] = *lows_[axis].begin();
        extent.high[axis] = *highs_[axis].rbegin();
    }
    return extent;
}

// As the whole check's connection rule: the first open curve left, in
// selection order, with an end that no other curve left ends at.
bool CurveBoxIndex::CheckConnections(const CSectModel& model) const
{
    if (curvesLeft_ < 2 || unconnected_.empty())
        return true;
    const Curve& curve = curves_[*unconnected_.begin()];
    const bool firstJoined = curvesEndingAt_.at(curve.firstEnd) > 1;
    return ReportUnconnectedCurve(model, curve.id, firstJoined ? curve.lastEnd : curve.firstEnd);
}

// The point left farthest from the centroid in coordinates scaled to the
// extent, as the island build measures it; of points equally far, the first
// used. -1 when no point is left.
int CurveBoxIndex::Farthest(const BoundingBox& extent, const double centroid[2]) const
{
    const auto scaled = [&extent](const double xy[2], double out[2]) {
        out[0] = (xy[0] - extent.low[0]) / extent.Side(0);
        out[1] = (xy[1] - extent.low[1]) / extent.Side(1);
    };
    const auto bound = [&](const PointBox& box) {
        double low[2], high[2];
        scaled(box.box.low, low);
        scaled(box.box.high, high);
        const double dx = std::max(std::fabs(low[0] - centroid[0]), std::fabs(high[0] - centroid[0]));
        const double dy = std::max(std::fabs(low[1] - centroid[1]), std::fabs(high[1] - centroid[1]));
        return std::sqrt(dx * dx + dy * dy) * (1.0 + kBoundMargin);
    };
    int farthest = -1;
    double farthestDistance = -1.0;
    std::vector<int> pending{0};
    while (!pending.empty()) {
        const PointBox& box = pointBoxes_[static_cast<size_t>(pending.back())];
        pending.pop_back();
        if (box.left == 0 || bound(box) < farthestDistance)
            continue;
        if (box.inner[0] >= 0) {
            const bool lowerFirst = bound(pointBoxes_[static_cast<size_t>(box.inner[0])]) >=
                                    bound(pointBoxes_[static_cast<size_t>(box.inner[1])]);
            // The box likelier to hold the farthest point is looked at first.
            pending.push_back(box.inner[lowerFirst ? 1 : 0]);
            pending.push_back(box.inner[lowerFirst ? 0 : 1]);
            continue;
        }
        for (int k = box.first; k < box.first + box.count; ++k) {
            const int index = order_[static_cast<size_t>(k)];
            const Point& point = points_[static_cast<size_t>(index)];
            if (point.users == 0)
                continue;
            double at[2];
            scaled(point.xy, at);
            const double distance = Distance(at, centroid);
            if (distance > farthestDistance || (distance == farthestDistance && index < farthest)) {
                farthest = index;
                farthestDistance = distance;
            }
        }
    }
    return farthest;
}

// Adds the curve left to the island with every curve left joined to it
// through curves whose boxes touch, widening span by their boxes.
void CurveBoxIndex::GrowIsland(size_t curve, std::vector<size_t>& island, BoundingBox& span)
{
    std::vector<size_t> pending;
    const auto add = [&](size_t k) {
        if (!curves_[k].left || inIsland_[k])
            return;
        inIsland_[k] = 1;
        island.push_back(k);
        pending.push_back(k);
        span.Add(curves_[k].box);
    };
    add(curve);
    while (!pending.empty()) {
        const BoundingBox& box = curves_[pending.back()].box;
        pending.pop_back();
        const double low[2] = {box.low[0] - touch_, box.low[1] - touch_};
        const double high[2] = {box.high[0] + touch_, box.high[1] + touch_};
        for (const int k : curveBoxes_.Overlapping(low, high))
            add(static_cast<size_t>(k));
    }
}

std::vector<int> CurveBoxIndex::NextIslandCurves(const BoundingBox& extent, double centroid[2])
{
    const double count = static_cast<double>(std::max<size_t>(pointsLeft_, 1));
    for (int axis = 0; axis < 2; ++axis) {
        const double mean = static_cast<double>(sum_[axis] / count);
        centroid[axis] = (mean - extent.low[axis]) / extent.Side(axis);
    }
    std::vector<size_t> island;
    BoundingBox span;
    const int farthest = Farthest(extent, centroid);
    if (farthest >= 0) {
        for (const int k : points_[static_cast<size_t>(farthest)].curves)
            GrowIsland(static_cast<size_t>(k), island, span);
        const double low[2] = {span.low[0] - touch_, span.low[1] - touch_};
        const double high[2] = {span.high[0] + touch_, span.high[1] + touch_};
        for (const int k : curveBoxes_.Overlapping(low, high)) {
            if (curves_[static_cast<size_t>(k)].left && !inIsland_[static_cast<size_t>(k)]) {
                inIsland_[static_cast<size_t>(k)] = 1;
                island.push_back(static_cast<size_t>(k));
            }
        }
    }
    std::sort(island.begin(), island.end());
    std::vector<int> curveIds;
    curveIds.reserve(island.size());
    for (const size_t k : island) {
        inIsland_[k] = 0;
        curveIds.push_back(curves_[k].id);
    }
    return curveIds;
}

// The open curves left that end at the point lose their join there when
// fewer than two curves left end at it.
void CurveBoxIndex::Unconnect(int endPointId)
{
    if (--curvesEndingAt_[endPointId] > 1)
        return;
    for (const size_t k : openCurvesEndingAt_[endPointId]) {
        if (curves_[k].left)
            unconnected_.insert(k);
    }
}

void CurveBoxIndex::Take(int curveId)
{
    const auto position = positionOf_.find(curveId);
    if (position == positionOf_.end() || !curves_[position->second].left)
        return;
    Curve& curve = curves_[position->second];
    curve.left = false;
    --curvesLeft_;
    unconnected_.erase(position->second);
    for (int axis = 0; axis < 2; ++axis) {
        lows_[axis].erase(lows_[axis].find(curve.box.low[axis]));
        highs_[axis].erase(highs_[axis].find(curve.box.high[axis]));
    }
    Unconnect(curve.firstEnd);
    if (IsOpen(curve))
        Unconnect(curve.lastEnd);
    for (const int index : curve.points) {
        Point& point = points_[static_cast<size_t>(index)];
        if (--point.users > 0)
            continue;
        sum_[0] -= point.xy[0];
        sum_[1] -= point.xy[1];
        --pointsLeft_;
        for (int box = boxOfPoint_[static_cast<size_t>(index)]; box >= 0; box = pointBoxes_[static_cast<size_t>(box)].parent)
            --pointBoxes_[static_cast<size_t>(box)].left;
    }
}

std::vector<int> CurveBoxIndex::CurvesLeft() const
{
    std::vector<int> ids;
    ids.reserve(curvesLeft_);
    for (const Curve& curve : curves_) {
        if (curve.left)
            ids.push_back(curve.id);
    }
    return ids;
}

CurvesLeftForIslands::CurvesLeftForIslands(std::vector<int> curveIds)
    : list_(std::move(curveIds)), left_(list_.size())
{
}

CurvesLeftForIslands::~CurvesLeftForIslands() = default;

std::vector<int>& CurvesLeftForIslands::List()
{
    return list_;
}

bool CurvesLeftForIslands::Check(const CSectModel& model, BoundingBox& extent)
{
    if (index_ && checked_.partsPassPairs) {
        extent = index_->Extent();
        return CheckExtentNotFlat(model, extent) && index_->CheckConnections(model);
    }
    if (index_)
        list_ = index_->CurvesLeft();
    if (!CheckPlaneSectionCurves(model, list_, extent, checked_))
        return false;
    if (!index_)
        index_ = std::make_unique<CurveBoxIndex>(model, list_, checked_);
    return true;
}

std::vector<int> CurvesLeftForIslands::NextIslandCurves(const BoundingBox& extent, double centroid[2]) const
{
    return index_->NextIslandCurves(extent, centroid);
}

void CurvesLeftForIslands::Take(const std::vector<int>& curveIds)
{
    if (index_) {
        for (const int id : curveIds)
            index_->Take(id);
        left_ = index_->Count();
        // Nothing left to file: the files go at once, not with the generation.
        if (left_ == 0) {
            index_.reset();
            checked_ = CheckedPlaneCurves();
        }
        return;
    }
    std::vector<int> taken = curveIds;
    std::sort(taken.begin(), taken.end());
    std::erase_if(list_, [&taken](int id) { return std::binary_search(taken.begin(), taken.end(), id); });
    left_ = list_.size();
}
