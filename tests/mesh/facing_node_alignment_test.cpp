// The nodes of two straight faces across a narrow gap stand opposite each
// other, each moved at most half a spacing and kept in order along its
// curve; faces that meet, or lie far apart, keep their nodes as divided.

#include "mesh/FacingNodeAlignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A straight curve from `from` to `to`, divided evenly `divisions` times.
struct StraightCurve {
    StraightCurve(MeshPoint from, MeshPoint to, int divisions, int firstPointId, int lastPointId)
        : points{from, to}, firstPointId(firstPointId), lastPointId(lastPointId)
    {
        for (int i = 0; i <= divisions; ++i) {
            const double u = static_cast<double>(i) / divisions;
            nodes.push_back({from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u});
        }
        spacing = MeshDistance(from, to) / divisions;
        nodeSize = spacing;
    }
    AlignableCurve Alignable() { return {&points, firstPointId, lastPointId, &nodes, evenlyDivided, &nodeSize}; }

    std::vector<MeshPoint> points;
    bool evenlyDivided = true;
    int firstPointId, lastPointId;
    std::vector<MeshPoint> nodes;
    double spacing = 0.0;
    double nodeSize = 0.0;
};

// The same nodes, told to the alignment as a graded curve's.
StraightCurve Graded(StraightCurve curve)
{
    curve.evenlyDivided = false;
    return curve;
}

bool Align(std::vector<StraightCurve*> curves)
{
    std::vector<AlignableCurve> alignable;
    for (StraightCurve* curve : curves)
        alignable.push_back(curve->Alignable());
    return AlignNodesAcrossGaps(alignable, [] { return false; });
}

// The bottom of a plate, 100 long, and the bottom of a hole above it, run
// backwards, from 85 to 15, a gap of 0.3 between them: divided alike but for
// rounding, their nodes drift out of step along the gap.
struct Ligament {
    StraightCurve plate{{0, 0}, {100, 0}, 806, 1, 2};
    StraightCurve hole{{85, 0.3}, {15, 0.3}, 566, 3, 4};
};

// Each node moved along its own curve by at most half a spacing, the nodes
// in order and at least half a spacing apart, the ends where they were.
void ExpectMovedAlongInOrder(const StraightCurve& curve, const std::vector<MeshPoint>& before)
{
    const double y = before.front().y;
    const double direction = before.back().x > before.front().x ? 1.0 : -1.0;
    EXPECT_EQ(curve.nodes.front().x, before.front().x);
    EXPECT_EQ(curve.nodes.back().x, before.back().x);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(curve.nodes[i].y, y);
        EXPECT_LE(std::fabs(curve.nodes[i].x - before[i].x), 0.5 * curve.spacing + 1e-12);
        if (i > 0) {
            EXPECT_GE(direction * (curve.nodes[i].x - curve.nodes[i - 1].x), 0.5 * curve.spacing - 1e-12);
        }
    }
}

TEST(FacingNodeAlignment, NodesAcrossALigamentStandOppositeEachOtherInOrder)
{
    Ligament ligament;
    const std::vector<MeshPoint> plateBefore = ligament.plate.nodes;
    const std::vector<MeshPoint> holeBefore = ligament.hole.nodes;
    ASSERT_TRUE(Align({&ligament.plate, &ligament.hole}));

    // Every interior node of the hole's face has one of the plate's right
    // below it, but for the nodes the hole's face has more than the plate's
    // along the gap.
    const std::vector<MeshPoint>& hole = ligament.hole.nodes;
    size_t unmatched = 0;
    for (size_t i = 1; i + 1 < hole.size(); ++i) {
        unmatched += std::none_of(ligament.plate.nodes.begin(), ligament.plate.nodes.end(),
                                  [&](const MeshPoint& p) { return std::fabs(p.x - hole[i].x) < 1e-12; });
    }
    const double more = 70.0 / ligament.hole.spacing - 70.0 / ligament.plate.spacing;
    EXPECT_LE(unmatched, static_cast<size_t>(std::ceil(more)));
    ExpectMovedAlongInOrder(ligament.plate, plateBefore);
    ExpectMovedAlongInOrder(ligament.hole, holeBefore);
    // Their sizes differed by the rounding of the counts: both ask the smaller.
    EXPECT_EQ(ligament.plate.nodeSize, ligament.hole.nodeSize);
    EXPECT_EQ(ligament.plate.nodeSize, std::min(ligament.plate.spacing, ligament.hole.spacing));
}

