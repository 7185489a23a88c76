#include "sections/ConstrainedTriangulation.h"

#include "model/BoundingBox.h"
#include "model/CancelLookSpacing.h"
#include "model/SegmentFlipTries.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

namespace {

// The helper triangle around the unit square the points are scaled into.
constexpr double kHelperNear = -100.0;
constexpr double kHelperFar = 400.0;

// A flip for the empty-circle rule needs the fourth point this far inside,
// as a share of the determinant's terms, so rounding never flips back and forth.
constexpr double kInCircleMargin = 1e-12;

// (3 + 16 eps) eps: below this share of its terms a double orientation may
// have the wrong sign.
constexpr double kOrientErrorBound = 3.3306690738754716e-16;

// Flips of the final pass beyond this many per side mean rounding goes round
// in circles; the triangulation is valid anyway.
constexpr size_t kRestoreFlipsPerSide = 20;

// Walk steps beyond this many per point fall back to a scan.
constexpr size_t kWalkStepsPerPoint = 4;

void TwoSum(double a, double b, double& sum, double& error)
{
    sum = a + b;
    const double bVirtual = sum - a;
    const double aVirtual = sum - bVirtual;
    error = (a - aVirtual) + (b - bVirtual);
}

// The sum of the products of the six pairs of factors, of the right sign
// exactly: each product is split into its rounded value and its error, and
// all are summed into a non-overlapping expansion whose largest part carries
// the sign.
double ExactSumOfProducts(const std::array<double, 12>& factors)
{
    std::array<double, 12> terms{};
    size_t count = 0;
    const auto grow = [&terms, &count](double b) {
        double carry = b;
        for (size_t k = 0; k < count; ++k) {
            double sum, error;
            TwoSum(carry, terms[k], sum, error);
            terms[k] = error;
            carry = sum;
        }
        terms[count++] = carry;
    };
    for (size_t k = 0; k < factors.size(); k += 2) {
        const double product = factors[k] * factors[k + 1];
        grow(product);
        grow(std::fma(factors[k], factors[k + 1], -product));
    }
    for (size_t k = count; k-- > 0;) {
        if (terms[k] != 0.0)
            return terms[k];
    }
    return 0.0;
}

uint64_t HilbertIndex(uint32_t x, uint32_t y)
{
    constexpr uint32_t kSide = 1u << 16;
    uint64_t index = 0;
    for (uint32_t s = kSide / 2; s > 0; s /= 2) {
        const uint32_t rx = (x & s) > 0 ? 1 : 0;
        const uint32_t ry = (y & s) > 0 ? 1 : 0;
        index += uint64_t{s} * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = kSide - 1 - x;
                y = kSide - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return index;
}

int Sign(double value)
{
    return (value > 0.0) - (value < 0.0);
}

} // namespace

ConstrainedTriangulation::ConstrainedTriangulation(std::vector<std::array<double, 2>> points)
    : pointCount_(static_cast<int>(points.size())), xy_(std::move(points))
{
    BoundingBox box;
    for (const auto& p : xy_)
        box.Add(p.data());
    const double scale = std::max(box.LargerSide(), 1e-300);
    for (auto& p : xy_) {
        p[0] = (p[0] - box.low[0]) / scale;
        p[1] = (p[1] - box.low[1]) / scale;
    }
    xy_.push_back({kHelperNear, kHelperNear});
    xy_.push_back({kHelperFar, kHelperNear});
    xy_.push_back({kHelperNear, kHelperFar});
    vertexOf_.resize(xy_.size());
    std::iota(vertexOf_.begin(), vertexOf_.end(), 0);
    triangleAt_.assign(xy_.size(), -1);
}

uint64_t ConstrainedTriangulation::DirectedKey(int a, int b)
{
    return (uint64_t{static_cast<uint32_t>(a)} << 32) | static_cast<uint32_t>(b);
}

uint64_t ConstrainedTriangulation::UndirectedKey(int a, int b)
{
    return DirectedKey(std::min(a, b), std::max(a, b));
}

double ConstrainedTriangulation::Orient(int a, int b, int c) const
{
    const auto& pa = xy_[a];
    const auto& pb = xy_[b];
    const auto& pc = xy_[c];
    const double left = (pa[0] - pc[0]) * (pb[1] - pc[1]);
    const double right = (pa[1] - pc[1]) * (pb[0] - pc[0]);
    const double det = left - right;
    if (std::fabs(det) > kOrientErrorBound * (std::fabs(left) + std::fabs(right)))
        return det;
    // ax by - ax cy - cx by - ay bx + ay cx + cy bx, summed exactly.
    return ExactSumOfProducts(
        {pa[0], pb[1], -pa[0], pc[1], -pc[0], pb[1], -pa[1], pb[0], pa[1], pc[0], pc[1], pb[0]});
}

bool ConstrainedTriangulation::InCircle(int a, int b, int c, int d) const
{
    const double adx = xy_[a][0] - xy_[d][0], ady = xy_[a][1] - xy_[d][1];
    const double bdx = xy_[b][0] - xy_[d][0], bdy = xy_[b][1] - xy_[d][1];
    const double cdx = xy_[c][0] - xy_[d][0], cdy = xy_[c][1] - xy_[d][1];
    const double aLift = adx * adx + ady * ady;
    const double bLift = bdx * bdx + bdy * bdy;
    const double cLift = cdx * cdx + cdy * cdy;
    const double det = aLift * (bdx * cdy - bdy * cdx) + bLift * (cdx * ady - cdy * adx) +
                       cLift * (adx * bdy - ady * bdx);
    const double terms = aLift * (std::fabs(bdx * cdy) + std::fabs(bdy * cdx)) +
                         bLift * (std::fabs(cdx * ady) + std::fabs(cdy * adx)) +
                         cLift * (std::fabs(adx * bdy) + std::fabs(ady * bdx));
    return det > kInCircleMargin * terms;
}

int ConstrainedTriangulation::AddTriangle(int a, int b, int c)
{
    int t;
    if (freeTriangles_.empty()) {
        t = static_cast<int>(triangles_.size());
        triangles_.push_back({{a, b, c}, true});
    } else {
        t = freeTriangles_.back();
        freeTriangles_.pop_back();
        triangles_[t] = {{a, b, c}, true};
    }
    sideOwner_[DirectedKey(a, b)] = t;
    sideOwner_[DirectedKey(b, c)] = t;
    sideOwner_[DirectedKey(c, a)] = t;
    triangleAt_[a] = triangleAt_[b] = triangleAt_[c] = t;
    return t;
}

void ConstrainedTriangulation::RemoveTriangle(int t)
{
    Triangle& triangle = triangles_[t];
    for (int k = 0; k < 3; ++k) {
        const auto side = sideOwner_.find(DirectedKey(triangle.v[k], triangle.v[(k + 1) % 3]));
        if (side != sideOwner_.end() && side->second == t)
            sideOwner_.erase(side);
    }
    triangle.alive = false;
    freeTriangles_.push_back(t);
}

int ConstrainedTriangulation::TriangleLeftOf(int a, int b) const
{
    const auto side = sideOwner_.find(DirectedKey(a, b));
    return side == sideOwner_.end() ? -1 : side->second;
}

int ConstrainedTriangulation::ThirdOf(int t, int a, int b) const
{
    for (int v : triangles_[t].v) {
        if (v != a && v != b)
            return v;
    }
    return -1;
}

// The triangles (a, b, c) and (b, a, d) become (c, a, d) and (d, b, c).
void ConstrainedTriangulation::Flip(int a, int b)
{
    const int left = TriangleLeftOf(a, b);
    const int right = TriangleLeftOf(b, a);
    const int c = ThirdOf(left, a, b);
    const int d = ThirdOf(right, b, a);
    RemoveTriangle(left);
    RemoveTriangle(right);
    AddTriangle(c, a, d);
    AddTriangle(d, b, c);
}

// The triangle holding the point, on its sides included, by a walk towards
// it; a scan of every triangle where the walk takes too long.
int ConstrainedTriangulation::Locate(int point, int start) const
{
    int t = start;
    const size_t stepLimit = kWalkStepsPerPoint * triangles_.size() + 16;
    for (size_t step = 0; step < stepLimit; ++step) {
        const Triangle& triangle = triangles_[t];
        int next = -1;
        for (int j = 0; j < 3 && next < 0; ++j) {
            // Starting at a different side each step keeps the walk from circling.
            const int k = static_cast<int>((j + step) % 3);
            const int a = triangle.v[k];
            const int b = triangle.v[(k + 1) % 3];
            if (Orient(a, b, point) < 0.0)
                next = TriangleLeftOf(b, a);
        }
        if (next < 0)
            return t;
        t = next;
    }
    for (size_t k = 0; k < triangles_.size(); ++k) {
        const Triangle& triangle = triangles_[k];
        if (triangle.alive && Orient(triangle.v[0], triangle.v[1], point) >= 0.0 &&
            Orient(triangle.v[1], triangle.v[2], point) >= 0.0 && Orient(triangle.v[2], triangle.v[0], point) >= 0.0)
            return static_cast<int>(k);
    }
    return start;
}

int ConstrainedTriangulation::InsertPoint(int point, int near)
{
    const int t = Locate(point, near);
    const int* v = triangles_[t].v;
    const double sideOrient[3] = {Orient(v[0], v[1], point), Orient(v[1], v[2], point), Orient(v[2], v[0], point)};
    int onSide = -1;
    for (int k = 0; k < 3; ++k) {
        if (sideOrient[k] != 0.0)
            continue;
        if (onSide >= 0) {
            // On two sides: the point is their common corner.
            vertexOf_[point] = v[(k == 2 && onSide == 0) ? 0 : k];
            return t;
        }
        onSide = k;
    }
    std::vector<std::pair<int, int>> sides;
    if (onSide < 0) {
        const int a = v[0], b = v[1], c = v[2];
        RemoveTriangle(t);
        AddTriangle(a, b, point);
        AddTriangle(b, c, point);
        AddTriangle(c, a, point);
        sides = {{a, b}, {b, c}, {c, a}};
    } else {
        const int a = v[onSide], b = v[(onSide + 1) % 3], c = v[(onSide + 2) % 3];
        const int beyond = TriangleLeftOf(b, a);
        const int d = ThirdOf(beyond, b, a);
        RemoveTriangle(t);
        RemoveTriangle(beyond);
        AddTriangle(a, point, c);
        AddTriangle(point, b, c);
        AddTriangle(b, point, d);
        AddTriangle(point, a, d);
        sides = {{c, a}, {b, c}, {d, b}, {a, d}};
    }
    Legalise(point, sides);
    return triangleAt_[point];
}

// Each side (x, y) has the new point on its left; the side is flipped while
// the point beyond it lies inside the circle of (x, y, point).
void ConstrainedTriangulation::Legalise(int point, std::vector<std::pair<int, int>>& sides)
{
    while (!sides.empty()) {
        const auto [x, y] = sides.back();
        sides.pop_back();
        const int beyond = TriangleLeftOf(y, x);
        if (beyond < 0 || segments_.contains(UndirectedKey(x, y)))
            continue;
        const int q = ThirdOf(beyond, y, x);
        if (InCircle(x, y, point, q) && Orient(point, x, q) > 0.0 && Orient(q, y, point) > 0.0) {
            Flip(x, y);
            sides.push_back({x, q});
            sides.push_back({q, y});
        }
    }
}

bool ConstrainedTriangulation::InsertSegment(int a, int b, int depth)
{
    a = vertexOf_[a];
    b = vertexOf_[b];
    if (a == b)
        return true;
    if (TriangleLeftOf(a, b) >= 0 || TriangleLeftOf(b, a) >= 0) {
        segments_.insert(UndirectedKey(a, b));
        return true;
    }
    // A point on the segment splits it: each part is forced in on its own.
    const auto splitAt = [this, a, b, depth](int middle) {
        return depth < pointCount_ && InsertSegment(a, middle, depth + 1) && InsertSegment(middle, b, depth + 1);
    };
    const auto liesOnSegment = [this, a, b](int x) {
        const double along = (xy_[x][0] - xy_[a][0]) * (xy_[b][0] - xy_[a][0]) +
                             (xy_[x][1] - xy_[a][1]) * (xy_[b][1] - xy_[a][1]);
        return Orient(a, b, x) == 0.0 && along > 0.0;
    };

    // The triangle at a through which the segment leaves: x on its right, y on its left.
    int right = -1, left = -1;
    int t = triangleAt_[a];
    for (size_t turn = 0; turn < triangles_.size() && right < 0; ++turn) {
        const int* v = triangles_[t].v;
        const int k = v[0] == a ? 0 : v[1] == a ? 1 : 2;
        const int x = v[(k + 1) % 3], y = v[(k + 2) % 3];
        if (!IsHelper(x) && liesOnSegment(x))
            return splitAt(x);
        if (!IsHelper(y) && liesOnSegment(y))
            return splitAt(y);
        if (Orient(a, b, x) < 0.0 && Orient(a, b, y) > 0.0) {
            right = x;
            left = y;
            break;
        }
        t = TriangleLeftOf(a, y);
        if (t < 0)
            return false;
    }
    if (right < 0)
        return false;

    std::deque<std::pair<int, int>> crossed;
    for (;;) {
        if (segments_.contains(UndirectedKey(right, left)))
            return false;  // it would cut a segment already in
        crossed.push_back({right, left});
        const int beyond = TriangleLeftOf(left, right);
        if (beyond < 0)
            return false;
        const int z = ThirdOf(beyond, left, right);
        if (z == b)
            break;
        const double side = Orient(a, b, z);
        if (side == 0.0)
            return splitAt(z);
        if (side > 0.0)
            left = z;
        else
            right = z;
    }

    // Flip every crossed side whose quadrilateral is convex; a new diagonal
    // that still crosses goes back in the queue.
    const size_t tryLimit = std::min(SegmentFlipTries(crossed.size()), mostFlipTries_);
    for (size_t tries = 0; !crossed.empty(); ++tries) {
        if (tries >= tryLimit)
            return false;
        const auto [u, w] = crossed.front();
        crossed.pop_front();
        const int c = ThirdOf(TriangleLeftOf(u, w), u, w);
        const int d = ThirdOf(TriangleLeftOf(w, u), w, u);
        if (Sign(Orient(c, d, u)) * Sign(Orient(c, d, w)) >= 0) {
            crossed.push_back({u, w});
            continue;
        }
        Flip(u, w);
        const bool touchesEnd = c == a || c == b || d == a || d == b;
        const int cSide = Sign(Orient(a, b, c));
        const int dSide = Sign(Orient(a, b, d));
        if (!touchesEnd && cSide * dSide < 0)
            crossed.push_back(cSide < 0 ? std::pair{c, d} : std::pair{d, c});
    }
    segments_.insert(UndirectedKey(a, b));
    return true;
}

// Lawson's flips over every side no segment holds, until each inner side
// passes the empty-circle rule.
void ConstrainedTriangulation::RestoreDelaunay(const CancelLooks& cancelled)
{
    std::vector<std::pair<int, int>> sides;
    for (const Triangle& triangle : triangles_) {
        if (!triangle.alive)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int a = triangle.v[k], b = triangle.v[(k + 1) % 3];
            if (a < b)
                sides.push_back({a, b});
        }
    }
    const size_t flipLimit = kRestoreFlipsPerSide * sides.size();
    size_t flips = 0;
    for (size_t looked = 0; !sides.empty() && flips < flipLimit; ++looked) {
        if (cancelled.IsLookAt(looked) && cancelled())
            return;
        const auto [a, b] = sides.back();
        sides.pop_back();
        const int left = TriangleLeftOf(a, b);
        const int right = TriangleLeftOf(b, a);
        if (left < 0 || right < 0 || segments_.contains(UndirectedKey(a, b)))
            continue;
        const int c = ThirdOf(left, a, b);
        const int d = ThirdOf(right, b, a);
        if (IsHelper(a) || IsHelper(b) || IsHelper(c) || IsHelper(d))
            continue;
        if (InCircle(a, b, c, d) && Orient(c, a, d) > 0.0 && Orient(d, b, c) > 0.0) {
            Flip(a, b);
            ++flips;
            sides.insert(sides.end(), {{a, d}, {d, b}, {b, c}, {c, a}});
        }
    }
}

