// The places where a section's boundary passes close to itself: the search
// through the segment tree finds what measuring every sample against every
// curve finds, and the same places whatever ids the curves bear, on a
// boundary too large to measure pair by pair; it looks for Escape.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "sizing/BoundaryPinches.h"
#include "model/CalculationCancel.h"
#include "model/CancelLookSpacing.h"

namespace {

using Point = std::array<double, 2>;
using Polygon = std::vector<Point>;  // outlines counter-clockwise, holes clockwise
using Places = std::vector<std::array<double, 2>>;

// A curve of the drawn section: its polygon, its edge, and its points.
struct DrawnCurve {
    int polygon = 0;
    int edge = 0;
    std::vector<Point> points;
};

// The polygons' edges, each a curve of `pointsPerEdge` points evenly along
// it, or more where `pointsPerLength` asks, in the polygons' order.
std::vector<DrawnCurve> CurvesOf(const std::vector<Polygon>& polygons, int pointsPerEdge,
                                 double pointsPerLength = 0.0)
{
    std::vector<DrawnCurve> curves;
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        const Polygon& corners = polygons[p];
        for (std::size_t e = 0; e < corners.size(); ++e) {
            const Point& a = corners[e];
            const Point& b = corners[(e + 1) % corners.size()];
            DrawnCurve curve{static_cast<int>(p), static_cast<int>(e), {}};
            const int count = std::max(
                pointsPerEdge, static_cast<int>(std::ceil(pointsPerLength * std::hypot(b[0] - a[0], b[1] - a[1]))));
            for (int k = 0; k < count; ++k) {
                const double t = static_cast<double>(k) / (count - 1);
                curve.points.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
            }
            curves.push_back(curve);
        }
    }
    return curves;
}

// The section of the curves, the curve at place i taking id curveIds[i];
// corners shared by two edges are one point, each polygon one loop whose
// material lies on its left.
std::unique_ptr<T_SECTION_D> SectionOf(const std::vector<Polygon>& polygons, const std::vector<DrawnCurve>& curves,
                                       const std::vector<int>& curveIds)
{
    auto section = std::make_unique<T_SECTION_D>();
    std::map<std::array<int, 2>, int> cornerIds;  // polygon, corner
    int nextPoint = 1;
    const auto addPoint = [&](const Point& xy) {
        auto point = std::make_unique<T_POINT_D>();
        point->id = nextPoint++;
        point->xy[0] = xy[0];
        point->xy[1] = xy[1];
        const int id = point->id;
        section->points[id] = std::move(point);
        return id;
    };
    const auto cornerId = [&](int polygon, int corner, const Point& xy) {
        const auto [at, added] = cornerIds.try_emplace({polygon, corner}, 0);
        if (added)
            at->second = addPoint(xy);
        return at->second;
    };
    std::map<int, std::vector<int>> loopCurves;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const DrawnCurve& drawn = curves[i];
        const int corners = static_cast<int>(polygons[static_cast<std::size_t>(drawn.polygon)].size());
        auto curve = std::make_unique<T_SCURVE_D>();
        curve->id = curveIds[i];
        curve->pointIds.push_back(cornerId(drawn.polygon, drawn.edge, drawn.points.front()));
        for (std::size_t k = 1; k + 1 < drawn.points.size(); ++k)
            curve->pointIds.push_back(addPoint(drawn.points[k]));
        curve->pointIds.push_back(cornerId(drawn.polygon, (drawn.edge + 1) % corners, drawn.points.back()));
        loopCurves[drawn.polygon].push_back(curve->id);
        section->curves[curve->id] = std::move(curve);
    }
    for (const auto& [polygon, ids] : loopCurves) {
        auto loop = std::make_unique<T_LOOP_D>();
        loop->id = polygon + 1;
        loop->curveIds = ids;
        section->loops[loop->id] = std::move(loop);
    }
    return section;
}

bool InsidePolygon(const Polygon& corners, const Point& p)
{
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        if ((a[1] > p[1]) != (b[1] > p[1]) && p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0])
            inside = !inside;
    }
    return inside;
}

