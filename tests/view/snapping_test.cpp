/*
 * Tests SnapCursorTo, which moves the cursor to the nearest grid node or candidate point,
 * measuring distance on screen through a projection the caller passes. A table of cases fixes the
 * tie rules between nodes and points. A scan of every pixel of a 200 by 200 window compares the
 * grid snap with a walk over all nodes under scaled, turned, mirrored and offset views. A last
 * test covers the endless grid. ForEachGridNode yields the nodes in the order the grid is drawn,
 * which decides ties.
 */
#include "view/Snapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One drawing unit per pixel, the origin at client (100, 100), y up.
void Project(double x, double y, double client[2])
{
    // Drawing (13, 14) lands at client (113, 86).
    client[0] = 100.0 + x;
    client[1] = 100.0 - y;
}

// One table row: which snaps are on, the cursor in drawing units, the candidates and the expected
// result; pointId −1 means no point is named, and point is not checked when nothing snaps.
struct SnapCase {
    std::string name;
    bool gridSnap;
    bool pointSnap;
    double mouse[2];  // drawing coordinates of the cursor
    std::vector<SnapCandidate> points;
    bool snapped;
    double point[2];
    int pointId;
};

class SnapTable : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapTable, ChoosesTheTargetOfTheTieRules)
{
    const SnapCase& c = GetParam();
    SnapRequest request;
    double mouse[2];
    Project(c.mouse[0], c.mouse[1], mouse);
    // The cursor goes in twice: as whole client pixels (truncated) and in drawing units.
    request.mouseX = static_cast<int>(mouse[0]);
    request.mouseY = static_cast<int>(mouse[1]);
    request.mouseInDrawing[0] = c.mouse[0];
    request.mouseInDrawing[1] = c.mouse[1];
    request.gridSnap = c.gridSnap;
    request.pointSnap = c.pointSnap;
    // A 3 by 3 grid of spacing 10 spans −30…30 on each axis.
    request.gridCountHorizontal = 3;
    request.gridCountVertical = 3;
    request.gridSize = 10.0;
    request.points = c.points;
    // In GridNodeNearest, the cursor (13,14) is at pixel (113,86), 5 pixels from node (10,10). In
    // the tie case, (15,20) is 5 pixels from both (10,20) and (20,20), and (10,20) comes first in
    // drawing order.
    const SnapResult result = SnapCursorTo(request, Project);
    ASSERT_EQ(result.snapped, c.snapped);
    EXPECT_EQ(result.pointId, c.pointId);
    if (!c.snapped)
        return;
    EXPECT_DOUBLE_EQ(result.point[0], c.point[0]);
    EXPECT_DOUBLE_EQ(result.point[1], c.point[1]);
    double client[2];
    Project(c.point[0], c.point[1], client);
    // The screen position is the projected snap point truncated to whole pixels.
    EXPECT_EQ(result.screen[0], static_cast<int>(client[0]));
    EXPECT_EQ(result.screen[1], static_cast<int>(client[1]));
}