ConstrainedTriangulation::Outcome ConstrainedTriangulation::Build(const std::vector<std::pair<int, int>>& segments,
                                                                  const CancelLooks& cancelled,
                                                                  size_t mostFlipTries)
{
    mostFlipTries_ = mostFlipTries;
    triangles_.reserve(2 * xy_.size() + 8);
    sideOwner_.reserve(6 * xy_.size() + 16);
    AddTriangle(pointCount_, pointCount_ + 1, pointCount_ + 2);

    std::vector<std::pair<uint64_t, int>> order;
    order.reserve(static_cast<size_t>(pointCount_));
    for (int k = 0; k < pointCount_; ++k) {
        const auto cell = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 65535.0); };
        order.push_back({HilbertIndex(cell(xy_[k][0]), cell(xy_[k][1])), k});
    }
    std::sort(order.begin(), order.end());
    int near = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (cancelled.IsLookAt(k) && cancelled())
            return Outcome::Cancelled;
        near = InsertPoint(order[k].second, near);
    }
    for (size_t k = 0; k < segments.size(); ++k) {
        if (cancelled.IsLookAt(k) && cancelled())
            return Outcome::Cancelled;
        if (!InsertSegment(segments[k].first, segments[k].second, 0)) {
            leftOutSegment_ = k;
            return Outcome::SegmentLeftOut;
        }
    }
    bool stopped = false;
    RestoreDelaunay(CancelLooks([&] { return stopped = cancelled(); }, cancelled.ItemsBetweenLooks()));
    return stopped ? Outcome::Cancelled : Outcome::Built;
}

int ConstrainedTriangulation::ThirdPointLeftOf(int a, int b) const
{
    if (a < 0 || b < 0 || a >= pointCount_ || b >= pointCount_)
        return -1;
    a = vertexOf_[a];
    b = vertexOf_[b];
    const int t = TriangleLeftOf(a, b);
    if (t < 0)
        return -1;
    const int c = ThirdOf(t, a, b);
    return IsHelper(c) ? -1 : c;
}

bool ConstrainedTriangulation::IsSegment(int a, int b) const
{
    if (a < 0 || b < 0 || a >= pointCount_ || b >= pointCount_)
        return false;
    return segments_.contains(UndirectedKey(vertexOf_[a], vertexOf_[b]));
}