// Material lies inside the outlines (counter-clockwise) and outside the holes.
bool InMaterial(const std::vector<Polygon>& polygons, const Point& p)
{
    int inside = 0;
    for (const Polygon& corners : polygons) {
        double area = 0.0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point& a = corners[i];
            const Point& b = corners[(i + 1) % corners.size()];
            area += a[0] * b[1] - b[0] * a[1];
        }
        if (InsidePolygon(corners, p))
            inside += area > 0.0 ? 1 : -1;
    }
    return inside > 0;
}

bool ShareAnEnd(const DrawnCurve& a, const DrawnCurve& b)
{
    for (const Point& p : {a.points.front(), a.points.back()}) {
        for (const Point& q : {b.points.front(), b.points.back()}) {
            if (p == q)
                return true;
        }
    }
    return false;
}

// Every curve measured against every sample of every other curve that
// shares no end with it: the places the search must find, by drawn curve.
std::vector<Places> FullScan(const std::vector<Polygon>& polygons, const std::vector<DrawnCurve>& curves,
                             const std::vector<double>& spacing, double through)
{
    std::vector<Places> places(curves.size());
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::vector<Point>& line = curves[c].points;
        double length = 0.0;
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            length += std::hypot(line[i + 1][0] - line[i][0], line[i + 1][1] - line[i][1]);
        for (std::size_t o = 0; o < curves.size(); ++o) {
            if (o == c || ShareAnEnd(curves[c], curves[o]))
                continue;
            // The other curve's samples: each of its segments in equal pieces
            // no longer than its spacing, and its last point.
            std::vector<Point> samples;
            const std::vector<Point>& other = curves[o].points;
            for (std::size_t i = 0; i + 1 < other.size(); ++i) {
                const double span = std::hypot(other[i + 1][0] - other[i][0], other[i + 1][1] - other[i][1]);
                const int pieces = std::max(1, static_cast<int>(std::ceil(span / spacing[o])));
                for (int k = 0; k < pieces; ++k) {
                    const double t = static_cast<double>(k) / pieces;
                    samples.push_back({other[i][0] + (other[i + 1][0] - other[i][0]) * t,
                                       other[i][1] + (other[i + 1][1] - other[i][1]) * t});
                }
            }
            samples.push_back(other.back());
            for (const Point& q : samples) {
                double nearest = std::numeric_limits<double>::infinity(), along = 0.0, walked = 0.0;
                Point foot{};
                for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                    const Point& a = line[i];
                    const Point& b = line[i + 1];
                    const double span = std::hypot(b[0] - a[0], b[1] - a[1]);
                    const double t = std::clamp(
                        ((q[0] - a[0]) * (b[0] - a[0]) + (q[1] - a[1]) * (b[1] - a[1])) / (span * span), 0.0, 1.0);
                    const Point at{a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t};
                    const double distance = std::hypot(q[0] - at[0], q[1] - at[1]);
                    if (distance < nearest)
                        nearest = distance, along = walked + t * span, foot = at;
                    walked += span;
                }
                const double reach = through * spacing[c];
                if (!(along > 1e-9 * length && along < (1.0 - 1e-9) * length && nearest > 0.0 && nearest < reach))
                    continue;
                // The side of the curve the sample lies on, looked at just off the foot.
                const Point aside{foot[0] + 1e-3 * (q[0] - foot[0]), foot[1] + 1e-3 * (q[1] - foot[1])};
                const double needed = InMaterial(polygons, aside) ? nearest / through
                                                                  : std::max(nearest / through, spacing[o]);
                if (needed < spacing[c])
                    places[c].push_back({along, needed});
            }
        }
    }
    return places;
}