// Faces that keep their nodes as divided: far apart, meeting at a point,
// or divided at sizes that differ by more than rounding (positions aligned,
// sizes kept).
TEST(FacingNodeAlignment, FacesFarApartOrMeetingKeepTheirNodes)
{
    struct Case {
        const char* name;
        StraightCurve first, second;
        bool aligned;
    };
    Case cases[] = {
        // A gap of four spacings.
        {"far apart", {{0, 0}, {10, 0}, 100, 1, 2}, {{9.95, 0.4}, {0.05, 0.4}, 99, 3, 4}, false},
        // The two sides of a wedge, meeting at its tip.
        {"meeting", {{0, 0}, {10, 0}, 100, 1, 2}, {{10, 0}, {0, 0.2}, 99, 2, 3}, false},
        // One face divided twice as finely as the other.
        {"finer", {{0, 0}, {10, 0}, 100, 1, 2}, {{9.95, 0.15}, {0.05, 0.15}, 197, 3, 4}, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MeshPoint> firstBefore = c.first.nodes, secondBefore = c.second.nodes;
        const double firstSize = c.first.nodeSize, secondSize = c.second.nodeSize;
        ASSERT_TRUE(Align({&c.first, &c.second}));
        const auto movedAny = [](const StraightCurve& curve, const std::vector<MeshPoint>& before) {
            for (size_t i = 0; i < before.size(); ++i) {
                if (curve.nodes[i].x != before[i].x || curve.nodes[i].y != before[i].y)
                    return true;
            }
            return false;
        };
        const bool moved = movedAny(c.first, firstBefore) || movedAny(c.second, secondBefore);
        EXPECT_EQ(moved, c.aligned);
        EXPECT_EQ(c.first.nodeSize, firstSize);
        EXPECT_EQ(c.second.nodeSize, secondSize);
    }
}

// Two faces across a gap of one and a half spacings, half a spacing out of
// step, one of them graded: the graded face's nodes stand where its grading
// put them, whichever face comes first; the even face may move onto them.
TEST(FacingNodeAlignment, AGradedFaceKeepsItsNodes)
{
    for (const bool gradedFirst : {true, false}) {
        SCOPED_TRACE(gradedFirst ? "graded first" : "graded second");
        StraightCurve even{{0, 0}, {10, 0}, 100, 1, 2};
        StraightCurve graded = Graded({{9.95, 0.15}, {0.05, 0.15}, 99, 3, 4});
        const std::vector<MeshPoint> before = graded.nodes;
        ASSERT_TRUE(gradedFirst ? Align({&graded, &even}) : Align({&even, &graded}));
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(graded.nodes[i].x, before[i].x) << "node " << i;
            EXPECT_EQ(graded.nodes[i].y, before[i].y) << "node " << i;
        }
    }
}

// A face's node is moved only while it stays within half a spacing of
// where it was divided and at least half a spacing from its neighbours, as
// they stand after the moves before it. Each case is an even face of ten
// spacings of 1 along y = 0 (its nodes at x = 0, 1, ..., 10) and a graded
// face above it whose nodes pull the even face's in turn, from left to
// right; the even face's nodes 1 to 4 end where the case says.
TEST(FacingNodeAlignment, MovesStayWithinHalfASpacingOfTheDivisionAndOfTheNeighbours)
{
    struct Case {
        const char* name;
        std::vector<double> graded;  // the graded face's nodes along y = 0.3
        std::vector<double> moved;   // the even face's nodes 1 to 4 after
    };
    const Case cases[] = {
        // Node 2 pulled to 1.6, node 3 would follow to 2.3: seven tenths of a
        // spacing from where it was divided, though 0.7 from node 2.
        {"shift past half a spacing", {0.9, 1.6, 2.3, 4.2}, {0.9, 1.6, 3.0, 4.2}},
        {"shift under half a spacing", {0.9, 1.6, 2.55, 4.2}, {0.9, 1.6, 2.55, 4.2}},
        // Node 1 pulled to 1.4, node 2 would follow to 1.7: 0.3 from node 1.
        {"neighbour closer than half a spacing", {1.4, 1.7, 4.2}, {1.4, 2.0, 3.0, 4.2}},
        {"neighbour over half a spacing away", {1.4, 1.95, 4.2}, {1.4, 1.95, 3.0, 4.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StraightCurve even{{0, 0}, {10, 0}, 10, 1, 2};
        StraightCurve graded = Graded({{c.graded.front(), 0.3}, {c.graded.back(), 0.3}, 1, 3, 4});
        graded.nodes.clear();
        for (const double x : c.graded)
            graded.nodes.push_back({x, 0.3});
        const std::vector<MeshPoint> gradedBefore = graded.nodes;
        ASSERT_TRUE(Align({&even, &graded}));
        for (size_t i = 1; i <= 4; ++i) {
            EXPECT_NEAR(even.nodes[i].x, c.moved[i - 1], 1e-12) << "node " << i;
            EXPECT_EQ(even.nodes[i].y, 0.0) << "node " << i;
        }
        for (size_t i = 5; i < even.nodes.size(); ++i)
            EXPECT_EQ(even.nodes[i].x, static_cast<double>(i)) << "node " << i;
        for (size_t i = 0; i < gradedBefore.size(); ++i)
            EXPECT_EQ(graded.nodes[i].x, gradedBefore[i].x) << "graded node " << i;
    }
}

// Three even faces of ten spacings of 1, two apart, each a third of a
// spacing out of step with the one below: the lowest pulls the middle one's
// nodes into step with its own, and a node so moved pulls no other, so
// the top face, four spacings from the lowest, keeps its nodes as divided.
// The faces of a gap line up with a face that stands as divided, not with
// one moved into step with a third.
TEST(FacingNodeAlignment, AMovedNodePullsNoOther)
{
    StraightCurve lowest{{0, 0}, {10, 0}, 10, 1, 2};
    StraightCurve middle{{0.3, 2}, {10.3, 2}, 10, 3, 4};
    StraightCurve top{{0.6, 4}, {10.6, 4}, 10, 5, 6};
    const std::vector<MeshPoint> topBefore = top.nodes;
    ASSERT_TRUE(Align({&lowest, &middle, &top}));
    for (size_t i = 1; i + 1 < middle.nodes.size(); ++i)
        EXPECT_NEAR(middle.nodes[i].x, lowest.nodes[i].x, 1e-12) << "node " << i;
    for (size_t i = 0; i < topBefore.size(); ++i)
        EXPECT_EQ(top.nodes[i].x, topBefore[i].x) << "node " << i;
}

TEST(FacingNodeAlignment, EscapeStopsIt)
{
    Ligament ligament;
    std::vector<AlignableCurve> alignable{ligament.plate.Alignable(), ligament.hole.Alignable()};
    EXPECT_FALSE(AlignNodesAcrossGaps(alignable, [] { return true; }));
}

}  // namespace
