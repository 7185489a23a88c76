// Material that meets itself at a point only: a block whose triangular hole
// touches the outline's corner, and two bars corner to corner. A point
// carries no shear, so J is that of the shape with its two sides apart
// there; while the mesh held one node at the point, J came out 5 to 7 %
// above it at every level, by how fine the mesh was there, and so by how
// the outline was drawn. Every drawing, at every level, is held within the
// level's gate of an independent value, and the drawings to each other at
// the finest level.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "OutlineSweep.h"
#include "PropsShapes.h"
#include "WarpingTorsion.h"

namespace {

using Corner = std::array<double, 2>;
using Polyline = std::vector<Corner>;

constexpr int kFinest = 5;
// How far the drawings' J may lie apart at the finest level.
constexpr double kDrawingsGate = 0.005;

// The block 100 x 60 less the triangle (0, 0), (30, 10), (10, 30).
const Corner kA{0, 0}, kB{100, 0}, kC{100, 60}, kD{0, 60}, kH1{30, 10}, kH2{10, 30};

// J of the block from Prandtl's stress function, zero all round its one
// boundary, on meshes of five triangles refined alike: linear triangles
// give it from below, and a point where the sides meet ties nothing.
double BlockTorsion()
{
    const std::vector<std::array<Corner, 3>> parents = {
        {kA, kB, kH1}, {kA, kH2, kD}, {kH1, kB, kC}, {kH1, kC, kH2}, {kH2, kC, kD}};
    double torsion[3];
    for (int i = 0; i < 3; ++i)
        torsion[i] = warping::StressFunctionTorsion(warping::RefinedTrianglesMesh(parents, 24 << i));
    return warping::Converged(torsion[0], torsion[1], torsion[2]);
}

struct TouchRow {
    std::string name;
    // Each drawing: the curves, each a polyline of lines merged into one.
    std::vector<std::vector<Polyline>> drawings;
    // The independent J, worked out when the row's test runs: every start
    // of the program lists the rows.
    double (*torsion)() = nullptr;
};

void PrintTo(const TouchRow& row, std::ostream* os) { *os << row.name; }

std::vector<TouchRow> Rows()
{
    const Corner e{40, 20}, f{80, 40};
    return {
        {"hole touching the outline's corner",
         {
             {{kA, kB}, {kB, kC}, {kC, kD}, {kD, kA}, {kA, kH2}, {kH2, kH1}, {kH1, kA}},  // a line a side
             {{kA, kB, kC, kD, kA}, {kA, kH2, kH1, kA}},                                    // one curve a loop
             {{kA, kB, kC}, {kC, kD, kA}, {kA, kH2, kH1}, {kH1, kA}},                       // split at the touch
             {{kB, kC, kD}, {kD, kA, kB}, {kH2, kH1, kA}, {kA, kH2}},                       // the touch inside a curve
         },
         BlockTorsion},
        {"bars corner to corner",
         {
             {{kA, {40, 0}}, {{40, 0}, e}, {e, {0, 20}}, {{0, 20}, kA},
              {e, {80, 20}}, {{80, 20}, f}, {f, {40, 40}}, {{40, 40}, e}},
             {{kA, {40, 0}, e, {0, 20}, kA}, {e, {80, 20}, f, {40, 40}, e}},
         },
         [] { return 2.0 * props_shapes::RectangleTorsion(40, 20); }},
    };
}

outline_sweep::SweepResult CalculateDrawing(const std::vector<Polyline>& curves, int level)
{
    CSectModel model;
    outline_sweep::HeardText heard;
    model.m_reporter.SetPorts(UserPorts{&heard, &heard, nullptr, nullptr, nullptr});
    model.SetTolerance(0.001);
    std::vector<int> ids;
    for (const Polyline& polyline : curves) {
        std::vector<int> lines;
        for (std::size_t k = 0; k + 1 < polyline.size(); ++k) {
            model.CreateLine(polyline[k].data(), polyline[k + 1].data(), ALIGN_CENTER, 0.0);
            const std::vector<int> made = props_shapes::NewCurves(model);
            lines.insert(lines.end(), made.begin(), made.end());
        }
        if (lines.size() > 1)
            model.MergeCurves(lines);
        ids.push_back(lines.front());
    }
    return outline_sweep::CalculateSection(model, heard, ids, level);
}

class TouchAtAPoint : public ::testing::TestWithParam<TouchRow> {};

TEST_P(TouchAtAPoint, EveryDrawingHasTheTrueTorsionAtEveryLevel)
{
    const TouchRow& row = GetParam();
    const double torsion = row.torsion();
    std::vector<double> finest;
    for (std::size_t drawing = 0; drawing < row.drawings.size(); ++drawing) {
        int fewest = 0;
        for (int level = 1; level <= kFinest; ++level) {
            SCOPED_TRACE("drawing " + std::to_string(drawing) + " at level " + std::to_string(level));
            const outline_sweep::SweepResult result = CalculateDrawing(row.drawings[drawing], level);
            ASSERT_EQ(result.outcome, outline_sweep::SweepResult::Calculated) << result.why;
            EXPECT_GT(result.torsion, torsion * (1.0 - 1e-3));
            EXPECT_LT(result.torsion, torsion * (1.0 + outline_sweep::TorsionBound(level)));
            EXPECT_GE(result.elements, fewest);
            fewest = result.elements;
            if (level == kFinest)
                finest.push_back(result.torsion);
        }
    }
    for (const double torsion : finest)
        EXPECT_NEAR(torsion / finest.front(), 1.0, kDrawingsGate);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchAtAPoint, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.index == 0 ? "HoleAtCorner" : "BarsCornerToCorner"; });

}  // namespace