// The search's places by drawn curve, each curve's in its order.
std::vector<Places> Search(const std::vector<Polygon>& polygons, const std::vector<DrawnCurve>& curves,
                           const std::vector<double>& spacing, double through, const std::vector<int>& curveIds)
{
    const std::unique_ptr<T_SECTION_D> section = SectionOf(polygons, curves, curveIds);
    std::map<int, double> spacingOf;
    std::map<int, std::size_t> placeOf;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        spacingOf[curveIds[i]] = spacing[i];
        placeOf[curveIds[i]] = i;
    }
    const auto found = PinchesOfCurves(
        *section, [&spacingOf](int id) { return spacingOf.at(id); }, [through](int) { return through; });
    std::vector<Places> places(curves.size());
    if (found) {
        for (const auto& [id, ofCurve] : *found)
            places[placeOf.at(id)] = ofCurve;
    }
    return places;
}

std::vector<int> IdsInOrder(std::size_t count)
{
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

Places Sorted(Places places)
{
    std::sort(places.begin(), places.end());
    return places;
}

struct PinchCase {
    const char* name;
    std::vector<Polygon> polygons;
    int pointsPerEdge;
    double spacingShare;  // of each curve's length
    double through;
};

void PrintTo(const PinchCase& c, std::ostream* os) { *os << c.name; }

class PinchesAsTheFullScan : public ::testing::TestWithParam<PinchCase> {};

TEST_P(PinchesAsTheFullScan, FindsTheSamePlaces)
{
    const PinchCase& c = GetParam();
    const std::vector<DrawnCurve> curves = CurvesOf(c.polygons, c.pointsPerEdge);
    std::vector<double> spacing;
    for (const DrawnCurve& curve : curves) {
        const Point& a = curve.points.front();
        const Point& b = curve.points.back();
        spacing.push_back(c.spacingShare * std::hypot(b[0] - a[0], b[1] - a[1]));
    }
    const std::vector<Places> expected = FullScan(c.polygons, curves, spacing, c.through);
    const std::vector<Places> found = Search(c.polygons, curves, spacing, c.through, IdsInOrder(curves.size()));
    std::size_t total = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const Places want = Sorted(expected[i]);
        const Places got = Sorted(found[i]);
        ASSERT_EQ(got.size(), want.size()) << "curve " << i;
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_NEAR(got[k][0], want[k][0], 1e-9) << "curve " << i << " place " << k;
            EXPECT_NEAR(got[k][1], want[k][1], 1e-9) << "curve " << i << " place " << k;
        }
        total += want.size();
    }
    EXPECT_GT(total, 0u);  // the case pinches somewhere
}

// A comb of `teeth` teeth 1 wide, 1 apart and `height` high on a base 2 high.
Polygon Comb(int teeth, double height)
{
    Polygon corners{{0.0, 0.0}, {2.0 * teeth - 1.0, 0.0}};
    for (int k = teeth - 1; k >= 0; --k) {
        const double x = 2.0 * k;
        corners.push_back({x + 1.0, 2.0 + height});
        corners.push_back({x, 2.0 + height});
        if (k > 0) {
            corners.push_back({x, 2.0});
            corners.push_back({x - 1.0, 2.0});
        }
    }
    // Each tooth rises from the base: its sides end on the base's top.
    Polygon withBase{corners.front(), corners[1], {2.0 * teeth - 1.0, 2.0}};
    withBase.insert(withBase.end(), corners.begin() + 2, corners.end());
    withBase.push_back({0.0, 2.0});
    return withBase;
}

const Polygon kIBeam = {{0, 0},      {150, 0},   {150, 10},  {78.75, 10}, {78.75, 290}, {150, 290},
                        {150, 300},  {0, 300},   {0, 290},   {71.25, 290}, {71.25, 10},  {0, 10}};
const Polygon kTubeOutline = {{0, 0}, {150, 0}, {150, 100}, {0, 100}};
const Polygon kTubeHole = {{6, 6}, {6, 94}, {144, 94}, {144, 6}};
const Polygon kLowerPlate = {{0, 0}, {150, 0}, {150, 6}, {0, 6}};
const Polygon kUpperPlate = {{0, 8}, {150, 8}, {150, 14}, {0, 14}};