// Ties are exact on whole pixels; a point between pixels shows truncated.
INSTANTIATE_TEST_SUITE_P(
    Snapping, SnapTable,
    testing::Values(
        SnapCase{"GridNodeNearest", true, false, {13, 14}, {}, true, {10, 10}, -1},
        SnapCase{"GridBeyondItsCountsTakesTheOuterNode", true, false, {47, -52}, {}, true, {30, -30}, -1},
        SnapCase{"TwoGridNodesTiedTheFirstVisitedWins", true, false, {15, 20}, {}, true, {10, 20}, -1},
        SnapCase{"NoSnapWithoutGridOrPoints", false, false, {13, 14}, {{1, 13, 14}}, false, {0, 0}, -1},
        SnapCase{"PointSnapWithoutPointsLeavesTheGrid", true, true, {13, 14}, {}, true, {10, 10}, -1},
        SnapCase{"PointSnapWithoutPointsOrGridSnapsNothing", false, true, {13, 14}, {}, false, {0, 0}, -1},
        SnapCase{"PointNearerThanTheGridWins", true, true, {13, 14}, {{7, 12.6, 14.4}}, true, {12.6, 14.4}, 7},
        SnapCase{"PointAsNearAsTheGridNodeWins", true, true, {15, 20}, {{4, 20, 20}}, true, {20, 20}, 4},
        SnapCase{"PointFartherThanTheGridLosesAndNamesNoPoint", true, true, {12, 11}, {{3, 25, 25}}, true,
                 {10, 10}, -1},
        SnapCase{"TwoPointsTiedTheLastInKeyOrderWins", false, true, {5, 0}, {{1, 0, 0}, {2, 10, 0}, {3, 40, 40}},
                 true, {10, 0}, 2},
        SnapCase{"PointSnapAloneTakesAFarPoint", false, true, {-200, 300}, {{9, 25, 25}}, true, {25, 25}, 9}),
    [](const testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

// The grid nodes as the grid is drawn, every one: x = i * size over the
// vertical count, y = j * size over the horizontal count, i outer, both
// ascending.
template <typename Visit>
void ForEachGridNode(int countHorizontal, int countVertical, double size, Visit&& visit)
{
    // i runs over the vertical count and gives x, and j over the horizontal count gives y; counts
    // 1 and 2 at size 5 make 5 × 3 = 15 nodes starting (−10,−5), (−10,0).
    for (int i = -countVertical; i <= countVertical; ++i) {
        for (int j = -countHorizontal; j <= countHorizontal; ++j)
            visit(i * size, j * size);
    }
}

TEST(GridNodes, AreVisitedAsTheGridIsDrawn)
{
    std::vector<std::pair<double, double>> nodes;
    ForEachGridNode(1, 2, 5.0, [&](double x, double y) { nodes.emplace_back(x, y); });
    ASSERT_EQ(nodes.size(), 15u);  // x over -2..2, y over -1..1
    EXPECT_EQ(nodes.front(), std::make_pair(-10.0, -5.0));
    EXPECT_EQ(nodes[1], std::make_pair(-10.0, 0.0));
    EXPECT_EQ(nodes.back(), std::make_pair(10.0, 5.0));
}

// A projection that keeps the ratios of distances: drawing units to client
// pixels at `scale`, turned by `degrees` (counter-clockwise on screen),
// mirrored in x when asked, the origin at `origin`; y grows down the window.
struct Similarity {
    double scale;
    double degrees;
    bool mirrored;
    double origin[2];

    // Mirrors x, turns, scales, then flips y to grow downward; at 90 degrees and scale 3, drawing
    // (10, 0) lands 30 pixels above the origin.
    void Project(double x, double y, double client[2]) const
    {
        const double c = std::cos(degrees * std::numbers::pi / 180.0);
        const double s = std::sin(degrees * std::numbers::pi / 180.0);
        const double mx = mirrored ? -x : x;
        client[0] = origin[0] + scale * (c * mx - s * y);
        client[1] = origin[1] - scale * (s * mx + c * y);
    }
    // Undoes the offset, scale and y flip, turns back by the transposed rotation, then mirrors, so
    // it inverts Project exactly in real arithmetic.
    void Unproject(double px, double py, double drawing[2]) const
    {
        const double c = std::cos(degrees * std::numbers::pi / 180.0);
        const double s = std::sin(degrees * std::numbers::pi / 180.0);
        const double u = (px - origin[0]) / scale;
        const double v = (origin[1] - py) / scale;
        const double mx = c * u + s * v;
        drawing[0] = mirrored ? -mx : mx;
        drawing[1] = -s * u + c * v;
    }
};

struct ScanCase {
    const char* name;
    int countHorizontal;
    int countVertical;
    double size;
    Similarity view;
};

// Failure messages name the case by its name only.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

// Cases include zero counts, where the origin is the only node, and a negative spacing, where the
// walk starts at the positive end, e.g. x = 30 for i = −3.
class GridSnapAgainstAScan : public testing::TestWithParam<ScanCase> {};

// Every pixel of a window that reaches past the grid on all sides: the node
// the snap picks among a few is the one a walk over every node picks, the
// first strictly nearest on screen, and shows at the same pixel.
TEST_P(GridSnapAgainstAScan, PicksTheNodeOfAWalkOverAllNodes)
{
    const ScanCase& c = GetParam();
    const auto project = [&c](double x, double y, double client[2]) { c.view.Project(x, y, client); };
    SnapRequest request;
    request.gridSnap = true;
    request.gridCountHorizontal = c.countHorizontal;
    request.gridCountVertical = c.countVertical;
    request.gridSize = c.size;
    int compared = 0;
    for (int py = 0; py < 200; ++py) {
        for (int px = 0; px < 200; ++px) {
            // The reference keeps the first node strictly nearer than all before it, so on a tie
            // the earlier node in drawing order stays.
            double nearest = std::numeric_limits<double>::max();
            double node[2] = {0.0, 0.0};
            double nodeClient[2] = {0.0, 0.0};
            ForEachGridNode(c.countHorizontal, c.countVertical, c.size, [&](double x, double y) {
                double client[2];
                c.view.Project(x, y, client);
                const double distance = std::hypot(client[0] - px, client[1] - py);
                if (distance < nearest) {
                    nearest = distance;
                    node[0] = x;
                    node[1] = y;
                    nodeClient[0] = client[0];
                    nodeClient[1] = client[1];
                }
            });
            request.mouseX = px;
            request.mouseY = py;
            // The drawing position comes from unprojecting the pixel itself, so the snap starts
            // from the spot the reference measured from.
            c.view.Unproject(px, py, request.mouseInDrawing);
            const SnapResult result = SnapCursorTo(request, project);
            ASSERT_TRUE(result.snapped);
            // Exact equality: the snap is expected to return the very node values i·size, not
            // values merely close to them.
            ASSERT_EQ(result.point[0], node[0]) << "mouse " << px << ", " << py;
            ASSERT_EQ(result.point[1], node[1]) << "mouse " << px << ", " << py;
            ASSERT_EQ(result.screen[0], static_cast<int>(nodeClient[0]));
            ASSERT_EQ(result.screen[1], static_cast<int>(nodeClient[1]));
            ++compared;
        }
    }
    EXPECT_EQ(compared, 200 * 200);
}

// Whole-pixel node positions make exact ties between nodes common; the far
// zoomed-out views put many nodes on one pixel.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridSnapAgainstAScan,
    testing::Values(ScanCase{"SquareGridWholePixels", 3, 3, 10.0, {1.0, 0.0, false, {100.0, 100.0}}},
                    ScanCase{"CountsDifferOnTheTwoAxes", 1, 4, 10.0, {1.5, 0.0, false, {100.0, 100.0}}},
                    ScanCase{"ZoomedInPannedOffCentre", 2, 2, 7.0, {6.25, 0.0, false, {37.0, 151.0}}},
                    ScanCase{"ZoomedOutManyNodesAPixel", 8, 6, 3.0, {0.1, 0.0, false, {100.0, 100.0}}},
                    ScanCase{"FractionalSpacingFractionalOrigin", 6, 5, 0.7, {11.3, 0.0, false, {93.4, 107.9}}},
                    ScanCase{"TurnedThirtyDegrees", 3, 2, 10.0, {2.0, 30.0, false, {100.0, 100.0}}},
                    ScanCase{"TurnedAQuarter", 2, 3, 10.0, {3.0, 90.0, false, {100.0, 100.0}}},
                    ScanCase{"MirroredAndTurned", 3, 3, 5.0, {2.5, 200.0, true, {100.0, 100.0}}},
                    ScanCase{"NoGridCountsTheOriginAlone", 0, 0, 10.0, {1.0, 0.0, false, {100.0, 100.0}}},
                    ScanCase{"NegativeSpacing", 2, 3, -10.0, {2.0, 0.0, false, {100.0, 100.0}}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// With endlessGrid, nodes go on past the drawn counts. (47,−52) snaps to (50,−50), not the clamped
// (30,−30) of the table. A point 1.4 pixels away still beats that node, which is 3.6 pixels away.
TEST(EndlessGrid, WindowCornersSnapToTheNearestNodeWhereverTheDrawnGridEnds)
{
    const struct {
        const char* name;
        double mouse[2];
        std::vector<SnapCandidate> points;
        double point[2];
        int pointId;
    } cases[] = {
        {"InsideTheDrawnGrid", {13, 14}, {}, {10, 10}, -1},
        {"BeyondTheDrawnGrid", {47, -52}, {}, {50, -50}, -1},
        {"FarBeyondOnTheOtherSide", {-204, 96}, {}, {-200, 100}, -1},
        {"ANearerPointStillWins", {47, -52}, {{5, 48, -51}}, {48, -51}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SnapRequest request;
        double mouse[2];
        Project(c.mouse[0], c.mouse[1], mouse);
        request.mouseX = static_cast<int>(mouse[0]);
        request.mouseY = static_cast<int>(mouse[1]);
        request.gridSnap = true;
        // Point snap is on only in the case that has points.
        request.pointSnap = !c.points.empty();
        request.gridCountHorizontal = 3;
        request.gridCountVertical = 3;
        request.gridSize = 10.0;
        request.points = c.points;
        request.endlessGrid = true;
        request.mouseInDrawing[0] = c.mouse[0];
        request.mouseInDrawing[1] = c.mouse[1];
        const SnapResult result = SnapCursorTo(request, Project);
        ASSERT_TRUE(result.snapped);
        EXPECT_DOUBLE_EQ(result.point[0], c.point[0]);
        EXPECT_DOUBLE_EQ(result.point[1], c.point[1]);
        EXPECT_EQ(result.pointId, c.pointId);
    }
}

}  // namespace