INSTANTIATE_TEST_SUITE_P(
    BelowTheOldCap, PinchesAsTheFullScan,
    ::testing::Values(
        // Flanges and web across material.
        PinchCase{"IBeam", {kIBeam}, 2, 0.5, 3.0},
        // A wall round a hole, its faces drawn in many points.
        PinchCase{"TubeOfManyPoints", {kTubeOutline, kTubeHole}, 9, 0.25, 3.0},
        // Two plates across an empty gap: the other face's spacing rules there.
        PinchCase{"PlatesAcrossAGap", {kLowerPlate, kUpperPlate}, 3, 0.3, 2.0},
        // Teeth across material and across empty slots alike.
        PinchCase{"Comb", {Comb(12, 20.0)}, 4, 0.4, 3.0}),
    [](const ::testing::TestParamInfo<PinchCase>& info) { return std::string(info.param.name); });

// What a scan pair by pair measures: each curve's points against the
// samples of every other curve whose box lies within the curve's reach.
double PairByPairMeasures(const std::vector<DrawnCurve>& curves, const std::vector<double>& spacing, double through)
{
    const auto boxOf = [](const DrawnCurve& curve) {
        std::array<double, 4> box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const Point& p : curve.points) {
            box = {std::min(box[0], p[0]), std::min(box[1], p[1]), std::max(box[2], p[0]), std::max(box[3], p[1])};
        }
        return box;
    };
    double measures = 0.0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const auto own = boxOf(curves[c]);
        for (std::size_t o = 0; o < curves.size(); ++o) {
            const auto other = boxOf(curves[o]);
            const double gap = std::max({own[0] - other[2], other[0] - own[2], own[1] - other[3], other[1] - own[3]});
            if (o == c || ShareAnEnd(curves[c], curves[o]) || gap >= through * spacing[c])
                continue;
            double samples = 1.0;
            for (std::size_t i = 0; i + 1 < curves[o].points.size(); ++i) {
                const Point& a = curves[o].points[i];
                const Point& b = curves[o].points[i + 1];
                samples += std::max(1.0, std::ceil(std::hypot(b[0] - a[0], b[1] - a[1]) / spacing[o]));
            }
            measures += static_cast<double>(curves[c].points.size()) * samples;
        }
    }
    return measures;
}

// A comb of many teeth whose sides are drawn in many points: measuring
// every sample against every near curve takes over 2e7 measures, where a
// cap once left places out by the curves' ids. Numbered in reverse and at
// random, the curves get the same places.
TEST(BoundaryPinches, SameWhateverTheCurvesIds)
{
    const std::vector<Polygon> polygons{Comb(80, 100.0)};
    const std::vector<DrawnCurve> curves = CurvesOf(polygons, 2, 1.0);
    const std::vector<double> spacing(curves.size(), 0.25);
    const double through = 10.0;
    const std::vector<int> inOrder = IdsInOrder(curves.size());
    std::vector<int> reversed(inOrder.rbegin(), inOrder.rend());
    std::vector<int> shuffled = inOrder;
    std::mt19937 random(95);
    std::shuffle(shuffled.begin(), shuffled.end(), random);

    ASSERT_GT(PairByPairMeasures(curves, spacing, through), 2e7);

    const std::vector<Places> first = Search(polygons, curves, spacing, through, inOrder);
    for (const std::vector<int>& ids : {reversed, shuffled}) {
        const std::vector<Places> again = Search(polygons, curves, spacing, through, ids);
        for (std::size_t i = 0; i < curves.size(); ++i)
            EXPECT_EQ(Sorted(again[i]), Sorted(first[i])) << "curve " << i;
    }
    // Every tooth side is pinched by the slot and the tooth beside it.
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const DrawnCurve& curve = curves[i];
        if (std::fabs(curve.points.front()[1] - curve.points.back()[1]) == 100.0) {
            EXPECT_FALSE(first[i].empty()) << "tooth side " << i;
        }
    }
}

// A hole's corner close to the outline. A sharp tip a gap of a small share
// of its sides away takes the gap's spacing at its end on both its sides,
// as the outline takes it across from the tip; a corner whose sides are
// not long beside the gap, or that has a side along the outline, is
// measured along its sides only.
struct CornerNearOutline {
    const char* name;
    Polygon hole;  // clockwise, its corner near the outline first
    double gap;    // from that corner to the outline
    bool tip;      // whether the corner's sides take the gap's spacing at it
};

void PrintTo(const CornerNearOutline& c, std::ostream* os) { *os << c.name; }

class HoleCornerNearTheOutline : public ::testing::TestWithParam<CornerNearOutline> {};

TEST_P(HoleCornerNearTheOutline, TakesTheGapsSpacingAtASharpTip)
{
    const CornerNearOutline& c = GetParam();
    const std::vector<Polygon> polygons{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, c.hole};
    const std::vector<DrawnCurve> curves = CurvesOf(polygons, 2);
    const std::vector<double> spacing(curves.size(), 2.0);
    const double through = 3.0;
    const std::vector<Places> found = Search(polygons, curves, spacing, through, IdsInOrder(curves.size()));
    // The hole's first and last sides meet at the corner: the first starts
    // there, the last ends there.
    const std::size_t firstSide = 4, lastSide = curves.size() - 1;
    const auto spacingAt = [&](std::size_t i, bool atStart) {
        const std::vector<Point>& line = curves[i].points;
        const double end = atStart ? 0.0 : std::hypot(line.back()[0] - line[0][0], line.back()[1] - line[0][1]);
        double finest = std::numeric_limits<double>::infinity();
        for (const auto& [along, asked] : found[i]) {
            if (std::fabs(along - end) < 1e-9)
                finest = std::min(finest, asked);
        }
        return finest;
    };
    for (const auto& [side, atStart] : {std::pair{firstSide, true}, std::pair{lastSide, false}}) {
        if (c.tip)
            EXPECT_NEAR(spacingAt(side, atStart), c.gap / through, 1e-12) << "side " << side;
        else
            EXPECT_EQ(spacingAt(side, atStart), std::numeric_limits<double>::infinity()) << "side " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Holes, HoleCornerNearTheOutline,
    ::testing::Values(
        // Tips 1.5 thousandths from the outline, 36 degrees wide, pointing
        // at its side and at its corner along the diagonal.
        CornerNearOutline{"TipAtTheSide", {{20, 0.0015}, {16.9098, 9.5136}, {23.0902, 9.5136}}, 0.0015, true},
        CornerNearOutline{"TipAtTheCorner", {{0.0015, 0.0015}, {4.5414, 8.9116}, {8.9116, 4.5414}}, 0.0015, true},
        // A square hole's corner 2 from the outline's, its sides 10 long.
        CornerNearOutline{"SquareCornerNotSmallBesideItsSides", {{2, 2}, {2, 12}, {12, 12}, {12, 2}}, 2.0, false},
        // A corner with one side along the outline's side it faces.
        CornerNearOutline{"CornerWithASideAlongTheOutline", {{20, 0.0015}, {20, 10}, {30, 0.0015}}, 0.0015, false}),
    [](const ::testing::TestParamInfo<CornerNearOutline>& info) { return std::string(info.param.name); });

// Escape during the search: it gives nothing, and the watch knows.
TEST(BoundaryPinches, GivesNothingOnceTheUserCancels)
{
    const std::vector<Polygon> polygons{Comb(12, 20.0)};
    const std::vector<DrawnCurve> curves = CurvesOf(polygons, 4);
    const std::unique_ptr<T_SECTION_D> section = SectionOf(polygons, curves, IdsInOrder(curves.size()));
    const auto spacing = [](int) { return 0.5; };
    int polls = 0;
    {
        const CancelWatch watch([&polls] { return ++polls >= 3; }, std::chrono::milliseconds(0), 8);
        EXPECT_FALSE(PinchesOfCurves(*section, spacing, [](int) { return 3.0; }).has_value());
        EXPECT_TRUE(watch.Cancelled());
    }
    EXPECT_EQ(polls, 3);
    // Unwatched, the same search runs to the end.
    EXPECT_TRUE(PinchesOfCurves(*section, spacing, [](int) { return 3.0; }).has_value());
}

}  // namespace
